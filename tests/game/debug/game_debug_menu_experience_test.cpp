// "Give Experience" raises a selected capital ship or titan one level, never past level 9.
#include <gtest/gtest.h>

#include "game/debug/game_debug_menu_items.h"
#include "game/entity/types/ships/large_ship_fixture.h"

namespace Zorv::Testing {
namespace {

// Applies the experience item directly to new capital ships and titans through ActOnEntity, with
// no menu or selection involved. Each case creates an entity, raises it to its starting level,
// lets the item act once and reads the level back.
class GiveExperienceItemTest : public LargeShipTest {
protected:
    GiveEntityExperienceDebugMenuItem item;
};

TEST_F(GiveExperienceItemTest, RaisesCapitalShipsAndTitansOneLevelUpToNine) {
    struct Case {
        bool titan;
        int from;
        int expected;
    };
    // Level 8 rises to 9 and level 9 stays, so each kind is tried on both sides of the limit.
    const Case cases[] = {{false, 0, 1}, {false, 8, 9}, {false, 9, 9}, {true, 0, 1}, {true, 8, 9}, {true, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.titan ? "titan" : "capital ship") << " at level " << c.from);
        if (c.titan) {
            Titan* titan = NewTitan();
            // A new entity starts at level 0.
            if (c.from > 0) titan->RaiseExperienceLevel(c.from);
            item.ActOnEntity(true, *titan);
            EXPECT_EQ(titan->GetExperienceLevel(), c.expected);
        } else {
            CapitalShip* ship = NewCapitalShip();
            if (c.from > 0) ship->RaiseExperienceLevel(c.from, false);
            item.ActOnEntity(true, *ship);
            EXPECT_EQ(ship->GetExperienceLevel(), c.expected);
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
