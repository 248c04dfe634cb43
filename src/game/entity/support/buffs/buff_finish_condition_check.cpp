// The test of a finish condition against a running buff.
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/support/buffs/buff_finish_condition.h"
#include "game/entity/support/buffs/running_buff.h"

namespace Zorv {
namespace {

// Whether some instant action of the trigger has its done flag set.
bool AnyInstantActionDone(const IRunningBuff& buff, int trigger) {
    for (int i = 0; i < buff.GetInstantActionCount(); ++i) {
        // The trigger is compared first, so the done flag is asked only for actions of that
        // trigger.
        if (buff.GetInstantAction(i).instantActionTriggerType == trigger && buff.IsInstantActionDone(i)) return true;
    }
    return false;
}

// Fails at the first OnDelay action still pending. Actions with other triggers are skipped, so a
// buff without OnDelay actions gives true.
bool AllOnDelayInstantActionsDone(const IRunningBuff& buff) {
    for (int i = 0; i < buff.GetInstantActionCount(); ++i) {
        if (buff.GetInstantAction(i).instantActionTriggerType == InstantActionTriggerType::OnDelay &&
            !buff.IsInstantActionDone(i)) {
            return false;
        }
    }
    return true;
}

// The count type is not consulted: an Infinite action counts as done once its counter reaches
// its count, which is 0 unless the file gave one.
bool AllPeriodicActionsDone(const IRunningBuff& buff, int level) {
    for (int i = 0; i < buff.GetPeriodicActionCount(); ++i) {
        // The needed count depends on the level: 3 performed is enough where the level asks for 3,
        // but not where it asks for 4.
        if (buff.GetPeriodicActionPerformedCount(i) < buff.GetPeriodicAction(i).GetActionCount(level)) return false;
    }
    return true;
}

}  // namespace

// Asks the running buff for its current state and changes no member here. Kinds with a threshold
// look it up at the buff's level.
bool BuffFinishCondition::IsMet(const IRunningBuff& buff) const {
    using K = BuffFinishConditionType;
    using Subject = IRunningBuff::Subject;
    const int level = buff.GetLevel();
    // Filled by the getters that return bool; it is read only after such a getter has returned
    // true.
    float value = 0.0f;
    switch (finishConditionType) {
        case K::AbilityUsed:
            return buff.HasUsedAbility();
        case K::AllOnDelayInstantActionsDone:
            return AllOnDelayInstantActionsDone(buff);
        case K::AnyOnConditionInstantActionDone:
            return AnyInstantActionDone(buff, InstantActionTriggerType::OnCondition);
        case K::AnyInstantActionWithTriggerTypeDone:
            return AnyInstantActionDone(buff, instantActionTriggerType);
        case K::AllPeriodicActionsDone:
            return AllPeriodicActionsDone(buff, level);
        case K::AntiMatterDepleted:
            // Depleted means 5 or less, not zero: 5.0 holds and 5.1 does not.
            return buff.GetOwnerAntiMatter(value) && value <= 5.0f;
        case K::TimeElapsed:
            return buff.GetTimeSinceStart() >= time.GetValue(level);
        case K::DamageTaken:
            // The thresholds are strict: with 100 needed, exactly 100 damage does not end the
            // buff.
            switch (typeOfDamageNeeded) {
                case DamageAffectType::AFFECTS_ONLY_HULL:
                    return buff.GetHullDamageTaken() > damageNeeded.GetValue(level);
                case DamageAffectType::AFFECTS_ONLY_SHIELDS:
                    return buff.GetShieldDamageTaken() > damageNeeded.GetValue(level);
                case DamageAffectType::AFFECTS_SHIELDS_AND_HULL:
                    // The two amounts are added first, so 60 hull and 50 shield damage pass a
                    // threshold of 100 together.
                    return buff.GetHullDamageTaken() + buff.GetShieldDamageTaken() > damageNeeded.GetValue(level);
                default:
                    ZV_ASSERT_MSG(false, u"false");
                    return false;
            }
        case K::EnterHyperspace:
            return buff.HasEnteredHyperspace();
        case K::ExitHyperspace:
            return buff.HasExitedHyperspace();
        case K::OutOfRange:
            // A distance that cannot be found counts as out of range, and so does one exactly
            // equal to the range.
            return !buff.GetDistanceFromLastSpawnerToOwner(value) || value >= buff.GetRange();
        case K::NoTarget:
            return !buff.HasTarget();
        case K::FightersKilled:
            // Compared as whole numbers; a needed count of 0 holds at once.
            return buff.GetFightersKilled() >= Math::FloatToInt(fightersKilled.GetValue(level));
        case K::FirstSpawnerNoLongerHasBuff:
            return !buff.DoesSubjectHaveBuff(Subject::FirstSpawner, buffTypeToQuery);
        case K::LastSpawnerNoLongerHasBuff:
            return !buff.DoesSubjectHaveBuff(Subject::LastSpawner, buffTypeToQuery);
        case K::LastSpawnerInHyperspace:
            return buff.IsLastSpawnerInHyperspace();
        case K::OwnerNoLongerHasBuff:
            return !buff.DoesSubjectHaveBuff(Subject::Owner, buffTypeToQuery);
        case K::OwnerChanged:
            return buff.GetOwnerPlayer() != buff.GetOwnerPlayerOnSpawn();
        case K::OwnerIsFriendlyToFirstSpawner:
            // Without a first spawner player the buff ends, as it does when that player is
            // friendly.
            return !buff.HasFirstSpawnerPlayer() || buff.IsFirstSpawnerPlayerFriendlyToOwner();
        case K::OwnerHullAbovePerc:
            // No scaling is done here, so the threshold must be on the same scale as the hull
            // fraction.
            return buff.GetOwnerHullFraction(value) && value > damageNeeded.GetValue(level);
        case K::ResearchNotMet: {
            bool meets = true;
            // Holds only if the test could be made and failed; when the call returns false, the
            // buff goes on.
            return buff.DoesFirstSpawnerPlayerMeet(researchPrerequisites, meets) && !meets;
        }
        case K::ShieldFailure:
            // Strictly below 0.05, so a shield at exactly 0.05 has not failed yet.
            return buff.GetOwnerShieldFraction(value) && value < 0.05f;
        case K::TargetIsConstructed:
            // A missing target, or one without build-over-time, counts as constructed.
            return !buff.HasTarget() || !buff.HasTargetBuildOverTime() || buff.IsTargetConstructionFinished();
        case K::TargetNoLongerActivelyBeingConstructed:
            return !buff.HasTarget() || !buff.IsTargetPlanetModule() || !buff.IsTargetActivelyBeingConstructed();
        case K::TargetConstructionCannotBeUpdated:
            // Unlike the two kinds above, a missing target does not end the buff here.
            return buff.HasTarget() && buff.HasTargetBuildOverTime() && !buff.CanTargetConstructionBeUpdated();
        case K::TargetNoLongerHasBuff:
            return !buff.DoesSubjectHaveBuff(Subject::Target, buffTypeToQuery);
        case K::TargetOwnerIsNeutral:
            // An owner index of -1 stands for neutral.
            return buff.GetTargetPlayerOwnerIndex() == -1;
        case K::TargetOwnerIsFriendly:
            // A null owner player ends the buff under this kind and under the hostile one below,
            // and the null test keeps the friendliness query from running.
            return buff.GetOwnerPlayer() == nullptr || buff.IsOwnerPlayerFriendlyToTarget();
        case K::TargetOwnerIsHostile:
            return buff.GetOwnerPlayer() == nullptr || !buff.IsOwnerPlayerFriendlyToTarget();
        default:
            // Invalid and unknown kinds never end the buff, and they are not reported here.
            return false;
    }
}

}  // namespace Zorv
