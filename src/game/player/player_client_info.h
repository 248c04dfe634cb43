// How a player's machine keeps up with the shared simulation: the figures its client reports
// (lagging, migrating, tick update time, latency, last known tick, user actions) and what the
// host derived from its checksum reports (the last tick it knows, how far it is behind).
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

class PlayerClientInfo : public Archivable {
public:
    // "isLagging", "isMigrating", "averageTickUpdateTime", "latency", "lastKnownTick",
    // "userActionCount".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"isLagging", isLagging);
        io.Bool(u"isMigrating", isMigrating);
        io.Float(u"averageTickUpdateTime", averageTickUpdateTime);
        io.Float(u"latency", latency);
        io.Int(u"lastKnownTick", lastKnownTick);
        io.Float(u"userActionCount", userActionCount);
    }

    bool isLagging = false;
    bool isMigrating = false;
    float averageTickUpdateTime = 0.0f;
    float latency = 0.0f;
    int lastKnownTick = -1;
    float userActionCount = 0.0f;
};

// The player's place in the lock step, kept with the player and never saved.
class PlayerSimulation {
public:
    virtual ~PlayerSimulation() = default;

    // The host's record of the player's checksum reports.
    int lastKnownTick = -1;
    int ticksBehind = 0;
    // The player's reported mean tick duration in seconds.
    float simulationUpdateTime = 0.0f;
    // Set by the host's pacing while the player lags more than the tolerance.
    bool isLagging = false;
    PlayerClientInfo clientInfo;
};

}  // namespace Zorv
