#include "game/core/game.h"
#include "game/render/camera_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"

namespace Zorv {

void Game::RenderScene() {
    Galaxy* shown = galaxy.IsStartedUp() ? &galaxy : nullptr;
    g_CameraSystem.UpdateFrame(shown);
    // The galaxy's drawing: the camera's viewport, then after the meshes the near planets.
    if (shown != nullptr && g_CameraSystem.IsCameraActive(0)) g_CameraSystem.RenderNearPlanets();
    // On top: the debug overlay, then the game debug menu.
    if (GameDebug* overlay = GetGameObjectDebug(this)) overlay->Render();
    if (GameDebugMenu* menu = GetGameObjectDebugMenu(this)) menu->Update();
    g_CameraSystem.EndFrame();
}

}  // namespace Zorv
