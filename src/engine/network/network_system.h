// The game's network system: the game client, the game server, the lobby service's client
// (present only while the lobby is used), this machine's network player identifier and the
// server-migration flag. Built disconnected: no socket, no server, no lobby client.
#pragma once

#include <functional>
#include <memory>

#include "engine/network/game_client.h"
#include "engine/network/game_server.h"
#include "engine/network/game_server_migration.h"
#include "engine/network/qel_client.h"

namespace Zorv {

class SocketTransport;

class NetworkSystem {
public:
    NetworkSystem();
    NetworkSystem(const NetworkSystem&) = delete;
    NetworkSystem& operator=(const NetworkSystem&) = delete;
    // Closes the lobby client, the game server and the game client, in that order.
    ~NetworkSystem();

    GameClient& GetGameClient() { return gameClient; }
    GameServer& GetGameServer() { return gameServer; }
    const GameClient& GetGameClient() const { return gameClient; }
    const GameServer& GetGameServer() const { return gameServer; }

    // The lobby client; null while none exists.
    QELClient* GetLobbyClient() { return lobbyClient.get(); }
    const QELClient* GetLobbyClient() const { return lobbyClient.get(); }
    QELClient& CreateLobbyClient();
    void DestroyLobbyClient();

    // This machine's identifier in a networked game; the invalid one (0) outside.
    NetworkPlayerID GetLocalNetworkPlayerID() const { return localNetworkPlayerID; }
    void SetLocalNetworkPlayerID(NetworkPlayerID id) { localNetworkPlayerID = id; }
    static constexpr NetworkPlayerID GetInvalidNetworkPlayerID() { return kInvalidNetworkPlayerID; }

    // Whether the machine has an open connection to this machine's game server.
    bool IsPlayerConnectedToServer(NetworkPlayerID id) const { return gameServer.FindConnection(id) >= 0; }

    // Set while the game server moves to another machine (or the move's record says one is in
    // progress); queued commands wait meanwhile.
    bool IsMigrating() const { return isMigrating || migration.isMigrationInProgress; }
    void SetMigrating(bool migrating) { isMigrating = migrating; }

    // During a migration on the new server: whether the machine stands in the player setup
    // (as the game's query tells) and is not connected to this machine's server.
    bool IsMigratingPlayerMissing(NetworkPlayerID id) const;
    void SetPlayerSetupQuery(std::function<bool(NetworkPlayerID)> query) { isInPlayerSetup = std::move(query); }

    // 0 no networked game, 1 a local-network game; 2 (through the online lobby service)
    // never: no lobby service is configured.
    int GetNetworkMode() const;

    // The latest server move the host announced.
    GameServerMigration& GetMigration() { return migration; }

    // The game's receiver of every payload that arrives, from whichever side.
    void SetPacketHandler(PacketHandler* handler);
    // The game's receiver of connections, join answers, joins and drops.
    void SetEventHandler(NetworkEventHandler* handler);

    // Where local-network game queries go: 255.255.255.255 in a game; tests set the
    // loopback address. Its first part is in the highest byte.
    uint32_t GetBroadcastAddress() const { return broadcastAddress; }
    void SetBroadcastAddress(uint32_t address) { broadcastAddress = address; }

    // Where a hosted game's server listens: every address of the machine (0) in a game, so
    // that the machines of the local network that find it can join; or one address of the
    // machine, which the host's own client then joins through; tests set the loopback
    // address. Its first part is in the highest byte.
    uint32_t GetHostAddress() const { return hostAddress; }
    void SetHostAddress(uint32_t address) { hostAddress = address; }

    // The bounds kept against peers: queued bytes, read and join time-outs, the round-trip
    // period and the join-guess limits (see `NetworkLimits`); the game server takes them too.
    const NetworkLimits& GetLimits() const { return limits; }
    void SetLimits(const NetworkLimits& limits_) {
        limits = limits_;
        gameServer.SetLimits(limits_);
    }

    // Leaves every game and the lobby: the sockets closed, the game client disconnected, the
    // game server no longer set up, the lobby client (when there is one) disconnected.
    void Disconnect();
    // Closes the socket that answers local-network queries for a hosted game (when one is open).
    void CloseBroadcastServer();

    // The sockets under this system, made on first use.
    SocketTransport& GetSocketTransport();
    // Reads what arrived and hands it on (nothing before the sockets are first used).
    void Update();

private:
    GameClient gameClient;
    GameServer gameServer;
    std::unique_ptr<SocketTransport> transport;
    std::unique_ptr<QELClient> lobbyClient;
    PacketHandler* packetHandler = nullptr;
    NetworkPlayerID localNetworkPlayerID = kInvalidNetworkPlayerID;
    bool isMigrating = false;
    uint32_t broadcastAddress = 0xFFFFFFFFu;
    uint32_t hostAddress = 0;
    NetworkLimits limits;
    GameServerMigration migration;
    std::function<bool(NetworkPlayerID)> isInPlayerSetup;
};

}  // namespace Zorv
