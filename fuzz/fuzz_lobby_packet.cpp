// Arbitrary bytes as a command packet of a peer in the multiplayer lobby (no game running:
// the lobby's chat, slot changes and setup commands), handed to the command system as the
// network layer hands it, or (bit 6) as a packet of the online lobby service's proxy to its
// client. The first byte chooses where it comes from: bit 0 a client (this machine hosts) or
// the server, bits 1 to 4 the sending client's slot, bit 5 the lobby's command packet
// instead of the game's. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "engine/network/network_system.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/command/command_system.h"
#include "game/session/game.h"

using namespace Zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartUpGame();
    PacketLink& link = Fuzz::NullLink();
    NetworkSystem& network = *TheGame()->networkSystem;
    const bool fromClient = (data[0] & 1) != 0;
    // Slots 0 to 2 are the machines of the lobby's humans, 1000 + slot their identifiers.
    PlayerSetup& setup = Fuzz::NewLobbySetup(
        fromClient ? PlayerSetupType::MultiPlayerLANHostSkirmish : PlayerSetupType::MultiPlayerLANClientSkirmish, 3,
        1000);
    GameServer& server = network.GetGameServer();
    GameClient& client = network.GetGameClient();
    if (fromClient) {
        network.SetLocalNetworkPlayerID(1000);
        server.Setup(&link);
        for (int i = 1; i < 3; ++i) server.SetJoined(server.AddConnection(static_cast<NetworkPlayerID>(1000 + i)));
    } else {
        network.SetLocalNetworkPlayerID(1001);
        client.Attach(&link, GameClient::Connected, 1000);
    }
    PacketOrigin origin;
    origin.kind = fromClient ? PacketOrigin::FromClient : PacketOrigin::FromServer;
    origin.sender = static_cast<NetworkPlayerID>(1000 + ((data[0] >> 1) & 15) % PlayerSetup::MaxNormalPlayerCount);
    const uint32_t packetId = (data[0] & 32) != 0 ? PacketId::LobbyCommand : PacketId::GameCommand;
    if ((data[0] & 64) != 0) {
        QELClient& lobby = network.CreateLobbyClient();
        lobby.Attach(&link, QELClient::Connected);
        lobby.SetPacketHandler(TheGame()->commandSystem);
        lobby.OnPacketReceived(fromClient, origin.sender, data + 1, static_cast<int>(size - 1));
        network.DestroyLobbyClient();
    } else {
        TheGame()->commandSystem->OnPacketPayload(packetId, data + 1, static_cast<int>(size - 1), origin);
    }
    // Whatever it started goes again.
    Fuzz::StopGame();
    if (TheGame()->m_IsGameCreated) g_Game->ReleaseGame(false);
    server.ForgetConnections();
    if (server.IsSetup()) server.Stop();
    client.Disconnect();
    network.SetLocalNetworkPlayerID(kInvalidNetworkPlayerID);
    setup = PlayerSetup();
    return 0;
}
