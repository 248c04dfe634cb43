#include "engine/network/game_client.h"

#include "engine/debug/assert.h"

namespace Zorv {

GameClient::~GameClient() { Disconnect(); }

void GameClient::Attach(PacketLink* link_, int status, NetworkPlayerID serverID) {
    link = link_;
    connectStatus = link_ == nullptr ? Disconnected : status;
    serverNetworkPlayerID = serverID;
}

void GameClient::Disconnect() {
    link = nullptr;
    connectStatus = Disconnected;
    serverNetworkPlayerID = kInvalidNetworkPlayerID;
}

bool GameClient::SendPayload(uint32_t packetId, const uint8_t* payload, int size) {
    if (connectStatus != Connected || link == nullptr) return false;
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    link->SendPacket(-1, packet.data(), static_cast<int>(packet.size()));
    return true;
}

void GameClient::OnPacketReceived(const uint8_t* data, int size) {
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (!ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"GameClient: Dropped a malformed packet [Size=%d].\n", size);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = PacketOrigin::FromServer;
    origin.sender = serverNetworkPlayerID;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
