// The owner of recording and playback of games. Here: its mode, which tells the rest of the
// game whether a recorded game is being played back (queued commands are then refused and
// the recorded clumps drive the game).
#pragma once

#include <cstdint>
#include <vector>

namespace Zorv {

struct GameRecordMode {
    enum Enum : int { Invalid = 0, Recording = 1, Playing = 2 };
};

class GameRecordSystem {
public:
    GameRecordSystem() = default;
    GameRecordSystem(const GameRecordSystem&) = delete;
    GameRecordSystem& operator=(const GameRecordSystem&) = delete;

    int GetMode() const { return mode; }
    void SetMode(int newMode) { mode = newMode; }
    bool IsPlayingBack() const { return mode == GameRecordMode::Playing; }

    // The first tick of the recording, each tick's checksum as it stood when the tick began,
    // and the ticks a playback still runs.
    int startTick = 0;
    std::vector<int32_t> savedTickCheckSums;
    int playbackSimulationUpdateCount = 0;
    // During playback: show everything every player saw (every chat message, say).
    bool isRevealingEverything = false;

private:
    int mode = GameRecordMode::Invalid;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern GameRecordSystem* g_GameRecordSystem;

// Whether a recorded game is being played back; false while the record system does not exist.
inline bool IsPlayingBackRecordedGame() { return g_GameRecordSystem != nullptr && g_GameRecordSystem->IsPlayingBack(); }

}  // namespace Zorv
