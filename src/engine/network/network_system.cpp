#include "engine/network/network_system.h"

namespace Zorv {

NetworkSystem::~NetworkSystem() {
    DestroyLobbyClient();
    gameServer.Stop();
    gameClient.Disconnect();
}

QELClient& NetworkSystem::CreateLobbyClient() {
    if (!lobbyClient) lobbyClient = std::make_unique<QELClient>();
    lobbyClient->SetPacketHandler(packetHandler);
    return *lobbyClient;
}

void NetworkSystem::DestroyLobbyClient() { lobbyClient.reset(); }

void NetworkSystem::SetPacketHandler(PacketHandler* handler) {
    packetHandler = handler;
    gameClient.SetPacketHandler(handler);
    gameServer.SetPacketHandler(handler);
    if (lobbyClient) lobbyClient->SetPacketHandler(handler);
}

}  // namespace Zorv
