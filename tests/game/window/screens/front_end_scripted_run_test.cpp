// The whole front end in one headless run, driven as a player would: the start-up through the
// still picture to the main menu, single player, a random galaxy made and saved in the editor,
// a new game on it from the new-game tab through the lobby, a save and a quit from the escape
// menu through the statistics screen back to the main menu, and the saved game loaded from the
// saved-games tab through the lobby to the same galaxy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/window/hudwindows/chat_window.h"
#include "game/window/screens/escape_menu_screen.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/ai_game.h"
#include "support/archive_files.h"
#include "support/fake_clock.h"

namespace Zorv::Testing {
namespace {

constexpr int kPlayerName = 1;
constexpr int kShowIntroMovies = 58;
constexpr int kUser = GalaxyScenarioFileLocation::UserGenerated;
constexpr int kNewGameTab = 1;
constexpr int kSavedGamesTab = 2;
constexpr int kRandomGalaxyTab = 5;

std::string SystemPath(const Char* path) {
    std::string text = StringConvert::ToUtf8(path);
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

class FrontEndScriptedRun : public testing::Test {
protected:
    FrontEndScriptedRun() : savedFrontEnd(g_FrontEnd), savedHUD(g_HUD) {
        g_Settings->SetString(kPlayerName, u"Vera");
        g_Settings->SetBool(kShowIntroMovies, false);
        g_Settings->SetBool(kSettingIsAutoSaveOn, false);
        // The editor's template for new files: the world's galaxy of one star for four players.
        GalaxyScenario templateScenario = world.galaxySetup.randomScenario;
        templateScenario.isBrowsable = false;
        std::filesystem::create_directories(SystemPath(world.game.DataPath("Galaxy").c_str()));
        WriteArchiveFile(world.game.DataPath("Galaxy/RandomTemplate.galaxy"), ArchiveType::Text,
                         [&](Archive& archive) { templateScenario.WriteContents(archive); });
        world.game.WriteDataFile("String/English.str", "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                                                       "StringInfo\n\tID \"IDS_NOTIFY_SAVED_GAME\"\n"
                                                       "\tValue \"Game saved: %s\"\n");
        g_Core->GetDataFileSystem()->RefreshIndex();
        g_StringSystem->StartUp();
        g_WindowPainter->Flush();

        // The HUD with the windows this run uses, hidden until a game starts, and the one
        // statistics screen: as the game's start-up makes them.
        for (int child = 0; child < HUD::ChildCount; ++child) {
            if (child != HUD::ChildChat && child != HUD::ChildEscapeMenu && child != HUD::ChildGameOver) {
                HUD::SetChildMaker(child, nullptr);
            }
        }
        hud.Startup(defs);
        hud.SetArea({0, 0, 1024, 768});
        hud.SetVisible(false);
        g_HUD = &hud;
        stats.RegisterWindowDefs(defs);
        stats.SetVisible(false);
        TheGame()->statsScreen = &stats;

        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
        frontEnd.Startup(defs);
        setupScreen = static_cast<SinglePlayerSetupScreen*>(frontEnd.GetScreen(SinglePlayerSetupScreen::kScreenIndex));
        lobby = static_cast<SinglePlayerGameLobbyScreen*>(frontEnd.GetScreen(SinglePlayerGameLobbyScreen::kScreenIndex));
        // The editor's layout file names its template; the data folder here has no layouts.
        setupScreen->galaxyRandomizer.galaxyRandomizerWindow.def.newScenarioTemplateName = u"RandomTemplate";
    }
    ~FrontEndScriptedRun() override {
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        frontEnd.Leave();
        frontEnd.Shutdown(defs);
        root.RemoveChild(&frontEnd);
        g_FrontEnd = savedFrontEnd;
        TheGame()->statsScreen = nullptr;
        TheGame()->isEndWindowOpen = false;
        stats.UnregisterWindowDefs(defs);
        g_HUD = savedHUD;
        hud.Shutdown(defs);
        HUD::RestoreDefaultChildMakers();
        g_StringSystem->ShutDown();
        TheSetup().playerSetup = PlayerSetup();
        TheSetup().galaxySetup = GalaxySetup();
        TheGame()->isGameStarted = false;
        g_WindowPainter->Flush();
    }
    static GameSetup& TheSetup() { return *TheGame()->gameSetup; }
    static int SentStarts() { return TheGame()->commandSystem->GetSentCommandCount(CommandId::StartGame); }
    static void Press(ScreenButton& button) { button.OnButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0); }
    // Frames of a tenth of a second; a movie screen is painted too (its time limit is checked
    // as it paints).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.clock.Advance(100);
            frontEnd.Update();
            const int shown = frontEnd.currentScreenIndex;
            if (shown >= 0 && shown <= FrontEnd::kOpeningCinematicScreen) {
                frontEnd.GetScreen(shown)->PaintTree({0, 0});
                g_WindowPainter->Flush();
            }
        }
    }
    bool Shows(int index) const {
        return frontEnd.currentScreenIndex == index && frontEnd.pendingScreenIndex == -1 &&
               frontEnd.GetScreen(index)->IsVisible();
    }
    void OpenSinglePlayerTab(int tab) {
        Press(static_cast<MainMenuScreen*>(frontEnd.GetScreen(GameSetup::kScreenMainMenu))->singlePlayerButton);
        Frames(5);
        ASSERT_TRUE(Shows(SinglePlayerSetupScreen::kScreenIndex));
        setupScreen->tabWindow.SetActiveTab(tab);
    }

    AIGame world;
    ScopedFakeTime time{1000};
    FrontEnd* savedFrontEnd;
    HUD* savedHUD;
    WindowDefs defs;
    HUD hud;
    StatsScreen stats;
    Window root{u"Root"};
    FrontEnd frontEnd;
    SinglePlayerSetupScreen* setupScreen = nullptr;
    SinglePlayerGameLobbyScreen* lobby = nullptr;
};

TEST_F(FrontEndScriptedRun, ANewRandomGalaxyIsPlayedSavedQuitAndLoadedBackToTheSameGalaxy) {
    ASSERT_NE(setupScreen, nullptr);
    ASSERT_NE(lobby, nullptr);

    // Start-up: the still picture for ten seconds, then the main menu.
    frontEnd.Enter(false);
    Frames(5);
    EXPECT_TRUE(Shows(FrontEnd::kOpeningCinematicScreen));
    Frames(90);
    EXPECT_TRUE(Shows(FrontEnd::kOpeningCinematicScreen)) << "not yet";
    Frames(15);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));

    // The editor makes a file from its template and saves it once selected.
    OpenSinglePlayerTab(kRandomGalaxyTab);
    GalaxyRandomizerWindow& editor = setupScreen->galaxyRandomizer.galaxyRandomizerWindow;
    ASSERT_TRUE(editor.IsVisible());
    Press(editor.def.createScenarioButton);
    ASSERT_TRUE(GalaxyScenarioFileSystem::DoesScenarioFileExist(u"New-0", kUser));
    TextList& files = editor.def.fileList;
    int row = -1;
    for (int i = 0; i < files.GetItemCount(); ++i) {
        if (std::u16string(files.GetItem(i).text.CStr()) == u"New-0") row = i;
    }
    ASSERT_GE(row, 0);
    files.ClearSelection();
    files.SelectItem(row, true);
    ASSERT_EQ(std::u16string(editor.GetSelectedFileName()), u"New-0");
    FixedString<260> file;
    GalaxyScenarioFileSystem::GetFullFileName(file.GetBuffer(), u"New-0", kUser);
    std::filesystem::remove(SystemPath(file.CStr()));
    Press(editor.def.saveScenarioButton);
    GalaxyScenario saved;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(saved, u"New-0", kUser)) << "written again by the save";
    ASSERT_TRUE(saved.useRandomGenerator);
    EXPECT_EQ(saved.randomizerParams.GetMaxPlayerCount(), AIGame::kPlayers);

    // The new-game tab's user location lists it and carries the whole scenario to the lobby.
    setupScreen->tabWindow.SetActiveTab(kNewGameTab);
    SinglePlayerNewGameContentWindow& newGame = setupScreen->newGame;
    auto& location = newGame.galaxySetupWindow.def.scenarioFileLocationButton;
    for (int presses = 0; presses < GalaxyScenarioFileLocation::Count && location.state != kUser; ++presses) {
        Press(location);
    }
    ASSERT_EQ(location.state, kUser);
    ASSERT_EQ(std::u16string(newGame.galaxySetupWindow.GetSelectedScenarioFileName()), u"New-0");
    ASSERT_TRUE(newGame.playNewGameButton.IsEnabled());
    const int startsBefore = SentStarts();
    Press(newGame.playNewGameButton);
    Frames(5);
    ASSERT_TRUE(Shows(SinglePlayerGameLobbyScreen::kScreenIndex));
    EXPECT_EQ(SentStarts(), startsBefore);
    const GalaxySetup& carried = TheSetup().galaxySetup;
    EXPECT_TRUE(carried.useRandomScenario);
    EXPECT_EQ(world.game.RecordText([&](Archive& a) { GalaxyScenario(carried.randomScenario).WriteContents(a); }),
              world.game.RecordText([&](Archive& a) { saved.WriteContents(a); }))
        << "the file's scenario, whole";
    EXPECT_EQ(TheSetup().playerSetup.type, PlayerSetupType::SinglePlayerNewGame);

    // The lobby's start sends one start command, which starts the game with the HUD shown.
    ASSERT_TRUE(lobby->startGameButton.IsEnabled());
    Press(lobby->startGameButton);
    EXPECT_EQ(SentStarts(), startsBefore + 1);
    ASSERT_TRUE(TheGame()->m_IsGameCreated);
    EXPECT_TRUE(hud.IsVisible());
    EXPECT_EQ(frontEnd.currentScreenIndex, -1) << "the front end was left";
    const uint32_t checkSumAtStart = g_Game->GetGalaxy().GetCheckSum(true);
    world.game.RunGlobalGameTicks(200);

    // The escape menu's save tab saves under the typed name.
    EscapeMenuScreen* menu = hud.GetEscapeMenu();
    ASSERT_NE(menu, nullptr);
    hud.ShowEscapeMenu(EscapeMenuScreen::kTabSave);
    TextEntry& name = menu->saveGame.fileNameTextEntry.textEntry;
    for (Char c : std::u16string(u"Scripted")) {
        KeyboardEvent key;
        key.kind = KeyboardEventKind::Character;
        key.character = c;
        key.repeatCount = 1;
        name.OnKeyboardEvent(key);
    }
    ASSERT_TRUE(menu->saveGame.saveButton.IsEnabled());
    const uint32_t checkSumAtSave = g_Game->GetGalaxy().GetCheckSum(true);
    ASSERT_NE(checkSumAtSave, checkSumAtStart) << "the ticks changed the galaxy";
    Press(menu->saveGame.saveButton);
    FixedString<260> savePath;
    GameSaveSystem::GetFullFileName(savePath.GetBuffer(), u"Scripted", GameSaveType::SinglePlayer, false);
    FixedString<260> saveFolder;
    GameSaveType::GetDirectory(saveFolder.GetBuffer(), GameSaveType::SinglePlayer);
    const std::filesystem::path saveFile = SystemPath(savePath.CStr());
    EXPECT_TRUE(std::filesystem::exists(saveFile));
    EXPECT_EQ(saveFile.extension(), ".savevyx");
    EXPECT_EQ(saveFile.string().rfind(SystemPath(saveFolder.CStr()), 0), 0u) << "in the single-player save folder";
    ChatWindow* chat = hud.GetChatWindow();
    ASSERT_NE(chat, nullptr);
    ASSERT_GE(chat->textList.GetItemCount(), 1);
    EXPECT_EQ(std::u16string(chat->textList.GetItem(chat->textList.GetItemCount() - 1).text.CStr()),
              u"Game saved: Scripted");

    // Quitting shows the statistics; closing them goes back to the main menu without a game.
    hud.ShowEscapeMenu(EscapeMenuScreen::kTabQuit);
    ASSERT_TRUE(menu->quitGame.quitGameButton.IsEnabled());
    Press(menu->quitGame.quitGameButton);
    ASSERT_TRUE(stats.IsVisible());
    stats.GetTabWindow().OnScreenButtonPressed(&stats.GetTabWindow().closeButton, ButtonPressSource::CURSOR_BUTTON_0);
    Frames(5);
    ASSERT_TRUE(Shows(GameSetup::kScreenMainMenu));
    EXPECT_FALSE(stats.IsVisible());
    EXPECT_FALSE(hud.IsVisible());
    EXPECT_FALSE(TheGame()->m_IsGameCreated);

    // The saved-games tab lists the save; its load opens the lobby for it and start runs it.
    OpenSinglePlayerTab(kSavedGamesTab);
    SinglePlayerLoadSavedGameContentWindow& saves = setupScreen->loadSavedGame;
    ASSERT_EQ(saves.fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    ASSERT_TRUE(saves.fileNameList.IsFileNameSelected());
    EXPECT_EQ(std::u16string(saves.fileNameList.GetSelectedFileName()), u"Scripted") << "the one save, listed";
    ASSERT_TRUE(saves.loadButton.IsEnabled());
    Press(saves.loadButton);
    Frames(5);
    ASSERT_TRUE(Shows(SinglePlayerGameLobbyScreen::kScreenIndex));
    EXPECT_EQ(TheSetup().playerSetup.type, PlayerSetupType::SinglePlayerLoadSavedGame);
    EXPECT_EQ(TheSetup().galaxySetup.savedGameType, GameSaveType::SinglePlayer);
    EXPECT_EQ(std::u16string(TheSetup().galaxySetup.savedGameFileName.CStr()), u"Scripted");
    Press(lobby->startGameButton);
    EXPECT_EQ(SentStarts(), startsBefore + 2);
    ASSERT_TRUE(TheGame()->m_IsGameCreated);
    EXPECT_TRUE(hud.IsVisible());
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 200);
    EXPECT_EQ(g_Game->GetGalaxy().GetCheckSum(true), checkSumAtSave);
}

}  // namespace
}  // namespace Zorv::Testing
