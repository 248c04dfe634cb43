// The planet-bombing section of capital ship, titan and frigate definitions.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/combat/weapon_effects_def.h"

namespace Zorv {

class IBombPlanetDefinition : public Archivable {
public:
    virtual ~IBombPlanetDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // A type that cannot bomb stores nothing after "canBomb".
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"canBomb", canBomb);
        if (!canBomb) return;
        io.Bool(u"hasBombingLevels", hasBombingLevels);
        TransferLevelTableOrFloat(io, hasBombingLevels, u"baseDamage", baseDamage);
        TransferLevelTableOrFloat(io, hasBombingLevels, u"basePopulationKilled", basePopulationKilled);
        io.Float(u"bombingFreqTime", bombingFreqTime);
        io.Float(u"baseRange", baseRange);
        io.Float(u"bombTransitTime", bombTransitTime);
        io.Int(u"bombEffectCount", bombEffectCount);
        io.Float(u"bombEffectAngleVariance", bombEffectAngleVariance);
        io.Object(u"bombEffectsDef", bombEffectsDef);
    }

    // The file sets every value that is used; these keep an unread one from being undefined.
    bool canBomb = false;
    bool hasBombingLevels = false;
    BuffLevelFloatTable baseDamage;
    BuffLevelFloatTable basePopulationKilled;
    float bombingFreqTime = 0.0f;
    float baseRange = 0.0f;
    float bombTransitTime = 0.0f;
    int bombEffectCount = 0;
    float bombEffectAngleVariance = 0.0f;  // degrees, converted where the effects are spread
    WeaponEffectsDef bombEffectsDef;
};

}  // namespace Zorv
