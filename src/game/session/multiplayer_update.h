// The lock step's pacing state of the game object, and the real durations of its recent
// ticks. Both go back to their initial values when the simulation stops.
#pragma once

#include "engine/datastructures/fixed_loop_vector.h"
#include "game/core/game_session.h"

namespace Zorv {

class Game;

// The counters themselves are the face's MultiplayerPacing, which the layers below read.
class MultiplayerUpdate : public MultiplayerPacing {
public:
    explicit MultiplayerUpdate(Game* game_) : game(game_) { Reset(); }
    MultiplayerUpdate(const MultiplayerUpdate&) = delete;
    MultiplayerUpdate& operator=(const MultiplayerUpdate&) = delete;

    // The ticks to run this frame, taken from the granted ticks: 2 above 20 in hand, 1 above
    // 0, else 0. Keeps the pacing history; after the 101st frame in a row without a tick the
    // escape menu's network-status tab opens, once per game.
    int GetSimulationUpdateCount();
    // The host's broadcast of every other slot's client information, every 5 seconds of real
    // time.
    void SendPlayerClientInfos();
    // Every member back to its initial value (a stopped simulation).
    void Reset();

private:
    Game* game;
};

class TickUpdateTimes {
public:
    TickUpdateTimes() { Reset(); }
    // The running tick starts now.
    void Start();
    // Appends now minus the start to the ring (a full ring loses its oldest).
    void Stop();
    // The mean of the recorded durations; 0 when none.
    float GetAverage() const;
    void Reset();

    // The real time (seconds) at which the running tick started.
    float startTime = 0.0f;
    // The real durations (seconds) of the last 100 ticks.
    FixedLoopVector<float, 100> durations;
};

}  // namespace Zorv
