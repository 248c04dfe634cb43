// The running buff: its start, the once-per-tick update, periodic and over-time timing, the
// instant actions of events, and its saved record and checksum.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/archive.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs single buffs through their life and checks what they do, when, and what is saved of them.
// The timing tests shape a definition, put the buff on a fresh owner with Add, make it take effect
// with Commit, then move the clock with At and update with Pass. Other tests skip the passes and
// call the buff's event methods directly. Effects are made visible as antimatter on the owner, one
// per run of a counting action unless a test sets another amount, so totals tell which actions ran
// and how often. The last tests write, read back and validate records.
class BuffRuntimeTest : public BuffTest {
protected:
    // Count and interval are set alike for all levels, so the level a test adds the buff at does
    // not matter. The inner action has no condition of its own, so a performance that falls due
    // gives one antimatter.
    BuffPeriodicAction Periodic(BuffPeriodicAction::ActionCountType::Enum countType, float count, float interval) {
        BuffPeriodicAction action;
        action.actionCountType = countType;
        action.actionCount.SetAll(count);
        action.actionIntervalTime.SetAll(interval);
        action.instantAction = CountingAction(InstantActionTriggerType::AlwaysPerform);
        return action;
    }
};

// The first performance falls due at the buff's start, not one interval later. With a start at 10
// and an interval of 1 the three fall at 10, 11 and 12. The passes at 9 and 9.5 come before the
// start, and those from 12.5 to 15 show that the count is used up.
TEST_F(BuffRuntimeTest, FiniteThreeAtIntervalOneFiresAtTenElevenAndTwelve) {
    Def(u"BuffPlain").periodicActions.Add(Periodic(BuffPeriodicAction::ActionCountType::Finite, 3.0f, 1.0f));
    AbilityTestEntity& owner = NewOwner();
    At(9.0f);
    Entity* buff = Add(owner, u"BuffPlain", 0, nullptr, nullptr, 1.0f);  // starts at 10
    Commit();
    std::vector<float> firedAt;
    float antiMatter = 0.0f;
    for (int pass = 0; pass <= 12; ++pass) {
        const float time = 9.0f + 0.5f * static_cast<float>(pass);
        At(time);
        Pass();
        // A rise since the previous pass marks a firing. Two firings in one pass would look like
        // one here, which the performed count of 3 after the loop rules out.
        if (owner.GetAntiMatter() > antiMatter) firedAt.push_back(time);
        antiMatter = owner.GetAntiMatter();
    }
    // Exact comparison works because multiples of 0.5 have no rounding error in a float.
    EXPECT_EQ(firedAt, (std::vector<float>{10.0f, 11.0f, 12.0f}));
    EXPECT_EQ(buff->GetIBuffPtr()->GetPeriodicActionPerformedCount(0), 3);
}

// A periodic action's chance roll that fails still uses up one of its limited performances; a
// count of 2.5 allows two.
TEST_F(BuffRuntimeTest, AFailedChanceRollUsesUpAPeriodicPerformance) {
    struct Case {
        std::vector<float> chances;  // per pass
        float antiMatter;
    };
    // A chance of 1 always succeeds and one of -1 always fails. In the second row the two allowed
    // performances are spent on failures, so the sure chances of passes three and four come too
    // late and the total stays 0. In the third, one failure and one success give 1.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f}, 2.0f},
        {{-1.0f, -1.0f, 1.0f, 1.0f}, 0.0f},
        {{-1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
    };
    // With interval 0 a performance is due in each new tick, so entry n of the chances belongs to
    // the nth performance as long as any are left.
    BuffPeriodicAction periodic = Periodic(BuffPeriodicAction::ActionCountType::Finite, 2.5f, 0.0f);
    periodic.instantAction.instantActionTriggerType = InstantActionTriggerType::OnChance;
    Def(u"BuffPlain").periodicActions.Add(periodic);
    // This refers to the action held in the definition. Changing the local variable after the Add
    // would no longer reach it.
    BuffInstantAction& action = Def(u"BuffPlain").periodicActions[0].instantAction;
    for (const Case& c : cases) {
        AbilityTestEntity& owner = NewOwner();
        At(0.0f);
        Entity* buff = Add(owner, u"BuffPlain", 0);
        Commit();
        for (size_t pass = 0; pass < c.chances.size(); ++pass) {
            // The chance is changed while the buff is already running: the roll reads the
            // definition at each performance, so the new value must be in place before the pass.
            action.buffApplyChance.SetAll(c.chances[pass]);
            At(0.5f * static_cast<float>(pass));
            Pass();
        }
        EXPECT_EQ(owner.GetAntiMatter(), c.antiMatter) << c.chances[0] << " " << c.chances[1];
        // The count is 2 in all rows, whatever the rolls gave, since 2.5 is cut down to two and
        // failures count too.
        EXPECT_EQ(buff->GetIBuffPtr()->GetPeriodicActionPerformedCount(0), 2);
    }
}

// Interval 0 does not mean that all three performances happen at once: an update does at most one.
// The first tick gives 1 despite its two passes, the next two ticks bring the total to 3, and the
// last two add nothing.
TEST_F(BuffRuntimeTest, IntervalZeroFiresInConsecutivePassesAndOncePerTick) {
    Def(u"BuffPlain").periodicActions.Add(Periodic(BuffPeriodicAction::ActionCountType::Finite, 3.0f, 0.0f));
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffPlain", 0);
    Commit();
    Pass();
    Pass();  // the same tick: no second update
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    for (int i = 1; i <= 4; ++i) {
        At(0.5f * static_cast<float>(i));
        Pass();
    }
    EXPECT_EQ(owner.GetAntiMatter(), 3.0f);
}

// The pass that starts the buff has no elapsed time to apply, so a rate of 10 per second restores
// nothing in it. The next pass is 0.5 seconds later and restores 10 * 0.5 = 5.
TEST_F(BuffRuntimeTest, OverTimeStepIsZeroInTheStartingPass) {
    BuffOverTimeAction restore;
    restore.buffOverTimeActionType = BuffOverTimeActionType::RestoreAntiMatter;
    restore.antiMatterRestoreRate.SetAll(10.0f);
    Def(u"BuffPlain").overTimeActions.Add(restore);
    AbilityTestEntity& owner = NewOwner();
    Entity* buff = Add(owner, u"BuffPlain", 0);
    Commit();
    Pass();
    EXPECT_TRUE(buff->GetIBuffPtr()->startedThisFrame);
    EXPECT_EQ(owner.GetAntiMatter(), 0.0f);
    At(0.5f);
    Pass();
    EXPECT_FLOAT_EQ(owner.GetAntiMatter(), 5.0f);
}

// The amounts differ so that the total shows which action ran: one ability use counts 1, and two
// damage events count 10 each, giving 21.
TEST_F(BuffRuntimeTest, OnceOnlyActionsRunOnceAndRepeatableOnesOnEveryEvent) {
    IBuffDef& def = Def(u"BuffPlain");
    def.instantActions.Add(CountingAction(InstantActionTriggerType::OnAbilityUsed));
    BuffInstantAction damageTaken = CountingAction(InstantActionTriggerType::OnDamageTaken);
    damageTaken.antiMatter.SetAll(10.0f);
    def.instantActions.Add(damageTaken);
    AbilityTestEntity& owner = NewOwner();
    Entity* entity = Add(owner, u"BuffPlain", 0);
    Commit();
    IBuff& buff = *entity->GetIBuffPtr();
    // The same event reaches the buff twice, first directly and then through its owner, which
    // passes it on. The action pays out only the first time.
    buff.OnAbilityUsed(nullptr);
    owner.OnAbilityUsed(nullptr);
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    EXPECT_TRUE(buff.hasUsedAbility);
    for (int i = 0; i < 2; ++i) {
        buff.RunInstantActions(InstantActionTriggerType::OnDamageTaken, nullptr, -1, -1.0f, nullptr, 5.0f, 0.0f, 5.0f,
                               true, DamageInfo(), &buff.offset);
    }
    EXPECT_EQ(owner.GetAntiMatter(), 21.0f);
    // Done flags go by the action's index in the definition, and the ability-used action was added
    // first.
    EXPECT_TRUE(buff.IsInstantActionDone(0));
}

// Goes through the real UseAbility instead of calling the buff, to show that a successful use
// reaches the buffs on the ability's owner.
TEST_F(BuffRuntimeTest, UsingAnAbilityTellsTheOwnersBuffs) {
    Def(u"BuffPlain").instantActions.Add(CountingAction(InstantActionTriggerType::OnAbilityUsed));
    AbilityTestEntity& owner = NewOwner();
    Entity* entity = Add(owner, u"BuffPlain", 0);
    Commit();
    AbilityDef def;
    IAbilityDef& a = def.abilityDef;
    a.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
    a.maxNumLevels = 4;
    // Without a cost the use takes no antimatter, so the total shows just what the buff's action
    // gave.
    a.useCostType = UseCostType::None;
    a.cooldownTime.SetAll(10.0f);
    a.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::GainAntimatterEqualToTarget;
    Ability ability(&def);
    ability.m_owner = &owner;
    ability.level = 0;
    ASSERT_TRUE(ability.UseAbility());
    EXPECT_TRUE(entity->GetIBuffPtr()->hasUsedAbility);
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
    // A second use runs the once-only action no more.
    ability.cooldownRecoveryPerc = 1.0f;
    // The use itself must succeed, or the unchanged total below would prove nothing. No time
    // passes between the two uses, so the cooldown had to be set as recovered by hand.
    ASSERT_TRUE(ability.UseAbility());
    EXPECT_EQ(owner.GetAntiMatter(), 1.0f);
}

TEST_F(BuffRuntimeTest, TheAutomaticCastingTargetConditionLooksForTheBuff) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& target = NewOwner();
    Add(target, u"BuffPlain", 0);
    Commit();
    AbilityDef def;
    def.abilityDef.aiUseTargetCondition = AIUseTargetCondition::HasBuff;
    def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
    def.abilityDef.maxNumLevels = 4;
    Ability ability(&def);
    ability.m_owner = &owner;
    ability.level = 0;
    struct Row {
        const char16_t* buff;
        bool hasBuffs;
        bool met;
    };
    // The condition needs both the named buff and a target that says it can have buffs. In the
    // last row the buff is still on the target, but with hasBuffs off the condition is not met.
    for (const Row& row : {Row{u"BuffPlain", true, true}, Row{u"BuffOld1", true, false}, Row{u"BuffPlain", false, false}}) {
        def.abilityDef.targetConditionBuffType = EntityDefName(row.buff);
        target.hasBuffs = row.hasBuffs;
        EXPECT_EQ(ability.MeetsAIUseTargetCondition(&target), row.met);
    }
    target.hasBuffs = true;
}

TEST_F(BuffRuntimeTest, ATargetsConstructionGoesOnOnlyWhileItsPartLetsItProgress) {
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& site = NewOwner();
    site.isBuiltOverTime = true;
    site.constructionFinished = false;
    // The site is the buff's target, not its owner, so the answers below come from the target's
    // construction state.
    Entity* entity = Add(owner, u"BuffPlain", 0, nullptr, nullptr, 0.0f, &site);
    Commit();
    const IBuff& buff = *entity->GetIBuffPtr();
    EXPECT_TRUE(buff.CanTargetConstructionBeUpdated());
    // Paused (scuttling, a disabling buff, unmet requirements) while not finished.
    site.canProgressConstruction = false;
    EXPECT_FALSE(buff.CanTargetConstructionBeUpdated());
    // Progress is allowed again at the same time, so the refusal that follows can only come from
    // the target not being built over time.
    site.isBuiltOverTime = false;
    site.canProgressConstruction = true;
    EXPECT_FALSE(buff.CanTargetConstructionBeUpdated());
}

// The delay counts from the buff's start at 0, and a pass at exactly 2.0 already fires it. The
// passes at 2.5 and 3.0 leave the total at 1, so it runs only once.
TEST_F(BuffRuntimeTest, DelayAndChanceGateOnceOnlyActions) {
    IBuffDef& def = Def(u"BuffPlain");
    BuffInstantAction delayed = CountingAction(InstantActionTriggerType::OnDelay);
    delayed.delayTime = 2.0f;
    def.instantActions.Add(delayed);
    // OnChance at the top level: no event fires it.
    BuffInstantAction chance = CountingAction(InstantActionTriggerType::OnChance);
    // The chance is sure and the amount large, so if any pass did run this action the total would
    // jump by 100.
    chance.buffApplyChance.SetAll(1.0f);
    chance.antiMatter.SetAll(100.0f);
    def.instantActions.Add(chance);
    AbilityTestEntity& owner = NewOwner();
    Add(owner, u"BuffPlain", 0);
    Commit();
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) {
        At(t);
        Pass();
        EXPECT_EQ(owner.GetAntiMatter(), t >= 2.0f ? 1.0f : 0.0f) << t;
    }
}

// A weapon-fired action answers only the weapon classes it lists, rolls its chance on each shot
// and runs again on every shot; the other triggers of the same action never fire it.
TEST_F(BuffRuntimeTest, WeaponFiredActionsNeedTheirClassAndChanceOnEveryShot) {
    struct Case {
        const char* what;
        int trigger;
        int weaponClass;
        float chance;
        float antiMatterAfterTwoShots;
    };
    // Each refused row fails for a single reason. The last one, for example, has a listed class
    // and a sure chance, so only the trigger can stop it.
    const Case cases[] = {
        {"listed class, sure chance", InstantActionTriggerType::OnWeaponFired, WeaponClassType::BEAM, 1.0f, 2.0f},
        {"second listed class", InstantActionTriggerType::OnWeaponFired, WeaponClassType::MISSILE, 1.0f, 2.0f},
        {"class not listed", InstantActionTriggerType::OnWeaponFired, WeaponClassType::AUTOCANNON, 1.0f, 0.0f},
        {"no class", InstantActionTriggerType::OnWeaponFired, -1, 1.0f, 0.0f},
        {"no chance", InstantActionTriggerType::OnWeaponFired, WeaponClassType::BEAM, -1.0f, 0.0f},
        {"another trigger", InstantActionTriggerType::OnHyperspaceEnter, WeaponClassType::BEAM, 1.0f, 0.0f},
    };
    BuffInstantAction fired = CountingAction(InstantActionTriggerType::OnWeaponFired);
    fired.weaponClassesForWeaponPassive.Add(WeaponClassType::BEAM);
    fired.weaponClassesForWeaponPassive.Add(WeaponClassType::MISSILE);
    Def(u"BuffPlain").instantActions.Add(fired);
    IBuffDef& def = Def(u"BuffPlain");
    for (const Case& c : cases) {
        // The rows share one definition, so the chance must be set anew for each. The fresh owner
        // below starts the total at 0 again.
        def.instantActions[0].buffApplyChance.SetAll(c.chance);
        AbilityTestEntity& owner = NewOwner();
        Entity* entity = Add(owner, u"BuffPlain", 0);
        Commit();
        IBuff& buff = *entity->GetIBuffPtr();
        // Two shots giving 2 show that a weapon-fired action is not marked as done after its first
        // run, unlike the ability-used ones.
        for (int shot = 0; shot < 2; ++shot) buff.TriggerInstantActions(c.trigger, nullptr, c.weaponClass, 0.5f);
        EXPECT_EQ(owner.GetAntiMatter(), c.antiMatterAfterTwoShots) << c.what;
    }
}

// Using an ability whose own action colonises also runs the colonise-ability actions; any
// other ability runs only the ability-used ones.
TEST_F(BuffRuntimeTest, AColonisingAbilityAlsoRunsTheColoniseActions) {
    IBuffDef& def = Def(u"BuffPlain");
    def.instantActions.Add(CountingAction(InstantActionTriggerType::OnAbilityUsed));
    BuffInstantAction colonise = CountingAction(InstantActionTriggerType::OnColonizeAbilityUsed);
    colonise.antiMatter.SetAll(10.0f);
    def.instantActions.Add(colonise);
    struct Case {
        int abilityAction;
        float antiMatter;
    };
    // The totals separate the two actions: 11 is 1 for the ability use plus 10 for the colonising,
    // while 1 means that the colonise action was left out.
    for (const Case& c : {Case{BuffInstantActionType::ColonizePlanet, 11.0f},
                          Case{BuffInstantActionType::GainAntimatterEqualToTarget, 1.0f}}) {
        AbilityTestEntity& owner = NewOwner();
        Entity* entity = Add(owner, u"BuffPlain", 0);
        Commit();
        AbilityDef abilityDef;
        abilityDef.abilityDef.m_buffApplyAction.buffInstantActionType =
            static_cast<BuffInstantActionType::Enum>(c.abilityAction);
        Ability ability(&abilityDef);
        ability.m_owner = &owner;
        // The buff is told of the use directly. It looks at the action type in the ability's
        // definition, so the ability needs no level or cost here.
        entity->GetIBuffPtr()->OnAbilityUsed(&ability);
        EXPECT_EQ(owner.GetAntiMatter(), c.antiMatter) << c.abilityAction;
        EXPECT_TRUE(entity->GetIBuffPtr()->hasUsedAbility);
    }
}

// An action that wants one target but gets none does nothing, yet is still marked as done and
// reports no error. It therefore does not wait for a later event that might bring a target.
TEST_F(BuffRuntimeTest, SingleTargetActionsWithoutATargetCountAsDone) {
    BuffInstantAction toTarget;
    toTarget.buffInstantActionType = BuffInstantActionType::ApplyBuffToTargetNoFilterNoRange;
    toTarget.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
    toTarget.buffType = EntityDefName(u"BuffPlain");
    Def(u"BuffNew1").instantActions.Add(toTarget);
    AbilityTestEntity& owner = NewOwner();
    Entity* entity = Add(owner, u"BuffNew1", 0);
    Commit();
    // Reports from the setup are dropped, so the check below covers the event alone.
    reports.Clear();
    owner.OnAbilityUsed(nullptr);
    EXPECT_TRUE(entity->GetIBuffPtr()->IsInstantActionDone(0));
    EXPECT_TRUE(reports.IsEmpty());
    // The buff must not fall back on the owner when the target is missing.
    EXPECT_EQ(owner.GetAddedBuffs().Size(), 0);
}

TEST_F(BuffRuntimeTest, ScalarOfSums) {
    EXPECT_FLOAT_EQ(GetBuffModifierScalar(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(GetBuffModifierScalar(0.25f), 1.25f);
    // Negative sums divide instead of subtracting: a sum s below zero gives 1 / (1 - s), here 1 /
    // 1.25 = 0.8. So -1 halves where +1 doubles, and no finite negative sum brings the scalar down
    // to 0. Sums from zero up give 1 + s.
    EXPECT_FLOAT_EQ(GetBuffModifierScalar(-0.25f), 0.8f);
    EXPECT_FLOAT_EQ(GetBuffModifierScalar(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(GetBuffModifierScalar(-1.0f), 0.5f);
}

TEST_F(BuffRuntimeTest, BuffAnswersItsOwnPartsOnly) {
    Entity* buff = game.Create("BuffPlain");
    EXPECT_NE(buff->GetIBuffPtr(), nullptr);
    EXPECT_NE(buff->GetIArchivePtr(), nullptr);
    EXPECT_NE(buff->GetICheckSumPtr(), nullptr);
    EXPECT_EQ(buff->GetIBuffContainerPtr(), nullptr);
    EXPECT_EQ(buff->GetIDamagePtr(), nullptr);
    // A buff that was created but never added has -1 here, which differs from level 0, a real
    // level.
    EXPECT_EQ(buff->GetIBuffPtr()->level, -1);
    EXPECT_EQ(buff->GetIBuffPtr()->lastUpdateTick, -1);
}

TEST_F(BuffRuntimeTest, RecordRoundTripsAndKeepsTheChecksum) {
    Entity* player = NewPlayer(0);
    Entity* spawner = game.Create("BuffPlain");
    // The first is written, the second reads that record and is written in turn, and the third
    // reads the second's. What is lost on either way is missing from the third.
    Entity* entities[3] = {game.Create("BuffPlain"), game.Create("BuffPlain"), game.Create("BuffPlain")};
    IBuff& first = *entities[0]->GetIBuffPtr();
    first.firstSpawner = spawner;
    first.firstSpawnerPlayerOwner = player;
    first.lastSpawner = spawner;
    first.owner = spawner;  // any registered entity
    first.playerOwnerOnSpawn = player;
    first.target = spawner;
    first.level = 2;
    first.range = 1500.0f;
    first.startTime = 12.5f;
    first.startedThisFrame = true;
    first.lastUpdateTick = 1250;
    first.hasUsedAbility = true;
    first.hullDamageTaken = 40.0f;
    first.fightersKilled = 3;
    first.damageRecorded = 7.5f;
    first.hasPhysicsValues = true;
    first.physicsVelocity = Vector3(1.0f, 2.0f, 3.0f);
    first.physicsAngularSpeed = 0.5f;
    // Index 4 is the highest flag set. Flags 0, 2 and 3 stay false, which the text check below
    // relies on.
    first.didInstantAction[1] = true;
    first.didInstantAction[4] = true;
    first.periodicActionCount.counts[2] = 6;
    first.offset = Vector3(10.0f, 0.0f, -5.0f);
    const std::string text = game.RecordText([&](Archive& a) { entities[0]->GetIArchivePtr()->Write(a); });
    // All entries up to the highest one in use must be written, the false and zero ones included.
    // The space after the index keeps 1 from matching a longer number such as 10.
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NE(text.find("didInstantAction:" + std::to_string(i) + " "), std::string::npos) << i;
    }
    for (int i = 0; i <= 2; ++i) {
        EXPECT_NE(text.find("periodicActionCount:" + std::to_string(i) + " "), std::string::npos) << i;
    }
    // The order of the fields is part of the record. The trailing space keeps the first name from
    // matching the start of the second.
    EXPECT_LT(text.find("firstSpawner "), text.find("firstSpawnerPlayerOwner "));
    EXPECT_LT(text.find("physicsAngularSpeed"), text.find("didInstantAction:0"));
    EXPECT_LT(text.find("periodicActionCount:2"), text.find("offset"));
    EXPECT_TRUE(game.RecordRoundTrips(*entities[0]->GetIArchivePtr(), *entities[1]->GetIArchivePtr(),
                                      *entities[2]->GetIArchivePtr()));
    EXPECT_EQ(entities[2]->GetIBuffPtr()->owner, spawner);
    EXPECT_EQ(entities[2]->GetIBuffPtr()->periodicActionCount.counts[2], 6);
    // These are two different entities with equal contents, so the sum must not depend on which
    // buff it is taken from.
    EXPECT_EQ(entities[2]->GetICheckSumPtr()->ComputeCheckSum(), entities[0]->GetICheckSumPtr()->ComputeCheckSum());
    EXPECT_NE(entities[0]->GetICheckSumPtr()->ComputeCheckSum(), spawner->GetICheckSumPtr()->ComputeCheckSum());
    // The ids, the flags and counters each enter the sum once.
    const uint32_t before = first.GetCheckSum();
    // Flag 0 was still false, so setting it adds exactly 1. The two more fighters below add 2,
    // which makes 3 in all.
    first.didInstantAction[0] = true;
    EXPECT_EQ(first.GetCheckSum(), before + 1u);
    first.fightersKilled += 2;
    EXPECT_EQ(first.GetCheckSum(), before + 3u);
    // The owner was set by hand and read into the other two as well. A buff destroyed with an
    // owner still set is reported, so all three are cleared first.
    for (Entity* e : entities) e->GetIBuffPtr()->owner = nullptr;
}

TEST_F(BuffRuntimeTest, ContainerRecordRoundTripsAndDropsWrongKinds) {
    Entity* player = NewPlayer(0);
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::ProxySensor);
    Def(u"BuffPlain").instantActions.Add(CountingAction(InstantActionTriggerType::OnWeaponFired));
    AbilityTestEntity& ownerA = NewOwner();
    AbilityTestEntity& ownerB = NewOwner();
    AbilityTestEntity& ownerC = NewOwner();
    IBuffContainer& a = ownerA;
    IBuffContainer& b = ownerB;
    IBuffContainer& c = ownerC;
    Add(ownerA, u"BuffPlain", 0, nullptr, player);
    Add(ownerA, u"BuffPlain", 1, nullptr, player);
    Commit();
    ASSERT_EQ(a.GetWeaponPassiveBuffs().Size(), 2);
    // Both buffs carry the proxy sensor modifier for the same player, who is listed only once.
    ASSERT_EQ(a.GetProxySensorPlayers().Size(), 1);
    const uint32_t checksum = a.GetCheckSum();
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& ar) { a.WriteContents(ar); }, [&](Archive& ar) { b.ReadContents(ar); },
                                      [&](Archive& ar) { b.WriteContents(ar); }, [&](Archive& ar) { c.ReadContents(ar); },
                                      [&](Archive& ar) { c.WriteContents(ar); }));
    // The modifiers are worked out again from the buffs that were read before the checksums are
    // compared.
    c.RecomputeModifiers();
    EXPECT_EQ(c.GetCheckSum(), checksum);
    EXPECT_EQ(c.GetBuffs().Size(), 2);
    // Read back into an owner that does not carry them, the buffs are refused as foreign, and
    // a player listed as a buff is refused as well.
    {
        reports.Clear();
        c.ValidateReferences();
        EXPECT_EQ(c.GetBuffs().Size(), 0);
        EXPECT_EQ(c.GetWeaponPassiveBuffs().Size(), 0);
        EXPECT_EQ(c.GetProxySensorPlayers().Size(), 1);
        // Four reports: each of the two buffs is refused once in the buff list and once in the
        // weapon-passive list. The player is a valid entry and stays.
        EXPECT_EQ(reports.Asserts().size(), 4u);
        reports.Clear();
    }
    std::string text = game.RecordText([&](Archive& ar) { a.WriteContents(ar); });
    const std::string playerId = std::to_string(player->GetEntityID());
    const std::string firstBuff = std::to_string((*a.GetBuffs().Begin())->GetEntityID());
    // "proxySensorPlayers" naming a buff.
    const size_t at = text.find("proxySensorPlayers 1\nid " + playerId);
    // Stops here if the text was not found, since replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << text;
    // The count stays 1 and only the id changes, so the record still reads normally and the wrong
    // kind shows up only when the references are validated.
    text.replace(at, std::string("proxySensorPlayers 1\nid " + playerId).size(), "proxySensorPlayers 1\nid " + firstBuff);
    game.ReadRecord("TXT2\nVyreArchiveVersion 194\n" + text, [&](Archive& ar) { b.ReadContents(ar); });
    reports.Clear();
    b.ValidateReferences();
    EXPECT_EQ(b.GetProxySensorPlayers().Size(), 0);
    EXPECT_EQ(reports.Asserts().size(), 5u);  // and b carries neither of a's two buffs, nor lists them as weapon-passive
    reports.Clear();
}

// Two of the three references are wrong in kind: a buff stands in for a player and for an owner.
// Each is set to null with one report, while the right one next to them is kept.
TEST_F(BuffRuntimeTest, ResolvedBuffReferencesOfTheWrongKindAreDropped) {
    Entity* player = NewPlayer(0);
    Entity* notAPlayer = game.Create("BuffPlain");
    Entity* entity = game.Create("BuffPlain");
    IBuff& buff = *entity->GetIBuffPtr();
    buff.firstSpawnerPlayerOwner = notAPlayer;
    buff.playerOwnerOnSpawn = player;
    buff.owner = notAPlayer;  // a buff carries no buffs
    // The buff is not passed in: the buff system finds the buffs to check by itself.
    game.GetGalaxy().GetBuffSystem()->OnSavedGameRead();
    EXPECT_EQ(buff.firstSpawnerPlayerOwner, nullptr);
    EXPECT_EQ(buff.playerOwnerOnSpawn, player);
    EXPECT_EQ(buff.owner, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"a saved reference names an entity of the wrong kind"), 2);
    reports.Clear();
}

// A buff must be detached, with its owner null, before it is released. Any non-null owner sets off
// the report, even one that cannot carry buffs, as here.
TEST_F(BuffRuntimeTest, DestroyingAnAttachedBuffIsReported) {
    Entity* buff = game.Create("BuffPlain");
    Entity* other = game.Create("BuffPlain");
    buff->GetIBuffPtr()->owner = other;
    game.Release(buff);
    EXPECT_EQ(reports.CountAsserts(u"owner == NULL"), 1);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
