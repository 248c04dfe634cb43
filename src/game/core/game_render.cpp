#include "game/core/game.h"
#include "game/render/camera_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"

namespace Zorv {

void Game::RenderScene() {
    Galaxy* shown = galaxy.IsStartedUp() ? &galaxy : nullptr;
    g_CameraSystem.UpdateFrame(shown);
    // The galaxy's drawing: the entity meshes of the normal scene, then the near planets.
    if (shown != nullptr && g_CameraSystem.IsCameraActive(0)) {
        // The background stars first, around the first camera.
        starscape.Render(&g_CameraSystem.GetCamera(0));
        g_CameraSystem.GetEntityMeshRenderer(0).Render(false, false);
        g_CameraSystem.RenderNearPlanets();
        // The lens flare last in the normal scene.
        lensFlare.Render();
        // The 2D pass over the scene: the main view's overlays.
        g_CameraSystem.RenderOverlays();
    }
    // On top: the debug overlay, then the game debug menu.
    if (GameDebug* overlay = GetGameObjectDebug(this)) overlay->Render();
    if (GameDebugMenu* menu = GetGameObjectDebugMenu(this)) menu->Update();
    g_CameraSystem.EndFrame();
}

}  // namespace Zorv
