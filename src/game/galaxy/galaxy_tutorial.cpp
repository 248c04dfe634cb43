#include "game/galaxy/galaxy_tutorial.h"

#include "engine/debug/assert.h"

namespace Zorv {

void GalaxyTutorial::NotifyEvent(int kind, const EntityDefName& defName, int value) {
    ZV_ASSERT_MSG(kind >= 0, u"i >= 0");
    ZV_ASSERT_MSG(kind < kEventKindCount, u"i < MAX_SIZE");
    if (kind < 0 || kind >= kEventKindCount) return;
    events.happened[kind] = true;
    events.defName = defName;
    events.value = value;
}

void GalaxyTutorial::MarkHappened(int kind) {
    ZV_ASSERT_MSG(kind >= 0, u"i >= 0");
    ZV_ASSERT_MSG(kind < kEventKindCount, u"i < MAX_SIZE");
    if (kind >= 0 && kind < kEventKindCount) events.happened[kind] = true;
}

void GalaxyTutorial::ClearEvents() {
    for (bool& flag : events.happened) flag = false;
    events.value = -1;
    events.defName = EntityDefName();
    events.actionId = -1;
}

}  // namespace Zorv
