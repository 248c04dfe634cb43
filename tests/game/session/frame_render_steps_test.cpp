#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/window/main_window.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/userinput/cursor.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scripted_input.h"
#include "support/started_core.h"

namespace Zorv::Testing {
namespace {

// A window on top of the main window's tree that notes, each time it paints, the cursor kind
// shown at that moment.
class PaintWatcher : public Window {
public:
    PaintWatcher() : Window(u"PaintWatcher") {}
    void Paint(const Point&) override { kindsAtPaint.push_back(g_Cursor != nullptr ? g_Cursor->GetRenderState() : -2); }
    std::vector<int> kindsAtPaint;
};

class FrameRenderStepsTest : public testing::Test {
protected:
    void SetUp() override {
        settingsWereSetUp = g_Settings->IsSetup();
        g_Settings->SetIsSetup(true);
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        ASSERT_NE(g_MainWindow, nullptr);
        ASSERT_NE(g_Cursor, nullptr);
        if (!g_CameraSystem.IsCameraActive(0)) {
            g_CameraSystem.ActivateCamera(0);
            activatedCamera = true;
        }
        g_MainWindow->GetProxyTopLevelChild().AddChild(&watcher);
        savedKind = g_Cursor->renderState;
        fps = GetGameDebugMenu() != nullptr ? GetGameDebugMenu()->FindToggle(u"Show FPS") : nullptr;
        ASSERT_NE(fps, nullptr);
    }
    void TearDown() override {
        fps->value = false;
        g_MainWindow->GetProxyTopLevelChild().RemoveChild(&watcher);
        g_Cursor->renderState = savedKind;
        if (activatedCamera) g_CameraSystem.ClearActiveCameras();
        TheGame()->GetGalaxy().SetIsInReadContents(false);
        g_WindowPainter->Flush();
        game.StopGlobalGame();
        g_Settings->SetIsSetup(settingsWereSetUp);
        for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << std::string(a.begin(), a.end());
    }
    static bool ShowsFps(const DrawRecord& record) {
        for (const std::u16string& text : record.Texts()) {
            if (text.rfind(u"FPS: ", 0) == 0) return true;
        }
        return false;
    }
    // Shift held, read by the frame's own input update.
    void HoldShift() { input.Press(DirectInput::kLeftShift); }

    HeadlessGame game;
    ReportRecorder reports;
    ScriptedInput input;
    PaintWatcher watcher;
    BoolDebugMenuItem* fps = nullptr;
    int savedKind = -1;
    bool activatedCamera = false;
    bool settingsWereSetUp = false;
};

// Before the core has started a frame updates nothing (no camera frame, no input read, no
// cursor choice) and draws nothing but the clear (no windows, no debug texts); the effects'
// time step of the frame is used up all the same.
TEST_F(FrameRenderStepsTest, BeforeTheCoreStartsNothingIsUpdatedOrDrawn) {
    fps->value = true;
    HoldShift();
    g_Cursor->renderState = Cursor::RenderState::Default;
    TheGame()->gameTimeSinceLastRender = 0.05f;
    const int frames = g_CameraSystem.GetFrameCounter(0);
    DrawRecord record;
    {
        StartedCore core(false);
        TheGame()->Render(false);
    }
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), frames) << "no camera frame";
    EXPECT_FALSE(g_DirectInput.IsShiftDown()) << "the devices are not read";
    EXPECT_EQ(g_Cursor->GetRenderState(), Cursor::RenderState::Default) << "no cursor choice";
    EXPECT_TRUE(watcher.kindsAtPaint.empty()) << "no windows drawn";
    EXPECT_FALSE(ShowsFps(record)) << "no debug overlay drawn";
    EXPECT_EQ(TheGame()->gameTimeSinceLastRender, 0.0f);
}

// While a saved game is being read into the galaxy, frames are drawn but nothing is updated.
TEST_F(FrameRenderStepsTest, WhileASavedGameIsReadFramesAreDrawnButNothingIsUpdated) {
    fps->value = true;
    HoldShift();
    g_Cursor->renderState = Cursor::RenderState::Default;
    TheGame()->GetGalaxy().SetIsInReadContents(true);
    TheGame()->gameTimeSinceLastRender = 0.03f;
    const int frames = g_CameraSystem.GetFrameCounter(0);
    DrawRecord record;
    RenderStartedFrame();
    TheGame()->GetGalaxy().SetIsInReadContents(false);
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), frames) << "no camera frame";
    EXPECT_FALSE(g_DirectInput.IsShiftDown()) << "the devices are not read";
    EXPECT_EQ(watcher.kindsAtPaint.size(), 1u) << "the windows are drawn";
    EXPECT_TRUE(ShowsFps(record)) << "the debug overlay is drawn";
    EXPECT_EQ(TheGame()->gameTimeSinceLastRender, 0.0f);
}

// A started frame updates the camera once, reads the devices, chooses the cursor before the
// HUD and the windows are drawn (Shift held: the focus cursor) and draws the debug overlay.
TEST_F(FrameRenderStepsTest, AStartedFrameChoosesTheCursorBeforeTheWindowsAreDrawn) {
    fps->value = true;
    HoldShift();
    g_Cursor->renderState = Cursor::RenderState::Default;
    TheGame()->gameTimeSinceLastRender = 0.02f;
    const int frames = g_CameraSystem.GetFrameCounter(0);
    DrawRecord record;
    RenderStartedFrame();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), frames + 1);
    EXPECT_TRUE(g_DirectInput.IsShiftDown());
    EXPECT_EQ(g_Cursor->GetRenderState(), Cursor::RenderState::Focus);
    ASSERT_EQ(watcher.kindsAtPaint.size(), 1u) << "the windows are drawn once";
    EXPECT_EQ(watcher.kindsAtPaint[0], Cursor::RenderState::Focus) << "the cursor of this frame, chosen first";
    EXPECT_TRUE(ShowsFps(record));
    EXPECT_EQ(TheGame()->gameTimeSinceLastRender, 0.0f);
}

// Leaving the overlays out keeps the previous cursor and leaves out the debug overlay, but
// the frame is updated and the HUD and the windows are drawn.
TEST_F(FrameRenderStepsTest, WithoutOverlaysTheCursorStaysAndTheWindowsAreStillDrawn) {
    fps->value = true;
    HoldShift();
    g_Cursor->renderState = Cursor::RenderState::Default;
    const int frames = g_CameraSystem.GetFrameCounter(0);
    DrawRecord record;
    RenderStartedFrame(true);
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), frames + 1);
    EXPECT_TRUE(g_DirectInput.IsShiftDown());
    EXPECT_EQ(g_Cursor->GetRenderState(), Cursor::RenderState::Default) << "the previous cursor stays";
    ASSERT_EQ(watcher.kindsAtPaint.size(), 1u);
    EXPECT_FALSE(ShowsFps(record));
    EXPECT_EQ(TheGame()->gameTimeSinceLastRender, 0.0f);
}

// "Show GreenScreen" fills the main window's area with the named colour Green, opaque, once a
// frame, and only once the core has started.
TEST_F(FrameRenderStepsTest, TheGreenScreenFillsTheMainWindowOnceTheCoreHasStarted) {
    BoolDebugMenuItem* green = GetGameDebugMenu()->FindToggle(u"Show GreenScreen");
    ASSERT_NE(green, nullptr);
    green->value = true;
    const Rectangle area = g_MainWindow->GetArea();
    DrawRecord record;
    const auto fills = [&] {
        int count = 0;
        for (const DrawRecord::Call& call : record.Of(DrawRecord::Kind::FilledRectangle)) {
            if (call.area == area && call.colour == Color(0.0f, 0.5f, 0.0f, 1.0f)) ++count;
        }
        return count;
    };
    {
        StartedCore core(false);
        TheGame()->Render(false);
    }
    EXPECT_EQ(fills(), 0);
    RenderStartedFrame();
    EXPECT_EQ(fills(), 1);
    green->value = false;
    record.Clear();
    RenderStartedFrame();
    EXPECT_EQ(fills(), 0);
}

}  // namespace
}  // namespace Zorv::Testing
