// What the cursor and click tests share: the fight galaxy (two players, player 0 this
// machine's, a planet at the origin and battle-ready frigates) with the game's
// command system, camera 0 looking straight down at the planet from 2000 above through an
// 800 × 600 view (the screen's centre is the planet's centre), the planet near the camera and
// explored, and the cursor, Shift and the cursor buttons as a test sets them. The commands the
// local player sends are taken in order. Every test ends with an empty selection, no pending
// cursor action and the camera, cursor and keys as they were.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/directx/direct_input.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "game/render/camera_system.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "support/combat_galaxy_test.h"

namespace Zorv::Testing {

class CursorGalaxyTest : public CombatGalaxyTest {
protected:
    // A test with definitions of its own adds these first.
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetNear", "Planet.entity",
                                 {{"nullMeshRadius 0.000000", "nullMeshRadius 100.000000"},
                                  {"nullMeshRadius 0.000000", "nullMeshRadius 100.000000"},
                                  {"moveAreaRadius 40000.000000", "moveAreaRadius 1500.000000"}});
    }
    void SetUp() override {
        CombatGalaxyTest::SetUp();
        // The fixture's planet: one the camera is near within 10000, its grid 1500 wide.
        game.Release(planet);
        planet = game.Create("PlanetNear");
        game.AttachCommandSystem();
        rules.planetRadiusMultiplier = 100.0f;
        SetPlanetRuleConstants(&rules);
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        savedBasis = camera.GetBasis();
        savedViewport = camera.GetViewport();
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(LookingDownFrom({0.0f, 2000.0f, 0.0f}));
        savedCursor = g_Cursor->position;
        for (int i = 0; i < 3; ++i) savedButtons[i] = g_Cursor->m_InputStateArray[i];
        for (int i = 0; i < 3; ++i) g_Cursor->m_InputStateArray[i] = Cursor::InputState::Up;
        MoveCursor(400, 300);
        planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        AllPlayerOrbitBodyInfo& views = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
        for (int i = 0; i < views.GetCount(); ++i) views.Get(i)->isExplored = true;
        ui().m_PendingCursorAction = PendingCursorAction();
        ui().m_LastCursorTarget = CursorTarget();
        TakeSent();
    }
    void TearDown() override {
        SetShift(false);
        ui().m_PendingCursorAction = PendingCursorAction();
        ui().m_LastCursorTarget = CursorTarget();
        ui().m_IsBandBoxOn = ui().m_IsBandBoxJustFinished = false;
        ui().bandBoxedEntities.entities.Clear();
        for (Entity** field : {&ui().m_pEntityUnderCursor, &ui().m_pEntityUnderCursorDown,
                               &ui().m_pEntityUnderCursorForHUD, &ui().m_pEntityUnderCursorForZoomToCursor,
                               &ui().m_pEntityNearestCursor}) {
            *field = nullptr;
        }
        g_CameraSystem.GetVisibilitySystem(0).m_MeshList.clear();
        g_CameraSystem.EndFrame();
        g_CameraSystem.GetCameraController(0).zoomFocusPosition = CameraController::ZoomFocusPos();
        g_Selection.SelectOnly(nullptr);
        TakeSent();
        g_CameraSystem.GetCamera(0).SetBasis(savedBasis);
        g_CameraSystem.GetCamera(0).SetViewport(savedViewport);
        g_Cursor->position = savedCursor;
        for (int i = 0; i < 3; ++i) g_Cursor->m_InputStateArray[i] = savedButtons[i];
        SetPlanetRuleConstants(nullptr);
        CombatGalaxyTest::TearDown();
    }

    // Ticks of the galaxy; the players, who own no planet, stay in the game.
    void Run(int ticks) {
        RunTicks(ticks);
        for (int i = 0; i < 2; ++i) game.NormalPlayer(i).SetVictoryStatus(IPlayer::kVictoryStatusPlaying);
    }
    static UserInterface& ui() { return *GetUserInterface(); }
    static void MoveCursor(int x, int y) { g_Cursor->position = Point{x, y}; }
    static void SetShift(bool down) { g_DirectInput.SetKeyState(DirectInput::kLeftShift, down); }
    static void SetButton(int button, bool down) {
        g_Cursor->m_InputStateArray[button] = down ? Cursor::InputState::Down : Cursor::InputState::Up;
    }
    // The camera at the position looking straight down (-y), its up axis along +z.
    static GalaxyBasis LookingDownFrom(const Vector3& at) {
        GalaxyBasis basis;
        basis.Rot.SetRow(0, {1.0f, 0.0f, 0.0f});
        basis.Rot.SetRow(1, {0.0f, 0.0f, 1.0f});
        basis.Rot.SetRow(2, {0.0f, -1.0f, 0.0f});
        basis.Pos.SetSectorPosition(at);
        return basis;
    }
    static void Select(std::initializer_list<Entity*> entities) {
        g_Selection.SelectOnly(nullptr);
        for (Entity* entity : entities) g_Selection.AddEntity(entity);
    }

    // The commands sent since the last call, in order.
    std::vector<std::unique_ptr<Command>> TakeSent() {
        std::vector<std::unique_ptr<Command>> sent;
        if (g_Game == nullptr || TheGame()->commandSystem == nullptr) return sent;
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) sent.emplace_back(pending[i]);
        pending.Clear();
        return sent;
    }
    static std::vector<int> Ids(const std::vector<std::unique_ptr<Command>>& sent) {
        std::vector<int> ids;
        for (const auto& command : sent) ids.push_back(command->commandId);
        return ids;
    }
    template <class C>
    static const C& As(const std::unique_ptr<Command>& command) {
        return static_cast<const C&>(*command);
    }

    PlanetRuleConstants rules;
    GalaxyBasis savedBasis;
    Direct3D::Viewport savedViewport;
    Point savedCursor;
    int savedButtons[3] = {Cursor::InputState::Up, Cursor::InputState::Up, Cursor::InputState::Up};
};

}  // namespace Zorv::Testing
