// The setup of the galaxy of a game: the options and the saved game or recording it is loaded
// from (a new galaxy has no saved-game type), and the tutorial (-1 none); the scenario and
// the players' part join it with galaxy creation.
#pragma once

#include <cstdint>

#include "engine/string/string_library.h"
#include "game/core/game_options.h"
#include "game/core/game_save_system.h"

namespace Zorv {

class GalaxySetup {
public:
    static constexpr int32_t kNewGame = GameSaveType::Invalid;

    GalaxySetup() = default;
    bool IsRecording() const { return savedGameType >= 4 && savedGameType <= 7; }

    GameOptions gameOptions;
    // The saved game the galaxy is loaded from; empty for a new game.
    FixedString<256> savedGameFileName;
    int32_t savedGameType = GameSaveType::Invalid;
    // The checksum the saved game's header holds; the loader compares the rebuilt galaxy
    // with it. It is never written to a file.
    int32_t savedGameCheckSum = 0;
    int tutorialType = -1;
};

}  // namespace Zorv
