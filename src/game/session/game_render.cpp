#include "game/session/game.h"
#include "engine/file/data_file_system.h"

#include "engine/core/core.h"
#include "engine/render/prim2d.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "game/userinput/user_interface.h"
#include "game/render/camera_system.h"
#include "game/render/move_to_renderer.h"
#include "game/render/post_process.h"
#include "game/render/skybox_renderer.h"
#include "game/userinput/user_input_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/window/support/front_end.h"

namespace Zorv {

void Game::Render(bool skipOverlays) {
    if (g_Core != nullptr && g_Core->IsStarted()) {
        const float sinceTick = tickTimer.GetElapsedTime();
        timeSinceLastTick = sinceTick > 0.01f ? 0.0f : sinceTick;
        g_UserInputSystem.Update();
    }
    // The front end's fade and screen change, once per rendered frame.
    if (g_FrontEnd != nullptr && g_FrontEnd->IsStartedUp()) g_FrontEnd->Update();
    RenderScene(skipOverlays);
    // The cursor kind of the frame, unless the overlays are left out.
    if (!skipOverlays) ChooseCursor();
}

void Game::RenderScene(bool skipDebugDrawing) {
    Galaxy* shown = galaxy.IsStartedUp() ? &galaxy : nullptr;
    g_CameraSystem.UpdateFrame(shown);
    // The interface after the camera: the camera keys, the refocus and the cursor's state.
    if (UserInterface* userInterface = GetUserInterface()) userInterface->Update();
    // The cursor's hover feedback of the frame, before anything is drawn.
    OnCursorQuery();
    // The galaxy's drawing: once, or with post processing the normal and the bloom scene
    // composed; then the 2D pass over it.
    if (shown != nullptr && g_CameraSystem.IsCameraActive(0)) {
        if (postProcess != nullptr && postProcess->IsEnabled()) {
            GamePostProcessRenderSceneCallback scene;
            postProcess->Render(scene);
        } else {
            RenderGalaxy(false, false);
        }
        // The band box as a post effect, while one is shown and the effect is available.
        const UserInterface* userInterface = GetUserInterface();
        if (userInterface != nullptr && userInterface->IsBandBoxActive() && postProcess != nullptr &&
            postProcess->IsBandBoxEnabled()) {
            Rectangle area;
            userInterface->GetBandBoxArea(area);
            postProcess->RenderBandBox(area);
        }
        // The main view's overlays.
        g_CameraSystem.RenderOverlays();
    }
    // The windows' inputs of the frame, with the open icon dump if any; then on top the
    // debug overlay (which shows the brush lists the windows filled) and the debug menu.
    File* dumpFile = nullptr;
    if (debugMenu != nullptr) {
        for (int i = 0; i < 2 && dumpFile == nullptr; ++i) {
            if (debugMenu->renderingDumps[i] != nullptr) dumpFile = debugMenu->renderingDumps[i]->file;
        }
    }
    PrepareWindowPainting(dumpFile);
    if (debugOverlay != nullptr && !skipDebugDrawing) debugOverlay->Render();
    if (debugMenu != nullptr) debugMenu->Update();
    // Applied mod changes take effect with the next start: until then every frame is veiled.
    const DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (files != nullptr && files->HaveAppliedModChanges()) GameDebug::DrawCentredMessage(u"", Color(NamedColor::White, 1.0f));
    g_CameraSystem.EndFrame();
}

void Game::PrepareWindowPainting(File* dumpFile) {
    if (g_WindowPainter == nullptr) return;
    DebugTextRender::StringInfoVector* rendered = nullptr;
    DebugTextRender::StringInfoVector* underCursor = nullptr;
    if (debugOverlay != nullptr) {
        if (IsGameDebugToggleOn(u"Show Brushes Rendered")) rendered = &debugOverlay->m_BrushesRenderedLines;
        if (IsGameDebugToggleOn(u"Show Brushes Under Cursor")) underCursor = &debugOverlay->m_BrushesUnderCursorLines;
    }
    g_WindowPainter->SetDebugBrushLists(underCursor, rendered);
    g_WindowPainter->SetPickPoint(WindowServices::GetCursorPosition());
    g_WindowPainter->SetPickButtonDown(!cursor.isButtonUp[0]);
    g_WindowPainter->SetIsPainting(true);
    g_WindowPainter->SetLogFile(dumpFile);
    if (g_Prim2D != nullptr) g_Prim2D->SetRenderLog(dumpFile);
}

void Game::RenderGalaxy(bool isBloomPass, bool isShadowPass) {
    const bool isOrdinaryScene = !isBloomPass && !isShadowPass;
    // The skybox before anything else of the scene, unless the green screen stands for it.
    if (!isShadowPass && !IsGameDebugToggleOn(u"Show GreenScreen")) g_SkyboxRenderer.Render(isBloomPass);
    // The background stars, around the first camera.
    if (!isShadowPass) starscape.Render(&g_CameraSystem.GetCamera(0));
    if (isOrdinaryScene) MoveToRenderer::Render(0);
    g_CameraSystem.GetEntityMeshRenderer(0).Render(isBloomPass, isShadowPass);
    if (!isShadowPass) g_CameraSystem.RenderNearPlanets();
    // The lens flare last in the normal scene; the move-to lines over it.
    if (isOrdinaryScene) {
        lensFlare.Render();
        MoveToRenderer::Render(1);
    }
}

}  // namespace Zorv
