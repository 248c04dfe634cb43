// Ships joining fleets by themselves in their gravity well, and the leader order by experience.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/userinput/user_interface.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Tests automatic fleet joining, leader choice and what follows from a join: hot-key groups, the
// formation flag and the anchor a ship keeps station on. The fixture holds one planet with a
// record for each player; ships are added to it as player 0's and grouped into fleets, then a
// further ship is added and asked to join. The planet's records list children by owner, so a ship
// needs its owner and its parent before it tries to join. Tests that install global or local
// objects undo that before they end.
MotionParts Ship(bool MotionParts::*kind) {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.fleetMember = parts.order = parts.playerOwned = true;
    parts.*kind = true;
    return parts;
}

MotionParts FleetParts() {
    MotionParts parts;
    parts.fleet = parts.playerOwned = true;
    return parts;
}

// Player 0's ships at a planet whose records the players keep.
class FleetJoiningTest : public testing::Test {
protected:
    FleetJoiningTest() : well(400, WellParts()) {
        g_TimeSystem->SetGameTime(0, 0.0);
        well.SetGalaxy(&galaxy);
        // The records must exist before the first ship is added, because setting a ship's parent
        // enters it in its owner's record. The two test players are already there, since members
        // are built before this body runs.
        well.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    // Fleets are emptied while their ships are still alive. Each ship then drops its orders and
    // its parent while the well still exists; a ship that a test has already taken out of its well
    // has no parent and is skipped.
    ~FleetJoiningTest() override {
        for (auto& fleet : fleets) fleet->IFleet::RemoveAllShips(false);
        for (auto& ship : ships) {
            ship->orders.DetachFromEntity(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
    }
    static MotionParts WellParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = true;
        return parts;
    }
    // Identifiers count up from 1, clear of the fleets from 600 and the wells from 400. The
    // returned reference stays valid as more ships are added, because a growing vector moves the
    // pointers and not the entities.
    MotionTestEntity& Add(bool MotionParts::*kind, const EntityDef* def = nullptr) {
        auto& ship = *ships.emplace_back(
            std::make_unique<MotionTestEntity>(static_cast<int>(ships.size()) + 1, Ship(kind), nullptr, 1.0f, def));
        ship.SetGalaxy(&galaxy);
        // The owner is written before the parent is set, so the well enters the ship under player
        // 0 at once. Writing the field directly does not go through SetPlayerOwner.
        ship.playerOwnerIndex = 0;
        ship.SetParent(&well);
        return ship;
    }
    // A fleet of the ships, led by the first.
    MotionTestEntity& Fleet(std::initializer_list<MotionTestEntity*> members) {
        auto& fleet = *fleets.emplace_back(std::make_unique<MotionTestEntity>(600 + static_cast<int>(fleets.size()),
                                                                              FleetParts()));
        Galaxy::EntityList list;
        for (MotionTestEntity* m : members) list.PushBack(m);
        // The list must not be empty, since its first element is read as the leader.
        fleet.IFleet::SetShips(*members.begin(), list, false);
        return fleet;
    }

    // The galaxy, the players and the well are declared before the ships and fleets that refer to
    // them, and so are destroyed after them.
    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 2};
    MotionTestEntity well;
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    std::vector<std::unique_ptr<MotionTestEntity>> fleets;
};

TEST_F(FleetJoiningTest, ANewFrigateJoinsTheFleetSharingItsRolesOverALargerOne) {
    FrigateDef lightLrm;
    lightLrm.frigate.roleTypes = {FrigateRoleType::Light, FrigateRoleType::Lrm};
    MotionTestEntity& c1 = Add(&MotionParts::capitalShip);
    MotionTestEntity& c2 = Add(&MotionParts::capitalShip);
    MotionTestEntity& c3 = Add(&MotionParts::capitalShip);
    MotionTestEntity& f1 = Add(&MotionParts::frigate, &lightLrm);
    // Three capital ships stand against one frigate, so size alone would send the joiner to the
    // capitals. Only the shared roles can bring it to the smaller fleet.
    MotionTestEntity& capitals = Fleet({&c1, &c2, &c3});
    MotionTestEntity& frigates = Fleet({&f1});
    MotionTestEntity& joining = Add(&MotionParts::frigate, &lightLrm);
    EXPECT_TRUE(IFleetMember::TryAutoJoinFleet(&joining));
    EXPECT_EQ(joining.GetFleet(), &frigates);
    EXPECT_FALSE(IFleetMember::TryAutoJoinFleet(&joining)) << "already in a fleet";
    // With every score 0 the largest fleet wins.
    MotionTestEntity& plain = Add(&MotionParts::frigate);
    EXPECT_TRUE(IFleetMember::TryAutoJoinFleet(&plain));
    // The frigate fleet has grown to two ships by now, still fewer than the three capitals.
    EXPECT_EQ(plain.GetFleet(), &capitals);
}

TEST_F(FleetJoiningTest, ShipsThatMayNotJoinStayAlone) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    Fleet({&leader});
    MotionTestEntity& off = Add(&MotionParts::capitalShip);
    off.isAutoJoinFleetEnabled = false;
    EXPECT_FALSE(IFleetMember::TryAutoJoinFleet(&off));
    MotionTestEntity& cargo = Add(&MotionParts::capitalShip);
    cargo.parts.cargoShip = true;
    cargo.cargoType = 0;
    EXPECT_FALSE(IFleetMember::TryAutoJoinFleet(&cargo)) << "a working cargo ship";
    MotionTestEntity& computers = Add(&MotionParts::capitalShip);
    players[0].SetPlayerAIControlActive(true);
    EXPECT_FALSE(IFleetMember::TryAutoJoinFleet(&computers)) << "the computer plays the owner";
    players[0].SetPlayerAIControlActive(false);
    // The same ship joins once the flag is cleared, which shows that nothing else had held it
    // back.
    EXPECT_TRUE(IFleetMember::TryAutoJoinFleet(&computers));
    MotionTestEntity& noFleetHere = Add(&MotionParts::capitalShip);
    noFleetHere.SetParent(nullptr);
    MotionTestEntity other(450, WellParts());
    other.SetGalaxy(&galaxy);
    // The second well gets its player records just as the first did, so the refusal comes from the
    // lack of a fleet there.
    other.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    noFleetHere.SetParent(&other);
    EXPECT_FALSE(IFleetMember::TryAutoJoinFleet(&noFleetHere)) << "no fleet of the owner in that well";
    // The second well is a local and is destroyed before the fixture's destructor runs, so the
    // ship must leave it here; otherwise it would keep a parent that no longer exists.
    noFleetHere.SetParent(nullptr);
}

TEST_F(FleetJoiningTest, TheRecordsOfTheWellFollowItsChildrenAndTheirOwners) {
    MotionTestEntity& ship = Add(&MotionParts::capitalShip);
    // Both records are looked up once and read again after each change, so the test also relies on
    // their staying in place while children come and go.
    const PlayerOrbitBodyInfo* mine = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0);
    const PlayerOrbitBodyInfo* theirs = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(1);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(mine->ownedChildren.Contains(&ship));
    // The ship keeps its parent here; the change of owner alone moves it from record 0 to record
    // 1.
    ship.SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_FALSE(mine->ownedChildren.Contains(&ship));
    EXPECT_TRUE(theirs->ownedChildren.Contains(&ship));
    ship.SetParent(nullptr);
    EXPECT_FALSE(theirs->ownedChildren.Contains(&ship));
}

TEST_F(FleetJoiningTest, CapitalShipsLeadByExperienceAndFleetsAreMadeOnlyWithAName) {
    MotionTestEntity& junior = Add(&MotionParts::capitalShip);
    MotionTestEntity& senior = Add(&MotionParts::capitalShip);
    senior.ICapitalShip::SetExperienceLevel(2, false);
    Galaxy::EntityList list;
    list.PushBack(&junior);
    // The senior ship is listed second, so being first in the list cannot be what makes it leader.
    list.PushBack(&senior);
    EXPECT_EQ(IFleet::ChooseLeader(list), &senior);
    EXPECT_EQ(IFormation::ChooseLeader(list), &senior);
    // Without the gameplay constants there is no fleet definition to create a fleet from.
    EXPECT_EQ(IFleet::CreateFleetAtOrbitBody(&well, list), nullptr);
    MotionTestEntity elsewhere(451, WellParts());
    EXPECT_EQ(IFleet::CreateFleetAtOrbitBody(&elsewhere, list), nullptr) << "no ship there";
}

// The local player's hot-key groups: a ship joining a fleet goes into the first group that
// holds exactly the fleet's ships; other players' ships into none.
TEST_F(FleetJoiningTest, AJoiningShipJoinsTheFirstHotKeyGroupHoldingExactlyItsFleet) {
    UserInterface userInterface;
    // The interface is a local installed in a global slot, so the previous one is kept and put
    // back at the end, before the local is destroyed.
    UserInterface* const previous = GetUserInterface();
    SetUserInterface(&userInterface);
    PlayerSystem& system = *galaxy.GetPlayerSystem();
    system.normalPlayers[0] = &players[0];
    system.SetActivePlayerIndex(0);
    MotionTestEntity& c1 = Add(&MotionParts::capitalShip);
    MotionTestEntity& c2 = Add(&MotionParts::capitalShip);
    MotionTestEntity& other = Add(&MotionParts::capitalShip);
    Fleet({&c1, &c2});
    userInterface.AddToHotKeyGroup(2, &c1);  // one ship short
    // Groups 5 and 7 both match the fleet of c1 and c2, so the result shows which of two matching
    // groups is taken.
    for (int group : {5, 7}) {
        userInterface.AddToHotKeyGroup(group, &c2);  // the same ships in another order
        userInterface.AddToHotKeyGroup(group, &c1);
    }
    userInterface.AddToHotKeyGroup(8, &c1);
    userInterface.AddToHotKeyGroup(8, &other);  // as many ships, not the same
    MotionTestEntity& joining = Add(&MotionParts::capitalShip);
    ASSERT_TRUE(IFleetMember::TryAutoJoinFleet(&joining));
    // Two ships plus the joiner. The group is compared with the fleet as it was before the join,
    // as the joiner itself was in no group.
    EXPECT_EQ(userInterface.GetHotKeyGroup(5).Size(), 3);
    EXPECT_TRUE(userInterface.GetHotKeyGroup(5).Contains(&joining));
    EXPECT_EQ(userInterface.GetHotKeyGroup(7).Size(), 2) << "only the lower-numbered group";
    EXPECT_EQ(userInterface.GetHotKeyGroup(2).Size(), 1);
    EXPECT_FALSE(userInterface.GetHotKeyGroup(8).Contains(&joining));
    // A ship of a player who is not the local one joins its fleet and no group.
    system.SetActivePlayerIndex(1);
    // Group 5 now holds c1, c2 and the earlier joiner, again exactly the fleet's ships. It would
    // match once more, so only the changed active player keeps this ship out.
    MotionTestEntity& late = Add(&MotionParts::capitalShip);
    ASSERT_TRUE(IFleetMember::TryAutoJoinFleet(&late));
    EXPECT_FALSE(userInterface.GetHotKeyGroup(5).Contains(&late));
    system.SetActivePlayerIndex(-1);
    // The players are destroyed before the galaxy, so the slot is cleared rather than left
    // pointing at a destroyed player.
    system.normalPlayers[0] = nullptr;
    SetUserInterface(previous);
}

// A ship that joins a fleet by itself jumps with the formation as its leader does and keeps
// station on the leader; one that leaves anchors on its own well again where it stands.
TEST_F(FleetJoiningTest, AJoinerTakesTheLeadersJumpTogetherFlagAndALeaverAnchorsOnItsWell) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    MotionTestEntity& follower = Add(&MotionParts::capitalShip);
    // The formation part is added before the fleet is formed, so it is already there when the
    // ships are given their leader.
    for (MotionTestEntity* ship : {&leader, &follower}) ship->parts.formationMember = true;
    leader.moveWithFormation = true;
    Fleet({&leader, &follower});
    EXPECT_EQ(follower.orders.preAutoActionTarget, &leader) << "a follower keeps station on the leader";
    EXPECT_EQ(leader.orders.preAutoActionTarget, nullptr) << "the leader is not anchored on itself";

    MotionTestEntity& joining = Add(&MotionParts::capitalShip);
    joining.parts.formationMember = true;
    // A follow leg of the joiner is let go: it keeps station instead.
    IMove::MoveSegment follow;
    follow.owner = &joining;
    follow.target = &well;
    follow.follow = true;
    joining.AddMoveSegment(follow, false, true);
    ASSERT_TRUE(IFleetMember::TryAutoJoinFleet(&joining));
    EXPECT_TRUE(joining.moveWithFormation) << "copied from the leader";
    EXPECT_EQ(joining.orders.preAutoActionTarget, &leader);
    // A join may leave the ship with no segments at all, which passes too; only a segment that
    // still follows fails.
    for (const IMove::MoveSegment& segment : joining.GetMoveSegments()) EXPECT_FALSE(segment.follow);

    // Leaving the fleet, the ship anchors on its well with its offset from it.
    joining.PlaceAt(Vector3(120.0f, 0.0f, -40.0f));
    joining.SetFleet(nullptr);
    EXPECT_EQ(joining.orders.preAutoActionTarget, &well);
    // The well is never moved in this test, so the offset equals the ship's own position, (120, 0,
    // -40).
    const Vector3 offset = joining.orders.GetPreAutoActionOffsetVector();
    EXPECT_NEAR(offset.x, 120.0f, 1e-3f);
    EXPECT_NEAR(offset.z, -40.0f, 1e-3f);
    joining.ClearMoveSegments();
}

}  // namespace
}  // namespace Zorv
