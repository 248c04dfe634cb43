// The game-event times of an orbit body: for every game event id the game time at which that
// event was last raised for something at this planet or star. The game-event system reads it
// to throttle events per place and writes the current time into it when it raises one.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/core/game_event_id.h"

namespace Zorv {

class Archive;

class IGameEvent {
public:
    IGameEvent() = default;
    virtual ~IGameEvent() = default;

    // "lastGameEventTimeCount" and a "lastGameEventTime" per entry. Older saved games hold
    // fewer event ids; their times are moved to the ids they have now, and the ids added since
    // keep the times they had before reading. Version -1 means a record outside a saved game
    // (the current layout). A count other than the expected one is reported; the entries
    // that fit are kept and the rest are read and dropped.
    void ReadContents(Archive& archive, int savedGameVersion);
    // The table as it is; for a synchronisation snapshot (the user-interface state is not
    // saved there) 227 zeros.
    void WriteContents(Archive& archive) const;

    float GetLastTime(int gameEventId) const { return lastGameEventTime[gameEventId]; }
    void SetLastTime(int gameEventId, float time) { lastGameEventTime[gameEventId] = time; }

    FixedArray<float, GameEventId::Count> lastGameEventTime;
};

}  // namespace Zorv
