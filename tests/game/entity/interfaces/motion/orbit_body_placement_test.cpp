/*
 * Places objects in the ring around an orbit body and checks which spots count as clear. The
 * fixture holds a well at the origin and two random streams in the same state, so a test can tell
 * whether the code under test drew a number and can replay the draw itself. Ships, a starbase or a
 * planet module are then set around the well, and the position found, or the clear or blocked
 * answer, is compared with distances worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/planets/planet_modules.h"
#include "support/report_recorder.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;
using Testing::WellTestFixture;

GalaxyPosition At(float x, float y, float z) {
    GalaxyPosition p;
    p.SetSectorPosition({x, y, z});
    return p;
}

float Distance(const GalaxyPosition& a, const GalaxyPosition& b) { return a.GetVectorTo(b).GetLength(); }

class PlacementTest : public testing::Test {
protected:
    PlacementTest() {
        stream.Seed(5);
        copy = stream;
    }
    // Whether the stream has drawn since the fixture seeded it.
    bool HasDrawn() {
        // Both streams are copied before drawing, so asking the question moves neither of them on;
        // differing next numbers mean that the stream has advanced.
        RandomStream probe = copy;
        RandomStream now = stream;
        return probe.GetRandomFloat() != now.GetRandomFloat();
    }
    WellTestFixture well;
    RandomStream stream;
    RandomStream copy;
};

TEST_F(PlacementTest, AValidStartIsTakenAsItIsWithoutADraw) {
    well.CapitalShip({600, 0, 0}, 10.0f);
    GalaxyPosition out = At(1, 2, 3);
    // The start is 400 from the centre, inside the ring of 300 to 800, and about 721 from the
    // ship, far more than the clearance of 50.
    EXPECT_TRUE(well.Well().FindPlacement(out, stream, 300.0f, 800.0f, 10.0f, 20.0f, At(0, 0, 400), 50.0f));
    EXPECT_EQ(out, At(0, 0, 400));
    EXPECT_FALSE(HasDrawn());
}

TEST_F(PlacementTest, OutsideTheRingTheWalkGoesStraightInOrOut) {
    // Beyond the ring: each step moves towards the centre by 10 to 20.
    GalaxyPosition out;
    // The last step begins above 500 and takes off at most 20, so the walk ends between 480 and
    // 500.
    ASSERT_TRUE(well.Well().FindPlacement(out, stream, 300.0f, 500.0f, 10.0f, 20.0f, At(0, 0, 600), 1.0f));
    EXPECT_FLOAT_EQ(out.SectorPosition.x, 0.0f);
    EXPECT_LE(out.SectorPosition.z, 500.0f);
    EXPECT_GE(out.SectorPosition.z, 480.0f);
    // Inside: away from the centre.
    ASSERT_TRUE(well.Well().FindPlacement(out, stream, 300.0f, 500.0f, 10.0f, 20.0f, At(-250, 0, 0), 1.0f));
    const Vector3 v = At(0, 0, 0).GetVectorTo(out);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    EXPECT_LE(v.x, -300.0f);
    EXPECT_GE(v.x, -320.0f);
}

TEST_F(PlacementTest, FailureLogsOnceAndLeavesTheOutputAlone) {
    // A starbase-sized ship covers the whole ring.
    well.CapitalShip({0, 0, 0}, 5000.0f);
    GalaxyPosition out = At(7, 8, 9);
    ReportRecorder reports;
    // The start lies in the ring, but 400 from the centre of a ship of radius 5000, so it is deep
    // inside that ship.
    EXPECT_FALSE(well.Well().FindPlacement(out, stream, 300.0f, 500.0f, 10.0f, 20.0f, At(0, 0, 400), 50.0f));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"AI player couldn't find place for object!!!\n"}));
    EXPECT_EQ(out, At(7, 8, 9));
}

TEST_F(PlacementTest, ClearanceIgnoresTheGivenEntityAndShipsOnRequest) {
    MotionTestEntity& ship = well.CapitalShip({400, 0, 0}, 10.0f);
    MotionParts base;
    base.starBase = true;
    MotionTestEntity& starBase = well.Add(base, {0, 0, 400}, 10.0f);
    IOrbitBody& body = well.Well();
    EXPECT_FALSE(body.IsPlacementClear(At(420, 0, 0), nullptr, false, 20.0f));
    // The same spot passes once the blocking ship is the entity to ignore, as when a ship's own
    // position is tested.
    EXPECT_TRUE(body.IsPlacementClear(At(420, 0, 0), &ship, false, 20.0f));
    EXPECT_TRUE(body.IsPlacementClear(At(420, 0, 0), nullptr, true, 20.0f));
    // A starbase always counts.
    EXPECT_FALSE(body.IsPlacementClear(At(0, 0, 420), nullptr, true, 20.0f));
    EXPECT_TRUE(body.IsPlacementClear(At(0, 0, 420), &starBase, true, 20.0f));
    // Distance is to the surface: 20 from the centre less 10 is 10, not below 10.
    EXPECT_TRUE(body.IsPlacementClear(At(0, 0, 420), nullptr, true, 10.0f));
}

TEST_F(PlacementTest, ARingOfNoWidthPutsRandomPositionsOnItsCircle) {
    // The random tries pass extra u x (max - min) = 0.
    const GalaxyPosition p = GetRandomPositionAroundOrbitBody(well.body.get(), stream, 400.0f, 400.0f, 0.0f);
    EXPECT_NEAR(Distance(p, At(0, 0, 0)), 400.0f, 0.01f);
    EXPECT_NEAR(p.SectorPosition.y, 0.0f, 0.001f);
}

TEST_F(PlacementTest, ARandomPositionDrawsOnceAndTurnsTheThirdRowAboutUp) {
    const GalaxyPosition p = GetRandomPositionAroundOrbitBody(well.body.get(), stream, 100.0f, 50.0f, 80.0f);
    // The copy still stands at the seed, so it yields the same number that the call used for its
    // angle.
    RandomStream expected = copy;
    const float angle = expected.GetRandomFloat() * 360.0f * 0.0174532924f;
    // Distance 100 + min(50, 80).
    EXPECT_NEAR(Distance(p, At(0, 0, 0)), 150.0f, 0.01f);
    // The forward row (0, 0, 1) turned right-handed about +y.
    Matrix33 rotation;
    rotation.SetRotationAxisAngle({0, 1, 0}, angle);
    Vector3 v(0, 0, 1);
    v *= rotation;
    EXPECT_NEAR(p.SectorPosition.x, v.x * 150.0f, 0.01f);
    EXPECT_NEAR(p.SectorPosition.z, v.z * 150.0f, 0.01f);
    // Equal next numbers show that the call drew once, just as the replay did.
    EXPECT_EQ(expected.GetRandomFloat(), stream.GetRandomFloat());
}

TEST_F(PlacementTest, AModuleCountsWithItsPlacementRadius) {
    IPlanetModuleDefinition moduleDefinition;
    moduleDefinition.placementRadius = 100.0f;
    MotionParts parts;
    parts.planetModule = true;
    auto module = std::make_unique<MotionTestEntity>(99, parts, &moduleDefinition);
    // The spatial radius differs widely from the placement radius, so the checks below reveal
    // which one counts: with 1 the first spot would be 149 away and clear.
    module->ISpatial::radius = 1.0f;
    module->PlaceAt({0, 0, 400});
    PlanetModules modules(well.body.get(), nullptr);
    modules.allModules.PushBack(module.get());
    well.body->modules = &modules;
    // 550 - 400 - 100 leaves 50, below the 60 asked for; at 561 it leaves 61, which is enough.
    EXPECT_FALSE(well.Well().IsPlacementClear(At(0, 0, 550), nullptr, false, 60.0f));
    EXPECT_TRUE(well.Well().IsPlacementClear(At(0, 0, 561), nullptr, false, 60.0f));
    EXPECT_FLOAT_EQ(well.Well().GetPlacementDistance(0.0f, 300.0f), 700.0f);
    // The fixture's body outlives these locals, so its pointer to them is taken back before they
    // go.
    modules.allModules.Clear();
    well.body->modules = nullptr;
}

}  // namespace
}  // namespace Zorv
