// The setup of the game being prepared or played: its players' slots and its galaxy.
#pragma once

#include "game/galaxy/galaxy_setup.h"
#include "game/player/player_setup.h"

namespace Zorv {

class GameSetup {
public:
    GameSetup() = default;
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    PlayerSetup playerSetup;
    GalaxySetup galaxySetup;
};

}  // namespace Zorv
