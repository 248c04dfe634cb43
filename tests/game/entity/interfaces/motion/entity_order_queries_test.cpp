// The order queries asked of any entity: the order it carries out and whether the local player
// may see its orders.
#include <gtest/gtest.h>

#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// Asks the two queries of test entities, first the order type with and without an order part, then
// the visibility for a table of active player, owner and shared vision. One ship serves the whole
// table, so each pass sets the active index, the vision pairs and the owner anew before it asks.
MotionParts Ship(bool orders) {
    MotionParts parts;
    parts.capitalShip = parts.playerOwned = true;
    parts.order = orders;
    return parts;
}

TEST(EntityOrderQueries, OrdersAreShownOfTheActivePlayerAndOfPlayersSharingExternalVision) {
    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    galaxy.SetOrbitBodyKnowledge(&knowledge);
    MotionTestEntity ship(1, Ship(true));
    MotionTestEntity unordered(2, Ship(false));
    EXPECT_FALSE(ShouldShowOrdersToActivePlayer(&ship)) << "not in a galaxy";
    ship.SetGalaxy(&galaxy);
    unordered.SetGalaxy(&galaxy);
    EXPECT_EQ(GetCurrentOrderTypeOfEntity(&unordered), -1);
    EXPECT_EQ(GetCurrentOrderTypeOfEntity(&ship), 0);
    EXPECT_FALSE(ShouldShowOrdersToActivePlayer(&unordered));

    struct Case {
        int active, owner;
        bool vision, shown;
    };
    // The third case stores the vision pair (1, 0), owner first, so owner 1's orders are shown to
    // active player 0; the second is the same without the pair. Equal indices count as one's own
    // even at -1, while -1 against a real player does not.
    const Case cases[] = {{0, 0, false, true}, {0, 1, false, false}, {0, 1, true, true},
                          {-1, -1, false, true}, {0, -1, false, false}, {-1, 1, false, false}};
    for (const Case& c : cases) {
        knowledge.localPlayer = c.active;
        galaxy.GetPlayerSystem()->SetActivePlayerIndex(c.active);
        knowledge.vision.clear();
        if (c.vision) knowledge.vision.insert({c.owner, c.active});
        ship.playerOwnerIndex = c.owner;
        EXPECT_EQ(ShouldShowOrdersToActivePlayer(&ship), c.shown) << c.active << " " << c.owner << " " << c.vision;
    }
}

}  // namespace
}  // namespace Zorv
