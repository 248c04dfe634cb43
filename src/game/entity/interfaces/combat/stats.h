// The combat statistics of an entity: fighters built, lost and killed, kills by kind, shield
// and hull damage taken and dealt, and the damage dealt in the last completed 15-second
// window. A fighter has none and books on its squad.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"

namespace Zorv {

class Entity;

class IStats {
public:
    struct StatType {
        enum Enum : int {
            NumFightersBuilt = 0,
            NumFightersLost,
            ShieldDamageTaken,
            HullDamageTaken,
            ShieldDamageDone,
            HullDamageDone,
            NumFightersKilled,
            NumFrigatesKilled,
            NumCapitalShipsKilled,
            NumModulesKilled,
            NumStarBasesKilled,
            Count
        };
        // The saved key of the counter; null (after the report "false") for another value.
        static const Char* ToString(int value);
    };
    static constexpr float kRecentDamageWindow = 15.0f;

    IStats();
    virtual ~IStats() = default;

    // The stats part that books for the entity: its own, a fighter's squad's, or none.
    static IStats* GetStatsOf(Entity* entity);
    // Books the amount on the target's counter and on the attacker's counter and recent window.
    static void AddDamageStats(Entity* target, Entity* attacker, int targetStat, int attackerStat, float amount);
    static void IncrementStat(Entity* entity, int stat);

    float GetStat(int stat) const;
    float GetRecentDamageDone() const { return recentDamageDoneFrontBuffer; }

    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;

    float recentDamageDoneBackBuffer = 0.0f;
    float recentDamageDoneFrontBuffer = 0.0f;
    float recentDamageTime = 0.0f;
    FixedArray<float, StatType::Count> stats;

private:
    void AddStat(int stat, float amount);
    void AddRecentDamage(float amount);
};

}  // namespace Zorv
