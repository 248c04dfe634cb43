#include "engine/network/qel_client.h"

#include "engine/debug/assert.h"

namespace Zorv {

QELClient::~QELClient() { Disconnect(); }

void QELClient::Attach(PacketLink* link_, int state_) {
    link = link_;
    state = link_ == nullptr ? Disconnected : state_;
}

void QELClient::Disconnect() {
    link = nullptr;
    state = Disconnected;
}

bool QELClient::SendPayload(uint32_t packetId, const uint8_t* payload, int size) {
    if (state != Connected || link == nullptr) return false;
    const std::vector<uint8_t> packet = BuildPacket(packetId, payload, size);
    link->SendPacket(-1, packet.data(), static_cast<int>(packet.size()));
    return true;
}

void QELClient::OnPacketReceived(bool fromHost, NetworkPlayerID sender, const uint8_t* data, int size) {
    uint32_t packetId = 0;
    const uint8_t* payload = nullptr;
    int payloadSize = 0;
    if (state != Connected || !ParsePacket(data, size, packetId, payload, payloadSize)) {
        ZV_LOG(u"QELClient: Dropped a packet [Size=%d].\n", size);
        return;
    }
    if (packetHandler == nullptr) return;
    PacketOrigin origin;
    origin.kind = fromHost ? PacketOrigin::FromServer : PacketOrigin::FromClient;
    origin.sender = sender;
    packetHandler->OnPacketPayload(packetId, payload, payloadSize, origin);
}

}  // namespace Zorv
