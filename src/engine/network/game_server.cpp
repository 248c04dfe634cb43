#include "engine/network/game_server.h"

#include "engine/debug/assert.h"

namespace Zorv {

GameServer::~GameServer() { Stop(); }

void GameServer::Setup(PacketLink* link_) { link = link_; }

void GameServer::Stop() {
    link = nullptr;
    connections.clear();
}

int GameServer::AddConnection(NetworkPlayerID networkPlayerID) {
    connections.push_back({networkPlayerID, true, 0.0f});
    return static_cast<int>(connections.size()) - 1;
}

void GameServer::RemoveConnection(int connectionIndex) {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return;
    connections[static_cast<size_t>(connectionIndex)] = Connection{};
}

NetworkPlayerID GameServer::GetConnectionNetworkPlayerID(int connectionIndex) const {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return kInvalidNetworkPlayerID;
    const Connection& c = connections[static_cast<size_t>(connectionIndex)];
    return c.isOpen ? c.networkPlayerID : kInvalidNetworkPlayerID;
}

int GameServer::FindConnection(NetworkPlayerID networkPlayerID) const {
    if (networkPlayerID == kInvalidNetworkPlayerID) return -1;
    for (int i = 0; i < GetConnectionCount(); ++i) {
        const Connection& c = connections[static_cast<size_t>(i)];
        if (c.isOpen && c.networkPlayerID == networkPlayerID) return i;
    }
    return -1;
}

float GameServer::GetPlayerLatency(NetworkPlayerID networkPlayerID) const {
    const int index = FindConnection(networkPlayerID);
    return index < 0 ? 0.0f : connections[static_cast<size_t>(index)].latency;
}

void GameServer::SetConnectionLatency(int connectionIndex, float seconds) {
    if (connectionIndex < 0 || connectionIndex >= GetConnectionCount()) return;
    connections[static_cast<size_t>(connectionIndex)].latency = seconds;
}

bool GameServer::Broadcast(uint32_t packetId, const uint8_t* payload, int size) {
    if (!IsSetup()) return false;
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    for (int i = 0; i < GetConnectionCount(); ++i) {
        if (connections[static_cast<size_t>(i)].isOpen) link->SendPacket(i, packet.data(), static_cast<int>(packet.size()));
    }
    return true;
}

void GameServer::OnPacketReceived(int connectionIndex, const uint8_t* data, int size) {
    const NetworkPlayerID sender = GetConnectionNetworkPlayerID(connectionIndex);
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (!IsSetup() || sender == kInvalidNetworkPlayerID || !ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"GameServer: Dropped a packet [Connection=%d] [Size=%d].\n", connectionIndex, size);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = PacketOrigin::FromClient;
    origin.sender = sender;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
