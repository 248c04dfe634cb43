// The playback panel: the viewed player stepping through the occupied slots both ways, the
// speed button's steps, the playback time line, the reveal check box and the panel's place.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/command/game_record_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/playback_window.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/recording_game_end_notices.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Press sources: 0 Enter, 1 cursor button 0, 2 cursor button 1, 3 gamepad accept.
constexpr int kLeft = 1;
// The tests read this source as the one step backwards: it goes to the previous occupied slot or
// the next lower speed, while sources 0, 1 and 3 step forwards.
constexpr int kRight = 2;

// The window is used without a parent except in the last test, so the buttons and the check box
// are driven directly. The record system, the painter and the string system are reached through
// globals, so whatever a test changes in them has to be put back before the next one runs.
class PlaybackWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
        game.AttachCommandSystem();
        // The painter is global. Flushing here makes the paint counts start from zero, which the
        // time line test needs to find exactly one text.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        TheGame()->gameSpeed = 1;
        // The reveal test sets this flag and also leaves the mode on Playing, so neither may be
        // carried over into the next test.
        g_GameRecordSystem->isRevealingEverything = false;
        g_GameRecordSystem->Reset();
        g_WindowPainter->Flush();
    }
    // Exactly these slots hold players (Human), the first of them viewed.
    void Occupy(std::initializer_list<int> slots, int viewed) {
        // Every slot is closed first, so the player SetUp created does not count unless its slot
        // is listed. The viewed index is applied as given and need not be one of the listed slots;
        // the empty-list case relies on that.
        PlayerSetup& setup = game.GetPlayerSystem().GetPlayerSetup();
        for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
            setup.slots[slot].status = PlayerSetupSlotStatus::Closed;
        }
        for (int slot : slots) setup.slots[slot].status = PlayerSetupSlotStatus::Human;
        game.GetPlayerSystem().SetActivePlayerIndex(viewed);
    }
    int Viewed() { return game.GetPlayerSystem().GetActivePlayerIndex(); }

    Testing::HeadlessGame game;
    PlaybackWindow window;
};

// With slots 0, 3 and 7 occupied and 3 viewed, the presses give 7, then 0, then back to 7, then 0
// again. The closed slots in between are passed over in both directions.
TEST_F(PlaybackWindowTest, ThePlayerButtonStepsThroughTheOccupiedSlotsWrappingBothWays) {
    Occupy({0, 3, 7}, 3);
    window.playerButton.OnScreenButtonPressed(&window.playerButton, kLeft);
    EXPECT_EQ(Viewed(), 7);
    window.playerButton.OnScreenButtonPressed(&window.playerButton, 0);
    EXPECT_EQ(Viewed(), 0) << "wrapping past slot 9";
    window.playerButton.OnScreenButtonPressed(&window.playerButton, kRight);
    EXPECT_EQ(Viewed(), 7) << "wrapping past slot 0";
    window.playerButton.OnScreenButtonPressed(&window.playerButton, 3);
    EXPECT_EQ(Viewed(), 0);
    // The last press left slot 0 viewed, so the button's text must now be that player's name.
    EXPECT_EQ(std::u16string(window.playerButton.GetText()), std::u16string(game.NormalPlayer(0).name.CStr()));
}

// With a single occupied slot the search comes round to the slot it started from and sets it
// again. With none it finds nothing and makes no call at all, so the log is what tells the two
// cases apart, as the viewed index is 4 in both.
TEST_F(PlaybackWindowTest, ALoneViewedSlotIsSetAgainAndNoOccupiedSlotChangesNothing) {
    Occupy({4}, 4);
    // The recorder is created after Occupy, which sets the active player itself; created earlier,
    // it could pick up that line too and the count would not be 1.
    Testing::ReportRecorder reports;
    window.playerButton.OnScreenButtonPressed(&window.playerButton, kRight);
    EXPECT_EQ(Viewed(), 4);
    int lines = 0;
    // Each comparison adds 1 for an exact match and 0 otherwise, so other log lines do no harm.
    for (const std::u16string& line : reports.Logs()) lines += line == u"SetActivePlayerIndex:4\n";
    EXPECT_EQ(lines, 1);

    Occupy({}, 4);
    // A fresh recorder is again started only after Occupy, so an empty log shows that the press
    // alone set nothing.
    Testing::ReportRecorder none;
    window.playerButton.OnScreenButtonPressed(&window.playerButton, kLeft);
    EXPECT_EQ(Viewed(), 4);
    EXPECT_TRUE(none.Logs().empty());
}

TEST_F(PlaybackWindowTest, TheTimeButtonStepsTheSpeedAndAnnouncesOnlyAChange) {
    Testing::RecordingGameEndNotices notices;
    // 8 is the top step: the forward press leaves it there and sends no chat line, the backward
    // press goes to 6 with one line, and the Enter press returns to 8.
    TheGame()->gameSpeed = 8;
    window.timeButton.OnScreenButtonPressed(&window.timeButton, kLeft);
    EXPECT_EQ(TheGame()->gameSpeed, 8);
    EXPECT_TRUE(notices.chat.empty());
    window.timeButton.OnScreenButtonPressed(&window.timeButton, kRight);
    EXPECT_EQ(TheGame()->gameSpeed, 6);
    ASSERT_EQ(notices.chat.size(), 1u);
    EXPECT_EQ(notices.chat[0], u"IDS_CHANGEGAMESPEED 6");
    window.timeButton.OnScreenButtonPressed(&window.timeButton, 0);
    EXPECT_EQ(TheGame()->gameSpeed, 8);

    // The string table's text is filled safely: a stray placeholder stays empty.
    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_PLAYBACKWINDOW_TIMESCALE\"\n\tValue \"Speed %dx%s\"\n");
    // The string table is read from the file written just above, so the file has to exist before
    // this call.
    g_StringSystem->StartUp();
    // The speed fills %d, giving "Speed 8x", and the %s after it has no value to show.
    EXPECT_EQ(std::u16string(window.timeButton.GetText()), u"Speed 8x");
    g_StringSystem->ShutDown();
}

TEST_F(PlaybackWindowTest, TheTimeLineShowsThePlaybackTimeAndTheRecordingsEnd) {
    g_GameRecordSystem->startTick = 0;
    // The recording's length comes from the number of saved check sums, one for each tick. At 100
    // ticks a second, 123456 of them make 1234.56 seconds, shown as 0:20:35 and not cut down to
    // 0:20:34; tick 6000 is 60 seconds, shown as 0:01:00.
    g_GameRecordSystem->savedTickCheckSums.assign(123456, 0);
    game.SetGameTick(6000);
    EXPECT_EQ(PlaybackWindow::TimeStatusWindow::GetText(), u"0:01:00 (0:20:35)");
    window.timeStatusWindow.SetAlpha(0.5f);
    window.timeStatusWindow.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(std::u16string(info.text.CStr()), u"0:01:00 (0:20:35)");
    EXPECT_EQ(info.fontIndex, FontID::PlaybackWindowTime);
    // The alpha set on the window before painting has to reach the text colour.
    EXPECT_EQ(info.colour, Color(NamedColor::White, 0.5f));
    g_GameRecordSystem->savedTickCheckSums.clear();
    game.SetGameTick(0);
}

TEST_F(PlaybackWindowTest, TheRevealBoxReadsOffOutsidePlaybackAndTogglesTheFlagDuringIt) {
    g_GameRecordSystem->isRevealingEverything = true;
    // The flag is on, yet the box reads off because the record system is not in Playing mode. The
    // box therefore shows the mode and the flag together, not the flag alone.
    EXPECT_FALSE(window.GetIsChecked(&window.toggleIsAllVisibleCheckBox)) << "not playing back";
    g_GameRecordSystem->isRevealingEverything = false;
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    window.OnCheckBoxPressed(&window.toggleIsAllVisibleCheckBox);
    EXPECT_TRUE(g_GameRecordSystem->isRevealingEverything);
    EXPECT_TRUE(window.GetIsChecked(&window.toggleIsAllVisibleCheckBox));
    // The first toggle called the window's handler directly. This one clicks the check box itself,
    // which shows that the box passes its click on to the window and that a second press clears
    // the flag.
    window.toggleIsAllVisibleCheckBox.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_FALSE(g_GameRecordSystem->isRevealingEverything);
}

TEST_F(PlaybackWindowTest, StandsAtTheParentsTopRightAndPlacesItsChildrenInside) {
    Testing::ReportRecorder reports;
    // Areas in the record are left, top, width and height, while Rectangle holds left, top, right
    // and bottom. A negative left counts back from the parent's right edge: 1024 - 300 = 724, and
    // 724 + 290 = 1014.
    ASSERT_TRUE(Testing::ReadRecordFromText(
        static_cast<WindowDef&>(window),
        "topRightRefArea [ -300 , 10 , 290 , 60 ]\n"
        "checkBoxDef\n\tboxWidth 16\n\ttextFontId \"Label\"\n\ttextLeftOffset 20\n\tboxBackdrop \"\"\n"
        "\tboxOverlayWhenOn \"\"\n\tboxOverlayWhenOff \"\"\n"
        "toggleIsAllVisibleCheckBox\n\tarea [ 5 , 5 , 100 , 16 ]\n\ttext \"IDS_ALLVISIBLE\"\n"
        "playerButton\n\tarea [ 5 , 25 , 100 , 20 ]\n\tfontId \"Label\"\n\ticonOffsetFromLeft 0\n"
        "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n"
        "timeButton\n\tarea [ 110 , 25 , 60 , 20 ]\n\tfontId \"Label\"\n\ticonOffsetFromLeft 0\n"
        "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n"
        "timeStatusWindow\n\tarea [ 180 , 25 , 100 , 20 ]\n"));
    EXPECT_EQ(window.checkBoxDef.boxWidth, 16);
    EXPECT_EQ(std::u16string(window.toggleIsAllVisibleCheckBox.textId.CStr()), u"IDS_ALLVISIBLE");
    Window parent(u"HUD");
    parent.SetArea({0, 0, 1024, 768});
    parent.AddChild(&window);
    EXPECT_EQ(window.GetArea(), (Rectangle{724, 10, 1014, 70}));
    // Child areas are offsets from the window's own corner at (724, 10): 724 + 5 = 729 and 10 + 5
    // = 15, with the width of 100 and height of 16 giving 829 and 31.
    EXPECT_EQ(window.toggleIsAllVisibleCheckBox.GetArea(), (Rectangle{729, 15, 829, 31}));
    EXPECT_EQ(window.timeStatusWindow.GetArea(), (Rectangle{904, 35, 1004, 55}));
    // The window is a fixture member and outlives the local parent, so it is detached before the
    // parent goes out of scope.
    parent.RemoveChild(&window);
    // Writing the definition yields no text and raises one assert, which the recorder catches.
    EXPECT_EQ(Testing::TextOf(static_cast<WindowDef&>(window)), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
