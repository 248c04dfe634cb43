// Automatic casting seen from outside: the damage-taken test and its order among the later
// tests, the use-time sums over the targets in range, the target count with and without the
// use-time buff, and what the owner's current order lets through.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "game/entity/entity_system.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/interfaces/abilities/ability_debug_toggles.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/sample_definition_edits.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::TargetParts;
using Testing::TargetTestEntity;
using K = BuffInstantActionType;

// A planet of player 0 at the origin (radius 10) holding the caster (player 0, radius 1,
// hull 1000 of 1000) and three enemy frigates (player 1, radius 1, shields 1000 of 1000) at
// 20, 30 and 40 along +z: all three within the action's range of 50. One more enemy lies far
// away (at 500), out of range. The ability targets single enemy frigates.
class AutoCastConditionsTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        game.AddDefinition("BuffUseTimeMark", Testing::kQuietBuffKeys);
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, 0, planetParts, {}, 10.0f, {0.0f, 0.0f, 0.0f});
        MotionParts shipParts = TargetTestEntity::WithOwner();
        shipParts.frigate = shipParts.damage = shipParts.order = true;
        owner = Make(50, 0, shipParts, {}, 1.0f, {0.0f, 0.0f, 0.0f});
        owner->maxHullPoints = owner->hullPoints = 1000.0f;
        owner->SetParent(planet.get());
        const float places[] = {20.0f, 30.0f, 40.0f, 500.0f};
        for (int i = 0; i < 4; ++i) {
            TargetParts more;
            more.buildOverTime = true;
            auto e = Make(i + 1, 1, shipParts, more, 1.0f, {0.0f, 0.0f, places[i]});
            e->maxShieldPoints = e->shieldPoints = 1000.0f;
            e->maxHullPoints = e->hullPoints = 1000.0f;
            e->SetParent(planet.get());
            enemies.push_back(std::move(e));
        }
        IAbilityDef& a = def.abilityDef;
        a.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
        a.maxNumLevels = 1;
        a.useCostType = UseCostType::None;
        a.m_aiUseTime = AIUseTime::Anytime;
        a.m_isAutoCastAvailable = true;
        BuffInstantAction& action = a.m_buffApplyAction;
        action.buffInstantActionType = K::ApplyBuffToTarget;
        action.range.SetAll(50.0f);
        action.targetFilter.objects.Add(TargetObject::Frigate);
        action.targetFilter.ownerships.Add(TargetOwnership::Enemy);
        action.targetFilter.spaces.Add(TargetSpace::Normal);
        action.targetFilter.m_IsLoaded = true;
        ability = std::make_unique<Ability>(&def);
        ability->m_owner = owner.get();
    }
    void TearDown() override {
        owner->orders.GetSegments().Clear();
        for (auto& e : enemies) e->SetParent(nullptr);
        owner->SetParent(nullptr);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, int ownerIndex, const MotionParts& parts, const TargetParts& more,
                                           float radius, const Vector3& at) {
        auto e = std::make_unique<TargetTestEntity>(id, parts, more);
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(ownerIndex);
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        return e;
    }
    int Find() {
        target = nullptr;
        return ability->FindAutoCastTarget(target, position, false);
    }
    void GiveOrder(int type, Entity* orderTarget) {
        IOrder::OrderSegment segment;
        segment.m_owner = owner.get();
        segment.m_order = type;
        segment.m_target = orderTarget;
        owner->orders.GetSegments().PushBack(segment);
    }

    std::unique_ptr<TargetTestEntity> planet, owner;
    std::vector<std::unique_ptr<TargetTestEntity>> enemies;
    AbilityDef def;
    std::unique_ptr<Ability> ability;
    Entity* target = nullptr;
    Vector3 position;
};

TEST_F(AutoCastConditionsTest, TheDamageTakenThresholdComparesWithOneMinusTheHullFraction) {
    def.abilityDef.onlyAutoCastWhenDamageTakenExceedsPerc = 0.5f;
    struct Case {
        float hull;
        int code;
    };
    // 60 % hull is 40 % taken: below the half asked for. 50 % hull is exactly enough.
    for (const Case& c : {Case{600.0f, 11}, Case{500.0f, 3}, Case{100.0f, 3}, Case{1000.0f, 11}}) {
        owner->hullPoints = c.hull;
        EXPECT_EQ(Find(), c.code) << "hull " << c.hull;
    }
    // A failed search is returned as it is: the damage test does not run after it.
    owner->hullPoints = 600.0f;
    def.abilityDef.m_buffApplyAction.range.SetAll(5.0f);
    EXPECT_EQ(Find(), 8);
    // A maximum that is not above 0 counts as everything taken.
    def.abilityDef.m_buffApplyAction.range.SetAll(50.0f);
    owner->maxHullPoints = 0.0f;
    owner->hullPoints = 0.0f;
    EXPECT_EQ(Find(), 3);
}

TEST_F(AutoCastConditionsTest, MissingShieldsOfTheTargetsInRangeAddUpTo1050) {
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsHaveShieldDamage;
    // Three targets in range, 400 missing each: 1200 reach 1050.
    for (int i = 0; i < 3; ++i) enemies[i]->shieldPoints = 600.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 3);
    // Two of them: 800 do not.
    enemies[2]->shieldPoints = 1000.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 25);
    // The one out of range does not count, however much it misses.
    enemies[3]->shieldPoints = 0.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 25);
    // Exactly 1050: what remains is 0, which is enough.
    enemies[2]->shieldPoints = 750.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 3);
    // A target still being built counts its maximum at its construction fraction: half of
    // 1000 is 500, with 100 left it misses 400; with 600 left it misses nothing (not -100).
    enemies[2]->shieldPoints = 1000.0f;
    enemies[2]->constructionPerc = 0.5f;
    enemies[2]->shieldPoints = 100.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 3);
    enemies[2]->shieldPoints = 600.0f;
    enemies[1]->shieldPoints = 350.0f;  // 650 + 400 = 1050 with the first
    EXPECT_EQ(ability->CheckAIUseTime(3), 3);
    enemies[1]->shieldPoints = 351.0f;
    EXPECT_EQ(ability->CheckAIUseTime(3), 25);
}

TEST_F(AutoCastConditionsTest, MissingHullOfTheTargetsInRangeAndOfTheOwner) {
    def.abilityDef.onlyAutoCastWhenTotalHullDamageExceedsAmount.SetAll(300.0f);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsHaveHullDamage;
    enemies[0]->hullPoints = 900.0f;
    enemies[1]->hullPoints = 900.0f;
    EXPECT_EQ(ability->CheckAIUseTime(4), 26);
    enemies[2]->hullPoints = 900.0f;
    EXPECT_EQ(ability->CheckAIUseTime(4), 4);
    // The owner's own hull: more than the amount missing, not just as much.
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenHullDamageExceeds;
    owner->hullPoints = 700.0f;
    EXPECT_EQ(ability->CheckAIUseTime(4), 26);
    owner->hullPoints = 699.0f;
    EXPECT_EQ(ability->CheckAIUseTime(4), 4);
}

TEST_F(AutoCastConditionsTest, CountingTargetsInRange) {
    // A minimum of 0 is reached even with nobody in range.
    for (int i = 0; i < 3; ++i) enemies[i]->PlaceAt({0.0f, 0.0f, 300.0f + 10.0f * static_cast<float>(i)});
    EXPECT_EQ(ability->CountTargetsInRange(0), 5);
    EXPECT_EQ(ability->CountTargetsInRange(1), 10);
    for (int i = 0; i < 3; ++i) enemies[i]->PlaceAt({0.0f, 0.0f, 20.0f + 10.0f * static_cast<float>(i)});
    EXPECT_EQ(ability->CountTargetsInRange(3), 5);
    EXPECT_EQ(ability->CountTargetsInRange(4), 10);
    // A radius ability whose use time asks for three in range: floor(3.9) is 3.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTargetsInRadius;
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsInRange;
    def.abilityDef.onlyAutoCastWhenTargetCountExceedsAmount.SetAll(3.9f);
    EXPECT_EQ(Find(), 5);
    EXPECT_EQ(target, nullptr);
    enemies[2]->PlaceAt({0.0f, 0.0f, 400.0f});
    EXPECT_EQ(Find(), 10);
    // Without a target filter nothing is counted.
    def.abilityDef.m_aiUseTime = AIUseTime::Anytime;
    def.abilityDef.m_buffApplyAction.targetFilter = TargetFilter();
    EXPECT_EQ(ability->CountTargetsInRange(0), 10);
}

TEST_F(AutoCastConditionsTest, TargetsWithoutTheUseTimeBuffAreCountedOnlyWithABuffContainer) {
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsInCombatDoNotHaveBuff;
    def.abilityDef.useTimeBuffType = EntityDefName(u"BuffUseTimeMark");
    enemies[2]->PlaceAt({0.0f, 0.0f, 400.0f});
    // Enemy 1 carries the buff, enemy 2 has no buff container: nobody counts.
    ASSERT_NE(enemies[0]->Buffs().AddBuff(EntityDefName(u"BuffUseTimeMark"), nullptr, nullptr, nullptr,
                                          enemies[0].get(), 0, 0.0f, 0.0f, Vector3()),
              nullptr);
    enemies[0]->Buffs().CommitAddedBuffs();
    ASSERT_EQ(enemies[1]->GetIBuffContainerPtr(), nullptr);
    EXPECT_EQ(ability->CountTargetsInRange(1), 8);
    EXPECT_EQ(ability->CountTargetsInRange(0), 5);
    // Enemy 2 with an empty container counts.
    enemies[1]->Buffs();
    EXPECT_EQ(ability->CountTargetsInRange(1), 5);
    EXPECT_EQ(ability->CountTargetsInRange(2), 8);
    // Out of combat the use time fails with 15 whatever the count.
    EXPECT_EQ(ability->CheckAIUseTime(5), 15);
}

TEST_F(AutoCastConditionsTest, TheCurrentOrderDecidesWhatMayBeCast) {
    Entity* e1 = enemies[0].get();
    Entity* e3 = enemies[3].get();
    struct Case {
        int order;
        bool faceTarget;
        const Entity* candidate;
        bool allowed;
    };
    const Case cases[] = {
        // No order, automatic attacks and bombing: always.
        {OrderType::NONE, true, e3, true},
        {OrderType::ATTACKAUTO, true, e3, true},
        {OrderType::BOMBAUTO, true, e3, true},
        // A move: only what needs no turning, and only on a target in range.
        {OrderType::MOVEARBITRARY, true, e1, false},
        {OrderType::MOVEARBITRARY, false, e1, true},
        {OrderType::MOVEARBITRARY, false, e3, false},
        {OrderType::DOCK, false, nullptr, true},
        // An attack order on another target than the candidate goes on to the same rules.
        {OrderType::ATTACK, true, e1, false},
        {OrderType::ATTACK, false, e1, true},
    };
    for (const Case& c : cases) {
        owner->orders.GetSegments().Clear();
        if (c.order != OrderType::NONE) GiveOrder(c.order, e3);
        def.abilityDef.needsToFaceTarget = c.faceTarget;
        EXPECT_EQ(ability->IsAllowedByCurrentOrder(c.candidate), c.allowed)
            << "order " << c.order << " face " << c.faceTarget;
    }
    // Through the whole evaluation: a ship moving, with an ability that must face its target.
    owner->orders.GetSegments().Clear();
    GiveOrder(OrderType::MOVEARBITRARY, nullptr);
    def.abilityDef.needsToFaceTarget = true;
    EXPECT_EQ(Find(), 13);
    def.abilityDef.needsToFaceTarget = false;
    EXPECT_EQ(Find(), 3);
    EXPECT_EQ(target, e1);
}

// The use times a quiet ship in its own well meets or fails, one by one, with their codes.
TEST_F(AutoCastConditionsTest, UseTimesOfAQuietShipAtHome) {
    using U = AIUseTime;
    struct Case {
        U::Enum useTime;
        int order;
        int code;
    };
    const Case cases[] = {
        {U::Anytime, OrderType::NONE, 4},
        {U::NotInCombat, OrderType::NONE, 4},
        {U::OnlyInCombat, OrderType::NONE, 15},
        {U::OnlyWithNoOrder, OrderType::NONE, 4},
        {U::OnlyWithNoOrder, OrderType::ATTACKAUTO, 17},
        {U::OnlyWithNoOrderOrAutoAttack, OrderType::ATTACKAUTO, 4},
        {U::OnlyWithNoOrderOrAutoAttack, OrderType::MOVEARBITRARY, 18},
        {U::OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine, OrderType::NONE, 4},
        {U::OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine, OrderType::DOCK, 19},
        {U::OnlyWhenTakingDamage, OrderType::NONE, 20},
        {U::OnlyWhenBombing, OrderType::NONE, 21},
        {U::OnlyWhenAttackTargetIsInFiringSolutionAndHasAttackOrder, OrderType::NONE, 22},
        {U::OnlyWhenOrbitingEnemyPlanet, OrderType::NONE, 23},
        {U::OnlyWhenOrbitingEnemyOrAlliedPlanet, OrderType::NONE, 24},
        {U::OnlyWhenManyTargetsHyperspacingTowardsMyGravityWell, OrderType::NONE, 27},
        {U::OnlyWhenMovingThresholdDistance, OrderType::NONE, 28},
        {U::OnlyWhenDisabled, OrderType::NONE, 33},
        {U::OnlyWhenDebrisWithinRange, OrderType::NONE, 35},
        {U::HomingMineDeploymentTime, OrderType::NONE, 16},
    };
    for (const Case& c : cases) {
        owner->orders.GetSegments().Clear();
        if (c.order != OrderType::NONE) GiveOrder(c.order, nullptr);
        def.abilityDef.m_aiUseTime = c.useTime;
        EXPECT_EQ(ability->CheckAIUseTime(4), c.code) << "use time " << c.useTime << " order " << c.order;
    }
    owner->orders.GetSegments().Clear();
    // A titan of one's own: refused for player 0, who has none; met for an owner without a player.
    def.abilityDef.m_aiUseTime = U::OnlyIfOwnTitan;
    EXPECT_EQ(ability->CheckAIUseTime(4), 29);
    owner->SetOwner(-1);
    EXPECT_EQ(ability->CheckAIUseTime(4), 4);
    owner->SetOwner(0);
    // The enemy's planet: player 1's well is an enemy one for player 0.
    def.abilityDef.m_aiUseTime = U::OnlyWhenOrbitingEnemyPlanet;
    planet->SetOwner(1);
    EXPECT_EQ(ability->CheckAIUseTime(4), 4);
    def.abilityDef.m_aiUseTime = U::OnlyWhenOrbitingEnemyOrAlliedPlanet;
    EXPECT_EQ(ability->CheckAIUseTime(4), 4);
    planet->SetOwner(0);
}

// A player's own setting decides for a player the computer does not play, the ultimate
// included; the interface sees a queued setting first; the debug switch turns everything off.
TEST_F(AutoCastConditionsTest, APlayersSettingQueuedSettingsAndTheDebugSwitch) {
    def.abilityDef.isUltimateAbility = true;
    ability->isAutoCastEnabled = false;
    EXPECT_FALSE(ability->IsAutoCastOn(UISimulationContext::Simulation));
    ability->SetAutoCastEnabled(true);
    EXPECT_TRUE(ability->IsAutoCastOn(UISimulationContext::Simulation));
    ability->queuedAutoCastSettings.Add(false);
    EXPECT_FALSE(ability->IsAutoCastOn(UISimulationContext::UI));
    EXPECT_TRUE(ability->IsAutoCastOn(UISimulationContext::Simulation));
    ability->queuedAutoCastSettings.Clear();
    GetAutoCastDisabledToggle().value = true;
    EXPECT_FALSE(ability->IsAutoCastOn(UISimulationContext::Simulation));
    GetAutoCastDisabledToggle().value = false;
    // Not available: never on, whatever is stored.
    def.abilityDef.m_isAutoCastAvailable = false;
    EXPECT_FALSE(ability->IsAutoCastOn(UISimulationContext::Simulation));
}

// A point-aimed ability whose owner cannot move finds no point in ten tries: code 0, ten draws
// from the simulation stream, and the last point tried, on the circle of 0.9 of the range around
// the owner, left in the offset. (A point check on an owner without a mover is reported.)
TEST_F(AutoCastConditionsTest, AFreePointSearchGivesUpAfterTenTriesOnTheCircle) {
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyArbitraryTargettedBuffToSelf;
    ASSERT_EQ(GetBuffInstantActionTargetting(K::ApplyArbitraryTargettedBuffToSelf),
              BuffInstantActionTargetting::ArbitraryTarget);
    owner->PlaceAt({100.0f, 7.0f, 0.0f});
    RandomStream& simulation = g_Core->GetRandomStream(0);
    RandomStream expected = simulation;
    for (int i = 0; i < 10; ++i) expected.GetRandomFloat();
    Entity* body = nullptr;
    Vector3 offset;
    {
        Testing::ReportRecorder reports;
        EXPECT_EQ(ability->FindAutoCastLocation(body, offset), 0);
        EXPECT_GE(reports.CountAsserts(u"m_owner->GetIMovePtr() != NULL"), 10);
    }
    EXPECT_EQ(simulation.GetState(), expected.GetState());
    EXPECT_EQ(body, planet.get());
    const Vector3 fromOwner = offset - Vector3(100.0f, 7.0f, 0.0f);
    EXPECT_NEAR(fromOwner.y, 0.0f, 1e-3f);
    EXPECT_NEAR(fromOwner.GetLength(), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace Zorv
