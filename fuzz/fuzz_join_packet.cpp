// Arbitrary bytes as what a joining machine and a host tell each other: the stream a new
// connection sends to the game's own server (cut into packets by the socket layer's framing,
// each handed to the server as the connection's; a join request seats its player in the
// lobby's setup), the stream the game client reads from a server, and the bytes as a join
// request and as the server's game information read directly. The machine then leaves and
// must keep no seat. The first byte chooses
// whether the game has a password and the connection's address. Nothing may crash, hang or
// leak, and the server never takes more machines than its slots.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/network/network_system.h"
#include "engine/network/socket_transport.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/session/game.h"

using namespace Zorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartUpGame();
    PacketLink& link = Fuzz::NullLink();
    NetworkSystem& network = *TheGame()->networkSystem;
    const PlayerSetup& lobby = Fuzz::NewLobbySetup(PlayerSetupType::MultiPlayerLANHostSkirmish, 1, 1);
    network.SetLocalNetworkPlayerID(1);

    GameServer& server = network.GetGameServer();
    server.ForgetConnections();
    if (server.IsSetup()) server.Stop();
    server.Setup(&link);
    server.SetGameInfo(u"Fuzz", (data[0] & 1) != 0 ? u"swordfish" : u"");
    const uint32_t address = 0x7F000000u | static_cast<uint32_t>(data[0] >> 1);
    const int connection = server.AddConnection(2, 0, u"Fuzz", address);

    std::vector<uint8_t> stream(data + 1, data + size);
    std::vector<uint8_t> serverInbox = stream;
    SocketTransport::ExtractPackets(serverInbox, [&](const uint8_t* packet, int packetSize) {
        server.OnPacketReceived(connection, packet, packetSize);
    });
    if (server.GetOpenConnectionCount() > 1) Fuzz::Fail("the server took a machine it never accepted");
    // The machine leaves right after its stream: whatever it did, it keeps no seat.
    server.OnConnectionClosed(connection);
    for (const PlayerSetupSlot& slot : lobby.slots) {
        if (slot.networkPlayerID == 2) Fuzz::Fail("a machine gone keeps a seat");
    }

    GameClient& client = network.GetGameClient();
    client.Attach(&link, GameClient::Connected, 1);
    std::vector<uint8_t> clientInbox = stream;
    SocketTransport::ExtractPackets(clientInbox, [&](const uint8_t* packet, int packetSize) {
        client.OnPacketReceived(packet, packetSize);
    });
    client.Disconnect();

    JoinGameRequest request;
    JoinGameRequest::Parse(data + 1, static_cast<int>(size - 1), request);
    GameInfo info;
    if (GameInfo::Parse(data + 1, static_cast<int>(size - 1), info) &&
        info.gameName.size() > static_cast<size_t>(GameInfo::kMaxGameNameLength)) {
        Fuzz::Fail("a game name past its bound");
    }

    server.ForgetConnections();
    server.Stop();
    network.SetLocalNetworkPlayerID(kInvalidNetworkPlayerID);
    return 0;
}
