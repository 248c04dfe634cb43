/*
 * Runs MoveToRenderer on a small headless scene and checks the recorded line strips by number,
 * order, size, colour and transform. The fixture puts a star, a planet and two ships before camera
 * 0, swaps several globals for test values and restores them when it ends. Tests fill the camera's
 * visibility lists, the pending cursor action and the fake overlay answers, then call Render for
 * one or both passes. Strips pile up from call to call, so the record is cleared before another
 * drawing is counted. A few helpers, such as the one for ability range circles, are called
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "game/session/game.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/ability_container_definition.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/move_to_renderer.h"
#include "game/render/visibility_system.h"
#include "game/userinput/user_input_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/userinput/cursor.h"
#include "game/window/support/window_defs.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/window/support/hud.h"
#include "support/fake_clock.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim2d_line_record.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

// Answers the renderer's questions from fields that a test sets beforehand. The ring is on and the
// grid off by default, so tests that count other strips switch the ring off first.
class FakeViewQueries : public IMoveToViewQueries {
public:
    // The target is copied out even when the answer is false. The module placement test relies on
    // this: it leaves hasTarget false and still expects the footprint at the target's point.
    bool GetCursorActionInfo(int, CursorTarget& out) const override {
        out = target;
        return hasTarget;
    }
    bool IsGravityWellRingShown(const Entity*, int) const override { return ringShown; }
    bool IsTacticalGridShown(const Entity*, int) const override { return gridShown; }
    // The plane stays at the body's own height, so no circle in these tests is lifted or shrunk;
    // the shrinking itself is checked through GetCrossSectionRadius.
    float GetTargetPlaneHeight(const Entity*, int) const override { return 0.0f; }
    // Fixed radii that differ from the planet's exit radius of 100 and move area of 200, so each
    // recorded circle can be told by its size alone.
    void GetTacticalGridRadii(const Entity*, float& hole, float& half) const override {
        hole = 50.0f;
        half = 150.0f;
    }
    // The entity is ignored: one flag makes every system far at once, which also covers a lane
    // whose two ends are asked about separately.
    bool IsSeenFromAfar(const Entity*) const override { return seenFromAfar; }
    CursorTarget target;
    bool hasTarget = false;
    bool ringShown = true;
    bool gridShown = false;
    bool seenFromAfar = false;
};

MotionParts StarParts() {
    MotionParts parts;
    parts.star = parts.orbitBody = parts.render = true;
    return parts;
}
MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.render = true;
    return parts;
}
// Leaves hyperspace off; the test that orders a ship into another well turns it on for that ship.
// The formationMember part is what lets the formation test make the ship a leader or a follower.
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.order = parts.move = parts.render = parts.playerOwned = parts.formationMember = true;
    return parts;
}

TEST(MoveToCrossSection, ACircleAtAHeightShrinksAndVanishesBeyondItsRadius) {
    struct Case {
        float radius, height, expected;
    };
    // The radius left at a height is sqrt(radius^2 - height^2): for 100 and 60 that is sqrt(10000
    // - 3600) = 80, and the sign of the height does not matter. At a height equal to the radius
    // the circle is a point, and beyond it, as with -120, the result must be 0 and not the root of
    // a negative number.
    const Case cases[] = {{100.0f, 60.0f, 80.0f}, {100.0f, -60.0f, 80.0f}, {100.0f, 0.0f, 100.0f},
                          {100.0f, 100.0f, 0.0f}, {100.0f, -120.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GetCrossSectionRadius(c.radius, c.height), c.expected, 1e-3f) << c.radius << " " << c.height;
    }
}

// A star with one planet (exit radius 100, move area 200) in front of camera 0, a ship of
// player 0 (the active player) and a target beside it in the planet's well; the simulation
// started, the lines recorded and fake overlay rules installed.
class MoveToRendererTest : public testing::Test {
protected:
    MoveToRendererTest() {
        // All definitions are added before LoadRegistry, and the players are created after it. The
        // module serves the placement test and the lane the connection test; both look them up by
        // these names.
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetModuleStandard", "PlanetModuleStandard.entity");
        game.AddDefinition("Lane", "entityType \"PlanetConnection\"\n");
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        // The icon test measures its right edge against this width of 1024, so changing one means
        // changing the other.
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        // The setter returns the pointer it replaces. It is kept because the fake is a member of
        // this fixture, and the renderer must not be left pointing at it once the fixture is gone.
        previousQueries = SetViewQueries(&queries);
        previousUserInterface = GetUserInterface();
        SetUserInterface(&ui);
        wasStarted = TheGame()->isSimulationStarted;
        TheGame()->isSimulationStarted = true;
        savedThickness = g_GameplayConstants->gravWellThickness;
        // Differs from the ordinary width of 1, so the ring test can tell that the thickness was
        // applied and then taken back.
        g_GameplayConstants->gravWellThickness = 2.5f;
        savedMoving = g_HUDColor->travelLineBaseColors[0];
        // Opaque white for moves inside a well: the alpha in a recorded colour then comes from the
        // renderer's own factor, and the blue used for moves to another well stands out.
        g_HUDColor->travelLineBaseColors[0] = Color(1.0f, 1.0f, 1.0f, 1.0f);

        planet.orbitBodyDefinition.moveAreaRadius = 200.0f;
        planet.orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
        // Built after the radii above are set. The module test changes the exit radius later and
        // builds the orbit body anew in the same way.
        planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
        planet.orbitBody->initialRot = Matrix33::Identity();
        savedSpacing = g_MainViewOverlaySystemDef.tacticalGridLineSpacing;
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 100.0f;
        for (MotionTestEntity* e : {&star, &planet, &ship, &target}) e->SetGalaxy(&game.GetGalaxy());
        star.PlaceAt({0, 5000.0f, 20000.0f});
        planet.PlaceAt({0, 5000.0f, 20000.0f});
        planet.SetParent(&star);
        // The ship stands at the planet's centre, so it lies in the plane and needs no height
        // guide. The target is 1000 further along z, which gives the order lines their length.
        ship.PlaceAt({0, 5000.0f, 20000.0f});
        target.PlaceAt({0, 5000.0f, 21000.0f});
        ship.SetParent(&planet);
        target.SetParent(&planet);
        ship.IPlayerOwned::playerOwnerIndex = 0;
        // This radius sets the size of the arrow head (tip at 30, back edge at 15) and is added to
        // each ability range, so many expected numbers below depend on it.
        ship.ISpatial::radius = 30.0f;
    }
    // GoogleTest destroys the fixture even when an ASSERT has left the test early, so the shared
    // state is put back here and does not leak into the next test.
    ~MoveToRendererTest() override {
        // A test that set the pulse leaves the next one a pulse starting now.
        GetLinePulseTimer().Start();
        VisibilitySystem& lists = g_CameraSystem.GetVisibilitySystem(0);
        // The lists hold bare pointers to entities owned by the fixture or by a test, and they
        // belong to the global camera system, which outlives both.
        lists.m_MeshList.clear();
        lists.m_NearPlanets.clear();
        lists.m_IconList.clear();
        g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = false;
        g_DebugMenu->GetItemInfo(DebugMenu::ShowMoveToRenderer).value.SetBool(true);
        g_GameplayConstants->gravWellThickness = savedThickness;
        g_HUDColor->travelLineBaseColors[0] = savedMoving;
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = savedSpacing;
        // The segments point at the ship and its targets, and the ship is linked to its planet.
        // Orders and parents are let go before the members are destroyed, which happens in reverse
        // order of declaration: target, ship, planet, star.
        ship.orders.GetSegments().Clear();
        ui.SetEntityUnderCursor(nullptr);
        TheGame()->isSimulationStarted = wasStarted;
        SetUserInterface(previousUserInterface);
        SetViewQueries(previousQueries);
        ship.SetParent(nullptr);
        target.SetParent(nullptr);
        planet.SetParent(nullptr);
    }
    // Appends a segment and does not replace earlier ones. The order alone draws nothing: the ship
    // must also be in a visibility list or under the cursor, and something must ask for its lines.
    void OrderMove() {
        IOrder::OrderSegment move;
        move.m_owner = &ship;
        move.m_order = OrderType::MOVETOLERANCE;
        move.m_target = &target;
        ship.orders.GetSegments().PushBack(move);
    }
    static int Points(const Prim2DLineRecord::Strip& strip) { return static_cast<int>(strip.points.size()); }

    // Declared first, so it is built before and destroyed after the entities below, which point at
    // its galaxy.
    HeadlessGame game;
    Prim2DLineRecord lines;
    FakeViewQueries queries;
    UserInterface ui;
    MotionTestEntity star{1, StarParts()};
    MotionTestEntity planet{2, PlanetParts()};
    MotionTestEntity ship{3, ShipParts()};
    MotionTestEntity target{4, ShipParts()};
    const IMoveToViewQueries* previousQueries = nullptr;
    UserInterface* previousUserInterface = nullptr;
    bool wasStarted = false;
    float savedThickness = 1.0f;
    Color savedMoving;
    float savedSpacing = 0.0f;
};

TEST_F(MoveToRendererTest, TheGravityWellRingIsDrawnInTheLatePassOnly) {
    // Without the planet in this list there would be no ring to draw; the list stands in for what
    // the camera would have found near it.
    g_CameraSystem.GetVisibilitySystem(0).m_NearPlanets.push_back(&planet);
    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_EQ(Points(lines.strips[0]), 71);
    // Points are relative to the strip's transform, so the length of a single point is the
    // circle's radius although the planet is some 20000 away.
    EXPECT_NEAR(lines.strips[0].points[0].GetLength(), 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(lines.strips[0].width, 2.5f);
    // The thickness is set for the ring and then returned to 1. If the second entry were missing,
    // whatever is drawn next would come out as thick as the ring.
    EXPECT_EQ(lines.widths, (std::vector<float>{2.5f, 1.0f}));
}

TEST_F(MoveToRendererTest, TheGridAddsTheHoleAndMoveAreaCirclesAndTheGrid) {
    g_CameraSystem.GetVisibilitySystem(0).m_NearPlanets.push_back(&planet);
    queries.gridShown = true;
    Render(MoveToRenderPass::Late);
    // The ring, the hole circle, the move-area circle, then the grid's segments.
    ASSERT_GT(lines.strips.size(), 3u);
    EXPECT_NEAR(lines.strips[0].points[0].GetLength(), 100.0f, 1e-3f);
    EXPECT_NEAR(lines.strips[1].points[0].GetLength(), 50.0f, 1e-3f);
    EXPECT_NEAR(lines.strips[2].points[0].GetLength(), 200.0f, 1e-3f);
    // Two points make a straight segment, while a circle has 71. The number of segments is left
    // open because it follows from the line spacing and the grid's extent.
    for (size_t i = 3; i < lines.strips.size(); ++i) EXPECT_EQ(Points(lines.strips[i]), 2);
}

TEST_F(MoveToRendererTest, NothingIsDrawnWhileSwitchedOffOrBeforeTheSimulationStarts) {
    // The scene is prepared with both a ring and an order line that would be drawn, so an empty
    // record can only come from the switch under test.
    g_CameraSystem.GetVisibilitySystem(0).m_NearPlanets.push_back(&planet);
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    OrderMove();
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);

    g_DebugMenu->GetItemInfo(DebugMenu::ShowMoveToRenderer).value.SetBool(false);
    Render(MoveToRenderPass::Early);
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());

    g_DebugMenu->GetItemInfo(DebugMenu::ShowMoveToRenderer).value.SetBool(true);
    TheGame()->isSimulationStarted = false;
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());

    // A system seen from afar gets no overlay.
    TheGame()->isSimulationStarted = true;
    // With the input released the order line is gone anyway, which leaves the ring as the one
    // thing that the far view has to hide.
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = false;
    queries.seenFromAfar = true;
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());
}

TEST_F(MoveToRendererTest, AMoveOrderIsOneLineEndingInAnArrowHeadOfTheMoversRadius) {
    OrderMove();
    queries.ringShown = false;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    // Not highlighted and nothing forces it: no lines.
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());

    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());  // ships draw their orders in the late pass
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 2u);
    // The line stops at the back edge of the triangle: half its radius before the target.
    EXPECT_NEAR(lines.strips[0].points.back().z, 1000.0f - 15.0f, 1e-2f);
    ASSERT_EQ(Points(lines.strips[1]), 4);
    // The tip lies one mover radius ahead of the triangle's origin. The line ends at 1000 - 15 =
    // 985, on the back edge, so line and triangle meet without overlapping.
    EXPECT_NEAR(lines.strips[1].points[0].z, 30.0f, 1e-3f);
    // A ship in no formation that is not sub-selected draws at half alpha.
    EXPECT_EQ(lines.strips[0].color, g_HUDColor->GetTravelLineBaseColor(0, 0.5f).ToARGB());
    // ARGB keeps alpha in its top byte, so the shift compares alpha alone. The check before it
    // takes its expected value from GetTravelLineBaseColor and would still pass if that function
    // ignored the alpha it is given.
    EXPECT_EQ(lines.strips[0].color >> 24, Color(1.0f, 1.0f, 1.0f, 0.5f).ToARGB() >> 24);
}

// A formation's leader draws its orders at the full alpha; a follower at half, as a ship in no
// formation does.
TEST_F(MoveToRendererTest, AFormationLeaderDrawsItsOrdersAtFullAlphaAndAFollowerAtHalf) {
    MotionParts formationParts;
    formationParts.formation = true;
    MotionTestEntity formation{5, formationParts};
    formation.SetGalaxy(&game.GetGalaxy());
    OrderMove();
    queries.ringShown = false;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    struct Case {
        const char* what;
        Entity* leader;
        float alpha;
    };
    // The order matters: membership carries over from one case to the next, so the case without a
    // formation has to come first.
    const Case cases[] = {{"in no formation", nullptr, 0.5f},
                          {"leading its formation", &ship, 1.0f},
                          {"following another", &target, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.leader != nullptr) {
            IFormation::EntityList ships;
            // The leader must itself be in the list of ships. When the ship leads, this push is
            // skipped so that it is not entered twice.
            if (c.leader != &ship) ships.PushBack(c.leader);
            ships.PushBack(&ship);
            formation.IFormation::SetShips(c.leader, ships);
            ASSERT_EQ(ship.IFormationMember::GetFormationLeader(), c.leader);
        }
        lines.Clear();
        Render(MoveToRenderPass::Late);
        ASSERT_FALSE(lines.strips.empty());
        EXPECT_EQ(lines.strips[0].color, g_HUDColor->GetTravelLineBaseColor(0, c.alpha).ToARGB());
    }
    // The formation is local to this test while its ships belong to the fixture, so they are
    // released before the formation is destroyed.
    formation.IFormation::RemoveAllShips(false);
}

// The active player's longest trade path shows, a screen line from each entity to the next,
// only while the pointer rests strictly inside the top bar.
TEST_F(MoveToRendererTest, TheLongestPathShowsWhileThePointerIsInsideTheTopBar) {
    ASSERT_NE(g_Cursor, nullptr);
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.AttachGalaxy(&game.GetGalaxy());
    // Set before Startup, after which the HUD is expected to have this child. A bare window is
    // enough, since the test only needs its area.
    HUD::SetChildMaker(HUD::ChildTop, [] {
        HUD::ChildParts parts;
        parts.window = new Window(u"TopBar");
        return parts;
    });
    WindowDefs defs;
    HUD hud;
    hud.Startup(defs);
    HUD* previousHUD = g_HUD;
    g_HUD = &hud;
    ASSERT_NE(hud.GetChild(HUD::ChildTop), nullptr);
    hud.GetChild(HUD::ChildTop)->SetArea({100, 0, 900, 60});
    Entity* player = game.GetGalaxy().GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(player, nullptr);
    auto& path = player->GetIPlayerPtr()->GetTradeNetwork().longestPath;
    // Three entities give two lines, ship to target and target to star.
    path.PushBack(&ship);
    path.PushBack(&target);
    path.PushBack(&star);
    queries.ringShown = false;
    const Point saved = g_Cursor->position;
    struct Case {
        Point cursor;
        size_t lines;
    };
    // The bar spans x 100 to 900 and y 0 to 60, and its edges count as outside: (101, 1) is in,
    // while x = 100, x = 900, y = 0 and y = 60 are out.
    const Case cases[] = {{{500, 30}, 2}, {{101, 1}, 2}, {{100, 30}, 0}, {{900, 30}, 0},
                          {{500, 0}, 0},  {{500, 60}, 0}, {{500, 300}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.x << "," << c.cursor.y);
        g_Cursor->position = c.cursor;
        lines.Clear();
        Render(MoveToRenderPass::Early);
        EXPECT_EQ(lines.strips.size(), c.lines);
        lines.Clear();
        Render(MoveToRenderPass::Late);
        // Unlike orders and previews, which wait for the late pass, the path is drawn in both.
        EXPECT_EQ(lines.strips.size(), c.lines) << "in either pass";
    }
    g_Cursor->position = saved;
    path.Clear();
    // The global is pointed back at the old HUD before the local one is shut down. The path is
    // emptied because it holds pointers to the fixture's entities.
    g_HUD = previousHUD;
    hud.Shutdown(defs);
    HUD::SetChildMaker(HUD::ChildTop, nullptr);
    controller.ReleaseGalaxy();
}

TEST_F(MoveToRendererTest, AnAttacksLastLegHasNoArrowHeadAndOnlyTheFirstOrderPulses) {
    // The clock is faked so that the position of the pulse, and with it the number of strips, does
    // not depend on how long the test takes.
    ScopedFakeTime time{0};
    GetLinePulseTimer().StartAt(-0.5f);  // halfway: a pulsing world line is 32 strips
    IOrder::OrderSegment move;
    move.m_owner = &ship;
    move.m_order = OrderType::MOVETOLERANCE;
    move.m_target = &target;
    ship.orders.GetSegments().PushBack(move);
    // The copy keeps the owner; only the order type and the target change. The move is now a
    // middle leg, and since the last one is an attack, no leg gets an arrow head.
    IOrder::OrderSegment attack = move;
    attack.m_order = OrderType::ATTACK;
    attack.m_target = &planet;
    ship.orders.GetSegments().PushBack(attack);
    queries.ringShown = false;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    Render(MoveToRenderPass::Late);
    // Not hovered: two plain lines, the attack's without an arrow head.
    ASSERT_EQ(lines.strips.size(), 2u);
    EXPECT_EQ(Points(lines.strips[1]), 2);

    lines.Clear();
    ui.SetEntityUnderCursor(&ship);
    Render(MoveToRenderPass::Late);
    // Hovered: the first order's leg pulses, the attack's does not.
    EXPECT_EQ(lines.strips.size(), 33u);
}

TEST_F(MoveToRendererTest, AMoveIntoAnotherWellIsDrawnInTheHyperspacingColours) {
    MotionTestEntity other{5, PlanetParts()};
    other.SetGalaxy(&game.GetGalaxy());
    other.PlaceAt({3000.0f, 5000.0f, 20000.0f});
    other.SetParent(&star);
    // The target body is not the one whose well the ship is in, and ShipParts leaves this part
    // off, so it is enabled here for the move between wells.
    ship.parts.hyperspace = true;
    const Color savedHyperspacing = g_HUDColor->travelLineBaseColors[1];
    g_HUDColor->travelLineBaseColors[1] = Color(0.0f, 0.0f, 1.0f, 1.0f);
    IOrder::OrderSegment move;
    move.m_owner = &ship;
    move.m_order = OrderType::ATTACK;  // an attack there counts as hyperspacing too
    move.m_target = &other;
    ship.orders.GetSegments().PushBack(move);
    queries.ringShown = false;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    Render(MoveToRenderPass::Late);
    ASSERT_FALSE(lines.strips.empty());
    // Blue shows that the second colour was chosen, and the alpha of 0.5 that a ship outside a
    // formation is dimmed here as well. Only the first strip is checked.
    EXPECT_EQ(lines.strips[0].color, Color(0.0f, 0.0f, 1.0f, 0.5f).ToARGB());
    // The fixture saves only the first travel colour, so this one is restored by the test itself.
    g_HUDColor->travelLineBaseColors[1] = savedHyperspacing;
    other.SetParent(nullptr);
}

TEST_F(MoveToRendererTest, ConnectionsShowInTheEarlyPassWhileAMoveIsPendingUnlessTheSystemIsFar) {
    MotionTestEntity other{5, PlanetParts()};
    other.orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
    other.orbitBody = std::make_unique<TestOrbitBody>(&other, &other.orbitBodyDefinition);
    other.SetGalaxy(&game.GetGalaxy());
    other.PlaceAt({3000.0f, 5000.0f, 20000.0f});
    other.SetParent(&star);
    Entity* player = game.GetPlayerSystem().GetPlayer(0);
    // Both ends are marked explored for player 0, the state in which the lane is expected as a
    // single plain line. The player info has to be set up before it can be marked.
    for (MotionTestEntity* body : {&planet, &other}) {
        body->orbitBody->SetUpPlayerOrbitBodyInfo();
        body->orbitBody->GetPlayerOrbitBodyInfo(player)->isExplored = true;
    }
    Entity* lane = game.Create("Lane");
    ASSERT_NE(lane, nullptr);
    lane->GetIPlanetConnectionPtr()->endA = &planet;
    lane->GetIPlanetConnectionPtr()->endB = &other;
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    controller.AttachGalaxy(&game.GetGalaxy());
    const bool savedSetting = g_Settings->GetBool(68);
    // Switched off so that the pending move is the only thing left that can bring the lanes up.
    g_Settings->SetBool(68, false);
    queries.ringShown = false;

    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());  // neither the setting, the input nor a pending move
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::Move;
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());  // connections belong to the early pass
    Render(MoveToRenderPass::Early);
    ASSERT_EQ(lines.strips.size(), 1u);  // explored ends, no culture seen: one plain lane
    // The points start at one end, so the last x is the distance between the planets. The line
    // runs from centre to centre; the exit radius of 100 is not taken off.
    EXPECT_NEAR(lines.strips[0].points.back().x, 3000.0f, 1e-2f);

    // Both ends in one system seen from afar: hidden.
    lines.Clear();
    queries.seenFromAfar = true;
    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());

    ui.m_PendingCursorAction = PendingCursorAction();
    g_Settings->SetBool(68, savedSetting);
    controller.ReleaseGalaxy();
    // The lane refers to planets that the game did not create, one of them local to this test, so
    // its ends are cleared before it is released.
    lane->GetIPlanetConnectionPtr()->endA = nullptr;
    lane->GetIPlanetConnectionPtr()->endB = nullptr;
    game.Release(lane);
    other.SetParent(nullptr);
}

TEST_F(MoveToRendererTest, TheShipUnderTheCursorIsDrawnOnceAfterTheLists) {
    OrderMove();
    queries.ringShown = false;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    ui.SetEntityUnderCursor(&ship);
    Render(MoveToRenderPass::Late);
    // Forced by the cursor, left out of the mesh list and drawn once on its own.
    EXPECT_EQ(lines.strips.size(), 2u);
}

TEST_F(MoveToRendererTest, OrdersOfAnotherPlayerWithoutSharedVisionAreHidden) {
    OrderMove();
    queries.ringShown = false;
    // Everything else matches a setup that does draw, so the owner alone hides the order. Setting
    // it back to 0 at the end shows the same function answering the other way.
    ship.IPlayerOwned::playerOwnerIndex = 1;
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    g_CameraSystem.GetVisibilitySystem(0).m_MeshList.push_back(&ship);
    Render(MoveToRenderPass::Late);
    EXPECT_TRUE(lines.strips.empty());
    EXPECT_FALSE(IsOrderVisibleToLocalPlayer(&ship));
    ship.IPlayerOwned::playerOwnerIndex = 0;
    EXPECT_TRUE(IsOrderVisibleToLocalPlayer(&ship));
}

TEST_F(MoveToRendererTest, APointInTheMoversWellShowsTheLineTheMarkerAndHeightGuides) {
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::Move;
    queries.ringShown = false;
    queries.hasTarget = true;
    queries.target.m_pActor = &ship;
    queries.target.m_pTarget = &planet;
    queries.target.m_HasPoint = true;
    // The point is relative to the target planet, and its height is passed separately in
    // m_ZOffset. The ship is at the planet's centre, so the line is 500 long less the 15 of the
    // arrow head.
    queries.target.m_Point = {0, 0, 500.0f};
    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());  // previews belong to the late pass
    Render(MoveToRenderPass::Late);
    // On the plane and from the planet's centre: the line and the arrow head only.
    ASSERT_EQ(lines.strips.size(), 2u);
    EXPECT_NEAR(lines.strips[0].points.back().z, 500.0f - 15.0f, 1e-2f);
    EXPECT_EQ(Points(lines.strips[1]), 4);

    // Above half the marker size off the plane: a guide from the plane to the point; the
    // mover standing off the plane gets its own.
    lines.Clear();
    queries.target.m_ZOffset = 100.0f;
    // The planet's plane is at y = 5000, so ship and point are both 100 above it, well past half
    // the marker size of 15. The strips come in the order line, arrow head, mover's guide, point's
    // guide.
    ship.PlaceAt({0, 5100.0f, 20000.0f});
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 4u);
    EXPECT_NEAR(lines.strips[2].points.back().y, 100.0f, 1e-2f);   // from the plane up to the mover
    EXPECT_NEAR(lines.strips[3].points.back().y, 100.0f, 1e-2f);   // from the plane up to the point
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::None;
}

TEST_F(MoveToRendererTest, APointInAnotherWellShowsOnlyItsMarker) {
    MotionTestEntity other{5, PlanetParts()};
    other.SetGalaxy(&game.GetGalaxy());
    other.PlaceAt({3000.0f, 5000.0f, 20000.0f});
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::Move;
    queries.ringShown = false;
    queries.hasTarget = true;
    queries.target.m_pActor = &ship;
    queries.target.m_pTarget = &other;
    queries.target.m_HasPoint = true;
    queries.target.m_Point = {0, 0, 500.0f};
    Render(MoveToRenderPass::Late);
    // The same request aimed at a body whose well the ship is not in: the line and the guides are
    // dropped, and the arrow head stands at the point relative to that body.
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_EQ(Points(lines.strips[0]), 4);
    EXPECT_EQ(lines.strips[0].transform, GetLineTransform(GalaxyPosition(other.Position(), {0, 0, 500.0f})));
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::None;
}

TEST_F(MoveToRendererTest, TargetsWithoutAPathAndUnlimitedAbilitiesGetOneLine) {
    ScopedFakeTime time{0};
    GetLinePulseTimer().StartAt(0.0f);  // the pulse at its start: one section
    MotionTestEntity loose{5, ShipParts()};  // in no gravity well: no path to it
    loose.SetGalaxy(&game.GetGalaxy());
    loose.PlaceAt({500.0f, 5000.0f, 22000.0f});
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::Attack;
    queries.ringShown = false;
    queries.hasTarget = true;
    queries.target.m_pActor = &ship;
    queries.target.m_pTarget = &loose;
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_TRUE(lines.strips[0].isTransformed);  // a world line straight to the target
    // The ship is at z = 20000 and the target at 22000, and world points are relative to the start
    // of the line.
    EXPECT_NEAR(lines.strips[0].points.back().z, 2000.0f, 0.5f);

    lines.Clear();
    queries.target.m_HasNoRangeLimit = true;
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 1u);
    // A strip that is not transformed holds screen positions, so the world distance checked above
    // would mean nothing here.
    EXPECT_FALSE(lines.strips[0].isTransformed);  // on the screen
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::None;
}

TEST_F(MoveToRendererTest, ARallyPointInTheWellIsAnArrowHeadInThePlanetsPlane) {
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::SetRallyPoint;
    queries.ringShown = false;
    queries.hasTarget = true;
    queries.target.m_pActor = &ship;
    queries.target.m_pTarget = &planet;
    queries.target.m_HasPoint = true;
    queries.target.m_Point = {4000.0f, 0, 0};
    queries.target.m_ZOffset = 300.0f;  // the height is not used
    Render(MoveToRenderPass::Late);
    ASSERT_EQ(lines.strips.size(), 1u);
    ASSERT_EQ(Points(lines.strips[0]), 4);
    // The head's origin is one unit short of the point, 4000 - 1 = 3999, and its first corner lies
    // 1000 further out. That size has nothing to do with the mover's radius of 30.
    EXPECT_NEAR(lines.strips[0].points[0].x, 1000.0f, 1e-2f);
    EXPECT_NEAR(lines.strips[0].points[0].y, 0.0f, 1e-2f);
    EXPECT_EQ(lines.strips[0].transform, GetLineTransform(GalaxyPosition(planet.Position(), {3999.0f, 0, 0})));
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::None;
}

TEST_F(MoveToRendererTest, PlacingAModuleShowsItsBandFootprintAndTheResourceAsteroids) {
    // With the fixture's exit radius of 100 the outer edge, 100 - 2500, would be negative. At
    // 10000 the band runs from 1800 to 7500 and the cursor at 3000 is inside it.
    planet.orbitBodyDefinition.hyperspaceExitRadius = 10000.0f;
    planet.orbitBody = std::make_unique<TestOrbitBody>(&planet, &planet.orbitBodyDefinition);
    planet.orbitBody->initialRot = Matrix33::Identity();
    planet.ISpatial::radius = 1000.0f;
    MotionTestEntity asteroid{6, ShipParts()};
    asteroid.SetGalaxy(&game.GetGalaxy());
    asteroid.PlaceAt({2000.0f, 5000.0f, 20000.0f});
    asteroid.ISpatial::radius = 60.0f;
    planet.IPlanet::resources.resourceAsteroids.PushBack(&asteroid);

    ui.m_PendingCursorAction.m_State = PendingCursorActionState::PlaceModule;
    ui.m_PendingCursorAction.m_pPlanet = &planet;
    ui.m_PendingCursorAction.m_ModuleType = EntityDefName(u"PlanetModuleStandard");
    queries.ringShown = false;
    // hasTarget is left false on purpose to show that placing a module needs only the planet and
    // the point, not a valid action target.
    queries.target.m_pTarget = &planet;
    queries.target.m_HasPoint = true;
    queries.target.m_Point = {3000.0f, 0, 0};
    Render(MoveToRenderPass::Early);
    EXPECT_TRUE(lines.strips.empty());
    Render(MoveToRenderPass::Late);
    // The band (planet radius + 800, exit radius - 2500), the footprint at the cursor and
    // twice the asteroid's radius around it (the module extracts metal).
    ASSERT_EQ(lines.strips.size(), 4u);
    EXPECT_NEAR(lines.strips[0].points[0].GetLength(), 1800.0f, 1e-2f);
    EXPECT_NEAR(lines.strips[1].points[0].GetLength(), 7500.0f, 1e-2f);
    EXPECT_NEAR(lines.strips[2].points[0].GetLength(), 450.0f, 1e-2f);
    EXPECT_EQ(lines.strips[2].transform, GetLineTransform(GalaxyPosition(planet.Position(), {3000.0f, 0, 0})));
    EXPECT_NEAR(lines.strips[3].points[0].GetLength(), 120.0f, 1e-2f);
    EXPECT_EQ(lines.strips[3].transform, GetLineTransform(asteroid.Position()));

    // The asteroid is local to this test while the planet outlives it, so its pointer is taken out
    // of the resources.
    planet.IPlanet::resources.resourceAsteroids.Clear();
    ui.m_PendingCursorAction = PendingCursorAction();
}

TEST_F(MoveToRendererTest, IconsWhollyOffTheScreenAreNotVisited) {
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    MotionTestEntity onEdge{8, ShipParts()}, outside{9, ShipParts()};
    for (MotionTestEntity* e : {&onEdge, &outside}) {
        e->SetGalaxy(&game.GetGalaxy());
        e->PlaceAt({0, 5000.0f, 20000.0f});
        e->SetParent(&planet);
        e->IPlayerOwned::playerOwnerIndex = 0;
        // OrderMove gives its order to the fixture's ship only, so each of these gets its own. The
        // two ships differ in nothing but their screen area.
        IOrder::OrderSegment move;
        move.m_owner = e;
        move.m_order = OrderType::MOVETOLERANCE;
        move.m_target = &target;
        e->orders.GetSegments().PushBack(move);
        RenderVisibility& record = e->IRender::GetVisibility(0);
        e->IRender::MarkVisible(0);
        // The record carries the scene's current frame stamp, so that its screen area counts as
        // belonging to this frame.
        record.screenStamp = scene.frameStamp;
        record.isOnScreen = true;
        g_CameraSystem.GetVisibilitySystem(0).m_IconList.push_back(e);
    }
    // The viewport is 1024 wide. An icon whose left edge is at 1024 still touches it and is
    // visited; one starting at 1025 is wholly outside.
    onEdge.IRender::GetVisibility(0).screenArea = Rectangle{1024, 10, 1040, 30};  // touches the right edge
    outside.IRender::GetVisibility(0).screenArea = Rectangle{1025, 10, 1040, 30};
    queries.ringShown = false;
    g_UserInputSystem.m_UserInputs[UserInputID::ShowTravelLines].isDown = true;
    Render(MoveToRenderPass::Late);
    EXPECT_EQ(lines.strips.size(), 2u);  // one ship's line and arrow head
    for (MotionTestEntity* e : {&onEdge, &outside}) {
        e->orders.GetSegments().Clear();
        e->SetParent(nullptr);
    }
}

// An ability entity whose definition places a starbase within 100, 200, 300 and 400.
class RangedAbility : public Entity, public IAbility {
public:
    // The definition comes from a static function because it is needed while the base class is
    // being built, before this object is complete.
    explicit RangedAbility(Entity* owner) : IAbility(this, MakeDefinition()) { m_owner = owner; }
    using Entity::GetIAbilityPtr;
    // The using declaration above keeps Entity's other overloads of this name visible, which the
    // override would otherwise hide.
    IAbility* GetIAbilityPtr() override { return this; }
    static const IAbilityDef* MakeDefinition() {
        // Built once and shared by all instances, so a test may change an ability's level but must
        // leave the definition alone.
        static IAbilityDef def = [] {
            IAbilityDef d;
            // Three levels, counted from 0, make 2 the last one. The fourth range, 400, is there
            // but must not show up as a next level.
            d.maxNumLevels = 3;
            d.m_levelSourceType = IAbilityDef::LevelSourceType::Intrinsic;
            d.m_buffApplyAction.buffInstantActionType = BuffInstantActionType::CreateStarBase;
            for (int i = 0; i < 4; ++i) d.m_buffApplyAction.range.values[i] = 100.0f * static_cast<float>(i + 1);
            return d;
        }();
        return &def;
    }
};

TEST_F(MoveToRendererTest, AbilityRangesShowTheLevelAndTheNextOneBelowTheLast) {
    RangedAbility ability(&ship);
    struct Case {
        int level;
        bool showNextLevel;
        std::vector<float> radii;  // each the range plus the owner's radius of 30
    };
    // At level 1 the range is 200, so the circle is 200 + 30 = 230, and the next level adds 300 +
    // 30 = 330. At level 2 nothing follows, though a value of 400 exists. Level -1 has no circle
    // of its own, so only the next level, 0, can appear with 100 + 30 = 130.
    const Case cases[] = {
        {1, false, {230.0f}},
        {1, true, {230.0f, 330.0f}},
        {2, true, {330.0f}},  // the last level: its own circle only
        {-1, true, {130.0f}}, // not yet available: the circle of level 0
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        lines.Clear();
        ability.level = c.level;
        DrawAbilityRangeCircles(&ability, &ship, c.showNextLevel, Color(1, 1, 1, 1));
        ASSERT_EQ(lines.strips.size(), c.radii.size());
        for (size_t i = 0; i < c.radii.size(); ++i) {
            EXPECT_NEAR(lines.strips[i].points[0].GetLength(), c.radii[i], 1e-2f);
        }
    }
}

TEST_F(MoveToRendererTest, TheInfoCardsAbilityShowsItsRangeWhileItsOwnerIsInTheFrame) {
    FakeRenderScene scene;
    RangedAbility ability(&ship);
    ability.level = 0;
    DetailedInfoCardWindow card;
    DetailedInfoCardWindow* previousCard = g_DetailedInfoCardWindow;
    g_DetailedInfoCardWindow = &card;
    // The true asks the card for the next level as well, which is why two circles are expected at
    // level 0: 100 + 30 and 200 + 30.
    DetailedInfoCardContext context(&ability, 0, true, -1, -1);
    card.ShowContext(context);
    queries.ringShown = false;

    Render(MoveToRenderPass::Late);  // the owner was not seen in this frame
    EXPECT_TRUE(lines.strips.empty());
    // Marks the owner as seen by camera 0 in this frame; nothing else changes between the empty
    // drawing and the one with circles.
    ship.IRender::MarkVisible(0);
    Render(MoveToRenderPass::Early);
    ASSERT_EQ(lines.strips.size(), 2u);  // the card's flag asks for the next level too
    EXPECT_NEAR(lines.strips[0].points[0].GetLength(), 130.0f, 1e-2f);
    EXPECT_NEAR(lines.strips[1].points[0].GetLength(), 230.0f, 1e-2f);

    // The context refers to an ability on the stack, so the card drops it before both go out of
    // scope.
    card.ClearContext();
    g_DetailedInfoCardWindow = previousCard;
}

// A ship whose ability slot 0 holds a starbase-placing ability.
class AbilityShip : public MotionTestEntity {
public:
    AbilityShip() : MotionTestEntity(7, ShipParts()) {
        // By the time this body runs all members are built, so the slot can take the address of
        // the ability declared last.
        abilities.m_abilities[0] = &ability;
        ISpatial::radius = 30.0f;
        IPlayerOwned::playerOwnerIndex = 0;
    }
    // The container would queue its ability for release; this one lives on the stack.
    ~AbilityShip() override { abilities.m_abilities[0] = nullptr; }
    using Entity::GetIAbilityContainerPtr;
    IAbilityContainer* GetIAbilityContainerPtr() override { return &abilities; }
    // Must stay ahead of the container, which is given its address; members are built in the order
    // of their declaration.
    IAbilityContainerDef names;
    IAbilityContainer abilities{this, &names};
    RangedAbility ability{this};
};

TEST_F(MoveToRendererTest, AStarbaseSpotShowsTheRangeAndANonOrbitBodyTargetIsNegative) {
    AbilityShip caster;
    caster.SetGalaxy(&game.GetGalaxy());
    caster.PlaceAt({0, 5000.0f, 20000.0f});
    caster.SetParent(&planet);
    caster.ability.level = 0;
    const Color savedNegative = g_HUDColor->negative;
    g_HUDColor->negative = Color(1.0f, 0.0f, 0.0f, 1.0f);
    ui.m_PendingCursorAction.m_State = PendingCursorActionState::UseAbility;
    ui.m_PendingCursorAction.m_AbilityIndex = 0;
    queries.ringShown = false;
    queries.hasTarget = true;
    queries.target.m_pActor = &caster;
    queries.target.m_pTarget = &planet;
    queries.target.m_HasPoint = true;
    queries.target.m_Point = {0, 0, 2000.0f};
    Render(MoveToRenderPass::Late);
    // The ability's range around the caster, then the line to a circle of the starbase's
    // placement range at the spot.
    ASSERT_EQ(lines.strips.size(), 3u);
    EXPECT_NEAR(lines.strips[0].points[0].GetLength(), 130.0f, 1e-2f);
    // The line stops at the edge of the placement circle, 2000 - 100 = 1900. That circle uses the
    // plain range of 100, while the one around the caster adds its radius to make 130.
    EXPECT_NEAR(lines.strips[1].points.back().z, 2000.0f - 100.0f, 1e-2f);
    ASSERT_EQ(Points(lines.strips[2]), 71);
    EXPECT_NEAR(lines.strips[2].points[0].GetLength(), 100.0f, 1e-2f);
    // The spot is far beyond the caster's circle of 130 and the line still keeps its usual colour:
    // distance does not turn it negative here, the kind of target below does.
    EXPECT_NE(lines.strips[1].color, g_HUDColor->negative.ToARGB());

    // Aimed at a ship: not a place for a starbase.
    lines.Clear();
    queries.target.m_pTarget = &target;
    queries.target.m_HasPoint = false;
    queries.target.m_HasNoRangeLimit = true;
    Render(MoveToRenderPass::Late);
    // The range circle comes first, then a single line. The unlimited range makes it a screen
    // line, and no placement circle is drawn at a ship.
    ASSERT_EQ(lines.strips.size(), 2u);
    EXPECT_FALSE(lines.strips[1].isTransformed);
    EXPECT_EQ(lines.strips[1].color, g_HUDColor->negative.ToARGB());
    EXPECT_NE(lines.strips[0].color, g_HUDColor->negative.ToARGB());  // the range keeps its colour

    g_HUDColor->negative = savedNegative;
    caster.SetParent(nullptr);
    ui.m_PendingCursorAction = PendingCursorAction();
}

// The preview of a squad turning into mines is as large as the spacing of its fighters.
TEST(MoveToSquadMines, TheMinesLieAsFarApartAsTheFightersFlyInFormation) {
    HeadlessGame game;
    game.AddSampleDefinition("SquadA", "Squad.entity",
                             {{"fighterEntityDef \"Fighter\"", "fighterEntityDef \"FighterA\""},
                              {"ability:0 \"SquadAbility\"", "ability:0 \"\""}});
    game.AddSampleDefinition("SquadB", "Squad.entity",
                             {{"fighterEntityDef \"Fighter\"", "fighterEntityDef \"\""},
                              {"ability:0 \"SquadAbility\"", "ability:0 \"\""}});
    // 75 differs both from the sample's 40 and from the fallback of 30 passed below, so a result
    // of 75 can only have come from this fighter's definition.
    game.AddSampleDefinition("FighterA", "Fighter.entity",
                             {{"formationOffsetDistance 40.000000", "formationOffsetDistance 75.0"}});
    game.LoadRegistry();
    Entity* squad = game.Create("SquadA");
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(GetSquadMineSpacing(squad, 30.0f), 75.0f);
    // No fighter type, or no squad at all: the mover's own radius stays.
    EXPECT_EQ(GetSquadMineSpacing(game.Create("SquadB"), 30.0f), 30.0f);
    // A fighter is a valid entity but not a squad, and null is no entity at all. Both must hand
    // the fallback back, so callers need not check first.
    EXPECT_EQ(GetSquadMineSpacing(game.Create("FighterA"), 30.0f), 30.0f);
    EXPECT_EQ(GetSquadMineSpacing(nullptr, 30.0f), 30.0f);
}

}  // namespace
}  // namespace Zorv::Testing
