// A small planet for the tests of the planet-side records: the owner and minor-faction parts,
// the planet part, and the upgrade paths of an upgrade definition built in memory (each path
// with its stages, prices and build times as the test sets them).
#pragma once

#include <memory>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"

namespace Zorv::Testing {

// A definition whose paths each have the given number of stages; stage s costs s × 100
// credits and takes 10 seconds.
inline std::unique_ptr<PlanetUpgradeDef> MakeUpgradeDef(int stagesPerPath) {
    auto def = std::make_unique<PlanetUpgradeDef>();
    for (int p = 0; p < PlanetUpgradePathType::Count; ++p) {
        PlanetUpgradePathDef& path = def->paths[p];
        path.stages.resize(static_cast<size_t>(stagesPerPath));
        for (int s = 0; s < stagesPerPath; ++s) {
            PlanetUpgradePathStageDef& stage = path.stages[static_cast<size_t>(s)];
            stage.Reset(static_cast<PlanetUpgradePathType::Enum>(p));
            stage.price = Price(100.0f * static_cast<float>(s), 0.0f, 0.0f);
            stage.upgradeTime = 10.0f;
        }
    }
    return def;
}

class PlanetTestEntity : public Entity, public IPlayerOwned, public IMinorFactionOwned, public IPlanet {
public:
    // A definition of its own only when the galaxy is to take the planet in.
    explicit PlanetTestEntity(const PlanetUpgradeDef* upgradeDef, const EntityDef* entityDef = nullptr)
        : Entity(entityDef), IPlayerOwned(this), IMinorFactionOwned(this), upgrade(this, upgradeDef) {
        planetUpgrade = &upgrade;
        upgrade.context.planetTypeForResearch = 0;
    }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Planet, IPlanet)

    PlanetUpgrade upgrade;
};

}  // namespace Zorv::Testing
