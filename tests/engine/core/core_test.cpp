/*
 * Checks the globals built at start-up, the user folders after a run of the converter, and how
 * Core renders, reports a bad destruction and fills a video mode request. Rendering tests run on a
 * fake clock, so frame rates come out as exact numbers. Tests of Core build their own instance on
 * the stack, but g_Settings is shared by the whole process, so a test that changes it has to put
 * the old values back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/directx/d3d9.h"
#include "engine/platform/game_window.h"
#include "engine/file/directories.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "support/fake_clock.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Testing::ScopedFakeTime;

// Plays the game's part in Core::Render and notes what holds during the callback, which can't be
// seen once Render has returned. The core pointer must be set before the first Render, because the
// callback reads the lock count through it.
class RecordingFunctor : public Core::Functor {
public:
    void Startup() override {}
    void Shutdown() override {}
    void Update() override {}
    void Render(bool isForceRender) override {
        ++renders;
        lastForce = isForceRender;
        lockDuringRender = core->GetDeterministicRandomStreamLockCount();
    }
    Core* core = nullptr;
    int renders = 0;
    bool lastForce = false;
    // Starts at -1 so that a callback that never ran can't be mistaken for a lock count of 0.
    int lockDuringRender = -1;
};

TEST(StartUp, BuildsTheGlobalsInOrderWithTheirDefaults) {
    // These checks are ASSERTs because the lines below go through the pointers: a null one has to
    // end the test here.
    ASSERT_NE(g_Core, nullptr);
    ASSERT_NE(g_Directories, nullptr);
    ASSERT_NE(g_Settings, nullptr);
    ASSERT_NE(g_StringSystem, nullptr);
    ASSERT_NE(g_TimeSystem, nullptr);
    EXPECT_NE(g_Core->GetFileArchiveSystem(), nullptr);
    EXPECT_NE(g_Core->GetDataFileSystem(), nullptr);
    EXPECT_EQ(g_Core->GetRandomStream(0).GetState(), 1775310458);
    EXPECT_EQ(g_Core->GetRandomStream(1).GetShuffleOutput(), 1775310458);
    // Expects settings nobody has set up yet, so any test in this process that turns the flag on
    // must restore it.
    EXPECT_FALSE(g_Settings->IsSetup());
    EXPECT_EQ(std::u16string(g_Settings->GetString(1)), u"NewPlayer");
    EXPECT_FALSE(g_StringSystem->HasStartedUp());
    EXPECT_EQ(g_StringSystem->GetStringCount(), 0);
    EXPECT_EQ(std::u16string(g_StringSystem->GetLanguageName()), u"English");
    EXPECT_TRUE(g_TimeSystem->IsValid());
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 0);
}

// The converter starts once per file: its start-up and exit must leave no trace in the user
// folders (no settings file is read or written, no folder is made).
TEST(StartUp, TheProgramTouchesNoUserFolder) {
    Testing::TempFolder folder;
    // Both variables point at the same empty folder, so one emptiness check covers both. The
    // single quotes keep paths with spaces in one piece.
    const std::string command = "REMAKER_DOCUMENTS_DIR='" + folder.Path().string() + "' REMAKER_COMMON_DATA_DIR='" +
                                folder.Path().string() + "' '" + REMAKER_BINARY + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives back a wait status, from which the exit code must be extracted. The
    // program is run without arguments here and is expected to exit with 255.
    EXPECT_EQ(WEXITSTATUS(status), 255);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(Core, RenderCountsFramesAndCallsTheGame) {
    ScopedFakeTime time;
    Core core;
    RecordingFunctor game;
    game.core = &core;
    core.SetRenderFunctor(&game);
    core.Render(true);
    EXPECT_EQ(core.GetFramesPerSecond(), 0.0f);  // first frame: no rate yet, the timer starts
    EXPECT_EQ(game.renders, 1);
    EXPECT_TRUE(game.lastForce);
    // The lock count is 1 inside the callback and 0 again after Render, so Render holds the lock
    // only around its own work.
    EXPECT_EQ(game.lockDuringRender, 1);
    EXPECT_EQ(core.GetDeterministicRandomStreamLockCount(), 0);
    time.clock.Advance(500);
    core.Render(false);
    time.clock.Advance(500);
    core.Render(false);
    EXPECT_EQ(core.GetFramesPerSecond(), 0.0f);  // one second is not yet more than one
    time.clock.Advance(500);
    core.Render(false);  // 1.5 s and three frames since the timer started
    EXPECT_FLOAT_EQ(core.GetFramesPerSecond(), 2.0f);
    // Four renders leave a count of 1: three frames went into the rate, 3 / 1.5 = 2.0, and the
    // frame that closed the interval is the first of the next.
    EXPECT_EQ(core.GetFrameCount(), 1);
    EXPECT_EQ(game.renders, 4);
    EXPECT_FALSE(game.lastForce);
}

TEST(Core, TextureReloadRunsOnceAndClearsTheRequest) {
    ScopedFakeTime time;
    Core core;
    core.RequestTextureReload();
    core.Render(false);
    // The very next Render clears the request, even with no render functor set.
    EXPECT_FALSE(core.IsTextureReloadRequested());
    core.Render(false);
}

TEST(Core, DestroyingAStartedOrLockedCoreIsReported) {
    ReportRecorder reports;
    {
        // The inner block destroys the core before the asserts are counted, while the recorder
        // outside it is still listening.
        Core core;
        core.SetStarted(true);
        core.LockDeterministicRandomStream();
    }
    EXPECT_EQ(reports.CountAsserts(u"! m_IsStarted"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_NumLockDeterministicRandomStream == 0"), 1);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The windowed size of a requested video mode is the game window's client area, whatever the
// windowed-size settings hold.
TEST(CoreVideoMode, WindowedSizeComesFromTheClientArea) {
    ASSERT_NE(g_Settings, nullptr);
    const bool wasSetup = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    const int width15 = g_Settings->GetInt(15), height16 = g_Settings->GetInt(16);
    // Marker values unlike the window's size: if the request took its width from the settings, it
    // would show 111.
    g_Settings->SetInt(15, 111);
    g_Settings->SetInt(16, 222);

    Platform::GameWindow window;
    window.SetWindowPos(nullptr, 0, 0, 1300, 760, Platform::kSwpNoZOrder);
    Platform::Rect client;
    // The client area is asked from the window, since it need not equal the 1300 by 760 passed to
    // SetWindowPos.
    ASSERT_TRUE(window.GetClientRect(&client));

    Core core;
    core.SetGameWindow(&window);
    // Must come after SetGameWindow and before the request is filled, so that the core has
    // measured this window by then.
    core.UpdateClientSize();
    VideoModeRequest request;
    core.GetVideoModeRequest(request);
    EXPECT_EQ(request.windowedWidth, client.right - client.left);
    EXPECT_EQ(request.windowedHeight, client.bottom - client.top);
    EXPECT_NE(request.windowedWidth, 111);
    EXPECT_EQ(request.isWindowed, g_Settings->GetBool(11));

    // Without a device layer the toggle still flips the stored mode.
    const bool windowedBefore = g_Settings->GetBool(11);
    core.ToggleFullScreen();
    EXPECT_EQ(g_Settings->GetBool(11), true);
    // The stored mode goes back by value rather than by a second toggle, so the result doesn't
    // depend on what the toggle did.
    g_Settings->SetBool(11, windowedBefore);
    g_Settings->SetInt(15, width15);
    g_Settings->SetInt(16, height16);
    g_Settings->SetIsSetup(wasSetup);
}

}  // namespace
}  // namespace Zorv
