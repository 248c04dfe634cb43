// The setup of the game being prepared or played. Here: the player setup (the galaxy setup
// joins it with galaxy creation).
#pragma once

#include "engine/string/string_library.h"
#include "game/player/player_setup.h"

namespace Zorv {

// What a game is started from, as the game object reads it: a new galaxy (savedGameType -1),
// a saved game (0..3, 8, 9) or a recording (4..7) with its file, and the tutorial (-1 none).
// Galaxy creation adds the scenario and the game options.
struct GalaxySetup {
    static constexpr int kNewGame = -1;
    bool IsRecording() const { return savedGameType >= 4 && savedGameType <= 7; }

    int savedGameType = kNewGame;
    FixedString<260> savedGameFileName;
    int tutorialType = -1;
};

class GameSetup {
public:
    GameSetup() = default;
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    PlayerSetup playerSetup;
    GalaxySetup galaxySetup;
};

}  // namespace Zorv
