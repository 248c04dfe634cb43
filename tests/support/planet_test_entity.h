// A small planet for the tests of the planet-side records: the owner and minor-faction parts,
// the planet part, and the upgrade paths of an upgrade definition built in memory (each path
// with its stages, prices and build times as the test sets them).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/planet_services.h"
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
        : Entity(entityDef), IPlayerOwned(this), IMinorFactionOwned(this), IPlanet(this), upgrade(this, upgradeDef) {
        planetUpgrade = &upgrade;
        upgrade.context.planetTypeForResearch = 0;
    }
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Planet, IPlanet)

    PlanetUpgrade upgrade;
};

// The planet of the rule tests: buffs, culture repel, and owner changes handed to the planet
// part as the planet entity hands them.
class RulesPlanetTestEntity : public PlanetTestEntity, public IBuffContainer, public ICultureRepel, public IEmpireWindow {
public:
    explicit RulesPlanetTestEntity(const PlanetUpgradeDef* upgradeDef)
        : PlanetTestEntity(upgradeDef), IBuffContainer(this), ICultureRepel(this), IEmpireWindow(this) {}
    ZV_ENTITY_PART(BuffContainer, IBuffContainer)
    ZV_ENTITY_PART(CultureRepel, ICultureRepel)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override {
        IPlanet::OnPlayerOwnerChanged(previousOwnerIndex, reason);
    }
    float GetCultureRepelRateAdditive(int, float x) const override { return GetPlanetCultureRepelRateAdditive(x); }
};

// The systems around the planets as a test sets them: culture per player, the relationship
// changes booked, the envoy and bombed-down notices, path lengths and lane leaders.
class FakePlanetServices : public PlanetServices {
public:
    struct Relationship {
        int from, to, kind;
        float amount;
    };
    FakePlanetServices() : previous(PlanetServices::Get()) { PlanetServices::Install(this); }
    ~FakePlanetServices() override { PlanetServices::Install(previous); }
    FakePlanetServices(const FakePlanetServices&) = delete;
    FakePlanetServices& operator=(const FakePlanetServices&) = delete;

    float GetPlayerCulture(const Entity*, int playerIndex) const override {
        return playerIndex >= 0 && playerIndex < 10 ? culture[playerIndex] : 0.0f;
    }
    void ChangeRelationship(int from, int to, int kind, float amount) override {
        relationships.push_back({from, to, kind, amount});
    }
    void OnEnvoyReachedPlanet(int envoyPlayer, int owner) override { envoysArrived.push_back({envoyPlayer, owner}); }
    void OnPlanetBombedDown(Entity*, int bomber) override { bombedDownBy.push_back(bomber); }
    int GetPathLength(int, const Entity*, const Entity*) const override { return pathLength; }
    bool LeadsLaneCulture(const Entity*, int playerIndex) const override { return playerIndex == laneLeader; }

    float culture[10] = {};
    std::vector<Relationship> relationships;
    std::vector<std::pair<int, int>> envoysArrived;
    std::vector<int> bombedDownBy;
    int pathLength = -1;
    int laneLeader = -1;

private:
    PlanetServices* previous;
};

}  // namespace Zorv::Testing
