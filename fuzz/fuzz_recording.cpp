// Arbitrary bytes as a recording, played back through the game's own start (StartGame, the
// record system's StartPlayback): refused with a report, or played for some dozens of ticks
// with its recorded batches and per-tick checks, then ended. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/core/game_save_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    Fuzz::StartUpGame();
    Fuzz::WriteSavedGame(GameSaveType::RecordSinglePlayer, u"Fuzz", data, size);
    if (!Fuzz::StartGameFrom(GameSaveType::RecordSinglePlayer, u"Fuzz")) return 0;
    Fuzz::RunTicks(40);
    Fuzz::StopGame();
    return 0;
}
