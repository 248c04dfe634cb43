// Picking beyond the nearest entity on the ray: a planet is taken only where the ray meets
// its sphere before it crosses the planet's grid plane (also a plane the ray's line crosses
// behind the camera), the zoom-to-cursor passes keep the entity nearest the cursor on the
// screen (a fleet's icon standing for its leader), and every accepted entity tells the
// tutorial who owns it. Camera 0 looks straight down at the planet from 2000 above; the
// cursor is at the screen's centre.
#include <gtest/gtest.h>

#include <cfloat>

#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/fleet.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/render_scene.h"
#include "support/cursor_galaxy_test.h"

namespace Zorv {
namespace {

constexpr int kEventEntityUnderCursor = 10;

class PickingPlaneAndZoomTest : public Testing::CursorGalaxyTest {
protected:
    void AddDefinitions() override {
        CursorGalaxyTest::AddDefinitions();
        game.AddSampleDefinition("FleetA", "Fleet.entity");
    }
    void SetUp() override {
        CursorGalaxyTest::SetUp();
        savedScene = g_RenderScene;
        g_RenderScene = &g_CameraSystem;
        game.GetGalaxy().GetTutorial().ClearEvents();
    }
    void TearDown() override {
        g_RenderScene = savedScene;
        planet->GetIOrbitBodyPtr()->SetGridZOffset(0.0f, false);
        CursorGalaxyTest::TearDown();
    }
    // The entity where camera 0's frame draws it, a sphere of the radius.
    static void Place(Entity* entity, const Vector3& at, float radius) {
        entity->GetISpatialPtr()->basis.Pos.SetSectorPosition(at);
        entity->GetISpatialPtr()->radius = radius;
        entity->GetIRenderPtr()->SetRenderBasis(0, entity->GetISpatialPtr()->basis);
    }
    static std::vector<Entity*>& Rendered() { return g_CameraSystem.GetVisibilitySystem(0).m_MeshList; }
    const GalaxyTutorial::Events& Tutorial() { return game.GetGalaxy().GetTutorial().GetEvents(); }

    IRenderScene* savedScene = nullptr;
};

TEST_F(PickingPlaneAndZoomTest, APlanetIsTakenOnlyWhereTheRayMeetsItsSphereBeforeItsGridPlane) {
    // The sphere's top (radius 100) is 1900 along the ray from the camera.
    Place(planet, {0.0f, 0.0f, 0.0f}, 100.0f);
    Rendered() = {planet};
    const struct {
        const char* what;
        float gridHeight;
        bool picked;
    } cases[] = {
        {"the grid plane through the centre lies beyond the sphere's top", 0.0f, true},
        {"a grid plane 50 up still lies beyond the top", 50.0f, true},
        {"a grid plane above the sphere is crossed first", 500.0f, false},
        {"a grid plane above the camera: its line is crossed behind the camera", 3000.0f, false},
    };
    for (const auto& c : cases) {
        planet->GetIOrbitBodyPtr()->SetGridZOffset(c.gridHeight, true);
        ASSERT_FLOAT_EQ(planet->GetIOrbitBodyPtr()->GetGridZOffset(), c.gridHeight) << c.what;
        ui().UpdateEntityUnderCursor(false);
        EXPECT_EQ(ui().GetEntityUnderCursor(), c.picked ? planet : nullptr) << c.what;
    }
}

TEST_F(PickingPlaneAndZoomTest, TheZoomPassKeepsTheIconNearestTheCursorAndAFleetsIconStandsForItsLeader) {
    Frigate* leader = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* member = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Galaxy::EntityList ships;
    ships.PushBack(member);
    ships.PushBack(leader);
    auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
    fleet->SetShips(leader, ships, true);
    ASSERT_EQ(fleet->GetLeader(), leader);
    Rendered().clear();

    // Neither icon lies under the cursor (400, 300): the member's centre is 40 pixels away,
    // the fleet's 8 (centre (408, 300)).
    MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    icons.AddIcon(member, Rectangle{430, 290, 450, 310}, 0.0f, 0.0f, 1.0f, -1);
    icons.AddIcon(fleet, Rectangle{403, 295, 413, 305}, 0.0f, 0.0f, 1.0f, -1);
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), nullptr);
    EXPECT_EQ(ui().m_pEntityUnderCursorForZoomToCursor, nullptr);
    EXPECT_EQ(ui().m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::Invalid);
    EXPECT_EQ(ui().m_pEntityNearestCursor, leader);
    EXPECT_FLOAT_EQ(ui().m_EntityNearestCursorDistance, 8.0f);
    EXPECT_FALSE(Tutorial().happened[kEventEntityUnderCursor]);

    // The fleet's icon under the cursor takes both slots; the nearest entity is its leader.
    MoveCursor(405, 300);
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), fleet);
    EXPECT_EQ(ui().m_pEntityUnderCursorForZoomToCursor, fleet);
    EXPECT_EQ(ui().m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::Icon);
    EXPECT_EQ(ui().m_pEntityNearestCursor, leader);
    EXPECT_FLOAT_EQ(ui().m_EntityNearestCursorDistance, 3.0f);
    EXPECT_TRUE(Tutorial().happened[kEventEntityUnderCursor]);

    // Nothing near: no nearest entity and the largest distance.
    g_CameraSystem.EndFrame();
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().m_pEntityNearestCursor, nullptr);
    EXPECT_EQ(ui().m_EntityNearestCursorDistance, FLT_MAX);
}

TEST_F(PickingPlaneAndZoomTest, AnEntityNoPlayerOwnsTellsTheTutorialOwnerMinusOne) {
    Frigate* owned = MakeFrigate(1, Vector3(0.0f, 500.0f, 0.0f));
    Frigate* unowned = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    unowned->playerOwnerIndex = -1;
    Place(owned, {0.0f, 500.0f, 0.0f}, 50.0f);
    Rendered() = {owned};
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), owned);
    EXPECT_EQ(Tutorial().value, 1);

    // The unowned ship's icon under the cursor is the last one accepted.
    game.GetGalaxy().GetTutorial().ClearEvents();
    g_CameraSystem.GetMainViewIconSystem(0).AddIcon(unowned, Rectangle{390, 290, 410, 310}, 0.0f, 0.0f, 1.0f, -1);
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), unowned);
    EXPECT_TRUE(Tutorial().happened[kEventEntityUnderCursor]);
    EXPECT_EQ(Tutorial().value, -1);
    EXPECT_EQ(Tutorial().defName, unowned->GetDef()->name);
}

}  // namespace
}  // namespace Zorv
