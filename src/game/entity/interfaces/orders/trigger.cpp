/*
 * Saves and loads a trigger as its event, a counted run of conditions and a counted run of
 * actions. Both directions go through the same keys in the same order, so a change to one needs
 * the same change in the other.
 */
#include "game/entity/interfaces/orders/trigger.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

void ITrigger::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Object(u"event", event);
    int conditionCount = 0;
    io.Count(u"conditionCount", conditionCount, 1);
    conditions.clear();
    // The failure check stops the loop once the archive has failed, so a bad count does not keep
    // adding records. Each record is appended first and read in place.
    for (int i = 0; i < conditionCount && !archive.HasFailed(); ++i) {
        conditions.emplace_back();
        io.Object(u"condition", conditions.back());
    }
    int actionCount = 0;
    io.Count(u"actionCount", actionCount, 1);
    actions.clear();
    for (int i = 0; i < actionCount && !archive.HasFailed(); ++i) {
        actions.emplace_back();
        io.Object(u"actions", actions.back());
    }
}

void ITrigger::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Object(u"event", event);
    int conditionCount = static_cast<int>(conditions.size());
    io.Int(u"conditionCount", conditionCount);
    for (ITriggerCondition& condition : conditions) io.Object(u"condition", condition);
    int actionCount = static_cast<int>(actions.size());
    io.Int(u"actionCount", actionCount);
    for (ITriggerAction& action : actions) io.Object(u"actions", action);
}

}  // namespace Zorv
