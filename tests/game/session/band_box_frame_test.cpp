#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "game/core/user_input_id.h"
#include "game/render/camera_system.h"
#include "game/render/post_process.h"
#include "game/session/game.h"
#include "game/userinput/cursor.h"
#include "game/userinput/user_input_system.h"
#include "game/userinput/user_interface.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/scripted_input.h"
#include "support/started_core.h"

namespace Zorv::Testing {
namespace {

// A started game whose race's band-box skin brush exists, camera 0 active, and the mouse's
// first two buttons mapped to the cursor buttons.
class BandBoxFrameTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.AddBrushes({"HUDSkinTech_Bandbox"});
        ASSERT_TRUE(game.StartGlobalGame(5));
        wasActive = g_CameraSystem.IsCameraActive(0);
        if (!wasActive) g_CameraSystem.ActivateCamera(0);
        wasEnabled = g_Settings->GetBool(PostProcess::kSettingIsPostProcessSceneEnabled);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, false);
        for (int id : {UserInputID::CURSOR_BUTTON_0, UserInputID::CURSOR_BUTTON_1}) {
            g_UserInputSystem.m_UserInputMappings[id].AddMapping(UserInputSystem::Device::MOUSE_BUTTONS,
                                                                 id == UserInputID::CURSOR_BUTTON_0 ? 0 : 1, false,
                                                                 false, false);
        }
        savedPosition = g_Cursor->position;
    }
    void TearDown() override {
        g_Cursor->position = savedPosition;
        for (int id : {UserInputID::CURSOR_BUTTON_0, UserInputID::CURSOR_BUTTON_1}) g_UserInputSystem.ClearMappings(id);
        g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, wasEnabled);
        if (!wasActive) g_CameraSystem.ClearActiveCameras();
        game.StopGlobalGame();
    }
    // The left button pressed on empty space at from and held while the cursor moves to to.
    void DragTo(Point from, Point to) {
        g_Cursor->position = from;
        TheGame()->OnCursorQuery();
        input.MouseButton(0, true);
        g_UserInputSystem.Update();
        g_Cursor->position = to;
        TheGame()->OnCursorQuery();
    }

    HeadlessGame game;
    ScriptedInput input;
    Point savedPosition;
    bool wasActive = false;
    bool wasEnabled = false;
};

// Without the post effect the frame draws the box the player drags with the race's band-box
// brush, in white at full opacity, inside one block of 2D primitives.
TEST_F(BandBoxFrameTest, WithoutThePostEffectTheBoxIsDrawnWithTheSkinBrush) {
    Brush* brush = game.FindBrush("HUDSkinTech_Bandbox");
    ASSERT_NE(brush, nullptr);
    DragTo({300, 200}, {120, 420});
    const UserInterface* ui = GetUserInterface();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->IsBandBoxActive());
    ASSERT_FALSE(TheGame()->postProcess->IsBandBoxEnabled());

    DrawRecord draws;
    PipelineEffectRecord effects;
    RenderStartedFrame();
    EXPECT_EQ(effects.Begins(PipelineEffectID::KV_BandBox), 0);
    const Zorv::Rectangle box{120, 200, 300, 420};
    int inBox = 0;
    bool started = false;
    for (const DrawRecord::Call& call : draws.Calls()) {
        if (call.kind == DrawRecord::Kind::StartPrimitives) started = true;
        if (call.kind == DrawRecord::Kind::StopPrimitives) started = false;
        if (call.kind != DrawRecord::Kind::Rectangle || !(call.area == box)) continue;
        EXPECT_TRUE(started);
        EXPECT_EQ(call.colour.ToARGB(), Color(NamedColor::White).ToARGB());
        ++inBox;
    }
    EXPECT_EQ(inBox, 1);

    // Released, the box is gone and nothing is drawn for it.
    input.MouseButton(0, false);
    g_UserInputSystem.Update();
    ASSERT_FALSE(ui->IsBandBoxActive());
    draws.Clear();
    RenderStartedFrame();
    for (const DrawRecord::Call& call : draws.Calls()) {
        EXPECT_FALSE(call.kind == DrawRecord::Kind::Rectangle && call.area == box);
    }
}

// With the post effect's band box available the post process draws the box, and the brush is
// not drawn over it.
TEST_F(BandBoxFrameTest, ThePostEffectDrawsTheBoxInsteadOfTheBrush) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    PostProcess& post = *TheGame()->postProcess;
    device.Layer().AddDeviceChangeCallback(&post);
    g_Settings->SetBool(PostProcess::kSettingIsPostProcessSceneEnabled, true);
    {
        PipelineEffectRecord effects;  // every effect runs its pixel-shader technique
        EXPECT_TRUE(post.IsBandBoxEnabled());
        DragTo({300, 200}, {120, 420});
        EXPECT_TRUE(GetUserInterface()->IsBandBoxActive());
        DrawRecord draws;
        RenderStartedFrame();
        EXPECT_EQ(effects.Passes(PipelineEffectID::KV_BandBox), 2);
        const auto areas = effects.Values(PipelineEffectID::KV_BandBox, "g_ViewportArea");
        ASSERT_FALSE(areas.empty());
        EXPECT_EQ(areas.front(), (std::vector<float>{120, 200, 300, 420}));
        const Zorv::Rectangle box{120, 200, 300, 420};
        for (const DrawRecord::Call& call : draws.Calls()) {
            EXPECT_FALSE(call.kind == DrawRecord::Kind::Rectangle && call.area == box);
        }
        input.MouseButton(0, false);
        g_UserInputSystem.Update();
    }
    device.Layer().RemoveDeviceChangeCallback(&post);
    device.Shutdown();
}

}  // namespace
}  // namespace Zorv::Testing
