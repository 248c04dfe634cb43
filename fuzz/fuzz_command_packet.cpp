// Arbitrary bytes as a command packet of a peer, handed to the command system of a running
// game (the galaxy's own saved game) as the network layer hands it, then the ticks that
// execute whatever it queued. The first byte chooses where the packet comes from: bit 0 a
// client (this machine hosts) or the server (this machine is a client), bits 1 to 4 the
// sending client's slot, bit 5 the lobby's command packet instead of the game's; the rest is
// the payload. Nothing may crash, hang or leak.
//
// Every input starts from the galaxy's game as its saved game loads. Most packets are refused
// whole (a header or contents that do not read, a command the side does not take, a sender
// that is not the connection's): a refused packet changes nothing, so the next input goes on
// in the same game without loading it again. A packet that was taken runs the ticks until
// what it queued has executed (at least one, which acts on a command executed at once), and
// then its game ends, so a fault of the game's end belongs to the input that caused it and the next
// input loads afresh. Each input checks that it starts from the state of a fresh load (the
// random streams, the tick, the next entity identifier, the entity count and the galaxy's full
// checksum), so a finding replays alone in a fresh process.
//
// The reload and that check are the same work for every input, so what they reach is left out
// of the input's coverage (the first load and check count for the first input): the fuzzer's
// bookkeeping of every edge an input passed would otherwise cost more than the packet itself.
// Likewise most of what a taken packet's ticks and its game's end reach is the same whatever
// the packet (the galaxy's update and checksum every tick, the release of every entity): they
// count only where their counts differ, in the classes of counts the fuzzer tells apart, from
// those of the same ticks and end without a packet (measured once per tick count, after the
// first input that ran that many, from a fresh load).
//
// The recording every game keeps (each tick's checksum, the clumps of the commands) runs as in
// the game; only its start, the whole state of the load written into the record system's cache
// file, is written from the game by the first load alone: every later load, of the same state,
// hands the record system the bytes the first wrote, which the cache file already holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/network/network_types.h"
#include "engine/time/time_system.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/command/command_system.h"
#include "game/session/game.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace {

using namespace Zorv;

// At most as many ticks as the target ran before for every packet.
constexpr int kMaxTicks = 12;

struct StartState {
    uint32_t streams[2] = {0, 0};
    int tick = 0;
    int nextEntityId = 0;
    int entityCount = 0;
    uint32_t galaxyCheckSum = 0;
    bool operator==(const StartState&) const = default;
};

StartState CaptureStartState() {
    StartState state;
    state.streams[0] = static_cast<uint32_t>(g_Core->GetRandomStream(0).GetState());
    state.streams[1] = static_cast<uint32_t>(g_Core->GetRandomStream(1).GetState());
    state.tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    const Galaxy& galaxy = g_Game->GetGalaxy();
    state.nextEntityId = galaxy.GetNextEntityID();
    for (int t = 0; t < EntityType::Count; ++t) {
        state.entityCount += galaxy.GetEntityListOfType(static_cast<EntityType::Enum>(t)).Size();
    }
    state.galaxyCheckSum = galaxy.GetCheckSum(true);
    return state;
}

// The commands the command system has taken from peers so far (a refused one counts nowhere).
int TakenCommandCount(const CommandSystem& commands) {
    int taken = 0;
    for (int id = 0; id < CommandId::Count; ++id) taken += commands.GetReceivedCommandCount(id);
    return taken;
}

bool HasQueuedCommands(CommandSystem& commands) {
    return !commands.GetPendingCommands().IsEmpty() ||
           commands.GetNextClumpIndex() < commands.GetSimulationCommandClumps().Size();
}

// Runs the ticks until nothing queued waits (at least one, at most kMaxTicks), or exactly
// `count` ticks when it is above 0, and then ends the game; returns the ticks run.
int RunTicksThenEnd(CommandSystem& commands, int count) {
    int ticks = 0;
    do {
        Fuzz::RunTicks(1);
        ++ticks;
    } while (count > 0 ? ticks < count : ticks < kMaxTicks && HasQueuedCommands(commands));
    Fuzz::StopGame();
    return ticks;
}

// What the ticks and the game's end reach from a fresh load without a packet, by tick count.
struct Baseline {
    bool isMeasured = false;
    Fuzz::Coverage coverage;
};
Baseline g_Baselines[kMaxTicks + 1];
// The tick count whose baseline the next fresh load measures (0: none).
int g_WantedBaseline = 0;

bool g_IsGameAsLoaded = false;
bool g_HasFreshState = false;
StartState g_FreshState;
// The recording's start as the first load wrote it (the cache file's bytes).
std::shared_ptr<const std::string> g_RecordingStart;

// The galaxy's game as its saved game loads, with slots 0 to 2 the machines of the game's
// humans (1000 + slot their identifiers). Every load is of the same state (each input checks
// it), so only the first writes the recording's start from the game; a reload's recording
// starts from the bytes the first wrote.
void LoadGalaxyGame() {
    Fuzz::StartGalaxyGame(g_RecordingStart);
    if (g_RecordingStart == nullptr) g_RecordingStart = std::make_shared<const std::string>(Fuzz::RecordingStart());
    PlayerSetup& setup = g_Game->GetGalaxy().GetPlayerSystem()->playerSetup;
    for (int i = 0; i < 3; ++i) {
        setup.slots[i].status = PlayerSetupSlotStatus::Human;
        setup.slots[i].networkPlayerID = static_cast<NetworkPlayerID>(1000 + i);
    }
    g_IsGameAsLoaded = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartUpGame();
    if (!g_IsGameAsLoaded) {
        // The first load's coverage is the first input's; a reload after a taken packet is the
        // same whatever the input, so it counts for none.
        if (g_HasFreshState) {
            Fuzz::RunUncounted(&LoadGalaxyGame);
        } else {
            LoadGalaxyGame();
        }
        if (g_WantedBaseline > 0) {
            // From the fresh load above, then the game loaded again for this input.
            const int count = g_WantedBaseline;
            g_WantedBaseline = 0;
            Baseline& baseline = g_Baselines[count];
            Fuzz::MeasureCoverage([count] { RunTicksThenEnd(*TheGame()->commandSystem, count); }, baseline.coverage);
            baseline.isMeasured = true;
            Fuzz::RunUncounted(&LoadGalaxyGame);
        }
    }
    // The check is the same work whatever the input: after the first, outside its coverage too.
    StartState start;
    if (g_HasFreshState) {
        Fuzz::RunUncounted([&start] { start = CaptureStartState(); });
    } else {
        start = CaptureStartState();
    }
    if (!g_HasFreshState) {
        g_FreshState = start;
        g_HasFreshState = true;
    } else if (!(start == g_FreshState)) {
        Fuzz::Fail("the input does not start from the state of a fresh load of the galaxy's game");
    }

    PacketOrigin origin;
    origin.kind = (data[0] & 1) != 0 ? PacketOrigin::FromClient : PacketOrigin::FromServer;
    origin.sender = static_cast<NetworkPlayerID>(1000 + ((data[0] >> 1) & 15) % PlayerSetup::MaxNormalPlayerCount);
    const uint32_t packetId = (data[0] & 32) != 0 ? PacketId::LobbyCommand : PacketId::GameCommand;
    CommandSystem& commands = *TheGame()->commandSystem;
    const int takenBefore = TakenCommandCount(commands);
    commands.OnPacketPayload(packetId, data + 1, static_cast<int>(size - 1), origin);
    if (TakenCommandCount(commands) == takenBefore && !HasQueuedCommands(commands)) return 0;

    // Taken: the ticks until nothing it queued waits (a command executed at once gets the one
    // tick that acts on it).
    g_IsGameAsLoaded = false;
    static Fuzz::Coverage reached;
    int ticks = 0;
    Fuzz::MeasureCoverage([&commands, &ticks] { ticks = RunTicksThenEnd(commands, 0); }, reached);
    const Baseline& baseline = g_Baselines[ticks];
    Fuzz::AddCoverage(reached, baseline.isMeasured ? &baseline.coverage : nullptr);
    if (!baseline.isMeasured) g_WantedBaseline = ticks;
    return 0;
}
