// Pausing, the players' network figures, chat, departure, saving and the hand-over to the
// computer, each acting for its sender only.
#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "game/command/command_system.h"
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/session_commands.h"
#include "game/command/game_record_system.h"
#include "game/player/game_setup.h"
#include "support/fake_network.h"

namespace Zorv::Testing {
namespace {

// Covers the commands that steer a session and not the ships: pausing, chat, departure, the
// hand-over to the computer, saving and server moves. Most tests fill a command and pass it to
// ExecuteFrom with a chosen sender, then read the game, the player setup, the chat recorder or the
// reports; TakeRefusal tells whether the sender was turned down. The pause tests can add a fake
// network that makes this machine the host and keeps the messages sent. The last tests write a
// command to a bit stream and read it into a second one.
constexpr int kSettingMultiPlayerMaxPauseCount = 109;

class SessionCommandsTest : public SimulationCommandTest {
protected:
    // The record system's mode and reveal toggle are global and several tests change them, so they
    // are put back here even if a test ends early.
    void TearDown() override {
        network.reset();
        g_GameRecordSystem->SetMode(GameRecordMode::Invalid);
        g_GameRecordSystem->isRevealingEverything = false;
        SimulationCommandTest::TearDown();
    }
    // The pause message the host broadcast last.
    std::unique_ptr<TogglePausedMessageCommand> LastPauseMessage() {
        auto message = std::make_unique<TogglePausedMessageCommand>();
        // With nothing sent, a default message is returned, since taking the last element of an
        // empty list is undefined.
        if (network->Sent().empty()) return message;
        const std::vector<uint8_t>& payload = network->Sent().back().payload;
        BitStreamArchive reader(payload.data(), static_cast<int>(payload.size()));
        CommandSystem::CommandHeader header;
        // The header precedes the command in the payload, so it has to be read first for the
        // message to start at its own first bit.
        header.ReadContents(reader);
        message->ReadContents(reader);
        return message;
    }
    std::unique_ptr<FakeNetwork> network;
};

TEST_F(SessionCommandsTest, TheHostCountsPausesButNeverLimitsResuming) {
    // A server has to be running, as a pause request without one only raises an assert.
    network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
    network->HostServer(77);
    network->AcceptClient(88);
    g_Settings->SetInt(kSettingMultiPlayerMaxPauseCount, 3);
    reports.Clear();
    TogglePausedCommand toggle;
    toggle.playerIndex = 1;
    // The number told is the limit less the pauses made before this one: 3 - 0, 3 - 1, 3 - 2. The
    // pause just taken still counts as left.
    const int expected[] = {3, 2, 1};
    for (int remaining : expected) {
        ExecuteFrom(toggle, 1);
        ASSERT_EQ(network->Sent().size(), 1u);
        auto paused = LastPauseMessage();
        EXPECT_TRUE(paused->isPaused);
        EXPECT_EQ(paused->playerIndex, 1);
        EXPECT_EQ(paused->remainingPauseCount, remaining);
        EXPECT_TRUE(TheGame()->isMultiPlayerPaused);
        // Sent messages pile up, so they are cleared after each toggle for the check that one
        // pause sends one message.
        network->ClearSent();
        ExecuteFrom(toggle, 1);
        auto resumed = LastPauseMessage();
        EXPECT_FALSE(resumed->isPaused);
        // A resume carries no count: it says 0 however many pauses are left.
        EXPECT_EQ(resumed->remainingPauseCount, 0);
        network->ClearSent();
    }
    // The fourth pause is dropped silently.
    ExecuteFrom(toggle, 1);
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_FALSE(TheGame()->isMultiPlayerPaused);
    // Seven toggles leave the count at 3: the three resumes are not counted, nor is the dropped
    // pause.
    EXPECT_EQ(TheGame()->multiPlayerPauseCount, 3);

    // Nobody pauses for another player.
    TheGame()->multiPlayerPauseCount = 0;
    // The count has just been set back to 0, so the refusal is due to the sender and not to the
    // used-up limit.
    ExecuteFrom(toggle, 2);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_TRUE(network->Sent().empty());
}

TEST_F(SessionCommandsTest, WithoutAGameServerAPauseRequestOnlyReports) {
    TogglePausedCommand toggle;
    toggle.playerIndex = 0;
    ExecuteFrom(toggle, 0);
    // No fake network exists in this test, so the missing server is reported and the pause flag
    // stays as it was.
    EXPECT_EQ(reports.CountAsserts(u"g_Game.networkSystem->GetGameServer().IsSetup()"), 1);
    reports.Clear();
    EXPECT_FALSE(TheGame()->isMultiPlayerPaused);
}

TEST_F(SessionCommandsTest, ThePauseMessageSetsThePauseAndTellsTheChat) {
    TogglePausedMessageCommand message;
    message.isPaused = true;
    message.playerIndex = 2;
    message.remainingPauseCount = 3;
    // Here the pause is set by the message itself and needs no server, unlike the request that a
    // player sends.
    ExecuteFrom(message, 0);
    EXPECT_TRUE(TheGame()->isMultiPlayerPaused);
    EXPECT_EQ(chat.lines.size(), 1u);
    message.isPaused = false;
    ExecuteFrom(message, 0);
    EXPECT_FALSE(TheGame()->isMultiPlayerPaused);
    reports.Clear();  // the string table of the test has no pause texts
}

TEST_F(SessionCommandsTest, AChatMessageIsShownOnlyToItsAddresseesUnlessAPlaybackRevealsEverything) {
    InGameChatMessageCommand c;
    c.message = u"hello";
    c.fromPlayerIndex = 1;
    c.messageType = 2;
    // No addressee is set, so the local player must not see the message although the sender is
    // valid.
    ExecuteFrom(c, 1);
    EXPECT_TRUE(chat.messages.empty());

    // Playback alone is not enough: the same message stays hidden until the reveal toggle is set
    // as well.
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    ExecuteFrom(c, 1);
    EXPECT_TRUE(chat.messages.empty());
    g_GameRecordSystem->isRevealingEverything = true;
    ExecuteFrom(c, 1);
    ASSERT_EQ(chat.messages.size(), 1u);
    // Leaves playback, so the next message can only be shown because player 0 is addressed.
    g_GameRecordSystem->SetMode(GameRecordMode::Invalid);

    c.sendToPlayers[0] = true;
    ExecuteFrom(c, 1);
    ASSERT_EQ(chat.messages.size(), 2u);
    EXPECT_EQ(chat.messages[1].text, u"hello");
    EXPECT_EQ(chat.messages[1].fromPlayerIndex, 1);
    EXPECT_EQ(chat.messages[1].messageType, 2);

    // A message in another player's name is shown nowhere.
    ExecuteFrom(c, 3);
    EXPECT_TRUE(TakeRefusal());
    // Player 0 is still addressed here, so it is the sender check alone that keeps the message
    // out.
    EXPECT_EQ(chat.messages.size(), 2u);
}

// A chat line from a peer and a player's name are values, never formats: text holding
// placeholders is shown as it stands.
TEST_F(SessionCommandsTest, PlaceholdersInAChatLineOrAPlayersNameAreShownAsTheyStand) {
    InGameChatMessageCommand c;
    c.message = u"%s%n%x 100%";
    c.fromPlayerIndex = 1;
    c.sendToPlayers[0] = true;
    ExecuteFrom(c, 1);
    ASSERT_EQ(chat.messages.size(), 1u);
    EXPECT_EQ(chat.messages[0].text, u"%s%n%x 100%");

    game.WriteDataFile("String/English.str",
                       "TXT2\nVyreArchiveVersion 194\nNumStrings 1\n"
                       "StringInfo\n\tID \"IDS_PLAYERQUITGAME_MESSAGE\"\n\tValue \"%s has left\"\n");
    g_StringSystem->StartUp();
    PlayerSetup& setup = game.GetPlayerSystem().playerSetup;
    setup.slots[2].networkPlayerID = 12;
    // The name goes into the %s of the text above. It is filled in once, so the placeholders
    // inside the name are not expanded in turn.
    setup.slots[2].name = u"%s%n%x";
    InGamePlayerDisconnectedCommand left;
    left.playerIndex = 2;
    ExecuteFrom(left, 0);
    g_StringSystem->ShutDown();
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"%s%n%x has left"}));
    reports.Clear();
}

TEST_F(SessionCommandsTest, HandingAPlayerToTheComputerInvertsEachFlagOnItsOwn) {
    // The two flags start out opposite, so the result tells inverting from setting: false and true
    // become true and false.
    Player(0).SetPlayerAIControlActive(false);
    Player(0).SetUnitAIControlActive(true);
    ChangePlayerIsAICommand c;
    c.playerIndex = 0;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(Player(0).IsPlayerAIControlActive());
    EXPECT_FALSE(Player(0).IsUnitAIControlActive());
    EXPECT_EQ(game.GetPlayerSystem().playerSetup.slots[0].aiDifficulty, 5);
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"Player0 changed to AI"}));

    const uint32_t before = GalaxyCheckSum();
    c.playerIndex = 1;
    // Player 0 may hand over itself but not player 1, and the checksum taken before shows that the
    // attempt leaves the galaxy as it was.
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(Player(1).IsPlayerAIControlActive());
    EXPECT_EQ(GalaxyCheckSum(), before);
}

TEST_F(SessionCommandsTest, ASurrenderKeepsTheNetworkIdentifierADepartureHandsThePlayerToTheComputer) {
    PlayerSetup& setup = game.GetPlayerSystem().playerSetup;
    setup.slots[1].networkPlayerID = 11;
    setup.slots[2].networkPlayerID = 12;
    InGamePlayerDisconnectedCommand surrender;
    surrender.playerIndex = 1;
    surrender.isForSurrender = true;
    ExecuteFrom(surrender, 1);
    EXPECT_EQ(Player(1).GetVictoryStatus(), IPlayer::kVictoryStatusLost);
    // A player who surrenders is marked as lost but stays connected, so its slot keeps the
    // identifier. The departure below sets the slot's identifier to the invalid one.
    EXPECT_EQ(setup.slots[1].networkPlayerID, 11u);
    reports.Clear();

    // The host's player (here the active one) announces a dropped player.
    InGamePlayerDisconnectedCommand left;
    left.playerIndex = 2;
    // The sender differs from the player named, which is accepted here because player 0 speaks as
    // the host.
    ExecuteFrom(left, 0);
    EXPECT_EQ(setup.slots[2].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_TRUE(Player(2).IsPlayerAIControlActive());
    EXPECT_TRUE(Player(2).IsUnitAIControlActive());
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"PlayerDisconnected - Slot2 - tick:0\n"}));
    reports.Clear();
    EXPECT_EQ(chat.lines.size(), 1u);
    // The computer plays it on Hard.
    EXPECT_EQ(setup.slots[2].aiDifficulty, PlayerAIDifficulty::Hard);

    // A player that leaves announces it itself: the computer takes over all the same.
    setup.slots[4].networkPlayerID = 14;
    InGamePlayerDisconnectedCommand own;
    own.playerIndex = 4;
    // This time the sender is the departing player itself, and the outcome is the same as for a
    // drop announced by the host.
    ExecuteFrom(own, 4);
    EXPECT_FALSE(TakeRefusal());
    EXPECT_TRUE(Player(4).IsPlayerAIControlActive());
    EXPECT_EQ(setup.slots[4].networkPlayerID, kInvalidNetworkPlayerID);
    reports.Clear();
    chat.lines.clear();

    // Nobody else drops or surrenders a player.
    setup.slots[3].networkPlayerID = 13;
    InGamePlayerDisconnectedCommand foreign;
    foreign.playerIndex = 3;
    // Player 1 is neither the host nor player 3, so it cannot report the departure.
    ExecuteFrom(foreign, 1);
    EXPECT_TRUE(TakeRefusal());
    foreign.isForSurrender = true;
    // Player 0 could announce a drop above, but a surrender is the player's own decision, so the
    // same sender is refused here.
    ExecuteFrom(foreign, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(setup.slots[3].networkPlayerID, 13u);
    EXPECT_EQ(Player(3).GetVictoryStatus(), IPlayer::kVictoryStatusPlaying);
}

TEST_F(SessionCommandsTest, ClientFiguresOfTheLocalPlayerLeaveItsUserActionStatistic) {
    UpdatePlayerClientInfoCommand c;
    c.playerIndex = 0;
    c.clientInfo.isLagging = true;
    c.clientInfo.lastKnownTick = 500;
    c.clientInfo.userActionCount = 3.0f;
    ExecuteFrom(c, 0);
    EXPECT_TRUE(Player(0).GetSimulation().clientInfo.isLagging);
    EXPECT_EQ(Player(0).GetSimulation().clientInfo.lastKnownTick, 500);
    // The network figures are stored for the local player too, but its statistic stays at 0 and
    // does not take over the 3 that was sent.
    EXPECT_EQ(Player(0).GetStats().playerMiscStats.values[47], 0.0f);
    c.playerIndex = 1;
    ExecuteFrom(c, 0);
    // The same command aimed at player 1 does copy the count, as this machine is not hosting.
    EXPECT_EQ(Player(1).GetStats().playerMiscStats.values[47], 3.0f);
    // A new player knows no tick yet.
    EXPECT_EQ(Player(2).GetSimulation().clientInfo.lastKnownTick, -1);
}

TEST_F(SessionCommandsTest, ALobbyLineNamesItsSlotAndAnIndexOutsideTheSlotsIsIgnored) {
    // The setup is reached through a pointer, so it is checked before the slot is used.
    ASSERT_NE(TheGame()->gameSetup, nullptr);
    TheGame()->gameSetup->playerSetup.slots[4].name = u"Zed";
    LobbyChatMessageCommand c;
    c.message = u"ready?";
    c.fromPlayerIndex = 4;
    // Executed without a galaxy: a lobby line uses the game setup's slots and not the galaxy.
    c.Execute(nullptr);
    c.fromPlayerIndex = 15;  // the largest value four bits carry
    c.Execute(nullptr);
    // Two commands ran but one line is expected: index 4 finds its name, index 15 has no slot and
    // adds nothing.
    EXPECT_EQ(chat.lobbyLines, (std::vector<std::u16string>{u"Zed: ready?"}));
    // The name is taken out of the game's setup again, so it does not stay behind.
    TheGame()->gameSetup->playerSetup.slots[4].name = u"";
}

TEST_F(SessionCommandsTest, ASaveNameFromAPeerMustBeAPlainFileName) {
    SaveGameCommand c;
    // One name for each way of not being a plain file name: a climb to a parent folder, a
    // subfolder, a drive and no name at all.
    for (const Char* name : {u"..\\..\\evil", u"a/b", u"C:x", u""}) {
        c.fileName = name;
        ExecuteFrom(c, 1);
        // Each rejected name leaves one log line and, as checked after the loop, nothing in the
        // chat.
        EXPECT_EQ(reports.Logs().size(), 1u);
        reports.Clear();
    }
    EXPECT_TRUE(chat.lines.empty());
    // Playback saves nothing.
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    c.fileName = u"Fine";
    ExecuteFrom(c, 1);
    // The name is acceptable this time, so the silence comes from the playback mode: neither a
    // save nor a rejection is reported.
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(SessionCommandsTest, ChatAndClientRecordsTravelThroughTheBitStream) {
    InGameChatMessageCommand c;
    c.message = u"gg";
    c.fromPlayerIndex = 7;
    c.sendToPlayers[3] = true;
    c.messageType = 4;
    BitStreamArchive stream;
    c.WriteContents(stream);
    // The reader runs over the bytes just written, so reading has to take the fields in the same
    // order and width as writing.
    BitStreamArchive reader(stream.GetStream().data(), static_cast<int>(stream.GetStream().size()));
    InGameChatMessageCommand d;
    d.ReadContents(reader);
    EXPECT_EQ(std::u16string(d.message.CStr()), u"gg");
    EXPECT_EQ(d.fromPlayerIndex, 7);
    // All ten flags are compared, so a shift by a single bit would put the set flag at 2 or 4 and
    // fail.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d.sendToPlayers[i], i == 3);
    EXPECT_EQ(d.messageType, 4);

    UpdatePlayerClientInfoCommand u;
    u.playerIndex = 2;
    u.clientInfo.userActionCount = 3.0f;
    // Both 0.5 and 3 have exact binary forms, so the values can be compared for equality after the
    // trip.
    u.clientInfo.latency = 0.5f;
    BitStreamArchive s2;
    u.WriteContents(s2);
    BitStreamArchive r2(s2.GetStream().data(), static_cast<int>(s2.GetStream().size()));
    UpdatePlayerClientInfoCommand v;
    v.ReadContents(r2);
    EXPECT_EQ(v.playerIndex, 2);
    EXPECT_EQ(v.clientInfo.userActionCount, 3.0f);
    EXPECT_EQ(v.clientInfo.latency, 0.5f);
}

TEST_F(SessionCommandsTest, AServerMoveIsRecordedAndLogged) {
    UpdateGameServerMigrationCommand c;
    c.migration.oldServerPlayerNetworkId = 7;
    c.migration.newServerPlayerNetworkId = 9;
    // The first part of the address sits in the top byte and the last in the lowest; the log line
    // prints them from the top down, followed by the port.
    c.migration.ipAddress = (192u << 24) | (168u << 16) | (0u << 8) | 12u;
    c.migration.port = 6112;
    BitStreamArchive stream;
    c.WriteContents(stream);
    BitStreamArchive reader(stream.GetStream().data(), static_cast<int>(stream.GetStream().size()));
    UpdateGameServerMigrationCommand d;
    d.ReadContents(reader);
    // The command that was read back is the one executed, so the record below also proves the trip
    // through the stream. No galaxy is needed.
    d.Execute(nullptr);
    const GameServerMigration& record = TheGame()->networkSystem->GetMigration();
    EXPECT_EQ(record.oldServerPlayerNetworkId, 7u);
    EXPECT_EQ(record.newServerPlayerNetworkId, 9u);
    EXPECT_EQ(record.port, 6112u);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"GameServerMigration Refreshed - OldPlayerId:7 NewPlayerId:9 NewAddress:192.168.0.12:6112\n"}));
    reports.Clear();
    // The record is reached by reference and belongs to the game's network system, so it is
    // overwritten with a default one at the end.
    TheGame()->networkSystem->GetMigration() = GameServerMigration();
}

}  // namespace
}  // namespace Zorv::Testing
