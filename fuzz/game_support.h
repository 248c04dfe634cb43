// The running game of the run-time targets: the small galaxy's definitions (fuzz/galaxy,
// written with the seeds by the seed generator test), the game's entity registry and pool,
// stand-in meshes, and a scratch user folder where the saved games and recordings go. Each
// input starts a game of the global game object and releases it again, so no input sees
// what an earlier one left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/network/network_types.h"
#include "engine/string/string_library.h"
#include "game/player/player_setup.h"

namespace Zorv::Fuzz {

// StartUp, then the game's registry loaded from the galaxy's definitions (once per process).
void StartUpGame();

// Writes the bytes where the game looks for the saved game or recording of that type named
// `name` ("Fuzz" by the targets).
void WriteSavedGame(int saveType, const Char* name, const uint8_t* data, size_t size);

// Starts the global game from the saved game or recording of that type and name; false when
// the game refused it (then nothing of it is left running).
bool StartGameFrom(int saveType, const Char* name);

// The galaxy's own saved game (fuzz/galaxy/Galaxy.save), for the targets that need a running
// game to feed.
bool StartGalaxyGame();

// Runs the game's ticks through the single-player driver.
void RunTicks(int count);

// Ends the running game, if any.
void StopGame();

// Runs `run` with what it reaches left out of the coverage the fuzzer sees for the input:
// for work that is the same whatever the input (a reload of the state every input starts
// from), which would otherwise cost the fuzzer's bookkeeping of every edge it passes, on every
// input that does it. Faults in it are still faults of the input.
void RunUncounted(const std::function<void()>& run);

// Where the network targets' server and client packets go: nowhere.
PacketLink& NullLink();

// The global game's lobby set up afresh as `type`: the first `humanCount` slots are human
// machines with the network identifiers firstNetworkID, firstNetworkID + 1, ..., the rest open.
PlayerSetup& NewLobbySetup(PlayerSetupType::Enum type, int humanCount, NetworkPlayerID firstNetworkID);

}  // namespace Zorv::Fuzz
