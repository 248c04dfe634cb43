#include "game/session/game.h"

#include <algorithm>
#include "engine/file/data_file_system.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/platform/direct3d.h"
#include "engine/window/brush.h"
#include "engine/window/draw_target.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/debug/game_debug_menu_dumps.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/userinput/user_interface.h"
#include "game/render/camera_system.h"
#include "game/render/effect/effect_system.h"
#include "game/render/move_to_renderer.h"
#include "game/render/particle/particle_renderer.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/render/post_process.h"
#include "game/render/shadow_scene.h"
#include "game/render/skybox_renderer.h"
#include "game/userinput/user_input_system.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// The colour factor of the effect passes in the normal scene.
constexpr float kEffectColorMultiplier = 1.0f;

// The named colour Green, opaque, that "Show GreenScreen" fills the main window with.
constexpr Color kGreenScreen{0.0f, 0.5f, 0.0f, 1.0f};

// Where "Show Shadow Texture" shows the shadow map.
constexpr Rectangle kShadowTextureArea{0, 256, 512, 768};

// The effect passes' colour factor of a scene: in the bloom scene the post processing's
// factor for particles (exhaust trails draw as particles) and for beams.
void SetEffectColorMultipliers(bool isBloomScene) {
    if (g_PipelineEffectSystem == nullptr) return;
    const PostProcess* post = GetPostProcess();
    const float particle = isBloomScene && post != nullptr ? post->GetDef().particleColorMultiplier : kEffectColorMultiplier;
    const float beam = isBloomScene && post != nullptr ? post->GetDef().beamColorMultiplier : kEffectColorMultiplier;
    const struct {
        int id;
        float value;
    } factors[] = {
        {PipelineEffectID::Particle_Additive, particle}, {PipelineEffectID::Particle_NotAdditive, particle},
        {PipelineEffectID::Particle_Mesh, particle},     {PipelineEffectID::Particle_AlphaMesh, particle},
        {PipelineEffectID::KV_Exhaust, particle},        {PipelineEffectID::Beam_Additive, beam},
        {PipelineEffectID::Beam_NotAdditive, beam},
    };
    for (const auto& factor : factors) {
        if (PipelineEffect* effect = g_PipelineEffectSystem->GetPipelineEffect(factor.id)) {
            effect->SetFloat(PipelineEffectParam::colorMultiplier, factor.value);
        }
    }
}

// The icons of camera 0's frame drawn on one side of the meshes, through the window painter.
void RenderMainViewIcons(bool afterMeshes) {
    const MainViewIconSystem& icons = g_CameraSystem.GetMainViewIconSystem(0);
    for (const MainViewIcon& icon : icons.GetIcons()) {
        if (icon.isDrawnAfterMeshes != afterMeshes || icon.entity == nullptr) continue;
        IMainViewIcon::Paint(icon.entity, icon.area, icon.angle, icons.GetIconAlpha(icon.entity, icon.alpha), 0,
                             icon.depth);
    }
    if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
}

}  // namespace

void Game::Render(bool skipOverlays) {
    const bool isCoreStarted = g_Core != nullptr && g_Core->IsStarted();
    // What moves only on screen, once per frame: not before the core has started, nor while a
    // saved game is being read into the galaxy.
    if (isCoreStarted && !galaxy.IsInReadContents()) {
        const float sinceTick = tickTimer.GetElapsedTime();
        timeSinceLastTick = sinceTick > 0.01f ? 0.0f : sinceTick;
        g_UserInputSystem.Update();
        // The camera follows the galaxy on screen: the one behind the menus while a front-end
        // screen shows or is coming, otherwise the game's (none before it has started up).
        g_CameraSystem.UpdateFrame(GetShownGalaxy());
        if (UserInterface* userInterface = GetUserInterface()) userInterface->Update();
        if (g_FrontEnd != nullptr && g_FrontEnd->IsStartedUp()) g_FrontEnd->Update();
        UpdateFrameEffects();
        // The cursor's hover feedback of the frame, before anything is drawn.
        OnCursorQuery();
        if (g_Prim2D != nullptr) g_Prim2D->ResetFlushCount();
    }
    if (isCoreStarted) {
        Galaxy* shown = GetShownGalaxy();
        if (IsGameDebugToggleOn(u"Show GreenScreen") && g_MainWindow != nullptr) {
            DrawTarget& target = GetDrawTarget();
            target.StartPrimitives(1, 1);
            target.AddFilledRectangle(g_MainWindow->GetArea(), kGreenScreen);
            target.StopPrimitives();
        }
        // The shadow maps, then the scene (once, or through the post process as the normal and
        // the bloom scene composed), when there is a galaxy to show in an active main view.
        if (shown != nullptr && g_CameraSystem.IsCameraActive(0)) {
            if (g_Shadows != nullptr && g_Settings != nullptr && g_Settings->IsSetup()) {
                GameShadowScene shadowScene(shown);
                g_Shadows->RenderShadowMaps(shadowScene);
            }
            if (postProcess != nullptr && postProcess->IsEnabled()) {
                GamePostProcessRenderSceneCallback scene;
                postProcess->Render(scene);
            } else {
                RenderScene(false, false);
            }
        }
        RenderOverlays(skipOverlays);
        if (shown != nullptr && g_Shadows != nullptr && IsGameDebugToggleOn(u"Show Shadow Texture")) {
            g_Shadows->RenderDebugTexture(kShadowTextureArea);
        }
        // Applied mod changes take effect with the next start: until then every frame is veiled.
        const DataFileSystem* files = g_Core->GetDataFileSystem();
        if (files != nullptr && files->HaveAppliedModChanges()) {
            GameDebug::DrawCentredMessage(u"", Color(NamedColor::White, 1.0f));
        }
    }
    g_CameraSystem.EndFrame();
    gameTimeSinceLastRender = 0.0f;
}

void Game::RenderLoadingSplash() {
    Direct3D::Device* device = GetD3DDevice();
    if (device == nullptr) return;
    FileTexture* splash = g_TextureSystem != nullptr ? g_TextureSystem->GetUnscaledFileTexture(u"LoadingSplash", false)
                                                     : nullptr;
    constexpr uint32_t kClearTargetAndDepth = 0x1 | 0x2;
    constexpr uint32_t kOpaqueBlack = 0xFF000000u;
    ZV_DX_VERIFY(device->Clear(0, nullptr, kClearTargetAndDepth, kOpaqueBlack, 1.0f, 0));
    DrawTarget& target = GetDrawTarget();
    target.StartPrimitives(1, 1);
    Direct3D::Viewport viewport;
    ZV_DX_VERIFY(device->GetViewport(&viewport));
    if (splash != nullptr) {
        const int width = splash->GetWidth();
        const int height = splash->GetHeight();
        const int viewWidth = static_cast<int>(viewport.Width);
        const int viewHeight = static_cast<int>(viewport.Height);
        Rectangle area;
        area.left = static_cast<int>(viewport.X) + std::max(0, (viewWidth - width) / 2);
        area.top = static_cast<int>(viewport.Y) + std::max(0, (viewHeight - height) / 2);
        area.right = area.left + width;
        area.bottom = area.top + height;
        target.SetTexture(splash);
        target.AddRectangle(area, 0.0f, Color(NamedColor::White, 1.0f), TextureQuad());
    }
    target.StopPrimitives();
    ZV_DX_VERIFY(device->EndScene());
    if (splash != nullptr) g_TextureSystem->ReleaseTexture(splash);
}

void Game::UpdateFrameEffects() {
    // The visual effects by the game time the ticks since the last frame ran.
    if (g_EffectSystem != nullptr) g_EffectSystem->Update(gameTimeSinceLastRender);
    // The particle simulations by their pending time; finished ones leave the list.
    if (g_ParticleSimulationSystem != nullptr) g_ParticleSimulationSystem->Update();
}

Galaxy* Game::GetFrontEndBackgroundGalaxy() {
    if (g_FrontEnd == nullptr || !g_FrontEnd->IsScreenOpenOrPending()) return nullptr;
    return g_FrontEnd->GetFrontEndGalaxy();
}

Galaxy* Game::GetShownGalaxy() {
    if (Galaxy* behindMenus = GetFrontEndBackgroundGalaxy()) return behindMenus;
    return galaxy.IsStartedUp() ? &galaxy : nullptr;
}

void Game::RenderOverlays(bool skipOverlays) {
    const bool isMainViewShown = GetShownGalaxy() != nullptr && g_CameraSystem.IsCameraActive(0);
    // The band box: as a post effect when the post process draws band boxes, otherwise the
    // HUD skin's first brush over its rectangle.
    const UserInterface* userInterface = GetUserInterface();
    if (isMainViewShown && userInterface != nullptr && userInterface->IsBandBoxActive()) {
        Rectangle area;
        userInterface->GetBandBoxArea(area);
        if (postProcess != nullptr && postProcess->IsBandBoxEnabled()) {
            postProcess->RenderBandBox(area);
        } else if (Brush* brush = GetHUDSkinBrush(HUDSkinBrush::Bandbox)) {
            DrawTarget& target = GetDrawTarget();
            target.StartPrimitives(1, 1);
            brush->Draw(area, false, 0.0f, Color(NamedColor::White, 1.0f), 0, 0, 0.0f);
            target.StopPrimitives();
        }
    }
    // The main view's overlays.
    if (isMainViewShown) {
        g_CameraSystem.RenderOverlays();
        if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
    }
    // The cursor kind of the frame, before the HUD and the windows over it.
    if (!skipOverlays) ChooseCursor();
    // The HUD and the window tree, with the open icon dump if any.
    File* dumpFile = nullptr;
    if (debugMenu != nullptr) {
        for (int i = 0; i < 2 && dumpFile == nullptr; ++i) {
            if (debugMenu->renderingDumps[i] != nullptr) dumpFile = debugMenu->renderingDumps[i]->file;
        }
    }
    PrepareWindowPainting(dumpFile);
    if (g_MainWindow != nullptr) g_MainWindow->PaintTree(WindowServices::GetCursorPosition());
    if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
    // On top the debug overlay (which shows the brush lists the windows filled) and the menu.
    if (!skipOverlays) {
        if (debugOverlay != nullptr) debugOverlay->Render();
        if (debugMenu != nullptr) debugMenu->Update();
    }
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

void Game::RenderScene(bool sceneOnly, bool depthOnly) {
    const bool isOrdinaryScene = !sceneOnly && !depthOnly;
    GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    if (!depthOnly) {
        // The skybox before anything else of the scene, unless the green screen stands for it.
        if (!IsGameDebugToggleOn(u"Show GreenScreen")) g_SkyboxRenderer.Render(sceneOnly);
        if (!sceneOnly) {
            // The background stars around the camera; every listed icon readies itself, then
            // the icons under the meshes are drawn.
            starscape.Render(&camera);
            for (Entity* entity : g_CameraSystem.GetVisibilitySystem(0).m_IconList) {
                if (IMainViewIcon* icon = entity->GetIMainViewIconPtr()) icon->PrepareIcon(0);
            }
            RenderMainViewIcons(false);
        }
    }
    if (isOrdinaryScene) MoveToRenderer::Render(MoveToRenderPass::Early);
    g_CameraSystem.GetEntityMeshRenderer(0).Render(sceneOnly, depthOnly);
    if (depthOnly) return;
    g_CameraSystem.RenderNearPlanets();
    if (!sceneOnly) RenderMainViewIcons(true);

    // The effects kind by kind, then every running particle simulation placed for the camera
    // and drawn: mesh particles before billboards.
    SetEffectColorMultipliers(sceneOnly);
    g_CameraSystem.GetCameraInfo(0).exhaustTrails.Render();
    if (g_EffectSystem != nullptr) g_EffectSystem->Render();
    if (g_ParticleSimulationSystem != nullptr) g_ParticleSimulationSystem->UpdateRenderTransforms(camera.GetPosition());
    if (g_ParticleRenderer != nullptr) {
        ParticleRenderer::Camera particleCamera;
        particleCamera.position = camera.GetPosition();
        particleCamera.orientation = camera.GetBasis().Rot;
        g_ParticleRenderer->RenderMeshParticles(particleCamera);
        g_ParticleRenderer->RenderBillboardParticles(particleCamera);
    }

    // The lens flare last in the normal scene; the move-to lines over it.
    if (isOrdinaryScene) {
        lensFlare.Render();
        MoveToRenderer::Render(MoveToRenderPass::Late);
    }
}

}  // namespace Zorv
