// The setup of the game being prepared or played: its players' slots and its galaxy.
#pragma once

#include "game/core/exe_stats.h"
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
    // A client's copy of the host's synchronisation, autosave and migration settings for the
    // networked game being set up or played.
    HostSessionSettings hostSettings;
    // The network error message the last host announcement gave ("IDS_NETWORKERROR_..."),
    // null when none; the message window shows it.
    const Char* networkErrorStringID = nullptr;
    FixedString<256> networkErrorValue;
    // The second value of a message that takes two (the host's mod name after the client's).
    FixedString<256> networkErrorSecondValue;
    // Set when the client must leave the network game (the host continues a saved game this
    // machine does not have).
    bool mustLeaveNetworkGame = false;
};

}  // namespace Zorv
