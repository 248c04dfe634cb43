// Waiting on two networked machines in one test process: the game's own network system and
// another are updated in turn until a condition holds, for at most three seconds.
#pragma once

#include <chrono>
#include <thread>

#include "engine/network/network_system.h"
#include "game/session/game.h"

namespace Zorv::Testing {

template <class Condition>
bool PollUntil(NetworkSystem& other, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
        TheGame()->networkSystem->Update();
        other.Update();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace Zorv::Testing
