/*
 * Checks how a fleet picks its leader, which orbit body counts as the place of a group of ships,
 * when members stay or leave, when a follower waits to jump, and what a member saves. The fixture
 * owns one fleet entity and two orbit bodies; Add creates a ship, parents it to a body and appends
 * it to the shared list. Tests pass that list either to the static IFleet functions, which need no
 * membership, or to SetShips, which ties the ships to the fleet. Teardown undoes those ties while
 * every entity still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/frigate_def.h"
#include "motion_test_util.h"
#include "support/report_recorder.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// The pointer to member picks the one flag that tells the ship kinds apart, so a single helper
// builds frigates, capital ships and titans with otherwise equal parts.
MotionParts Ship(bool MotionParts::*kind) {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.hyperspace = parts.fleetMember = parts.order = true;
    parts.*kind = true;
    return parts;
}

class FleetTest : public testing::Test {
protected:
    FleetTest() : fleet(600, FleetParts()), here(400, WellParts()), there(401, WellParts()) {}
    // The fleet lets go of its ships first, while they are all alive. Each ship then loses its
    // jump state, its owner link, its orders and its parent, so nothing refers to another entity
    // when the members are destroyed.
    ~FleetTest() override {
        fleet.IFleet::RemoveAllShips(false);
        for (auto& ship : ships) {
            ship->IHyperspace::m_state = HyperspaceState::None;
            ship->OnOwnerRemoved(ship.get());
            ship->orders.GetSegments().Clear();
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
    }
    static MotionParts FleetParts() {
        MotionParts parts;
        parts.fleet = parts.playerOwned = true;
        return parts;
    }
    static MotionParts WellParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = true;
        return parts;
    }
    // IDs start at 1 and follow the index, so ships[0] has ID 1. Without a body the ship goes to
    // here. The returned reference survives later calls because the vector holds pointers, and
    // only those move when it grows.
    MotionTestEntity& Add(bool MotionParts::*kind, MotionTestEntity* at = nullptr, const EntityDef* def = nullptr) {
        auto& ship = *ships.emplace_back(
            std::make_unique<MotionTestEntity>(static_cast<int>(ships.size()) + 1, Ship(kind), nullptr, 1.0f, def));
        ship.SetParent(at != nullptr ? at : &here);
        list.PushBack(&ship);
        return ship;
    }

    // Members are destroyed in reverse order, so the ships go before the bodies and the fleet they
    // may point to.
    MotionTestEntity fleet;
    MotionTestEntity here;
    MotionTestEntity there;
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    Galaxy::EntityList list;
};

TEST_F(FleetTest, LeadersAmongTheShipsAtTheOrbitBodyWithMostOfThem) {
    Add(&MotionParts::capitalShip);
    Add(&MotionParts::capitalShip);
    Add(&MotionParts::frigate);
    EXPECT_EQ(IFleet::ChooseLeader(list), ships[0].get()) << "of equal capital ships the earlier";
    // Three ships are at here and one at there, so only those at here are candidates and the titan
    // is left out despite its class.
    MotionTestEntity& farTitan = Add(&MotionParts::titan, &there);
    EXPECT_EQ(IFleet::GetOrbitBodyWithMostShips(list), &here);
    EXPECT_EQ(IFleet::ChooseLeader(list), ships[0].get()) << "a titan elsewhere does not lead";
    // Once at the common body, the titans outrank the capital ships. The tie rule is the reverse
    // of theirs: ships[3] and ships[4] are both titans, and the later one wins.
    farTitan.SetParent(&here);
    Add(&MotionParts::titan);
    EXPECT_EQ(IFleet::ChooseLeader(list), ships[4].get()) << "of two titans the later";
    EXPECT_EQ(IFleet::ChooseLeader(Galaxy::EntityList()), nullptr);
}

TEST_F(FleetTest, TheOrbitBodyWithMostShipsIsTheFirstSeenOfTheMostCommon) {
    MotionTestEntity third(402, WellParts());
    MotionTestEntity* const bodies[] = {&here, &there, &third};
    struct Case {
        std::vector<int> shipsAt;  // each ship's body, in list order
        int expected;
    };
    // Numbers are indices into bodies. In the seven-ship case body 2 has three ships against two
    // each for the others; in the last case all three have one, so the first ship's body wins.
    const Case cases[] = {
        {{0}, 0},
        {{1, 0, 0}, 0},
        {{1, 0, 0, 1}, 1},           // a tie: the body whose ship comes first
        {{2, 1, 0, 1, 0, 2, 2}, 2},  // the count, not the order, decides
        {{0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        Galaxy::EntityList ordered;
        // Add also appends to the fixture's list, which grows over the cases; the query sees only
        // ordered, built afresh for each case.
        for (int at : c.shipsAt) ordered.PushBack(&Add(&MotionParts::frigate, bodies[at]));
        EXPECT_EQ(IFleet::GetOrbitBodyWithMostShips(ordered), bodies[c.expected]) << "case of " << c.shipsAt.size();
        // The body third is local to this test and is gone before the fixture's teardown, so no
        // ship may keep it as parent. The cast holds because each element came from Add.
        for (Entity* ship : ordered) static_cast<MotionTestEntity*>(ship)->SetParent(&here);
    }
    EXPECT_EQ(IFleet::GetOrbitBodyWithMostShips(Galaxy::EntityList()), nullptr);
}

TEST_F(FleetTest, AJumpWithoutItsSegmentIsReportedEachTimeAShipIsCompared) {
    Add(&MotionParts::capitalShip);
    MotionTestEntity& lost = Add(&MotionParts::capitalShip);
    Add(&MotionParts::frigate, &there);
    // In hyperspace with no jump to tell where to: the ship is taken at its own body, with a
    // report each time its body is asked.
    lost.IHyperspace::m_state = HyperspaceState::Hyperspace;
    Testing::ReportRecorder reports;
    EXPECT_EQ(IFleet::GetOrbitBodyWithMostShips(list), &here);
    EXPECT_EQ(reports.CountAsserts(u"segment != NULL"), 4) << "once as a candidate, once for each of the three ships";
    // Cleared so that the next count stands alone: the four reports of the body search, which
    // ChooseLeader repeats, plus one when it filters the ships at that body.
    reports.Clear();
    EXPECT_EQ(IFleet::ChooseLeader(list), ships[0].get());
    EXPECT_EQ(reports.CountAsserts(u"segment != NULL"), 5) << "and once more as a ship at that body";
    // The total equals the matching asserts, so nothing else was reported.
    EXPECT_EQ(reports.All().size(), 5u);
}

TEST_F(FleetTest, MembershipLeadersAndOwners) {
    MotionTestEntity& a = Add(&MotionParts::capitalShip);
    MotionTestEntity& b = Add(&MotionParts::titan);
    MotionTestEntity& c = Add(&MotionParts::frigate);
    // One common owner, set before SetShips, gives the fleet a value to take over from its leader.
    a.playerIndex = b.playerIndex = c.playerIndex = 3;
    fleet.IFleet::SetShips(&a, list, false);
    EXPECT_EQ(fleet.IFleet::GetLeader(), &a);
    EXPECT_EQ(fleet.playerOwnerIndex, 3) << "the fleet takes its leader's owner";
    EXPECT_TRUE(a.IsFleetLeader());
    EXPECT_TRUE(c.IsFollowingFleetLeader());
    EXPECT_EQ(c.GetFleetLeader(), &a);
    EXPECT_TRUE(IFleet::AreAllInOneFleet(list));
    // The leader leaves: the best of the rest leads.
    a.SetFleet(nullptr);
    // The titan b is chosen over the frigate c, by the same class order as in ChooseLeader.
    EXPECT_EQ(fleet.IFleet::GetLeader(), &b);
    EXPECT_EQ(a.GetFleet(), nullptr);
    // The list still holds a, which now has no fleet, and one such ship is enough for a false
    // result.
    EXPECT_FALSE(IFleet::AreAllInOneFleet(list));
    // Emptied without release, the fleet stays.
    fleet.IFleet::RemoveAllShips(false);
    EXPECT_TRUE(fleet.IFleet::GetShips().IsEmpty());
    EXPECT_EQ(b.GetFleet(), nullptr);
}

TEST_F(FleetTest, OrdersWithoutTheLeaderLeaveTheFleetUnlessTheyGoWhereItIs) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    MotionTestEntity& x = Add(&MotionParts::frigate);
    MotionTestEntity& y = Add(&MotionParts::frigate);
    fleet.IFleet::SetShips(&leader, list, false);
    Galaxy::EntityList ordered;
    ordered.PushBack(&x);
    // The target has no parts of its own; its parent alone places it at here, where the leader is.
    MotionTestEntity targetHere(700, MotionParts());
    targetHere.SetParent(&here);
    IFleetMember::LeaveFleetsForOrder(ordered, &targetHere);
    EXPECT_EQ(x.GetFleet(), &fleet);
    // The target is now an orbit body other than the leader's, and x is ordered without the
    // leader, so x drops out.
    IFleetMember::LeaveFleetsForOrder(ordered, &there);
    EXPECT_EQ(x.GetFleet(), nullptr);
    // Ordered together with the leader they stay.
    Galaxy::EntityList together;
    together.PushBack(&leader);
    together.PushBack(&y);
    IFleetMember::LeaveFleetsForOrder(together, &there);
    EXPECT_EQ(y.GetFleet(), &fleet);
    // The target is local and here outlives it, so it is detached before it goes out of scope.
    targetHere.SetParent(nullptr);
}

TEST_F(FleetTest, CompatibilityByClassAndSharedFrigateRoles) {
    FrigateDef lightLrm;
    lightLrm.frigate.roleTypes = {FrigateRoleType::Light, FrigateRoleType::Lrm};
    FrigateDef light;
    light.frigate.roleTypes = {FrigateRoleType::Light, FrigateRoleType::Heavy};
    MotionTestEntity& f1 = Add(&MotionParts::frigate, nullptr, &lightLrm);
    MotionTestEntity& f2 = Add(&MotionParts::frigate, nullptr, &light);
    MotionTestEntity& capital = Add(&MotionParts::capitalShip);
    MotionTestEntity& joining = Add(&MotionParts::frigate, nullptr, &lightLrm);
    // Only f1 and f2 join; joining and capital stay outside, so they are measured against a fleet
    // they are not part of.
    Galaxy::EntityList frigates;
    frigates.PushBack(&f1);
    frigates.PushBack(&f2);
    fleet.IFleet::SetShips(&f1, frigates, false);
    // The result is a sum over the members: Light and Lrm are shared with f1, only Light with f2,
    // hence 2 + 1.
    EXPECT_EQ(IFleetMember::GetFleetCompatibility(&joining, &fleet), 3);  // 2 with f1, 1 with f2
    // A capital ship shares no class with a fleet of frigates, which gives zero.
    EXPECT_EQ(IFleetMember::GetFleetCompatibility(&capital, &fleet), 0);
}

TEST_F(FleetTest, AFollowerUnderAnAutomaticMoveWaitsForItsLeaderToJump) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    MotionTestEntity& follower = Add(&MotionParts::capitalShip);
    there.PlaceAt(Vector3(50000.0f, 0.0f, 0.0f));
    for (MotionTestEntity* ship : {&leader, &follower}) {
        ship->playerIndex = 0;
        ship->physicsDefinition.maxAccelerationLinear = 10.0f;
    }
    fleet.IFleet::SetShips(&leader, list, false);
    IOrder::OrderSegment order;
    // The automatic move order is what places the follower under the waiting rule tested here.
    order.m_order = OrderType::MOVEARBITRARYAUTO;
    follower.orders.GetSegments().PushBack(order);
    IMove::MoveSegment turn;
    turn.owner = &follower;
    turn.m_rotateToCharge = true;
    turn.target = turn.hyperspaceTarget = &there;
    turn.hyperspaceSource = &here;
    follower.AddMoveSegment(turn, false, true);
    // Both flags say the turn is finished, so the leader's state is the only thing left that can
    // hold the segment back.
    follower.IShipPhysics::state.m_DoneLinear = follower.IShipPhysics::state.m_DoneAngular = true;
    follower.IMove::Update();
    EXPECT_NE(follower.GetCurrentMoveSegment(), nullptr);
    // The leader begins to charge. With the flags set again, the next update drops the follower's
    // turn segment.
    leader.IHyperspace::m_state = HyperspaceState::Charging;
    follower.IShipPhysics::state.m_DoneLinear = follower.IShipPhysics::state.m_DoneAngular = true;
    follower.IMove::Update();
    EXPECT_EQ(follower.GetCurrentMoveSegment(), nullptr);
}

TEST_F(FleetTest, TheMembersSavedRecord) {
    MotionTestEntity& a = Add(&MotionParts::capitalShip);
    fleet.IFleet::SetShips(&a, list, false);
    a.isAutoJoinFleetEnabled = false;
    const std::string text = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& archive) { a.IFleetMember::WriteContents(archive); }));
    // The fleet is written as its entity ID, not as its contents.
    EXPECT_TRUE(Testing::KeysInOrder(text, {"fleet", "entityID 600", "isAutoJoinFleetEnabled FALSE"}));
    MotionTestEntity copy(a.GetEntityID(), Ship(&MotionParts::capitalShip));
    // The record holds only ID 600, so the fleet is handed in as the entity that the ID is
    // resolved to.
    ASSERT_TRUE(Testing::ReadResolved(Testing::TextRecordFile(text), {&fleet},
                                      [&](Archive& archive) { copy.IFleetMember::ReadContents(archive); }));
    EXPECT_EQ(copy.GetFleet(), &fleet);
    EXPECT_FALSE(copy.isAutoJoinFleetEnabled);
}

}  // namespace
}  // namespace Zorv
