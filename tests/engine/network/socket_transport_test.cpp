// The network system over real loopback sockets: a host whose own client joins its own
// server, a second machine joining, the identifiers the server hands out, broadcasts reaching
// every machine, packets from a client arriving with its connection's identifier, and hostile
// streams that are reported and cut off without harming the other machines.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/archive/value_bytes.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Runs several machines in one process, each a network system over its own socket transport, and
// moves them forward by polling. The fixture hosts a game, connects the host's own client and then
// the remote one, and completes both joins before a test body starts. What a machine receives ends
// up in its RecordingHandler, whose list the tests read once PollUntil reports that the expected
// packets are there. The last two tests do without the fixture: one feeds bytes straight to the
// packet cutter, the other opens broadcast sockets.
class RecordingHandler : public PacketHandler {
public:
    struct Received {
        uint32_t packetId;
        std::string payload;
        PacketOrigin origin;
    };
    void OnPacketPayload(uint32_t packetId, const uint8_t* payload, int size, const PacketOrigin& origin) override {
        // The payload is copied with its explicit size, so zero bytes and empty payloads are kept
        // and the record does not depend on the caller's buffer after the call.
        received.push_back({packetId, std::string(reinterpret_cast<const char*>(payload), static_cast<size_t>(size)),
                            origin});
    }
    std::vector<Received> received;
};

// One machine: its network system, the sockets under it and a recording handler.
struct Machine {
    Machine() {
        network.SetHostAddress(Platform::kLoopbackAddress);
        network.SetPacketHandler(&handler);
    }
    ~Machine() {
        // The transport stops while the handler is still set. The handler is then detached,
        // because it is declared last and so destroyed first, before the network system that
        // points to it.
        transport.Stop();
        network.SetPacketHandler(nullptr);
    }
    // The declaration order matters: the transport is constructed from the network system, so the
    // network system must come first and is destroyed last.
    NetworkSystem network;
    SocketTransport transport{network};
    RecordingHandler handler;
};

// Polls the machines until the condition holds or two seconds have passed.
template <class Condition>
bool PollUntil(std::vector<Machine*> machines, Condition condition) {
    // A steady clock keeps the limit at two seconds even if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each round polls every listed machine before testing the condition, so even a condition
        // that already holds is seen only after one poll. A machine that must answer has to be in
        // the list; one left out is not polled here.
        for (Machine* m : machines) m->transport.Poll();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class SocketTransportTest : public testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the real number has to be read back before
        // anyone can join.
        ASSERT_TRUE(host.transport.HostGame(0));
        port = host.transport.GetHostPort();
        ASSERT_NE(port, 0);
        // The host's client connects first and is waited for, which gives it identifier 1 and the
        // remote machine 2. The tests depend on these numbers.
        ASSERT_TRUE(host.transport.JoinGame(port));
        ASSERT_TRUE(PollUntil({&host}, [&] { return host.network.GetGameClient().GetConnectStatus() == 2; }));
        ASSERT_TRUE(remote.transport.JoinGame(port));
        // JoinGame only starts the connection; the remote machine stays in Connecting until the
        // polling below completes it.
        EXPECT_EQ(remote.network.GetGameClient().GetConnectStatus(), GameClient::Connecting);
        // Both ends are waited for, since the client's status and the server's connection count
        // need not change in the same round.
        ASSERT_TRUE(PollUntil({&host, &remote}, [&] {
            return remote.network.GetGameClient().GetConnectStatus() == 2 &&
                   host.network.GetGameServer().GetConnectionCount() == 2;
        }));
        // Both machines join: the server takes a machine's commands only afterwards.
        for (Machine* m : {&host, &remote}) {
            JoinGameRequest request;
            request.name = u"Machine";
            ASSERT_TRUE(m->network.GetGameClient().SendJoinGameRequest(request));
        }
        ASSERT_TRUE(PollUntil({&host, &remote}, [&] {
            return host.network.GetGameClient().GetJoinGameStatus() == GameClient::Joined &&
                   remote.network.GetGameClient().GetJoinGameStatus() == GameClient::Joined;
        }));
    }

    Machine host;
    Machine remote;
    uint16_t port = 0;
    // Constructed before SetUp runs, so a test that expects no asserts covers the joining phase as
    // well.
    ReportRecorder reports;
};

TEST_F(SocketTransportTest, TheHostIsTheFirstMachineAndEveryMachineLearnsItsIdentifier) {
    EXPECT_EQ(host.network.GetLocalNetworkPlayerID(), 1u);
    EXPECT_EQ(remote.network.GetLocalNetworkPlayerID(), 2u);
    EXPECT_EQ(remote.network.GetGameClient().GetServerNetworkPlayerID(), 1u);
    EXPECT_TRUE(host.network.GetGameServer().IsSetup());
    EXPECT_FALSE(remote.network.GetGameServer().IsSetup());
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(1));
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    EXPECT_FALSE(host.network.IsPlayerConnectedToServer(3));
    EXPECT_FALSE(host.network.IsPlayerConnectedToServer(kInvalidNetworkPlayerID));
    // An identifier without a connection gives a latency of zero.
    EXPECT_FLOAT_EQ(host.network.GetGameServer().GetPlayerLatency(3), 0.0f);
}

TEST_F(SocketTransportTest, ABroadcastReachesEveryMachineTheHostIncluded) {
    const std::vector<uint8_t> payload = Bytes("grant");
    ASSERT_TRUE(host.network.GetGameServer().Broadcast(PacketId::GameCommand, payload.data(), 5));
    // The host receives its own broadcast through its own client, so its copy also carries
    // FromServer and sender 1.
    ASSERT_TRUE(PollUntil({&host, &remote},
                          [&] { return host.handler.received.size() == 1 && remote.handler.received.size() == 1; }));
    for (Machine* m : {&host, &remote}) {
        EXPECT_EQ(m->handler.received[0].packetId, PacketId::GameCommand);
        EXPECT_EQ(m->handler.received[0].payload, "grant");
        EXPECT_EQ(m->handler.received[0].origin.kind, PacketOrigin::FromServer);
        EXPECT_EQ(m->handler.received[0].origin.sender, 1u);
    }
}

TEST_F(SocketTransportTest, AClientsPacketArrivesWithItsConnectionsIdentifierInOrder) {
    // The three payloads cover a short packet, one that is only a header, and one large enough
    // that it may arrive over several reads. They must come out in the order sent.
    for (const std::string& text : {std::string("first"), std::string(), std::string(40000, 'x')}) {
        const std::vector<uint8_t> payload = Bytes(text);
        ASSERT_TRUE(remote.network.GetGameClient().SendPayload(PacketId::GameCommand, payload.data(),
                                                               static_cast<int>(payload.size())));
    }
    ASSERT_TRUE(PollUntil({&host, &remote}, [&] { return host.handler.received.size() == 3; }));
    EXPECT_EQ(host.handler.received[0].payload, "first");
    EXPECT_EQ(host.handler.received[1].payload, "");
    EXPECT_EQ(host.handler.received[2].payload, std::string(40000, 'x'));
    for (const auto& r : host.handler.received) {
        EXPECT_EQ(r.origin.kind, PacketOrigin::FromClient);
        // Whatever the payload claims, the sender is the connection's machine.
        EXPECT_EQ(r.origin.sender, 2u);
    }
}

TEST_F(SocketTransportTest, ImpossibleFrameSizesCloseOnlyThatConnection) {
    // The size counts the 8-byte header, so 0 and 7 are too small for any packet. The third is one
    // past the limit, and the last would be -1 if read as a signed 32-bit number.
    const uint32_t sizes[] = {0, 7, SocketTransport::kMaxPacketSize + 1u, 0xFFFFFFFFu};
    for (uint32_t size : sizes) {
        Platform::Socket hostile;
        ASSERT_TRUE(hostile.ConnectLoopback(port, u"Hostile"));
        ASSERT_TRUE(PollUntil({&host}, [&] { return host.network.GetGameServer().GetConnectionCount() >= 3; }));
        // The host and remote hold the first two connections, and the test takes the last index as
        // the newcomer. Its identifier is read now because the wait below needs it after the
        // connection is gone.
        const int index = host.network.GetGameServer().GetConnectionCount() - 1;
        const NetworkPlayerID id = host.network.GetGameServer().GetConnectionNetworkPlayerID(index);
        ASSERT_NE(id, kInvalidNetworkPlayerID);
        uint8_t frame[12] = {};
        ArchiveBytes::Store32(frame, PacketId::GameCommand);
        // 12 bytes are really sent, so 12 would be the matching size; the value under test takes
        // its place.
        ArchiveBytes::Store32(frame + 4, size);
        ASSERT_EQ(hostile.Send(frame, 12), 12);
        ASSERT_TRUE(PollUntil({&host}, [&] { return !host.network.IsPlayerConnectedToServer(id); })) << size;
        EXPECT_TRUE(host.handler.received.empty()) << size;
    }
    // Bad input from another machine must not raise an assert.
    EXPECT_TRUE(reports.Asserts().empty());
    // The other machines are still served.
    const std::vector<uint8_t> payload = Bytes("still");
    ASSERT_TRUE(remote.network.GetGameClient().SendPayload(PacketId::GameCommand, payload.data(), 5));
    ASSERT_TRUE(PollUntil({&host, &remote}, [&] { return host.handler.received.size() == 1; }));
    EXPECT_EQ(host.handler.received[0].origin.sender, 2u);
}

TEST_F(SocketTransportTest, ClientsCannotSendTheServersOwnPacketsAndMalformedAnswersAreDropped) {
    const uint8_t word[4] = {1, 2, 3, 4};
    const std::vector<uint8_t> join = BuildPacket(PacketId::JoinAccepted, word, 4);
    // Two payload bytes give a well-formed frame of 10 bytes, so the framing accepts it and the
    // Pong handling has to drop it.
    const std::vector<uint8_t> shortPong = BuildPacket(PacketId::Pong, word, 2);
    Platform::Socket hostile;
    ASSERT_TRUE(hostile.ConnectLoopback(port, u"Hostile"));
    ASSERT_TRUE(PollUntil({&host}, [&] { return host.network.GetGameServer().GetConnectionCount() == 3; }));
    ASSERT_EQ(hostile.Send(join.data(), static_cast<int>(join.size())), static_cast<int>(join.size()));
    ASSERT_EQ(hostile.Send(shortPong.data(), static_cast<int>(shortPong.size())), static_cast<int>(shortPong.size()));
    // A truncated frame and then the machine goes away: nothing of it is handed on.
    const std::vector<uint8_t> whole = BuildPacket(PacketId::GameCommand, word, 4);
    // The frame declares 12 bytes but only 10 are sent. The host is not polled between accepting
    // this connection and the close, so it meets all three sends and the close in later polls.
    ASSERT_EQ(hostile.Send(whole.data(), 10), 10);
    hostile.Close();
    // The third connection was given identifier 3.
    ASSERT_TRUE(PollUntil({&host}, [&] { return !host.network.IsPlayerConnectedToServer(3); }));
    EXPECT_TRUE(host.handler.received.empty());
    EXPECT_TRUE(host.network.IsPlayerConnectedToServer(2));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(SocketTransportTest, AClientAcceptedOnlyOnceAndDisconnectedWhenTheServerStops) {
    host.transport.Stop();
    // The host's server and its own client are down as soon as Stop returns, with no polling. The
    // remote machine notices only when it is polled.
    EXPECT_FALSE(host.network.GetGameServer().IsSetup());
    EXPECT_EQ(host.network.GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    ASSERT_TRUE(PollUntil({&remote}, [&] { return remote.network.GetGameClient().GetConnectStatus() == 0; }));
    // Nothing listens any more.
    Machine late;
    EXPECT_FALSE(late.transport.JoinGame(port));
    reports.Clear();
}

TEST(SocketTransportFraming, PacketsAreCutFromTheStreamWhateverTheReads) {
    std::vector<uint8_t> stream;
    for (const std::string& text : {std::string("ab"), std::string(), std::string("cdef")}) {
        const std::vector<uint8_t> packet =
            BuildPacket(7, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    // The packets take 10, 8 and 12 bytes, 30 in all. With a step of 9, the first read completes
    // nothing, the second reaches byte 18 and releases two packets at once, the third stops at 27,
    // and the last brings the final 3 bytes.
    for (size_t step : {size_t{1}, size_t{3}, size_t{9}, stream.size()}) {
        std::vector<uint8_t> inbox;
        std::vector<std::string> got;
        for (size_t at = 0; at < stream.size(); at += step) {
            const size_t end = at + step < stream.size() ? at + step : stream.size();
            inbox.insert(inbox.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                         stream.begin() + static_cast<std::ptrdiff_t>(end));
            // An incomplete packet is not an error: the call returns true and leaves the bytes in
            // the inbox for the next read. The callback gets the whole packet, header included,
            // hence the offset of 8.
            ASSERT_TRUE(SocketTransport::ExtractPackets(inbox, [&](const uint8_t* data, int size) {
                got.emplace_back(reinterpret_cast<const char*>(data) + 8, static_cast<size_t>(size - 8));
            }));
        }
        EXPECT_EQ(got, (std::vector<std::string>{"ab", "", "cdef"})) << step;
        EXPECT_TRUE(inbox.empty());
    }
    // The header is complete but declares a size of 3, less than the header itself, so the call
    // must fail without handing anything to the callback.
    std::vector<uint8_t> bad = {2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_FALSE(SocketTransport::ExtractPackets(bad, [](const uint8_t*, int) { FAIL(); }));
}

TEST(SocketTransportBroadcast, TheBroadcastServerSocketOpensByName) {
    NetworkSystem network;
    SocketTransport transport(network);
    Platform::Socket probe;
    ASSERT_TRUE(probe.OpenBroadcastDatagram(0, u"Probe"));
    EXPECT_EQ(std::u16string(probe.GetName()), u"Probe");
    ASSERT_TRUE(transport.OpenBroadcastServer(0));
    EXPECT_TRUE(transport.IsBroadcastServerOpen());
    // Stop closes the broadcast socket too, even though no game was hosted.
    transport.Stop();
    EXPECT_FALSE(transport.IsBroadcastServerOpen());
}

}  // namespace
}  // namespace Zorv::Testing
