// The game client: this machine's connection to a game server. Disconnected until the
// connection layer attaches a link and reports its status.
#pragma once

#include "engine/network/network_types.h"

namespace Zorv {

class GameClient {
public:
    enum ConnectStatus : int { Disconnected = 0, Connecting = 1, Connected = 2 };

    GameClient() = default;
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;
    ~GameClient();

    // 0 disconnected, 1 connecting or not yet verified, 2 connected.
    int GetConnectStatus() const { return connectStatus; }

    // The connection layer's side: the link to the server and the status it reached, and the
    // identifier of the server machine (invalid when unknown).
    void Attach(PacketLink* link, int status, NetworkPlayerID serverID = kInvalidNetworkPlayerID);
    void Disconnect();
    // The server machine's identifier; invalid when unknown.
    NetworkPlayerID GetServerNetworkPlayerID() const { return serverNetworkPlayerID; }

    // Sends the payload to the server as one packet; false (nothing sent) unless connected.
    bool SendPayload(uint32_t packetId, const uint8_t* payload, int size);

    // A block received from the server: a well-formed packet goes to the handler as coming
    // from the server; a malformed one is reported and dropped.
    void OnPacketReceived(const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }

private:
    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    int connectStatus = Disconnected;
    NetworkPlayerID serverNetworkPlayerID = kInvalidNetworkPlayerID;
};

}  // namespace Zorv
