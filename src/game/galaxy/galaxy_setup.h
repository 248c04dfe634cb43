// The setup of the galaxy of a game: here the options and the saved game it is loaded from
// (the scenario and the players' part join it with galaxy creation).
#pragma once

#include <cstdint>

#include "engine/string/string_library.h"
#include "game/core/game_options.h"
#include "game/core/game_save_system.h"

namespace Zorv {

class GalaxySetup {
public:
    GalaxySetup() = default;

    GameOptions gameOptions;
    // The saved game the galaxy is loaded from; empty for a new game.
    FixedString<256> savedGameFileName;
    int32_t savedGameType = GameSaveType::Invalid;
    // The checksum the saved game's header holds; the loader compares the rebuilt galaxy
    // with it. It is never written to a file.
    int32_t savedGameCheckSum = 0;
};

}  // namespace Zorv
