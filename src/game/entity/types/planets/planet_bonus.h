// The planet-bonus entity: one bonus of one planet, counting once the planet's artifact level
// reaches its rolled level. Its record and checksum are that level.
#pragma once

#include <cstdint>

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/planets/planet_bonus.h"

namespace Zorv {

class PlanetBonusDef;

class PlanetBonus : public Entity, public IArchive, public IPlanetBonus, public ICheckSum, public IHUD {
public:
    explicit PlanetBonus(const PlanetBonusDef* def);

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(PlanetBonus, IPlanetBonus)
    ZV_ENTITY_PART(CheckSum, ICheckSum)
    ZV_ENTITY_PART(HUD, IHUD)

    // "upgradeLevelNeeded".
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    uint32_t ComputeCheckSum() const override { return static_cast<uint32_t>(upgradeLevelNeeded); }
    // A bonus prints no line of its own.
    void PrintCheckSum(File*) const override {}
};

}  // namespace Zorv
