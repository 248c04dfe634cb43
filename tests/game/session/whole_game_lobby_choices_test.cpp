// The choices a player makes by clicks in the sample game's front end, and what the game takes
// from them. The new game's lobby: the game options dialog shows the setup's rules, its buttons
// step forward on a left click and back on a right one, hovering one names it in the detailed
// card, and accepting hands the rules to the game that then starts, writing no setting. The
// theme and colour picker of the player's own row: every theme and colour stands where it can be
// clicked, a cancel keeps the slot's look, an accept sends it to the slot. The options screen:
// a check box of the sound tab switches its setting and writes the settings file at once, and
// the close button goes back to the main menu, writing the settings file on the way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/core/game_options.h"
#include "game/player/game_setup.h"
#include "game/player/player_setup.h"
#include "game/session/game.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/draw_record.h"
#include "support/front_end_clicks.h"
#include "support/report_recorder.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

Point Middle(const Rectangle& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

bool Inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

int CountSettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const ReportRecorder::Report& report : reports.All()) {
        saves += report.kind == ReportRecorder::Kind::Log && report.text.rfind(u"Settings Saved: ", 0) == 0;
    }
    return saves;
}

// A click on the middle of a window with the given mouse button.
bool ClickWith(WholeGame& whole, Window& window, int mouseButton) {
    if (!window.IsVisibleInTree()) return false;
    return whole.ClickAt(Middle(WholeGame::ScreenArea(window)), mouseButton);
}

void OpenTheLobby(WholeGame& whole) {
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    whole.ExpectNoFaults("opening the lobby");
}

// The settings in which the scenario picker remembers the rules; a lobby writes none of them.
constexpr int kRememberedBuildSpeed = 121;
constexpr int kRememberedFleetSupply = 124;
constexpr int kRememberedPirates = 128;

TEST(WholeGameLobbyChoicesTest, TheRulesClickedInTheLobbysOptionsDialogAreTheStartedGamesAndNoSettingIsWritten) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(OpenTheLobby(whole));
    GameSetup& setup = *g_Game->GetGameSetup();
    SinglePlayerGameLobbyScreen& lobby = *setup.singlePlayerLobby;
    GameOptions& rules = setup.galaxySetup.gameOptions;
    const GameOptions before = rules;
    const int rememberedBuild = g_Settings->GetInt(kRememberedBuildSpeed);
    const int rememberedFleet = g_Settings->GetInt(kRememberedFleetSupply);
    const bool rememberedPirates = g_Settings->GetBool(kRememberedPirates);

    ASSERT_TRUE(whole.Click(lobby.openGameOptionsDialogButton));
    whole.Frames(2);
    GameOptionsDialogWindow& dialog = lobby.gameOptionsDialog;
    ASSERT_TRUE(dialog.IsVisible());
    // The dialog shows the rules of the game being set up.
    EXPECT_EQ(dialog.buildSpeedButton.state, before.buildSpeed);
    EXPECT_EQ(dialog.fleetSupplyScalarButton.state, before.fleetSupplyScalar);
    EXPECT_EQ(dialog.arePiratesActiveButton.value, before.arePiratesActive);
    // A single-player game's host may change them.
    ASSERT_TRUE(dialog.buildSpeedButton.IsEnabled());
    ASSERT_TRUE(dialog.acceptButton.IsEnabled());

    // Every button stands on the screen on its own place.
    Window* const buttons[] = {&dialog.areTeamsLockedButton,
                               &dialog.arePiratesActiveButton,
                               &dialog.areDriftmarchMilitiaActiveButton,
                               &dialog.areLesserholdsActiveButton,
                               &dialog.areSuperWeaponsActiveButton,
                               &dialog.isAISurrenderActiveButton,
                               &dialog.useQuickStartButton,
                               &dialog.randomEventsEnabledButton,
                               &dialog.buildSpeedButton,
                               &dialog.cultureSpeedButton,
                               &dialog.researchSpeedButton,
                               &dialog.incomeSpeedButton,
                               &dialog.shipPhysicsSpeedButton,
                               &dialog.fleetSupplyScalarButton,
                               &dialog.victorySpeedButton,
                               &dialog.acceptButton};
    const Rectangle screen{0, 0, 1024, 768};
    std::set<std::pair<int, int>> middles;
    for (Window* button : buttons) {
        const Rectangle area = WholeGame::ScreenArea(*button);
        EXPECT_TRUE(Inside(area, screen)) << StringConvert::ToUtf8(button->GetName());
        const Point middle = Middle(area);
        EXPECT_TRUE(middles.insert({middle.x, middle.y}).second) << StringConvert::ToUtf8(button->GetName());
    }

    struct Step {
        Window* button;
        int mouseButton;
    };
    // The fleet supply one back from Normal (Small), then one more back wraps to Large; the
    // build speed forward from Normal to Fast, Faster and round to Slow; the pirates switched.
    const Step steps[] = {{&dialog.fleetSupplyScalarButton, 1}, {&dialog.fleetSupplyScalarButton, 1},
                          {&dialog.buildSpeedButton, 0},        {&dialog.buildSpeedButton, 0},
                          {&dialog.buildSpeedButton, 0},        {&dialog.arePiratesActiveButton, 0}};
    ASSERT_EQ(before.fleetSupplyScalar, FleetSupplyScalar::Normal);
    ASSERT_EQ(before.buildSpeed, BuildSpeed::Normal);
    for (const Step& step : steps) {
        ASSERT_TRUE(ClickWith(whole, *step.button, step.mouseButton)) << StringConvert::ToUtf8(step.button->GetName());
    }
    EXPECT_EQ(dialog.fleetSupplyScalarButton.state, FleetSupplyScalar::Large);
    EXPECT_EQ(dialog.buildSpeedButton.state, BuildSpeed::Slow);
    EXPECT_EQ(dialog.arePiratesActiveButton.value, !before.arePiratesActive);
    // Nothing reaches the setup before the dialog is accepted.
    EXPECT_EQ(rules.buildSpeed, before.buildSpeed);
    EXPECT_EQ(rules.fleetSupplyScalar, before.fleetSupplyScalar);

    // Resting on a button names its option in the detailed card, drawn on the screen (in the
    // front end, without the HUD, in its bottom-right corner).
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    g_DetailedInfoCardWindow->ClearContext();
    DrawRecord record;
    whole.MoveCursorTo(Middle(WholeGame::ScreenArea(dialog.fleetSupplyScalarButton)));
    whole.Frame();
    record.Clear();
    whole.Frame();
    const std::u16string optionName(g_StringSystem->GetString(u"IDS_GAMEOPTION_FLEETSIZE_NAME"));
    bool drawn = false;
    for (const DrawRecord::Call& call : record.Of(DrawRecord::Kind::Text)) {
        if (call.text != optionName) continue;
        drawn = true;
        EXPECT_TRUE(Inside(call.area, screen)) << "[" << call.area.left << ", " << call.area.top << ", "
                                               << call.area.right << ", " << call.area.bottom << "]";
    }
    EXPECT_TRUE(drawn) << "the option's name is drawn";
    const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Callback);
    EXPECT_EQ(card.callback, &dialog.infoCard);
    EXPECT_EQ(std::u16string(dialog.infoCard.title),
              std::u16string(g_StringSystem->GetString(u"IDS_GAMEOPTION_FLEETSIZE_NAME")));
    EXPECT_EQ(std::u16string(dialog.infoCard.description),
              std::u16string(g_StringSystem->GetString(u"IDS_GAMEOPTION_FLEETSIZE_DESCRIPTION")));

    ReportRecorder accepting;
    ASSERT_TRUE(whole.Click(dialog.acceptButton));
    whole.Frames(2);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(rules.fleetSupplyScalar, FleetSupplyScalar::Large);
    EXPECT_EQ(rules.buildSpeed, BuildSpeed::Slow);
    EXPECT_EQ(rules.arePiratesActive, !before.arePiratesActive);
    EXPECT_EQ(rules.cultureSpeed, before.cultureSpeed);
    EXPECT_EQ(rules.victorySpeed, before.victorySpeed);
    // A lobby remembers nothing: the picker's settings stay and the file is not written.
    EXPECT_EQ(CountSettingsSaves(accepting), 0);
    EXPECT_EQ(g_Settings->GetInt(kRememberedBuildSpeed), rememberedBuild);
    EXPECT_EQ(g_Settings->GetInt(kRememberedFleetSupply), rememberedFleet);
    EXPECT_EQ(g_Settings->GetBool(kRememberedPirates), rememberedPirates);
    // Opened again, the dialog shows what was accepted.
    ASSERT_TRUE(whole.Click(lobby.openGameOptionsDialogButton));
    whole.Frames(2);
    ASSERT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.fleetSupplyScalarButton.state, FleetSupplyScalar::Large);
    EXPECT_EQ(dialog.buildSpeedButton.state, BuildSpeed::Slow);
    ASSERT_TRUE(whole.Click(dialog.acceptButton));
    whole.Frames(2);
    whole.ExpectNoFaults("choosing the rules");

    ASSERT_TRUE(whole.Click(lobby.startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(5);
    const GameOptions& played = g_Game->GetGameSetup()->galaxySetup.gameOptions;
    EXPECT_EQ(played.fleetSupplyScalar, FleetSupplyScalar::Large);
    EXPECT_EQ(played.buildSpeed, BuildSpeed::Slow);
    EXPECT_EQ(played.arePiratesActive, !before.arePiratesActive);
    whole.ExpectNoFaults("the game with the chosen rules");
}

TEST(WholeGameLobbyChoicesTest, TheOwnRowsThemePickerShowsEveryThemeAndColourApartAndOnlyAnAcceptChangesTheSlot) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(OpenTheLobby(whole));
    GameSetup& setup = *g_Game->GetGameSetup();
    SinglePlayerGameLobbyScreen& lobby = *setup.singlePlayerLobby;
    PlayerSetup& players = setup.playerSetup;
    const int local = players.FindLocalSlotIndex();
    ASSERT_GE(local, 0);
    PlayerSetupWindow& table = lobby.playerSetupWindow;
    PlayerThemePickerWindow& picker = table.themePicker;
    const int themeBefore = players.slots[local].themeIndex;
    const int colourBefore = players.slots[local].colorIndex;

    ASSERT_TRUE(whole.Click(table.rows[local].themeButton));
    whole.Frames(2);
    ASSERT_TRUE(picker.IsVisible());
    EXPECT_EQ(picker.owner, &table.rows[local].themeButton);
    EXPECT_EQ(picker.selectedThemeIndex, themeBefore);
    EXPECT_EQ(picker.selectedColorIndex, colourBefore);
    const int themes = PlayerThemePickerWindow::GetThemeCount();
    ASSERT_GE(themes, 2);
    ASSERT_EQ(picker.themeButtons.Size(), themes);
    ASSERT_EQ(picker.colorButtons.Size(), PlayerThemePickerWindow::kColorCount);

    // Each theme and each colour stands inside the dialog, on the screen, apart from the others
    // and from the dialog's own buttons.
    const Rectangle dialogArea = WholeGame::ScreenArea(picker);
    const Rectangle screen{0, 0, 1024, 768};
    EXPECT_TRUE(Inside(dialogArea, screen));
    std::set<std::pair<int, int>> middles;
    auto standsApart = [&](Window& button, const std::string& what) {
        const Rectangle area = WholeGame::ScreenArea(button);
        EXPECT_TRUE(Inside(area, dialogArea)) << what << " [" << area.left << ", " << area.top << ", " << area.right
                                              << ", " << area.bottom << "]";
        EXPECT_TRUE(middles.insert({Middle(area).x, Middle(area).y}).second) << what << " shares its place";
    };
    for (int i = 0; i < themes; ++i) standsApart(*picker.themeButtons[i], "theme " + std::to_string(i));
    for (int i = 0; i < PlayerThemePickerWindow::kColorCount; ++i) {
        standsApart(*picker.colorButtons[i], "colour " + std::to_string(i));
    }
    standsApart(picker.acceptButton, "accept");
    standsApart(picker.cancelButton, "cancel");
    // In a game of one human every colour may be taken.
    for (int i = 0; i < PlayerThemePickerWindow::kColorCount; ++i) {
        EXPECT_TRUE(picker.colorButtons[i]->IsEnabled()) << "colour " << i;
    }
    if (testing::Test::HasFailure()) return;

    const int theme = (themeBefore + 1) % themes;
    const int colour = (colourBefore + 3) % PlayerThemePickerWindow::kColorCount;
    ASSERT_TRUE(whole.Click(*picker.themeButtons[theme]));
    ASSERT_TRUE(whole.Click(*picker.colorButtons[colour]));
    EXPECT_EQ(picker.selectedThemeIndex, theme);
    EXPECT_EQ(picker.selectedColorIndex, colour);
    // A cancel tells the slot nothing.
    ASSERT_TRUE(whole.Click(picker.cancelButton));
    whole.Frames(3);
    EXPECT_FALSE(picker.IsVisible());
    EXPECT_EQ(players.slots[local].themeIndex, themeBefore);
    EXPECT_EQ(players.slots[local].colorIndex, colourBefore);

    // Opened again, the picker starts from the slot's look; the accepted choice reaches the slot.
    ASSERT_TRUE(whole.Click(table.rows[local].themeButton));
    whole.Frames(2);
    ASSERT_TRUE(picker.IsVisible());
    EXPECT_EQ(picker.selectedThemeIndex, themeBefore);
    EXPECT_EQ(picker.selectedColorIndex, colourBefore);
    ASSERT_TRUE(whole.Click(*picker.themeButtons[theme]));
    ASSERT_TRUE(whole.Click(*picker.colorButtons[colour]));
    ASSERT_TRUE(whole.Click(picker.acceptButton));
    whole.Frames(3);
    EXPECT_FALSE(picker.IsVisible());
    EXPECT_EQ(players.slots[local].themeIndex, theme);
    EXPECT_EQ(players.slots[local].colorIndex, colour);
    whole.ExpectNoFaults("picking a theme and a colour");
}

TEST(WholeGameLobbyChoicesTest, ASoundCheckBoxSwitchesItsSettingAndSavesAndTheCloseButtonSavesOnTheWayToTheMenu) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    SoundOptionsTabContentWindow& sound = TheOptionsScreen().soundOptions;
    ASSERT_NO_FATAL_FAILURE(OpenTheOptionsTabByClicks(whole, sound));
    TabWindow& tabs = TheOptionsScreen().GetTabWindow();

    for (BoolSettingCheckBox* box : {&sound.stopSoundsWhenWindowLosesFocusCheckBox, &sound.changeMusicVolumeInBattleCheckBox}) {
        const std::string name = StringConvert::ToUtf8(box->GetName());
        const bool was = g_Settings->GetBool(box->settingIndex);
        for (bool expected : {!was, was}) {
            ReportRecorder clicking;
            ASSERT_TRUE(whole.Click(*box)) << name;
            EXPECT_EQ(g_Settings->GetBool(box->settingIndex), expected) << name;
            EXPECT_EQ(CountSettingsSaves(clicking), 1) << name << ": a switch writes the settings file at once";
        }
    }
    whole.ExpectNoFaults("switching the sound tab's check boxes");

    ReportRecorder closing;
    ASSERT_TRUE(whole.Click(tabs.closeButton));
    whole.Frames(10);
    EXPECT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    EXPECT_EQ(CountSettingsSaves(closing), 1) << "leaving the options writes the settings file";
    whole.ExpectNoFaults("closing the options");
}

}  // namespace
}  // namespace Zorv::Testing
