// Where a car of a link between two elevators is at a tick: its path chosen by the elevator, the
// link and the car, its cycle moved on by the path's delay, run backwards on a backward path,
// shown only inside the path's visible part, in its lane beside the centre line, and held on
// the elevators' sphere.
#include <gtest/gtest.h>

#include <cmath>

#include "game/render/planet_elevators.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

TEST(PlanetElevatorCarsTest, ACarRunsItsPathsVisiblePartInItsLaneOnTheSphere) {
    HeadlessGame game;
    PlanetElevatorsDef def;
    def.maxTravelTime = 1.0f;  // a cycle of 100 ticks
    def.carPathOffsetDist = 0.5f;
    for (int i = 0; i < PlanetElevatorsDef::kNumCarPaths; ++i) {
        // Visible from 0.2 to 0.8 of the cycle, five ticks ahead; path 7 alone runs backwards.
        def.carPaths.Add(CarPath{0.2f, 0.8f, i != 7, 0.05f});
    }
    const Vector3 start(10.0f, 0.0f, 0.0f), end(0.0f, 10.0f, 0.0f);
    const Vector3 travel(-1.0f, 1.0f, 0.0f), side(0.0f, 0.0f, 1.0f);

    struct Case {
        const char* what;
        int tick, a, b, c;
        bool visible;
        float s;        // the share of the way from start to end
        float lane;     // sideways along the side axis
        bool backward;  // the direction handed back is the travel direction turned round
    };
    const Case cases[] = {
        {"car 0 a sixth of the way", 25, 0, 0, 0, true, 1.0f / 6.0f, 0.0f, false},
        {"car 1 stays on the centre line", 25, 0, 0, 1, true, 1.0f / 6.0f, 0.0f, false},
        {"car 2 one step to the negative side", 25, 0, 0, 2, true, 1.0f / 6.0f, -0.5f, false},
        {"car 3 one step to the positive side", 25, 0, 0, 3, true, 1.0f / 6.0f, 0.5f, false},
        {"car 4 two steps to the negative side", 25, 0, 0, 4, true, 1.0f / 6.0f, -1.0f, false},
        {"car 5 two steps to the positive side", 25, 0, 0, 5, true, 1.0f / 6.0f, 1.0f, false},
        {"a later cycle is the same", 1025, 0, 0, 0, true, 1.0f / 6.0f, 0.0f, false},
        {"half way", 45, 0, 1, 0, true, 0.5f, 0.0f, false},
        {"path 7 (3 + 2 + 2) runs backwards", 25, 3, 2, 2, true, 5.0f / 6.0f, -0.5f, true},
        {"path 7 again (105 + 1 + 1)", 25, 105, 1, 1, true, 5.0f / 6.0f, 0.0f, true},
        {"before the visible part", 14, 0, 0, 0, false, 0.0f, 0.0f, false},
        {"at its start", 15, 0, 0, 0, false, 0.0f, 0.0f, false},
        {"at its end", 75, 0, 0, 0, false, 0.0f, 0.0f, false},
        {"the delay wraps the cycle round", 95, 0, 0, 0, false, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.SetGameTick(c.tick);
        Vector3 direction(0.0f, 0.0f, 0.0f), position(0.0f, 0.0f, 0.0f);
        const bool visible = def.GetCarPosition(direction, position, travel, side, c.a, c.b, c.c, start, end);
        ASSERT_EQ(visible, c.visible);
        if (!visible) continue;
        Vector3 expected = start + (end - start) * c.s + side * c.lane;
        expected = expected * (10.0f / expected.GetLength());
        EXPECT_NEAR(position.x, expected.x, 1e-3f);
        EXPECT_NEAR(position.y, expected.y, 1e-3f);
        EXPECT_NEAR(position.z, expected.z, 1e-3f);
        EXPECT_NEAR(position.GetLength(), 10.0f, 1e-3f);
        const Vector3 way = c.backward ? travel * -1.0f : travel;
        EXPECT_FLOAT_EQ(direction.x, way.x);
        EXPECT_FLOAT_EQ(direction.y, way.y);
    }
}

}  // namespace
}  // namespace Zorv::Testing
