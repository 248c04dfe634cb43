// Sending, transmitting and receiving commands: local delivery without a network, the
// routes through a client, a host and the lobby proxy, what each side accepts, playback and
// migration blocking, and the refusal of packets that cannot be decoded.
#include "game/command/command_fixture.h"

namespace Zorv::Testing {
namespace {

using Journal = std::vector<std::string>;

// The command system's counters, which run for the whole process.
struct Counts {
    std::vector<int> sent, received;
    int outBytes = 0, inBytes = 0;
    static Counts Of(const CommandSystem& system) {
        Counts c;
        for (int id = 0; id < CommandId::Count; ++id) {
            c.sent.push_back(system.GetSentCommandCount(id));
            c.received.push_back(system.GetReceivedCommandCount(id));
        }
        c.outBytes = system.GetOutByteCount();
        c.inBytes = system.GetInByteCount();
        return c;
    }
};

TEST_F(CommandSystemTest, WithoutANetworkClassesZeroAndOneExecuteAtOnce) {
    const Counts before = Counts::Of(commands());
    ProbeCommand hostToAll(kProbeHostToAll, 5);
    ProbeCommand toHost(kProbeToHost, 6);
    commands().SendCommand(hostToAll);
    commands().SendCommand(toHost);
    EXPECT_EQ(journal(), (Journal{"Execute 0:5 from -1", "Execute 8:6 from -1"}));
    const Counts after = Counts::Of(commands());
    EXPECT_EQ(after.sent[kProbeHostToAll] - before.sent[kProbeHostToAll], 1);
    EXPECT_EQ(after.sent[kProbeToHost] - before.sent[kProbeToHost], 1);
    // Header (three ints) and the probe's int, delivered here and counted as sent.
    EXPECT_EQ(after.outBytes - before.outBytes, 2 * 16);
    EXPECT_TRUE(network->Sent().empty());
}

TEST_F(CommandSystemTest, WithoutANetworkARelayedCommandIsTransmittedAgainAndExecutes) {
    const Counts before = Counts::Of(commands());
    ProbeCommand relayed(kProbeRelayed, 7);
    commands().SendCommand(relayed);
    EXPECT_EQ(journal(), (Journal{"Execute 11:7 from -1"}));
    // Once to the host, once more to all.
    EXPECT_EQ(Counts::Of(commands()).sent[kProbeRelayed] - before.sent[kProbeRelayed], 2);
}

TEST_F(CommandSystemTest, WithoutAGameAQueuedCommandIsDropped) {
    const Counts before = Counts::Of(commands());
    ProbeCommand queued(kProbeQueued, 1);
    commands().SendCommand(queued);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
    EXPECT_EQ(Counts::Of(commands()).sent[kProbeQueued] - before.sent[kProbeQueued], 1);
}

TEST_F(CommandSystemTest, PlaybackAndMigrationBlockOnlyQueuedCommands) {
    g_GameRecordSystem->SetMode(GameRecordMode::Playing);
    TheGame()->networkSystem->SetMigrating(true);
    const Counts before = Counts::Of(commands());
    ProbeCommand queued(kProbeQueued, 1);
    commands().SendCommand(queued);
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{
                  u"CommandSystem: Blocked Command [ID=14].  Playing Back a Recorded Game.\n",
                  u"CommandSystem: Blocked Command [ID=14].  Migrating to New Server.\n"}));
    reports.Clear();
    EXPECT_EQ(Counts::Of(commands()).sent[kProbeQueued], before.sent[kProbeQueued]);
    EXPECT_EQ(Counts::Of(commands()).outBytes, before.outBytes);

    ProbeCommand hostToAll(kProbeHostToAll, 2);
    commands().SendCommand(hostToAll);
    EXPECT_EQ(journal(), (Journal{"Execute 0:2 from -1"}));
    EXPECT_EQ(Counts::Of(commands()).sent[kProbeHostToAll] - before.sent[kProbeHostToAll], 1);
}

TEST_F(CommandSystemTest, AConnectedClientSendsEverythingButBroadcastsToTheServer) {
    network->ConnectClient(7, 1);
    const struct {
        int id;
        int receiveAction;
    } cases[] = {{kProbeToHost, 0}, {kProbeRelayed, 1}, {kProbeQueued, 2}};
    for (const auto& c : cases) {
        network->ClearSent();
        ProbeCommand command(c.id, 3);
        commands().SendCommand(command);
        ASSERT_EQ(network->Sent().size(), 1u) << c.id;
        const FakeNetwork::SentPacket& sent = network->Sent()[0];
        EXPECT_EQ(sent.side, FakeNetwork::Side::Client);
        EXPECT_EQ(sent.packetId, 2u);
        EXPECT_EQ(sent.payload, CommandPayload(command, c.receiveAction)) << c.id;
    }
    EXPECT_TRUE(journal().empty());
    // A host-to-all command from a machine without a server stays on this machine.
    network->ClearSent();
    ProbeCommand hostToAll(kProbeHostToAll, 4);
    commands().SendCommand(hostToAll);
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_EQ(journal(), (Journal{"Execute 0:4 from -1"}));
}

TEST_F(CommandSystemTest, TheHostBroadcastsHostToAllCommandsAsPacketTwo) {
    network->HostServer(1);
    const int connection = network->AcceptClient(20);
    ProbeCommand hostToAll(kProbeHostToAll, 9);
    commands().SendCommand(hostToAll);
    ASSERT_EQ(network->Sent().size(), 1u);
    EXPECT_EQ(network->Sent()[0].side, FakeNetwork::Side::Server);
    EXPECT_EQ(network->Sent()[0].connectionIndex, connection);
    EXPECT_EQ(network->Sent()[0].packetId, 2u);
    EXPECT_EQ(network->Sent()[0].payload, CommandPayload(hostToAll, 0));
    EXPECT_TRUE(journal().empty());
}

TEST_F(CommandSystemTest, ThroughTheLobbyProxyEveryCommandIsPacket102) {
    network->ConnectLobby();
    network->HostServer(1);
    network->AcceptClient(20);
    for (int id : {kProbeHostToAll, kProbeToHost, kProbeRelayed, kProbeQueued}) {
        network->ClearSent();
        ProbeCommand command(id, 1);
        commands().SendCommand(command);
        ASSERT_EQ(network->Sent().size(), 1u) << id;
        EXPECT_EQ(network->Sent()[0].side, FakeNetwork::Side::Lobby) << id;
        EXPECT_EQ(network->Sent()[0].packetId, 102u) << id;
    }
}

TEST_F(CommandSystemTest, TheHostTakesFromAClientOnlyWhatAClientMaySend) {
    network->HostServer(1);
    const int connection = network->AcceptClient(20);
    network->AcceptClient(21);
    const Counts before = Counts::Of(commands());

    // The header's receive action is the sender's say and is not followed: a command sent to
    // the host alone executes there, whatever its header asks.
    ProbeCommand toHost(kProbeToHost, 1);
    network->InjectFromClient(connection, FakeNetwork::Frame(2, CommandPayload(toHost, 1)));
    EXPECT_EQ(journal(), (Journal{"Execute 8:1 from -1"}));
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_EQ(Counts::Of(commands()).received[kProbeToHost] - before.received[kProbeToHost], 1);

    // A relayed command goes on to every connection as a command to execute.
    journal().clear();
    ProbeCommand relayed(kProbeRelayed, 2);
    network->InjectFromClient(connection, FakeNetwork::Frame(2, CommandPayload(relayed, 0)));
    EXPECT_TRUE(journal().empty());
    ASSERT_EQ(network->Sent().size(), 2u);
    EXPECT_EQ(network->Sent()[0].payload, CommandPayload(relayed, 0));

    // A command only the host may send is refused.
    network->ClearSent();
    ProbeCommand hostToAll(kProbeHostToAll, 3);
    const std::vector<uint8_t> forged = CommandPayload(hostToAll, 0);
    network->InjectFromClient(connection, FakeNetwork::Frame(2, forged));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"CommandSystem: Rejected Command [ID=0] [Sender=-1].  Not accepted from this side.\n"}));
    reports.Clear();
    const Counts after = Counts::Of(commands());
    EXPECT_EQ(after.received[kProbeHostToAll], before.received[kProbeHostToAll]);
    EXPECT_EQ(after.inBytes - before.inBytes, 3 * 16);
}

// A joined peer's bytes name any id: the host refuses one outside the table with one report
// and no assertion, and sends nothing on.
TEST_F(CommandSystemTest, TheHostRefusesAClientsUnknownCommandIdWithoutAnAssertion) {
    network->HostServer(1);
    const int connection = network->AcceptClient(20);
    network->AcceptClient(21);
    for (int id : {static_cast<int>(CommandId::Count), -1, INT32_MIN, INT32_MAX}) {
        reports.Clear();
        ProbeCommand bogus(id, 5);
        network->InjectFromClient(connection, FakeNetwork::Frame(2, CommandPayload(bogus, 2)));
        ASSERT_EQ(reports.Logs().size(), 1u) << id;
        EXPECT_NE(reports.Logs()[0].find(u"Unknown command id."), std::u16string::npos) << id;
        EXPECT_EQ(reports.All().size(), 1u) << "no assertion for " << id;
    }
    reports.Clear();
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(network->Sent().empty());
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
}

TEST_F(CommandSystemTest, AClientTakesFromTheServerOnlyHostToAllAndRelayedCommands) {
    network->ConnectClient(7, 1);
    const struct {
        int id;
        bool executes;
    } cases[] = {{kProbeHostToAll, true}, {kProbeRelayed, true}, {kProbeToHost, false}, {kProbeQueued, false}};
    for (const auto& c : cases) {
        journal().clear();
        reports.Clear();
        ProbeCommand command(c.id, 4);
        // Whatever the header says, the side decides.
        network->InjectFromServer(FakeNetwork::Frame(2, CommandPayload(command, 2)));
        EXPECT_EQ(journal().size(), c.executes ? 1u : 0u) << c.id;
        EXPECT_EQ(reports.Logs().size(), c.executes ? 0u : 1u) << c.id;
    }
    reports.Clear();
    EXPECT_EQ(commands().GetPendingCommands().Size(), 0);
}

TEST_F(CommandSystemTest, PacketsThatCannotBeDecodedExecuteNothing) {
    network->ConnectClient(7, 1);
    const Counts before = Counts::Of(commands());
    ProbeCommand command(kProbeHostToAll, 4);
    std::vector<uint8_t> payload = CommandPayload(command, 0);

    // The command's own field is cut off.
    std::vector<uint8_t> cut(payload.begin(), payload.end() - 2);
    network->InjectFromServer(FakeNetwork::Frame(2, cut));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"CommandSystem: Rejected Command [ID=0].  Its contents could not be read.\n"}));
    reports.Clear();

    // The header itself is cut off.
    std::vector<uint8_t> header(payload.begin(), payload.begin() + 6);
    network->InjectFromServer(FakeNetwork::Frame(2, header));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"CommandSystem: Rejected Command.  Incomplete header.\n"}));
    reports.Clear();

    // An id outside the table is refused with one line and no assertion; so is one whose
    // class does not exist.
    for (int id : {60, -5}) {
        ProbeCommand bogus(id, 0);
        network->InjectFromServer(FakeNetwork::Frame(2, CommandPayload(bogus, 0)));
    }
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{
                                  u"CommandSystem: Rejected Command [ID=60] [Sender=-1].  Unknown command id.\n",
                                  u"CommandSystem: Rejected Command [ID=-5] [Sender=-1].  Unknown command id.\n"}));
    EXPECT_EQ(reports.CountAsserts(u"false"), 0);
    reports.Clear();
    ProbeCommand unbuilt(CommandId::ChangePlayerSetupSlot, 0);
    network->InjectFromServer(FakeNetwork::Frame(2, CommandPayload(unbuilt, 0)));
    EXPECT_EQ(reports.Logs().size(), 1u);
    reports.Clear();

    // Packets that are not commands are not read as commands.
    network->InjectFromServer(FakeNetwork::Frame(77, payload));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"CommandSystem: Ignored packet [ID=77].\n"}));
    reports.Clear();

    EXPECT_TRUE(journal().empty());
    const Counts after = Counts::Of(commands());
    EXPECT_EQ(after.received, before.received);
}

}  // namespace
}  // namespace Zorv::Testing
