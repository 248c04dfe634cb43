// The game server of the hosting machine: its accepted connections, each with the network
// player identifier of the machine behind it. Not set up until the connection layer attaches
// a link.
#pragma once

#include <vector>

#include "engine/network/network_types.h"

namespace Zorv {

class GameServer {
public:
    GameServer() = default;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;
    ~GameServer();

    bool IsSetup() const { return link != nullptr; }
    void Setup(PacketLink* link);
    // Closes every connection and leaves the server not set up.
    void Stop();

    // An accepted connection and the machine behind it; returns the connection's index.
    int AddConnection(NetworkPlayerID networkPlayerID);
    void RemoveConnection(int connectionIndex);
    int GetConnectionCount() const { return static_cast<int>(connections.size()); }
    // The identifier of the machine behind a connection; the invalid one for a closed or
    // unknown connection.
    NetworkPlayerID GetConnectionNetworkPlayerID(int connectionIndex) const;

    // Sends the payload as one packet on every open connection; false when not set up.
    bool Broadcast(uint32_t packetId, const uint8_t* payload, int size);

    // A block received on a connection: a well-formed packet goes to the handler as coming
    // from that connection's machine; a malformed one, or one on a closed or unknown
    // connection, is reported and dropped.
    void OnPacketReceived(int connectionIndex, const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }

private:
    struct Connection {
        NetworkPlayerID networkPlayerID = kInvalidNetworkPlayerID;
        bool isOpen = false;
    };

    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    std::vector<Connection> connections;
};

}  // namespace Zorv
