/*
 * Transfers a buff's finish condition to or from an archive, with one routine for both directions.
 * The kind goes first and selects which other members follow; the members of other kinds are left
 * untouched.
 */
#include "game/entity/support/buffs/buff_finish_condition.h"

#include "engine/debug/assert.h"

namespace Zorv {

template <class Io>
void BuffFinishCondition::Transfer(Io& io) {
    using K = BuffFinishConditionType;
    io.Enum(u"finishConditionType", finishConditionType, K::kNames);
    // On a read this branches on the kind just filled in above, so the enum must stay ahead of the
    // switch.
    switch (finishConditionType) {
        case K::AnyInstantActionWithTriggerTypeDone:
            io.Enum(u"instantActionTriggerType", instantActionTriggerType, InstantActionTriggerType::kNames);
            break;
        case K::TimeElapsed:
            io.Object(u"time", time);
            break;
        case K::DamageTaken:
            io.Object(u"damageNeeded", damageNeeded);
            io.Enum(u"typeOfDamageNeeded", typeOfDamageNeeded, DamageAffectType::kNames);
            break;
        case K::FightersKilled:
            io.Object(u"fightersKilled", fightersKilled);
            break;
        case K::FirstSpawnerNoLongerHasBuff:
        case K::LastSpawnerNoLongerHasBuff:
        case K::OwnerNoLongerHasBuff:
        case K::TargetNoLongerHasBuff:
            io.SingleLine(u"buffTypeToQuery", buffTypeToQuery);
            break;
        case K::OwnerHullAbovePerc:
            // Shares damageNeeded with DamageTaken; a condition has one kind, so the two uses
            // cannot clash.
            io.Object(u"hullPercent", damageNeeded);
            break;
        case K::ResearchNotMet:
            io.Object(u"researchPrerequisites", researchPrerequisites);
            break;
        default:
            // The other kinds have no keys of their own; a value outside the kinds is reported.
            if (finishConditionType < 0 || finishConditionType >= K::Count) ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// The body is in this .cpp but the header's inline ReadContents and WriteContents need it, so both
// forms are instantiated here.
template void BuffFinishCondition::Transfer(ArchiveReader&);
template void BuffFinishCondition::Transfer(ArchiveWriter&);

}  // namespace Zorv
