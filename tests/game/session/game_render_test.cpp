#include <gtest/gtest.h>

#include "game/session/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/render/camera_system.h"
#include "game/render/post_process.h"
#include "engine/window/window_painter.h"
#include "game/userinput/cursor.h"
#include "engine/core/core.h"
#include "engine/file/data_file_system.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/fake_texture_device.h"
#include "support/report_recorder.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/brush.h"
#include "engine/platform/direct3d.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/started_core.h"

namespace Zorv::Testing {
namespace {

TEST(GameRenderScene, AFrameIsPreparedOnlyForAStartedGalaxyAndEndsEmpty) {
    HeadlessGame game;
    game.LoadRegistry();
    const int before = g_CameraSystem.GetFrameCounter(0);
    if (!g_Game->GetGalaxy().IsStartedUp()) {
        RenderStartedFrame();
        EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), before);
    }
    ASSERT_TRUE(game.StartGlobalGame(5));
    const int started = g_CameraSystem.GetFrameCounter(0);
    RenderStartedFrame();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), started + 1);
    EXPECT_TRUE(g_CameraSystem.GetVisibilitySystem(0).m_MeshList.empty());
    EXPECT_TRUE(g_CameraSystem.GetVisibilitySystem(0).m_IconList.empty());
    game.StopGlobalGame();
}

// Before the windows paint, the frame hands the painter the cursor's place and whether its
// primary button is down, and no dump file unless one is open.
TEST(GameRenderScene, TheWindowPainterGetsTheCursorOfTheFrame) {
    HeadlessGame game;
    game.LoadRegistry();
    ASSERT_NE(g_WindowPainter, nullptr);
    ASSERT_NE(g_Cursor, nullptr);
    const Point savedPosition = g_Cursor->position;
    const bool savedUp = TheGame()->cursor.isButtonUp[0];
    for (bool up : {true, false}) {
        g_Cursor->position = up ? Point{123, 45} : Point{7, 600};
        TheGame()->cursor.isButtonUp[0] = up;
        RenderStartedFrame();
        EXPECT_EQ(g_WindowPainter->GetPickPoint().x, up ? 123 : 7);
        EXPECT_EQ(g_WindowPainter->GetPickPoint().y, up ? 45 : 600);
        EXPECT_EQ(g_WindowPainter->IsPickButtonDown(), !up);
    }
    g_Cursor->position = savedPosition;
    TheGame()->cursor.isButtonUp[0] = savedUp;
    TheGame()->PrepareWindowPainting(nullptr);
}

// With post processing on, the frame draws the normal and the bloom scene and composes them;
// with it off, the galaxy once and no post effect.
TEST(GameRenderScene, PostProcessingAddsTheBloomSceneAndTheComposition) {
    HeadlessGame game;
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(5));
    FakeDevice device;
    ASSERT_TRUE(device.Create(800, 600));
    PostProcess& post = *TheGame()->postProcess;
    device.Layer().AddDeviceChangeCallback(&post);
    const bool wasActive = g_CameraSystem.IsCameraActive(0);
    if (!wasActive) g_CameraSystem.ActivateCamera(0);
    const bool wasEnabled = g_Settings->GetBool(PostProcess::kSettingIsPostProcessSceneEnabled);
    for (bool enabled : {false, true}) {
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, enabled);
        PipelineEffectRecord effects;
        EXPECT_EQ(post.IsEnabled(), enabled);
        // The game's post process lives as long as the process: only this frame's copies count.
        const int copiesBefore = post.GetSceneCopyCount();
        RenderStartedFrame();
        EXPECT_EQ(effects.Begins(PipelineEffectID::PostProcessBloom), enabled ? 1 : 0);
        EXPECT_EQ(effects.Passes(PipelineEffectID::PostProcessFinal), enabled ? 1 : 0);
        EXPECT_EQ(post.GetSceneCopyCount() - copiesBefore, enabled ? 1 : 0);
        EXPECT_TRUE(effects.AreAllEnded());
    }
    g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, wasEnabled);
    if (!wasActive) g_CameraSystem.ClearActiveCameras();
    device.Layer().RemoveDeviceChangeCallback(&post);
    device.Shutdown();
    game.StopGlobalGame();
}

// Mod changes applied in this run take effect at the next start: until then every frame,
// the front end's too, ends under a black veil at a fifth.
TEST(GameRenderScene, AppliedModChangesVeilEveryFrame) {
    HeadlessGame game;
    game.LoadRegistry();
    DataFileSystem& files = *g_Core->GetDataFileSystem();
    DrawRecord record;
    const auto veils = [&record] {
        int count = 0;
        for (const DrawRecord::Call& call : record.Of(DrawRecord::Kind::FilledRectangle)) {
            if (call.area.left == 0 && call.area.top == 0 &&
                call.colour.r == 0.0f && call.colour.g == 0.0f && call.colour.b == 0.0f && call.colour.a == 0.2f) {
                ++count;
            }
        }
        return count;
    };
    RenderStartedFrame();
    EXPECT_EQ(veils(), 0);
    files.SetAppliedModChanges(true);
    for (int frame = 1; frame <= 2; ++frame) {
        record.Clear();
        RenderStartedFrame();
        EXPECT_EQ(veils(), 1) << frame;
    }
    files.SetAppliedModChanges(false);
    record.Clear();
    RenderStartedFrame();
    EXPECT_EQ(veils(), 0);
}

// A frame drawn with the overlays left out has no debug drawing; the same frame drawn fully
// has it.
TEST(GameRenderScene, AFrameWithoutOverlaysLeavesTheDebugDrawingOut) {
    HeadlessGame game;
    game.LoadRegistry();
    ASSERT_NE(GetGameDebugMenu(), nullptr);
    BoolDebugMenuItem* fps = GetGameDebugMenu()->FindToggle(u"Show FPS");
    ASSERT_NE(fps, nullptr);
    fps->value = true;
    DrawRecord record;
    const auto shown = [&record] {
        for (const std::u16string& text : record.Texts()) {
            if (text.rfind(u"FPS: ", 0) == 0) return true;
        }
        return false;
    };
    RenderStartedFrame(true);
    EXPECT_FALSE(shown());
    record.Clear();
    RenderStartedFrame(false);
    EXPECT_TRUE(shown());
    fps->value = false;
}

// The loading splash: nothing at all without a device; with one, a black clear, then the
// "LoadingSplash" texture once, white and opaque at its own size, centred on the viewport, and
// at the viewport's top-left corner when it is larger than the viewport; the texture is given
// back afterwards.
TEST(GameLoadingSplash, TheSplashIsCentredOnTheViewportAndNeverMovedLeftOfOrAboveIt) {
    HeadlessGame game;
    ReportRecorder reports;
    FakeTextureDevice textures;
    const FixedString<256> folder(g_TextureSystem->GetWorkingDirectory());
    g_TextureSystem->SetWorkingDirectory(u"Textures");
    game.WriteDataFile("Textures/LoadingSplash.dds", "image");
    {
        DrawRecord draws;
        TheGame()->RenderLoadingSplash();
        EXPECT_TRUE(draws.Calls().empty()) << "no device, nothing drawn";
        EXPECT_TRUE(textures.FileLoads().empty()) << "no device, no texture looked up";
    }
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    struct Case {
        int width, height;
        Rectangle expected;
    };
    // The viewport starts at (10, 20) and is 1000 x 700.
    const Case cases[] = {
        {400, 300, Rectangle{10 + 300, 20 + 200, 10 + 300 + 400, 20 + 200 + 300}},
        {401, 301, Rectangle{10 + 299, 20 + 199, 10 + 299 + 401, 20 + 199 + 301}},
        {2048, 1024, Rectangle{10, 20, 10 + 2048, 20 + 1024}},
        {500, 1024, Rectangle{10 + 250, 20, 10 + 250 + 500, 20 + 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        DeviceTexture image;
        image.width = c.width;
        image.height = c.height;
        image.mipLevels = 1;
        textures.SetImage(u"LoadingSplash.dds", image);
        Direct3D::Viewport viewport;
        viewport.X = 10;
        viewport.Y = 20;
        viewport.Width = 1000;
        viewport.Height = 700;
        viewport.MinZ = 0.0f;
        viewport.MaxZ = 1.0f;
        device.Device()->SetViewport(&viewport);
        const int clears = device.Device()->clearCount;
        DrawRecord draws;
        TheGame()->RenderLoadingSplash();
        EXPECT_EQ(device.Device()->clearCount, clears + 1);
        EXPECT_EQ(device.Device()->lastClearColor, 0xFF000000u) << "black";
        const std::vector<DrawRecord::Call> rectangles = draws.Of(DrawRecord::Kind::Rectangle);
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0].area, c.expected);
        EXPECT_EQ(rectangles[0].colour, Color(NamedColor::White, 1.0f));
        EXPECT_EQ(rectangles[0].quad, TextureQuad());
        ASSERT_FALSE(draws.Calls().empty());
        EXPECT_EQ(draws.Calls().front().kind, DrawRecord::Kind::StartPrimitives);
        EXPECT_EQ(draws.Calls().back().kind, DrawRecord::Kind::StopPrimitives);
        EXPECT_EQ(textures.AliveCount(), 0) << "the texture is given back";
    }
    device.Shutdown();
    g_TextureSystem->SetWorkingDirectory(folder.CStr());
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
