// The lock step's pacing state of the game object, and the real durations of its recent
// ticks. Both go back to their initial values when the simulation stops.
#pragma once

#include "engine/datastructures/fixed_loop_vector.h"

namespace Zorv {

class Game;

class MultiplayerUpdate {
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

    // The ticks granted to this machine and not yet run (the tick driver counts it down,
    // every grant adds 5), and the running total of the grants.
    int serverUpdateTicksQueued = 0;
    int totalTicksQueued = 0;
    // One entry per frame: 1 waiting, 2 catching up (two ticks), 3 one tick.
    FixedLoopVector<int, 1000> ticksQueuedHistory;
    // Frames in a row without a granted tick.
    int waitingForQueuedUpdates = 0;
    // Host only: a remote human lags more than the tolerance; no grants while set.
    bool isWaitingForLaggingPlayers = false;
    // Host only: the real time after which the next client information goes out.
    float nextClientInfoTime = 0.0f;
    // The escape menu has been opened for waiting once in this game.
    bool isWaitingDisplayShown = false;
    // Set by the first frame that ran a granted tick.
    bool hasRunGrantedTicks = false;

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
