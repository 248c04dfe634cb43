// The game's own ownership services, used when no test installs any: in a started game an
// owner change takes a ship out of its fleet (the others stay), and the owner a hiding entity
// shows the local player is its own only while the sensor system shows everything.
#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/game_ownership_services.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/owned_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

// An entity whose owner no other player knows.
class HiddenOwnerEntity : public OwnedTestEntity {
public:
    // With -1 for every player, the true owner can reach the local player only by a way that does
    // not ask this method.
    int GetPlayerOwnerIndexKnownTo(int) const override { return -1; }
};

class GameOwnershipServicesTest : public HeadlessGameTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use g_Game without
    // checking that the game started.
    void SetUp() override {
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
    }
    void TearDown() override { game.StopGlobalGame(); }
    // The ship and fleet parts both include an owner; they differ in which side of the fleet link
    // the entity takes.
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.fleetMember = parts.playerOwned = true;
        return parts;
    }
    static MotionParts FleetParts() {
        MotionParts parts;
        parts.fleet = parts.playerOwned = true;
        return parts;
    }
};

TEST_F(GameOwnershipServicesTest, WithoutInstalledServicesTheGamesOwnAnswer) {
    OwnershipServices* services = OwnershipServices::Get();
    ASSERT_NE(services, nullptr);
    EXPECT_NE(dynamic_cast<GameOwnershipServices*>(services), nullptr);
    {
        // The recording services install themselves when constructed and step back when destroyed,
        // so the inner block is the whole time they are in force.
        RecordingOwnershipServices installed;
        EXPECT_EQ(OwnershipServices::Get(), &installed);
    }
    EXPECT_EQ(OwnershipServices::Get(), services) << "the game's own again once the test's go";
    EXPECT_FALSE(services->CloseRenameWindow());
    // A null galaxy is allowed and gets the answer false.
    EXPECT_FALSE(services->ShowsEverything(nullptr));
}

TEST_F(GameOwnershipServicesTest, AnOwnerChangeTakesTheShipOutOfItsFleet) {
    // Two ships are needed: one to leave and one to show that the fleet is not simply emptied.
    MotionTestEntity fleet{600, FleetParts()}, a{601, ShipParts()}, b{602, ShipParts()};
    a.playerOwnerIndex = b.playerOwnerIndex = 0;
    a.SetFleet(&fleet);
    b.SetFleet(&fleet);
    ASSERT_EQ(fleet.IFleet::GetShips().Size(), 2);
    // The galaxy is set on ship a alone; the change of b below runs without one.
    a.SetGalaxy(&g_Game->GetGalaxy());
    a.SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(a.GetFleet(), nullptr);
    EXPECT_EQ(b.GetFleet(), &fleet) << "the other ship stays";
    ASSERT_EQ(fleet.IFleet::GetShips().Size(), 1);
    // Even an unchanged index leaves the fleet.
    b.SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, false);
    EXPECT_EQ(b.GetFleet(), nullptr);
    // The entity lets go of the galaxy while it still exists: the locals are destroyed at the end
    // of this body, before TearDown stops the game.
    a.SetGalaxy(nullptr);
}

TEST_F(GameOwnershipServicesTest, TheOwnerKnownToTheLocalPlayerFollowsTheSensorSystemsFullView) {
    // The index picks elements of two lists below, so the test must stop here if there is no
    // active player.
    ASSERT_NE(g_Game->GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(), -1);
    TestPlayers players(g_Game->GetGalaxy(), 4);
    PlayerSystem& system = *g_Game->GetGalaxy().GetPlayerSystem();
    const int active = system.GetActivePlayerIndex();
    // The player system now points at a local object. The entry is set back to null at the end,
    // before players goes out of scope.
    system.normalPlayers[active] = &players[active];
    HiddenOwnerEntity entity;
    entity.playerOwnerIndex = 3;
    entity.SetGalaxy(&g_Game->GetGalaxy());
    // The toggle outlives the test, so its value is kept and put back at the end instead of being
    // assumed false.
    const bool before = GetAllEntitiesVisibleToggle().value;
    GetAllEntitiesVisibleToggle().value = false;
    EXPECT_FALSE(OwnershipServices::Get()->ShowsEverything(&g_Game->GetGalaxy()));
    EXPECT_EQ(entity.GetPlayerOwnerIndexKnownToActivePlayer(), -1);
    GetAllEntitiesVisibleToggle().value = true;
    EXPECT_TRUE(OwnershipServices::Get()->ShowsEverything(&g_Game->GetGalaxy()));
    // With the full view the real index 3 is shown, although the entity still answers -1 to every
    // player.
    EXPECT_EQ(entity.GetPlayerOwnerIndexKnownToActivePlayer(), 3);
    GetAllEntitiesVisibleToggle().value = before;
    system.normalPlayers[active] = nullptr;
    entity.SetGalaxy(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
