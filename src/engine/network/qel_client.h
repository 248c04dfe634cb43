// The lobby service's client. When a game runs through the service's proxy, every command
// travels as lobby packet 102 on this client's socket.
#pragma once

#include "engine/network/network_types.h"

namespace Zorv {

class QELClient {
public:
    enum State : int { Disconnected = 0, Connecting = 1, Connected = 2 };

    QELClient() = default;
    QELClient(const QELClient&) = delete;
    QELClient& operator=(const QELClient&) = delete;
    ~QELClient();

    int GetState() const { return state; }
    void Attach(PacketLink* link, int state);
    void Disconnect();

    // Sends the payload as one packet on the service's socket; false unless connected.
    bool SendPayload(uint32_t packetId, const uint8_t* payload, int size);

    // A block the proxy relayed, with the machine it came from as the service tells it: from
    // the host of the game, or from a client (its network player identifier).
    void OnPacketReceived(bool fromHost, NetworkPlayerID sender, const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }

private:
    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    int state = Disconnected;
};

}  // namespace Zorv
