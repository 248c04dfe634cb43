// The setup of the game being prepared or played. Here: the player setup (the galaxy setup
// joins it with galaxy creation).
#pragma once

#include "game/player/player_setup.h"

namespace Zorv {

class GameSetup {
public:
    GameSetup() = default;
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    PlayerSetup playerSetup;
};

}  // namespace Zorv
