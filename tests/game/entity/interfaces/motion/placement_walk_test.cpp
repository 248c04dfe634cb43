#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::WellTestFixture;

GalaxyPosition At(float x, float y, float z) {
    GalaxyPosition p;
    p.SetSectorPosition({x, y, z});
    return p;
}

// Inside the ring but blocked, the walk steps in the well's plane along two draws' mix of
// the placement axes, by a drawn step length.
TEST(PlacementWalkTest, ABlockedStartInsideTheRingStepsInThePlacementPlane) {
    WellTestFixture well;
    well.CapitalShip({0, 0, 400}, 5.0f);
    RandomStream stream;
    stream.Seed(11);
    RandomStream replay = stream;
    const float a = 2.0f * replay.GetRandomFloat() - 1.0f;
    const float b = 2.0f * replay.GetRandomFloat() - 1.0f;
    const float step = 100.0f + replay.GetRandomFloat() * (200.0f - 100.0f);
    const Vector3 expected(a * step, 0.0f, 400.0f + b * step);
    // Only an exact blocker at the start: any step of 100 or more clears it.
    GalaxyPosition out;
    ASSERT_TRUE(well.Well().FindPlacement(out, stream, 0.0f, 5000.0f, 100.0f, 200.0f, At(0, 0, 400), 50.0f));
    const Vector3 got = GalaxyPosition().GetVectorTo(out);
    ASSERT_GE(std::max(std::abs(a), std::abs(b)) * step, 60.0f) << "the seed's first step must clear the blocker";
    EXPECT_NEAR(got.x, expected.x, 0.01f);
    EXPECT_NEAR(got.y, 0.0f, 0.01f);
    EXPECT_NEAR(got.z, expected.z, 0.01f);
    EXPECT_EQ(replay.GetRandomFloat(), stream.GetRandomFloat());
}

// With ships ignored, titans and frigates do not block either; without, every kind does.
TEST(PlacementWalkTest, IgnoringShipsPassesTitansAndFrigatesButNotStarbases) {
    struct Case {
        const char* kind;
        MotionParts parts;
        bool clearWhenShipsIgnored;
    };
    MotionParts titan, frigate, starBase;
    titan.titan = true;
    frigate.frigate = true;
    starBase.starBase = true;
    const Case cases[] = {{"titan", titan, true}, {"frigate", frigate, true}, {"starbase", starBase, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WellTestFixture well;
        well.Add(c.parts, {300, 0, 0}, 20.0f);
        EXPECT_FALSE(well.Well().IsPlacementClear(At(330, 0, 0), nullptr, false, 15.0f));
        EXPECT_EQ(well.Well().IsPlacementClear(At(330, 0, 0), nullptr, true, 15.0f), c.clearWhenShipsIgnored);
    }
}

// The placement distance lies between the body's surface and the edge of the well.
TEST(PlacementWalkTest, ThePlacementDistanceIsTheLargerOfSurfaceAndEdge) {
    WellTestFixture well(1000.0f);
    well.body->ISpatial::radius = 100.0f;
    struct Case {
        float inner, outer, expected;
    };
    const Case cases[] = {{0.0f, 300.0f, 700.0f}, {0.0f, 950.0f, 100.0f}, {50.0f, 880.0f, 150.0f}, {0.0f, 0.0f, 1000.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(well.Well().GetPlacementDistance(c.inner, c.outer), c.expected) << c.inner << " " << c.outer;
    }
}

}  // namespace
}  // namespace Zorv
