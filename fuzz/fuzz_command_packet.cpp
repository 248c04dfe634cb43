// Arbitrary bytes as a command packet of a peer, handed to the command system of a running
// game (the galaxy's own saved game) as the network layer hands it, then the ticks that
// execute whatever it queued. The first byte chooses where the packet comes from: bit 0 a
// client (this machine hosts) or the server (this machine is a client), bits 1 to 4 the
// sending client's slot, bit 5 the lobby's command packet instead of the game's; the rest is
// the payload. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "engine/network/network_types.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    if (size < 1) return 0;
    Fuzz::StartUpGame();
    Fuzz::StartGalaxyGame();
    // Slots 0 to 2 are the machines of the game's humans, 1000 + slot their identifiers.
    PlayerSetup& setup = g_Game->GetGalaxy().GetPlayerSystem()->playerSetup;
    for (int i = 0; i < 3; ++i) {
        setup.slots[i].status = PlayerSetupSlotStatus::Human;
        setup.slots[i].networkPlayerID = static_cast<NetworkPlayerID>(1000 + i);
    }
    PacketOrigin origin;
    origin.kind = (data[0] & 1) != 0 ? PacketOrigin::FromClient : PacketOrigin::FromServer;
    origin.sender = static_cast<NetworkPlayerID>(1000 + ((data[0] >> 1) & 15) % PlayerSetup::MaxNormalPlayerCount);
    const uint32_t packetId = (data[0] & 32) != 0 ? PacketId::LobbyCommand : PacketId::GameCommand;
    TheGame()->commandSystem->OnPacketPayload(packetId, data + 1, static_cast<int>(size - 1), origin);
    Fuzz::RunTicks(12);
    Fuzz::StopGame();
    return 0;
}
