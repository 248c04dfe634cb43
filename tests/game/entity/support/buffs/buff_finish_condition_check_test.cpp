/*
 * Checks when a buff's finish condition holds, by calling IsMet on a condition against a fake
 * running buff whose fields are set by hand. Condition() makes a condition of one kind, the test
 * fills in its thresholds, and IsMet then asks the fake for the state it needs. The first tests
 * walk numeric limits from just short of them to just on or past them, and go through the lists of
 * actions. A table then flips one field at a time for the kinds that depend on flags, spawners,
 * owners and targets. Several tests keep changing one fake as they go, so their steps depend on
 * the order they stand in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/entity/entity.h"
#include "game/entity/support/buffs/buff_finish_condition.h"
#include "game/entity/support/buffs/running_buff.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using K = BuffFinishConditionType;
using Testing::ReportRecorder;

// Answers each query of the running-buff interface from a public field, so a test can put a buff
// into a state directly, without entities or players behind it. Queries about a target also look
// at hasTarget, so clearing that one flag changes several answers together.
class FakeBuff : public IRunningBuff {
public:
    int GetLevel() const override { return level; }
    float GetTimeSinceStart() const override { return timeSinceStart; }
    float GetRange() const override { return range; }
    int GetInstantActionCount() const override { return int(instantActions.size()); }
    // The index is not checked, so a caller has to stay below GetInstantActionCount().
    const BuffInstantAction& GetInstantAction(int i) const override { return instantActions[size_t(i)]; }
    // Reads a list parallel to instantActions; both need the same length, which AddInstantAction
    // keeps by pushing to the two together.
    bool IsInstantActionDone(int i) const override { return done[size_t(i)]; }
    int GetPeriodicActionCount() const override { return int(periodicActions.size()); }
    const BuffPeriodicAction& GetPeriodicAction(int i) const override { return periodicActions[size_t(i)]; }
    // Also a parallel list, but without a helper to keep it in step: a test that assigns
    // periodicActions has to assign performed with as many entries.
    int GetPeriodicActionPerformedCount(int i) const override { return performed[size_t(i)]; }
    bool HasUsedAbility() const override { return usedAbility; }
    bool HasEnteredHyperspace() const override { return enteredHyperspace; }
    bool HasExitedHyperspace() const override { return exitedHyperspace; }
    float GetHullDamageTaken() const override { return hullDamage; }
    float GetShieldDamageTaken() const override { return shieldDamage; }
    int GetFightersKilled() const override { return fightersKilled; }
    bool GetOwnerAntiMatter(float& value) const override { return Get(hasPool, antiMatter, value); }
    bool GetOwnerHullFraction(float& value) const override { return Get(hasDamage, hullFraction, value); }
    bool GetOwnerShieldFraction(float& value) const override { return Get(hasDamage, shieldFraction, value); }
    bool GetDistanceFromLastSpawnerToOwner(float& value) const override { return Get(hasLastSpawner, distance, value); }
    // The buff's name is ignored; the subject's enum value picks one of four flags. The table of
    // flag kinds below relies on 0 being the first spawner, 1 the last spawner, 2 the owner and 3
    // the target.
    bool DoesSubjectHaveBuff(Subject subject, const EntityDefName&) const override {
        return subjectHasBuff[int(subject)];
    }
    bool IsLastSpawnerInHyperspace() const override { return lastSpawnerInHyperspace; }
    const Entity* GetOwnerPlayer() const override { return ownerPlayer; }
    const Entity* GetOwnerPlayerOnSpawn() const override { return ownerPlayerOnSpawn; }
    bool HasFirstSpawnerPlayer() const override { return hasFirstSpawnerPlayer; }
    bool IsFirstSpawnerPlayerFriendlyToOwner() const override { return firstSpawnerFriendly; }
    bool DoesFirstSpawnerPlayerMeet(const ResearchPrerequisites&, bool& meets) const override {
        return Get(hasFirstSpawnerPlayer, researchMet, meets);
    }
    bool IsOwnerPlayerFriendlyToTarget() const override { return targetFriendly; }
    bool HasTarget() const override { return hasTarget; }
    // A missing target gives -1, the same index the tests use for a neutral owner, so both cases
    // satisfy TargetOwnerIsNeutral.
    int GetTargetPlayerOwnerIndex() const override { return hasTarget ? targetOwnerIndex : -1; }
    bool HasTargetBuildOverTime() const override { return hasTarget && targetBuilds; }
    // False both for an unfinished target and for one that is not built over time, so a condition
    // has to ask HasTargetBuildOverTime() to tell the two apart.
    bool IsTargetConstructionFinished() const override { return HasTargetBuildOverTime() && constructionFinished; }
    bool CanTargetConstructionBeUpdated() const override { return HasTargetBuildOverTime() && canBeUpdated; }
    bool IsTargetPlanetModule() const override { return hasTarget && targetIsModule; }
    bool IsTargetActivelyBeingConstructed() const override { return hasTarget && activelyConstructed; }

    template <class T>
    static bool Get(bool has, T stored, T& value) {
        // When the state is absent, value stays untouched and the result is false. A condition
        // must therefore test the result before it uses the number.
        if (has) value = stored;
        return has;
    }

    // The defaults describe a buff at level 0 with its pool, damage state, spawners and target
    // present. Together with the players set in the flags test they leave nearly all kinds listed
    // there unmet, which lets one changed field decide the outcome.
    int level = 0;
    float timeSinceStart = 0.0f, range = 0.0f;
    std::vector<BuffInstantAction> instantActions;
    std::vector<bool> done;
    std::vector<BuffPeriodicAction> periodicActions;
    std::vector<int> performed;
    bool usedAbility = false, enteredHyperspace = false, exitedHyperspace = false;
    float hullDamage = 0.0f, shieldDamage = 0.0f;
    int fightersKilled = 0;
    bool hasPool = true, hasDamage = true, hasLastSpawner = true;
    float antiMatter = 100.0f, hullFraction = 1.0f, shieldFraction = 1.0f, distance = 0.0f;
    bool subjectHasBuff[4] = {true, true, true, true};
    bool lastSpawnerInHyperspace = false;
    const Entity* ownerPlayer = nullptr;
    const Entity* ownerPlayerOnSpawn = nullptr;
    bool hasFirstSpawnerPlayer = true, firstSpawnerFriendly = false, researchMet = true, targetFriendly = false;
    bool hasTarget = true;
    int targetOwnerIndex = 0;
    bool targetBuilds = true, constructionFinished = false, canBeUpdated = true, targetIsModule = true,
         activelyConstructed = true;

    // Pushes the action and its done flag together so that index i means the same action in both
    // lists.
    void AddInstantAction(InstantActionTriggerType::Enum trigger, bool isDone) {
        BuffInstantAction action;
        action.instantActionTriggerType = trigger;
        instantActions.push_back(action);
        done.push_back(isDone);
    }
};

// Sets the kind alone; tables and other parameters keep their defaults until a test fills them.
BuffFinishCondition Condition(K::Enum type) {
    BuffFinishCondition condition;
    condition.finishConditionType = type;
    return condition;
}

// One fake serves all the steps, and later steps build on values left by earlier ones. Inserting
// or moving a step can change what the following ones see.
TEST(BuffFinishConditionCheckTest, ThresholdsAtTheirBoundaries) {
    FakeBuff buff;
    BuffFinishCondition elapsed = Condition(K::TimeElapsed);
    elapsed.time.SetAll(10.0f);
    // Reaching the time is enough: 9.99 of 10 seconds is not met, exactly 10 is.
    buff.timeSinceStart = 9.99f;
    EXPECT_FALSE(elapsed.IsMet(buff));
    buff.timeSinceStart = 10.0f;
    EXPECT_TRUE(elapsed.IsMet(buff));

    BuffFinishCondition damage = Condition(K::DamageTaken);
    damage.damageNeeded.SetAll(100.0f);
    damage.typeOfDamageNeeded = DamageAffectType::AFFECTS_ONLY_HULL;
    // With 100 needed, hull damage of 100 alone is not enough, while hull and shields add up to
    // 150 and pass. Shields alone give 50, which fails, until they are raised to 100.5.
    buff.hullDamage = 100.0f;
    buff.shieldDamage = 50.0f;
    EXPECT_FALSE(damage.IsMet(buff));  // strictly greater
    damage.typeOfDamageNeeded = DamageAffectType::AFFECTS_SHIELDS_AND_HULL;
    EXPECT_TRUE(damage.IsMet(buff));
    damage.typeOfDamageNeeded = DamageAffectType::AFFECTS_ONLY_SHIELDS;
    EXPECT_FALSE(damage.IsMet(buff));
    buff.shieldDamage = 100.5f;
    EXPECT_TRUE(damage.IsMet(buff));
    {
        // The recorder lives in its own block so that it catches just the one report made for an
        // invalid damage type, which also counts as not met.
        ReportRecorder reports;
        damage.typeOfDamageNeeded = DamageAffectType::Invalid;
        EXPECT_FALSE(damage.IsMet(buff));
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
    }

    BuffFinishCondition fighters = Condition(K::FightersKilled);
    // The table holds floats but kills are whole: 2.9 is truncated to 2, so the second kill meets
    // the condition and a third is not waited for.
    fighters.fightersKilled.SetAll(2.9f);
    buff.fightersKilled = 1;
    EXPECT_FALSE(fighters.IsMet(buff));
    buff.fightersKilled = 2;
    EXPECT_TRUE(fighters.IsMet(buff));

    // No threshold is set, because this kind has a fixed one: 5.1 is still enough antimatter,
    // while 5.0 already counts as depleted.
    const BuffFinishCondition depleted = Condition(K::AntiMatterDepleted);
    buff.antiMatter = 5.1f;
    EXPECT_FALSE(depleted.IsMet(buff));
    buff.antiMatter = 5.0f;
    EXPECT_TRUE(depleted.IsMet(buff));
    // The stored antimatter is still 5.0, so the missing pool alone turns the answer to false.
    buff.hasPool = false;
    EXPECT_FALSE(depleted.IsMet(buff));

    // The shield limit is fixed as well, but strict: a fraction of exactly 0.05 does not count as
    // failure, 0.049 does.
    const BuffFinishCondition shields = Condition(K::ShieldFailure);
    buff.shieldFraction = 0.05f;
    EXPECT_FALSE(shields.IsMet(buff));
    buff.shieldFraction = 0.049f;
    EXPECT_TRUE(shields.IsMet(buff));
    // The fraction still lies below the limit; an owner without damage state never gets as far as
    // the comparison.
    buff.hasDamage = false;
    EXPECT_FALSE(shields.IsMet(buff));

    BuffFinishCondition hull = Condition(K::OwnerHullAbovePerc);
    // This kind reads its limit from damageNeeded, here as a fraction of the hull and not as
    // points. The comparison is strict, so 0.5 fails and 0.51 passes.
    hull.damageNeeded.SetAll(0.5f);
    // The shield step above cleared this flag, and the hull fraction could not be read without it.
    buff.hasDamage = true;
    buff.hullFraction = 0.5f;
    EXPECT_FALSE(hull.IsMet(buff));
    buff.hullFraction = 0.51f;
    EXPECT_TRUE(hull.IsMet(buff));

    // A level below 0 reads every table as 0.
    buff.level = -1;
    // The tables still hold 10 and 2.9 from above. Read as 0 they are met by zero elapsed seconds
    // and zero kills, since both comparisons accept equality.
    buff.timeSinceStart = 0.0f;
    EXPECT_TRUE(elapsed.IsMet(buff));
    buff.fightersKilled = 0;
    EXPECT_TRUE(fighters.IsMet(buff));
}

// The distance can be negative while two entities overlap. Range 0 therefore does not end the buff
// at once: -1 is still inside, and 0, where they merely touch, is outside.
TEST(BuffFinishConditionCheckTest, RangeOfZeroEndsOnceTheEntitiesNoLongerOverlap) {
    FakeBuff buff;
    const BuffFinishCondition outOfRange = Condition(K::OutOfRange);
    buff.distance = -1.0f;  // overlapping
    EXPECT_FALSE(outOfRange.IsMet(buff));
    buff.distance = 0.0f;
    EXPECT_TRUE(outOfRange.IsMet(buff));
    // The distance is still 0, which is now well within 50.
    buff.range = 50.0f;
    EXPECT_FALSE(outOfRange.IsMet(buff));
    // Without a last spawner there is no distance to compare, and the condition counts as met
    // instead of keeping the buff running.
    buff.hasLastSpawner = false;
    EXPECT_TRUE(outOfRange.IsMet(buff));
}

TEST(BuffFinishConditionCheckTest, ActionsOfTheDefinition) {
    FakeBuff buff;
    // Without any actions: the "all" kinds hold at once, the "any" kinds do not.
    EXPECT_TRUE(Condition(K::AllOnDelayInstantActionsDone).IsMet(buff));
    EXPECT_TRUE(Condition(K::AllPeriodicActionsDone).IsMet(buff));
    EXPECT_FALSE(Condition(K::AnyOnConditionInstantActionDone).IsMet(buff));

    // Indexes 0 and 2 wait for a delay, 1 for a condition and 3 for a chance. The unfinished one
    // at 2 blocks the "all" kind, and the finished OnChance action at 3 must not satisfy the
    // OnCondition kind.
    buff.AddInstantAction(InstantActionTriggerType::OnDelay, true);
    buff.AddInstantAction(InstantActionTriggerType::OnCondition, false);
    buff.AddInstantAction(InstantActionTriggerType::OnDelay, false);
    buff.AddInstantAction(InstantActionTriggerType::OnChance, true);
    EXPECT_FALSE(Condition(K::AllOnDelayInstantActionsDone).IsMet(buff));
    EXPECT_FALSE(Condition(K::AnyOnConditionInstantActionDone).IsMet(buff));
    buff.done[2] = true;
    buff.done[1] = true;
    EXPECT_TRUE(Condition(K::AllOnDelayInstantActionsDone).IsMet(buff));
    EXPECT_TRUE(Condition(K::AnyOnConditionInstantActionDone).IsMet(buff));

    // This kind takes the trigger to look for from the condition itself, so the same actions can
    // pass for OnChance and fail for AlwaysPerform, a trigger none of the four has.
    BuffFinishCondition byTrigger = Condition(K::AnyInstantActionWithTriggerTypeDone);
    byTrigger.instantActionTriggerType = InstantActionTriggerType::OnChance;
    EXPECT_TRUE(byTrigger.IsMet(buff));
    byTrigger.instantActionTriggerType = InstantActionTriggerType::AlwaysPerform;
    EXPECT_FALSE(byTrigger.IsMet(buff));

    // Periodic actions: the counters against the truncated counts; the count type is not
    // consulted, so an Infinite action without a count is done at once.
    BuffPeriodicAction finite;
    finite.actionCountType = BuffPeriodicAction::ActionCountType::Finite;
    // The count 2.5 is truncated to 2: one performance is too few, two are enough.
    finite.actionCount.SetAll(2.5f);
    BuffPeriodicAction infinite;
    buff.periodicActions = {infinite, finite};
    buff.performed = {0, 1};
    EXPECT_FALSE(Condition(K::AllPeriodicActionsDone).IsMet(buff));
    buff.performed[1] = 2;
    EXPECT_TRUE(Condition(K::AllPeriodicActionsDone).IsMet(buff));
}

// A row names a kind and the one change that should make it hold. Kinds that can be met in several
// ways, such as a target that is finished, not built over time or gone, have one row for each way.
TEST(BuffFinishConditionCheckTest, FlagsSpawnersOwnersAndTargets) {
    const Entity player1, player2;
    struct Case {
        K::Enum type;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // fake as their argument.
        void (*change)(FakeBuff&);  // turns the condition from not met to met
    };
    const Case cases[] = {
        {K::AbilityUsed, [](FakeBuff& b) { b.usedAbility = true; }},
        {K::EnterHyperspace, [](FakeBuff& b) { b.enteredHyperspace = true; }},
        {K::ExitHyperspace, [](FakeBuff& b) { b.exitedHyperspace = true; }},
        {K::NoTarget, [](FakeBuff& b) { b.hasTarget = false; }},
        {K::FirstSpawnerNoLongerHasBuff, [](FakeBuff& b) { b.subjectHasBuff[0] = false; }},
        {K::LastSpawnerNoLongerHasBuff, [](FakeBuff& b) { b.subjectHasBuff[1] = false; }},
        {K::OwnerNoLongerHasBuff, [](FakeBuff& b) { b.subjectHasBuff[2] = false; }},
        {K::TargetNoLongerHasBuff, [](FakeBuff& b) { b.subjectHasBuff[3] = false; }},
        {K::LastSpawnerInHyperspace, [](FakeBuff& b) { b.lastSpawnerInHyperspace = true; }},
        {K::OwnerIsFriendlyToFirstSpawner, [](FakeBuff& b) { b.firstSpawnerFriendly = true; }},
        {K::OwnerIsFriendlyToFirstSpawner, [](FakeBuff& b) { b.hasFirstSpawnerPlayer = false; }},
        {K::ResearchNotMet, [](FakeBuff& b) { b.researchMet = false; }},
        {K::TargetIsConstructed, [](FakeBuff& b) { b.constructionFinished = true; }},
        {K::TargetIsConstructed, [](FakeBuff& b) { b.targetBuilds = false; }},
        {K::TargetIsConstructed, [](FakeBuff& b) { b.hasTarget = false; }},
        {K::TargetNoLongerActivelyBeingConstructed, [](FakeBuff& b) { b.activelyConstructed = false; }},
        {K::TargetNoLongerActivelyBeingConstructed, [](FakeBuff& b) { b.targetIsModule = false; }},
        {K::TargetNoLongerActivelyBeingConstructed, [](FakeBuff& b) { b.hasTarget = false; }},
        {K::TargetConstructionCannotBeUpdated, [](FakeBuff& b) { b.canBeUpdated = false; }},
        {K::TargetOwnerIsNeutral, [](FakeBuff& b) { b.targetOwnerIndex = -1; }},
        {K::TargetOwnerIsNeutral, [](FakeBuff& b) { b.hasTarget = false; }},
        {K::TargetOwnerIsFriendly, [](FakeBuff& b) { b.targetFriendly = true; }},
        {K::TargetOwnerIsFriendly, [](FakeBuff& b) { b.ownerPlayer = nullptr; }},
        {K::TargetOwnerIsHostile, [](FakeBuff& b) { b.ownerPlayer = nullptr; }},
        {K::OwnerChanged, [](FakeBuff& b) { b.ownerPlayer = nullptr; }},
    };
    for (const Case& c : cases) {
        // A fresh fake for each row keeps one row's change from reaching the next.
        FakeBuff buff;
        // The owner has the same player now as on spawn, so OwnerChanged starts out unmet. The
        // player must also not be null, because the friendly and the hostile kind both hold
        // without one.
        buff.ownerPlayer = &player1;
        buff.ownerPlayerOnSpawn = &player1;
        // The fake's target is unfriendly by default, which would meet the hostile kind before any
        // change.
        if (c.type == K::TargetOwnerIsHostile) buff.targetFriendly = true;
        const BuffFinishCondition condition = Condition(c.type);
        // Checking the unmet state first proves that the change, and not the starting state, made
        // the condition hold.
        EXPECT_FALSE(condition.IsMet(buff)) << int(c.type);
        c.change(buff);
        EXPECT_TRUE(condition.IsMet(buff)) << int(c.type);
    }

    // A target that is missing cannot fail to be updated; without a first spawner's player
    // research is not tested.
    FakeBuff buff;
    // The fake denies an update for a missing target too, so the condition has to rule out that
    // case separately.
    buff.canBeUpdated = false;
    buff.hasTarget = false;
    EXPECT_FALSE(Condition(K::TargetConstructionCannotBeUpdated).IsMet(buff));
    buff.researchMet = false;
    buff.hasFirstSpawnerPlayer = false;
    EXPECT_FALSE(Condition(K::ResearchNotMet).IsMet(buff));
    // Without a player the owner finds the target both friendly and hostile.
    buff.ownerPlayer = nullptr;
    EXPECT_TRUE(Condition(K::TargetOwnerIsFriendly).IsMet(buff));
    EXPECT_TRUE(Condition(K::TargetOwnerIsHostile).IsMet(buff));
    // The current player is still null here: losing the owner's player altogether counts as a
    // change of owner.
    buff.ownerPlayerOnSpawn = &player2;
    EXPECT_TRUE(Condition(K::OwnerChanged).IsMet(buff));
}

// Covers a value below the named kinds, the count itself and one far above. An unknown kind leaves
// the buff running rather than ending it.
TEST(BuffFinishConditionCheckTest, UnknownKindNeverHolds) {
    FakeBuff buff;
    for (int type : {-1, int(K::Count), 99}) {
        EXPECT_FALSE(Condition(K::Enum(type)).IsMet(buff)) << type;
    }
}

}  // namespace
}  // namespace Zorv
