#include "game/core/game.h"

#include "engine/core/core.h"
#include "game/core/user_interface.h"
#include "game/render/camera_system.h"
#include "game/render/move_to_renderer.h"
#include "game/userinput/user_input_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"

namespace Zorv {

void Game::Render(bool skipOverlays) {
    if (g_Core != nullptr && g_Core->IsStarted()) {
        const float sinceTick = tickTimer.GetElapsedTime();
        timeSinceLastTick = sinceTick > 0.01f ? 0.0f : sinceTick;
        g_UserInputSystem.Update();
    }
    RenderScene();
    // The cursor kind of the frame, unless the overlays are left out.
    if (!skipOverlays) ChooseCursor();
}

void Game::RenderScene() {
    Galaxy* shown = galaxy.IsStartedUp() ? &galaxy : nullptr;
    g_CameraSystem.UpdateFrame(shown);
    // The interface after the camera: the camera keys, the refocus and the cursor's state.
    if (UserInterface* userInterface = GetUserInterface()) userInterface->Update();
    // The cursor's hover feedback of the frame, before anything is drawn.
    OnCursorQuery();
    // The galaxy's drawing: the entity meshes of the normal scene, then the near planets.
    if (shown != nullptr && g_CameraSystem.IsCameraActive(0)) {
        // The background stars first, around the first camera.
        starscape.Render(&g_CameraSystem.GetCamera(0));
        MoveToRenderer::Render(0);
        g_CameraSystem.GetEntityMeshRenderer(0).Render(false, false);
        g_CameraSystem.RenderNearPlanets();
        MoveToRenderer::Render(1);
        // The lens flare last in the normal scene.
        lensFlare.Render();
        // The 2D pass over the scene: the main view's overlays.
        g_CameraSystem.RenderOverlays();
    }
    // On top: the debug overlay, then the game debug menu.
    if (debugOverlay != nullptr) debugOverlay->Render();
    if (debugMenu != nullptr) debugMenu->Update();
    g_CameraSystem.EndFrame();
}

}  // namespace Zorv
