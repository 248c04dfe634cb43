// The game client: this machine's connection to a game server. Disconnected until the
// connection layer attaches a link and reports its status.
#pragma once

#include "engine/network/network_types.h"

namespace Zorv {

class GameClient {
public:
    enum ConnectStatus : int { Disconnected = 0, Connecting = 1, Connected = 2 };
    enum JoinGameStatus : int { NotJoined = 0, Joining = 1, Joined = 2 };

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

    int GetJoinGameStatus() const { return joinGameStatus; }
    // The host's game information as the server sent it on accepting this machine.
    const GameInfo& GetGameInfo() const { return gameInfo; }
    void SetGameInfo(const GameInfo& info) { gameInfo = info; }
    // Sends the request (connected and not yet joined, else reported and false) and marks
    // the client as joining; the password goes only as the digest of the server's nonce and
    // is wiped.
    bool SendJoinGameRequest(JoinGameRequest& request);

    // Sends the payload to the server as one packet; false (nothing sent) unless connected.
    bool SendPayload(uint32_t packetId, const uint8_t* payload, int size);

    // A block received from the server: a well-formed packet goes to the handler as coming
    // from the server; a malformed one is reported and dropped.
    void OnPacketReceived(const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }
    void SetEventHandler(NetworkEventHandler* handler) { eventHandler = handler; }
    // The connection layer's report that the server accepted this machine.
    void OnConnected();
    // The connection layer's report that the host's game information arrived.
    void OnGameInfoReceived();

private:
    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    NetworkEventHandler* eventHandler = nullptr;
    int connectStatus = Disconnected;
    int joinGameStatus = NotJoined;
    NetworkPlayerID serverNetworkPlayerID = kInvalidNetworkPlayerID;
    GameInfo gameInfo;
};

}  // namespace Zorv
