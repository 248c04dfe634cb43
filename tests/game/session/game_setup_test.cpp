// The game setup around the network: profile settings filled from the second stream, hosting
// with a password over loopback sockets (the host's own machine joins first), refused and
// accepted joins, a machine leaving before the start, the join results' messages, the host's
// galaxy setup checked before it is taken, and leaving the game lobby; a host bound to another
// address of the machine, one seat per machine, and a machine gone before its seat exists.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/core.h"
#include "engine/archive/bit_stream_archive.h"
#include "engine/archive/value_bytes.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"
#include "game/player/game_setup.h"
#include "game/command/command_system.h"
#include "game/command/types/setup_commands.h"
#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/front_end.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/exe_stats.h"
#include "support/front_end_requests.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/network_polling.h"
#include "support/report_recorder.h"
#include "support/sample_strings.h"

namespace Zorv::Testing {
namespace {

// Drives the game's shared GameSetup through hosting, joining, refusal and leaving, then reads
// back the player slots, the requested screen, the stored error string and the connection state.
// Tests of the host's side use real loopback sockets: a second NetworkSystem in the same process
// plays the guest, and each network step is awaited by polling, because its effect arrives some
// turns later. Tests of the client's side call the setup's handlers directly on a FakeNetwork
// connection. In the socket tests the host's own machine must have joined before a guest connects,
// since the expected identifiers and slots follow that order. The setup, settings and network are
// global, so the fixtures put back what a test changes.
constexpr int kSettingPlayerName = 1;
constexpr int kSettingPlayerThemeIndex = 2;
constexpr int kSettingPlayerPictureIndex = 3;
constexpr int kSettingPlayerColorIndex = 4;
constexpr int kSettingGameHostPort = 7;

// Receives the events of the remote machine's NetworkSystem so that a test can poll on them.
// Connections are counted and results appended without being reset, so after a refused first try
// the second connection is awaited as connected == 2 and its answer is results[1]. The two server
// events do nothing because the remote machine never hosts in these tests.
class RecordingEvents : public NetworkEventHandler {
public:
    void OnGameClientConnected() override { ++connected; }
    void OnJoinGameResult(int result) override { results.push_back(result); }
    void OnGameServerPlayerJoined(NetworkPlayerID, const JoinGameRequest&) override {}
    void OnGameServerPlayerDisconnected(NetworkPlayerID) override {}
    int connected = 0;
    std::vector<int> results;
};

// Holds the headless game, a front end to receive screen requests, and the recorder of logs,
// asserts and errors. Member order matters: headless is built first and destroyed last, and
// frontEndRequests refers to frontEnd, so it must be declared after it.
class GameSetupTest : public testing::Test {
protected:
    void SetUp() override {
        g_Settings->SetIsSetup(true);
        g_FrontEnd = &frontEnd;
        // Drops what building the members reported, so that tests which count log lines or expect
        // no asserts see just their own.
        reports.Clear();
    }
    void TearDown() override {
        // Stops hosting or joining first, while g_FrontEnd still points at the live front end. The
        // setup is reached through the global game, so its fields are then put back one by one,
        // and the pointer is cleared before the frontEnd member is destroyed.
        setup().StopGame();
        setup().playerSetup = PlayerSetup();
        setup().galaxySetup = GalaxySetup();
        setup().hostingMode = GameSetup::None;
        setup().networkErrorStringID = nullptr;
        g_FrontEnd = nullptr;
        g_Settings->SetIsSetup(false);
    }
    static GameSetup& setup() { return *TheGame()->gameSetup; }
    // The host sits in slot 0 and the other slots are open, each on a team of its own. The first
    // guest is therefore expected in slot 1, and slot 2 is the next one still open.
    static PlayerSetup HostSetup() {
        PlayerSetup players;
        players.type = PlayerSetupType::MultiPlayerLANHostSkirmish;
        for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            players.slots[i].status = PlayerSetupSlotStatus::Available;
            players.slots[i].teamIndex = i;
        }
        players.slots[0].status = PlayerSetupSlotStatus::Human;
        players.slots[0].name = u"Host";
        return players;
    }
    std::string AllLogs() const {
        // Joins the recorded lines into one UTF-8 text, so that a single search covers everything
        // logged.
        std::string text;
        for (const auto& line : reports.Logs()) text += StringConvert::ToUtf8(line);
        return text;
    }

    HeadlessGame headless;
    FrontEnd frontEnd;
    FrontEndRequests frontEndRequests{frontEnd};
    ReportRecorder reports;
};

TEST_F(GameSetupTest, MissingProfileValuesComeFromTheSecondStreamAndAreSaved) {
    g_Settings->SetInt(kSettingPlayerThemeIndex, -1);
    g_Settings->SetInt(kSettingPlayerPictureIndex, 42);
    g_Settings->SetInt(kSettingPlayerColorIndex, -1);
    // Both streams are copies taken before the call. Drawing from expected predicts the values
    // without moving the real stream, and simulation keeps the state that stream 0 must still have
    // afterwards.
    RandomStream expected = g_Core->GetRandomStream(1);
    const RandomStream simulation = g_Core->GetRandomStream(0);
    // The draws must come in the order EnsureProfileSettings makes them: theme first, then colour.
    // The picture already has the value 42 and takes no draw; if it took one, the colour would
    // come from the third number instead of the second. Scaling truncates, so a draw of 0.5 gives
    // theme 50 (50.5 cut) and one of 0.25 gives colour 2. The comparisons below cap the results at
    // 100 and 9, which covers a draw of exactly 1.
    const int theme = static_cast<int>(expected.GetRandomFloat() * 101.0f);
    const int color = static_cast<int>(expected.GetRandomFloat() * 10.0f);
    GameSetup::EnsureProfileSettings();
    EXPECT_EQ(g_Settings->GetInt(kSettingPlayerThemeIndex), theme > 100 ? 100 : theme);
    EXPECT_EQ(g_Settings->GetInt(kSettingPlayerPictureIndex), 42);
    EXPECT_EQ(g_Settings->GetInt(kSettingPlayerColorIndex), color > 9 ? 9 : color);
    EXPECT_GE(g_Settings->GetInt(kSettingPlayerColorIndex), 0);
    EXPECT_LE(g_Settings->GetInt(kSettingPlayerColorIndex), 9);
    // The simulation stream is untouched.
    EXPECT_EQ(g_Core->GetRandomStream(0).GetState(), simulation.GetState());
    // Saved after each value set.
    int saves = 0;
    // rfind with position 0 matches only at the start of the line, so this counts the lines that
    // begin with the save notice. Two of the three values were missing, hence two saves.
    for (const auto& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(saves, 2);
    // A second call changes nothing.
    reports.Clear();
    GameSetup::EnsureProfileSettings();
    EXPECT_TRUE(reports.Logs().empty());
}

TEST_F(GameSetupTest, AHostWithAPasswordRefusesAWrongOneAndSeatsTheRightOne) {
    // Port 0 lets the system pick a free port, so tests do not collide with a port in use. The
    // port really taken is read back with GetHostPort when the guest connects.
    g_Settings->SetInt(kSettingGameHostPort, 0);
    g_Settings->SetString(kSettingPlayerName, u"Hoster");
    ASSERT_TRUE(setup().HostGame(u"Match", u"secret", GalaxySetup(), HostSetup(), GameSetup::LANHostNewGame, false));
    NetworkSystem& host = *TheGame()->networkSystem;
    NetworkSystem remote;
    RecordingEvents remoteEvents;
    remote.SetEventHandler(&remoteEvents);
    // The host's own machine joins its own server first, with the password, which is gone
    // from the setup afterwards.
    ASSERT_TRUE(PollUntil(remote, [&] { return host.GetGameClient().GetJoinGameStatus() == GameClient::Joined; }));
    EXPECT_TRUE(setup().password.IsEmpty());
    // The host's machine is the first to connect to its own server and gets identifier 1, which
    // must also be written into slot 0. The guests' identifiers below count on from it.
    EXPECT_EQ(host.GetLocalNetworkPlayerID(), 1u);
    EXPECT_EQ(setup().playerSetup.slots[0].networkPlayerID, 1u);

    ASSERT_TRUE(remote.GetSocketTransport().JoinGame(host.GetSocketTransport().GetHostPort()));
    ASSERT_TRUE(PollUntil(remote, [&] { return remoteEvents.connected == 1; }));
    JoinGameRequest wrong;
    wrong.name = u"Guest";
    // Differs from the real password in the case of one letter, so the test also shows that the
    // comparison respects case.
    wrong.password = u"secreT";
    ASSERT_TRUE(remote.GetGameClient().SendJoinGameRequest(wrong));
    // Sending empties the password in the caller's request. The same object cannot be sent again
    // as it is, which is why the second attempt builds a new one.
    EXPECT_TRUE(wrong.password.empty());
    ASSERT_TRUE(PollUntil(remote, [&] { return remoteEvents.results.size() == 1; }));
    EXPECT_EQ(remoteEvents.results[0], JoinGameResult::InvalidPassword);
    EXPECT_EQ(remote.GetGameClient().GetJoinGameStatus(), GameClient::NotJoined);
    EXPECT_EQ(setup().playerSetup.slots[1].status, PlayerSetupSlotStatus::Available);
    // A wrong answer ends the connection: a new guess needs a new connection and nonce.
    ASSERT_TRUE(PollUntil(remote, [&] { return remote.GetGameClient().GetConnectStatus() == GameClient::Disconnected; }));
    // The refused connection is waited out first, so this join starts from a disconnected client
    // and gets a new identifier from the host.
    ASSERT_TRUE(remote.GetSocketTransport().JoinGame(host.GetSocketTransport().GetHostPort()));
    ASSERT_TRUE(PollUntil(remote, [&] { return remoteEvents.connected == 2; }));

    JoinGameRequest right;
    right.name = u"Guest";
    right.password = u"secret";
    right.themeIndex = 7;
    ASSERT_TRUE(remote.GetGameClient().SendJoinGameRequest(right));
    ASSERT_TRUE(PollUntil(remote, [&] {
        // Waits for both ends: the answer reaching the guest and the slot filled in the host's
        // setup. Waiting for one alone could run the checks below before the other has happened.
        return remoteEvents.results.size() == 2 && setup().playerSetup.slots[1].status == PlayerSetupSlotStatus::Human;
    }));
    EXPECT_EQ(remoteEvents.results[1], JoinGameResult::Joined);
    // The host's machine took 1 and the refused connection took 2. An identifier is not handed out
    // again after its connection ends, so this one is 3.
    EXPECT_EQ(setup().playerSetup.slots[1].networkPlayerID, 3u) << "the second connection's machine";
    EXPECT_EQ(std::u16string(setup().playerSetup.slots[1].name.CStr()), u"Guest");
    EXPECT_EQ(setup().playerSetup.slots[1].themeIndex, 7);
    // Nothing logged ever names the password.
    EXPECT_EQ(AllLogs().find("secret"), std::string::npos);

    // The guest leaves before the start: its slot is open again and not ready.
    setup().playerSetup.slots[1].isReadyToStart = true;
    // Closes the socket without any leave message, so the host learns of it from the lost
    // connection alone.
    remote.GetSocketTransport().Stop();
    ASSERT_TRUE(PollUntil(remote, [&] { return setup().playerSetup.slots[1].status != PlayerSetupSlotStatus::Human; }));
    // The slot goes back to its own default open status, not to one fixed value, so a slot set
    // aside for a particular kind of player can keep that role.
    EXPECT_EQ(setup().playerSetup.slots[1].status, setup().playerSetup.slots[1].defaultAvailableStatus);
    EXPECT_EQ(setup().playerSetup.slots[1].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_FALSE(setup().playerSetup.slots[1].isReadyToStart);
    // remoteEvents is declared after remote and is destroyed before it, so the handler is taken
    // out while both still exist.
    remote.SetEventHandler(nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
    EXPECT_TRUE(reports.Errors().empty());
}

TEST_F(GameSetupTest, ARefusedJoinShowsItsMessageAndDisconnects) {
    const struct {
        int result;
        const char16_t* message;
    } cases[] = {
        {2, u"IDS_CONNECTFAILED_SESSION_FULL"},
        {3, u"IDS_CONNECTFAILED_REJECTED_BY_HOST"},
        {4, u"IDS_CONNECTFAILED_INVALID_PASSWORD"},
        {1, u"IDS_CONNECTFAILED_UNKNOWN_FAILURE"},
        {99, u"IDS_CONNECTFAILED_UNKNOWN_FAILURE"},
    };
    // Each pass connects afresh because the refusal before it ended the connection. Codes 1 and 99
    // share one message: 99 stands for a number the setup has no case for, which must still give
    // the player a text.
    for (const auto& c : cases) {
        FakeNetwork network(*TheGame()->networkSystem);
        network.ConnectClient(2, 1);
        setup().hostingMode = GameSetup::LANClient;
        setup().OnJoinGameResult(c.result);
        EXPECT_EQ(std::u16string(setup().networkErrorStringID), c.message) << c.result;
        EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
        // A refusal requests no screen; it leaves the message and the closed connection.
        EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    }
    // A joined local-network machine goes to the game lobby screen.
    FakeNetwork network(*TheGame()->networkSystem);
    // hostingMode is not set again here, so the accepted join runs with the mode the loop left
    // behind. Only the result code, 0, differs from the refusals.
    network.ConnectClient(2, 1);
    setup().OnJoinGameResult(0);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerGameLobby);
    EXPECT_TRUE(reports.Asserts().empty());
}

// A host's saved game is taken if its name is a plain file name and the file exists here. The
// first two cases carry path separators, the third is plain but has no file, and the fourth passes
// both conditions.
TEST_F(GameSetupTest, TheHostsGalaxySetupIsTakenOnlyWithAPlainSavedGameThisMachineHas) {
    FakeNetwork network(*TheGame()->networkSystem);
    const struct {
        const char16_t* name;
        bool accepted;
    } cases[] = {{u"..\\..\\Windows\\evil", false}, {u"sub/Game", false}, {u"Missing", false}, {u"Present", true}};
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), u"Present", GameSaveType::MultiPlayer, true);
    std::string os = StringConvert::ToUtf8(path.CStr());
    // The path is built with backslashes, which are ordinary characters in a POSIX file name.
    // Without this step one oddly named file would be created instead of a file inside folders.
    for (char& ch : os) ch = ch == '\\' ? '/' : ch;
    std::filesystem::create_directories(std::filesystem::path(os).parent_path());
    // The content is not a readable save, yet the case is accepted, so this check concerns the
    // file's presence and not what is in it.
    std::ofstream(os) << "x";
    for (const auto& c : cases) {
        // Every refusal disconnects, so each case needs a connection of its own for the Connected
        // and Disconnected checks to mean anything.
        network.ConnectClient(2, 1);
        reports.Clear();
        // Clears what an earlier case may have left, so that an empty file name after a refusal
        // shows that nothing of the host's setup was copied.
        setup().galaxySetup = GalaxySetup();
        GalaxySetup host;
        host.savedGameType = GameSaveType::MultiPlayer;
        host.savedGameFileName = c.name;
        EXPECT_EQ(setup().ApplyHostGalaxySetup(host, 77), c.accepted) << StringConvert::ToUtf8(c.name);
        if (c.accepted) {
            EXPECT_EQ(std::u16string(setup().galaxySetup.savedGameFileName.CStr()), c.name);
            // The checksum handed in beside the setup is stored with it. The host's setup was
            // given no scenario here, and 77 is taken without matching any local file.
            EXPECT_EQ(setup().galaxySetup.hostScenarioCheckSum, 77);
            EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Connected);
        } else {
            EXPECT_EQ(std::u16string(setup().networkErrorStringID), u"IDS_GAMESERVERGALAXYSETUPNOTVALID");
            EXPECT_TRUE(setup().galaxySetup.savedGameFileName.IsEmpty());
            EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
            // A refusal reports exactly one assert, which the test expects; it is dropped at the
            // next case or at the end.
            ASSERT_EQ(reports.Asserts().size(), 1u);
        }
    }
    // Takes the save away again, so that later tests do not find a multiplayer save with this name
    // on the disk.
    std::filesystem::remove(os);
    reports.Clear();
}

TEST_F(GameSetupTest, TheHostsScenarioMustBeAPlainNameOfAFileThisMachineHasWithTheHostsChecksum) {
    FakeNetwork network(*TheGame()->networkSystem);
    GalaxyScenario twinSuns;
    twinSuns.isBrowsable = true;
    // The scenario is written by its own WriteContents, so the file follows the current format
    // without a stored sample. The text marker goes in front of the record for the loader to read.
    headless.WriteDataFile("Galaxy/Twin Suns.galaxy",
                           "TXT\n" + headless.RecordText([&](Archive& archive) { twinSuns.WriteContents(archive); }));
    // The checksum covers the whole scenario as read.
    GalaxyScenario local;
    ASSERT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(local, u"Twin Suns", GalaxyScenarioFileLocation::BuiltInSmall));
    // Taken from a real load and not written down as a number, so the matching case stays matching
    // when the scenario's contents change. same + 1 is then certain to differ.
    const int32_t same = local.fileChecksum;
    const struct {
        const char16_t* name;
        int32_t location;
        int32_t hostCheckSum;
        const char16_t* error;  // null: taken
        bool takenBeforeTheComparison;
    } cases[] = {
        {u"Twin Suns", GalaxyScenarioFileLocation::BuiltInSmall, same, nullptr, true},
        {u"Twin Suns", GalaxyScenarioFileLocation::BuiltInSmall, same + 1, u"IDS_GAMESERVERGALAXYSCENARIODIFFERSFROMHOST", true},
        {u"Twin Suns", GalaxyScenarioFileLocation::UserGenerated, same, u"IDS_GAMESERVERGALAXYSETUPNOTVALID", false},
        {u"Elsewhere", GalaxyScenarioFileLocation::BuiltInSmall, same, u"IDS_GAMESERVERGALAXYSETUPNOTVALID", false},
        {u"..\\Galaxy\\Twin Suns", GalaxyScenarioFileLocation::BuiltInSmall, same, u"IDS_GAMESERVERGALAXYSETUPNOTVALID", false},
        // A random scenario names no file: nothing is checked.
        {u"", GalaxyScenarioFileLocation::Invalid, 5, nullptr, true},
    };
    for (const auto& c : cases) {
        const std::string label = StringConvert::ToUtf8(c.name) + " at " + std::to_string(c.location);
        network.ConnectClient(2, 1);
        reports.Clear();
        setup().galaxySetup = GalaxySetup();
        // Cleared for each case, because an accepted setup leaves the error alone and the accepted
        // cases must not be judged by an earlier refusal's message.
        setup().networkErrorStringID = nullptr;
        GalaxySetup host;
        host.scenarioFileName = c.name;
        host.scenarioFileLocation = c.location;
        EXPECT_EQ(setup().ApplyHostGalaxySetup(host, c.hostCheckSum), c.error == nullptr) << label;
        // The setup was reset just above, so a location equal to the case's tells whether the
        // host's setup was copied in. A wrong checksum is found after the copy: with same + 1 the
        // call fails although the setup already holds the host's values. A bad name, a missing
        // file or the wrong location is refused before it.
        EXPECT_EQ(setup().galaxySetup.scenarioFileLocation == c.location, c.takenBeforeTheComparison) << label;
        if (c.error == nullptr) {
            // The host's checksum is kept as sent. For the random scenario that is 5, stored
            // without being compared to anything.
            EXPECT_EQ(setup().galaxySetup.hostScenarioCheckSum, c.hostCheckSum) << label;
            EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Connected) << label;
            EXPECT_TRUE(reports.Asserts().empty()) << label;
        } else {
            ASSERT_NE(setup().networkErrorStringID, nullptr) << label;
            EXPECT_EQ(std::u16string(setup().networkErrorStringID), c.error) << label;
            EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected) << label;
            // Compares the whole list, so a second report would fail as well as a missing one. The
            // text is the asserted expression itself.
            EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"}) << label;
        }
    }
    reports.Clear();
}

TEST_F(GameSetupTest, LeavingTheGameLobbyStopsTheNetworkAndReturnsToTheSetupScreen) {
    g_Settings->SetInt(kSettingGameHostPort, 0);
    ASSERT_TRUE(setup().HostGame(u"Match", u"", GalaxySetup(), HostSetup(), GameSetup::LANHostNewGame, true));
    // The server and the broadcast are seen running before the lobby is left; otherwise the checks
    // after it would also pass if hosting had not started.
    EXPECT_TRUE(TheGame()->networkSystem->GetGameServer().IsSetup());
    EXPECT_TRUE(TheGame()->networkSystem->GetSocketTransport().IsBroadcastServerOpen());
    setup().LeaveGameLobby();
    EXPECT_FALSE(TheGame()->networkSystem->GetGameServer().IsSetup());
    // The host is a client of its own server, so leaving has to end that connection too and not
    // just close the server.
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerSetup);
    EXPECT_EQ(setup().lobbyCustomGameContext, -1);
}

// A client told by the host's announcement that the host continues a saved game this machine
// does not have leaves the game lobby for the screen it joined from and reads the message,
// with the save's name, in the network error window; a build that differs is told the same way
// and stays.
TEST_F(GameSetupTest, AClientWithoutTheHostsSavedGameLeavesTheLobbyAndReadsWhyInTheNetworkErrorWindow) {
    SampleStrings strings(headless);
    Window root(u"Root");
    MessageWindow messages;
    root.AddChild(&messages);
    MessageWindow* savedMessages = g_MessageWindow;
    g_MessageWindow = &messages;
    const auto text = [](const Char* id) { return std::u16string(g_StringSystem->GetString(id)); };
    // An identifier without a text comes back as the identifier itself. This makes sure the sample
    // strings are loaded, since the comparisons below would otherwise match identifiers with
    // identifiers.
    ASSERT_NE(text(u"IDS_MESSAGEWINDOW_TITLETEXT_NETWORKERROR"), u"IDS_MESSAGEWINDOW_TITLETEXT_NETWORKERROR");
    ExeStats mine;
    mine.gameVersionString = u"Mutinance v1.94 Dev";
    // The host has the same build as this machine, so the missing saved game is the one thing left
    // to object to.
    HostExeInfo host;
    host.exeStats = mine;
    host.savedGameFileName = u"Evening";
    {
        FakeNetwork network(*TheGame()->networkSystem);
        network.ConnectClient(2, 1);
        setup().hostingMode = GameSetup::LANClient;
        frontEnd.pendingScreenIndex = -1;
        reports.Clear();
        OnChangeClientPlayerSetupType(setup(), PlayerSetupType::MultiPlayerLANHostLoadSavedGame, host, mine);
        ASSERT_NE(setup().networkErrorStringID, nullptr);
        EXPECT_EQ(std::u16string(setup().networkErrorStringID), u"IDS_NETWORKERROR_SAVEDGAMENOTFOUND");
        EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
        EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMultiPlayerSetup) << "back where it joined from";
        EXPECT_TRUE(messages.IsVisible());
        EXPECT_EQ(std::u16string(messages.GetTitle()), text(u"IDS_MESSAGEWINDOW_TITLETEXT_NETWORKERROR"));
        FixedString<MessageWindow::kTextSize + 1> expected;
        // Built from the same string with the save's name put in, so the check follows the wording
        // of the sample text and still proves that the name is shown.
        FormatTextSafely(expected, g_StringSystem->GetString(u"IDS_NETWORKERROR_SAVEDGAMENOTFOUND"), {u"Evening"});
        EXPECT_EQ(std::u16string(messages.text.CStr()), expected.CStr());
    }
    {
        // Hides the window the first block opened, so that finding it visible below is due to the
        // second message.
        messages.SetVisible(false);
        FakeNetwork network(*TheGame()->networkSystem);
        network.ConnectClient(2, 1);
        setup().playerSetup.type = PlayerSetupType::Invalid;
        frontEnd.pendingScreenIndex = -1;
        // Keeps the saved game this machine lacks and changes the build checksum as well. The
        // build message is the one shown and the connection stays, so a differing build is
        // answered ahead of the missing save.
        HostExeInfo other = host;
        other.exeStats.exeCheckSum = 5;
        OnChangeClientPlayerSetupType(setup(), PlayerSetupType::MultiPlayerLANHostLoadSavedGame, other, mine);
        EXPECT_TRUE(messages.IsVisible());
        EXPECT_EQ(std::u16string(messages.text.CStr()), text(u"IDS_NETWORKERROR_EXEDIFFERFROMHOST"));
        EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Connected);
        EXPECT_EQ(frontEnd.pendingScreenIndex, -1);
    }
    // The window is local to this test, so the global pointer is restored and the window taken out
    // of root before either is destroyed.
    g_MessageWindow = savedMessages;
    root.RemoveChild(&messages);
    reports.Clear();
}

// A client plays by the host's synchronisation and autosave settings for the host's game only:
// once it has left that game, each way it can, the next game plays by the user's own again.
TEST_F(GameSetupTest, AClientPlaysByTheHostsSettingsOnlyUntilItLeavesThatGame) {
    // The settings read before and after each way of leaving. They are compared through
    // GetSessionSetting, the read in which a host's value stands in front of the user's own.
    const int settings[] = {kSettingCalculateCheckSumTickFrequency, kSettingCalculateCheckSumDetail,
                            kSettingSaveCheckSumSnapShotsInGameTickFrequency, kSettingIsCheckSumLoggingOn,
                            kSettingIsAutoSaveOn, kSettingAutoSaveTickFrequency, kSettingIsGameServerMigrationEnabled};
    // The user's own values are chosen to differ from the host's 7 and false below, so a setting
    // that failed to return would show.
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 1);
    g_Settings->SetBool(kSettingIsAutoSaveOn, true);
    std::vector<int> own;
    for (int setting : settings) own.push_back(TheGame()->GetSessionSetting(setting, -1));
    ExeStats mine;
    mine.gameVersionString = u"Mutinance v1.94 Dev";
    HostExeInfo host;
    host.exeStats = mine;
    host.calculateCheckSumTickFrequency = 7;
    host.calculateCheckSumDetail = 3;
    host.saveCheckSumSnapShotsInGameTickFrequency = 20;
    host.isAutoSaveOn = false;
    host.autoSaveTickFrequency = 300;
    host.isGameServerMigrationEnabled = false;

    struct Case {
        const char* way;
        int hostingMode;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a direct join's setup is left", GameSetup::None, [] { setup().LeaveNetworkGameSetup(); }},
        {"the local-network game lobby is left", GameSetup::LANClient, [] { setup().LeaveNetworkGameSetup(); }},
        {"the match is stopped", GameSetup::LANClient, [] { setup().StopGame(); }},
        {"the game played by them is released and a new one started", GameSetup::LANClient,
         [this] {
             // Here the host's values have to last through a match and end with it. The first game
             // still reads 7 while it is played; once it is released, the second must start with
             // the user's own 1, which the loop below checks while that second game is still up.
             ASSERT_TRUE(headless.StartGlobalGame(11));
             EXPECT_EQ(TheGame()->GetSessionSetting(kSettingCalculateCheckSumTickFrequency, -1), 7) << "while played";
             headless.RunGlobalGameTicks(3);
             headless.StopGlobalGame();
             ASSERT_TRUE(headless.StartGlobalGame(11));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        {
            FakeNetwork network(*TheGame()->networkSystem);
            network.ConnectClient(2, 1);
            setup().hostingMode = c.hostingMode;
            // Each case starts with no setup type, as a client's first announcement from its host
            // finds it.
            setup().playerSetup.type = PlayerSetupType::Invalid;
            OnChangeClientPlayerSetupType(setup(), PlayerSetupType::MultiPlayerLANHostSkirmish, host, mine);
            ASSERT_EQ(setup().networkErrorStringID, nullptr);
            // The host's values must be in force before leaving, or getting the user's own back
            // would prove nothing. A false setting reads as 0.
            ASSERT_EQ(TheGame()->GetSessionSetting(kSettingCalculateCheckSumTickFrequency, -1), 7);
            ASSERT_EQ(TheGame()->GetSessionSetting(kSettingIsAutoSaveOn, -1), 0);
            // Runs inside the block so that the machine is still connected when it leaves; the
            // settings are read after the fake network is gone.
            c.leave();
        }
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(TheGame()->GetSessionSetting(settings[i], -1), own[i]) << "setting " << settings[i];
        }
        // The last way leaves its second game running. That game and any host settings still held
        // are cleared here, so that a failed case does not colour the next one.
        headless.StopGlobalGame();
        setup().hostSettings.Clear();
    }
    reports.Clear();
}

// 127.0.0.2 stands for the machine's address on a local network.
constexpr uint32_t kLanAddress = 0x7F000002u;

// Polls until the condition holds; bounded by a generous time, not by the machine's speed.
template <class Condition>
bool PollLongUntil(NetworkSystem& other, Condition condition) {
    return PollUntil(other, condition, std::chrono::seconds(20));
}

// The slots a machine holds in the host's setup.
int SeatsOf(const PlayerSetup& players, NetworkPlayerID id) {
    int seats = 0;
    // Counts instead of looking for the first match, so that a machine holding two slots is told
    // apart from one holding a single slot. Freed slots carry kInvalidNetworkPlayerID, so the
    // identifier asked for should be a real machine's.
    for (const PlayerSetupSlot& slot : players.slots) seats += slot.networkPlayerID == id ? 1 : 0;
    return seats;
}

// Adds a real remote machine to the fixture. Host has to run before JoinRemote, because the port
// is known only once the server listens. After JoinRemote the guest's identifier is read from
// remote, not assumed.
class GameSetupPeerTest : public GameSetupTest {
protected:
    // Hosts without a password on the address, the host's own machine joined and seated.
    void Host(uint32_t address) {
        g_Settings->SetInt(kSettingGameHostPort, 0);
        // Must be set before HostGame, which opens the listening socket on this address.
        TheGame()->networkSystem->SetHostAddress(address);
        ASSERT_TRUE(setup().HostGame(u"Match", u"", GalaxySetup(), HostSetup(), GameSetup::LANHostNewGame, false));
        ASSERT_TRUE(PollLongUntil(remote, [&] { return host().GetGameClient().GetJoinGameStatus() == GameClient::Joined; }));
    }
    // The remote machine joins through the address and is seated.
    void JoinRemote(uint32_t address) {
        // Set before connecting, so that the connection event is not missed; the wait below
        // depends on it.
        remote.SetEventHandler(&remoteEvents);
        ASSERT_TRUE(remote.GetSocketTransport().JoinGame(host().GetSocketTransport().GetHostPort(), address));
        ASSERT_TRUE(PollLongUntil(remote, [&] { return remoteEvents.connected == 1; }));
        JoinGameRequest request;
        request.name = u"Guest";
        ASSERT_TRUE(remote.GetGameClient().SendJoinGameRequest(request));
        ASSERT_TRUE(PollLongUntil(remote, [&] {
            // The seat is looked up by the identifier the host gave this machine. The seat and the
            // answer are awaited together because they show up on different sides.
            return SeatsOf(setup().playerSetup, remote.GetLocalNetworkPlayerID()) == 1 && !remoteEvents.results.empty();
        }));
        EXPECT_EQ(remoteEvents.results[0], JoinGameResult::Joined);
    }
    void TearDown() override {
        // The guest goes first, while the host can still handle its leaving, and its handler is
        // cleared before the members are destroyed. The address belongs to the shared network
        // system, so it is put back for the next test before the base class stops the game.
        remote.GetSocketTransport().Stop();
        remote.SetEventHandler(nullptr);
        TheGame()->networkSystem->SetHostAddress(Platform::kLoopbackAddress);
        GameSetupTest::TearDown();
    }
    static NetworkSystem& host() { return *TheGame()->networkSystem; }

    NetworkSystem remote;
    RecordingEvents remoteEvents;
};

TEST_F(GameSetupPeerTest, AHostBoundToANonDefaultAddressHostsAndIsJoinedThroughIt) {
    Host(kLanAddress);
    // The host's own machine reached its server at the address it listens on.
    EXPECT_EQ(std::u16string(host().GetSocketTransport().GetClientSocketText().CStr()),
              u"127.0.0.2:" + StringConvert::FromUtf8(std::to_string(host().GetSocketTransport().GetHostPort())));
    EXPECT_EQ(setup().playerSetup.slots[0].networkPlayerID, 1u);
    JoinRemote(kLanAddress);
    EXPECT_EQ(setup().playerSetup.slots[1].networkPlayerID, remote.GetLocalNetworkPlayerID());
    EXPECT_EQ(std::u16string(setup().playerSetup.slots[1].name.CStr()), u"Guest");
    // Nothing answers at that port on the first loopback address.
    NetworkSystem astray;
    EXPECT_FALSE(astray.GetSocketTransport().JoinGame(host().GetSocketTransport().GetHostPort(), Platform::kLoopbackAddress));
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(GameSetupPeerTest, ASeatedMachineAskingForASecondSlotIsRefusedAndALeaversEverySeatIsFreed) {
    Host(Platform::kLoopbackAddress);
    JoinRemote(Platform::kLoopbackAddress);
    const NetworkPlayerID guest = remote.GetLocalNetworkPlayerID();
    ASSERT_EQ(setup().playerSetup.slots[1].networkPlayerID, guest);
    ASSERT_EQ(setup().playerSetup.slots[2].status, PlayerSetupSlotStatus::Available);
    // The guest asks for the open slot 2 as its own, as a hostile machine would.
    RequestChangePlayerSetupSlotCommand request;
    // Starts from the open slot as the host holds it and changes what a claim needs: a human
    // status, the guest's own identifier and a name. The identifier is truthful, so the refusal
    // rests on the guest already having a seat.
    request.playerIndex = 2;
    request.slot = setup().playerSetup.slots[2];
    request.slot.status = PlayerSetupSlotStatus::Human;
    request.slot.networkPlayerID = guest;
    request.slot.name = u"Guest";
    BitStreamArchive stream;
    CommandSystem::CommandHeader header;
    header.commandId = request.commandId;
    header.receiveAction = CommandReceiveAction::Execute;
    // Header first, then the command, as the receiving side reads them. The bytes go out as a
    // plain payload, so the host's check is tested without going through the client's own command
    // path.
    header.WriteContents(stream);
    request.WriteContents(stream);
    reports.Clear();
    ASSERT_TRUE(remote.GetGameClient().SendPayload(PacketId::GameCommand, stream.GetStream().data(),
                                                   static_cast<int>(stream.GetStream().size())));
    // The guest gets no answer to a refused request, so the host's error report is the sign that
    // the command has been handled.
    ASSERT_TRUE(PollLongUntil(remote, [&] { return !reports.Errors().empty(); }));
    EXPECT_NE(StringConvert::ToUtf8(reports.Errors()[0]).find("holds a slot already"), std::string::npos);
    EXPECT_EQ(setup().playerSetup.slots[2].status, PlayerSetupSlotStatus::Available);
    EXPECT_EQ(SeatsOf(setup().playerSetup, guest), 1);
    EXPECT_TRUE(setup().playerSetup.slots[1].IsPlayer());

    // A second seat that got there some other way (a setup taken from before) goes with the
    // machine too: nothing is left to block the start.
    setup().playerSetup.slots[3].status = PlayerSetupSlotStatus::Human;
    // Written straight into the host's setup, past the check tested above. The guest now holds
    // slots 1 and 3, and the count must fall from 2 to 0 when it leaves.
    setup().playerSetup.slots[3].networkPlayerID = guest;
    remote.GetSocketTransport().Stop();
    ASSERT_TRUE(PollLongUntil(remote, [&] { return SeatsOf(setup().playerSetup, guest) == 0; }));
    for (int i : {1, 3}) {
        EXPECT_EQ(setup().playerSetup.slots[i].status, setup().playerSetup.slots[i].defaultAvailableStatus) << i;
        EXPECT_EQ(setup().playerSetup.slots[i].networkPlayerID, kInvalidNetworkPlayerID) << i;
    }
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

TEST_F(GameSetupPeerTest, AMachineThatJoinsAndClosesAtOnceLeavesNoSeat) {
    Host(Platform::kLoopbackAddress);
    // Closed quietly, and cut off (the system answers the host with a reset).
    for (const bool cutOff : {false, true}) {
        // A bare socket lets the test close right behind the join request, before the host has had
        // a turn to seat the machine.
        const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(handle, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(host().GetSocketTransport().GetHostPort());
        to.sin_addr.s_addr = htonl(Platform::kLoopbackAddress);
        ASSERT_EQ(::connect(handle, reinterpret_cast<sockaddr*>(&to), sizeof(to)), 0);
        // The host's welcome: the machine's identifier, the server's, then the game information.
        std::vector<uint8_t> inbox;
        ASSERT_TRUE(PollLongUntil(remote, [&] {
            uint8_t buffer[1024];
            // Must not block: this runs inside the polling that gives the host its turns, so a
            // waiting read would hold up the very bytes it waits for. With nothing there yet recv
            // returns -1, and the bytes gathered so far are kept.
            const ssize_t n = ::recv(handle, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n > 0) inbox.insert(inbox.end(), buffer, buffer + n);
            // The length is the second 32-bit value, so it may be read only once 8 bytes are in.
            // It counts the whole packet, header included: with a length of 60, 59 bytes keep
            // waiting and 60 are enough.
            return inbox.size() >= 8 && inbox.size() >= ArchiveBytes::Load32(inbox.data() + 4);
        }));
        const NetworkPlayerID id = ArchiveBytes::Load32(inbox.data() + 8);
        GameInfo info;
        const uint32_t size = ArchiveBytes::Load32(inbox.data() + 4);
        // The game information starts after 16 bytes, the 8-byte header and the two identifiers. A
        // packet of 60 bytes therefore leaves 44 to parse.
        ASSERT_TRUE(GameInfo::Parse(inbox.data() + 16, static_cast<int>(size) - 16, info));
        JoinGameRequest request;
        request.name = u"Ghost";
        // The request is serialised with the nonce from this connection's welcome, so the welcome
        // has to be read first and each pass needs its own.
        const std::vector<uint8_t> body = request.Serialize(info.nonce);
        const std::vector<uint8_t> packet =
            BuildPacket(PacketId::JoinGameRequest, body.data(), static_cast<int>(body.size()));
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // signal that would end the test program. Comparing the sizes makes sure the whole request
        // went out before the close.
        ASSERT_EQ(::send(handle, packet.data(), packet.size(), MSG_NOSIGNAL), static_cast<ssize_t>(packet.size()));
        if (cutOff) {
            // Lingering switched on with a time of 0 makes close drop the connection with a reset
            // instead of the normal orderly end, so the host meets a socket error and not an end
            // of stream.
            const linger reset{1, 0};
            ::setsockopt(handle, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        }
        ::close(handle);
        ASSERT_TRUE(PollLongUntil(remote, [&] { return !host().IsPlayerConnectedToServer(id); })) << cutOff;
        // A few more turns for anything still on its way.
        for (int i = 0; i < 20; ++i) host().Update();
        EXPECT_EQ(SeatsOf(setup().playerSetup, id), 0) << cutOff;
        for (int i = 1; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
            EXPECT_EQ(setup().playerSetup.slots[i].status, PlayerSetupSlotStatus::Available) << cutOff << " slot " << i;
        }
    }
    // The host's own machine, identifier 1, keeps its one seat through both passes, so the
    // clearing has touched nobody else.
    EXPECT_EQ(SeatsOf(setup().playerSetup, 1), 1);
    EXPECT_TRUE(reports.Asserts().empty());
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
