// The server move as the tick driver keeps it every frame: the new host's wait for the other
// machines and its end, the user's cancel, and the planned reconnection to the new host
// (through a real socket on the loopback address).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/archive/bit_stream_archive.h"
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "engine/time/time_system.h"
#include "game/command/command_system.h"
#include "game/command/types/session_commands.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/fake_clock.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/network_polling.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

constexpr NetworkPlayerID kNewHostID = 1;
constexpr NetworkPlayerID kSecondID = 2;
constexpr NetworkPlayerID kThirdID = 3;

// The player indices of the "player disconnected" commands among the sent payloads.
std::vector<int> DroppedSeats(const std::vector<FakeNetwork::SentPacket>& sent) {
    std::vector<int> seats;
    for (const auto& packet : sent) {
        BitStreamArchive stream(packet.payload.data(), static_cast<int>(packet.payload.size()));
        CommandSystem::CommandHeader header;
        header.ReadContents(stream);
        if (header.commandId != CommandId::InGamePlayerDisconnected) continue;
        InGamePlayerDisconnectedCommand command;
        command.ReadContents(stream);
        EXPECT_FALSE(command.isForSurrender);
        seats.push_back(command.playerIndex);
    }
    return seats;
}

class ServerMigration : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(4, 0, {kNewHostID, kSecondID, kThirdID, kNewHostID});
        game.AttachCommandSystem();
        TheGame()->multiplayerUpdate.Reset();
        TheGame()->isSimulationStarted = true;
        g_Settings->SetIsSetup(true);
        reports.Clear();
    }
    void TearDown() override {
        TheGame()->commandSystem->GetPendingCommands().DeleteCommands();
        TheGame()->isSimulationStarted = false;
        TheGame()->multiplayerUpdate.Reset();
        TheGame()->networkSystem->GetMigration() = GameServerMigration();
        TheGame()->networkSystem->SetMigrating(false);
        g_Settings->SetIsSetup(false);
    }
    GameServerMigration& Migration() { return TheGame()->networkSystem->GetMigration(); }
    PlayerSetup& Seats() { return game.GetPlayerSystem().playerSetup; }
    int Tick() const { return g_TimeSystem->GetGameTick(); }

    ScopedFakeTime time{1000};
    HeadlessGame game;
    ReportRecorder reports;
};

// This machine has become the host: its server is set up and its own client has joined it
// again; the move waits for the other machines.
TEST_F(ServerMigration, TheNewHostWaitsUntilEveryOtherMachineIsConnectedAgain) {
    FakeNetwork network(*TheGame()->networkSystem);
    TheGame()->networkSystem->SetLocalNetworkPlayerID(kNewHostID);
    network.HostServer(kNewHostID);
    network.AcceptClient(kNewHostID);
    network.ConnectClient(kNewHostID, kNewHostID);
    Seats().slots[4].status = PlayerSetupSlotStatus::AI;  // no machine to wait for
    Migration().isMigrationInProgress = true;
    Migration().isWaitingForPlayers = true;
    Migration().isNewServer = true;
    TheGame()->networkSystem->SetMigrating(true);

    // One machine back, one still missing: the move goes on and no tick runs without a grant.
    network.AcceptClient(kSecondID);
    TheGame()->UpdateSimulation();
    EXPECT_TRUE(Migration().isMigrationInProgress);
    EXPECT_TRUE(DroppedSeats(network.Sent()).empty());
    EXPECT_EQ(Tick(), 0);

    // Every machine back: the move ends; the seat still under this machine's identifier
    // (besides its own) goes to the computer.
    network.AcceptClient(kThirdID);
    network.ClearSent();
    TheGame()->UpdateSimulation();
    EXPECT_FALSE(Migration().isMigrationInProgress);
    EXPECT_FALSE(TheGame()->networkSystem->IsMigrating());
    EXPECT_EQ(DroppedSeats(network.Sent()), (std::vector<int>{3}));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(ServerMigration, TheWaitGoesOnWhileTheNewHostsOwnClientHasNotJoinedItsServer) {
    FakeNetwork network(*TheGame()->networkSystem);
    TheGame()->networkSystem->SetLocalNetworkPlayerID(kNewHostID);
    network.HostServer(kNewHostID);
    network.AcceptClient(kNewHostID);
    network.AcceptClient(kSecondID);
    network.AcceptClient(kThirdID);
    network.ConnectClient(kNewHostID, kNewHostID, GameClient::Connecting);
    Migration().isMigrationInProgress = true;
    Migration().isWaitingForPlayers = true;
    TheGame()->UpdateSimulation();
    EXPECT_TRUE(Migration().isMigrationInProgress);
    EXPECT_TRUE(DroppedSeats(network.Sent()).empty());
}

// A machine left without a host: the user gives up the move; every other machine's player
// goes to the computer here and the move is forgotten.
TEST_F(ServerMigration, ACancelHandsTheOtherMachinesPlayersToTheComputerAndForgetsTheMove) {
    TheGame()->networkSystem->SetLocalNetworkPlayerID(kSecondID);
    game.GetPlayerSystem().SetActivePlayerIndex(1);
    Seats().slots[4].status = PlayerSetupSlotStatus::AI;
    Migration().isMigrationInProgress = true;
    Migration().isWaitingForPlayers = true;
    Migration().isCancelRequested = true;
    Migration().isReconnectPending = true;
    Migration().reconnectTime = 0.5;
    Migration().oldServerPlayerNetworkId = kNewHostID;
    Migration().newServerPlayerNetworkId = kThirdID;
    Migration().ipAddress = 0x0A000003u;
    Migration().port = 6112;
    TheGame()->networkSystem->SetMigrating(true);

    TheGame()->UpdateSimulation();
    const GameServerMigration& m = Migration();
    EXPECT_FALSE(m.isCancelRequested || m.isMigrationInProgress || m.isWaitingForPlayers || m.isReconnectPending);
    EXPECT_EQ(m.oldServerPlayerNetworkId, kSecondID);
    EXPECT_EQ(m.newServerPlayerNetworkId, kSecondID);
    EXPECT_EQ(m.ipAddress, 0u);
    EXPECT_EQ(m.port, 0u);
    EXPECT_EQ(m.reconnectTime, 0.0);
    EXPECT_FALSE(TheGame()->networkSystem->IsMigrating());
    // No reconnection is tried after a cancel.
    EXPECT_EQ(TheGame()->networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"cancelled migration as requested by user.\n"), 1);

    // The hand-overs run as the game's next clump: the seats of the machines 1 and 3 lose
    // their machine, this machine's seat and the computer's stay as they were.
    for (int frame = 0; frame < 3; ++frame) TheGame()->UpdateSimulation();
    EXPECT_GE(Tick(), 2);
    EXPECT_EQ(Seats().slots[0].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_EQ(Seats().slots[1].networkPlayerID, kSecondID);
    EXPECT_EQ(Seats().slots[2].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_EQ(Seats().slots[3].networkPlayerID, kInvalidNetworkPlayerID);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Assert, u"false"), 0);
}

// A move known from its record alone (as the escape menu and the tick see it) is a move for
// the commands too: what waits for the simulation is held back until it ends.
TEST_F(ServerMigration, AMoveInTheRecordHoldsBackQueuedCommands) {
    Migration().isMigrationInProgress = true;
    EXPECT_TRUE(TheGame()->networkSystem->IsMigrating());
    InGamePlayerDisconnectedCommand dropped;
    dropped.playerIndex = 2;
    TheGame()->commandSystem->SendCommand(dropped);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log,
                            u"CommandSystem: Blocked Command [ID=12].  Migrating to New Server.\n"),
              1);
    EXPECT_TRUE(TheGame()->commandSystem->GetPendingCommands().IsEmpty());
}

// The planned reconnection is made once the real time has passed its moment, to the
// recorded address and port.
TEST_F(ServerMigration, APendingReconnectionJoinsTheNewHostOnceItsTimeHasPassed) {
    NetworkSystem newHost;
    newHost.SetHostAddress(Platform::kLoopbackAddress);
    ASSERT_TRUE(newHost.GetSocketTransport().HostGame(0));
    Migration().isMigrationInProgress = true;
    Migration().isReconnectPending = true;
    Migration().reconnectTime = 5.0;
    Migration().ipAddress = Platform::kLoopbackAddress;
    Migration().port = newHost.GetSocketTransport().GetHostPort();
    const GameClient& client = TheGame()->networkSystem->GetGameClient();

    const struct {
        uint32_t advanceMilliseconds;
        bool connects;
    } frames[] = {{0, false}, {5000, false}, {1, true}};
    for (const auto& frame : frames) {
        time.clock.Advance(frame.advanceMilliseconds);
        TheGame()->UpdateSimulation();
        EXPECT_EQ(Migration().isReconnectPending, !frame.connects) << frame.advanceMilliseconds;
        EXPECT_EQ(client.GetConnectStatus() != GameClient::Disconnected, frame.connects) << frame.advanceMilliseconds;
    }
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"connecting to new migration server.\n"), 1);
    EXPECT_TRUE(PollUntil(newHost, [&] { return client.GetConnectStatus() == GameClient::Connected; }));
    EXPECT_EQ(newHost.GetGameServer().GetOpenConnectionCount(), 1);
    EXPECT_EQ(Tick(), 0);  // the move still runs: no grant, no tick
    TheGame()->networkSystem->GetSocketTransport().Stop();
    newHost.GetSocketTransport().Stop();
}

}  // namespace
}  // namespace Zorv::Testing
