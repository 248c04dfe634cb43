/*
 * Points each part of the bonus into one shared definition, or at null when there is none. Read
 * and Write use the same key, which must stay equal in both.
 */
#include "game/entity/types/planets/planet_bonus.h"

#include "engine/archive/archive.h"
#include "game/entity/types/planets/planet_bonus_def.h"

namespace Zorv {

PlanetBonus::PlanetBonus(const PlanetBonusDef* def)
    : Entity(def),
      IPlanetBonus(def != nullptr ? &def->planetBonus : nullptr),
      IHUD(def != nullptr ? &def->hud : nullptr) {}

void PlanetBonus::Read(Archive& archive) { archive.ReadInt(u"upgradeLevelNeeded", upgradeLevelNeeded); }
void PlanetBonus::Write(Archive& archive) { archive.WriteInt(u"upgradeLevelNeeded", upgradeLevelNeeded); }

}  // namespace Zorv
