// The path a preview draws to a target in another gravity well: one screen line per orbit body
// of the route, ending at the route's last body rather than at the target.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/move_to_renderer.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/prim2d_line_record.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

MotionParts BodyParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = parts.render = true;
    return parts;
}
MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.order = parts.playerOwned =
        parts.render = true;
    return parts;
}

const Color kBase{1.0f, 0.0f, 0.0f, 1.0f};
const Color kPulse{0.0f, 1.0f, 0.0f, 1.0f};

// Three explored planets 3000 apart in a row joined by lanes, 20000 in front of camera 0
// (at the origin, looking along +z); a ship of player 0 at the first, a target beside the last.
class MoveToPathPreviewTest : public testing::Test {
protected:
    MoveToPathPreviewTest() : ship(1, ShipParts()), target(2, ShipParts()) {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        savedBasis = camera.GetBasis();
        savedViewport = camera.GetViewport();
        savedFov = camera.GetFieldOfView();
        savedNear = camera.GetNearPlane();
        savedFar = camera.GetFarPlane();
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());

        galaxy.SetOrbitBodyKnowledge(&knowledge);
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(std::make_unique<MotionTestEntity>(100 + i, BodyParts()));
            MotionTestEntity& body = *bodies.back();
            body.SetGalaxy(&galaxy);
            body.PlaceAt(Vector3(-3000.0f + 3000.0f * static_cast<float>(i), 0.0f, 20000.0f));
            body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
            knowledge.explored.insert({&body, 0});
        }
        for (int i = 0; i < 2; ++i) {
            lanes.push_back(std::make_unique<MotionTestEntity>(500 + i, LaneParts()));
            Connect(*lanes.back(), *bodies[static_cast<size_t>(i)], *bodies[static_cast<size_t>(i + 1)]);
        }
        for (MotionTestEntity* e : {&ship, &target}) {
            e->SetGalaxy(&galaxy);
            e->playerOwnerIndex = 0;
            e->physicsDefinition.maxAccelerationLinear = 10.0f;
            e->physicsDefinition.maxSpeedLinear = 100.0f;
        }
        ship.PlaceAt(Vector3(-3000.0f, 200.0f, 20000.0f));
        ship.SetParent(bodies[0].get());
        target.PlaceAt(Vector3(3000.0f, 400.0f, 20000.0f));
        target.SetParent(bodies[2].get());
    }
    ~MoveToPathPreviewTest() override {
        ship.SetParent(nullptr);
        target.SetParent(nullptr);
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        camera.SetViewport(savedViewport);
        if (savedFar > savedNear) camera.SetProjection(savedFov, savedNear, savedFar);
        camera.SetBasis(savedBasis);
    }
    static Vector3 Pixel(const GalaxyPosition& p) {
        Point point;
        EXPECT_TRUE(GetMainCamera().ProjectToScreen(p, point));
        return {static_cast<float>(point.x), static_cast<float>(point.y), 0.0f};
    }
    static void ExpectPixel(const Vector3& actual, const Vector3& expected) {
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
    }

    HeadlessGame game;
    Prim2DLineRecord lines;
    Galaxy galaxy;
    TestPlayers players{galaxy, 1};
    FakeOrbitBodyKnowledge knowledge;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
    MotionTestEntity ship;
    MotionTestEntity target;
    GalaxyBasis savedBasis;
    Direct3D::Viewport savedViewport;
    float savedFov = 0.0f, savedNear = 0.0f, savedFar = 0.0f;
};

TEST_F(MoveToPathPreviewTest, APathIsOneScreenLinePerOrbitBodyEndingAtTheLastBody) {
    const GalaxyPosition start = ship.Position();
    RenderPath(&ship, &target, start, 0, kBase, kPulse);
    // The route from the first planet's well: the second planet, then the third.
    ASSERT_EQ(lines.strips.size(), 2u);
    for (const auto& strip : lines.strips) {
        EXPECT_FALSE(strip.isTransformed);
        ASSERT_EQ(strip.points.size(), 2u);
        EXPECT_EQ(strip.color, kBase.ToARGB());
    }
    ExpectPixel(lines.strips[0].points[0], Pixel(start));
    ExpectPixel(lines.strips[0].points[1], Pixel(bodies[1]->Position()));
    ExpectPixel(lines.strips[1].points[0], Pixel(bodies[1]->Position()));
    ExpectPixel(lines.strips[1].points[1], Pixel(bodies[2]->Position()));
    EXPECT_NE(Pixel(bodies[2]->Position()).y, Pixel(target.Position()).y);

    // No player, or no source: nothing.
    lines.Clear();
    RenderPath(&ship, &target, start, -1, kBase, kPulse);
    EXPECT_TRUE(lines.strips.empty());
}

TEST_F(MoveToPathPreviewTest, WithoutARouteTheLineRunsStraightToTheDestinationInTheWorld) {
    // Nothing explored: no route, whatever the reason, is one world line to the target.
    knowledge.explored.clear();
    RenderPath(&ship, &target, ship.Position(), 0, kBase, kPulse);
    ASSERT_FALSE(lines.strips.empty());
    for (const auto& strip : lines.strips) EXPECT_TRUE(strip.isTransformed);
    // The strips run from the start to the target: 6000 across and 200 up.
    const Vector3 whole = ship.Position().GetVectorTo(target.Position());
    const Vector3 last = lines.strips.back().points.back();
    EXPECT_NEAR((last - whole).GetLength(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace Zorv::Testing
