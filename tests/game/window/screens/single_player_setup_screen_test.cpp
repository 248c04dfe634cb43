// The single-player setup screen in a started front end: its seven tabs and children in
// order, the tab kept across a restart (a kept value out of range opens the first), the close
// button, the new-game button by the picked scenario and the lobby it opens, saved games to
// the lobby and recordings played at once, and the six tutorials' players.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/window/screens/single_player_setup_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv::Testing {
namespace {

// Index of the setting that keeps the tab last shown. A test picks the opening tab by writing it
// before ShowScreen, and the screen writes it back when it is left.
constexpr int kLastTab = SinglePlayerSetupScreen::kLastSinglePlayerSetupTabSetting;
// Read as a string setting. The fixture puts "Vera" here, which is the name the tests then look
// for in slot 0 of the player setup.
constexpr int kPlayerName = 1;

// Writes the scenario as a text archive through the engine's own writer, so the front end later
// reads the same format. The ASSERT returns from this helper alone: if the archive cannot be
// opened, the failure is recorded but the calling constructor carries on.
void WriteScenario(const std::filesystem::path& path, GalaxyScenario scenario) {
    std::filesystem::create_directories(path.parent_path());
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    const std::u16string wide = StringConvert::FromUtf8(path.string());
    Archive* archive = archives->CreateWriteArchive(wide.c_str(), false, ArchiveType::Text);
    ASSERT_NE(archive, nullptr);
    scenario.WriteContents(*archive);
    // The archive has to be closed before the index is refreshed and the scenario list reads the
    // file.
    archives->CloseArchive(archive);
}

// Builds a small scenario: the given number of normal players and one star with one planet.
// Scenario(3) is what later yields one human and two computer players in the lobby.
GalaxyScenario Scenario(int players) {
    GalaxyScenario scenario;
    scenario.isBrowsable = true;
    scenario.browseName = u"Duel";
    for (int i = 0; i < players; ++i) {
        scenario.players.Add(MakeScenarioPlayer(u"P", GalaxyScenarioPlayer::PlayerType::Normal));
    }
    GalaxyScenarioStar star;
    star.planets.Add(GalaxyScenarioPlanet());
    scenario.stars.Add(star);
    return scenario;
}

// Counts the log lines that begin with the prefix. rfind with position 0 can match only at the
// start of the line, so text further in does not count, and the bool result adds 0 or 1.
int SettingsSaves(const ReportRecorder& reports) {
    int saves = 0;
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    return saves;
}

// Runs a real front end under a fake clock, with two scenario files in the test's own data folder.
// The constructor fills the folder and the settings before Startup, and the destructor takes the
// windows down and resets the global settings and game setup that the tests change.
class SinglePlayerSetupScreenTest : public HeadlessGameTest {
protected:
    // The old set-up flag and front end pointer are copied in the initializer list, before the
    // body overwrites both globals, so the destructor can put them back.
    SinglePlayerSetupScreenTest() : wasSetup(g_Settings->IsSetup()), savedFrontEnd(g_FrontEnd) {
        game.AddTestPlayerDefinition("PlayerTechLoyalist");
        game.LoadRegistry();
        g_Settings->SetIsSetup(true);
        g_Settings->SetString(kPlayerName, u"Vera");
        g_WindowPainter->Flush();
        const std::filesystem::path galaxy = game.GetFolder().Path() / "Data" / "Galaxy";
        WriteScenario(galaxy / "Duel.galaxy", Scenario(3));
        // Gone gets its own file and name because the new-game test deletes that file while its
        // entry is still in the list.
        GalaxyScenario gone = Scenario(2);
        gone.browseName = u"Gone";
        WriteScenario(galaxy / "Gone.galaxy", gone);
        // The manifest names both files without their extension. It and the scenarios are written
        // straight to disk, so the index is refreshed afterwards and before the front end starts.
        game.WriteDataFile("galaxy.manifest", "TXT\nfileCount 2\nfileName \"Duel\"\nfileName \"Gone\"\n");
        g_Core->GetDataFileSystem()->RefreshIndex();
        // The global is set before Startup, so code that reaches the front end through it finds
        // this one and not the one saved above.
        g_FrontEnd = &frontEnd;
        root.SetArea({0, 0, 1024, 768});
        root.AddChild(&frontEnd);
        frontEnd.Startup(defs);
        // The screen is owned by the front end and is looked up only after Startup has built it. A
        // test that shuts the front end down must look it up again.
        screen = static_cast<SinglePlayerSetupScreen*>(frontEnd.GetScreen(SinglePlayerSetupScreen::kScreenIndex));
    }
    // Goes down in the opposite order of the constructor: a game still running is released first,
    // then the screen is left, the front end shut down and unhooked from the root, and only then
    // is the old global put back.
    ~SinglePlayerSetupScreenTest() override {
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        frontEnd.Leave();
        frontEnd.Shutdown(defs);
        root.RemoveChild(&frontEnd);
        g_FrontEnd = savedFrontEnd;
        g_Settings->SetInt(kLastTab, 0);
        g_Settings->SetString(kPlayerName, u"NewPlayer");
        g_Settings->SetIsSetup(wasSetup);
        // The setup objects belong to the global game and outlast the fixture, so what the last
        // test chose is replaced by default values.
        setup().playerSetup = PlayerSetup();
        setup().galaxySetup = GalaxySetup();
        TheGame()->isGameStarted = false;
        g_WindowPainter->Flush();
    }
    static GameSetup& setup() { return *TheGame()->gameSetup; }
    // A running count of start commands. The tests take it before a press and compare it
    // afterwards, so that starts sent earlier make no difference.
    static int SentStarts() { return TheGame()->commandSystem->GetSentCommandCount(CommandId::StartGame); }
    // Moves the clock on by 100 before each update, so anything timed in the front end sees time
    // pass; five frames advance it by 500.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            time.clock.Advance(100);
            frontEnd.Update();
        }
    }
    // A screen change is only pending at first and is carried out by later updates. The five
    // frames complete it, so callers can look at the new screen at once.
    void ShowScreen(int index) {
        frontEnd.ChangeScreen(index);
        Frames(5);
    }
    // Calls the button's handler directly, without a cursor position or hit test. A press on a
    // disabled button therefore reaches the handler too, and it is the handler that has to ignore
    // it.
    static void Press(ScreenButton& button) { button.OnButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0); }

    // Declared ahead of the windows, so the fake clock is in place when they are built and is
    // destroyed after them.
    ScopedFakeTime time{1000};
    bool wasSetup;
    FrontEnd* savedFrontEnd;
    // Stands before the front end, so it is destroyed later. The destructor has removed the child
    // by then.
    Window root{u"Root"};
    WindowDefs defs;
    FrontEnd frontEnd;
    SinglePlayerSetupScreen* screen = nullptr;
};

TEST_F(SinglePlayerSetupScreenTest, TheSevenTabsAndTheDialogsStandInOrder) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetParent(), &frontEnd);
    TabWindow& tabs = screen->tabWindow;
    ASSERT_EQ(tabs.GetTabCount(), 7);
    // The positions in this array are the values the tab setting holds: 1 is the new game, 2 the
    // saved games, 3 the recordings. The other tests rely on these numbers.
    const TabContentWindow* expected[] = {&screen->tutorial,     &screen->newGame,          &screen->loadSavedGame,
                                          &screen->loadRecordedGame, &screen->playerSetup, &screen->galaxyRandomizer,
                                          &screen->achievements};
    const char* names[] = {"SinglePlayerTutorialContentWindow", "SinglePlayerNewGameContentWindow",
                           "loadSavedGameContentWindow",        "loadRecordedGameContentWindow",
                           "PlayerSetupContentWindow",          "GalaxyRandomizerTabContentWindow",
                           "AchievementsTabContentWindow"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs.GetTabButton(i)->content, expected[i]) << i;
        EXPECT_EQ(StringConvert::ToUtf8(expected[i]->GetName()), names[i]) << i;
    }
    const auto& children = screen->GetChildren();
    // The tab window and six dialogs, which only happen to equal the number of tabs. The dialogs
    // are members of the pages but children of the screen itself, and the pages are not among its
    // children.
    ASSERT_EQ(children.Size(), 7);
    EXPECT_EQ(children[0], &tabs);
    EXPECT_EQ(children[1], &screen->newGame.galaxySetupWindow.def.gameOptionsDialog);
    EXPECT_EQ(children[2], &screen->newGame.galaxySetupWindow.def.victoryOptionsDialog);
    EXPECT_EQ(children[3], &screen->playerSetup.def.themePicker);
    EXPECT_EQ(children[4], &screen->playerSetup.def.changeNameDialog);
    EXPECT_EQ(children[5], &screen->galaxyRandomizer.galaxyRandomizerWindow.renameFileDialog);
    EXPECT_EQ(children[6], &screen->galaxyRandomizer.galaxyRandomizerWindow.selectEntityTypeDialog);
    // Saved games and recordings are two objects of one page class. The selector's mode tells them
    // apart and decides which kinds of file it offers.
    EXPECT_EQ(screen->loadSavedGame.selectGameSaveTypeWindow.GetMode(), 1);
    EXPECT_EQ(screen->loadRecordedGame.selectGameSaveTypeWindow.GetMode(), 2);
    EXPECT_EQ(screen->loadRecordedGame.selectGameSaveTypeWindow.GetCurrentType(), GameSaveType::RecordSinglePlayer);
}

TEST_F(SinglePlayerSetupScreenTest, TheLastTabShownReopensAfterARestart) {
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    ASSERT_TRUE(screen->IsVisible());
    EXPECT_EQ(screen->tabWindow.GetActiveTabIndex(), 0);
    screen->tabWindow.SetActiveTab(3);
    // Created after the tab was switched, so the one save counted below comes from leaving the
    // screen.
    ReportRecorder reports;
    ShowScreen(GameSetup::kScreenMainMenu);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(g_Settings->GetInt(kLastTab), 3);
    EXPECT_EQ(SettingsSaves(reports), 1) << "kept at once";

    // A restart builds the screens anew; the setting brings the recordings back.
    frontEnd.Leave();
    // Shutdown and Startup replace the screens, so the old pointer must not be used past this
    // point and is fetched again below.
    frontEnd.Shutdown(defs);
    frontEnd.Startup(defs);
    screen = static_cast<SinglePlayerSetupScreen*>(frontEnd.GetScreen(SinglePlayerSetupScreen::kScreenIndex));
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    // The kept value 3 is the recordings page. The check on the tutorial page shows that the
    // default first tab did not stay visible beside it.
    EXPECT_EQ(screen->tabWindow.GetActiveContentWindow(), &screen->loadRecordedGame);
    EXPECT_TRUE(screen->loadRecordedGame.IsVisible());
    EXPECT_FALSE(screen->tutorial.IsVisible());
}

TEST_F(SinglePlayerSetupScreenTest, AKeptTabOutsideTheScreensTabsOpensTheFirst) {
    // One below the range, the first index past the last tab, one far past it, and the smallest
    // int. With seven tabs the valid values are 0 to 6.
    for (int kept : {-1, 7, 119, INT32_MIN}) {
        g_Settings->SetInt(kLastTab, kept);
        ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
        EXPECT_EQ(screen->tabWindow.GetActiveTabIndex(), 0) << kept;
        // Leaving stores the tab really shown, so 0 replaces the bad value. That is why each round
        // has to write its own value again.
        ShowScreen(GameSetup::kScreenMainMenu);
        EXPECT_EQ(g_Settings->GetInt(kLastTab), 0) << "the tab shown is what is kept";
    }
    // The upper edge of the valid range is passed through unchanged; 7 is the first value that
    // falls back to 0.
    EXPECT_EQ(SinglePlayerSetupScreen::ToTabIndex(6), 6);
}

TEST_F(SinglePlayerSetupScreenTest, TheCloseButtonGoesBackToTheMainMenu) {
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    TabWindow& tabs = screen->tabWindow;
    tabs.OnScreenButtonPressed(&tabs.closeButton, ButtonPressSource::CURSOR_BUTTON_0);
    // The press only requests the change. The current screen follows once the frames below have
    // run.
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMainMenu);
    Frames(5);
    EXPECT_EQ(frontEnd.currentScreenIndex, GameSetup::kScreenMainMenu);
}

TEST_F(SinglePlayerSetupScreenTest, ANewGameNeedsAReadableScenarioAndOpensTheLobbyForTheLocalPlayer) {
    // Must be set before the screen is shown, because the kept tab is read on opening.
    g_Settings->SetInt(kLastTab, 1);
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    SinglePlayerNewGameContentWindow& page = screen->newGame;
    ASSERT_EQ(screen->tabWindow.GetActiveContentWindow(), &page);
    ScreenTextList& list = page.galaxySetupWindow.def.scenarioList;
    ASSERT_EQ(list.GetItemCount(), 2) << "listed when the tab was shown";
    list.ClearSelection();
    EXPECT_FALSE(page.playNewGameButton.IsEnabled()) << "nothing selected";
    // The order of the list is not assumed: both entries are found by their text, and -1 means not
    // found, which the two assertions below catch before an index is used.
    int duel = -1, gone = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        (std::u16string(list.GetItem(i).text.CStr()) == u"Duel" ? duel : gone) = i;
    }
    ASSERT_GE(duel, 0);
    ASSERT_GE(gone, 0);
    // A listed scenario whose file can no longer be read.
    std::filesystem::remove(game.GetFolder().Path() / "Data" / "Galaxy" / "Gone.galaxy");
    // The index is refreshed so that it no longer knows the deleted file. The list is not filled
    // again, so Gone can still be selected.
    g_Core->GetDataFileSystem()->RefreshIndex();
    list.SelectItem(gone, true);
    EXPECT_FALSE(page.playNewGameButton.IsEnabled()) << "a file that cannot be read";
    const int before = SentStarts();
    Press(page.playNewGameButton);
    EXPECT_NE(frontEnd.pendingScreenIndex, 5) << "a disabled button starts nothing";

    list.ClearSelection();
    list.SelectItem(duel, true);
    ASSERT_TRUE(page.playNewGameButton.IsEnabled());
    // Settings 2, 3 and 4 become the theme, picture and colour of the local slot. Three different
    // values make a mix-up between them show in the checks below.
    g_Settings->SetInt(2, 14);
    g_Settings->SetInt(3, 33);
    g_Settings->SetInt(4, 6);
    Press(page.playNewGameButton);
    EXPECT_EQ(frontEnd.pendingScreenIndex, 5);
    EXPECT_EQ(SentStarts(), before) << "the lobby starts the game";
    const PlayerSetup& players = setup().playerSetup;
    EXPECT_EQ(players.type, PlayerSetupType::SinglePlayerNewGame);
    EXPECT_EQ(std::u16string(setup().galaxySetup.scenarioFileName.CStr()), u"Duel");
    // Duel has three players: the local one takes the first slot, computers take the other two,
    // and the seven closed slots bring the sum to ten.
    int humans = 0, computers = 0, closed = 0;
    for (const PlayerSetupSlot& slot : players.slots) {
        humans += slot.status == PlayerSetupSlotStatus::Human;
        computers += slot.status == PlayerSetupSlotStatus::AI;
        closed += slot.status == PlayerSetupSlotStatus::Closed;
    }
    EXPECT_EQ(humans, 1);
    EXPECT_EQ(computers, 2) << "the scenario's other two players";
    EXPECT_EQ(closed, 7);
    const PlayerSetupSlot& local = players.slots[0];
    EXPECT_EQ(local.status, PlayerSetupSlotStatus::Human);
    EXPECT_EQ(std::u16string(local.name.CStr()), u"Vera");
    EXPECT_EQ(local.themeIndex, 14);
    EXPECT_EQ(local.pictureIndex, 33);
    EXPECT_EQ(local.colorIndex, 6);
}

TEST_F(SinglePlayerSetupScreenTest, ASavedGameOpensTheLobbyAndARecordingPlaysAtOnce) {
    // A game of a human and a computer player on two teams, stored twice.
    PlayerSetup stored;
    stored.type = PlayerSetupType::SinglePlayerNewGame;
    // Every slot starts closed and on a team of its own, so the two opened below, 0 and 1, end up
    // on teams 0 and 1.
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        stored.slots[i].status = PlayerSetupSlotStatus::Closed;
        stored.slots[i].teamIndex = i;
    }
    stored.slots[0].status = PlayerSetupSlotStatus::Human;
    stored.slots[0].name = u"Vera";
    stored.slots[1].status = PlayerSetupSlotStatus::AI;
    ASSERT_TRUE(g_Game->StartGame(5, GalaxySetup(), stored));
    // Saving needs the galaxy of the running game, so both files are written before the game is
    // released. The same galaxy is stored under two kinds, one for each of the load pages.
    ASSERT_TRUE(GameSaveSystem::Save(u"Kept", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
    ASSERT_TRUE(GameSaveSystem::Save(u"Replay", GameSaveType::AutoRecordMultiPlayer, g_Game->GetGalaxy()));
    g_Game->ReleaseGame(false);
    g_Settings->SetInt(kLastTab, 2);
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    SinglePlayerLoadSavedGameContentWindow& saves = screen->loadSavedGame;
    ASSERT_EQ(saves.fileNameList.GetSaveType(), GameSaveType::SinglePlayer);
    ASSERT_TRUE(saves.fileNameList.IsFileNameSelected()) << "the first file is picked";
    EXPECT_EQ(saves.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);
    ASSERT_TRUE(saves.loadButton.IsEnabled());
    const int before = SentStarts();
    Press(saves.loadButton);
    EXPECT_EQ(frontEnd.pendingScreenIndex, 5);
    EXPECT_EQ(SentStarts(), before);
    EXPECT_EQ(setup().playerSetup.type, PlayerSetupType::SinglePlayerLoadSavedGame);
    EXPECT_EQ(setup().galaxySetup.savedGameType, GameSaveType::SinglePlayer);
    EXPECT_EQ(std::u16string(setup().galaxySetup.savedGameFileName.CStr()), u"Kept");

    // Lets the pending change to the lobby finish. The recordings page is then worked directly
    // through the screen object.
    Frames(5);
    screen->tabWindow.SetActiveTab(3);
    SinglePlayerLoadSavedGameContentWindow& records = screen->loadRecordedGame;
    // RecordedSinglePlayer, AutoRecordedSinglePlayer, RecordedMultiPlayer, AutoRecordedMultiPlayer.
    for (int step = 0; step < 3; ++step) Press(records.selectGameSaveTypeWindow.def.changeTypeButton);
    // The selector begins at the first of the four kinds, so three presses reach the fourth, the
    // kind that Replay was saved under.
    ASSERT_EQ(records.fileNameList.GetSaveType(), GameSaveType::AutoRecordMultiPlayer);
    ASSERT_TRUE(records.fileNameList.IsFileNameSelected());
    ASSERT_TRUE(records.loadButton.IsEnabled());
    Press(records.loadButton);
    // The count taken before the saved game was loaded still serves here, since that press sent no
    // start.
    EXPECT_EQ(SentStarts(), before + 1) << "no lobby for a recording";
    EXPECT_EQ(setup().playerSetup.type, PlayerSetupType::Playback);
    EXPECT_EQ(setup().galaxySetup.savedGameType, GameSaveType::AutoRecordMultiPlayer);
}

TEST_F(SinglePlayerSetupScreenTest, EachTutorialStartsAtOnceAndOnlyDiplomacyHasTwoComputerPlayers) {
    struct Case {
        // A pointer to member, so one loop can press each button of whichever tutorial page the
        // screen currently holds.
        GalaxyTutorialTypeButton SinglePlayerTutorialContentWindow::*button;
        int type;
    } cases[] = {
        {&SinglePlayerTutorialContentWindow::basicGameplayButton, 0},
        {&SinglePlayerTutorialContentWindow::resourcingButton, 1},
        {&SinglePlayerTutorialContentWindow::advancedLogisticsButton, 2},
        {&SinglePlayerTutorialContentWindow::advancedInterfaceButton, 3},
        {&SinglePlayerTutorialContentWindow::advancedDefenseButton, 4},
        {&SinglePlayerTutorialContentWindow::diplomacyButton, 5},
    };
    for (const Case& c : cases) {
        // The previous round may have left a game behind. It is released before the setup screen
        // is shown again.
        if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
        ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
        const int before = SentStarts();
        Press(screen->tutorial.*c.button);
        EXPECT_EQ(SentStarts(), before + 1) << c.type;
        EXPECT_EQ(setup().galaxySetup.tutorialType, c.type);
        const PlayerSetup& players = setup().playerSetup;
        EXPECT_EQ(players.type, PlayerSetupType::SinglePlayerTutorial);
        EXPECT_EQ(players.slots[0].status, PlayerSetupSlotStatus::Human);
        EXPECT_EQ(std::u16string(players.slots[0].name.CStr()), u"Vera");
        EXPECT_FALSE(players.slots[0].isRaceRandom);
        // The race is the player definition the fixture registered, and it is set outright and not
        // left to chance.
        EXPECT_EQ(std::u16string(players.slots[0].actualRace.GetName()), u"PlayerTechLoyalist");
        EXPECT_EQ(players.slots[0].colorIndex, 0);
        int computers = 0;
        // Counts the computer players over all slots. Type 5, diplomacy, must give 2 and the other
        // five types 1.
        for (const PlayerSetupSlot& slot : players.slots) computers += slot.status == PlayerSetupSlotStatus::AI;
        EXPECT_EQ(computers, c.type == 5 ? 2 : 1) << c.type;
        EXPECT_EQ(players.slots[1].status, PlayerSetupSlotStatus::AI);
    }
}

TEST_F(SinglePlayerSetupScreenTest, ALoadPagesLabelNamesItsKindAndAClearedSelectionDescribesNothing) {
    PlayerSetup stored;
    stored.type = PlayerSetupType::SinglePlayerNewGame;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        stored.slots[i].status = PlayerSetupSlotStatus::Closed;
        stored.slots[i].teamIndex = i;
    }
    stored.slots[0].status = PlayerSetupSlotStatus::Human;
    stored.slots[0].name = u"Vera";
    stored.slots[1].status = PlayerSetupSlotStatus::AI;
    ASSERT_TRUE(g_Game->StartGame(5, GalaxySetup(), stored));
    ASSERT_TRUE(GameSaveSystem::Save(u"Kept", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
    g_Game->ReleaseGame(false);
    g_Settings->SetInt(kLastTab, 2);
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    SinglePlayerLoadSavedGameContentWindow& saves = screen->loadSavedGame;
    // Both texts are read from the live windows, so the test holds whatever wording the selector
    // uses.
    EXPECT_EQ(std::u16string(saves.GetText(&saves.fileNameListLabel)),
              std::u16string(saves.selectGameSaveTypeWindow.GetTypeLabel()))
        << "the label is the selector's label of its kind";
    ASSERT_TRUE(saves.fileNameList.IsFileNameSelected());
    ASSERT_EQ(saves.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::SavedFile);
    // Nothing selected: the description shows nothing and loading is off.
    saves.fileNameList.fileNameList.ClearSelection();
    // The handler is called by hand, so the page takes in the cleared selection whether or not
    // clearing reports a change by itself.
    saves.OnFileNameSelected(&saves.fileNameList);
    EXPECT_EQ(saves.galaxyInfoWindow.GetContentType(), GalaxyInfoWindow::ContentType::None);
    EXPECT_FALSE(saves.loadButton.IsEnabled());
    // Another kind lists its own files: none of the recordings' kinds holds the save.
    Press(saves.selectGameSaveTypeWindow.def.changeTypeButton);
    // One press must move the selector, the file list and the label together; if the list stayed
    // behind, it would offer files of the former kind.
    EXPECT_EQ(saves.fileNameList.GetSaveType(), saves.selectGameSaveTypeWindow.GetCurrentType());
    EXPECT_EQ(std::u16string(saves.GetText(&saves.fileNameListLabel)),
              std::u16string(saves.selectGameSaveTypeWindow.GetTypeLabel()));
}

// The slot's name is a string of 50 units with its terminator.
TEST_F(SinglePlayerSetupScreenTest, ATutorialsLocalPlayerTakesTheNameCutToTheSlotsName) {
    // Sixty units are more than the slot can hold: 49 stay beside the terminator and 11 are cut.
    const std::u16string longName(60, u'v');
    g_Settings->SetString(kPlayerName, longName.c_str());
    ShowScreen(SinglePlayerSetupScreen::kScreenIndex);
    // A tutorial starts without the lobby, so slot 0 is already filled when the press returns.
    Press(screen->tutorial.basicGameplayButton);
    EXPECT_EQ(std::u16string(setup().playerSetup.slots[0].name.CStr()), longName.substr(0, 49));
}

}  // namespace
}  // namespace Zorv::Testing
