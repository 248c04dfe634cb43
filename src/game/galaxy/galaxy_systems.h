// The galaxy's member systems as far as the galaxy's registration, removal, start-up, shut-down
// and checksums use them: each is a plain member of the galaxy with a reference back to it and
// the entity lists it keeps. Their per-tick passes join them with the systems' own behaviour;
// every destructor asserts that its lists are empty, so a galaxy is shut down before it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/entity_stagger_updater.h"
#include "game/galaxy/galaxy_entity_list.h"
#include "game/galaxy/pip_cloud_container_system.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/galaxy/random_event_system.h"

namespace Zorv {

class Entity;
class Galaxy;

// A system that only needs its galaxy.
class GalaxyMemberSystem {
public:
    explicit GalaxyMemberSystem(Galaxy* galaxy_) : galaxy(galaxy_) {}
    Galaxy* GetGalaxy() const { return galaxy; }

protected:
    Galaxy* galaxy;
};

class AbilitySystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

class AntiMatterPoolSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~AntiMatterPoolSystem();
    GalaxyEntityList m_AntiMatterPoolList;
};

class AttackSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~AttackSystem();
    GalaxyEntityList m_AttackerList;
};

class BombPlanetSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~BombPlanetSystem();
    GalaxyEntityList m_BombPlanetEntities;
};

class CannonShellSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~CannonShellSystem();
    GalaxyEntityList cannonShells;
};

class CapitalShipSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

// The damage system: the stagger updater over every entity with a damage part (a fast pass
// over 250 ticks, a slow pass every tick on one entity), the game time of its last dead-entity
// step and the entities that are dying.
class DamageSystem : public GalaxyMemberSystem {
public:
    explicit DamageSystem(Galaxy* galaxy);
    ~DamageSystem();
    // Empties the updater and the dead list and restarts the clock (the galaxy's shut-down).
    void Reset();

    // Appends a dead entity (asserting that it is not listed yet and that its damage part is
    // dead); an entity listed already is not listed twice.
    void AddDeadEntity(Entity* entity);
    // Takes the entity off the list (a released entity); nothing when it is not listed.
    void RemoveDeadEntity(const Entity* entity);
    bool Contains(const Entity* entity) const { return deadEntities.Contains(const_cast<Entity*>(entity)); }
    const GalaxyEntityList& GetDeadEntities() const { return deadEntities; }

    EntityStaggerUpdater damageUpdater;
    float lastUpdateTime = 0.0f;
    GalaxyEntityList deadEntities;
};

// The damage system of the galaxy; null for a null galaxy.
DamageSystem* GetGalaxyDamageSystem(Galaxy* galaxy);

class DynamicsSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~DynamicsSystem();
    // A released entity with a ship-physics part leaves the queue (unless everything goes).
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);
    // The physics queue, in registration order.
    std::deque<Entity*> physicsEntities;
};

class EntryVehicleSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

class FrigateSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

class MoveSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~MoveSystem();
    GalaxyEntityList m_MoveEntityList;
};

// The orbit system's lists: the orbiters that gravity moves, the orbit bodies, and the ships
// in hyperspace.
class OrbitSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~OrbitSystem();
    void AddEntity(Entity* entity);
    void RemoveEntity(Entity* entity);

    GalaxyEntityList m_orbitersAffectedByGravity;
    GalaxyEntityList m_orbitBodies;
    GalaxyEntityList m_shipsInHyperspace;
};

class OrderSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~OrderSystem();
    GalaxyEntityList m_orderList;
};

class PlanetSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

// Refreshes the players' knowledge of orbit bodies: its entity list, the tick of its last
// update and the stagger updater over the orbit bodies (a slow pass every 10 ticks on one).
class SensorSystem : public GalaxyMemberSystem {
public:
    explicit SensorSystem(Galaxy* galaxy);
    ~SensorSystem();
    void Reset();

    int lastUpdateFrame = 0;
    GalaxyEntityList m_Entities;
    EntityStaggerUpdater orbitBodyUpdater;
};

// The computer-controlled steps of every unit, planet and player, spread over the ticks by
// twelve stagger updaters, stepped in this order (their saved keys).
class AIUpdateSystem : public GalaxyMemberSystem {
public:
    enum Updater {
        ModuleUpdater = 0,
        StarBaseUpdater,
        CapitalShipUpdater,
        TitanUpdater,
        FrigateUpdater,
        SpaceMineUpdater,
        SquadUpdater,
        FighterUpdater,
        PlanetAIUpdater,
        PlanetOrderAIUpdater,
        NormalPlayerUpdater,
        AllPlayerUpdater,
        UpdaterCount
    };
    static const Char* const kUpdaterNames[UpdaterCount];

    explicit AIUpdateSystem(Galaxy* galaxy);
    ~AIUpdateSystem();
    // The first matching kind picks the updater(s): planet module, starbase, titan, space
    // mine, capital ship, frigate, planet (two), squad, fighter, player (all players, and
    // the normal players for indexes 0..9).
    void AddEntity(Entity* entity);
    // The same choice; only for a release outside the galaxy's releasing of everything.
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);
    // Empties every updater (the galaxy's shut-down).
    void Clear();

    EntityStaggerUpdater updaters[UpdaterCount];

private:
    // The updaters an entity belongs to; returns how many were written.
    int Choose(Entity* entity, Updater out[2]) const;
};

class DebrisSystem : public GalaxyMemberSystem {
public:
    explicit DebrisSystem(Galaxy* galaxy);
    ~DebrisSystem();
    EntityStaggerUpdater debrisUpdater;
};

class SpatialSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~SpatialSystem();
    void AddEntity(Entity* entity);
    // A released entity with a spatial part leaves the list and the queue.
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);

    GalaxyEntityList m_Entities;
    std::deque<Entity*> queue;
};

class SoundPositionSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~SoundPositionSystem();
    GalaxyEntityList m_SoundEntityList;
    int updatePeriod = 50;
};

class SquadSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~SquadSystem();
    GalaxyEntityList squadOwners;
};

class SpaceMineSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
};

// A system that runs its step when its period divides the game tick, passing a fixed elapsed
// time (stars, starbases and planet modules: every 50 ticks, 0.5 s).
class PeriodicGalaxySystem : public GalaxyMemberSystem {
public:
    PeriodicGalaxySystem(Galaxy* galaxy, int period_, float elapsed_)
        : GalaxyMemberSystem(galaxy), period(period_), elapsed(elapsed_) {}
    bool IsDue(int tick) const { return period > 0 && tick % period == 0; }
    int period;
    float elapsed;
};

class StarSystem : public PeriodicGalaxySystem {
public:
    explicit StarSystem(Galaxy* galaxy) : PeriodicGalaxySystem(galaxy, 50, 0.5f) {}
};

class StarBaseSystem : public PeriodicGalaxySystem {
public:
    explicit StarBaseSystem(Galaxy* galaxy) : PeriodicGalaxySystem(galaxy, 50, 0.5f) {}
};

class CargoSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~CargoSystem();
    // A released cargo ship with a cargo type leaves the list.
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);
    GalaxyEntityList cargoShips;
};


class PlanetModuleSystem : public PeriodicGalaxySystem {
public:
    explicit PlanetModuleSystem(Galaxy* galaxy) : PeriodicGalaxySystem(galaxy, 50, 0.5f) {}
    ~PlanetModuleSystem();
    GalaxyEntityList allModules;
};

// The scenario triggers, in four vectors by event type: 0; 1 and 2; 3 to 5; 6 and 7.
class TriggerSystem : public GalaxyMemberSystem {
public:
    static constexpr int kVectorCount = 4;
    using GalaxyMemberSystem::GalaxyMemberSystem;
    // The vector of a trigger event type; -1 (reported "false") for any other type.
    static int VectorOfType(int type);
    void AddTrigger(Entity* trigger, int type);
    // A released trigger leaves its vector, so that no checksum walks a destroyed one.
    void RemoveTrigger(Entity* trigger);
    void Clear();
    // Runs the actions of every trigger of the type's vector whose event matches, in order; a
    // type outside 0..7 is reported ("false"). Firing removes nothing.
    void HandleEvent(int type, Entity* entity, Entity* secondEntity);
    // The sum of every trigger's checksum, vector by vector.
    uint32_t ComputeCheckSum() const;
    std::vector<Entity*> triggers[kVectorCount];
};


}  // namespace Zorv
