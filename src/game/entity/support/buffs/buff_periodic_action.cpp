/*
 * Loads a periodic action and answers the timing questions of a running buff. The object keeps no
 * progress itself: the caller passes in how often the action has been performed, as
 * BuffPeriodicActionCounters::Update does before it raises its counter. IsDue first rules out a
 * finished action and then compares the time with the next slot.
 */
#include "game/entity/support/buffs/buff_periodic_action.h"

#include "engine/math/math.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
const Char* const kActionCountTypeNames[] = {u"Infinite", u"Finite"};
// ToString indexes the name table by enum value, so a new count type without a name stops the
// build.
static_assert(sizeof(kActionCountTypeNames) / sizeof(kActionCountTypeNames[0]) ==
              BuffPeriodicAction::ActionCountType::Count);
}  // namespace

const Char* BuffPeriodicAction::ActionCountType::ToString(int value) {
    return ZV_ENUM_NAME(kActionCountTypeNames, value);
}
const EnumNames BuffPeriodicAction::ActionCountType::kNames = {&BuffPeriodicAction::ActionCountType::ToString,
                                                               BuffPeriodicAction::ActionCountType::Count,
                                                               "BuffPeriodicAction::ActionCountType"};

void BuffPeriodicAction::ReadContents(Archive& archive) {
    TransferRead(*this, archive);
    // Checked after the transfer, which fills these fields. IsDue takes its timing from
    // actionIntervalTime alone and never looks at a delay.
    ZV_ASSERT_MSG(instantAction.delayTime == 0.0f, u"instantAction.delayTime == 0.f");
    const InstantActionTriggerType::Enum trigger = instantAction.instantActionTriggerType;
    ZV_ASSERT_MSG(trigger == InstantActionTriggerType::AlwaysPerform || trigger == InstantActionTriggerType::OnChance ||
                      trigger == InstantActionTriggerType::OnCondition,
                  u"(instantAction.instantActionTriggerType == InstantActionTriggerType::AlwaysPerform) || "
                  u"(instantAction.instantActionTriggerType == InstantActionTriggerType::OnChance) || "
                  u"(instantAction.instantActionTriggerType == InstantActionTriggerType::OnCondition)");
}

int BuffPeriodicAction::GetActionCount(int level) const { return Math::FloatToInt(actionCount.GetValue(level)); }

bool BuffPeriodicAction::IsFinished(int level, int performedCount) const {
    // Infinite is tested first because its actionCount is not in the archive. A finite count of
    // 2.9 becomes 2, so the action is finished at performedCount 2; a count of 0 is finished from
    // the start.
    return actionCountType != ActionCountType::Infinite && performedCount >= GetActionCount(level);
}

bool BuffPeriodicAction::IsDue(int level, int performedCount, float timeSinceStart) const {
    if (IsFinished(level, performedCount)) return false;
    // Slots are measured from the buff's start, so a late performance does not shift later ones.
    // With an interval of 2 seconds they fall at 0, 2 and 4.
    return timeSinceStart >= float(performedCount) * actionIntervalTime.GetValue(level);
}

}  // namespace Zorv
