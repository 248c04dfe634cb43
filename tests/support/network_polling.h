// Waiting on two networked machines in one test process: the game's own network system and
// another are updated in turn until a condition holds, for at most three seconds (or the
// time given: a wait that only a stuck machine would reach).
#pragma once

#include <chrono>
#include <thread>

#include "engine/network/network_system.h"
#include "game/session/game.h"

namespace Zorv::Testing {

template <class Condition>
bool PollUntil(NetworkSystem& other, Condition condition, std::chrono::seconds limit = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        TheGame()->networkSystem->Update();
        other.Update();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace Zorv::Testing
