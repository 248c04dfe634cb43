// A released entity leaves every record of the other entities that named it across ticks:
// what those records do afterwards runs without it instead of following a destroyed entity.
#include <gtest/gtest.h>

#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/combat/damage_info.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "game/core/game_session.h"
#include "game/player/game_event_system.h"
#include "game/core/game_event_sink.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

class GalaxyReleaseReferences : public CombatGalaxyTest {};

DamageInfo Shot(float amount, int applyType) {
    DamageInfo info;
    info.m_damageAmount = amount;
    info.m_enums.m_DamageApplyType = applyType;
    info.m_enums.m_DamageAffectType = DamageAffectType::AFFECTS_SHIELDS_AND_HULL;
    info.m_enums.m_DamageType = DamageType::PHYSICAL;
    info.m_enums.m_AttackType = 0;
    return info;
}

TEST_F(GalaxyReleaseReferences, QueuedDamageForgetsItsReleasedDealerAndStillLands) {
    Frigate* dealer = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* bystander = MakeFrigate(1, Vector3(500.0f, 0.0f, 0.0f));
    RunTicks(2);
    IDamage* damage = target->GetIDamagePtr();
    ASSERT_NE(damage, nullptr);
    const float hull = damage->GetHullPoints() + damage->GetShieldPoints();
    // One record lands later at once, one over two seconds; a third names another dealer.
    damage->TakeDamage(nullptr, nullptr, dealer, Shot(10.0f, DamageApplyType::BACKLOADED), 0.5f, 0.0f, true, false, true);
    damage->TakeDamage(nullptr, nullptr, dealer, Shot(10.0f, DamageApplyType::OVERTIME), 0.0f, 2.0f, true, false, true);
    damage->TakeDamage(nullptr, nullptr, bystander, Shot(10.0f, DamageApplyType::BACKLOADED), 0.5f, 0.0f, true, false, true);
    ASSERT_EQ(damage->GetDamageAppliers().size(), 3u);
    EXPECT_EQ(damage->GetDamageAppliers()[0].dealer, dealer);

    game.Release(dealer);
    ASSERT_EQ(damage->GetDamageAppliers().size(), 3u);
    EXPECT_EQ(damage->GetDamageAppliers()[0].dealer, nullptr);
    EXPECT_EQ(damage->GetDamageAppliers()[1].dealer, nullptr);
    EXPECT_EQ(damage->GetDamageAppliers()[2].dealer, bystander);
    // The records land without their dealer (each entity's queue is worked once in 250 ticks).
    RunTicks(600);
    EXPECT_TRUE(damage->GetDamageAppliers().empty());
    EXPECT_LT(damage->GetHullPoints() + damage->GetShieldPoints(), hull);
    EXPECT_FALSE(damage->IsDead);
}

TEST_F(GalaxyReleaseReferences, ADealerThatCannotBeNamedIsNotKeptInTheRecord) {
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(2);
    IDamage* damage = target->GetIDamagePtr();
    quiet.Clear();
    // A weapon has no buffs: the record cannot name it, and nothing would clear it.
    Entity* weapon = game.Create("WeaponDefault");
    damage->TakeDamage(nullptr, nullptr, weapon, Shot(10.0f, DamageApplyType::BACKLOADED), 0.5f, 0.0f, true, false, true);
    EXPECT_EQ(quiet.CountAsserts(u"pDamageDealer == NULL || CanEntityBeDamageDealer(pDamageDealer)"), 1);
    quiet.Clear();
    ASSERT_EQ(damage->GetDamageAppliers().size(), 1u);
    EXPECT_EQ(damage->GetDamageAppliers()[0].dealer, nullptr);
}

TEST_F(GalaxyReleaseReferences, OrdersAimedAtAReleasedShipGoAndADeadShipsOwnQueueIsDetached) {
    Frigate* attacker = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* target = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* other = MakeFrigate(1, Vector3(300.0f, 0.0f, 900.0f));
    RunTicks(60);
    quiet.Clear();
    IOrder* orders = attacker->GetIOrderPtr();
    orders->OrderAttack(target);
    orders->PushAutoAttackOrder(other, 2, true);
    ASSERT_EQ(orders->GetSegments().Size(), 2);
    game.Release(target);
    // Only the order aimed at the other ship is left, and the checksum reads no released ship.
    ASSERT_EQ(orders->GetSegments().Size(), 1);
    EXPECT_EQ(orders->GetSegments().Begin()->m_target, other);
    static_cast<void>(game.GetGalaxy().GetCheckSum(true));

    // A ship that dies leaves its queue behind, and nobody keeps an order aimed at it.
    other->GetIOrderPtr()->OrderAttack(attacker);
    ASSERT_EQ(other->GetIOrderPtr()->GetSegments().Size(), 1);
    game.GetGalaxy().RemoveEntityFromSystems(other, EntityRemovalReason::Dead);
    EXPECT_TRUE(other->GetIOrderPtr()->GetSegments().IsEmpty());
    EXPECT_TRUE(orders->GetSegments().IsEmpty());
    quiet.Clear();
}

// A planet's own lists of ships (its module constructors and outlaws) never keep one that died
// or went.
TEST_F(GalaxyReleaseReferences, APlanetsConstructorAndOutlawListsDropAShipThatGoes) {
    Frigate* constructor = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* outlaw = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(2);
    IPlanet* part = planet->GetIPlanetPtr();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->modules, nullptr);
    part->modules->moduleConstructors.PushBack(constructor);
    part->outlawShips.PushBack(outlaw);
    game.GetGalaxy().RemoveEntityFromSystems(outlaw, EntityRemovalReason::Dead);
    EXPECT_FALSE(part->outlawShips.Contains(outlaw));
    EXPECT_TRUE(part->modules->moduleConstructors.Contains(constructor));
    game.Release(constructor);
    EXPECT_FALSE(part->modules->moduleConstructors.Contains(constructor));
    static_cast<void>(game.GetGalaxy().GetCheckSum(true));
    quiet.Clear();
}

TEST_F(GalaxyReleaseReferences, TheInfoCardOfAReleasedShipGoesWithIt) {
    Frigate* shown = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* other = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    RunTicks(2);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(shown));
    game.Release(other);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_pTarget, shown);
    game.Release(shown);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_pTarget, nullptr);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    EXPECT_FALSE(g_DetailedInfoCardWindow->IsVisible());
}

// The local player's events about a removed ship turn to where it was; an event about
// something without a parent is about nothing, and no event keeps the ship as its place.
TEST_F(GalaxyReleaseReferences, GameEventsOfAReleasedEntityFocusItsParentOrNothing) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Entity* weapon = game.Create("WeaponDefault");
    RunTicks(2);
    ASSERT_NE(g_Game, nullptr);
    GameEventSystem* events = g_Game->GetGameEventSystem();
    ASSERT_NE(events, nullptr);
    auto& list = events->categories[GameEventCategory::Threat].gameEvents;
    list.Clear();
    list.Add(GameEvent(FindGameEventId(u"PlayerUnitUnderAttack"), u"ship", ship));
    GameEvent placed(FindGameEventId(u"Ping"), u"placed", nullptr);
    placed.throttleEntity = ship;
    list.Add(placed);
    list.Add(GameEvent(FindGameEventId(u"Ping"), u"weapon", weapon));
    events->lastFocusedEntity = ship;
    game.Release(ship);
    game.Release(weapon);
    EXPECT_EQ(list[0].focusEntity, planet);
    EXPECT_EQ(list[1].throttleEntity, nullptr);
    EXPECT_EQ(list[2].focusEntity, nullptr);
    EXPECT_EQ(events->lastFocusedEntity, nullptr);
    list.Clear();
}

class GalaxyReleaseMissionReferences : public CombatGalaxyTest {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("MissionExplore", "MissionExplore.entity"); }
};

// A loaded ship may name a mission whose roster does not hold it: the mission's release still
// leaves the ship without it.
TEST_F(GalaxyReleaseMissionReferences, AShipForgetsAReleasedMissionItsRosterDidNotList) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* other = MakeFrigate(0, Vector3(0.0f, 0.0f, 900.0f));
    Entity* mission = game.Create("MissionExplore");
    Entity* kept = game.Create("MissionExplore");
    RunTicks(2);
    ASSERT_NE(mission->GetIMissionPtr(), nullptr);
    IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr();
    ASSERT_NE(member, nullptr);
    member->m_pMission = mission;
    member->isReleasable = false;
    other->GetIMissionRosterMemberPtr()->m_pMission = kept;
    game.Release(mission);
    EXPECT_EQ(member->m_pMission, nullptr);
    EXPECT_TRUE(member->isReleasable);
    EXPECT_EQ(other->GetIMissionRosterMemberPtr()->m_pMission, kept);
    other->GetIMissionRosterMemberPtr()->m_pMission = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
