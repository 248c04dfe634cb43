// The order AI in a started headless galaxy: routines that finish their orders and hand the
// queue on, the slow update's automatic attacks, idle turns and wandering, and the capital
// ship's point spending.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "game/ai/order_routines.h"
#include "game/ai/player_ai.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/ships/capital_ship.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

// Fixture for driving one ship's order AI by hand. The tests let the galaxy tick a little, empty
// the order queue, and then call either the whole fast or slow update or one single step of the
// AI. The helpers below read the result back from the order queue and the move segments, so a test
// needs no access to the AI's own state.
class OrderAITest : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        // The sample frigate keeps its trade cargo: a cargo ship with a cargo type.
        game.AddSampleDefinition("FrigateCargo", "Frigate.entity", {{"ability:0 \"FrigateAbility\"", "ability:0 \"\""}});
        // Connect() fills in the ends and the type of each lane at run time, so the definition
        // carries nothing but the entity type.
        game.AddDefinition("Lane", "entityType \"PlanetConnection\"\n");
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        // A channelled buff that does nothing, kept until it is removed.
        game.AddDefinition("BuffChannel",
                           "entityType \"Buff\"\nonReapplyDuplicateType \"PrioritizeNewBuffs\"\n"
                           "buffStackingLimitType \"ForAllPlayers\"\nstackingLimit 0\n"
                           "buffExclusivityForAIType \"NotExclusive\"\nisInterruptable FALSE\nisChannelling TRUE\n"
                           "numInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\nnumEntityModifiers 0\n"
                           "numEntityBoolModifiers 0\nnumFinishConditions 0\n");
    }
    // Joins two bodies by a phase lane. The ends and the type are set before the lane is handed
    // over, and both bodies get it, since each keeps its own connections. Both entities must have
    // an orbit body part, because the pointers are used unchecked.
    void Connect(Entity* a, Entity* b) {
        Entity* lane = game.Create("Lane");
        IPlanetConnection* link = lane->GetIPlanetConnectionPtr();
        link->endA = a;
        link->endB = b;
        link->type = PlanetConnectionType::PhaseLane;
        a->GetIOrbitBodyPtr()->AddConnection(lane);
        b->GetIOrbitBodyPtr()->AddConnection(lane);
    }
    static int OrderOf(const Entity* unit) { return unit->GetIOrderPtr()->GetCurrentOrderType(); }
    // Null means either an empty queue or an order without a target, so the tests check the
    // order's type alongside it.
    static Entity* OrderTarget(const Entity* unit) {
        const IOrder::OrderSegment* head = unit->GetIOrderPtr()->GetFirstOrderSegment();
        return head != nullptr ? head->m_target : nullptr;
    }
    // Looks through all the segments rather than the first alone, so a turn queued behind another
    // move is found too.
    static bool HasFaceDirectionSegment(Entity* unit) {
        for (const IMove::MoveSegment& segment : unit->GetIMovePtr()->GetMoveSegments()) {
            if (segment.m_faceDirection) return true;
        }
        return false;
    }
    // Returns the player's entity, which AddBuff() and GetPlayerOrbitBodyInfo() take; the player
    // part is reached from it through GetIPlayerPtr().
    Entity* Player(int index) { return game.GetGalaxy().GetPlayerSystem()->GetPlayer(index); }
};

TEST_F(OrderAITest, ADoneRoutineCompletesItsOrderAndTheNextBeginsOnTheFollowingFastUpdate) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -300.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 300.0f));
    RunTicks(2);
    IOrder& order = *ship->GetIOrderPtr();
    // The ticks may have given the ship an order of its own; with the queue emptied, the attack
    // pushed next is sure to be the head.
    order.ClearOrders(1, true);
    IOrder::OrderSegment attack;
    attack.m_order = OrderType::ATTACK;
    attack.m_target = enemy;
    order.PushNewOrder(attack, true, 2);
    IOrder::OrderSegment move;
    move.m_order = OrderType::MOVEARBITRARY;
    move.m_target = planet;
    // The goal lies 2000 units from the planet while the ship was placed at z -300, so the move
    // cannot be finished by the very step that begins it.
    move.m_offset = Vector3(0.0f, 0.0f, -2000.0f);
    // With true the order goes behind those already queued: the head is still the attack
    // afterwards. The channelling test passes false to put one in front.
    order.PushNewOrder(move, true, 2);
    // The sample frigate attacks the way fighters do.
    OrderRoutine& routine = *order.GetOrderAI().GetAttackRoutine();
    ASSERT_EQ(&routine, &order.GetOrderAI().GetRoutine(OrderRoutine::FighterAttack));
    ASSERT_EQ(OrderOf(ship), OrderType::ATTACK);
    ASSERT_FALSE(routine.IsDone());

    // While the target lives the attack goes on.
    order.FastUpdate(0.0f, true);
    EXPECT_FALSE(routine.IsDone());
    EXPECT_EQ(OrderOf(ship), OrderType::ATTACK);

    // Only the flag is set, so the entity stays in the galaxy and the order's target pointer
    // remains valid. It is taken back at the end of the test.
    enemy->GetIDamagePtr()->IsDead = true;
    // The step that sees the dead target only ends the routine; the order stays until the
    // next fast update, which completes it and begins the move in the same call.
    order.FastUpdate(0.0f, true);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(OrderOf(ship), OrderType::ATTACK);
    order.FastUpdate(0.0f, true);
    EXPECT_EQ(OrderOf(ship), OrderType::MOVEARBITRARY);
    // Two orders were queued and one is left: the attack was removed, and the move was begun but
    // not completed as well.
    EXPECT_EQ(order.GetSegments().Size(), 1);
    EXPECT_FALSE(order.GetOrderAI().GetRoutine(OrderRoutine::MoveToTarget).IsDone());
    enemy->GetIDamagePtr()->IsDead = false;
    order.ClearOrders(1, true);
}

TEST_F(OrderAITest, UnderAChannellingBuffTheMovesAdvanceButNeitherRoutineNorWeaponsAndANewOrderEndsIt) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    // The sensors see the enemy; the attack order fills the front bank.
    RunTicks(60);
    IOrder& order = *ship->GetIOrderPtr();
    order.OrderAttack(enemy);
    ASSERT_EQ(OrderOf(ship), OrderType::ATTACK);
    Entity* buff = ship->AddBuff(EntityDefName(u"BuffChannel"), ship, Player(0), ship, nullptr, 0, 0.0f, 0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    // No galaxy tick runs between adding the buff and the checks, so the added buff is committed
    // by hand.
    ship->CommitAddedBuffs();
    ASSERT_TRUE(ship->HasActiveChannellingBuff());
    EXPECT_FALSE(order.GetOrderAI().CanUpdate(true));
    EXPECT_FALSE(order.GetOrderAI().CanUpdate(false));
    // Adds up the checksums of the ship's weapons as a sign of firing: a shot changes a weapon's
    // state and so the sum. The sum is unsigned, so overflow merely wraps round.
    auto weaponSum = [&] {
        uint32_t sum = 0;
        for (const Entity* weapon : ship->GetWeapons()) sum += weapon->GetIWeaponPtr()->GetCheckSum();
        return sum;
    };

    // A move segment to the point where the ship stands: the fast update's move step finds it
    // reached and takes it off, but no weapon fires.
    IMove::MoveSegment move;
    move.owner = ship;
    move.m_goToPosition = true;
    move.target = planet;
    // The offset is the vector from the planet to the ship, so planet plus offset is the ship's
    // own position and the segment is reached from the start.
    move.offset = planet->GetISpatialPtr()->basis.Pos.GetVectorTo(ship->basis.Pos);
    ship->GetIMovePtr()->AddMoveSegment(move, true, false);
    // With exactly one segment here, the zero after the updates shows that this one was used up.
    ASSERT_EQ(ship->GetIMovePtr()->GetMoveSegments().Size(), 1);
    // Taken once and used twice: the sum must stay equal to it under the buff and differ from it
    // after the buff has ended.
    const uint32_t weaponsBefore = weaponSum();
    for (int i = 0; i < 20; ++i) order.FastUpdate(0.0f, true);
    EXPECT_EQ(ship->GetIMovePtr()->GetMoveSegments().Size(), 0);
    EXPECT_EQ(weaponSum(), weaponsBefore);
    // A dead target would end the attack routine: under the buff the routine is not stepped.
    enemy->GetIDamagePtr()->IsDead = true;
    order.FastUpdate(0.0f, true);
    EXPECT_FALSE(order.GetOrderAI().GetAttackRoutine()->IsDone());
    // The enemy must live again before the attack is ordered anew, or the routine would end
    // instead of letting the weapons fire.
    enemy->GetIDamagePtr()->IsDead = false;

    // An order pushed in front keeping the queue leaves the buff; one that clears the queue
    // ends it, and the weapons fire again.
    IOrder::OrderSegment keep;
    keep.m_order = OrderType::MOVEARBITRARY;
    keep.m_target = planet;
    order.PushNewOrder(keep, false, 2);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(buff));
    order.OrderAttack(enemy);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(buff));
    // The new order only marked the buff as released; this call carries the release out. The buff
    // pointer must not be used after it.
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(ship->HasActiveChannellingBuff());
    // Stops at the first change and gives up after 20 updates, the same number that left the
    // weapons unchanged under the buff.
    for (int i = 0; i < 20 && weaponSum() == weaponsBefore; ++i) order.FastUpdate(0.0f, true);
    EXPECT_NE(weaponSum(), weaponsBefore);
    order.ClearOrders(1, true);
}

TEST_F(OrderAITest, AnIdleAttackerTakesUpItsTargetAndAnAutomaticAttackFollowsTheCurrentTarget) {
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -300.0f));
    Frigate* first = MakeFrigate(1, Vector3(0.0f, 0.0f, 300.0f));
    Frigate* second = MakeFrigate(1, Vector3(200.0f, 0.0f, 300.0f));
    RunTicks(2);
    IOrder& order = *ship->GetIOrderPtr();
    IAttacker& attacker = *ship->GetIAttackerPtr();
    // An automatic attack begun during the ticks would hide whether AutoAttack() itself takes up
    // the target.
    order.ClearOrders(1, true);
    attacker.SetAITarget(first);
    OrderAI& ai = order.GetOrderAI();
    ai.AutoAttack();
    EXPECT_EQ(OrderOf(ship), OrderType::ATTACKAUTO);
    EXPECT_EQ(OrderTarget(ship), first);
    // A taunt outranks the automatic target: the lone automatic attack follows it.
    attacker.SetTauntTarget(second);
    ai.AutoAttack();
    EXPECT_EQ(OrderOf(ship), OrderType::ATTACKAUTO);
    EXPECT_EQ(OrderTarget(ship), second);
    // A player's attack is never retargeted.
    attacker.SetTauntTarget(nullptr);
    order.OrderAttack(second);
    ASSERT_EQ(OrderOf(ship), OrderType::ATTACK);
    // The taunt names a different enemy from the player's order, so a wrong retargeting would show
    // in the order's target.
    attacker.SetTauntTarget(first);
    ai.AutoAttack();
    EXPECT_EQ(OrderOf(ship), OrderType::ATTACK);
    EXPECT_EQ(OrderTarget(ship), second);
    attacker.SetTauntTarget(nullptr);
    order.ClearOrders(1, true);
}

TEST_F(OrderAITest, ACargoShipWithACargoTypeOnlyTurns) {
    auto* cargo = static_cast<Frigate*>(game.Create("FrigateCargo"));
    cargo->playerOwnerIndex = 0;
    cargo->InitializeNewShip(0);
    cargo->SetParent(planet);
    cargo->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, -300.0f));
    // The warship is the control: it gets the same enemy, the same cleared queues and the same
    // slow update, so the difference in outcome comes from the cargo ship itself.
    Frigate* warship = MakeFrigate(0, Vector3(300.0f, 0.0f, -300.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 300.0f));
    RunTicks(2);
    for (Frigate* unit : {cargo, warship}) {
        unit->GetIOrderPtr()->ClearOrders(1, true);
        unit->GetIAttackerPtr()->SetAITarget(enemy);
        // Old segments are dropped so that a turn found afterwards can only come from the slow
        // update.
        unit->GetIMovePtr()->ClearMoveSegments();
        unit->GetIOrderPtr()->GetOrderAI().SlowUpdate();
    }
    // The cargo ship gives itself no order and only turns to its direction in the well's plane.
    EXPECT_EQ(OrderOf(cargo), OrderType::NONE);
    EXPECT_TRUE(HasFaceDirectionSegment(cargo));
    // A warship in its place attacks.
    EXPECT_EQ(OrderOf(warship), OrderType::ATTACKAUTO);
    for (Frigate* unit : {cargo, warship}) unit->GetIOrderPtr()->ClearOrders(1, true);
}

TEST_F(OrderAITest, OnlyTheMadQuorathsUnitsWanderToANeighbourWithOneDraw) {
    Entity* neighbours[2] = {game.Create("PlanetA"), game.Create("PlanetA")};
    game.GetGalaxy().ProcessCreatedEntities();
    // The planet gets two lanes, one to each neighbour, which is why the expected draw below is an
    // index among two.
    for (Entity* other : neighbours) Connect(planet, other);
    Frigate* unit = MakeFrigate(0, Vector3(0.0f, 0.0f, -300.0f));
    RunTicks(1);
    IOrder& order = *unit->GetIOrderPtr();
    order.ClearOrders(1, true);
    PlayerAI& ai = Player(0)->GetIPlayerPtr()->GetPlayerAI();
    RandomStream& stream = g_Core->GetRandomStream(0);
    struct Case {
        int npcType;
        bool wanders;
    };
    for (const Case& c : {Case{NPCType::Normal, false}, Case{NPCType::PirateRaider, false},
                          Case{NPCType::MadQuorath, true}}) {
        SCOPED_TRACE(c.npcType);
        ai.npcType = c.npcType;
        order.ClearOrders(1, true);
        // A copy of the live stream, taken anew for each case because the comparison at the end of
        // the loop advances the live one.
        const RandomStream before = stream;
        order.GetOrderAI().WanderToNeighbourPlanet();
        RandomStream expected = before;
        if (c.wanders) {
            // Replays the draw on the copy: a pick of 1 means the unit must head for
            // neighbours[1], in the order the lanes were added.
            const int pick = expected.GetRandomIndex(2);
            EXPECT_EQ(OrderOf(unit), OrderType::MOVETOLERANCE);
            EXPECT_EQ(OrderTarget(unit), neighbours[pick]);
        } else {
            EXPECT_EQ(OrderOf(unit), OrderType::NONE);
        }
        // The next values agree only if both streams took the same number of draws: one for a
        // wandering unit, none for the others.
        EXPECT_EQ(stream.GetRandomFloat(), expected.GetRandomFloat());
    }
    ai.npcType = NPCType::Normal;
    order.ClearOrders(1, true);
}

TEST_F(OrderAITest, ABeatenCapitalShipAtHomeRetreatsOnlyUnderTheComputersControl) {
    Entity* refuge = game.Create("PlanetA");
    game.GetGalaxy().ProcessCreatedEntities();
    // Both planets need their per-player records before the ticks; the record of the home planet
    // is dereferenced below.
    refuge->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    Connect(planet, refuge);
    auto* ship = static_cast<CapitalShip*>(game.Create("CapitalShipA"));
    ship->playerOwnerIndex = 0;
    ship->InitializeNewShip();
    ship->SetParent(planet);
    ship->basis.Pos.SetSectorPosition(Vector3(0.0f, 0.0f, -500.0f));
    RunTicks(2);
    IPlayer& player = *Player(0)->GetIPlayerPtr();
    player.GetEntities().homePlanet = planet;
    PlayerOrbitBodyInfo& record = *planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(Player(0));
    // Confirms that the ticks have entered the player's ship in the planet's record before the
    // retreat is tried.
    ASSERT_FALSE(record.ownedChildren.IsEmpty());
    // Enemies that deal 10 per second were last seen here.
    record.lastDetectedFleetInfoOfEnemyEntities.dps[0] = 10.0f;
    IOrder& order = *ship->GetIOrderPtr();
    struct Case {
        bool unitAIControl;
        float hullFraction;
        bool retreats;
    };
    // Each of the first two cases misses one condition. With a maximum hull of 1000, 400 points
    // under the player's own command stay, 410 under the computer's stay, and 400 under the
    // computer's retreat.
    for (const Case& c : {Case{false, 0.4f, false}, Case{true, 0.41f, false}, Case{true, 0.4f, true}}) {
        SCOPED_TRACE(testing::Message() << c.unitAIControl << " " << c.hullFraction);
        player.SetUnitAIControlActive(c.unitAIControl);
        // Emptied for each case, so NONE afterwards means that RetreatIfBeaten() gave no order.
        order.ClearOrders(1, true);
        ship->hullPoints = ship->GetMaxHullPoints() * c.hullFraction;
        order.GetOrderAI().RetreatIfBeaten();
        EXPECT_EQ(OrderOf(ship), c.retreats ? OrderType::Retreat : OrderType::NONE);
        if (c.retreats) {
            // The refuge is the only planet joined to the home planet here, so the target is
            // certain.
            EXPECT_EQ(OrderTarget(ship), refuge);
        }
    }
    player.SetUnitAIControlActive(false);
    player.GetEntities().homePlanet = nullptr;
    order.ClearOrders(1, true);
}

}  // namespace
}  // namespace Zorv::Testing

