// What an autosave tells the player's views before it saves: the chat line with its name, and
// the empire window's rebuild request; a skipped save tells nothing.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/galaxy/empire_window_refresh.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/session/game.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/recording_game_end_notices.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class CountingEmpireWindowRefresh : public IEmpireWindowRefresh {
public:
    CountingEmpireWindowRefresh() : previous(GetEmpireWindowRefresh()) { SetEmpireWindowRefresh(this); }
    ~CountingEmpireWindowRefresh() { SetEmpireWindowRefresh(previous); }
    CountingEmpireWindowRefresh(const CountingEmpireWindowRefresh&) = delete;
    CountingEmpireWindowRefresh& operator=(const CountingEmpireWindowRefresh&) = delete;
    void MarkAllEmpireWindowEntriesForRefresh() override { ++requests; }
    int requests = 0;

private:
    IEmpireWindowRefresh* previous;
};

TEST(AutosaveTells, EachAutosaveAsksTheEmpireWindowToRebuildAndASkippedOneDoesNot) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    g_Settings->SetIsSetup(true);
    game.CreateGame();
    ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
    {
        RecordingGameEndNotices notices;
        CountingEmpireWindowRefresh refresh;
        struct Step {
            int tick;
            bool skipped;
            int requests;
            size_t chatLines;
        };
        // The default period is 150 seconds: a save is due every 15000 ticks.
        const Step steps[] = {
            {15000, true, 0, 0},   // the first due tick after a start saves nothing
            {20000, false, 0, 0},  // not a due tick
            {30000, false, 1, 1},
            {45000, false, 2, 2},
        };
        game.skipNextAutoSave = true;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.tick);
            game.UpdateAutoSave(s.tick);
            EXPECT_EQ(refresh.requests, s.requests);
            EXPECT_EQ(notices.chat.size(), s.chatLines);
        }
        EXPECT_EQ(notices.chat.back(), u"IDS_NOTIFY_AUTOSAVING AutoSave-3");
    }
    game.ReleaseGame(false);
    g_Settings->SetDefaults(0);
    g_Settings->SetIsSetup(false);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
}


// The announcement is drawn before the save starts: the device renders one forced frame, which
// already holds the chat line.
TEST(AutosaveTells, TheDeviceDrawsTheAnnouncementBeforeTheSaveStarts) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    g_Settings->SetIsSetup(true);
    game.CreateGame();
    ASSERT_TRUE(game.StartSimulation(7, GalaxySetup()));
    {
        RecordingGameEndNotices notices;
        struct Frames : D3D9RenderCallback {
            void Render(bool isForceRender) override {
                forced.push_back(isForceRender);
                chatLinesSeen.push_back(notices->chat.size());
            }
            RecordingGameEndNotices* notices = nullptr;
            std::vector<bool> forced;
            std::vector<size_t> chatLinesSeen;
        } frames;
        frames.notices = &notices;
        FakeDevice device({StandardAdapter()}, &frames);
        ASSERT_TRUE(device.Create());
        game.skipNextAutoSave = true;
        game.UpdateAutoSave(15000);
        EXPECT_TRUE(frames.forced.empty()) << "a skipped save draws nothing";
        game.UpdateAutoSave(30000);
        EXPECT_EQ(frames.forced, std::vector<bool>{true});
        EXPECT_EQ(frames.chatLinesSeen, std::vector<size_t>{1});
    }
    game.ReleaseGame(false);
    g_Settings->SetDefaults(0);
    g_Settings->SetIsSetup(false);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv::Testing
