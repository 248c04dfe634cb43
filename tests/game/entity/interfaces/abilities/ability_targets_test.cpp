// The single-target check of an ability and the choices of automatic casting, on test
// entities in a planet's gravity well, mine laying among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/ships/upgrade_debug_toggles.h"
#include "game/entity/support/buffs/buff_amount_scalar.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_definition.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/ai/mission_management.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_test_entity.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "support/sample_definition_edits.h"
#include "support/target_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::RecordingGameEvents;
using Testing::ReportRecorder;
using Testing::TargetTestEntity;
using K = BuffInstantActionType;

// Players 0 (the owner's) and 1 (an enemy) of the race sample; a planet of player 0 at the
// origin (radius 10) holding the owner (radius 1, at the origin, facing +z, full hull 1000)
// and enemy frigates 1..4 along +z at 30, 50, 70 and 90 (radius 1).
class AbilityTargetsTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddTestPlayerDefinition("PlayerRace");
        // A buff that does nothing, kept until it is removed.
        game.AddDefinition("BuffMark", Testing::kQuietBuffKeys);
        // The same, declared exclusive for the computer's casting: for all players, per player.
        for (const char* exclusivity : {"ExclusiveForAllPlayers", "ExclusivePerPlayer"}) {
            game.AddDefinition(std::string("Buff") + exclusivity,
                               "entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeNewBuffs\"\n"
                               "buffStackingLimitType \"ForAllPlayers\"\nstackingLimit 0\n"
                               "buffExclusivityForAIType \"" + std::string(exclusivity) +
                                   "\"\nisInterruptable FALSE\nisChannelling FALSE\n"
                                   "numInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\n"
                                   "numEntityModifiers 0\nnumEntityBoolModifiers 0\nnumFinishConditions 0\n");
        }
        game.LoadRegistry();
        game.CreatePlainPlayers("PlayerRace", 2);
        MotionParts planetParts = TargetTestEntity::WithOwner();
        planetParts.planet = planetParts.orbitBody = true;
        planet = Make(100, 0, planetParts, 10.0f, {0.0f, 0.0f, 0.0f});
        MotionParts ownerParts = TargetTestEntity::WithOwner();
        ownerParts.frigate = ownerParts.damage = true;
        owner = Make(50, 0, ownerParts, 1.0f, {0.0f, 0.0f, 0.0f});
        owner->maxHullPoints = owner->hullPoints = 1000.0f;
        owner->SetParent(planet.get());
        for (int i = 1; i <= 4; ++i) {
            auto e = Make(i, 1, ownerParts, 1.0f, {0.0f, 0.0f, 10.0f + 20.0f * static_cast<float>(i)});
            e->maxShieldPoints = 1000.0f;
            e->shieldPoints = 1000.0f;
            e->SetParent(planet.get());
            enemies.push_back(std::move(e));
        }
        def.abilityDef.m_levelSourceType = IAbilityDef::LevelSourceType::FixedLevel0;
        def.abilityDef.maxNumLevels = 1;
        def.abilityDef.useCostType = UseCostType::None;
        def.abilityDef.m_aiUseTime = AIUseTime::Anytime;
        def.abilityDef.m_isAutoCastAvailable = true;
        BuffInstantAction& action = def.abilityDef.m_buffApplyAction;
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
        for (auto& e : enemies) e->SetParent(nullptr);
        owner->SetParent(nullptr);
    }
    std::unique_ptr<TargetTestEntity> Make(int id, int ownerIndex, const MotionParts& parts, float radius,
                                           const Vector3& at) {
        auto e = std::make_unique<TargetTestEntity>(id, parts);
        e->SetGalaxy(&game.GetGalaxy());
        e->SetOwner(ownerIndex);
        e->ISpatial::radius = radius;
        e->ISpatial::basis.Rot.SetIdentity();
        e->PlaceAt(at);
        return e;
    }
    int Find(Entity*& target, Vector3& position) { return ability->FindAutoCastTarget(target, position, false); }

    std::unique_ptr<TargetTestEntity> planet, owner;
    std::vector<std::unique_ptr<TargetTestEntity>> enemies;
    AbilityDef def;
    std::unique_ptr<Ability> ability;
};

TEST_F(AbilityTargetsTest, SingleTargetCheckGoesThroughTheFilterWithTheRangeOfAStructure) {
    // The owner cannot move: the range is a surface distance now (enemy 2 is 48 away, 3 is 68).
    RecordingGameEvents events;
    EXPECT_TRUE(ability->CanUseOnTarget(enemies[1].get(), false, true, false, false));
    EXPECT_FALSE(ability->CanUseOnTarget(enemies[2].get(), false, true, false, false));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"UseAbilityTargetNotInRange"});
    // The filter's own steps: an own ship is no enemy.
    events.events.clear();
    EXPECT_FALSE(ability->CanUseOnTarget(planet.get(), false, true, false, false));
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"UseAbilityUnmetOwnerHostile"});
    // Another gravity well when the same one is required; a null target.
    auto elsewhere = Make(9, 1, enemies[0]->parts, 1.0f, {0.0f, 0.0f, 30.0f});
    EXPECT_TRUE(ability->CanUseOnTarget(elsewhere.get(), false, false, false, false));
    EXPECT_FALSE(ability->CanUseOnTarget(elsewhere.get(), false, false, true, false));
    EXPECT_TRUE(ability->CanUseOnTarget(enemies[0].get(), false, false, true, false));
    EXPECT_FALSE(ability->CanUseOnTarget(nullptr, false, false, true, false));
    // A radius ability is not checked against one target.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTargetsInRadius;
    ReportRecorder reports;
    EXPECT_TRUE(ability->CanUseOnTarget(enemies[3].get(), false, false, false, false));
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
}

TEST_F(AbilityTargetsTest, NearestTargetInRangeAndItsFailureCodes) {
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 3);
    EXPECT_EQ(target, enemies[0].get());
    EXPECT_EQ(position.x, FLT_MAX);
    // Equal distances: the one gathered first.
    enemies[1]->PlaceAt({0.0f, 0.0f, -30.0f});
    EXPECT_EQ(Find(target, position), 3);
    EXPECT_EQ(target, enemies[0].get());
    enemies[0]->PlaceAt({0.0f, 0.0f, 300.0f});
    EXPECT_EQ(Find(target, position), 3);
    EXPECT_EQ(target, enemies[1].get());
    // Nothing in range: 8; none meets the AI target condition: 29.
    def.abilityDef.m_buffApplyAction.range.SetAll(5.0f);
    EXPECT_EQ(Find(target, position), 8);
    EXPECT_EQ(target, nullptr);
    def.abilityDef.m_buffApplyAction.range.SetAll(50.0f);
    def.abilityDef.aiUseTargetCondition = AIUseTargetCondition::ShieldDamageExceedsAmount;
    def.abilityDef.onlyAutoCastWhenTargetShieldDamageExceedsAmount.SetAll(10.0f);
    EXPECT_EQ(Find(target, position), 29);
    enemies[1]->shieldPoints = 990.0f;
    EXPECT_EQ(Find(target, position), 3);
    // A filter that lists planets aims at the own gravity well: 4, or 7 when it refuses it.
    def.abilityDef.aiUseTargetCondition = AIUseTargetCondition::Invalid;
    def.abilityDef.m_buffApplyAction.targetFilter.objects.Add(TargetObject::Planet);
    EXPECT_EQ(Find(target, position), 7);
    def.abilityDef.m_buffApplyAction.targetFilter.ownerships.Add(TargetOwnership::Player);
    EXPECT_EQ(Find(target, position), 4);
    EXPECT_EQ(target, planet.get());
}

TEST_F(AbilityTargetsTest, DamageTakenOrderAndSelfTarget) {
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToSelf;
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 1);
    EXPECT_EQ(target, owner.get());
    def.abilityDef.onlyAutoCastWhenDamageTakenExceedsPerc = 0.5f;
    owner->hullPoints = 600.0f;
    EXPECT_EQ(Find(target, position), 11);
    owner->hullPoints = 500.0f;
    EXPECT_EQ(Find(target, position), 1);
    // Turning to the target is not allowed without an order that allows it.
    def.abilityDef.needsToFaceTarget = true;
    EXPECT_EQ(Find(target, position), 13);
    def.abilityDef.needsToFaceTarget = false;
    // A ranged single target is allowed only when it is already in range.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTarget;
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(enemies[1].get()));
    EXPECT_FALSE(ability->IsAllowedByCurrentOrder(enemies[2].get()));
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(nullptr));
}

TEST_F(AbilityTargetsTest, TargetsInRadiusCountAndTheDamageSums) {
    BuffInstantAction& action = def.abilityDef.m_buffApplyAction;
    action.buffInstantActionType = K::ApplyBuffToTargetsInRadius;
    action.range.SetAll(70.0f);  // enemies 1..3 lie within it
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 5);  // no minimum asked
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsInRange;
    struct Row {
        float amount;
        int code;
    };
    for (const Row& row : {Row{3.0f, 5}, Row{3.9f, 5}, Row{4.0f, 10}}) {
        def.abilityDef.onlyAutoCastWhenTargetCountExceedsAmount.SetAll(row.amount);
        EXPECT_EQ(Find(target, position), row.code) << row.amount;
    }
    // Three targets missing 400 shield points reach 1050; two do not.
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsHaveShieldDamage;
    for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)]->shieldPoints = 600.0f;
    EXPECT_EQ(Find(target, position), 5);
    enemies[2]->shieldPoints = 1000.0f;
    EXPECT_EQ(Find(target, position), 25);
    // Hull: the missing points against the threshold, construction counted.
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsHaveHullDamage;
    def.abilityDef.onlyAutoCastWhenTotalHullDamageExceedsAmount.SetAll(100.0f);
    for (auto& e : enemies) e->maxHullPoints = e->hullPoints = 500.0f;
    EXPECT_EQ(Find(target, position), 26);
    enemies[0]->hullPoints = 450.0f;
    enemies[1]->hullPoints = 450.0f;
    EXPECT_EQ(Find(target, position), 5);
}

TEST_F(AbilityTargetsTest, UseTimeConditionsOfTheOwnersPlace) {
    struct Row {
        AIUseTime::Enum useTime;
        int code;
    };
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToSelf;
    const Row ownWell[] = {
        {AIUseTime::Anytime, 1},
        {AIUseTime::OnlyWithNoOrder, 1},
        {AIUseTime::OnlyWithNoOrderOrAutoAttackButNotIfTargettingMine, 1},
        {AIUseTime::OnlyWhenOrbitingEnemyPlanet, 23},
        {AIUseTime::OnlyWhenOrbitingEnemyOrAlliedPlanet, 24},
        {AIUseTime::OnlyWhenOrbitingHomeworld, 31},
        {AIUseTime::OnlyIfOwnTitan, 29},
        {AIUseTime::OnlyWhenDisabled, 33},
        {AIUseTime::OnlyWhenMovingThresholdDistance, 28},
        {AIUseTime::OnlyWhenBombing, 21},
        {AIUseTime::OnlyWhenAttackTargetIsInFiringSolutionAndHasAttackOrder, 22},
        {AIUseTime::OnlyWhenDebrisWithinRange, 35},
    };
    Entity* target = nullptr;
    Vector3 position;
    for (const Row& row : ownWell) {
        def.abilityDef.m_aiUseTime = row.useTime;
        EXPECT_EQ(Find(target, position), row.code) << row.useTime;
    }
    game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetEntities().homePlanet = planet.get();
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenOrbitingHomeworld;
    EXPECT_EQ(Find(target, position), 1);
    game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetEntities().homePlanet = nullptr;
    // In the enemy's well.
    planet->SetOwner(1);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenOrbitingEnemyPlanet;
    EXPECT_EQ(Find(target, position), 1);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenOrbitingEnemyOrAlliedPlanet;
    EXPECT_EQ(Find(target, position), 1);
    // Hull damage beyond the amount.
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenHullDamageExceeds;
    def.abilityDef.onlyAutoCastWhenTotalHullDamageExceedsAmount.SetAll(100.0f);
    owner->hullPoints = 900.0f;
    EXPECT_EQ(Find(target, position), 26);
    owner->hullPoints = 899.0f;
    EXPECT_EQ(Find(target, position), 1);
}

TEST_F(AbilityTargetsTest, UseTimeConditionsOfTheWellsFleetRecordsDamageAndOrders) {
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToSelf;
    Entity* target = nullptr;
    Vector3 position;
    // Without a record of the well for the owner's player nothing is known of enemies.
    def.abilityDef.m_aiUseTime = AIUseTime::NoEnemyShipsInGravityWell;
    EXPECT_EQ(Find(target, position), 1);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenEnemyFleetWillPrevail;
    EXPECT_EQ(Find(target, position), 32);
    planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(2);
    PlayerOrbitBodyInfo& record = *planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(game.GetPlayerSystem().GetPlayer(0));
    // An enemy total of 19.9 damage per second still counts as no enemy; 20.0 does not.
    def.abilityDef.m_aiUseTime = AIUseTime::NoEnemyShipsInGravityWell;
    record.lastDetectedFleetInfoOfEnemyEntities.dps[AttackType::ANTILIGHT] = 9.9f;
    record.lastDetectedFleetInfoOfEnemyEntities.dps[AttackType::ANTIHEAVY] = 10.0f;
    EXPECT_EQ(Find(target, position), 1);
    record.lastDetectedFleetInfoOfEnemyEntities.dps[AttackType::ANTIHEAVY] = 10.1f;
    EXPECT_EQ(Find(target, position), 14);
    // An enemy facing no own damage prevails; against an equal own fleet it does not.
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenEnemyFleetWillPrevail;
    record.lastDetectedFleetInfoOfEnemyEntities.combatHitPoints[ArmorType::Light] = 1000.0f;
    record.lastDetectedFleetInfoOfOwnedEntities.combatHitPoints[ArmorType::Light] = 1000.0f;
    EXPECT_EQ(Find(target, position), 1);
    record.lastDetectedFleetInfoOfOwnedEntities = record.lastDetectedFleetInfoOfEnemyEntities;
    EXPECT_EQ(Find(target, position), 32);

    // Damage: a recent hit (within 5 s here) is taking damage and fighting; damage on its way
    // to the whole of the hull is about to die.
    DamageData damageData;
    damageData.considerBeingDamagedTime = 5.0f;
    SetDamageData(&damageData);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenTakingDamage;
    EXPECT_EQ(Find(target, position), 20);
    def.abilityDef.m_aiUseTime = AIUseTime::NotInCombat;
    EXPECT_EQ(Find(target, position), 1);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyInCombat;
    EXPECT_EQ(Find(target, position), 15);
    owner->lastTimeDamaged = 0.001f;
    EXPECT_EQ(Find(target, position), 1);
    def.abilityDef.m_aiUseTime = AIUseTime::NotInCombat;
    EXPECT_EQ(Find(target, position), 14);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenTakingDamage;
    EXPECT_EQ(Find(target, position), 1);
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenAboutToDie;
    EXPECT_EQ(Find(target, position), 34);
    owner->totalPendingDamage = owner->GetEffectiveHitPoints();
    EXPECT_EQ(Find(target, position), 1);
    owner->totalPendingDamage = 0.0f;
    // In combat (hit recently), the targets in range whose buffs lack the use-time buff are
    // counted; targets without buffs are not.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTargetsInRadius;
    def.abilityDef.m_buffApplyAction.range.SetAll(70.0f);  // enemies 1..3
    def.abilityDef.m_aiUseTime = AIUseTime::OnlyWhenManyTargetsInCombatDoNotHaveBuff;
    def.abilityDef.onlyAutoCastWhenTargetCountExceedsAmount.SetAll(3.0f);
    def.abilityDef.useTimeBuffType = EntityDefName(u"BuffMark");
    EXPECT_EQ(Find(target, position), 8);
    for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)]->Buffs();
    EXPECT_EQ(Find(target, position), 5);
    Entity* mark = enemies[0]->Buffs().AddBuff(EntityDefName(u"BuffMark"), nullptr, nullptr, enemies[0].get(), nullptr,
                                               0, 0.0f, 0.0f, Vector3());
    ASSERT_NE(mark, nullptr);
    game.ProcessCreated();
    EXPECT_EQ(Find(target, position), 8);
    owner->lastTimeDamaged = -1.0f;
    EXPECT_EQ(Find(target, position), 15);
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToSelf;
    // An owner that is no squad is never ready to lay homing mines.
    def.abilityDef.m_aiUseTime = AIUseTime::HomingMineDeploymentTime;
    EXPECT_EQ(Find(target, position), 16);
    SetDamageData(nullptr);
}

TEST_F(AbilityTargetsTest, ArbitraryPointOnTheCircleAroundTheOwnerDrawsOnce) {
    // An owner that can move, with a point-aimed ability of range 100.
    owner->parts.move = true;
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::CreateFrigateAtArbitraryTarget;
    def.abilityDef.m_buffApplyAction.range.SetAll(100.0f);
    owner->PlaceAt({20.0f, 0.0f, 0.0f});
    RandomStream& stream = g_Core->GetRandomStream(0);
    stream.Seed(11);
    RandomStream copy;
    copy.Seed(11);
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 6);
    EXPECT_EQ(target, planet.get());
    const float angle = copy.GetRandomFloat() * 6.28f;
    EXPECT_FLOAT_EQ(position.x, 20.0f + Math::Cos(angle) * 90.0f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_FLOAT_EQ(position.z, Math::Sin(angle) * 90.0f);
    EXPECT_EQ(stream.GetRandomFloat(), copy.GetRandomFloat());
    // Outside every well there is nowhere to aim.
    owner->SetParent(nullptr);
    EXPECT_EQ(Find(target, position), 0);
    owner->SetParent(planet.get());
}

TEST_F(AbilityTargetsTest, SquadsNeedAFighterOutsideAndMinesTheirActivation) {
    using S = CanUseAbilityStatus;
    using Ctx = UISimulationContext;
    MotionParts squadParts = TargetTestEntity::WithOwner();
    squadParts.squad = true;
    auto squad = Make(60, 0, squadParts, 1.0f, {});
    MotionParts fighterParts = TargetTestEntity::WithOwner();
    fighterParts.fighter = true;
    auto first = Make(61, 0, fighterParts, 1.0f, {});
    auto second = Make(62, 0, fighterParts, 1.0f, {});
    first->isDocked = second->isDocked = true;
    ability->m_owner = squad.get();
    RecordingGameEvents events;
    // An empty squad has nobody out either.
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::IS_SQUAD_NOT_IN_3D_SPACE);
    squad->ISquad::fighters.PushBack(first.get());
    squad->ISquad::fighters.PushBack(second.get());
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::IS_SQUAD_NOT_IN_3D_SPACE);
    second->isDocked = false;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::CAN_USE);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"UseAbilityNoUndockedSquadMembers",
                                                           u"UseAbilityNoUndockedSquadMembers"}));
    squad->ISquad::fighters.EraseRange(squad->ISquad::fighters.Begin(), squad->ISquad::fighters.End());

    MotionParts mineParts = TargetTestEntity::WithOwner();
    mineParts.spaceMine = true;
    auto mine = Make(63, 0, mineParts, 1.0f, {});
    ability->m_owner = mine.get();
    events.events.clear();
    mine->remainingActivationDelay = 0.5f;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::MINE_IS_NOT_ACTIVATED);
    mine->remainingActivationDelay = 0.0f;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::CAN_USE);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"UseAbilityMineIsNotActivated"});
    ability->m_owner = owner.get();
}

TEST_F(AbilityTargetsTest, ResourceGivenToTheOwnersPlayerScaledByItsPlanet) {
    IPlayer& player = *game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr();
    planet->resources.population = 12.5f;
    BuffInstantAction action;
    action.buffInstantActionType = K::GiveResourceToPlayer;
    action.resourceType = Resource::Metal;
    action.resourceAmount.SetValue(1, 4.0f);
    BuffInstantActionRunState state;
    BuffInstantActionParams params;
    params.owner = owner.get();
    params.level = 1;
    struct Row {
        BuffAmountScalarType::Enum scalar;
        float gained;
    };
    float total = 0.0f;
    for (const Row& row : {Row{BuffAmountScalarType::Flat, 4.0f}, Row{BuffAmountScalarType::PerOwnerPlanetPopulation, 50.0f}}) {
        action.resourceAmountScalarType = row.scalar;
        action.Perform(state, params);
        total += row.gained;
        EXPECT_FLOAT_EQ(player.GetResource(Resource::Metal), total) << row.scalar;
    }
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits), 0.0f);
    // Metal leaves the buff-credit tally alone; credits raise it by what was given.
    EXPECT_FLOAT_EQ(player.buffCreditsThisMinute, 0.0f);
    BuffInstantAction credits = action;
    credits.resourceType = Resource::Credits;
    credits.resourceAmountScalarType = BuffAmountScalarType::Flat;
    credits.resourceAmount.SetValue(1, 200.0f);
    credits.Perform(state, params);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Credits), 200.0f);
    EXPECT_FLOAT_EQ(player.buffCreditsThisMinute, 200.0f);
    // Outside a planet's well the population scalar is 0; an owner that is no ship has no
    // slot count; an owner without a player gets nothing.
    owner->SetParent(nullptr);
    action.Perform(state, params);
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Metal), total);
    {
        ReportRecorder reports;
        EXPECT_FLOAT_EQ(GetBuffAmountScalar(BuffAmountScalarType::PerOwnerShipSlot, params), 1.0f);
        params.owner = nullptr;
        EXPECT_FLOAT_EQ(GetBuffAmountScalar(BuffAmountScalarType::PerOwnerShipSlot, params), 1.0f);
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"});
        params.owner = owner.get();
    }
    owner->SetParent(planet.get());
    owner->SetOwner(-1);
    ReportRecorder reports;
    action.Perform(state, params);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"player != nullptr"});
    EXPECT_FLOAT_EQ(player.GetResource(Resource::Metal), total);
}

// A mission of the test, of its definition's kind.
class TestMission : public Entity, public IMission {
public:
    explicit TestMission(const IMissionDefinition* def) : IMission(this, def) {}
    using Entity::GetIMissionPtr;
    IMission* GetIMissionPtr() override { return this; }
    void UpdateMission(float) override {}
    void OnMissionStart() override {}
    void OnMissionFinish() override {}
};

// A ship of the test kind that can serve on a mission.
class RosterMemberEntity : public TargetTestEntity, public IMissionRosterMember {
public:
    using TargetTestEntity::TargetTestEntity;
    using Entity::GetIMissionRosterMemberPtr;
    IMissionRosterMember* GetIMissionRosterMemberPtr() override { return this; }
};

TEST_F(AbilityTargetsTest, ACannonDrawsAmongItsPlayersAttackMissionTargets) {
    IPlanetModuleDefinition cannonDef;
    cannonDef.planetModuleRoleType = PlanetModuleRoleType::CANNON;
    MotionParts moduleParts = TargetTestEntity::WithOwner();
    moduleParts.planetModule = true;
    TargetTestEntity cannon(73, moduleParts, Testing::TargetParts{}, &cannonDef);
    cannon.SetGalaxy(&game.GetGalaxy());
    cannon.SetOwner(0);
    ability->m_owner = &cannon;
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTargetNoRange;
    ASSERT_FALSE(def.abilityDef.m_buffApplyAction.HasRange());
    Entity* target = nullptr;
    // No missions and no explored enemy planet: nothing.
    EXPECT_EQ(ability->FindSingleAutoCastTarget(target), 0);
    EXPECT_EQ(target, nullptr);

    IMissionDefinition attackDef, colonizeDef;
    attackDef.missionType = MissionType::AttackPlanet;
    colonizeDef.missionType = MissionType::Colonize;
    TestMission first(&attackDef), other(&colonizeDef), second(&attackDef);
    first.target = enemies[0].get();
    other.target = enemies[2].get();
    second.target = enemies[1].get();
    GalaxyEntityList& missions = game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr()->GetMissionManagement().GetMissions();
    for (Entity* mission : {static_cast<Entity*>(&first), static_cast<Entity*>(&other), static_cast<Entity*>(&second)}) {
        missions.PushBack(mission);
    }
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        g_Core->GetRandomStream(0).Seed(seed);
        RandomStream copy;
        copy.Seed(seed);
        const int index = std::min(static_cast<int>(std::floor(copy.GetRandomFloat() * 2.0f)), 1);
        EXPECT_EQ(ability->FindSingleAutoCastTarget(target), 5);
        EXPECT_EQ(target, enemies[static_cast<size_t>(index)].get()) << seed;
        EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), copy.GetRandomFloat());
    }
    // A mission without a target is reported and passed over; a drawn target that the filter
    // refuses (the player's own ship) gives nothing.
    ReportRecorder reports;
    first.target = nullptr;
    second.target = owner.get();
    EXPECT_EQ(ability->FindSingleAutoCastTarget(target), 0);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"target != 0"), 1);
    second.target = other.target = nullptr;
    missions.Clear();
    ability->m_owner = owner.get();
}

TEST_F(AbilityTargetsTest, ComputerControlledUnitsCastByTheDefinition) {
    using Ctx = UISimulationContext;
    IPlayer& player = *game.GetPlayerSystem().GetPlayer(0)->GetIPlayerPtr();
    ability->isAutoCastEnabled = false;
    def.abilityDef.isUltimateAbility = true;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));  // a human's ultimate: the setting
    player.SetUnitAIControlActive(true);
    EXPECT_TRUE(ability->IsAutoCastOn(Ctx::Simulation));
    def.abilityDef.isUltimateAbility = false;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));
    def.abilityDef.m_isAutoCastOnByDefault = true;
    EXPECT_TRUE(ability->IsAutoCastOn(Ctx::Simulation));
    def.abilityDef.m_isAutoCastOnByDefault = false;
    // A cannon module casts until its player has lost.
    IPlanetModuleDefinition cannonDef;
    cannonDef.planetModuleRoleType = PlanetModuleRoleType::CANNON;
    MotionParts moduleParts = TargetTestEntity::WithOwner();
    moduleParts.planetModule = true;
    auto cannon = std::make_unique<TargetTestEntity>(70, moduleParts, Testing::TargetParts{}, &cannonDef);
    cannon->SetGalaxy(&game.GetGalaxy());
    cannon->SetOwner(0);
    ability->m_owner = cannon.get();
    EXPECT_TRUE(ability->IsAutoCastOn(Ctx::Simulation));
    player.SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));
    player.SetVictoryStatus(0);
    // A squad lays its mines by itself.
    MotionParts squadParts = TargetTestEntity::WithOwner();
    squadParts.squad = true;
    auto squad = Make(71, 0, squadParts, 1.0f, {});
    ability->m_owner = squad.get();
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ConvertSquadMembersToMines;
    EXPECT_TRUE(ability->IsAutoCastOn(Ctx::Simulation));
    // So does a ship serving on a mine-laying mission, and no other mission.
    IMissionDefinition missionDef;
    TestMission mission(&missionDef);
    MotionParts memberParts = TargetTestEntity::WithOwner();
    memberParts.frigate = true;
    RosterMemberEntity member(72, memberParts);
    member.SetGalaxy(&game.GetGalaxy());
    member.SetOwner(0);
    ability->m_owner = &member;
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::CreateSpaceMine;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));  // on no mission
    member.m_pMission = &mission;
    missionDef.missionType = MissionType::Colonize;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));
    missionDef.missionType = MissionType::BuildMines;
    EXPECT_TRUE(ability->IsAutoCastOn(Ctx::Simulation));
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTarget;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));  // only its mine-laying ability
    member.m_pMission = nullptr;
    ability->m_owner = squad.get();
    // Not available: never.
    def.abilityDef.m_isAutoCastAvailable = false;
    EXPECT_FALSE(ability->IsAutoCastOn(Ctx::Simulation));
    ability->m_owner = owner.get();
    player.SetUnitAIControlActive(false);
}

TEST_F(AbilityTargetsTest, TheCurrentOrderDecidesWhetherACastMayInterruptIt) {
    owner->parts.order = true;
    def.abilityDef.needsToFaceTarget = true;
    // No order, or an automatic attack: anything goes.
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(enemies[2].get()));
    IOrder::OrderSegment order;
    order.m_order = OrderType::ATTACKAUTO;
    owner->orders.GetSegments().PushBack(order);
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(enemies[2].get()));
    // Under a move order an ability that must turn to its target waits: code 13.
    owner->orders.GetSegments().Begin()->m_order = OrderType::MOVEARBITRARY;
    EXPECT_FALSE(ability->IsAllowedByCurrentOrder(enemies[0].get()));
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 13);
    // ... unless it aims at a point, which a move order allows.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::CreateFrigateAtArbitraryTarget;
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(nullptr));
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTarget;
    // Any other order: no turning, and only targets already in range.
    def.abilityDef.needsToFaceTarget = false;
    owner->orders.GetSegments().Begin()->m_order = OrderType::DOCK;
    EXPECT_TRUE(ability->IsAllowedByCurrentOrder(enemies[1].get()));
    EXPECT_FALSE(ability->IsAllowedByCurrentOrder(enemies[2].get()));
    owner->orders.GetSegments().Clear();
    owner->parts.order = false;
}

TEST_F(AbilityTargetsTest, AnAttackerKeepsItsOwnTargetOrSearchesItsWellInTheWellsOrder) {
    // An attacking ship of player 0 at the origin, in the planet's well (range 50: the
    // enemies at 30 and 50 are in reach, edge to edge).
    Testing::CombatTestEntity attacker(56);
    attacker.SetGalaxy(&game.GetGalaxy());
    attacker.SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
    attacker.ISpatial::radius = 1.0f;
    attacker.ISpatial::basis.Rot.SetIdentity();
    attacker.SetParent(planet.get());
    attacker.hullPoints = 100.0f;
    ability->m_owner = &attacker;
    int code = 0;
    EXPECT_EQ(ability->FindNearestTargetInRange(code), enemies[0].get());
    EXPECT_EQ(code, 3);
    // Its own attack target is kept while it qualifies, though another is nearer.
    attacker.SetAITarget(enemies[1].get());
    ASSERT_EQ(attacker.GetCurrentTarget(), enemies[1].get());
    EXPECT_EQ(ability->FindNearestTargetInRange(code), enemies[1].get());
    // Out of reach it is not: the nearest living one in reach instead.
    attacker.SetAITarget(enemies[3].get());
    enemies[0]->IsDead = true;
    EXPECT_EQ(ability->FindNearestTargetInRange(code), enemies[1].get());
    enemies[0]->IsDead = false;
    attacker.SetAITarget(nullptr);
    attacker.ISpatial::basis.Pos.SetSectorPosition({0.0f, 0.0f, 200.0f});
    code = 0;
    EXPECT_EQ(ability->FindNearestTargetInRange(code), nullptr);
    EXPECT_EQ(code, 8);
    // A target filter of planets: the well itself, when the attacker reaches its edge.
    BuffInstantAction& action = def.abilityDef.m_buffApplyAction;
    action.targetFilter.objects.Clear();
    action.targetFilter.objects.Add(TargetObject::Planet);
    planet->SetOwner(1);
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 8);
    attacker.ISpatial::basis.Pos.SetSectorPosition({0.0f, 0.0f, 55.0f});
    EXPECT_EQ(Find(target, position), 4);
    EXPECT_EQ(target, planet.get());
    planet->SetOwner(0);
    attacker.SetParent(nullptr);
    attacker.SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);  // leaves its player's lists
    ability->m_owner = owner.get();
}

TEST_F(AbilityTargetsTest, ADifferentRoleTypeIsAskedOfTwoFrigatesOrTwoModulesOnly) {
    def.abilityDef.aiUseTargetCondition = AIUseTargetCondition::IsDifferentRoleType;
    IFrigateDefinition scoutCarrier, carrier, lightOnly, none;
    scoutCarrier.roleTypes = {FrigateRoleType::Scout, FrigateRoleType::Carrier};
    carrier.roleTypes = {FrigateRoleType::Carrier};
    lightOnly.roleTypes = {FrigateRoleType::Light};
    owner->frigateDefinition = &scoutCarrier;
    TargetTestEntity& target = *enemies[0];
    struct Row {
        const IFrigateDefinition* targetRoles;
        bool expected;
    };
    const Row rows[] = {{&carrier, false}, {&lightOnly, true}, {&none, true}, {nullptr, true}};
    for (const Row& row : rows) {
        target.frigateDefinition = row.targetRoles;
        EXPECT_EQ(ability->MeetsAIUseTargetCondition(&target), row.expected);
    }
    target.frigateDefinition = &carrier;
    owner->parts.frigate = false;  // a ship of another kind: any target qualifies
    EXPECT_TRUE(ability->MeetsAIUseTargetCondition(&target));
    owner->parts.frigate = true;
    owner->frigateDefinition = nullptr;
    target.frigateDefinition = nullptr;

    // Two modules: their roles must differ.
    IPlanetModuleDefinition cannonDef, otherCannonDef, gateDef;
    cannonDef.planetModuleRoleType = otherCannonDef.planetModuleRoleType = PlanetModuleRoleType::CANNON;
    gateDef.planetModuleRoleType = PlanetModuleRoleType::PHASEGATE;
    MotionParts moduleParts = TargetTestEntity::WithOwner();
    moduleParts.planetModule = true;
    TargetTestEntity own(80, moduleParts, Testing::TargetParts{}, &cannonDef);
    TargetTestEntity same(81, moduleParts, Testing::TargetParts{}, &otherCannonDef);
    TargetTestEntity gate(82, moduleParts, Testing::TargetParts{}, &gateDef);
    ability->m_owner = &own;
    EXPECT_FALSE(ability->MeetsAIUseTargetCondition(&same));
    EXPECT_TRUE(ability->MeetsAIUseTargetCondition(&gate));
    EXPECT_TRUE(ability->MeetsAIUseTargetCondition(enemies[1].get()));  // a frigate
    ability->m_owner = owner.get();
}

TEST_F(AbilityTargetsTest, TheComputerDoesNotStackABuffItsDefinitionMakesExclusive) {
    PlayerSystem& players = game.GetPlayerSystem();
    auto mark = [&](TargetTestEntity& target, const Char* buff, int playerIndex) {
        Entity* added = target.Buffs().AddBuff(EntityDefName(buff), nullptr, players.normalPlayers[playerIndex],
                                               &target, nullptr, 0, 0.0f, 0.0f, Vector3());
        ASSERT_NE(added, nullptr);
        game.ProcessCreated();
    };
    BuffInstantAction& action = def.abilityDef.m_buffApplyAction;
    // For all players: any buff of the definition counts, whoever started it.
    action.buffType = EntityDefName(u"BuffExclusiveForAllPlayers");
    EXPECT_FALSE(ability->TargetHasExclusiveBuff(enemies[0].get()));  // no buff container
    mark(*enemies[0], u"BuffExclusiveForAllPlayers", 1);
    EXPECT_TRUE(ability->TargetHasExclusiveBuff(enemies[0].get()));
    EXPECT_FALSE(ability->TargetHasExclusiveBuff(enemies[1].get()));
    EXPECT_FALSE(ability->TargetHasExclusiveBuff(nullptr));
    // The nearest target in range carries it: the next one is chosen; both do: code 12.
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 3);
    EXPECT_EQ(target, enemies[1].get());
    mark(*enemies[1], u"BuffExclusiveForAllPlayers", 1);
    EXPECT_EQ(Find(target, position), 12);
    EXPECT_EQ(target, nullptr);
    // The search itself leaves them out, whatever the caller allows afterwards.
    EXPECT_EQ(ability->FindAutoCastTarget(target, position, true), 12);
    // Per player: only a buff started for the owner's own player counts.
    action.buffType = EntityDefName(u"BuffExclusivePerPlayer");
    mark(*enemies[2], u"BuffExclusivePerPlayer", 1);
    EXPECT_FALSE(ability->TargetHasExclusiveBuff(enemies[2].get()));
    mark(*enemies[3], u"BuffExclusivePerPlayer", 0);
    EXPECT_TRUE(ability->TargetHasExclusiveBuff(enemies[3].get()));
    // A buff that is not exclusive never counts.
    action.buffType = EntityDefName(u"BuffMark");
    mark(*enemies[2], u"BuffMark", 0);
    EXPECT_FALSE(ability->TargetHasExclusiveBuff(enemies[2].get()));
}

// A ship of the test kind that carries the mine-laying ability in its ability list.
class MineLayerEntity : public TargetTestEntity, public IAbilityContainer {
public:
    MineLayerEntity(int id, const MotionParts& parts) : TargetTestEntity(id, parts), IAbilityContainer(this, &names) {
        names.abilities[0] = EntityDefName(u"AbilityLayMines");
    }
    using Entity::GetIAbilityContainerPtr;
    IAbilityContainer* GetIAbilityContainerPtr() override { return this; }
    IAbilityContainerDef names;
};

// The owner lays mines (CreateSpaceMine, named in the registry's list of mine-laying
// abilities) in the well of its player's planet, whose hyperspace exit radius is 2000 and
// whose per-player mine limit is 2; the owner's player detects the well.
class MineLayingTest : public AbilityTargetsTest {
protected:
    void SetUp() override {
        AbilityTargetsTest::SetUp();
        // The registry's list as loading derives it from a frigate that carries the ability.
        auto& lists = const_cast<AbilityDefNameEntitySystemHelper&>(game.GetRegistry().GetAbilityDefNames());
        lists.createSpaceMineAbilityDefNames.Add(EntityDefName(u"AbilityLayMines"));
        planet->orbitBodyDefinition.hyperspaceExitRadius = 2000.0f;
        planet->orbitBodyDefinition.maxSpaceMineCountPerPlayer = 2;
        planet->orbitBody = std::make_unique<Testing::TestOrbitBody>(planet.get(), &planet->orbitBodyDefinition);
        planet->orbitBody->initialRot.SetIdentity();
        planet->orbitBody->SetUpPlayerOrbitBodyInfo();
        Record().sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame;
        MotionParts parts = TargetTestEntity::WithOwner();
        parts.frigate = parts.damage = parts.move = true;
        layer = std::make_unique<MineLayerEntity>(55, parts);
        layer->SetGalaxy(&game.GetGalaxy());
        layer->SetOwner(0);
        layer->ISpatial::radius = 3.0f;
        layer->ISpatial::basis.Rot.SetIdentity();
        layer->PlaceAt({0.0f, 0.0f, 20.0f});
        layer->SetParent(planet.get());
        def.abilityDef.m_buffApplyAction.buffInstantActionType = K::CreateSpaceMine;
        ability->m_owner = layer.get();
    }
    void TearDown() override {
        layer->SetParent(nullptr);
        ability->m_owner = owner.get();
        auto& lists = const_cast<AbilityDefNameEntitySystemHelper&>(game.GetRegistry().GetAbilityDefNames());
        lists.createSpaceMineAbilityDefNames.Clear();
        AbilityTargetsTest::TearDown();
    }
    PlayerOrbitBodyInfo& Record() { return *planet->orbitBody->GetPlayerOrbitBodyInfos().Find(0); }
    int FindLocation(Entity*& body, Vector3& offset) { return ability->FindAutoCastLocation(body, offset); }

    std::unique_ptr<MineLayerEntity> layer;
};

TEST_F(MineLayingTest, AMineGoesInsideTheExitRadiusOfAFriendlyWellDrawnFromTheSimulationStream) {
    // A seed whose first draw puts the point well inside the ring (d between 250 and 1750).
    int seed = 1;
    for (;; ++seed) {
        RandomStream probe;
        probe.Seed(seed);
        const float r = probe.GetRandomFloat();
        if (r > 0.05f && r < 0.35f) break;
    }
    RandomStream& stream = g_Core->GetRandomStream(0);
    stream.Seed(seed);
    RandomStream copy;
    copy.Seed(seed);
    Entity* body = nullptr;
    Vector3 offset(FLT_MAX, FLT_MAX, FLT_MAX);
    EXPECT_EQ(FindLocation(body, offset), 6);
    EXPECT_EQ(body, planet.get());
    // d = r x 5000 below the exit radius (never inside the planet); the search starts on that
    // circle at an angle of the next draw and keeps its first point, which is clear.
    const float distance = std::max(10.0f, 2000.0f - copy.GetRandomFloat() * 5000.0f);
    copy.GetRandomFloat();
    EXPECT_NEAR(offset.GetLength(), distance, 0.01f);
    EXPECT_NEAR(offset.y, 0.0f, 0.001f);
    EXPECT_EQ(stream.GetRandomFloat(), copy.GetRandomFloat());

    // The whole evaluation: a usable aimed point relative to the planet.
    Entity* target = nullptr;
    Vector3 position;
    EXPECT_EQ(Find(target, position), 6);
    EXPECT_EQ(target, planet.get());
    EXPECT_LE(position.GetLength(), 2000.0f);
    EXPECT_GE(position.GetLength(), 10.0f);
}

TEST_F(MineLayingTest, NoPlacementInAHostileWellOrAtTheMineLimitUnlessTheWellIsUnseen) {
    ReportRecorder reports;
    RecordingGameEvents events;
    Entity* body = nullptr;
    Vector3 offset;
    // The well holds the player's limit of mines: code 30, quietly.
    Record().spaceMineCount = 2;
    EXPECT_EQ(FindLocation(body, offset), 30);
    EXPECT_EQ(body, nullptr);
    // The debug menu's "No Slot Restrictions" lifts the limit.
    GetNoSlotRestrictionsToggle().value = true;
    EXPECT_EQ(FindLocation(body, offset), 6);
    GetNoSlotRestrictionsToggle().value = false;
    // A well the player does not see now is not tested for its mines.
    Record().sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame - 1;
    body = nullptr;
    EXPECT_EQ(FindLocation(body, offset), 6);
    EXPECT_EQ(body, planet.get());
    Record().spaceMineCount = 1;
    Record().sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame;
    EXPECT_EQ(FindLocation(body, offset), 6);
    EXPECT_TRUE(events.events.empty());

    // An enemy's well: nothing is drawn and nothing is placed.
    planet->SetOwner(1);
    RandomStream& stream = g_Core->GetRandomStream(0);
    stream.Seed(3);
    RandomStream copy;
    copy.Seed(3);
    body = nullptr;
    EXPECT_EQ(FindLocation(body, offset), 30);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(stream.GetRandomFloat(), copy.GetRandomFloat());
    planet->SetOwner(0);
    // Outside every well no placement either.
    layer->SetParent(nullptr);
    EXPECT_EQ(FindLocation(body, offset), 30);
    layer->SetParent(planet.get());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(MineLayingTest, AMineLayerThatStaysInItsWellIsRefusedAtTheLimit) {
    using S = CanUseAbilityStatus;
    using Ctx = UISimulationContext;
    RecordingGameEvents events;
    Record().spaceMineCount = 1;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::CAN_USE);
    Record().spaceMineCount = 2;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, true, Ctx::Simulation), S::MINE_LIMIT_REACHED);
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::MINE_LIMIT_REACHED);
    EXPECT_EQ(events.Names(), std::vector<std::u16string>{u"SpaceMineLimitReached"});
    // A ship that can hyperspace is checked at its aimed point instead.
    layer->parts.hyperspace = layer->parts.shipPhysics = true;
    layer->physicsDefinition.maxAccelerationLinear = 10.0f;
    ASSERT_TRUE(IsHyperspaceCapableShip(layer.get()));
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CAN_USE);
    layer->parts.hyperspace = layer->parts.shipPhysics = false;
    // Any other action is not held to the mine limit.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::ApplyBuffToTarget;
    EXPECT_EQ(ability->GetCanUseAbilityStatus(false, false, Ctx::Simulation), S::CAN_USE);
}

TEST_F(MineLayingTest, AStarBaseNeedsRoomAndAFreeStarBaseSlotAtThePoint) {
    // A starbase of range 50 at 40 from the owner; the well allows one per player.
    def.abilityDef.m_buffApplyAction.buffInstantActionType = K::CreateStarBase;
    def.abilityDef.m_buffApplyAction.range.SetAll(50.0f);
    planet->orbitBodyDefinition.maxStarBaseCountPerPlayer = 1;
    const Vector3 point(0.0f, 0.0f, 60.0f);
    using Ctx = UISimulationContext;
    RecordingGameEvents events;
    // The enemy frigates nearby do not take the room.
    EXPECT_TRUE(ability->CanUseAtLocation(planet.get(), point, true, false, Ctx::Simulation));
    // A starbase within the radius does.
    MotionParts baseParts = TargetTestEntity::WithOwner();
    baseParts.starBase = true;
    auto base = Make(90, 1, baseParts, 5.0f, {0.0f, 0.0f, 100.0f});
    base->SetParent(planet.get());
    EXPECT_FALSE(ability->CanUseAtLocation(planet.get(), point, true, false, Ctx::Simulation));
    base->PlaceAt({0.0f, 0.0f, 120.0f});
    EXPECT_TRUE(ability->CanUseAtLocation(planet.get(), point, true, false, Ctx::Simulation));
    base->SetParent(nullptr);
    // The player's starbase there, or one of them on its way, fills the well.
    Record().ownedStarBases.PushBack(base.get());
    EXPECT_FALSE(ability->CanUseAtLocation(planet.get(), point, true, false, Ctx::Simulation));
    GetNoSlotRestrictionsToggle().value = true;
    EXPECT_TRUE(ability->CanUseAtLocation(planet.get(), point, true, false, Ctx::Simulation));
    GetNoSlotRestrictionsToggle().value = false;
    Record().ownedStarBases.Clear();
    base->SetOwner(0);
    planet->orbitBody->GetIncomingHyperspacers().PushBack(base.get());
    EXPECT_FALSE(ability->CanUseAtLocation(planet.get(), point, false, false, Ctx::Simulation));
    base->SetOwner(1);  // another player's on its way does not count
    EXPECT_TRUE(ability->CanUseAtLocation(planet.get(), point, false, false, Ctx::Simulation));
    planet->orbitBody->GetIncomingHyperspacers().Clear();
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"UseAbilityNotEnoughRoomForStarBase",
                                                           u"UseAbilityTooManyStarBases"}));
}

}  // namespace
}  // namespace Zorv
