// The lock step's pacing on the host and on every machine: the host's grants by ahead limit
// and lagging tolerance, the granted ticks per frame with their history and the waiting
// display, the checksum reports before every 100th tick, and the client information.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/command/types/sync_commands.h"
#include "game/command/types/update_simulation_command.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "support/fake_clock.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/recording_waiting_display.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr NetworkPlayerID kHostID = 1;
constexpr NetworkPlayerID kRemoteID = 2;

// A sent command's header and contents.
struct SentCommand {
    int commandId = -1;
    int sender = -1;
    std::unique_ptr<Command> command;
};

SentCommand Decode(const std::vector<uint8_t>& payload) {
    SentCommand sent;
    BitStreamArchive stream(payload.data(), static_cast<int>(payload.size()));
    CommandSystem::CommandHeader header;
    header.ReadContents(stream);
    sent.commandId = header.commandId;
    sent.sender = header.senderPlayerIndex;
    sent.command.reset(CommandId::CreateCommand(header.commandId));
    if (sent.command) sent.command->ReadContents(stream);
    return sent;
}

class GamePacing : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0, {kHostID, kRemoteID});
        game.AttachCommandSystem();
        network = std::make_unique<FakeNetwork>(*TheGame()->networkSystem);
        TheGame()->multiplayerUpdate.Reset();
        TheGame()->tickUpdateTimes.Reset();
        TheGame()->isSimulationStarted = true;
        g_Settings->SetIsSetup(true);
        reports.Clear();
    }
    void TearDown() override {
        TheGame()->commandSystem->GetPendingCommands().DeleteCommands();
        TheGame()->isSimulationStarted = false;
        TheGame()->multiplayerUpdate.Reset();
        TheGame()->tickUpdateTimes.Reset();
        g_Settings->SetIsSetup(false);
        network.reset();
    }
    // The host: its server set up with the remote machine's connection, its own client
    // connected to it.
    int HostWithRemote() {
        network->HostServer(kHostID);
        const int own = network->AcceptClient(kHostID);
        (void)own;
        const int remote = network->AcceptClient(kRemoteID);
        network->ConnectClient(kHostID, kHostID);
        return remote;
    }
    PlayerSimulation& Simulation(int index) { return game.NormalPlayer(index).GetSimulation(); }
    std::vector<SentCommand> SentCommands(int id) {
        std::vector<SentCommand> found;
        for (const auto& packet : network->Sent()) {
            SentCommand c = Decode(packet.payload);
            if (c.commandId == id) found.push_back(std::move(c));
        }
        return found;
    }
    // The grants broadcast so far (one packet per open connection each).
    int GrantCount() {
        int count = 0;
        for (const auto& packet : network->Sent()) {
            if (packet.side == FakeNetwork::Side::Server && packet.connectionIndex == 0 &&
                Decode(packet.payload).commandId == CommandId::UpdateSimulation) {
                ++count;
            }
        }
        return count;
    }

    ScopedFakeTime time{1000};
    HeadlessGame game;
    std::unique_ptr<FakeNetwork> network;
    ReportRecorder reports;
};

TEST_F(GamePacing, WithoutARemoteHumanTheHostKeepsAtMostFiveTicksInHand) {
    network->HostServer(kHostID);
    network->AcceptClient(kHostID);
    network->ConnectClient(kHostID, kHostID);
    game.GetPlayerSystem().playerSetup.slots[1].status = PlayerSetupSlotStatus::AI;
    EXPECT_EQ(TheGame()->GetServerAheadLimit(), 5);
    const struct {
        int inHand;
        bool grants;
    } cases[] = {{0, true}, {5, true}, {6, false}, {30, false}};
    for (const auto& c : cases) {
        network->ClearSent();
        TheGame()->multiplayerUpdate.serverUpdateTicksQueued = c.inHand;
        TheGame()->UpdateServerSimulation();
        EXPECT_EQ(GrantCount(), c.grants ? 1 : 0) << c.inHand;
    }
    EXPECT_TRUE(reports.Asserts().empty()) << (reports.Asserts().empty() ? "" : StringConvert::ToUtf8(reports.Asserts()[0]));
}

TEST_F(GamePacing, AGrantCarriesThePendingCommandsAndEmptiesTheList) {
    HostWithRemote();
    auto* chat = new ChangePlayerIsAICommand();
    chat->playerIndex = 1;
    chat->senderPlayerIndex = 1;
    TheGame()->commandSystem->GetPendingCommands().Add(chat);
    TheGame()->UpdateServerSimulation();
    ASSERT_EQ(GrantCount(), 1);
    for (const auto& packet : network->Sent()) {
        SentCommand c = Decode(packet.payload);
        if (c.commandId != CommandId::UpdateSimulation) continue;
        auto& grant = static_cast<UpdateSimulationCommand&>(*c.command);
        ASSERT_EQ(grant.simulationCommands.Size(), 1);
        EXPECT_EQ(grant.simulationCommands[0]->commandId, CommandId::ChangePlayerIsAI);
        EXPECT_EQ(grant.simulationCommands[0]->senderPlayerIndex, 1);
        break;
    }
    EXPECT_EQ(TheGame()->commandSystem->GetPendingCommands().Size(), 0);
    // The grant goes to both connections: the remote machine and the host's own client.
    int copies = 0;
    for (const auto& packet : network->Sent()) {
        if (packet.side == FakeNetwork::Side::Server && Decode(packet.payload).commandId == CommandId::UpdateSimulation) {
            ++copies;
        }
    }
    EXPECT_EQ(copies, 2);
}

TEST_F(GamePacing, ARemoteHumanPastTheToleranceStopsGrantsUntilItHasCaughtUpCompletely) {
    HostWithRemote();
    Simulation(0).lastKnownTick = 1000;
    const struct {
        int remoteTick;
        bool grants;
        bool lagging;
    } steps[] = {
        {500, true, false},    // 500 behind: not more than the tolerance
        {400, false, true},    // 600 behind: the host waits
        {600, false, true},    // 400 behind: within 500, but the tolerance is 0 while waiting
        {900, false, true},
        {1000, true, false},   // caught up completely
        {600, true, false},    // 400 behind again: the tolerance is 500 once more
    };
    for (const auto& s : steps) {
        network->ClearSent();
        TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
        Simulation(1).lastKnownTick = s.remoteTick;
        TheGame()->UpdateServerSimulation();
        EXPECT_EQ(GrantCount(), s.grants ? 1 : 0) << s.remoteTick;
        EXPECT_EQ(Simulation(1).isLagging, s.lagging) << s.remoteTick;
        EXPECT_EQ(TheGame()->multiplayerUpdate.isWaitingForLaggingPlayers, s.lagging) << s.remoteTick;
    }
}

TEST_F(GamePacing, ADroppedMachinesSlotIsNotWaitedFor) {
    HostWithRemote();
    Simulation(0).lastKnownTick = 1000;
    Simulation(1).lastKnownTick = 100;
    // The drop cleared the slot's identifier; the computer plays it on every machine.
    game.GetPlayerSystem().playerSetup.slots[1].networkPlayerID = kInvalidNetworkPlayerID;
    network->ClearSent();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    TheGame()->UpdateServerSimulation();
    EXPECT_EQ(GrantCount(), 1);
    EXPECT_FALSE(TheGame()->multiplayerUpdate.isWaitingForLaggingPlayers);
}

TEST_F(GamePacing, ThePausedHostGrantsNothing) {
    HostWithRemote();
    TheGame()->isMultiPlayerPaused = true;
    TheGame()->UpdateServerSimulation();
    EXPECT_EQ(GrantCount(), 0);
    TheGame()->isMultiPlayerPaused = false;
}

TEST_F(GamePacing, TheAheadLimitGivesTheFurthestBehindHalfItsRoundTripInItsOwnTicks) {
    const int remote = HostWithRemote();
    TheGame()->networkSystem->GetGameServer().SetConnectionLatency(remote, 0.2f);
    const struct {
        int behind;
        float updateTime;
        int limit;
    } cases[] = {
        {50, 0.0f, 15},    // 0 counts as 0.01: 0.1 / 0.01 = 10 ticks of lead
        {50, 0.005f, 15},  // so does anything below
        {50, 0.02f, 10},   // 0.1 / 0.02 = 5
        {8, 0.0f, 13},     // never more lead than the player is behind
        {0, 0.0f, 5},      // nobody behind
    };
    for (const auto& c : cases) {
        Simulation(1).ticksBehind = c.behind;
        Simulation(1).simulationUpdateTime = c.updateTime;
        EXPECT_EQ(TheGame()->GetServerAheadLimit(), c.limit) << c.behind << " " << c.updateTime;
    }
    // Of two remote humans the later slot wins only when strictly further behind.
    game.GetPlayerSystem().playerSetup.slots[2].status = PlayerSetupSlotStatus::Human;
    game.GetPlayerSystem().playerSetup.slots[2].networkPlayerID = 3;
    Simulation(1).ticksBehind = 8;
    Simulation(1).simulationUpdateTime = 0.0f;
    Simulation(2).ticksBehind = 8;
    Simulation(2).simulationUpdateTime = 1.0f;  // would give no lead at all
    EXPECT_EQ(TheGame()->GetServerAheadLimit(), 13);
    Simulation(2).ticksBehind = 9;
    EXPECT_EQ(TheGame()->GetServerAheadLimit(), 5);
}

TEST_F(GamePacing, AFrameRunsTwoTicksAboveTwentyInHandOneAboveNoneAndKeepsTheHistory) {
    const struct {
        int inHand;
        int run;
        int history;
    } cases[] = {{21, 2, 2}, {20, 1, 3}, {1, 1, 3}, {0, 0, 1}, {40, 2, 2}};
    for (const auto& c : cases) {
        TheGame()->multiplayerUpdate.serverUpdateTicksQueued = c.inHand;
        EXPECT_EQ(TheGame()->multiplayerUpdate.GetSimulationUpdateCount(), c.run) << c.inHand;
        EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, c.inHand - c.run);
        EXPECT_EQ(TheGame()->multiplayerUpdate.ticksQueuedHistory.Back(), c.history);
    }
    EXPECT_EQ(TheGame()->multiplayerUpdate.ticksQueuedHistory.Size(), 5);
    EXPECT_TRUE(TheGame()->multiplayerUpdate.hasRunGrantedTicks);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(GamePacing, TheWaitingDisplayOpensAfterTheHundredAndFirstEmptyFrameOnceAGame) {
    RecordingWaitingDisplay display;
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    for (int frame = 1; frame <= 100; ++frame) TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_TRUE(display.calls.empty());
    TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_EQ(display.calls,
              (std::vector<std::string>{"CloseAllScreens", "SelectNetworkStatusTab", "Show", "SetWaitingMark"}));
    EXPECT_TRUE(TheGame()->multiplayerUpdate.isWaitingDisplayShown);
    // A granted tick closes it again.
    display.calls.clear();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 5;
    TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_EQ(display.calls, (std::vector<std::string>{"ClearWaitingMark", "Close"}));
    EXPECT_EQ(TheGame()->multiplayerUpdate.waitingForQueuedUpdates, 0);
    // Not again in this game.
    display.calls.clear();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 0;
    for (int frame = 0; frame < 300; ++frame) TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_TRUE(display.calls.empty());
    // A menu that may not close keeps open; its mark still goes.
    TheGame()->multiplayerUpdate.Reset();
    display.canClose = false;
    for (int frame = 0; frame <= 100; ++frame) TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    display.calls.clear();
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 1;
    TheGame()->multiplayerUpdate.GetSimulationUpdateCount();
    EXPECT_EQ(display.calls, (std::vector<std::string>{"ClearWaitingMark"}));
    EXPECT_TRUE(display.visible);
}

TEST_F(GamePacing, ReportsGoOutBeforeEveryHundredthTickWithThePreviousChecksum) {
    network->ConnectClient(kRemoteID, kHostID);
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    std::vector<int> checkSumBefore(260, 0);
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 250;
    bool drew = false;
    while (g_TimeSystem->GetGameTick() < 250) {
        const int tick = g_TimeSystem->GetGameTick();
        // One extra draw after tick 75 changes the checksum computed at tick 100, but the report
        // sent before tick 100 carries the one of tick 50.
        if (!drew && tick >= 75) {
            g_Core->GetRandomStream(0).GetRandomFloat();
            drew = true;
        }
        checkSumBefore[static_cast<size_t>(tick)] = TheGame()->currentCheckSum;
        int& queued = TheGame()->multiplayerUpdate.serverUpdateTicksQueued;
        queued = queued < 1 ? 1 : queued;
        TheGame()->UpdateClientSimulation();
        if (g_TimeSystem->GetGameTick() > tick + 1) {
            // Two ticks in one frame: the second one's checksum as it stood before it.
            checkSumBefore[static_cast<size_t>(tick + 1)] = checkSumBefore[static_cast<size_t>(tick)];
        }
    }
    std::vector<SentCommand> sent = SentCommands(CommandId::SimulationUpdated);
    ASSERT_EQ(sent.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto& report = static_cast<SimulationUpdatedCommand&>(*sent[static_cast<size_t>(i)].command);
        EXPECT_EQ(report.gameTimeTick, i * 100);
        EXPECT_EQ(report.playerIndex, 1);
        EXPECT_EQ(sent[static_cast<size_t>(i)].sender, 1);
        EXPECT_EQ(report.checkSum, checkSumBefore[static_cast<size_t>(i * 100)]);
    }
    auto& second = static_cast<SimulationUpdatedCommand&>(*sent[1].command);
    EXPECT_NE(second.checkSum, checkSumBefore[102]);  // computed in tick 100
    EXPECT_EQ(TheGame()->tickUpdateTimes.durations.Size(), 100);
}

TEST(TickUpdateTimes, TheRingKeepsTheLastHundredDurationsAndTheirMean) {
    Testing::ScopedFakeTime time;
    TickUpdateTimes times;
    EXPECT_EQ(times.GetAverage(), 0.0f);
    // 101 ticks of 10 ms and one of 110 ms: the first is gone, the ring holds 99 of 10 ms
    // and the long one.
    for (int i = 0; i < 101; ++i) {
        times.Start();
        time.clock.Advance(10);
        times.Stop();
    }
    times.Start();
    time.clock.Advance(110);
    times.Stop();
    ASSERT_EQ(times.durations.Size(), 100);
    EXPECT_NEAR(times.durations.Back(), 0.11f, 1e-4f);
    EXPECT_NEAR(times.GetAverage(), (99 * 0.01f + 0.11f) / 100.0f, 1e-5f);
    times.Reset();
    EXPECT_EQ(times.durations.Size(), 0);
    EXPECT_EQ(times.durations.MaxSize(), 100);
    EXPECT_EQ(times.startTime, 0.0f);
}

TEST_F(GamePacing, TheHostSendsEveryOtherSlotsClientInformationEveryFiveSeconds) {
    const int remote = HostWithRemote();
    TheGame()->networkSystem->GetGameServer().SetConnectionLatency(remote, 0.25f);
    Simulation(1).lastKnownTick = 700;
    Simulation(1).isLagging = true;
    Simulation(1).simulationUpdateTime = 0.02f;
    // Nothing at real time 0: the first goes out once the clock is past it.
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    EXPECT_TRUE(SentCommands(CommandId::UpdatePlayerClientInfo).empty());
    time.clock.Advance(1);
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    std::vector<SentCommand> infos = SentCommands(CommandId::UpdatePlayerClientInfo);
    // Every slot but the host's own; each goes to both connections.
    ASSERT_EQ(infos.size(), 18u);
    const auto& remoteInfo = static_cast<UpdatePlayerClientInfoCommand&>(*infos[0].command);
    EXPECT_EQ(remoteInfo.playerIndex, 1);
    EXPECT_TRUE(remoteInfo.clientInfo.isLagging);
    EXPECT_FALSE(remoteInfo.clientInfo.isMigrating);
    EXPECT_FLOAT_EQ(remoteInfo.clientInfo.latency, 0.25f);
    EXPECT_EQ(remoteInfo.clientInfo.lastKnownTick, 700);
    EXPECT_FLOAT_EQ(remoteInfo.clientInfo.averageTickUpdateTime, 0.02f);
    const auto& closedInfo = static_cast<UpdatePlayerClientInfoCommand&>(*infos[2].command);
    EXPECT_EQ(closedInfo.playerIndex, 2);
    EXPECT_FLOAT_EQ(closedInfo.clientInfo.latency, 0.0f);  // the server knows no such machine

    network->ClearSent();
    time.clock.Advance(5000);
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    EXPECT_TRUE(SentCommands(CommandId::UpdatePlayerClientInfo).empty());
    time.clock.Advance(1);
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    EXPECT_EQ(SentCommands(CommandId::UpdatePlayerClientInfo).size(), 18u);
    // While the server moves, a machine without a connection is migrating.
    network->ClearSent();
    TheGame()->networkSystem->SetMigrating(true);
    time.clock.Advance(6000);
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    infos = SentCommands(CommandId::UpdatePlayerClientInfo);
    ASSERT_EQ(infos.size(), 18u);
    EXPECT_FALSE(static_cast<UpdatePlayerClientInfoCommand&>(*infos[0].command).clientInfo.isMigrating);
    EXPECT_TRUE(static_cast<UpdatePlayerClientInfoCommand&>(*infos[2].command).clientInfo.isMigrating);
    TheGame()->networkSystem->SetMigrating(false);
}

TEST_F(GamePacing, ClientInformationWithoutASetUpServerIsReported) {
    TheGame()->multiplayerUpdate.SendPlayerClientInfos();
    ASSERT_EQ(reports.Asserts().size(), 1u);
    EXPECT_EQ(reports.Asserts()[0], u"g_Game.networkSystem->GetGameServer().IsSetup()");
    reports.Clear();
}

TEST_F(GamePacing, TheTickDriverRunsHostPacingThenTheNetworkedRunner) {
    HostWithRemote();
    // Nothing granted yet: the frame grants (sent to the network) and runs no tick.
    TheGame()->UpdateSimulation();
    EXPECT_EQ(GrantCount(), 1);
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 0);
    // A grant that came back: one tick per frame.
    TheGame()->multiplayerUpdate.serverUpdateTicksQueued = 5;
    TheGame()->UpdateSimulation();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 1);
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 4);
    // During a migration one granted tick per frame and no pacing.
    network->ClearSent();
    TheGame()->networkSystem->SetMigrating(true);
    TheGame()->UpdateSimulation();
    EXPECT_EQ(g_TimeSystem->GetGameTick(), 2);
    EXPECT_EQ(TheGame()->multiplayerUpdate.serverUpdateTicksQueued, 3);
    EXPECT_EQ(GrantCount(), 0);
    TheGame()->networkSystem->SetMigrating(false);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
