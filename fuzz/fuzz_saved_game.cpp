// Arbitrary bytes as a saved game, loaded through the game's own start (StartGame, the saved
// game system's Load, the game state's read): refused with a report or started; a started
// game runs a few ticks and is saved again, in the other form than most saves, and ends.
// Nothing may crash, hang or leak on the way, nor leave the game created after a refusal.
#include <cstddef>
#include <cstdint>

#include "engine/core/settings.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/game_support.h"
#include "game/session/game.h"
#include "game/core/game_save_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zorv;
    constexpr int kSettingSavedGameFileFormat = 141;
    Fuzz::StartUpGame();
    Fuzz::WriteSavedGame(GameSaveType::SinglePlayer, u"Fuzz", data, size);
    if (!Fuzz::StartGameFrom(GameSaveType::SinglePlayer, u"Fuzz")) return 0;
    Fuzz::RunTicks(3);
    // A text save is written again as binary and anything else as text.
    const bool isText = size >= 3 && data[0] == 'T' && data[1] == 'X' && data[2] == 'T';
    g_Settings->SetInt(kSettingSavedGameFileFormat, isText ? 1 : 0);
    GameSaveSystem::Save(u"FuzzAgain", GameSaveType::SinglePlayer, g_Game->GetGalaxy(), false);
    Fuzz::StopGame();
    return 0;
}
