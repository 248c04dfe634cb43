// The modules a planet keeps: every module orbiting it, the ones that count as the planet's
// own (grouped by its owner race's two module pages), the module constructors it spawns and
// directs, and per player the module count and the resource focus count. Here the record,
// its saved form, the list operations, the per-tick constructor work and the change of owner.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "game/galaxy/galaxy.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class Entity;
class PlanetUpgrade;

// What the module record needs of parts their own subsystems provide: module constructors,
// construction, scuttling, kills, the ship builder and the planet constants.
class PlanetModuleServices {
public:
    virtual ~PlanetModuleServices() = default;
    // The entity's module-constructor part can build modules; sets its home planet.
    virtual bool AdoptModuleConstructor(Entity* constructor, Entity* planet) = 0;
    // IBuildOverTime::CanConstructionProgress and the construction fraction's advance.
    virtual bool CanConstructionProgress(const Entity* module) const = 0;
    virtual void AdvanceConstruction(Entity* module, float elapsedSeconds) = 0;
    // IBuildOverTime::GetFunctionalState (0 functional).
    virtual int GetFunctionalState(const Entity* module) const = 0;
    virtual bool IsScuttling(const Entity* module) const = 0;
    virtual void ToggleScuttle(Entity* module) = 0;
    virtual void Kill(Entity* entity) = 0;
    // A constructor over time action runs in one of the entity's buffs.
    virtual bool IsConstructingModule(const Entity* constructor) const = 0;
    // "moduleConstructorRespawnTimeWithEnemies" when the owner sees attackable enemies in the
    // planet's gravity well, else "moduleConstructorRespawnTime".
    virtual float GetConstructorRespawnTime(const Entity* planet, int ownerIndex) const = 0;
    // IShipBuilder::CreateShipAtBuilder of the owner race's first module constructor.
    virtual void SpawnModuleConstructor(Entity* planet, int ownerIndex, int minorFactionIndex) = 0;

    static PlanetModuleServices* Get();
    static void Install(PlanetModuleServices* services);
};

class PlanetModules : public Archivable {
public:
    using EntityList = Galaxy::EntityList;
    static constexpr int kPageCount = 2;

    PlanetModules(Entity* planet_, const PlanetUpgrade* upgrade_) : planet(planet_), upgrade(upgrade_) {}
    virtual ~PlanetModules();
    PlanetModules(const PlanetModules&) = delete;
    PlanetModules& operator=(const PlanetModules&) = delete;

    // A module created at the planet: it orbits the planet from now on.
    void AddModule(Entity* module);
    void AddModuleOwnedByPlanet(Entity* module);
    void RemoveModule(Entity* module, bool removeFromPlanet);
    void RecountPlayerModules();
    static void GetModulesOfRole(EntityList& out, const EntityList& modules, int roleType, bool onlyFunctional,
                                 bool includeMinorFaction);
    void AddModuleConstructor(Entity* entity);
    float GetCachedResourceFocusScalar(int playerIndex) const;
    void Update(float elapsedSeconds);
    void OnPlanetOwnerChanged(int previousOwnerIndex);
    // The idle constructor nearest to the module (the first of equal ones); none when any
    // constructor already targets it.
    Entity* FindIdleModuleConstructor(const Entity* module) const;

    // "allModules", "modulesOwnedByPlanet", "modulesOwnedByPlanetOnPage-0" and "-1",
    // "cachedResourceFocusScalar", "moduleConstructors", "moduleConstructorLastSpawnTime",
    // "playerModuleCount".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // The identifiers of the lists, the scalars' and counts' terms, the spawn time's bits.
    uint32_t GetCheckSum() const;

    Entity* planet;
    const PlanetUpgrade* upgrade;
    EntityList allModules;
    EntityList modulesOwnedByPlanet;
    FixedArray<EntityList, kPageCount> modulesOwnedByPlanetOnPage;
    EntityList moduleConstructors;
    float moduleConstructorLastSpawnTime = 0.0f;
    FloatPerNormalPlayerArray cachedResourceFocusScalar;
    IntPerNormalPlayerArray playerModuleCount;

private:
    void UpdateResourceFocusScalars();
};

}  // namespace Zorv
