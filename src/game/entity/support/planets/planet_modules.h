// The modules a planet keeps: every module orbiting it, the ones that count as the planet's
// own (grouped by its owner race's two module pages), the module constructors it spawns and
// directs, and per player the module count and the resource focus count. Here the record,
// its saved form, the list operations, the per-tick constructor work and the change of owner.
#pragma once

#include "engine/archive/archive.h"
#include "engine/math/galaxy_position.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/price.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "game/galaxy/galaxy.h"
#include "game/player/per_player_arrays.h"

namespace Zorv {

class Entity;
class IPlanetModuleDefinition;
class PlanetUpgrade;

// Whether a module of a definition may be built at a planet, and the first reason why not.
struct CanBuildPlanetModuleStatus {
    enum Enum : int {
        CanBuild = 0,
        NotEnoughCredits,
        NotEnoughMetal,
        NotEnoughCrystal,
        NotResearched,
        NotOwnedByPlayer,
        NoSpaceAvailable,
        NoAvailableResourceAsteroids,
        NoTacticalSlotAvailable,
        NoCivilianSlotAvailable,
        NoSpaceMineSlotAvailable,
        TooManyCannons,
        SuperWeaponsDisabled,
        Count
    };
    // "IDS_CANBUILDPLANETMODULESTATUS_..."; null outside the table.
    static const Char* GetStringId(int status);
};

// What the module record needs of parts their own subsystems provide: module constructors,
// construction, scuttling, kills, the ship builder and the planet constants. Without installed
// services the running game's own (GamePlanetModuleServices) answer from those parts; tests
// install their own.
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

    // The installed services, else the game's own; never null.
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

    // Build checks, in the order whose first failure decides: ownership, research, slots,
    // the space-mine limit, super weapons and the cannon limit, the price, a free resource
    // asteroid for an extractor, the position. A player other than the planet's owner is
    // only asked about with ignoreSlots and ignorePlayerOwnership.
    CanBuildPlanetModuleStatus::Enum CanBuildModule(const EntityDefName& moduleDefName, const Entity* player,
                                                    bool ignorePlayerOwnership, bool ignorePrerequisitesAndCost,
                                                    bool ignoreSlots, bool showMessages, const Entity* resourceAsteroid,
                                                    bool skipPositionCheck, const GalaxyPosition& position) const;
    // For the planet's owner, every check but the position.
    CanBuildPlanetModuleStatus::Enum CanBuildModule(const EntityDefName& moduleDefName, bool showMessages,
                                                    const Entity* resourceAsteroid) const;
    // For the planet's owner, every check with the position.
    CanBuildPlanetModuleStatus::Enum CanBuildModuleAt(const EntityDefName& moduleDefName, bool ignorePlayerOwnership,
                                                      bool ignorePrerequisitesAndCost, bool showMessages,
                                                      const Entity* resourceAsteroid, const GalaxyPosition& position) const;
    // The slots of the module's type left (after adding it with afterAdding); a module of slot
    // count 0 always fits, and so does anything with "No Slot Restrictions".
    bool HasModuleSlotsFor(const EntityDefName& moduleDefName, bool afterAdding, bool countQueuedUpgrades,
                           bool countUnstartedModules, bool showMessages, CanBuildPlanetModuleStatus::Enum* status) const;
    float GetUsedModuleSlotCount(int slotType, bool countUnstartedModules) const;
    // The cannons the player may still build: per owned planets over the denominator, a
    // computer player at most "maxAiCannons", less the cannons it owns. 0 without a player or
    // with a denominator of 0 or less (reported).
    static int GetRemainingCannonCount(const Entity* player);
    // The module's price for the player's cost adjustments, times the planet's module cost
    // bonus for the planet's owner.
    Price GetModulePrice(const EntityDefName& moduleDefName, const Entity* player) const;
    // The base build time at the game's build speed, the planet's buffs and bonus and the
    // enemy culture penalty.
    float GetModuleBuildTime(const EntityDefName& moduleDefName) const;
    // The ring modules may stand in around the planet.
    float GetMinPlacementDistance(const EntityDefName& moduleDefName) const;
    float GetMaxPlacementDistance(const EntityDefName& moduleDefName) const;
    // Inside the ring (bounds included) and clear of the planet's children, modules and
    // asteroids by the module's placement radius (touching allowed).
    bool IsSpaceAvailable(const GalaxyPosition& position, const EntityDefName& moduleDefName) const;
    // Where a new module stands: the requested point moved into the planet's plane, lifted by
    // a drawn height (up to 11 candidates, the plane point after 12 draws when all collide),
    // facing away from the planet.
    GalaxyBasis ComputeModuleBasis(const GalaxyPosition& position, const EntityDefName& moduleDefName) const;
    // Creation. The rules are checked again (tolerant of cost, research, slots and limits for a
    // free or completed module); a refused creation creates and charges nothing and gives
    // null. The module joins the planet, stands at its drawn position or on its asteroid's
    // extractor point, is paid for unless free or completed at once, gets its owner and its
    // planet's lists; with spawnExtraCopies the definition's "spawnCount" − 1 free copies are
    // tried at positions the placement search finds (a refused copy is not tried again).
    Entity* CreateModule(const GalaxyPosition& position, Entity* resourceAsteroid, const EntityDefName& moduleDefName,
                         bool completeAtOnce, bool ignorePlayerOwnership, bool spawnExtraCopies, bool isFree,
                         int ownerPlayerIndex, int minorFactionPlayerIndex);
    // For the planet's owner and minor faction, with extra copies, paid.
    Entity* CreateModuleForPlanetOwner(const GalaxyPosition& position, Entity* resourceAsteroid,
                                       const EntityDefName& moduleDefName, bool completeAtOnce, bool ignorePlayerOwnership);
    // The add-module command's build: for the planet's owner, neither completed nor free.
    Entity* BuildModule(const EntityDefName& moduleDefName, const GalaxyPosition& position, Entity* resourceAsteroid) {
        return CreateModuleForPlanetOwner(position, resourceAsteroid, moduleDefName, false, false);
    }

    // The planet-module definition of the dummy entity of the name for the planet's owner.
    const IPlanetModuleDefinition* GetModuleDefinition(const EntityDefName& moduleDefName) const;
    const Entity* GetModuleDummy(const EntityDefName& moduleDefName) const;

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
