// The scuttle part of an entity a player may destroy on purpose (ships, squads, modules,
// starbases, mines, planets): a count-down started and cancelled by one toggle, after which
// the entity is destroyed (a planet given up) and part of its value is returned.
#pragma once

#include <cstdint>

#include "engine/time/time_system.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Archive;
class Entity;

class IScuttle {
public:
    struct ScuttleTimeInfo {
        float baseTime = 0.0f;
        float timeFactor = 1.0f;
        float totalTime = 0.0f;
    };

    // Not scuttling; the timer starts at the present game time.
    explicit IScuttle(Entity* owner);
    virtual ~IScuttle() = default;
    IScuttle(const IScuttle&) = delete;
    IScuttle& operator=(const IScuttle&) = delete;

    // The display name of the scuttle messages and the count-down before research.
    virtual const Char* GetScuttleName() const = 0;
    virtual float GetBaseScuttleTime() const = 0;

    // Starts a count-down when none runs, else cancels it; nothing for a dead entity or one
    // whose buffs forbid it. Only the local owner hears of it.
    void ToggleScuttle();
    // Carries a count-down out once it has run out (at once with "Instant Build Times").
    void Update();
    // Carries the scuttle out now with the salvage percentage.
    void Scuttle(float salvagePercent);

    ScuttleTimeInfo GetScuttleTimeInfo() const;
    // The count-down's whole length.
    float GetScuttleTime() const { return GetScuttleTimeInfo().totalTime; }
    // The share of the count-down passed, 0 to 1; a count-down must run.
    float GetScuttleProgress() const;
    Price GetScuttleValue() const;
    // Nothing unless a refund is due; with applyAdjustments what the owner would receive.
    Price GetScuttleRefund(bool applyAdjustments) const;
    bool IsScuttled() const { return isScuttling; }

    // "IsScuttled", "ScuttleTimer".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    // The flag and the timer's elapsed time.
    uint32_t GetCheckSum() const;

    Entity* owner;
    bool isScuttling = false;
    Timer<1> ScuttleTimer;

private:
    float GetRemainingTime(bool allowInstant) const;
    float GetConstructionPerc() const;
};

}  // namespace Zorv
