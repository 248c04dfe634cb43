// The socket system, local-network discovery and the password join over the loopback
// address, and a table of hostile packets fed to the game server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/archive/value_bytes.h"
#include "engine/network/game_broadcast.h"
#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "engine/platform/sockets.h"
#include "engine/string/string_system.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

bool HasLog(const ReportRecorder& reports, const std::u16string& text) {
    for (const auto& line : reports.Logs()) {
        if (line == text) return true;
    }
    return false;
}

bool HasLogStartingWith(const ReportRecorder& reports, const std::u16string& prefix) {
    for (const auto& line : reports.Logs()) {
        if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(SocketSystem, CreatesNamesAndReleasesSocketsOnce) {
    ReportRecorder reports;
    SocketSystem sockets;
    Platform::Socket* a = sockets.CreateSocket(u"First", nullptr, SocketProtocol::Udp);
    Platform::Socket* b = sockets.CreateSocket(u"Second", nullptr, SocketProtocol::Tcp);
    EXPECT_NE(a->GetId(), b->GetId());
    EXPECT_EQ(sockets.GetSocketCount(), 2);
    EXPECT_TRUE(HasLog(reports, u"SocketSystem CreateSocket Id:" + std::u16string(IntToString(a->GetId())) +
                                    u" Name:First PeerIp:0.0.0.0\n"));
    ASSERT_TRUE(a->OpenDatagram(u"First"));
    EXPECT_TRUE(a->Bind(Platform::kLoopbackAddress, 0));
    EXPECT_TRUE(HasLog(reports, u"First binding to 127.0.0.1:0\n"));
    EXPECT_TRUE(HasLogStartingWith(reports, u"First now bound to 127.0.0.1:"));
    sockets.ReleaseSocket(a);
    sockets.ReleaseSocket(a);
    EXPECT_EQ(sockets.GetReleaseQueueSize(), 1);
    EXPECT_EQ(sockets.GetSocketCount(), 1);
    sockets.Update();
    EXPECT_EQ(sockets.GetReleaseQueueSize(), 0);
    // A stream socket cannot send a datagram, nor may a datagram reach 512 bytes.
    uint8_t big[600] = {};
    EXPECT_FALSE(b->SendTo(big, 4, Platform::kLoopbackAddress, 9));
    Platform::Socket* c = sockets.CreateSocket(u"Third", nullptr, SocketProtocol::Udp);
    ASSERT_TRUE(c->OpenDatagram(u"Third"));
    EXPECT_FALSE(c->SendTo(big, 512, Platform::kLoopbackAddress, 9));
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"protocol == SocketProtocol::Udp", u"size < 512"}));
}

TEST(SocketSystem, ABindThatFailsIsReported) {
    ReportRecorder reports;
    Platform::Socket unopened;
    EXPECT_FALSE(unopened.Bind(Platform::kLoopbackAddress, 0));
    EXPECT_TRUE(HasLogStartingWith(reports, u"Failed to bind socket: "));
}

TEST(SocketSystem, AddressesAsTextAndBack) {
    EXPECT_EQ(std::u16string(SocketSystem::AddressToString(0x7F000001u).CStr()), u"127.0.0.1");
    EXPECT_EQ(std::u16string(SocketSystem::AddressToString(0xFFFFFFFFu).CStr()), u"255.255.255.255");
    EXPECT_EQ(std::u16string(SocketSystem::AddressToString(0).CStr()), u"0.0.0.0");
    uint32_t address = 0;
    ASSERT_TRUE(SocketSystem::ResolveHostAddress(u"127.0.0.2", address));
    EXPECT_EQ(address, 0x7F000002u);
    ASSERT_TRUE(SocketSystem::ResolveHostAddress(u"localhost", address));
    EXPECT_EQ(address >> 24, 127u);
    // Texts that cannot be host names are refused without asking any resolver.
    for (const Char* bad : {u"", u"not a host name", u"bad!name", u"-leading"}) {
        EXPECT_FALSE(SocketSystem::ResolveHostAddress(bad, address)) << StringConvert::ToUtf8(bad);
    }
    EXPECT_FALSE(SocketSystem::ResolveHostAddress(nullptr, address));
}

TEST(GameBroadcastResponse, FortyBytesWithTheNameCutAtFifteenUnits) {
    GameBroadcastResponse response;
    response.address = 0x7F000001u;
    response.SetGameName(u"A very long game name indeed");
    response.port = 6112;
    uint8_t bytes[GameBroadcastResponse::kSize];
    response.Serialize(bytes);
    EXPECT_EQ(ArchiveBytes::Load32(bytes), 0x7F000001u);
    EXPECT_EQ(ArchiveBytes::Load32(bytes + 36), 6112u);
    EXPECT_EQ(bytes[4], 'A');
    EXPECT_EQ(bytes[4 + 30], 0);
    EXPECT_EQ(bytes[5 + 30], 0);
    GameBroadcastResponse back;
    ASSERT_TRUE(GameBroadcastResponse::Parse(bytes, 40, back));
    EXPECT_EQ(std::u16string(back.gameName), u"A very long gam");
    EXPECT_EQ(back.port, 6112u);
    // A name without its terminator is cut all the same.
    for (int i = 0; i < 16; ++i) bytes[4 + 2 * i] = 'x';
    ASSERT_TRUE(GameBroadcastResponse::Parse(bytes, 40, back));
    EXPECT_EQ(std::u16string(back.gameName).size(), 15u);
    EXPECT_FALSE(GameBroadcastResponse::Parse(bytes, 39, back));
    EXPECT_FALSE(GameBroadcastResponse::Parse(bytes, 41, back));
}

class RecordingDiscovery : public GameBroadcastClientCallback {
public:
    void OnGameBroadcastResponse(const GameBroadcastResponse& response, int index) override {
        heard.push_back({std::u16string(response.gameName), index});
    }
    std::vector<std::pair<std::u16string, int>> heard;
};

template <class Condition>
bool PollUntil(const std::function<void()>& poll, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        poll();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(GameBroadcast, AQueryIsAnsweredAndOnlyFortyByteDatagramsAreKept) {
    ReportRecorder reports;
    GameBroadcastServer server;
    ASSERT_TRUE(server.Start(Platform::kLoopbackAddress, 0, u"Loopback Match", 7000));
    RecordingDiscovery discovery;
    GameBroadcastClient client(&discovery);
    ASSERT_TRUE(client.SendRequest(Platform::kLoopbackAddress, server.GetPort()));
    auto poll = [&] {
        server.Poll();
        client.Poll();
    };
    ASSERT_TRUE(PollUntil(poll, [&] { return discovery.heard.size() == 1; }));
    EXPECT_EQ(discovery.heard[0], (std::pair<std::u16string, int>{u"Loopback Match", 0}));
    EXPECT_EQ(client.GetResponses()[0].port, 7000u);
    EXPECT_EQ(client.GetResponses()[0].address, Platform::kLoopbackAddress);
    EXPECT_TRUE(HasLog(reports, u"Received GameBroadcastResponse: 127.0.0.1 - Loopback Match\n"));

    // The same game again replaces its entry; a datagram of another size is unknown; an
    // answer that names another address is kept under its source.
    Platform::Socket hostile;
    ASSERT_TRUE(hostile.OpenDatagram(u"Hostile"));
    ASSERT_TRUE(hostile.Bind(Platform::kLoopbackAddress, 0));
    ASSERT_TRUE(client.SendRequest(Platform::kLoopbackAddress, hostile.GetLocalPort()));
    uint8_t request[16];
    uint32_t from = 0;
    uint16_t fromPort = 0;
    ASSERT_TRUE(PollUntil([] {}, [&] { return hostile.ReceiveFrom(request, 16, from, fromPort) == 4; }));
    EXPECT_EQ(ArchiveBytes::Load32(request), kGameBroadcastRequest);
    GameBroadcastResponse forged;
    forged.address = 0x0A000001u;
    forged.SetGameName(u"Forged");
    forged.port = 7001;
    uint8_t bytes[40];
    forged.Serialize(bytes);
    const uint8_t odd[41] = {};
    ASSERT_TRUE(hostile.SendTo(odd, 41, from, fromPort));
    ASSERT_TRUE(hostile.SendTo(bytes, 40, from, fromPort));
    ASSERT_TRUE(hostile.SendTo(bytes, 40, from, fromPort));
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return discovery.heard.size() == 3; }));
    EXPECT_TRUE(HasLog(reports, u"GameBroadcastClient received unknown packet.\n"));
    ASSERT_EQ(client.GetResponses().size(), 2u);
    EXPECT_EQ(client.GetResponses()[1].address, Platform::kLoopbackAddress);
    EXPECT_EQ(discovery.heard[1].second, 1);
    EXPECT_EQ(discovery.heard[2].second, 1);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GameBroadcast, TheListIsCapped) {
    GameBroadcastClient client;
    Platform::Socket hostile;
    ASSERT_TRUE(hostile.OpenDatagram(u"Hostile"));
    ASSERT_TRUE(hostile.Bind(Platform::kLoopbackAddress, 0));
    ASSERT_TRUE(client.SendRequest(Platform::kLoopbackAddress, hostile.GetLocalPort()));
    uint8_t request[16];
    uint32_t from = 0;
    uint16_t fromPort = 0;
    ASSERT_TRUE(PollUntil([] {}, [&] { return hostile.ReceiveFrom(request, 16, from, fromPort) == 4; }));
    for (int i = 0; i < GameBroadcastClient::kMaxResponses + 8; ++i) {
        GameBroadcastResponse response;
        response.port = static_cast<uint32_t>(8000 + i);
        uint8_t bytes[40];
        response.Serialize(bytes);
        ASSERT_TRUE(hostile.SendTo(bytes, 40, from, fromPort));
    }
    PollUntil([&] { client.Poll(); }, [] { return false; });
    EXPECT_EQ(static_cast<int>(client.GetResponses().size()), GameBroadcastClient::kMaxResponses);
}

TEST(JoinPassword, OnlyTheDigestOfTheNonceTravels) {
    JoinNonce nonce{};
    ASSERT_TRUE(MakeJoinNonce(nonce));
    JoinNonce other{};
    ASSERT_TRUE(MakeJoinNonce(other));
    EXPECT_NE(nonce, other);
    JoinGameRequest request;
    request.name = u"Guest";
    request.password = u"hunter2";
    const std::vector<uint8_t> bytes = request.Serialize(nonce);
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(raw.find(std::string("h\0u\0n\0t", 7)), std::string::npos);
    JoinGameRequest read;
    ASSERT_TRUE(JoinGameRequest::Parse(bytes.data(), static_cast<int>(bytes.size()), read));
    EXPECT_TRUE(read.hasDigest);
    EXPECT_TRUE(read.password.empty());
    EXPECT_TRUE(JoinPasswordMatches(u"hunter2", nonce, read));
    EXPECT_FALSE(JoinPasswordMatches(u"hunter3", nonce, read));
    EXPECT_FALSE(JoinPasswordMatches(u"hunter2", other, read));
    EXPECT_EQ(ComputePasswordDigest(u"a", nonce), ComputePasswordDigest(u"a", nonce));
    EXPECT_NE(ComputePasswordDigest(u"a", nonce), ComputePasswordDigest(u"b", nonce));
    // No password: no digest; a server with a password refuses it, one without takes it.
    JoinGameRequest none;
    none.name = u"Guest";
    const std::vector<uint8_t> plain = none.Serialize(nonce);
    ASSERT_TRUE(JoinGameRequest::Parse(plain.data(), static_cast<int>(plain.size()), read));
    EXPECT_FALSE(read.hasDigest);
    EXPECT_FALSE(JoinPasswordMatches(u"hunter2", nonce, read));
    EXPECT_TRUE(JoinPasswordMatches(u"", nonce, read));
}

// A join request's bytes with a chosen digest length field.
std::vector<uint8_t> RequestWithDigestLength(uint32_t length, int digestBytes) {
    std::vector<uint8_t> out(4, 0);
    uint8_t word[4];
    ArchiveBytes::Store32(word, length);
    out.insert(out.end(), word, word + 4);
    out.insert(out.end(), static_cast<size_t>(digestBytes), 0xAB);
    out.insert(out.end(), 13, 0);
    return out;
}

class RecordingPayloads : public PacketHandler, public NetworkEventHandler {
public:
    void OnPacketPayload(uint32_t packetId, const uint8_t*, int, const PacketOrigin& origin) override {
        payloads.push_back({packetId, origin.sender});
    }
    void OnGameClientConnected() override {}
    void OnJoinGameResult(int) override {}
    void OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest&) override { joined.push_back(id); }
    void OnGameServerPlayerDisconnected(NetworkPlayerID id) override { dropped.push_back(id); }
    std::vector<std::pair<uint32_t, NetworkPlayerID>> payloads;
    std::vector<NetworkPlayerID> joined;
    std::vector<NetworkPlayerID> dropped;
};

TEST(HostileStreams, EachIsReportedAndDroppedAndOnlyJoinedMachinesAreHeard) {
    const std::vector<uint8_t> goodJoin = RequestWithDigestLength(0, 0);
    JoinGameRequest named;
    named.name = std::u16string(60, u'n');
    const struct {
        const char* what;
        bool joinFirst;
        std::vector<uint8_t> packet;
        int expectedPayloads;
        int expectedJoins;
    } cases[] = {
        {"a command before joining", false, FakeNetwork::Frame(PacketId::GameCommand, {1, 2, 3}), 0, 0},
        {"an unknown packet id before joining", false, FakeNetwork::Frame(999, {}), 0, 0},
        {"a frame whose size field lies", true, {2, 0, 0, 0, 99, 0, 0, 0, 1}, 0, 1},
        {"a frame shorter than its header", true, {2, 0, 0}, 0, 1},
        {"a digest length beyond the bytes left", false,
         FakeNetwork::Frame(PacketId::JoinGameRequest, RequestWithDigestLength(32, 4)), 0, 0},
        {"a digest of another length", false,
         FakeNetwork::Frame(PacketId::JoinGameRequest, RequestWithDigestLength(16, 16)), 0, 0},
        {"a name length beyond the bytes left", false,
         FakeNetwork::Frame(PacketId::JoinGameRequest, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}), 0, 0},
        {"a join repeated", true, FakeNetwork::Frame(PacketId::JoinGameRequest, goodJoin), 0, 1},
        {"a command after joining", true, FakeNetwork::Frame(PacketId::GameCommand, {7}), 1, 1},
    };
    for (const auto& c : cases) {
        NetworkSystem network;
        RecordingPayloads game;
        network.SetPacketHandler(&game);
        network.SetEventHandler(&game);
        FakeNetwork fake(network);
        fake.HostServer(1);
        ReportRecorder reports;
        const int index = network.GetGameServer().AddConnection(5);
        if (c.joinFirst) fake.InjectFromClient(index, FakeNetwork::Frame(PacketId::JoinGameRequest, goodJoin));
        fake.InjectFromClient(index, c.packet);
        EXPECT_EQ(static_cast<int>(game.payloads.size()), c.expectedPayloads) << c.what;
        EXPECT_EQ(static_cast<int>(game.joined.size()), c.expectedJoins) << c.what;
        for (const auto& p : game.payloads) EXPECT_EQ(p.second, 5u) << c.what;
        if (c.expectedPayloads == 0) {
            EXPECT_FALSE(reports.Logs().empty()) << c.what;
        }
        EXPECT_TRUE(reports.Asserts().empty()) << c.what;
        // The connection is still there for what follows.
        EXPECT_EQ(network.GetGameServer().GetConnectionNetworkPlayerID(index), 5u) << c.what;
        network.SetPacketHandler(nullptr);
        network.SetEventHandler(nullptr);
    }
}

TEST(GameServer, DisconnectPlayerClosesItsSocketsAndStopNeedsNone) {
    ReportRecorder reports;
    NetworkSystem network;
    RecordingPayloads game;
    network.SetEventHandler(&game);
    FakeNetwork fake(network);
    fake.HostServer(1);
    network.GetGameServer().SetGameInfo(u"Match", u"pw");
    const int a = network.GetGameServer().AddConnection(4, 17, u"GameServer-Connection", 0x7F000001u);
    network.GetGameServer().AddConnection(6);
    EXPECT_TRUE(network.GetGameServer().GetGameInfo(a).isPasswordNeeded);
    EXPECT_EQ(network.GetGameServer().GetGameInfo(a).gameName, u"Match");
    EXPECT_NE(network.GetGameServer().GetGameInfo(a).nonce, network.GetGameServer().GetGameInfo(1).nonce);
    network.GetGameServer().DisconnectPlayer(4);
    EXPECT_TRUE(HasLog(reports, u"Server DisconnectAcceptedSocket Id:17 Name:GameServer-Connection PeerIp:127.0.0.1\n"));
    EXPECT_FALSE(network.IsPlayerConnectedToServer(4));
    EXPECT_EQ(game.dropped, std::vector<NetworkPlayerID>{4});
    EXPECT_FLOAT_EQ(network.GetGameServer().GetPlayerLatency(4), 0.0f);
    // Stopping with a machine still connected is a fault of the caller.
    network.GetGameServer().Stop();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_PlayerSockets.Size() == 0"});
    EXPECT_TRUE(network.GetGameServer().GetGameName().empty());
    EXPECT_TRUE(network.GetGameServer().GetPassword().empty());
    network.GetGameServer().ForgetConnections();
    network.SetEventHandler(nullptr);
}

TEST(GameServer, AFullGameAnswersTwo) {
    NetworkSystem network;
    FakeNetwork fake(network);
    fake.HostServer(1);
    for (int i = 0; i < GameServer::kMaxMachines; ++i) fake.AcceptClient(static_cast<NetworkPlayerID>(10 + i));
    const int late = network.GetGameServer().AddConnection(99);
    fake.ClearSent();
    fake.InjectFromClient(late, FakeNetwork::Frame(PacketId::JoinGameRequest, RequestWithDigestLength(0, 0)));
    ASSERT_EQ(fake.Sent().size(), 1u);
    EXPECT_EQ(fake.Sent()[0].packetId, PacketId::JoinGameResult);
    EXPECT_EQ(ArchiveBytes::Load32(fake.Sent()[0].payload.data()), static_cast<uint32_t>(JoinGameResult::SessionFull));
    EXPECT_FALSE(network.GetGameServer().HasJoined(late));
}

TEST(SocketTransportJoin, TheClientsSocketShowsAsAddressAndPort) {
    NetworkSystem host;
    host.SetHostAddress(Platform::kLoopbackAddress);
    SocketTransport hostTransport(host);
    ASSERT_TRUE(hostTransport.HostGame(0));
    NetworkSystem remote;
    SocketTransport transport(remote);
    EXPECT_TRUE(std::u16string(transport.GetClientSocketText().CStr()).empty());
    ASSERT_TRUE(transport.JoinGame(hostTransport.GetHostPort()));
    EXPECT_EQ(std::u16string(transport.GetClientSocketText().CStr()),
              u"127.0.0.1:" + std::u16string(IntToString(hostTransport.GetHostPort())));
    transport.Stop();
    hostTransport.Stop();
}

}  // namespace
}  // namespace Zorv::Testing
