// The stored games of the sample game's front end, used by clicks after a game. The options
// screen's saved-game tab: the list names the games saved in it under the kind the selector
// shows, a click on a row describes that game, the selector steps forward on a left click and
// back on a right one through every local kind, and "erase" deletes the selected game's file and
// no other. The multiplayer screen's load tab: a multiplayer saved game is clicked in its list,
// described, and may then be hosted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/session/game.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/multi_player_setup_screen.h"
#include "game/window/screens/options_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/window/support/manage_save_games_window.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kKeyF10 = 0x44;

std::filesystem::path PathOf(const std::u16string& name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name.c_str(), type, false);
    std::string text = StringConvert::ToUtf8(path.CStr());
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return std::filesystem::path(text);
}

bool Inside(const Rectangle& inner, const Rectangle& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.left < inner.right && inner.top < inner.bottom;
}

int RowOf(const TextList& list, const std::u16string& name) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (std::u16string(list.GetItem(i).text.CStr()) == name) return i;
    }
    return -1;
}


void QuitToTheMainMenu(WholeGame& whole) {
    EscapeMenuScreen& menu = *g_HUD->GetEscapeMenu();
    whole.Tap(kKeyF10);
    ASSERT_TRUE(menu.IsVisible());
    ASSERT_NE(TabButtonOf(menu.tabWindow, menu.quitGame), nullptr);
    ASSERT_TRUE(whole.Click(*TabButtonOf(menu.tabWindow, menu.quitGame)));
    ASSERT_TRUE(whole.Click(menu.quitGame.quitGameButton));
    whole.Frames(5);
    if (StatsScreen* stats = TheGame()->statsScreen; stats != nullptr && stats->IsVisible()) {
        ASSERT_TRUE(whole.Click(stats->GetTabWindow().closeButton));
        whole.Frames(5);
    }
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
}

// Files this test made and has not erased yet are removed at its end.
struct OwnFiles {
    std::vector<std::filesystem::path> paths;
    ~OwnFiles() {
        for (const auto& path : paths) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
};

// A game started from the main menu, saved under the names as the kind, and quit.
void SaveGamesAndQuit(WholeGame& whole, std::initializer_list<std::u16string> names, int type, OwnFiles& own) {
    ASSERT_TRUE(whole.Startup());
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NO_FATAL_FAILURE(OpenTheLobbyByClicks(whole, u"Random4Players"));
    ASSERT_TRUE(whole.Click(g_Game->GetGameSetup()->singlePlayerLobby->startGameButton));
    for (int i = 0; i < 100 && !(g_Game->IsGameStarted() && g_HUD->IsVisible()); ++i) whole.Frame();
    ASSERT_TRUE(g_Game->IsGameStarted());
    whole.Ticks(5);
    for (const std::u16string& name : names) {
        ASSERT_TRUE(GameSaveSystem::Save(name.c_str(), type, g_Game->GetGalaxy()));
        own.paths.push_back(PathOf(name, type));
        ASSERT_TRUE(std::filesystem::exists(own.paths.back())) << StringConvert::ToUtf8(name);
    }
    ASSERT_NO_FATAL_FAILURE(QuitToTheMainMenu(whole));
    whole.ExpectNoFaults("saving and quitting");
}

TEST(WholeGameSavedGamesTabTest, AMultiplayerSavedGameIsClickedDescribedAndMayBeHosted) {
    WholeGame whole;
    // The older of two: the list selects the newest by itself.
    const std::u16string suffix = StringConvert::FromUtf8(std::to_string(getpid()));
    const std::u16string name = u"TabHosted" + suffix;
    OwnFiles own;
    ASSERT_NO_FATAL_FAILURE(
        SaveGamesAndQuit(whole, {name, u"TabHostedLater" + suffix}, GameSaveType::MultiPlayer, own));

    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    ASSERT_TRUE(whole.Click(menu->multiPlayerButton));
    whole.Frames(10);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMultiPlayerSetup));
    auto* screen = static_cast<MultiPlayerSetupScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMultiPlayerSetup));
    MultiPlayerLoadGameContentWindow& load = screen->loadGameContentWindow;
    ASSERT_NE(TabButtonOf(screen->tabWindow, load), nullptr);
    ASSERT_TRUE(whole.Click(*TabButtonOf(screen->tabWindow, load)));
    whole.Frames(2);
    ASSERT_TRUE(load.IsVisibleInTree());
    // The multiplayer kinds only, saved games first.
    EXPECT_EQ(load.selectGameSaveTypeWindow.GetCurrentType(), GameSaveType::MultiPlayer);
    TextList& list = load.fileNameList.fileNameList;
    EXPECT_TRUE(Inside(WholeGame::ScreenArea(list), Rectangle{0, 0, 1024, 768}));
    ASSERT_GE(RowOf(list, name), 0);
    ASSERT_TRUE(whole.ClickItem(list, RowOf(list, name)));
    ASSERT_NE(load.fileNameList.GetSelectedFileName(), nullptr);
    EXPECT_EQ(std::u16string(load.fileNameList.GetSelectedFileName()), name);
    EXPECT_EQ(load.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);
    EXPECT_EQ(std::u16string(load.galaxyInfoWindow.savedFileName.CStr()), name);
    EXPECT_TRUE(load.galaxyInfoWindow.IsLoadable());
    EXPECT_TRUE(load.loadButton.IsEnabledInTree()) << "a described saved game under a game name may be hosted";
    // Its statistics file goes with it.
    for (size_t i = 0, saved = own.paths.size(); i < saved; ++i) {
        std::filesystem::path stats = own.paths[i];
        stats.replace_extension(".statsvyx");
        own.paths.push_back(stats);
    }
    whole.ExpectNoFaults("the load tab");
}

TEST(WholeGameSavedGamesTabTest, TheTabListsDescribesAndErasesTheClickedGameOnly) {
    WholeGame whole;
    // Two games saved under names of this run only (other tests may save at the same time).
    const std::u16string suffix = StringConvert::FromUtf8(std::to_string(getpid()));
    const std::u16string first = u"TabFirst" + suffix;
    const std::u16string second = u"TabSecond" + suffix;
    OwnFiles own;
    ASSERT_NO_FATAL_FAILURE(SaveGamesAndQuit(whole, {first, second}, GameSaveType::SinglePlayer, own));

    ManageSaveGamesWindow& tab = TheOptionsScreen().manageSaveGames;
    ASSERT_NO_FATAL_FAILURE(OpenTheOptionsTabByClicks(whole, tab));
    SelectGameSaveTypeWindow& selector = tab.selectGameSaveTypeWindow;
    TextList& list = tab.fileNameList.fileNameList;
    EXPECT_TRUE(Inside(WholeGame::ScreenArea(list), Rectangle{0, 0, 1024, 768}));

    // Every local kind is offered, saved single-player games first.
    ASSERT_EQ(selector.GetCurrentType(), GameSaveType::SinglePlayer);
    EXPECT_EQ(std::u16string(tab.GetText(&tab.fileNameListLabel)), std::u16string(selector.GetTypeLabel()));
    ASSERT_GE(RowOf(list, first), 0);
    ASSERT_GE(RowOf(list, second), 0);

    // A click on a row describes that game and lets it be erased.
    ASSERT_TRUE(whole.ClickItem(list, RowOf(list, first)));
    ASSERT_NE(tab.fileNameList.GetSelectedFileName(), nullptr);
    EXPECT_EQ(std::u16string(tab.fileNameList.GetSelectedFileName()), first);
    EXPECT_EQ(tab.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);
    EXPECT_EQ(std::u16string(tab.galaxyInfoWindow.savedFileName.CStr()), first);
    EXPECT_TRUE(tab.eraseButton.IsEnabled());
    EXPECT_TRUE(tab.eraseAllButton.IsEnabled());

    // The selector: a right click steps back from the first kind to the last, a left click
    // forward again; the label and the list follow the kind.
    struct Step {
        int mouseButton;
        int kind;
    };
    const Step steps[] = {{1, GameSaveType::AutoRecordMultiPlayer}, {1, GameSaveType::RecordMultiPlayer},
                          {0, GameSaveType::AutoRecordMultiPlayer}, {0, GameSaveType::SinglePlayer},
                          {0, GameSaveType::AutoSaveSinglePlayer},  {1, GameSaveType::SinglePlayer}};
    for (const Step& step : steps) {
        Window& button = selector.def.changeTypeButton;
        ASSERT_TRUE(button.IsVisibleInTree());
        const Rectangle area = WholeGame::ScreenArea(button);
        ASSERT_TRUE(whole.ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2}, step.mouseButton));
        EXPECT_EQ(selector.GetCurrentType(), step.kind) << "mouse button " << step.mouseButton;
        EXPECT_EQ(std::u16string(tab.GetText(&tab.fileNameListLabel)), std::u16string(selector.GetTypeLabel()));
        EXPECT_EQ(tab.fileNameList.GetSaveType(), step.kind);
        EXPECT_EQ(RowOf(list, first) >= 0, step.kind == GameSaveType::SinglePlayer) << step.kind;
    }

    // Erasing the clicked game deletes its file only.
    ASSERT_TRUE(whole.ClickItem(list, RowOf(list, first)));
    ASSERT_EQ(std::u16string(tab.fileNameList.GetSelectedFileName()), first);
    ASSERT_TRUE(whole.Click(tab.eraseButton));
    EXPECT_FALSE(std::filesystem::exists(own.paths[0]));
    EXPECT_TRUE(std::filesystem::exists(own.paths[1]));
    EXPECT_EQ(RowOf(list, first), -1);
    EXPECT_GE(RowOf(list, second), 0);

    ASSERT_TRUE(whole.ClickItem(list, RowOf(list, second)));
    ASSERT_TRUE(whole.Click(tab.eraseButton));
    EXPECT_FALSE(std::filesystem::exists(own.paths[1]));
    EXPECT_EQ(RowOf(list, second), -1);
    whole.ExpectNoFaults("the saved-game tab");
}

}  // namespace
}  // namespace Zorv::Testing
