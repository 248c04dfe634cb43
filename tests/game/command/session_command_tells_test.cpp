// What the session commands tell the chat window and the players' statistics, and on which
// machine.
#include "engine/string/string_system.h"
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/session_commands.h"
#include "support/fake_network.h"

namespace Zorv::Testing {
namespace {

// Executes session commands and looks at what they leave in the chat recorder and in the players'
// statistics. This machine plays as player 0, so the choice of player in a command decides whether
// it concerns the local player or a peer. LoadStrings supplies the texts for the pause lines, and
// the optional fake network turns this machine into a host for the statistics test. Cases in a
// table share one game, so each round clears or resets what the one before it left.
class SessionCommandTellsTest : public SimulationCommandTest {
protected:
    void TearDown() override {
        // The fake network is built on the game's own network system, so it goes before the
        // fixture is torn down.
        network.reset();
        SimulationCommandTest::TearDown();
    }
    // Writes a string table into the game's data and loads it. The count goes into the table's
    // header, and the caller gives it as the number of StringInfo blocks in the body.
    void LoadStrings(const char* body, int count) {
        std::string text = "TXT2\nVyreArchiveVersion 194\nNumStrings " + std::to_string(count) + "\n" + body;
        game.WriteDataFile("String/English.str", text);
        g_StringSystem->StartUp();
    }
    std::unique_ptr<FakeNetwork> network;
};

TEST_F(SessionCommandTellsTest, ThePauseLineNamesThePlayerAndThePausesLeft) {
    // The pause text takes the name and the number of pauses left; the resume text takes the name
    // alone, so the remaining count does not show there.
    LoadStrings("StringInfo\n\tID \"IDSNotifyIsMultiplayerPausedTrue\"\n\tValue \"%s paused, %d left\"\n"
                "StringInfo\n\tID \"IDSNotifyIsMultiplayerPausedFalse\"\n\tValue \"%s resumed\"\n",
                2);
    struct Case {
        bool isPaused;
        int playerIndex;
        int remaining;
        const char16_t* line;
    };
    // Pausing and resuming alternate, so the game's flag has to change in every round and cannot
    // pass on an old value.
    const Case cases[] = {
        {true, 2, 3, u"Player2 paused, 3 left"},
        {false, 2, 0, u"Player2 resumed"},
        {true, 1, 1, u"Player1 paused, 1 left"},
        {false, 3, 0, u"Player3 resumed"},
    };
    for (const Case& c : cases) {
        chat.lines.clear();
        TogglePausedMessageCommand message;
        message.isPaused = c.isPaused;
        message.playerIndex = c.playerIndex;
        message.remainingPauseCount = c.remaining;
        // The sender is player 0 in every case while the line names another player, so the name
        // comes from the message's own index.
        ExecuteFrom(message, 0);
        EXPECT_EQ(TheGame()->isMultiPlayerPaused, c.isPaused);
        EXPECT_EQ(chat.lines, (std::vector<std::u16string>{c.line}));
    }
    // The string system is global, so the table is unloaded before the next test.
    g_StringSystem->ShutDown();
    reports.Clear();
}

TEST_F(SessionCommandTellsTest, OnlyTheSendersOwnMachineHearsOfTheHandOverToTheComputer) {
    // Player 1 hands itself over on its own machine: this machine (player 0) shows nothing.
    ChangePlayerIsAICommand other;
    other.playerIndex = 1;
    ExecuteFrom(other, 1);
    EXPECT_TRUE(Player(1).IsPlayerAIControlActive());
    EXPECT_TRUE(chat.lines.empty());

    // The active player takes itself over and back: "AI", then "NotAI".
    ChangePlayerIsAICommand own;
    own.playerIndex = 0;
    // The same command is run twice because it inverts the flag: the first run hands the player to
    // the computer, the second takes it back.
    ExecuteFrom(own, 0);
    ExecuteFrom(own, 0);
    EXPECT_FALSE(Player(0).IsPlayerAIControlActive());
    EXPECT_EQ(chat.lines,
              (std::vector<std::u16string>{u"Player0 changed to AI", u"Player0 changed to NotAI"}));
}

TEST_F(SessionCommandTellsTest, TheHostKeepsItsOwnCountOfAPeersUserActions) {
    struct Case {
        bool hosting;
        int playerIndex;
        float statistic;
    };
    const Case cases[] = {
        {false, 1, 7.0f},  // a client copies a peer's count
        {false, 0, 0.0f},  // but never its own
        {true, 1, 0.0f},   // the host counts for itself
        {true, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // A failure prints one number: 11 is player 1 with this machine hosting, 1 the same player
        // with it as a client.
        SCOPED_TRACE(c.playerIndex + (c.hosting ? 10 : 0));
        // Drops the previous case's network first; the assignment below would otherwise build the
        // second one while the first still exists.
        network.reset();
        if (c.hosting) {
            network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
            network->HostServer(77);
        }
        // Starts from zero, so an expected 0 means that the 7 sent below was not copied.
        Player(c.playerIndex).GetStats().playerMiscStats.values[47] = 0.0f;
        UpdatePlayerClientInfoCommand update;
        update.playerIndex = c.playerIndex;
        update.clientInfo.latency = 40.0f;
        update.clientInfo.userActionCount = 7.0f;
        ExecuteFrom(update, 0);
        // The latency is stored in every case; the role and the player decide the statistic alone.
        EXPECT_EQ(Player(c.playerIndex).GetSimulation().clientInfo.latency, 40.0f);
        EXPECT_EQ(Player(c.playerIndex).GetStats().playerMiscStats.values[47], c.statistic);
    }
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
