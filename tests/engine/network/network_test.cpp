// The least network layer: the packet frame, a network that is disconnected by default, and
// what a client, a server and the lobby client send and pass on when a link is attached.
#include <gtest/gtest.h>

#include <vector>

#include "engine/network/network_system.h"
#include "engine/platform/sockets.h"
#include "support/fake_network.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Remembers every payload handed to the game.
class RecordingHandler : public PacketHandler {
public:
    struct Received {
        uint32_t packetId;
        std::vector<uint8_t> payload;
        PacketOrigin origin;
    };
    void OnPacketPayload(uint32_t packetId, const uint8_t* payload, int size, const PacketOrigin& origin) override {
        received.push_back({packetId, std::vector<uint8_t>(payload, payload + size), origin});
    }
    std::vector<Received> received;
};

TEST(PacketFrame, IdThenWholeSizeThenPayload) {
    const uint8_t payload[3] = {0xAA, 0xBB, 0xCC};
    const std::vector<uint8_t> packet = BuildPacket(PacketId::GameCommand, payload, 3);
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 11, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(packet, expected);

    uint32_t id = 0;
    const uint8_t* body = nullptr;
    int size = -1;
    ASSERT_TRUE(ParsePacket(packet.data(), static_cast<int>(packet.size()), id, body, size));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(body, packet.data() + 8);
}

TEST(PacketFrame, RefusesBlocksThatAreNotOneWholePacket) {
    std::vector<uint8_t> packet = BuildPacket(PacketId::LobbyCommand, nullptr, 0);
    ASSERT_EQ(packet.size(), 8u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> longer = packet;
    longer.push_back(0);
    std::vector<uint8_t> lying = BuildPacket(2, packet.data(), 8);
    lying[4] = 200;  // claims more than it holds
    const Case cases[] = {
        {"shorter than the header", {2, 0, 0, 0, 8, 0, 0}},
        {"a byte beyond its size", longer},
        {"a size beyond its bytes", lying},
    };
    for (const Case& c : cases) {
        uint32_t id = 0;
        const uint8_t* body = nullptr;
        int size = -1;
        EXPECT_FALSE(ParsePacket(c.bytes.data(), static_cast<int>(c.bytes.size()), id, body, size)) << c.what;
        EXPECT_EQ(size, -1) << c.what;
    }
}

TEST(NetworkSystem, IsDisconnectedWhenBuilt) {
    NetworkSystem network;
    EXPECT_EQ(network.GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_FALSE(network.GetGameServer().IsSetup());
    EXPECT_EQ(network.GetLobbyClient(), nullptr);
    EXPECT_EQ(network.GetLocalNetworkPlayerID(), kInvalidNetworkPlayerID);
    EXPECT_EQ(NetworkSystem::GetInvalidNetworkPlayerID(), 0u);
    EXPECT_FALSE(network.IsMigrating());
    // A hosted game listens on every address of the machine, as a game of the local network
    // must, and asks the whole network for games.
    EXPECT_EQ(network.GetHostAddress(), Platform::kAnyAddress);
    EXPECT_EQ(network.GetBroadcastAddress(), Platform::kBroadcastAddress);
    const uint8_t byte = 1;
    EXPECT_FALSE(network.GetGameClient().SendPayload(PacketId::GameCommand, &byte, 1));
    EXPECT_FALSE(network.GetGameServer().Broadcast(PacketId::GameCommand, &byte, 1));
}

TEST(NetworkSystem, ClientSendsOnlyWhenConnected) {
    NetworkSystem network;
    FakeNetwork fake(network);
    const std::vector<uint8_t> payload = {1, 2, 3};
    fake.ConnectClient(7, 1, GameClient::Connecting);
    EXPECT_FALSE(network.GetGameClient().SendPayload(PacketId::GameCommand, payload.data(), 3));
    EXPECT_TRUE(fake.Sent().empty());
    fake.ConnectClient(7, 1);
    EXPECT_TRUE(network.GetGameClient().SendPayload(PacketId::GameCommand, payload.data(), 3));
    ASSERT_EQ(fake.Sent().size(), 1u);
    EXPECT_EQ(fake.Sent()[0].side, FakeNetwork::Side::Client);
    EXPECT_EQ(fake.Sent()[0].packetId, 2u);
    EXPECT_EQ(fake.Sent()[0].payload, payload);
}

TEST(NetworkSystem, ServerBroadcastsToOpenConnectionsAndNamesEachSender) {
    NetworkSystem network;
    RecordingHandler handler;
    network.SetPacketHandler(&handler);
    FakeNetwork fake(network);
    fake.HostServer(1);
    const int a = fake.AcceptClient(20);
    const int b = fake.AcceptClient(30);
    network.GetGameServer().RemoveConnection(a);
    EXPECT_EQ(network.GetGameServer().GetConnectionNetworkPlayerID(a), kInvalidNetworkPlayerID);
    EXPECT_EQ(network.GetGameServer().GetConnectionNetworkPlayerID(b), 30u);
    EXPECT_EQ(network.GetGameServer().GetConnectionNetworkPlayerID(5), kInvalidNetworkPlayerID);

    const uint8_t byte = 9;
    EXPECT_TRUE(network.GetGameServer().Broadcast(PacketId::GameCommand, &byte, 1));
    ASSERT_EQ(fake.Sent().size(), 1u);
    EXPECT_EQ(fake.Sent()[0].connectionIndex, b);

    fake.InjectFromClient(b, FakeNetwork::Frame(PacketId::GameCommand, {4, 5}));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].origin.kind, PacketOrigin::FromClient);
    EXPECT_EQ(handler.received[0].origin.sender, 30u);
    EXPECT_EQ(handler.received[0].payload, (std::vector<uint8_t>{4, 5}));
}

TEST(NetworkSystem, DropsMalformedPacketsAndPacketsOfClosedConnections) {
    NetworkSystem network;
    RecordingHandler handler;
    network.SetPacketHandler(&handler);
    FakeNetwork fake(network);
    fake.HostServer(1);
    const int open = fake.AcceptClient(20);
    const int closed = fake.AcceptClient(21);
    network.GetGameServer().RemoveConnection(closed);
    fake.ConnectClient(1, 99);
    ReportRecorder reports;
    std::vector<uint8_t> cut = FakeNetwork::Frame(PacketId::GameCommand, {1, 2, 3});
    cut.pop_back();
    fake.InjectFromClient(open, cut);
    fake.InjectFromClient(closed, FakeNetwork::Frame(PacketId::GameCommand, {1}));
    fake.InjectFromServer(cut);
    EXPECT_TRUE(handler.received.empty());
    EXPECT_EQ(reports.Logs().size(), 3u);

    fake.InjectFromServer(FakeNetwork::Frame(PacketId::GameCommand, {1}));
    ASSERT_EQ(handler.received.size(), 1u);
    EXPECT_EQ(handler.received[0].origin.kind, PacketOrigin::FromServer);
    EXPECT_EQ(handler.received[0].origin.sender, 99u);
}

TEST(NetworkSystem, LobbyClientCarriesPacketsBothWays) {
    NetworkSystem network;
    RecordingHandler handler;
    network.SetPacketHandler(&handler);
    FakeNetwork fake(network);
    fake.ConnectLobby();
    ASSERT_NE(network.GetLobbyClient(), nullptr);
    const uint8_t byte = 3;
    EXPECT_TRUE(network.GetLobbyClient()->SendPayload(PacketId::LobbyCommand, &byte, 1));
    ASSERT_EQ(fake.Sent().size(), 1u);
    EXPECT_EQ(fake.Sent()[0].side, FakeNetwork::Side::Lobby);
    EXPECT_EQ(fake.Sent()[0].packetId, 102u);

    fake.InjectFromLobby(true, 5, FakeNetwork::Frame(PacketId::LobbyCommand, {8}));
    fake.InjectFromLobby(false, 6, FakeNetwork::Frame(PacketId::LobbyCommand, {9}));
    ASSERT_EQ(handler.received.size(), 2u);
    EXPECT_EQ(handler.received[0].origin.kind, PacketOrigin::FromServer);
    EXPECT_EQ(handler.received[1].origin.kind, PacketOrigin::FromClient);
    EXPECT_EQ(handler.received[1].origin.sender, 6u);
}

}  // namespace
}  // namespace Zorv::Testing
