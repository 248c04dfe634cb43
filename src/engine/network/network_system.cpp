/*
 * Ties the game client, the game server, the sockets and the optional lobby client into one system
 * and takes them down in a fixed order. The sockets exist only once someone asks for them, and
 * `Update` does nothing until then. The packet handler is kept here as well as passed down, so
 * that a lobby client made later still receives it.
 */
#include "engine/network/network_system.h"

#include "engine/debug/assert.h"
#include "engine/network/socket_transport.h"

namespace Zorv {

NetworkSystem::NetworkSystem() = default;

NetworkSystem::~NetworkSystem() {
    // The sockets first: they report to the server and client below.
    transport.reset();
    DestroyLobbyClient();
    gameServer.ForgetConnections();
    gameServer.Stop();
    gameClient.Disconnect();
}

QELClient& NetworkSystem::CreateLobbyClient() {
    if (!lobbyClient) lobbyClient = std::make_unique<QELClient>();
    // Set on every call, so an existing client that is handed back also gets the current handler.
    lobbyClient->SetPacketHandler(packetHandler);
    return *lobbyClient;
}

void NetworkSystem::Disconnect() {
    if (transport) transport->Stop();
    gameClient.Disconnect();
    // The connections go before `Stop`, which asserts that none is left open.
    gameServer.ForgetConnections();
    if (gameServer.IsSetup()) gameServer.Stop();
    if (lobbyClient) lobbyClient->Disconnect();
    ZV_ASSERT_MSG(gameClient.GetConnectStatus() == GameClient::Disconnected,
                  u"gameClient.GetConnectStatus() == ClientConnectStatus::Disconnected");
    ZV_ASSERT_MSG(!gameServer.IsSetup(), u"!gameServer.IsSetup()");
    ZV_ASSERT_MSG(lobbyClient == nullptr || lobbyClient->GetState() == QELClient::Disconnected,
                  u"qelClient.GetConnectStatus() == ClientConnectStatus::Disconnected");
}

void NetworkSystem::CloseBroadcastServer() {
    if (transport) transport->CloseBroadcastServer();
}

void NetworkSystem::DestroyLobbyClient() { lobbyClient.reset(); }

SocketTransport& NetworkSystem::GetSocketTransport() {
    if (!transport) transport = std::make_unique<SocketTransport>(*this);
    return *transport;
}

bool NetworkSystem::IsMigratingPlayerMissing(NetworkPlayerID id) const {
    if (!migration.isMigrationInProgress || !migration.isNewServer || id == kInvalidNetworkPlayerID) return false;
    // With no query set, no machine counts as missing.
    if (!isInPlayerSetup || !isInPlayerSetup(id)) return false;
    return !IsPlayerConnectedToServer(id);
}

int NetworkSystem::GetNetworkMode() const {
    // A client in any state but `Disconnected` gives 1, even when this machine runs no server.
    return gameServer.IsSetup() || gameClient.GetConnectStatus() != GameClient::Disconnected ? 1 : 0;
}

void NetworkSystem::Update() {
    if (transport) transport->Poll();
}

void NetworkSystem::SetEventHandler(NetworkEventHandler* handler) {
    gameClient.SetEventHandler(handler);
    gameServer.SetEventHandler(handler);
}

void NetworkSystem::SetPacketHandler(PacketHandler* handler) {
    packetHandler = handler;
    gameClient.SetPacketHandler(handler);
    gameServer.SetPacketHandler(handler);
    if (lobbyClient) lobbyClient->SetPacketHandler(handler);
}

}  // namespace Zorv
