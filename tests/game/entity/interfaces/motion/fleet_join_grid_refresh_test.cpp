// A ship that joins a fleet by itself takes its leader's jump-with-the-formation setting, and
// the action grid, which shows that setting, is rebuilt; without a formation part on either
// side nothing is copied and the grid stays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_chat_window.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Runs an automatic fleet join with the formation part present or absent on either side, and reads
// back the joiner's flag and the grid rebuilds counted by a recording chat window. The fixture
// keeps one planet with player records, where ships of player 0 are added and a single leader is
// wrapped in a fleet. A leader has to be in its fleet, at the same planet, before the join is
// tried.
class FleetJoinGridRefreshTest : public testing::Test {
protected:
    FleetJoinGridRefreshTest() : well(400, WellParts()) {
        g_TimeSystem->SetGameTime(0, 0.0);
        well.SetGalaxy(&galaxy);
        well.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    // The fleets let go of their ships first, while both still exist. Then each ship drops its
    // orders and leaves the well, so that no link between them is left when the members are
    // destroyed.
    ~FleetJoinGridRefreshTest() override {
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
    MotionTestEntity& Add(bool formationMember) {
        MotionParts parts;
        parts.move = parts.shipPhysics = parts.fleetMember = parts.order = parts.playerOwned = true;
        parts.capitalShip = true;
        parts.formationMember = formationMember;
        auto& ship = *ships.emplace_back(
            std::make_unique<MotionTestEntity>(static_cast<int>(ships.size()) + 1, parts, nullptr, 1.0f, nullptr));
        ship.SetGalaxy(&galaxy);
        ship.playerOwnerIndex = 0;
        ship.SetParent(&well);
        return ship;
    }
    void Fleet(MotionTestEntity* leader) {
        MotionParts parts;
        parts.fleet = parts.playerOwned = true;
        auto& fleet = *fleets.emplace_back(std::make_unique<MotionTestEntity>(600 + static_cast<int>(fleets.size()), parts));
        Galaxy::EntityList list;
        list.PushBack(leader);
        fleet.IFleet::SetShips(leader, list, false);
    }

    // Members are destroyed in reverse order, so fleets and ships go before the well, and the
    // galaxy goes last. The entities are handed plain pointers to the galaxy and the well, which
    // must therefore outlive them.
    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 2};
    MotionTestEntity well;
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    std::vector<std::unique_ptr<MotionTestEntity>> fleets;
};

TEST_F(FleetJoinGridRefreshTest, TheGridIsRebuiltWhenTheJoinerCopiesTheLeadersFormationSetting) {
    struct Case {
        const char* what;
        bool joinerInFormation, leaderInFormation;
        int rebuilds;
        bool joinerMovesWithFormation;
    };
    // The leader's flag is always true and the joiner's starts false, so a true result can only be
    // a copy. The join itself succeeds in all three cases; only the first copies the flag and
    // rebuilds the grid once.
    const Case cases[] = {
        {"both keep formation", true, true, 1, true},
        {"the leader has no formation part", true, false, 0, false},
        {"the joiner has no formation part", false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MotionTestEntity& leader = Add(c.leaderInFormation);
        leader.moveWithFormation = true;
        Fleet(&leader);
        MotionTestEntity& joining = Add(c.joinerInFormation);
        joining.moveWithFormation = false;
        // A fresh recorder for each case starts its count at zero, after the leader's fleet has
        // been formed.
        Testing::RecordingChatWindow hud;
        ASSERT_TRUE(IFleetMember::TryAutoJoinFleet(&joining));
        EXPECT_EQ(hud.actionGridRebuilds, c.rebuilds);
        EXPECT_EQ(joining.moveWithFormation, c.joinerMovesWithFormation);
        // The next case's fleet is the only one at the well.
        fleets.back()->IFleet::RemoveAllShips(false);
    }
}

}  // namespace
}  // namespace Zorv
