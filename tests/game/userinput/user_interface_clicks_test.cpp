// The main view's cursor: the grid under it, the entity picked under it, the band box, what a
// click of each button does and which cursor shows. Camera 0 looks straight down at the
// planet, whose centre is the screen's centre.
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/core/settings.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/types/ships/fleet.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/render/move_to_renderer.h"
#include "game/render/render_scene.h"
#include "game/player/player_system.h"
#include "game/userinput/user_input_system.h"
#include "support/cursor_galaxy_test.h"

namespace Zorv {
namespace {

constexpr int kSettingShowTacticalGrid = 92;

class UserInterfaceClicksTest : public Testing::CursorGalaxyTest {
protected:
    void SetUp() override {
        CursorGalaxyTest::SetUp();
        otherPlanet = game.Create("PlanetA");
        otherPlanet->GetISpatialPtr()->basis.Pos.SetSectorPosition(Vector3(60000.0f, 0.0f, 0.0f));
        savedShowGrid = g_Settings->GetBool(kSettingShowTacticalGrid);
    }
    void TearDown() override {
        g_Settings->SetBool(kSettingShowTacticalGrid, savedShowGrid);
        g_UserInputSystem.m_UserInputs[UserInputID::EnableZOffset].isDown = false;
        CursorGalaxyTest::TearDown();
    }
    // The grid's orbit body is the camera's zoom focus.
    void FocusGridOn(Entity* body) {
        CameraController::ZoomFocusPos& focus = g_CameraSystem.GetCameraController(0).zoomFocusPosition;
        focus.isValid = true;
        focus.orbitBody = body;
    }
    // The entity where camera 0's frame draws it, a sphere of the radius.
    static void Place(Entity* entity, const Vector3& at, float radius) {
        entity->GetISpatialPtr()->basis.Pos.SetSectorPosition(at);
        entity->GetISpatialPtr()->radius = radius;
        entity->GetIRenderPtr()->SetRenderBasis(0, entity->GetISpatialPtr()->basis);
    }
    static std::vector<Entity*> Selected() {
        std::vector<Entity*> out;
        for (Entity* e : g_Selection.GetSelectedEntities()) out.push_back(e);
        return out;
    }
    static void Click(int button) { ui().OnCursorClick(button); }

    Entity* otherPlanet = nullptr;
    bool savedShowGrid = false;
};

TEST_F(UserInterfaceClicksTest, LeftClicksSelectFocusOrClear) {
    Frigate* a = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* b = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Run(5);
    Select({a, b});
    // One of several selected: it alone.
    ui().m_pEntityUnderCursor = a;
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a}));
    // Shift on a ship only focuses; on space nothing happens.
    SetShift(true);
    ui().m_pEntityUnderCursor = b;
    Click(0);
    EXPECT_EQ(g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget, b);
    ui().m_pEntityUnderCursor = nullptr;
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a}));
    SetShift(false);
    // The release that ended a band box clicks nothing.
    ui().m_IsBandBoxJustFinished = true;
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a}));
    ui().m_IsBandBoxJustFinished = false;
    // A second click on the lone selected entity moves the camera to it.
    ui().m_pEntityUnderCursor = a;
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a}));
    EXPECT_EQ(g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget, a);
    // Space clears.
    ui().m_pEntityUnderCursor = nullptr;
    Click(0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(TakeSent().empty());
}

// The middle button selects nothing and moves camera 0: it focuses the selection, and a second
// click on the focused sub-selection toggles the zoom level.
TEST_F(UserInterfaceClicksTest, AMiddleClickFocusesTheSelectionThenTogglesTheZoomLevel) {
    Frigate* a = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* b = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Run(5);
    Select({a});
    CameraController& controller = g_CameraSystem.GetCameraController(0);
    ui().m_pEntityUnderCursor = b;
    Click(2);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a}));
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, a);
    ASSERT_NE(g_GameplayConstants, nullptr);
    const float level1 = g_GameplayConstants->zoomDistanceLevel1;
    const float level2 = g_GameplayConstants->zoomDistanceLevel2;
    g_GameplayConstants->zoomDistanceLevel1 = 40000.0f;
    g_GameplayConstants->zoomDistanceLevel2 = 9000.0f;
    // Far out: the toggle goes to level 1; close in: to level 2.
    controller.distanceToTarget = g_GameplayConstants->nearFarThreshold + 1.0f;
    Click(2);
    EXPECT_EQ(controller.zoomFocusPosition.zoomTarget, a);
    EXPECT_FLOAT_EQ(controller.distanceToTarget, 40000.0f);
    controller.distanceToTarget = g_GameplayConstants->nearFarThreshold;
    Click(2);
    EXPECT_FLOAT_EQ(controller.distanceToTarget, 9000.0f);
    g_GameplayConstants->zoomDistanceLevel1 = level1;
    g_GameplayConstants->zoomDistanceLevel2 = level2;
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(UserInterfaceClicksTest, ARightClickGivesTheDefaultOrderOfTheTarget) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Frigate* enemyAway = MakeFrigate(1, Vector3(0.0f, 0.0f, 800.0f));
    enemyAway->SetParent(otherPlanet);
    Run(60);
    Select({own});
    struct Case {
        Entity* target;
        int state;
    };
    // An enemy of another well is not attacked (and this ship cannot go there).
    for (const Case& c : {Case{enemy, PendingCursorActionState::Attack}, Case{enemyAway, PendingCursorActionState::None},
                          Case{planet, PendingCursorActionState::Move}, Case{nullptr, PendingCursorActionState::None}}) {
        EXPECT_EQ(ui().GetDefaultAction(c.target, false).m_State, c.state);
    }
    TakeSent();
    ui().m_pEntityUnderCursor = enemy;
    Click(1);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipsAttackTarget}));
    EXPECT_EQ(*As<SetCapitalShipsAttackTargetCommand>(sent[0]).targetIDs.begin(), enemy->GetEntityID());
    EXPECT_EQ(ui().m_PendingCursorAction.m_State, PendingCursorActionState::None);
}

// A planet's gravity well shows while the cursor points at it, in the main view or in a
// heads-up display window that stands for it.
TEST_F(UserInterfaceClicksTest, TheGravityWellShowsForThePlanetPointedAtInTheMainViewOrAWindow) {
    constexpr int kSettingShowGravWell = 70;
    const bool savedShowWell = g_Settings->GetBool(kSettingShowGravWell);
    g_Settings->SetBool(kSettingShowGravWell, false);
    g_Settings->SetBool(kSettingShowTacticalGrid, false);
    using S = PendingCursorActionState;
    EXPECT_FALSE(ui().IsGravityWellShown(planet, S::None));
    ui().m_pEntityUnderCursor = planet;
    EXPECT_TRUE(ui().IsGravityWellShown(planet, S::None));
    ui().m_pEntityUnderCursor = nullptr;
    ui().m_pEntityUnderCursorForHUD = planet;
    EXPECT_TRUE(ui().IsGravityWellShown(planet, S::None));
    ui().m_pEntityUnderCursorForHUD = nullptr;
    g_Settings->SetBool(kSettingShowGravWell, savedShowWell);
}

// The installed user interface answers the move-to renderer's questions: the grid and ring it
// shows, the grid's height and radii, and what a pending move would aim at.
TEST_F(UserInterfaceClicksTest, TheMoveToRendererAsksTheInstalledUserInterface) {
    const IMoveToViewQueries* queries = MoveToRenderer::GetViewQueries();
    ASSERT_EQ(queries, GetUserInterfaceMoveToQueries());
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(5);
    Select({own});
    FocusGridOn(planet);
    g_Settings->SetBool(kSettingShowTacticalGrid, true);
    planet->GetIOrbitBodyPtr()->SetGridZOffset(40.0f, true);
    using S = PendingCursorActionState;
    EXPECT_TRUE(queries->IsTacticalGridShown(planet, S::Move));
    EXPECT_EQ(queries->IsGravityWellRingShown(planet, S::Move), ui().IsGravityWellShown(planet, S::Move));
    EXPECT_FLOAT_EQ(queries->GetTargetPlaneHeight(planet, S::Move), ui().GetGridZOffset(planet, S::Move));
    float hole = -1.0f, half = -1.0f, inner = 0.0f, outer = 0.0f;
    queries->GetTacticalGridRadii(planet, hole, half);
    ui().GetGridRingRadii(inner, outer, planet);
    EXPECT_FLOAT_EQ(hole, inner);
    EXPECT_FLOAT_EQ(half, outer);
    EXPECT_GT(half, hole);
    // Over empty space near the planet a move aims at the grid under the cursor.
    MoveCursor(500, 300);
    ui().m_pEntityUnderCursor = nullptr;
    CursorTarget info;
    ASSERT_TRUE(queries->GetCursorActionInfo(S::Move, info));
    EXPECT_EQ(info.m_pActor, own);
    EXPECT_EQ(info.m_pTarget, planet);
    EXPECT_TRUE(info.m_HasPoint);
    // Without a selection nothing would carry it out.
    g_Selection.SelectOnly(nullptr);
    EXPECT_FALSE(queries->GetCursorActionInfo(S::Move, info));
    // Other answers installed by a test stay; the user interface takes its own back only when
    // none are installed.
    MoveToRenderer::SetViewQueries(nullptr);
    SetUserInterface(GetUserInterface());
    EXPECT_EQ(MoveToRenderer::GetViewQueries(), queries);
}

TEST_F(UserInterfaceClicksTest, ARightClickOnSpaceMovesToTheGridPointWithItsHeight) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(5);
    Select({own});
    FocusGridOn(planet);
    g_Settings->SetBool(kSettingShowTacticalGrid, true);
    planet->GetIOrbitBodyPtr()->SetGridZOffset(40.0f, true);
    ASSERT_TRUE(UserInterface::IsCameraNearPlanet(planet));
    ASSERT_TRUE(ui().IsTacticalGridShown(planet, PendingCursorActionState::None));
    TakeSent();
    MoveCursor(500, 300);
    ui().m_pEntityUnderCursor = nullptr;
    SetShift(false);
    Click(1);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::SetCapitalShipsMoveToTarget}));
    const auto& move = As<SetCapitalShipsMoveToTargetCommand>(sent[0]);
    EXPECT_EQ(move.targetID, planet->GetEntityID());
    EXPECT_TRUE(move.useTargetOffset);
    EXPECT_TRUE(move.stopAllOrders);
    const Vector3 up = planet->GetIRenderPtr()->GetBasisForCamera(0).Rot.GetUp();
    const Vector3 point = ui().m_LastCursorTarget.m_Point;
    EXPECT_GT(point.GetLength(), 1.0f);
    EXPECT_NEAR((move.targetOffset - (point + up * 40.0f)).GetLength(), 0.0f, 0.01f);

    // Without a mover (or a rally point to set) the click cancels the pending move; the
    // empire window's empty space gives nothing.
    g_Selection.SelectOnly(nullptr);
    g_UserActionSystem->SetPendingActionState(PendingCursorActionState::Move);
    Click(1);
    EXPECT_EQ(ui().m_PendingCursorAction.m_State, PendingCursorActionState::None);
    ui().OnEntityClicked(nullptr, 1, UserInterface::EntityUnderCursorContext::EmpireWindow, -1);
    EXPECT_TRUE(TakeSent().empty());
}

// A right click on space while an order other than a move waits for its target gives nothing
// and leaves that order waiting; a waiting move is replaced by the move to the point.
TEST_F(UserInterfaceClicksTest, ARightClickOnSpaceKeepsAWaitingOrderOtherThanAMove) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(5);
    Select({own});
    FocusGridOn(planet);
    g_Settings->SetBool(kSettingShowTacticalGrid, true);
    ASSERT_TRUE(UserInterface::IsCameraNearPlanet(planet));
    MoveCursor(500, 300);
    ui().m_pEntityUnderCursor = nullptr;
    TakeSent();
    using S = PendingCursorActionState;
    for (int state : {S::UseAbility, S::Attack, S::Ping, S::SetRallyPoint}) {
        ui().m_PendingCursorAction.m_State = state;
        ui().OnEntityClicked(nullptr, 1, UserInterface::EntityUnderCursorContext::MainView, -1);
        EXPECT_TRUE(TakeSent().empty()) << state;
        EXPECT_EQ(ui().m_PendingCursorAction.m_State, state) << "still waiting";
    }
    ui().m_PendingCursorAction.m_State = S::Move;
    ui().OnEntityClicked(nullptr, 1, UserInterface::EntityUnderCursorContext::MainView, -1);
    EXPECT_EQ(Ids(TakeSent()), (std::vector<int>{CommandId::SetCapitalShipsMoveToTarget}));
    ui().m_PendingCursorAction = PendingCursorAction();
}

TEST_F(UserInterfaceClicksTest, TheGridRingAndTheHeightDrag) {
    struct Ring {
        float radius;
        float height;
        float expected;
    };
    for (const Ring& r : {Ring{5.0f, 3.0f, 4.0f}, Ring{5.0f, -3.0f, 4.0f}, Ring{5.0f, 5.0f, 0.0f},
                          Ring{5.0f, 7.0f, 0.0f}, Ring{0.0f, 0.0f, 0.0f}, Ring{-2.0f, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(UserInterface::GetRingRadiusAtHeight(r.radius, r.height), r.expected) << r.radius << " " << r.height;
    }
    // Without an active player there is no grid.
    PlayerSystem& players = game.GetPlayerSystem();
    players.SetActivePlayerIndex(-1);
    FocusGridOn(planet);
    EXPECT_EQ(ui().GetGridPlanet(), nullptr);
    players.SetActivePlayerIndex(0);
    EXPECT_EQ(ui().GetGridPlanet(), planet);

    // The camera looks level at the planet from 5000 away; dragging the height raises the
    // grid where the cursor points above the planet's centre.
    IOrbitBody& body = *planet->GetIOrbitBodyPtr();
    g_Settings->SetBool(kSettingShowTacticalGrid, true);
    g_UserInputSystem.m_UserInputs[UserInputID::EnableZOffset].isDown = true;
    GalaxyBasis level;
    level.Pos.SetSectorPosition({0.0f, 0.0f, -5000.0f});
    g_CameraSystem.GetCamera(0).SetBasis(level);
    g_CameraSystem.GetCameraController(0).distanceToTarget = 10000.0f;
    ui().m_GridCursorOffset = Vector3();
    struct Drag {
        int cursorY;
        float stored;  // roughly
        float counted;
    };
    // 69 is below a hundredth of 10000: stored, but the grid counts as level.
    for (const Drag& d : {Drag{290, 69.0f, 0.0f}, Drag{200, 690.0f, 690.0f}}) {
        body.SetGridZOffset(0.0f, true);
        MoveCursor(400, d.cursorY);
        ui().UpdateGridCursor();
        EXPECT_NEAR(body.GetGridZOffset(), d.counted, 5.0f) << d.cursorY;
        body.SetGridZOffset(body.GetGridZOffset(), true);
        if (d.counted == 0.0f) {
            ui().UpdateGridCursor();  // the same drag again from the stored, now counted, height
        }
    }
    // Far up (2000 above the centre): it stops at the grid radius.
    MoveCursor(400, 1);
    for (int i = 0; i < 3; ++i) ui().UpdateGridCursor();
    EXPECT_FLOAT_EQ(body.GetGridZOffset(), body.GetMoveAreaRadius());
    // Without the height key the drag stops and the grid point follows the cursor instead.
    g_UserInputSystem.m_UserInputs[UserInputID::EnableZOffset].isDown = false;
    ui().UpdateGridCursor();
    EXPECT_FLOAT_EQ(body.GetGridZOffset(), body.GetMoveAreaRadius());
}

TEST_F(UserInterfaceClicksTest, TheCursorTargetIsFrozenWhileTheRightButtonIsHeld) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(5);
    Select({own});
    FocusGridOn(planet);
    MoveCursor(500, 300);
    const CursorTarget first = ui().GetCursorTarget(planet, PendingCursorActionState::Move);
    ASSERT_EQ(first.m_pTarget, planet);
    ASSERT_TRUE(first.m_HasPoint);
    EXPECT_EQ(first.m_pActor, own);
    SetButton(1, true);
    MoveCursor(300, 200);
    const CursorTarget held = ui().GetCursorTarget(planet, PendingCursorActionState::Move);
    EXPECT_EQ(held.m_Point, first.m_Point);
    SetButton(1, false);
    const CursorTarget moved = ui().GetCursorTarget(planet, PendingCursorActionState::Move);
    EXPECT_NE(moved.m_Point, first.m_Point);
    // Over an entity the target is the entity, never a point.
    ui().m_pEntityUnderCursor = own;
    const CursorTarget onShip = ui().GetCursorTarget(planet, PendingCursorActionState::Move);
    EXPECT_EQ(onShip.m_pTarget, own);
    EXPECT_FALSE(onShip.m_HasPoint);
    // No order: no actor, no target.
    EXPECT_EQ(ui().GetCursorTarget(planet, PendingCursorActionState::None).m_pTarget, nullptr);
}

TEST_F(UserInterfaceClicksTest, TheCursorFollowsTheOrder) {
    Frigate* own = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* enemy = MakeFrigate(1, Vector3(0.0f, 0.0f, 900.0f));
    Run(60);
    Select({own});
    using K = Cursor::RenderState;
    using S = PendingCursorActionState;
    struct Kind {
        int state;
        int kind;
    };
    for (const Kind& k : {Kind{S::None, K::Default}, Kind{S::Attack, K::RightClickAttack}, Kind{S::Move, K::RightClickMove},
                          Kind{S::UseAbility, K::Default}, Kind{S::SetRallyPoint, K::Default}, Kind{S::Ping, K::Default}}) {
        PendingCursorAction action;
        action.m_State = k.state;
        EXPECT_EQ(UserInterface::GetCursorKindForAction(action), k.kind) << k.state;
    }
    ui().m_pEntityUnderCursor = enemy;
    EXPECT_EQ(ui().ChooseCursorKind(), K::RightClickAttack);
    SetShift(true);
    EXPECT_EQ(ui().ChooseCursorKind(), K::Focus);
    SetShift(false);
    ui().m_PendingCursorAction.m_State = S::Attack;
    EXPECT_EQ(ui().ChooseCursorKind(), K::Attack);
    ui().m_pEntityUnderCursor = own;
    EXPECT_EQ(ui().ChooseCursorKind(), K::InvalidAction);
    ui().m_pEntityUnderCursor = nullptr;
    EXPECT_EQ(ui().ChooseCursorKind(), K::Attack);
    EXPECT_TRUE(TakeSent().empty());
    // The game's frame shows it.
    const int savedKind = g_Cursor->renderState;
    TheGame()->ChooseCursor();
    EXPECT_EQ(g_Cursor->GetRenderState(), K::Attack);
    g_Cursor->renderState = savedKind;
}

TEST_F(UserInterfaceClicksTest, PickingTakesTheNearestLivingEntityOnTheRayAndIconsOverIt) {
    Frigate* low = MakeFrigate(0, Vector3(0.0f, 500.0f, 0.0f));
    Frigate* high = MakeFrigate(0, Vector3(0.0f, 1000.0f, 0.0f));
    Frigate* twin = MakeFrigate(0, Vector3(0.0f, 1000.0f, 0.0f));
    Frigate* behind = MakeFrigate(0, Vector3(0.0f, 2100.0f, 0.0f));
    // The camera's frame draws them where they stand.
    IRenderScene* savedScene = g_RenderScene;
    g_RenderScene = &g_CameraSystem;
    Place(low, {0.0f, 500.0f, 0.0f}, 50.0f);
    Place(high, {0.0f, 1000.0f, 0.0f}, 50.0f);
    Place(twin, {0.0f, 1000.0f, 0.0f}, 50.0f);
    Place(behind, {0.0f, 2100.0f, 0.0f}, 500.0f);
    auto& rendered = g_CameraSystem.GetVisibilitySystem(0).m_MeshList;
    rendered = {behind, low, high, twin};
    game.GetGalaxy().GetTutorial().ClearEvents();
    ui().UpdateEntityUnderCursor(false);
    // The nearer of the two at one distance that comes first in the list; never the one
    // behind the camera.
    EXPECT_EQ(ui().GetEntityUnderCursor(), high);
    EXPECT_EQ(ui().m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::MainView);
    EXPECT_TRUE(game.GetGalaxy().GetTutorial().GetEvents().happened[10]);
    EXPECT_EQ(game.GetGalaxy().GetTutorial().GetEvents().value, 0);

    // A dead ship is not picked.
    high->GetIDamagePtr()->IsDead = true;
    twin->GetIDamagePtr()->IsDead = true;
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), low);
    high->GetIDamagePtr()->IsDead = twin->GetIDamagePtr()->IsDead = false;

    // Of two icons under the cursor the later wins, also over the ray's entity.
    MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    icons.AddIcon(twin, Rectangle{390, 290, 410, 310}, 0.0f, 0.0f, 1.0f, -1);
    icons.AddIcon(low, Rectangle{395, 295, 420, 320}, 0.0f, 0.0f, 1.0f, -1);
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), low);
    EXPECT_EQ(ui().m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::Icon);

    // A band box over 2 × 2 pixels clears every pick; one 2 pixels high does not.
    ui().m_IsBandBoxOn = true;
    ui().m_ButtonDownPositions[0] = Point{397, 297};
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), nullptr);
    EXPECT_EQ(ui().m_EntityUnderCursorContext, UserInterface::EntityUnderCursorContext::Invalid);
    ui().m_ButtonDownPositions[0] = Point{397, 298};
    ui().UpdateEntityUnderCursor(false);
    EXPECT_EQ(ui().GetEntityUnderCursor(), low);
    ui().m_IsBandBoxOn = false;
    g_RenderScene = savedScene;
}

TEST_F(UserInterfaceClicksTest, TheBandBoxTakesTouchingIconsAndMarksTheSelection) {
    Frigate* a = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* b = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Run(5);
    MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    // The box runs from (100, 100) to the cursor at (200, 150).
    icons.AddIcon(a, Rectangle{200, 150, 230, 170}, 0.0f, 0.0f, 1.0f, -1);  // touches at a corner
    icons.AddIcon(b, Rectangle{201, 100, 230, 120}, 0.0f, 0.0f, 1.0f, -1);  // one pixel off
    ui().m_IsBandBoxOn = true;
    ui().m_ButtonDownPositions[0] = Point{100, 100};
    MoveCursor(200, 150);
    ASSERT_TRUE(ui().IsBandBoxActive());
    ui().UpdateBandBoxedEntities();
    ASSERT_EQ(ui().bandBoxedEntities.entities.Size(), 1);
    EXPECT_EQ(*ui().bandBoxedEntities.entities.Begin(), a);
    ui().UpdateSelectionMarks();
    EXPECT_TRUE(a->GetIUserInterfacePtr()->m_IsBandBoxed);
    EXPECT_FALSE(a->GetIUserInterfacePtr()->m_IsBandBoxedThisUpdate);
    // A drag of 2 pixels or less on an axis is no box.
    MoveCursor(200, 102);
    EXPECT_FALSE(ui().IsBandBoxActive());
    ui().UpdateBandBoxedEntities();
    EXPECT_TRUE(ui().bandBoxedEntities.entities.IsEmpty());
    ui().m_IsBandBoxOn = false;

    Select({b});
    ui().UpdateSelectionMarks();
    EXPECT_TRUE(b->GetIUserInterfacePtr()->m_IsSelected);
    EXPECT_FALSE(b->GetIUserInterfacePtr()->m_IsSelectedThisUpdate);
}

// The game's cursor handlers drive the band box and the clicks: a press and a release at the
// cursor, with the frame's band-box update between them.
class GameCursorClicksTest : public UserInterfaceClicksTest {
protected:
    void TearDown() override {
        for (int button = 0; button < 3; ++button) {
            TheGame()->cursor.isButtonUp[button] = true;
            TheGame()->cursor.pressPositions[button] = Point{-1, -1};
        }
        TheGame()->cursor.isBandBoxOn = TheGame()->cursor.isBandBoxJustFinished = false;
        TheGame()->cursor.pressedEntity = nullptr;
        UserInterfaceClicksTest::TearDown();
    }
    // Left press at the start, the cursor moved to the end and the frame's band box taken,
    // then the release there.
    void Drag(Point from, Point to) {
        MoveCursor(from.x, from.y);
        g_Game->OnCursorDown(0);
        MoveCursor(to.x, to.y);
        ui().UpdateBandBoxedEntities();
        g_Game->OnCursorUp(0);
    }
    void SetUp() override {
        UserInterfaceClicksTest::SetUp();
        a = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
        b = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
        other = MakeFrigate(0, Vector3(600.0f, 0.0f, -900.0f));
        Run(5);
        MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
        icons.AddIcon(a, Rectangle{90, 90, 101, 101}, 0.0f, 0.0f, 1.0f, -1);
        icons.AddIcon(b, Rectangle{103, 103, 110, 110}, 0.0f, 0.0f, 1.0f, -1);
    }
    Entity* a = nullptr;
    Entity* b = nullptr;
    Entity* other = nullptr;
};

TEST_F(GameCursorClicksTest, ASmallDragSelectsTheBoxAndItsClickSelectsNothing) {
    Select({other});
    Drag({100, 100}, {104, 104});
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a, b}));
    EXPECT_FALSE(ui().m_IsBandBoxOn);
    EXPECT_FALSE(ui().m_IsBandBoxJustFinished);
    EXPECT_EQ(ui().m_ButtonDownPositions[0], (Point{-1, -1}));
    // With Shift the camera goes to the first boxed entity and the selection stays.
    SetShift(true);
    Select({other});
    Drag({100, 100}, {104, 104});
    EXPECT_EQ(Selected(), (std::vector<Entity*>{other}));
    EXPECT_EQ(g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget, a);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GameCursorClicksTest, ADragOfTwoPixelsIsAClick) {
    Select({other});
    // Two pixels high: no box; the release is a click on empty space, which clears.
    Drag({100, 100}, {104, 102});
    EXPECT_TRUE(Selected().empty());
    // Six pixels: a band box, and its release is no click.
    Select({other});
    Drag({100, 100}, {106, 106});
    EXPECT_EQ(Selected(), (std::vector<Entity*>{a, b}));
}

TEST_F(GameCursorClicksTest, TheRightButtonCancelsAStartingBandBox) {
    Select({other});
    MoveCursor(100, 100);
    g_Game->OnCursorDown(0);
    EXPECT_TRUE(ui().m_IsBandBoxOn);
    g_Game->OnCursorDown(1);
    EXPECT_FALSE(ui().m_IsBandBoxOn);
    MoveCursor(110, 110);
    ui().UpdateBandBoxedEntities();
    EXPECT_TRUE(ui().bandBoxedEntities.entities.IsEmpty());
    g_Game->OnCursorUp(0);
    g_Game->OnCursorUp(1);
    EXPECT_EQ(Selected(), (std::vector<Entity*>{other}));
    // No band box starts while an order waits for its click.
    ui().m_PendingCursorAction.m_State = PendingCursorActionState::Move;
    g_Game->OnCursorDown(0);
    EXPECT_FALSE(ui().m_IsBandBoxOn);
}

class OrdersAtAPointTest : public UserInterfaceClicksTest {
protected:
    void AddDefinitions() override {
        CursorGalaxyTest::AddDefinitions();
        game.AddSampleDefinition("Extractor", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("Factory", "PlanetModuleShipFactory.entity");
    }
    // A finished module of the planet owned by player 0.
    Entity* MakeModule(const std::string& definition) {
        Entity* module = game.Create(definition);
        module->GetIPlayerOwnedPtr()->SetPlayerOwner(0, IPlayerOwned::kReasonOrdinary, true);
        module->GetIPlanetModulePtr()->m_pPlanet = planet;
        if (IChild* child = module->GetIChildPtr()) child->SetParent(planet);
        if (IBuildOverTime* build = module->GetIBuildOverTimePtr()) build->FinishConstruction(nullptr);
        return module;
    }
};

TEST_F(OrdersAtAPointTest, OrdersThatCannotGoToThePointSendNothing) {
    CursorTarget point;
    point.m_pTarget = planet;
    point.m_HasPoint = true;
    point.m_Point = Vector3(300.0f, 0.0f, 0.0f);
    CursorTarget noPoint = point;
    noPoint.m_HasPoint = false;
    Frigate* ship = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Run(5);
    struct Case {
        const char* what;
        int state;
        const char16_t* module;
        bool selectShip;
        const CursorTarget* target;
    };
    using S = PendingCursorActionState;
    const Case cases[] = {
        {"a resource extractor", S::PlaceModule, u"Extractor", false, &point},
        {"a move without movers", S::Move, u"", false, &point},
        {"a move to no point", S::Move, u"", true, &noPoint},
        {"a rally point without a builder", S::SetRallyPoint, u"", true, &point},
        {"an ability without one", S::UseAbility, u"", true, &point},
        {"an attack", S::Attack, u"", true, &point},
    };
    for (const Case& c : cases) {
        g_Selection.SelectOnly(c.selectShip ? ship : nullptr);
        PendingCursorAction action;
        action.m_State = c.state;
        action.m_pPlanet = planet;
        action.m_ModuleType = EntityDefName(c.module);
        ui().PerformPendingActionAtPoint(action, *c.target);
        EXPECT_TRUE(TakeSent().empty()) << c.what;
    }
}

TEST_F(OrdersAtAPointTest, ARightClickOnSpaceSetsAWeaponlessFactorysRallyPoint) {
    Entity* factory = MakeModule("Factory");
    Run(5);
    // The planet builds for the factory: the ticks left it without an owner.
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    Select({factory});
    ASSERT_EQ(Selected(), (std::vector<Entity*>{factory}));
    ASSERT_TRUE(UserInterface::CanSetRallyPoint());
    FocusGridOn(planet);
    MoveCursor(500, 300);
    TakeSent();
    Click(1);
    const auto sent = TakeSent();
    ASSERT_EQ(Ids(sent), (std::vector<int>{CommandId::MoveToRallyPoint}));
    const auto& rally = As<MoveToRallyPointCommand>(sent[0]);
    EXPECT_EQ(rally.targetID, planet->GetEntityID());
    EXPECT_TRUE(rally.useTargetOffset);
    EXPECT_GT(rally.targetOffset.GetLength(), 1.0f);
    EXPECT_EQ(rally.rallySettingPlayerIndex, 0);
    // With no target the rally point is cleared.
    UserActionSystem::ApplySetRallyPoint(nullptr, nullptr);
    const auto cleared = TakeSent();
    ASSERT_EQ(Ids(cleared), (std::vector<int>{CommandId::MoveToRallyPoint}));
    EXPECT_EQ(As<MoveToRallyPointCommand>(cleared[0]).targetID, -1);
    EXPECT_FALSE(As<MoveToRallyPointCommand>(cleared[0]).useTargetOffset);
}

class FleetClicksTest : public UserInterfaceClicksTest {
protected:
    void AddDefinitions() override {
        CursorGalaxyTest::AddDefinitions();
        game.AddSampleDefinition("FleetA", "Fleet.entity");
    }
};

TEST_F(FleetClicksTest, AFleetStandsForItsLeaderAndMembersButIsNeverBoxed) {
    Frigate* leader = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    Frigate* member = MakeFrigate(0, Vector3(300.0f, 0.0f, -900.0f));
    Run(5);
    Galaxy::EntityList ships;
    ships.PushBack(member);
    ships.PushBack(leader);
    auto* fleet = static_cast<Fleet*>(game.Create("FleetA"));
    fleet->SetShips(leader, ships, true);
    ASSERT_EQ(fleet->GetLeader(), leader);
    const UserInterface::EntityList clicked =
        ui().GetClickedEntities(fleet, UserInterface::EntityUnderCursorContext::Icon, -1);
    EXPECT_EQ(std::vector<Entity*>(clicked.begin(), clicked.end()), (std::vector<Entity*>{leader, member}));
    EXPECT_TRUE(ui().GetClickedEntities(leader, UserInterface::EntityUnderCursorContext::MainView, -1).IsEmpty());

    // Under the cursor the fleet is aimed at through its leader.
    Select({member});
    FocusGridOn(planet);
    ui().m_pEntityUnderCursor = fleet;
    const CursorTarget target = ui().GetCursorTarget(planet, PendingCursorActionState::Move);
    EXPECT_EQ(target.m_pTarget, leader);
    EXPECT_FALSE(target.m_HasPoint);

    // The band box never takes a fleet's icon, only its members' own.
    MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    icons.AddIcon(fleet, Rectangle{100, 100, 120, 120}, 0.0f, 0.0f, 1.0f, -1);
    ui().m_IsBandBoxOn = true;
    ui().m_ButtonDownPositions[0] = Point{90, 90};
    MoveCursor(130, 130);
    ui().UpdateBandBoxedEntities();
    EXPECT_TRUE(ui().bandBoxedEntities.entities.IsEmpty());
    ui().m_IsBandBoxOn = false;
    ui().m_pEntityUnderCursor = nullptr;
}

TEST_F(UserInterfaceClicksTest, AnEmpireWindowRowStandsForItsStackedEntities) {
    ASSERT_NE(planet->GetIEmpireWindowPtr(), nullptr);
    Frigate* stacked = MakeFrigate(0, Vector3(0.0f, 0.0f, -900.0f));
    const int context = UserInterface::EntityUnderCursorContext::EmpireWindow;
    EXPECT_TRUE(ui().GetClickedEntities(planet, context, 0).IsEmpty());
    planet->GetIEmpireWindowPtr()->rows[1].stackedEntities.PushBack(stacked);
    const UserInterface::EntityList row = ui().GetClickedEntities(planet, context, 1);
    EXPECT_EQ(std::vector<Entity*>(row.begin(), row.end()), (std::vector<Entity*>{planet, stacked}));
    // Only from the empire window; a row that does not exist gives nothing (and is reported).
    EXPECT_TRUE(ui().GetClickedEntities(planet, UserInterface::EntityUnderCursorContext::MainView, 1).IsEmpty());
    quiet.Clear();
    EXPECT_TRUE(ui().GetClickedEntities(planet, context, -1).IsEmpty());
    EXPECT_EQ(quiet.CountAsserts(u"empireWindowContext != EmpireWindowInfoContext::Invalid"), 1);
    EXPECT_TRUE(ui().GetClickedEntities(planet, context, 2).IsEmpty());
    planet->GetIEmpireWindowPtr()->rows[1].stackedEntities.Clear();
}

}  // namespace
}  // namespace Zorv
