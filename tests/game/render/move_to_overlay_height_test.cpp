// The gravity-well overlay and the module placement at a plane height: the grid, its circles
// and the band lift and shrink only in the alternate height mode; a space mine module's
// footprint is eight times its placement radius.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/debug/game_debug_menu.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/move_to_renderer.h"
#include "game/session/game.h"
#include "game/userinput/user_interface.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim2d_line_record.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

class HeightQueries : public IMoveToViewQueries {
public:
    bool GetCursorActionInfo(int, CursorTarget& out) const override {
        out = target;
        return hasTarget;
    }
    bool IsGravityWellRingShown(const Entity*, int) const override { return ringShown; }
    bool IsTacticalGridShown(const Entity*, int) const override { return gridShown; }
    float GetTargetPlaneHeight(const Entity*, int) const override { return height; }
    void GetTacticalGridRadii(const Entity*, float& hole, float& half) const override {
        hole = holeRadius;
        half = halfExtent;
    }
    bool IsSeenFromAfar(const Entity*) const override { return false; }
    CursorTarget target;
    bool hasTarget = false;
    bool ringShown = true;
    bool gridShown = true;
    float height = 0.0f;
    float holeRadius = 50.0f;
    float halfExtent = 150.0f;
};

MotionParts StarParts() {
    MotionParts parts;
    parts.star = parts.orbitBody = parts.render = true;
    return parts;
}
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.order = parts.move = parts.render = parts.playerOwned = true;
    return parts;
}
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.render = true;
    return parts;
}

GalaxyPosition Moved(const GalaxyPosition& p, const Vector3& by) { return GalaxyPosition(p, by); }

// A star and its planet (exit radius 100, move area 200, orientation the identity) in front
// of camera 0, which sits at the origin looking along +z; the simulation started.
class MoveToOverlayHeightTest : public testing::Test {
protected:
    MoveToOverlayHeightTest() {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetModuleStandard", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("PlanetModuleMines", "PlanetModuleStandard.entity",
                                 {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"SPACEMINE\""},
                                  {"placementRadius 450.000000", "placementRadius 40.000000"}});
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        previousQueries = SetViewQueries(&queries);
        previousUserInterface = GetUserInterface();
        SetUserInterface(&ui);
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
        savedSpacing = g_MainViewOverlaySystemDef.tacticalGridLineSpacing;
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 100.0f;

        planet.orbitBodyDefinition.moveAreaRadius = 200.0f;
        planet.orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
        planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
        planet.orbitBody->initialRot = Matrix33::Identity();
        for (MotionTestEntity* e : {&star, &planet}) e->SetGalaxy(&game.GetGalaxy());
        star.PlaceAt({0, 5000.0f, 20000.0f});
        planet.PlaceAt({0, 5000.0f, 20000.0f});
        planet.SetParent(&star);
    }
    ~MoveToOverlayHeightTest() override {
        SetAlternateZ(false);
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = savedSpacing;
        ui.m_PendingCursorAction = PendingCursorAction();
        TheGame()->isSimulationStarted = wasStarted;
        SetUserInterface(previousUserInterface);
        SetViewQueries(previousQueries);
        planet.SetParent(nullptr);
    }
    static void SetAlternateZ(bool on) {
        GameDebugMenu* menu = TheGame()->GetDebugMenu();
        ASSERT_NE(menu, nullptr);
        BoolDebugMenuItem* toggle = menu->FindToggle(u"Alternate Z Interface");
        ASSERT_NE(toggle, nullptr);
        toggle->value = on;
    }
    // The radius of a drawn circle: its first point's distance from its origin.
    static float Radius(const Prim2DLineRecord::Strip& strip) { return strip.points[0].GetLength(); }
    static int Points(const Prim2DLineRecord::Strip& strip) { return static_cast<int>(strip.points.size()); }

    HeadlessGame game;
    Prim2DLineRecord lines;
    HeightQueries queries;
    UserInterface ui;
    MotionTestEntity star{1, StarParts()};
    MotionTestEntity planet{2, PlanetParts()};
    const IMoveToViewQueries* previousQueries = nullptr;
    UserInterface* previousUserInterface = nullptr;
    bool wasStarted = false;
    float savedSpacing = 0.0f;
};

TEST_F(MoveToOverlayHeightTest, WithoutTheHeightModeTheGridAndItsCirclesStayInTheBodysPlane) {
    queries.height = 60.0f;
    RenderOrbitBodyOverlay(&planet, MoveToRenderPass::Late, 1.0f);
    // The ring, the hole circle, the move-area circle, then the grid.
    ASSERT_GT(lines.strips.size(), 3u);
    const float radii[3] = {100.0f, 50.0f, 200.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& circle = lines.strips[static_cast<size_t>(i)];
        EXPECT_EQ(Points(circle), 71);
        EXPECT_NEAR(Radius(circle), radii[i], 1e-3f);
        EXPECT_EQ(circle.transform, GetLineTransform(planet.Position()));
    }
    for (size_t i = 3; i < lines.strips.size(); ++i) {
        EXPECT_EQ(Points(lines.strips[i]), 2);
        EXPECT_EQ(lines.strips[i].transform, GetLineTransform(planet.Position()));
    }
}

TEST_F(MoveToOverlayHeightTest, TheHeightModeLiftsTheGridAndShrinksItsCirclesToTheCrossSection) {
    SetAlternateZ(true);
    queries.height = 60.0f;
    RenderOrbitBodyOverlay(&planet, MoveToRenderPass::Late, 1.0f);
    // The ring, the ring once more, the sphere outline facing the camera, the lifted grid's
    // edge circle (the hole of 50 vanishes at a height of 60), the move-area circle, the grid.
    ASSERT_GT(lines.strips.size(), 5u);
    const GalaxyPosition lifted = Moved(planet.Position(), {0.0f, 60.0f, 0.0f});
    EXPECT_NEAR(Radius(lines.strips[0]), 100.0f, 1e-3f);
    EXPECT_NEAR(Radius(lines.strips[1]), 100.0f, 1e-3f);
    EXPECT_EQ(lines.strips[1].transform, GetLineTransform(planet.Position()));

    // The outline: |d| tan(asin(200 / |d|)) = 200 / sqrt(1 - (200 / |d|)^2) with |d| the
    // camera's distance, in the plane across the view direction.
    const float d = std::sqrt(5000.0f * 5000.0f + 20000.0f * 20000.0f);
    const float x = 200.0f / d;
    const auto& outline = lines.strips[2];
    EXPECT_EQ(Points(outline), 71);
    EXPECT_NEAR(Radius(outline), 200.0f / std::sqrt(1.0f - x * x), 1e-2f);
    const Vector3 view = Vector3(0.0f, 5000.0f, 20000.0f).GetNormalized();
    for (const Vector3& p : outline.points) EXPECT_NEAR(Vector3::Dot(p, view), 0.0f, 1e-2f);
    EXPECT_EQ(outline.transform, GetLineTransform(planet.Position()));

    // sqrt(150^2 - 60^2) = 137.477, 60 above the plane.
    EXPECT_NEAR(Radius(lines.strips[3]), std::sqrt(150.0f * 150.0f - 60.0f * 60.0f), 1e-2f);
    EXPECT_EQ(lines.strips[3].transform, GetLineTransform(lifted));
    EXPECT_NEAR(Radius(lines.strips[4]), 200.0f, 1e-3f);
    EXPECT_EQ(Points(lines.strips[4]), 71);
    EXPECT_EQ(lines.strips[4].transform, GetLineTransform(planet.Position()));
    for (size_t i = 5; i < lines.strips.size(); ++i) {
        EXPECT_EQ(Points(lines.strips[i]), 2);
        EXPECT_EQ(lines.strips[i].transform, GetLineTransform(lifted));
    }

    // A hole that the plane still cuts keeps its circle, shrunk: sqrt(100^2 - 60^2) = 80.
    lines.Clear();
    queries.holeRadius = 100.0f;
    RenderOrbitBodyOverlay(&planet, MoveToRenderPass::Late, 1.0f);
    ASSERT_GT(lines.strips.size(), 6u);
    EXPECT_NEAR(Radius(lines.strips[4]), 80.0f, 1e-2f);
    EXPECT_EQ(lines.strips[4].transform, GetLineTransform(lifted));
    EXPECT_NEAR(Radius(lines.strips[5]), 200.0f, 1e-3f);
}

TEST_F(MoveToOverlayHeightTest, APointPreviewGetsItsHeightGuidesOnlyOutsideTheHeightMode) {
    MotionTestEntity ship{3, ShipParts()};
    ship.SetGalaxy(&game.GetGalaxy());
    ship.IPlayerOwned::playerOwnerIndex = 0;
    ship.ISpatial::radius = 30.0f;
    // 100 above the plane, as is the point: both are further off it than half the marker (15).
    ship.PlaceAt({0, 5100.0f, 20000.0f});
    ship.SetParent(&planet);
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::Move;
    CursorTarget info;
    info.m_pActor = &ship;
    info.m_pTarget = &planet;
    info.m_HasPoint = true;
    info.m_Point = {0, 0, 500.0f};
    info.m_ZOffset = 100.0f;
    struct Case {
        bool heightMode;
        size_t strips;
    };
    // The line and its arrow head, then the mover's guide and the point's guide.
    const Case cases[] = {{false, 4u}, {true, 2u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heightMode);
        SetAlternateZ(c.heightMode);
        lines.Clear();
        RenderActionPreview(info);
        ASSERT_EQ(lines.strips.size(), c.strips);
        EXPECT_EQ(Points(lines.strips[1]), 4);
        if (!c.heightMode) {
            // From the foot on the plane up to the mover, and from the plane up to the point.
            EXPECT_EQ(lines.strips[2].transform, GetLineTransform(planet.Position()));
            EXPECT_NEAR(lines.strips[2].points.back().y, 100.0f, 1e-2f);
            EXPECT_EQ(lines.strips[3].transform, GetLineTransform(Moved(planet.Position(), {0, 0, 500.0f})));
            EXPECT_NEAR(lines.strips[3].points.back().y, 100.0f, 1e-2f);
        }
    }
    ship.SetParent(nullptr);
}

TEST_F(MoveToOverlayHeightTest, ThePlacementBandRisesWithThePlaneAndShrinksOnlyInTheHeightMode) {
    planet.orbitBodyDefinition.hyperspaceExitRadius = 10000.0f;
    planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
    planet.orbitBody->initialRot = Matrix33::Identity();
    planet.ISpatial::radius = 1000.0f;
    queries.height = 600.0f;
    const GalaxyPosition cursor = Moved(planet.Position(), {3000.0f, 0.0f, 0.0f});
    const GalaxyPosition lifted = Moved(planet.Position(), {0.0f, 600.0f, 0.0f});
    struct Case {
        bool heightMode;
        float inner, outer;
    };
    // The band of the standard module: 1000 + 800 and 10000 - 2500; at 600 above the plane
    // sqrt(1800^2 - 600^2) = 1697.056 and sqrt(7500^2 - 600^2) = 7475.961.
    const Case cases[] = {{false, 1800.0f, 7500.0f}, {true, 1697.056f, 7475.961f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heightMode);
        SetAlternateZ(c.heightMode);
        lines.Clear();
        RenderModulePlacement(MoveToRenderPass::Late, &planet, EntityDefName(u"PlanetModuleStandard"), cursor);
        ASSERT_GE(lines.strips.size(), 3u);
        EXPECT_NEAR(Radius(lines.strips[0]), c.inner, 1e-2f);
        EXPECT_NEAR(Radius(lines.strips[1]), c.outer, 1e-2f);
        EXPECT_EQ(lines.strips[0].transform, GetLineTransform(lifted));
        EXPECT_EQ(lines.strips[1].transform, GetLineTransform(lifted));
        // The footprint at the cursor.
        EXPECT_NEAR(Radius(lines.strips[2]), 450.0f, 1e-2f);
        EXPECT_EQ(lines.strips[2].transform, GetLineTransform(cursor));
    }
    // Not in the early pass.
    lines.Clear();
    RenderModulePlacement(MoveToRenderPass::Early, &planet, EntityDefName(u"PlanetModuleStandard"), cursor);
    EXPECT_TRUE(lines.strips.empty());
}

TEST_F(MoveToOverlayHeightTest, ASpaceMineModulesFootprintIsEightTimesItsPlacementRadius) {
    planet.orbitBodyDefinition.hyperspaceExitRadius = 10000.0f;
    planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
    planet.orbitBody->initialRot = Matrix33::Identity();
    planet.ISpatial::radius = 1000.0f;
    const GalaxyPosition cursor = Moved(planet.Position(), {3000.0f, 0.0f, 0.0f});
    RenderModulePlacement(MoveToRenderPass::Late, &planet, EntityDefName(u"PlanetModuleMines"), cursor);
    ASSERT_GE(lines.strips.size(), 3u);
    // 8 x 40.
    EXPECT_NEAR(Radius(lines.strips[2]), 320.0f, 1e-2f);
    EXPECT_EQ(lines.strips[2].transform, GetLineTransform(cursor));
}

}  // namespace
}  // namespace Zorv::Testing
