// A ship changing hands inside a gravity well: the well's per-player records list it under
// its new owner at once, so the players' enemies there follow the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {
namespace {

class GalaxyOwnerChangeWellTest : public CombatGalaxyTest {
protected:
    const PlayerOrbitBodyInfo* Record(int player) {
        return planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(player);
    }
    bool Owns(int player, Entity* ship) {
        const PlayerOrbitBodyInfo* record = Record(player);
        return record != nullptr && record->ownedChildren.Contains(ship);
    }
    bool IsEnemyOf(int player, Entity* ship) {
        const PlayerOrbitBodyInfo* record = Record(player);
        return record != nullptr && record->attackableEnemyChildren.Contains(ship);
    }
};

TEST_F(GalaxyOwnerChangeWellTest, TheWellsRecordsListAShipUnderItsNewOwnerAtOnce) {
    // One record per player, as the galaxy's creation sizes them.
    AllPlayerOrbitBodyInfo& records = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
    records.Resize(2);
    for (int p = 0; p < 2; ++p) records.Get(p)->player = game.GetPlayerSystem().GetPlayer(p);
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, 600.0f));
    MakeFrigate(1, Vector3(0.0f, 0.0f, -600.0f));
    RunTicks(2);
    ASSERT_NE(Record(1), nullptr);
    ASSERT_TRUE(Owns(0, ship));
    ASSERT_FALSE(Owns(1, ship));
    ASSERT_TRUE(IsEnemyOf(1, ship)) << "player 0's ship is player 1's enemy in the well";
    ASSERT_FALSE(IsEnemyOf(0, ship));

    // No tick between: the owner change alone moves it.
    ship->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    EXPECT_FALSE(Owns(0, ship));
    EXPECT_TRUE(Owns(1, ship));
    EXPECT_FALSE(IsEnemyOf(1, ship));
    EXPECT_TRUE(IsEnemyOf(0, ship));
    quiet.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
