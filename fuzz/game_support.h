// The running game of the run-time targets: the small galaxy's definitions (fuzz/galaxy,
// written with the seeds by the seed generator test), the game's entity registry and pool,
// stand-in meshes, and a scratch user folder where the saved games and recordings go. Each
// input starts a game of the global game object and releases it again, so no input sees
// what an earlier one left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// the game refused it (then nothing of it is left running). With `recordingStart` (what
// RecordingStart gave after a start of the very same state) the recording's start puts those
// bytes into its cache file instead of writing the game's state again.
bool StartGameFrom(int saveType, const Char* name, const std::shared_ptr<const std::string>& recordingStart = nullptr);

// The galaxy's own saved game (fuzz/galaxy/Galaxy.save), for the targets that need a running
// game to feed; `recordingStart` as for StartGameFrom.
bool StartGalaxyGame(const std::shared_ptr<const std::string>& recordingStart = nullptr);

// The bytes of the running game's recording start (the record system's cache file).
std::string RecordingStart();

// Runs the game's ticks through the single-player driver.
void RunTicks(int count);

// Ends the running game, if any.
void StopGame();

// Runs `run` with what it reaches left out of the coverage the fuzzer sees for the input:
// for work that is the same whatever the input (a reload of the state every input starts
// from), which would otherwise cost the fuzzer's bookkeeping of every edge it passes, on every
// input that does it. Faults in it are still faults of the input.
void RunUncounted(const std::function<void()>& run);

// The coverage counters one stretch of work set (empty in a build without them).
using Coverage = std::vector<uint8_t>;

// Runs `run` and keeps in `into` the counters it alone set; they are left out of the input's
// coverage until AddCoverage adds them (the counters are put back as they were before).
// Faults in it are still faults of the input.
void MeasureCoverage(const std::function<void()>& run, Coverage& into);

// Adds to the input's coverage the counters of `set` (from MeasureCoverage), but only those
// whose count differs from `baseline` (the same work measured without what the input added to
// it) in the fuzzer's classes of counts (none, 1, 2, 3, 4 to 7, 8 to 15, 16 to 31, 32 to 127,
// 128 and more: counts of one class are one feature to it), or every one without a baseline:
// work the same for every input (ticks of the game that no command touched) then costs the
// fuzzer's bookkeeping nothing, while an edge the input passed more or less often than the
// baseline, by as much as the fuzzer tells apart, counts as usual.
void AddCoverage(const Coverage& set, const Coverage* baseline);

// Where the network targets' server and client packets go: nowhere.
PacketLink& NullLink();

// The global game's lobby set up afresh as `type`: the first `humanCount` slots are human
// machines with the network identifiers firstNetworkID, firstNetworkID + 1, ..., the rest open.
PlayerSetup& NewLobbySetup(PlayerSetupType::Enum type, int humanCount, NetworkPlayerID firstNetworkID);

}  // namespace Zorv::Fuzz
