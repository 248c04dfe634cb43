/*
 * Attaches one recording link each to the network's game client, game server and lobby client, so
 * whatever they send ends up in a single list in sending order. Traffic the other way skips the
 * links: the inject methods hand raw bytes straight to the receiving object's packet handler.
 * Those bytes must already be framed, which Frame does.
 */
#include "support/fake_network.h"

namespace Zorv::Testing {

FakeNetwork::FakeNetwork(NetworkSystem& network_) : network(network_) {}

// The links are members, so they outlive this body, and packets sent during the teardown still
// have somewhere to go.
FakeNetwork::~FakeNetwork() {
    network.DestroyLobbyClient();
    network.GetGameServer().ForgetConnections();
    network.GetGameServer().Stop();
    network.GetGameClient().Disconnect();
    network.SetLocalNetworkPlayerID(kInvalidNetworkPlayerID);
    network.SetMigrating(false);
}

void FakeNetwork::ConnectClient(NetworkPlayerID localID, NetworkPlayerID serverID, int status) {
    network.SetLocalNetworkPlayerID(localID);
    network.GetGameClient().Attach(&clientLink, status, serverID);
}

void FakeNetwork::HostServer(NetworkPlayerID localID) {
    network.SetLocalNetworkPlayerID(localID);
    network.GetGameServer().Setup(&serverLink);
}

// The returned index is the one InjectFromClient expects.
int FakeNetwork::AcceptClient(NetworkPlayerID clientID) {
    const int index = network.GetGameServer().AddConnection(clientID);
    network.GetGameServer().SetJoined(index);
    return index;
}

void FakeNetwork::ConnectLobby(int state) { network.CreateLobbyClient().Attach(&lobbyLink, state); }

std::vector<uint8_t> FakeNetwork::Frame(uint32_t packetId, const std::vector<uint8_t>& payload) {
    return BuildPacket(packetId, payload.data(), static_cast<int>(payload.size()));
}

void FakeNetwork::InjectFromServer(const std::vector<uint8_t>& packet) {
    network.GetGameClient().OnPacketReceived(packet.data(), static_cast<int>(packet.size()));
}

void FakeNetwork::InjectFromClient(int connectionIndex, const std::vector<uint8_t>& packet) {
    network.GetGameServer().OnPacketReceived(connectionIndex, packet.data(), static_cast<int>(packet.size()));
}

void FakeNetwork::InjectFromLobby(bool fromHost, NetworkPlayerID sender, const std::vector<uint8_t>& packet) {
    // Without a lobby client the packet is silently dropped, so ConnectLobby comes first.
    if (QELClient* lobby = network.GetLobbyClient()) {
        lobby->OnPacketReceived(fromHost, sender, packet.data(), static_cast<int>(packet.size()));
    }
}

void FakeNetwork::Link::SendPacket(int connectionIndex, const uint8_t* data, int size) {
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    // Bytes that fail to parse are still recorded, with packet id 0 and an empty payload.
    SentPacket packet{side, connectionIndex, 0, {}};
    if (ParsePacket(data, size, packetId, payload, payloadSize)) {
        packet.packetId = packetId;
        packet.payload.assign(payload, payload + payloadSize);
    }
    owner.sent.push_back(std::move(packet));
}

}  // namespace Zorv::Testing
