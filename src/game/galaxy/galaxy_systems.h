// The galaxy's member systems as far as the galaxy's registration, removal, start-up, shut-down
// and checksums use them: each is a plain member of the galaxy with a reference back to it and
// the entity lists it keeps. Their per-tick passes join them with the systems' own behaviour;
// every destructor asserts that its lists are empty, so a galaxy is shut down before it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/core/settings.h"
#include "engine/datastructures/list.h"
#include "engine/datastructures/list_array.h"
#include "engine/datastructures/list_positions.h"
#include "engine/datastructures/queue_positions.h"
#include "engine/math/matrix.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity_stagger_updater.h"
#include "game/galaxy/galaxy_entity_list.h"
#include "game/galaxy/pip_cloud_container_system.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/galaxy/random_event_system.h"

namespace Zorv {

class BoolDebugMenuItem;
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
    // Every pool that may regenerate and is below its maximum gains its rate times the
    // elapsed seconds ("Infinite AntiMatter": its maximum); a full pool gains nothing. A pool
    // reads and changes only its own entity, so the pools take their steps side by side.
    void Update(float elapsedSeconds);
    GalaxyEntityList m_AntiMatterPoolList;
    // The same list as an array, for the step on the parallel loop (the galaxy tells it of
    // each change it makes).
    ListArray<GalaxyEntityList> poolArray;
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
    // Every 10 ticks: each shell speeds up towards its top speed, moves its speed along the
    // line to its target and hits when that step carried it past the target.
    void Update(float elapsedSeconds);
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
    // The stagger callbacks: the damage-over-time step of the fast pass and the hull and
    // shield regeneration of the slow pass.
    class FastDamageUpdateCallback : public EntityStaggerUpdateCallback {
    public:
        void Update(Entity* entity) override;
    };
    class SlowDamageUpdateCallback : public EntityStaggerUpdateCallback {
    public:
        void Update(Entity* entity) override;
    };
    // The dead entities' step: the game time since the last one (asserted not negative) is
    // handed to each dying entity's death step, in list order.
    void UpdateDeadEntities();
    // Every dead entity whose damage part asks for it leaves the galaxy's systems (reason
    // Dead), its flag cleared, then hears that it was detached.
    void DetachDeadEntities();
    // Empties the updater and the dead list and restarts the clock (the galaxy's shut-down).
    void Reset();

    // Appends a dead entity (asserting that it is not listed yet and that its damage part is
    // dead); an entity listed already is not listed twice.
    void AddDeadEntity(Entity* entity);
    // Takes the entity off the list (a released entity); nothing when it is not listed.
    void RemoveDeadEntity(const Entity* entity);
    bool Contains(const Entity* entity) const {
        return deadPositions.Contains(const_cast<GalaxyEntityList&>(deadEntities), const_cast<Entity*>(entity));
    }
    const GalaxyEntityList& GetDeadEntities() const { return deadEntities; }

    FastDamageUpdateCallback fastCallback;
    SlowDamageUpdateCallback slowCallback;
    EntityStaggerUpdater damageUpdater;
    float lastUpdateTime = 0.0f;
    GalaxyEntityList deadEntities;

private:
    // Where each dying entity stands in the list, so that a death or a release does not
    // walk it; a list changed beside it (a loaded game) is walked once to find them again.
    mutable ListPositions<GalaxyEntityList> deadPositions;
    // Only a death asks to be detached (its damage part's flag, set as it is listed, or read
    // with a saved list): the detach step walks the list only when an entity was listed as
    // dead since its last walk or the list changed beside the system (its change count
    // differs from the one that walk left).
    bool detachDue = true;
    uint32_t detachWalkChanges = 0;
};

// The damage system of the galaxy; null for a null galaxy.
DamageSystem* GetGalaxyDamageSystem(Galaxy* galaxy);

class DynamicsSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~DynamicsSystem();
    // A released entity with a ship-physics part leaves the queue (unless everything goes).
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);
    // The physics step of every moving body: with "Use Optimizations" the jump steps over the
    // queue, then the ship-physics updates as a parallel loop (directly for a single entity);
    // without it both serially over the galaxy's ship lists.
    void UpdatePhysics(float elapsedSeconds);
    // While the sync log is open: the text with the sum of the queue's checksums, then every
    // queued entity's own checksum lines.
    void LogPhysicsChecksums(const Char* text) const;
    // The collision pass, every 10 ticks: for every planet's well, then every star's, the
    // three passes below with 0.1 seconds (the wells side by side when the workers allow,
    // with the results of one after another).
    void UpdateCollisions(int tick);
    // The well's own collision shape and those of its children, from their meshes.
    void RefreshCollisionShapes(Entity* orbitBody);
    // The collision step inside the well of every moving ship, starbase and capital ship of
    // its children: overlaps are pushed apart.
    void StepCollisions(Entity* orbitBody, float elapsedSeconds);
    // At a multiple of 50 ticks the avoidance cycle of the well's ships; then the avoidance
    // force of the moving ones.
    void ResolveCollisions(Entity* orbitBody, float elapsedSeconds);
    // The gravity wells in the collision step's order: every planet, then every star.
    std::vector<Entity*> GetGravityWells() const;
    // The physics queue, in registration order, changed through these two (and RemoveEntity).
    std::deque<Entity*> physicsEntities;
    void AddPhysicsEntity(Entity* entity) { physicsPositions.PushBack(physicsEntities, entity); }
    void ClearPhysicsEntities() { physicsPositions.Clear(physicsEntities); }

private:
    // Where the queue's entities stand, so that a released one leaves without a walk.
    QueuePositions<std::deque<Entity*>> physicsPositions;
    // The ship-physics updates side by side: each worker moves the queue's entities in the
    // wells of its block of the collision step (the last block also those in no well, in
    // chunks), then helps with what is left of the other blocks. foundWells, when given, holds
    // each queued entity's well among lookedUpWells (looked up before the jump steps).
    void UpdateShipPhysicsByWells(float elapsedSeconds, int workers, const std::vector<int>* foundWells,
                                  const std::vector<Entity*>& lookedUpWells);

    // The queue grouped by the wells, for the side-by-side updates. Regrouped when the
    // queue's length or the wells change, and every 50 steps as ships move between wells: a
    // grouping a few steps old only costs speed, as it holds every index of the queue once.
    std::vector<Entity*> groupedWells;
    std::vector<int> groupedOrder;
    std::vector<int> groupedFirstOfWell;
    // The pieces of the grouped queue one physics step shares out (scratch).
    std::vector<int> groupedPieceBegin;
    std::vector<int> groupedFirstPieceOfWell;
    int groupedAge = 0;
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
    // The orbiters that gravity moves advance by the elapsed seconds, and every planet of the
    // galaxy spins about its own up axis by the elapsed seconds as degrees.
    void Update(float elapsedSeconds);
    // The culture pass: every orbit body's strongest player spreads its culture along the
    // phase lanes (onwards from lanes it dominates, weakening, until the rate falls to the
    // minimum), the lanes advance their contests, the bodies mark the players dominating a
    // lane into them and refresh their culture records. The constants come from the culture
    // section of the gameplay constants.
    void UpdateCulture(float elapsedSeconds);
    // A ship departs on a phase jump (it must not be listed yet) or arrives (it must be).
    void AddShipInHyperspace(Entity* ship);
    void RemoveShipInHyperspace(Entity* ship);
    // Lines a group of newly made ships up at the target moved by the offset (a random
    // horizontal unit direction when the offset is no longer than 0.01) and sends each on a
    // forced hyperspace jump to the target. Two or more ships form a new formation under its
    // leader (the first ship when it has none); a single ship leaves its formation and leads
    // itself. The leader faces the target with the target's up axis; the others take its
    // orientation at their formation places. An empty list changes nothing.
    void LaunchShipsInFormation(const std::vector<Entity*>& ships, Entity* target, const Vector3& offset);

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
    // The players that detect ships jumping towards each orbit body by their research: the
    // owner of a planet with the one-jump research at the planet, with the two-jump research
    // also at the orbit bodies its phase lanes lead to. Every orbit body's list is refilled.
    void Update();
    // Every planet forgets a spatial entity that goes: it leaves the planet's module
    // constructors, resource asteroids and outlaw ships, and no resource asteroid of the
    // planet keeps it as its extractor.
    void RemoveEntity(const Entity* entity);
};


// Turns an orientation about a unit axis by the angle in radians (orientation on the left of
// the axis-angle matrix) and orthonormalises it again.
void RotateOrientationAboutAxis(Matrix33& orientation, const Vector3& axis, float angle);

// Refreshes the players' knowledge of orbit bodies: its entity list, the tick of its last
// update and the stagger updater over the orbit bodies (a slow pass every 10 ticks on one).
class SensorSystem : public GalaxyMemberSystem {
public:
    explicit SensorSystem(Galaxy* galaxy);
    ~SensorSystem();
    void Reset();

    // The full refresh: every player's detected orbit bodies and jumping ships, the list the
    // local player may see, and the pip clouds that depend on both.
    void Update();
    // The local player sees everything: "All Entities Visible", a preview galaxy, no active
    // player, an active player who lost where the setup then shows everything, or a playback
    // whose all-visible box is ticked.
    bool IsEverythingVisible() const;
    // Everything is visible, or the active player detects the entity.
    bool IsVisibleToLocalPlayer(const Entity* entity) const;
    // The list, without the entities released since it was built (taken out here, in one
    // walk, on the first ask after a release).
    const GalaxyEntityList& GetPotentiallyVisibleEntities() const;
    // A released entity leaves the visible list: it is noted, and taken out when the list is
    // next asked for, unless the list is built anew first (which cannot hold a released
    // entity). So a tick's releases cost one walk of the list (which holds every spatial
    // entity) at the next ask, none in a tick nobody asks.
    void ForgetEntity(Entity* entity) {
        if (!potentiallyVisibleEntities.IsEmpty()) forgottenEntities.push_back(entity);
    }

    int lastUpdateFrame = 0;
    GalaxyEntityList m_Entities;
    EntityStaggerUpdater orbitBodyUpdater;

private:
    // Every body's detecting players found side by side, then given to their detected lists
    // in the bodies' order and the players' order.
    void DetectOrbitBodies(const std::vector<Entity*>& bodies, bool detectAll);
    // Which of the players detect the body (one byte each, in the players' order), by the
    // flags its owner, its proxies and its sensor ships set; reads only.
    static void FindOrbitBodyDetectors(const Entity* body, bool detectAll, const std::vector<Entity*>& players,
                                       std::vector<uint8_t>& flags, uint8_t* detects);
    void DetectJumpingShip(Entity* ship, bool detectAll);
    // Whether the player detects the entity by the flags set for it, directly or through the
    // vision an ally shares.
    bool IsDetectedWithSharedVision(const Entity* player, const Entity* entity) const;
    static bool IsDetectedWithSharedVision(const std::vector<uint8_t>& flags, const Entity* player, const Entity* entity);
    void SetFlag(const Entity* player);
    void SetFlag(int playerIndex);
    bool GetFlag(const Entity* player) const;
    static void SetFlagIn(std::vector<uint8_t>& flags, int playerIndex);
    static bool FlagIn(const std::vector<uint8_t>& flags, const Entity* player);
    void RebuildPotentiallyVisibleEntities();
    // The visible list made every spatial entity, in the spatial list's order.
    void FillVisibleWithSpatialEntities();

    // The list and the released entities still to leave it (the first of equal values
    // goes first, once for each time the value was noted).
    mutable GalaxyEntityList potentiallyVisibleEntities;
    mutable std::vector<Entity*> forgottenEntities;
    // The visible list's nodes in its order, as the last fill left them (while the list's
    // change count is the one noted), so that the next fill writes its values side by side.
    std::vector<GalaxyEntityList::Node*> visibleNodes;
    uint32_t visibleNodesChanges = 0;
    bool visibleNodesKnown = false;
    // One byte per player index, sized by the largest index of the players.
    std::vector<uint8_t> detectionFlags;
    // The pass's bodies (stars, then planets), players and who detects each body.
    std::vector<Entity*> passBodies;
    std::vector<Entity*> passPlayers;
    std::vector<uint8_t> passDetections;
};

// The computer-controlled steps of every unit, planet and player, spread over the ticks by
// twelve stagger updaters, stepped in this order (their saved keys).
class AIUpdateSystem : public GalaxyMemberSystem, public Archivable {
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

    // The seven stagger callbacks, each handing its entity to the computer player's steps.
    struct FastOrderAIUpdateCallback : EntityStaggerUpdateCallback {
        FastOrderAIUpdateCallback() {
            prefetches = true;
            prefetchStages = 5;
        }
        void Update(Entity* entity) override;
        void Prefetch(Entity* entity, int stage) override;
    };
    struct SlowOrderAIUpdateCallback : EntityStaggerUpdateCallback {
        void Update(Entity* entity) override;
    };
    struct SlowPlanetAIUpdateCallback : EntityStaggerUpdateCallback {
        void Update(Entity* entity) override;
    };
    struct FastFighterAIUpdateCallback : EntityStaggerUpdateCallback {
        FastFighterAIUpdateCallback() {
            prefetches = true;
            prefetchStages = 6;
        }
        void Update(Entity* entity) override;
        void Prefetch(Entity* entity, int stage) override;
    };
    struct SlowFighterAIUpdateCallback : EntityStaggerUpdateCallback {
        void Update(Entity* entity) override;
    };
    struct PlayerAIUpdateCallback : EntityStaggerUpdateCallback {
        void Update(Entity* entity) override;
    };
    struct PlayerAIUpdateAllianceOffersCallback : EntityStaggerUpdateCallback {
        void Update(Entity* entity) override;
    };

    explicit AIUpdateSystem(Galaxy* galaxy);
    ~AIUpdateSystem();
    // One step of each updater in the galaxy update's order (their saved keys' order).
    void Update();
    // The twelve updaters in their saved order; the planet AI updater was saved as
    // "planetUpdater" before version 193.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // Turns the saved read positions back into list positions.
    void FixUpAfterLoad();
    uint32_t GetCheckSum() const;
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
    FastOrderAIUpdateCallback fastOrder;
    SlowOrderAIUpdateCallback slowOrder;
    SlowPlanetAIUpdateCallback slowPlanet;
    FastFighterAIUpdateCallback fastFighter;
    SlowFighterAIUpdateCallback slowFighter;
    PlayerAIUpdateCallback playerUpdate;
    PlayerAIUpdateAllianceOffersCallback allianceOffers;

    // The updaters an entity belongs to; returns how many were written.
    int Choose(Entity* entity, Updater out[2]) const;
};

class DebrisSystem : public GalaxyMemberSystem {
public:
    explicit DebrisSystem(Galaxy* galaxy);
    ~DebrisSystem();
    // The updater's callback: a fragment whose lifetime is spent leaves the galaxy.
    class DebrisUpdateCallback : public EntityStaggerUpdateCallback {
    public:
        explicit DebrisUpdateCallback(DebrisSystem* system_) : system(system_) {}
        void Update(Entity* entity) override;

    private:
        DebrisSystem* system;
    };
    // The wreckage of a dying entity at an orbit body: its random large and small pieces
    // (meshes drawn from its owner's race lists, one simulation draw each), then its specific
    // pieces. An entity without an owner leaves only its specific pieces.
    void CreateDebrisForDeadEntity(Entity* entity);
    DebrisUpdateCallback debrisCallback{this};
    EntityStaggerUpdater debrisUpdater;
    // The tick's step: the updater's share of the fragments drift, turn and age, and those
    // whose lifetime is spent are released, in the order of the visits.
    void Update();

    // One fragment of the mesh at the entity's place and facing, the entity's owner's, in the
    // orbit body (nothing without one).
    void SpawnDebris(Entity* entity, Entity* orbitBody, const Char* meshName);

private:
    std::vector<Entity*> visits;
};

class SpatialSystem : public GalaxyMemberSystem {
public:
    using GalaxyMemberSystem::GalaxyMemberSystem;
    ~SpatialSystem();
    void AddEntity(Entity* entity);
    // A released entity with a spatial part leaves the list and the queue.
    void RemoveEntity(Entity* entity, EntityRemovalReason reason);
    // Every 10 ticks the render snapshot of every entity: over the queue as a parallel loop
    // with "Use Optimizations" (directly for a single entity), else serially over the list.
    void Update();

    GalaxyEntityList m_Entities;
    std::deque<Entity*> queue;

private:
    // Where each entity stands in the list and in the queue, so that a release walks neither.
    ListPositions<GalaxyEntityList> positions;
    QueuePositions<std::deque<Entity*>> queuePositions;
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
    // Every squad takes the basis of its first fighter that is out, or of its carrier while
    // none is out or the carrier is jumping.
    void Update();
    GalaxyEntityList squadOwners;
    // The same list as an array, for the owners' step: what each owner's step will do is
    // told on the parallel loop (the galaxy tells the array of each change it makes).
    ListArray<GalaxyEntityList> ownerArray;
    // The owners' plans of the step, one for each item of the array.
    std::vector<uint8_t> ownerPlans;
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

class StarSystem : public PeriodicGalaxySystem, public SettingsCallback {
public:
    explicit StarSystem(Galaxy* galaxy) : PeriodicGalaxySystem(galaxy, 50, 0.5f) {}
    ~StarSystem() { UnregisterSettingsCallback(); }
    StarSystem(const StarSystem&) = delete;
    StarSystem& operator=(const StarSystem&) = delete;

    // While the galaxy is started, a change of "UseColoredSkybox" or "UseDeepSpaceSkybox"
    // chooses every star's skybox again (from the second stream, so lock step is untouched)
    // and loads it.
    void RegisterSettingsCallback();
    void UnregisterSettingsCallback();
    void OnSettingChanged(int index) override;

private:
    bool isSettingsCallback = false;
};

class StarBaseSystem : public PeriodicGalaxySystem {
public:
    explicit StarBaseSystem(Galaxy* galaxy) : PeriodicGalaxySystem(galaxy, 50, 0.5f) {}
    // On due ticks, each starbase in list order: its mesh choice, its construction and its
    // scuttle countdown; only a functional one (finished, alive, not disabled) then advances
    // its upgrades.
    void Update(int tick);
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
    // At its period: every living, finished module's mesh step and, while it is functional,
    // its mine timer; then every module's scuttle step.
    void Update(int tick);
    // Every 10 ticks for a functional module: it turns to its target or the target of the
    // ability it is using, keeps its facing to its planet and spins when it spins constantly.
    void UpdateModule(Entity* module, float elapsedSeconds);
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
    // The event handed to the triggers of the galaxy the entity lives in; nothing for an
    // entity outside a galaxy.
    static void HandleEventOfEntity(int type, Entity* entity, Entity* secondEntity);
    // The sum of every trigger's checksum, vector by vector.
    uint32_t ComputeCheckSum() const;
    // A vector by its place in the order above (0 to 3).
    std::vector<Entity*>& GetVector(int vector) { return this->*kVectors[vector]; }
    const std::vector<Entity*>& GetVector(int vector) const { return this->*kVectors[vector]; }

    std::vector<Entity*> gameStartTriggers;   // the game's start
    std::vector<Entity*> playerTriggers;      // a player defeated, research finished
    std::vector<Entity*> entityTriggers;      // an entity's death, a buff gained or lost
    std::vector<Entity*> entityTypeTriggers;  // an entity of a type dead or created

private:
    static constexpr std::vector<Entity*> TriggerSystem::* kVectors[kVectorCount] = {
        &TriggerSystem::gameStartTriggers, &TriggerSystem::playerTriggers, &TriggerSystem::entityTriggers,
        &TriggerSystem::entityTypeTriggers};
};


}  // namespace Zorv
