// The start of a game on this machine: its start logs, the choice of the active player, the
// sync log, and a start that fails or comes while a game runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_entities.h"
#include "game/ai/sample_ai_game.h"
#include "support/sample_computer_players.h"
#include "engine/string/string_library.h"
#include "support/recording_game_events.h"
#include "game/userinput/selection.h"
#include "game/render/camera_system.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"

namespace Zorv::Testing {
namespace {

// The number under which g_Settings holds the checksum logging switch. GetBool and SetBool take it
// bare, so it has to keep matching the settings' own numbering.
constexpr int kIsCheckSumLoggingOn = 45;

// Gives back whole lines in the order they were logged, newline included. Comparing the result
// with a complete list therefore checks the count, the order and the text at once.
std::vector<std::u16string> LogsStartingWith(const ReportRecorder& reports, const std::u16string& prefix) {
    std::vector<std::u16string> found;
    for (const std::u16string& line : reports.Logs()) {
        // With 0 as the start position rfind can match nowhere but at the front, which makes this
        // a starts-with test. A prefix found further along the line does not count.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

// Opens humanSlot for a human and the slot after it for the AI, so humanSlot + 1 must still be a
// valid slot: SinglePlayerSetup(2) gives a human in 2 and an AI in 3.
PlayerSetup SinglePlayerSetup(int humanSlot) {
    PlayerSetup setup;
    setup.type = PlayerSetupType::SinglePlayerNewGame;
    // Closing the slots first leaves just the two set below open, whatever status a new
    // PlayerSetup gives them.
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) setup.slots[i].status = PlayerSetupSlotStatus::Closed;
    setup.slots[humanSlot].status = PlayerSetupSlotStatus::Human;
    setup.slots[humanSlot + 1].status = PlayerSetupSlotStatus::AI;
    return setup;
}

// Builds the path at which a player's sync log is expected: index 3 gives SyncLog-Player3.txt in
// the Checksum folder. The pattern must stay the same as the one the game writes with, or the
// existence checks look at the wrong file.
std::u16string SyncLogPath(int playerIndex) {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Checksum);
    FixedString<64> name;
    name.Format(u"SyncLog-Player%d.txt", playerIndex);
    FixedString<260> path;
    FileSystem::CombinePath(path.GetBuffer(), folder.CStr(), name.CStr());
    // The return value is a string with its own copy of the text, as the local buffer ends with
    // the function.
    return path.CStr();
}

// Slot 2 is the human here, not 0, so an active player index that was merely left at zero would
// not pass.
TEST(GameStart, ASinglePlayerStartLogsItsStepsAndChoosesTheOnlyHuman) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), SinglePlayerSetup(2)));
    EXPECT_TRUE(game.m_IsGameCreated);
    EXPECT_TRUE(game.isSimulationStarted);
    ASSERT_NE(game.GetGalaxy().GetPlayerSystem(), nullptr);
    const PlayerSystem& players = *game.GetGalaxy().GetPlayerSystem();
    EXPECT_EQ(players.GetActivePlayerIndex(), 2);
    EXPECT_EQ(players.playerSetup.slots[3].status, PlayerSetupSlotStatus::AI);
    EXPECT_EQ(players.startPlayerSetup.slots[2].status, PlayerSetupSlotStatus::Human);
    // The whole list is compared, so a second "Game: " line, such as that of a release, would fail
    // here. The game is released after the log checks for the same reason.
    EXPECT_EQ(LogsStartingWith(reports, u"Game: "), (std::vector<std::u16string>{u"Game: CreateGame.\n"}));
    EXPECT_EQ(LogsStartingWith(reports, u"SetActivePlayerIndex:"), (std::vector<std::u16string>{u"SetActivePlayerIndex:2\n"}));
    const auto took = LogsStartingWith(reports, u"StartGame took ");
    ASSERT_EQ(took.size(), 1u);
    // The time differs from run to run, so just the ending is compared. " seconds.\n" is 10
    // characters long, and the prefix already matched has 15, so the subtraction cannot go below
    // zero.
    EXPECT_EQ(took[0].substr(took[0].size() - 10), u" seconds.\n");
    // The setting is not touched in this test, so this relies on checksum logging being off
    // beforehand.
    EXPECT_EQ(game.syncLog, nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
    game.ReleaseGame(false);
}

// The start's log closes with the loading statistics of this start alone: the mesh times of an
// earlier start are cleared before it.
TEST(GameStart, TheStartLogEndsWithTheLoadTimesOfThisStart) {
    HeadlessGame headless;
    Game game;
    ASSERT_NE(g_MeshSystem, nullptr);
    // Stands for the time an earlier start left behind. Times add up, so without the clearing the
    // total would stay at 1000 or more and the check after the start would fail.
    g_MeshSystem->AddRenderInfoTime(1000.0f);
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), SinglePlayerSetup(2)));
    EXPECT_LT(g_MeshSystem->GetRenderInfoTime(), 1000.0f);
    const std::vector<std::u16string>& logs = reports.Logs();
    // The list's size means "not found": the assertion below then fails before a line past the end
    // is read.
    size_t took = logs.size();
    for (size_t i = 0; i < logs.size(); ++i) {
        if (logs[i].rfind(u"StartGame took ", 0) == 0) took = i;
    }
    // Guards the three reads below. With 10 lines the start's time may stand at index 6 at the
    // latest, as 6 + 3 = 9 is the last line.
    ASSERT_LT(took + 3, logs.size()) << "the three load times follow the start's time";
    const auto line = [](const Char* format, float seconds) {
        FixedString<128> text;
        text.Format(format, static_cast<double>(seconds));
        return std::u16string(text.CStr());
    };
    // The expected text is made from the mesh system's present totals, so nothing may load a mesh
    // between the start and these checks.
    EXPECT_EQ(logs[took + 1], line(u"- Loading Meshes: %.2f\n", g_MeshSystem->GetLoadTime()));
    EXPECT_EQ(logs[took + 2], line(u"- Creating Mesh RenderInfo: %.2f\n", g_MeshSystem->GetRenderInfoTime()));
    EXPECT_EQ(logs[took + 3], u"- Loading Textures: 0.00\n");
    game.ReleaseGame(false);
}

TEST(GameStart, EveryLocalSlotIsChosenInTurnAndTheLastWins) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    PlayerSetup setup = SinglePlayerSetup(1);
    // Slots 1 and 6 are now human and slot 2 is the AI's. The log must show 1 and then 6, with no
    // line for 2.
    setup.slots[6].status = PlayerSetupSlotStatus::Human;
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), setup));
    EXPECT_EQ(LogsStartingWith(reports, u"SetActivePlayerIndex:"),
              (std::vector<std::u16string>{u"SetActivePlayerIndex:1\n", u"SetActivePlayerIndex:6\n"}));
    EXPECT_EQ(game.GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(), 6);
    game.ReleaseGame(false);
}

TEST(GameStart, AStartThatCannotLoadItsSaveReleasesTheGameWithoutStoppingASimulation) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    GalaxySetup galaxySetup;
    // Type and file name together turn the start into a load. These tests write no save called
    // "Lost", so the load fails.
    galaxySetup.savedGameType = 1;
    galaxySetup.savedGameFileName = u"Lost";
    EXPECT_FALSE(game.StartGame(7, galaxySetup, SinglePlayerSetup(0)));
    EXPECT_FALSE(game.m_IsGameCreated);
    EXPECT_FALSE(game.isSimulationStarted);
    EXPECT_EQ(reports.Errors().size(), 1u);
    // The failure comes after the game was created, and StartGame releases it by itself: both
    // lines are there without a ReleaseGame call in the test.
    EXPECT_EQ(LogsStartingWith(reports, u"Game: "),
              (std::vector<std::u16string>{u"Game: CreateGame.\n", u"Game: ReleaseGame.\n"}));
    EXPECT_TRUE(LogsStartingWith(reports, u"StartGame took ").empty());
}

TEST(GameStart, ASecondStartIsReportedAndLeavesTheRunningGame) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), SinglePlayerSetup(0)));
    // Drops the first start's lines, so that the checks below see what the second start reports
    // and nothing else.
    reports.Clear();
    EXPECT_FALSE(game.StartGame(9, GalaxySetup(), SinglePlayerSetup(4)));
    // Looks for the text of the asserted condition, so renaming the member in Game means changing
    // this string too.
    EXPECT_EQ(reports.CountAsserts(u"!m_IsGameCreated"), 1);
    EXPECT_TRUE(game.isSimulationStarted);
    // The refused start had its human in slot 4; player 0 still being active shows that its setup
    // was not applied.
    EXPECT_EQ(game.GetGalaxy().GetPlayerSystem()->GetActivePlayerIndex(), 0);
    EXPECT_TRUE(LogsStartingWith(reports, u"Game: ").empty());
    reports.Clear();
    game.ReleaseGame(false);
}

TEST(GameStart, WithCheckSumLoggingOnTheActivePlayersSyncLogIsOpenUntilTheStop) {
    HeadlessGame headless;
    Game game;
    ReportRecorder reports;
    // The settings are shared by the whole test program, so the old value is kept and put back at
    // the end.
    const bool wasOn = g_Settings->GetBool(kIsCheckSumLoggingOn);
    g_Settings->SetBool(kIsCheckSumLoggingOn, true);
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), SinglePlayerSetup(3)));
    EXPECT_NE(game.syncLog, nullptr);
    EXPECT_TRUE(FileSystem::Exists(SyncLogPath(3).c_str()));
    game.ReleaseGame(false);
    EXPECT_EQ(game.syncLog, nullptr);

    // With the setting off none is opened.
    g_Settings->SetBool(kIsCheckSumLoggingOn, false);
    // A different slot from the first start's: the file for player 3 may still be on disk and
    // would say nothing about this start.
    ASSERT_TRUE(game.StartGame(7, GalaxySetup(), SinglePlayerSetup(5)));
    EXPECT_EQ(game.syncLog, nullptr);
    EXPECT_FALSE(FileSystem::Exists(SyncLogPath(5).c_str()));
    game.ReleaseGame(false);
    g_Settings->SetBool(kIsCheckSumLoggingOn, wasOn);
    EXPECT_TRUE(reports.Errors().empty());
}

// The local player opens a game with its first planet selected, a new game as a loaded one.
TEST(GameStart, TheLocalPlayersFirstPlanetIsSelectedAtTheStartOfANewAndALoadedGame) {
    ReportRecorder reports;
    SampleAIGame sample;
    ASSERT_TRUE(sample.IsStartedUp());
    PlayerSetup playerSetup = SampleComputerPlayersSetup(2);
    playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    // Looks the planet up through g_Game at each call, since a loaded game has its own entities.
    // Gives null when player 0 owns no planet, as begin() of an empty list must not be
    // dereferenced.
    const auto firstPlanet = [] {
        const PlayerEntities& owned = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetEntities();
        return owned.ownedPlanets.IsEmpty() ? nullptr : *owned.ownedPlanets.begin();
    };
    // The selection is global and may hold something from before; emptied here, what it holds
    // later comes from the start.
    g_Selection.SelectOnly(nullptr);
    ASSERT_TRUE(g_Game->StartGame(1, SampleComputerPlayersGalaxySetup(2), playerSetup));
    Entity* planet = firstPlanet();
    ASSERT_NE(planet, nullptr);
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    EXPECT_TRUE(g_Selection.IsSelected(planet));
    ASSERT_TRUE(GameSaveSystem::Save(u"GameStartSelection", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
    g_Game->ReleaseGame(false);
    // The release has to empty the selection. This also proves that the planet found selected
    // after the load was selected by the load.
    EXPECT_TRUE(g_Selection.GetSelectedEntities().IsEmpty());
    GalaxySetup fromSave;
    fromSave.savedGameType = GameSaveType::SinglePlayer;
    fromSave.savedGameFileName = u"GameStartSelection";
    ASSERT_TRUE(g_Game->StartGame(1, fromSave, playerSetup));
    // Fetched again because the earlier pointer belonged to the game that was released.
    planet = firstPlanet();
    ASSERT_NE(planet, nullptr);
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    EXPECT_TRUE(g_Selection.IsSelected(planet));
    g_Game->ReleaseGame(false);
    g_Selection.SelectOnly(nullptr);
    // Each assertion becomes a failure of its own with its text, converted to UTF-8 because the
    // test's output stream takes narrow characters.
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

// A loaded game whose camera was left on no entity opens, as a new game does, with its first
// planet selected and camera 0 moved to it.
TEST(GameStart, ALoadedGameMovesTheViewToTheFirstPlanetAsANewGameDoes) {
    ReportRecorder reports;
    SampleAIGame sample;
    ASSERT_TRUE(sample.IsStartedUp());
    PlayerSetup playerSetup = SampleComputerPlayersSetup(2);
    playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    const auto firstPlanet = [] {
        const PlayerEntities& owned = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetEntities();
        return owned.ownedPlanets.IsEmpty() ? nullptr : *owned.ownedPlanets.begin();
    };
    // Camera 0 belongs to the global camera system, so this reference stays in use across the
    // release and the load, and the camera can carry its old state over.
    CameraController& camera = g_CameraSystem.GetCameraController(0);
    ASSERT_TRUE(g_Game->StartGame(1, SampleComputerPlayersGalaxySetup(2), playerSetup));
    Entity* planet = firstPlanet();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(camera.zoomFocusPosition.orbitBody, planet) << "a new game opens on the first planet";
    // The player looks at another planet, away from any entity, and saves.
    Entity* elsewhere = nullptr;
    // Takes the first planet in the list that is not the player's first one, so the sample galaxy
    // needs at least two planets.
    for (Entity* other : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Planet)) {
        if (elsewhere == nullptr && other != planet) elsewhere = other;
    }
    ASSERT_NE(elsewhere, nullptr);
    camera.SetZoomFocusAtPosition(elsewhere->GetISpatialPtr()->basis.Pos);
    // Both angles are set apart from what the load must give, 1.0 against 0 and 0.2 against
    // 1.0471976, so a camera left as it was would fail the checks at the end.
    camera.horizontalAngle = 1.0f;
    camera.verticalAngle = 0.2f;
    // The view now orbits the other planet while no entity has the focus. Both must hold before
    // saving, or the load would not be tested from the state this test is about.
    ASSERT_EQ(camera.zoomFocusPosition.orbitBody, elsewhere);
    ASSERT_EQ(g_CameraSystem.GetFocusedEntity(), nullptr);
    ASSERT_TRUE(GameSaveSystem::Save(u"GameStartView", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
    g_Game->ReleaseGame(false);
    GalaxySetup fromSave;
    fromSave.savedGameType = GameSaveType::SinglePlayer;
    fromSave.savedGameFileName = u"GameStartView";
    ASSERT_TRUE(g_Game->StartGame(1, fromSave, playerSetup));
    planet = firstPlanet();
    ASSERT_NE(planet, nullptr);
    EXPECT_TRUE(g_Selection.IsSelected(planet));
    EXPECT_EQ(camera.zoomFocusPosition.orbitBody, planet) << "the loaded game's view went to the first planet";
    EXPECT_FLOAT_EQ(camera.verticalAngle, 1.0471976f);
    EXPECT_FLOAT_EQ(camera.horizontalAngle, 0.0f);
    g_Game->ReleaseGame(false);
    g_Selection.SelectOnly(nullptr);
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace
// A new game of the sample greets its local player at the home planet; an empire the AI played
// for a human when the game was saved goes back to the human on loading, and computer players
// keep theirs.
TEST(GameStart, ANewGameGreetsTheLocalPlayerAtHomeAndALoadHandsAHumansEmpireBack) {
    ReportRecorder reports;
    SampleAIGame sample;
    ASSERT_TRUE(sample.IsStartedUp());
    PlayerSetup playerSetup = SampleComputerPlayersSetup(2);
    playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    {
        // The recorder lives in this block alone, so it covers the new game's start and not the
        // later load. The greeting pointer refers into its list and must not be used after the
        // block.
        RecordingGameEvents events;
        ASSERT_TRUE(g_Game->StartGame(1, SampleComputerPlayersGalaxySetup(2), playerSetup));
        const PlayerSystem* players = g_Game->GetGalaxy().GetPlayerSystem();
        ASSERT_EQ(players->GetActivePlayerIndex(), 0);
        Entity* home = players->GetPlayer(0)->GetIPlayerPtr()->GetEntities().homePlanet;
        ASSERT_NE(home, nullptr);
        const RecordingGameEvents::Event* greeting = nullptr;
        // Other events may be recorded during the start, so the greeting is searched by name; if
        // there were several, the last would be taken.
        for (const RecordingGameEvents::Event& e : events.events) {
            if (e.name == u"GameStart") greeting = &e;
        }
        ASSERT_NE(greeting, nullptr);
        EXPECT_EQ(greeting->textStringId, u"IDS_GAMEMESSAGE_GAMESTART");
        EXPECT_EQ(greeting->detailsStringId, u"IDS_GAMEMESSAGE_GAMESTARTDETAILS");
        // The details text takes exactly one argument, the home planet's name.
        EXPECT_EQ(greeting->detailsArguments, std::vector<std::u16string>{home->GetINamePtr()->name.CStr()});
        EXPECT_EQ(greeting->focusEntity, home);
    }
    IPlayer* human = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    IPlayer* computer = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr();
    // Puts the human's empire in the AI's hands, both the player's and the units' control, so that
    // the save holds flags the load has to turn off.
    human->SetPlayerAIControlActive(true);
    human->SetUnitAIControlActive(true);
    // The computer player's control must be on before the save, otherwise finding it on after the
    // load would prove nothing.
    ASSERT_TRUE(computer->IsPlayerAIControlActive());
    ASSERT_TRUE(GameSaveSystem::Save(u"GameStartAIFlags", GameSaveType::SinglePlayer, g_Game->GetGalaxy()));
    g_Game->ReleaseGame(false);
    GalaxySetup fromSave;
    fromSave.savedGameType = GameSaveType::SinglePlayer;
    fromSave.savedGameFileName = u"GameStartAIFlags";
    ASSERT_TRUE(g_Game->StartGame(1, fromSave, playerSetup));
    // Both players are fetched anew, as the old pointers came from the released game.
    human = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    computer = g_Game->GetGalaxy().GetPlayerSystem()->GetPlayer(1)->GetIPlayerPtr();
    EXPECT_FALSE(human->IsPlayerAIControlActive());
    EXPECT_FALSE(human->IsUnitAIControlActive());
    // The computer player's flag stays on, which shows that loading tells the two apart and does
    // not simply clear the flag for everyone.
    EXPECT_TRUE(computer->IsPlayerAIControlActive());
    g_Game->ReleaseGame(false);
    for (const std::u16string& a : reports.Asserts()) ADD_FAILURE() << "assertion " << StringConvert::ToUtf8(a);
}

}  // namespace Zorv::Testing
