// The simulated world of one game as its entities see it: it owns every live entity, keeps
// one list per entity type, hands out entity identifiers (from 0, never reused within a
// game) and creates and destroys entities only at its two processing points. A created
// entity joins its type's list at the next ProcessCreatedEntities; a released one stays
// alive and listed until the next ProcessReleasedEntities.
//
// Its member systems keep their own entity lists, filled and emptied through the galaxy at
// the processing points; Update runs their steps in the fixed order of the tick.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/archive/archive.h"
#include "engine/datastructures/flat_value_table.h"
#include "engine/datastructures/list.h"
#include "engine/datastructures/list_array.h"
#include "engine/datastructures/list_positions.h"
#include "engine/math/galaxy_position.h"
#include "game/entity/entity_type.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/galaxy/path_finder.h"
#include "game/galaxy/market.h"

namespace Zorv {

class BuffSystem;
class Entity;
class EntityDefName;
class IPlayerResearchLookup;
class OrbitBodyKnowledge;
class File;
class Galaxy;
class PlayerSystem;
class PlayerOrbitBodyKnowledge;
class GalaxyPlayerResearch;

// Creates a new game's content from its setup: creates the entities, processes them and
// computes the spatial bounds once the stars exist. Installed by galaxy creation.
class IGalaxyGenerator {
public:
    virtual void Generate(Galaxy& galaxy, const GalaxySetup& setup) = 0;

protected:
    ~IGalaxyGenerator() = default;
};
IGalaxyGenerator* GetGalaxyGenerator();
void SetGalaxyGenerator(IGalaxyGenerator* generator);

// Told the number of every step of the galaxy update that runs (diagnosis and tests).
class IGalaxyStepTrace {
public:
    virtual void OnStep(int step) = 0;

protected:
    ~IGalaxyStepTrace() = default;
};

class Galaxy : public Archivable {
public:
    using EntityListTag = GalaxyEntityListTag;
    using EntityList = GalaxyEntityList;

    // The periods of the galaxy update's steps, in ticks; 1 is every tick.
    struct UpdateStep {
        int number;
        int period;
        const Char* name;
    };
    static constexpr int kUpdateStepCount = 45;
    static const UpdateStep kUpdateSteps[kUpdateStepCount];
    // The elapsed seconds that steps of each period pass on: 0.1 for 10 ticks (one unit below
    // 0.1f, bits 0x3DCCCCCC), 0.5 for 50 and 1.0 for 100.
    static const float kElapsedEvery10;
    static const float kElapsedEvery50;
    static const float kElapsedEvery100;

    // Builds its player system.
    Galaxy();
    virtual ~Galaxy();
    Galaxy(const Galaxy&) = delete;
    Galaxy& operator=(const Galaxy&) = delete;

    // A new entity of the named definition, given this galaxy and the next identifier
    // (unless a saved game is being read, whose reader sets both); null when the name has no
    // definition or its type no entity class, after the reports.
    Entity* CreateEntity(const EntityDefName& name);
    // Queues the entity for destruction at the next ProcessReleasedEntities (once).
    void ReleaseEntity(Entity* entity);
    bool IsEntityReleased(const Entity* entity) const;

    // Registers every entity created since the last call (and those created meanwhile).
    void ProcessCreatedEntities();
    // Unregisters and destroys every released entity, and those their release queues.
    void ProcessReleasedEntities();
    // Takes the entity out of every system that keeps it, in the fixed order of the removal
    // steps (reason Dead when it died, Released when it is about to be destroyed).
    void RemoveEntityFromSystems(Entity* entity, EntityRemovalReason reason);

    // After the entity changed hands (previousOwnerIndex its owner before): every attacker
    // forgets it as a target, every player's owned lists follow the change, and the records
    // of the gravity well it lies in file it under its new owner.
    void OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex);
    // After an alliance between two players changed: every attacker drops the targets that
    // are no longer its enemies, and every orbit body sorts its entities into friendly and
    // enemy lists again.
    void OnAllianceChanged();

    // Starts the galaxy for a game that a saved game is read into.
    void StartUp();
    // Starts a new game from the setup and generates its content, then the hyperspace node.
    void StartUpFromSetup(const GalaxySetup& setup);
    // Ends the game: every entity goes, identifiers restart at 0, the setup is the default.
    void ShutDown(bool isEndOfGame);

    // One tick of the galaxy's systems in their fixed order; background only moves orbits.
    void Update(bool backgroundOnly);
    void SetStepTrace(IGalaxyStepTrace* trace) { m_StepTrace = trace; }

    // The centre of the stars and the radius that holds them all.
    void ComputeSpatialBounds();
    // The sound update of the moving sounds: every entity of the moving-sound list brings its
    // playing sound to what its state calls for (the sound system asks for it every 50 ticks).
    void UpdateMovingSounds();
    float GetSpatialRadius() const { return m_SpatialRadius; }
    const GalaxyPosition& GetCenter() const { return m_Center; }

    // The synchronisation checksum: full adds the systems' state and every entity's own
    // checksum, reduced adds every entity's placement.
    uint32_t GetCheckSum(bool full) const;
    // Adds every entity's own, spatial, damage and order checksum to the four sums.
    void GetEntityCheckSums(int32_t& checkSum, int32_t& spatial, int32_t& damage, int32_t& order) const;
    // The readable breakdown of the checksum, from "Galaxy:%d" to "CombinedEntities:%d".
    void PrintCheckSums(File* file) const;

    // The galaxy section of a saved game: its setup and players, every entity by ascending
    // identifier with its own record, the next identifier and the systems. Reading creates
    // the entities under their saved identifiers (inside the load's UID map) and fails,
    // reported, on an unknown definition, a negative or repeated identifier, a next
    // identifier not above the largest one or a count the file cannot hold; what was read is
    // then released. False from ReadSection in that case.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    bool ReadSection(Archive& archive);
    // Once a saved game is read and its references resolved, in this order: the weapons are
    // laid on their meshes and linked to their definitions again and the updaters take their
    // positions back; the buff containers and players rebuild what follows from their saved
    // state; everything owned shows its owner's colour.
    void OnSavedGameLoaded();
    // Makes the hyperspace node the one the game's read, whatever the saved reference named.
    void CheckSavedHyperspaceNode();
    void RefreshBuffsAndPlayersAfterLoad();
    void UpdateAllPlayerColors();


    // The live, registered entity with the identifier, or null (also while it is released).
    Entity* FindEntityById(int id) const;

    // The ability system's step of the 50-tick update: every ability of the galaxy, in list
    // order, performs its passive action or advances its cooldown at the current game tick.
    void UpdateAbilitySystem();

    // The capital ship system's step of the 100-tick update: every capital ship, in list order,
    // whose bought level has had its time gains that level.
    void UpdateCapitalShipSystem();
    // The space-mine step of the 100-tick update: every mine's activation delay counts down
    // by a second, then its scuttle step.
    void UpdateSpaceMines();
    // Every 10 ticks: each entry vehicle's flight step.
    void UpdateEntryVehicles();
    // Every 100 ticks: each frigate's scuttle count-down, its mesh choice and its relationship
    // change with 1.0.
    void UpdateFrigates();
    // The module step of every 10 ticks: each living module whose construction is finished
    // turns (PlanetModuleSystem::UpdateModule).
    void UpdatePlanetModules();
    // Every cargo ship of the cargo system takes one step of its trip, in list order.
    void UpdateCargoShips();

    // --- Buffs: the buff system commits added buffs in ProcessCreatedEntities, takes released
    // buffs out of their containers and runs the buff pass (every 50 ticks, 0.5 s).
    BuffSystem* GetBuffSystem() const { return m_BuffSystem; }
    void UpdateBuffSystem();
    // --- end of buffs

    void ReleaseAllEntitiesOfType(EntityType::Enum type);
    // Releases the entity types that own the others, in their fixed order.
    void ReleaseAllEntities();

    // Asserts that the galaxy is stopped and empty.
    void Clear() const;
    // Every entity in type order (0 to 46), each list in its order.
    void GatherEntities(EntityList& out) const;

    const EntityList& GetEntityListOfType(EntityType::Enum type) const;
    const EntityList& GetCreatedEntities() const { return m_CreatedEntities; }
    const EntityList& GetReleasedEntities() const { return m_ReleasedEntities; }
    int GetNextEntityID() const { return m_NextEntityID; }
    // The largest next entity ID a saved game may carry (and the bound of the IDs it holds):
    // a game that goes on from it still has about a billion IDs to hand out.
    static constexpr int kMaxSavedNextEntityID = 1 << 30;

    // The lifecycle flags that the game's start, end and saved-game read set.
    bool IsStartedUp() const { return m_IsStartedUp; }
    void SetIsStartedUp(bool startedUp) { m_IsStartedUp = startedUp; }
    bool IsInReadContents() const { return m_isInReadContents; }
    void SetIsInReadContents(bool reading) { m_isInReadContents = reading; }
    bool IsReleasingAll() const { return m_IsReleasingAll; }
    // Starts the identifiers of a new game from 0.
    void ResetNextEntityID() { m_NextEntityID = 0; }
    // Where the identifiers go on from (a test's stand-in for a long game).
    void SetNextEntityID(int id) { m_NextEntityID = id; }

    // The registry of this galaxy's players; exists from construction on.
    PlayerSystem* GetPlayerSystem() const { return m_PlayerSystem; }
    // The tutorial runner's record of what the player has done.
    GalaxyTutorial& GetTutorial() { return m_Tutorial; }
    const GalaxyTutorial& GetTutorial() const { return m_Tutorial; }

    // The research of the players as the entities' rules ask for it: the galaxy's own,
    // answered from its player system, unless another is installed; installing null goes
    // back to the galaxy's own.
    const IPlayerResearchLookup* GetPlayerResearchLookup() const { return m_PlayerResearch; }
    void SetPlayerResearchLookup(const IPlayerResearchLookup* players);

    // What the players know of the orbit bodies, for the planet predicates and the graph
    // searches: the galaxy's own, answered from its players, unless another is installed;
    // installing null goes back to the galaxy's own.
    const OrbitBodyKnowledge* GetOrbitBodyKnowledge() const { return m_OrbitBodyKnowledge; }
    void SetOrbitBodyKnowledge(const OrbitBodyKnowledge* knowledge);

    // The dead entities and their death sequences.
    DamageSystem& GetDamageSystem() { return m_DamageSystem; }
    RandomEventSystem& GetRandomEventSystem() { return m_randomEventSystem; }

    // The planet an occupation victory is fought over; null when none.
    Entity* GetOccupationVictoryPlanet() const { return m_OccupationVictoryPlanet; }
    void SetOccupationVictoryPlanet(Entity* planet) { m_OccupationVictoryPlanet = planet; }

    GalaxySetup& GetGalaxySetup() { return m_galaxySetup; }
    const GalaxySetup& GetGalaxySetup() const { return m_galaxySetup; }
    bool IsPathFinderInUpdate() const { return pathFinder.IsCacheEnabled(); }
    PathFinder& GetPathFinder() { return pathFinder; }
    void SetStopLoadingScreenOnUpdate(bool stop) { m_StopLoadingScreenOnUpdate = stop; }

    // The last squad request a carrier of this galaxy took: the squad definition's name and
    // registry index and the requesting player (not saved).
    struct SquadRequestRecord {
        bool isSet = false;
        FixedString<256> squadDefName;
        int squadDefIndex = -1;
        int playerIndex = -1;
    };
    SquadRequestRecord lastSquadRequest;

    // The member systems, in the order they are built.
    GalaxySetup m_galaxySetup;
    PipCloudContainerSystem m_PipCloudContainerSystem{this};
    DamageSystem m_DamageSystem{this};
    Entity* m_OccupationVictoryPlanet = nullptr;
    AbilitySystem m_AbilitySystem{this};
    AntiMatterPoolSystem m_AntiMatterPoolSystem{this};
    AttackSystem m_AttackSystem{this};
    BombPlanetSystem m_BombPlanetSystem{this};
    CannonShellSystem m_CannonShellSystem{this};
    CapitalShipSystem m_CapitalShipSystem{this};
    DynamicsSystem m_DynamicsSystem{this};
    EntryVehicleSystem m_EntryVehicleSystem{this};
    FrigateSystem m_FrigateSystem{this};
    MoveSystem m_MoveSystem{this};
    OrbitSystem m_OrbitSystem{this};
    GalaxyTutorial m_Tutorial{this};
    OrderSystem m_OrderSystem{this};
    PlanetSystem m_PlanetSystem{this};
    SensorSystem m_SensorSystem{this};
    AIUpdateSystem m_AIUpdateSystem{this};
    DebrisSystem m_DebrisSystem{this};
    SpatialSystem m_SpatialSystem{this};
    SoundPositionSystem m_SoundPositionSystem{this};
    SquadSystem m_SquadSystem{this};
    SpaceMineSystem m_SpaceMineSystem{this};
    StarSystem m_StarSystem{this};
    StarBaseSystem m_StarBaseSystem{this};
    CargoSystem m_CargoSystem{this};
    PirateRaidSystem m_pirateRaidSystem{this};
    PlanetModuleSystem m_planetModuleSystem{this};
    TriggerSystem m_triggerSystem{this};
    RandomEventSystem m_randomEventSystem{this};
    // The routes over the orbit bodies.
    PathFinder pathFinder{this};
    Market m_Market{this};
    MarketStats m_MarketStats{this};

private:
    // Joins the entity to its type's list and to every system its parts call for.
    void AddEntityToSystems(Entity* entity);
    // The walks of RemoveEntityFromSystems that let go of every reference to the entity that
    // goes: the attackers' targets, the queued damage's dealers, the movers' segments and the
    // order queues. The entity's kept referrers, or else every item of the walks at once on
    // the parallel loop, are asked whether they refer to the entity; the walks then visit only
    // the items found, in list order, as long as nothing could have changed an answer (see
    // galaxy_removal_walks.cpp).
    enum RemovalWalkKind { AttackerWalk, DealerWalk, MoverWalk, OrderWalk, RemovalWalkCount };
    struct RemovalWalk {
        bool active = false;
        // Left out: the entity's death made this walk and nothing has named the entity since
        // (see Entity::GetLetGoWalks); it runs after all, one by one, should a part name it
        // before its turn.
        bool letGo = false;
        // The walked list's change count when its items were asked.
        uint32_t changes = 0;
        // The items that referred to the entity, in list order.
        std::vector<Entity*> found;
    };
    using RemovalWalks = RemovalWalk[RemovalWalkCount];
    void FindRemovalReferences(const Entity* entity, RemovalWalks& walks);
    // The walks' items all asked at once (given: the items of each walk, null for a walk not
    // asked; none given: every active walk not left out).
    void FindAskedRemovalReferences(const Entity* entity, RemovalWalks& walks, const std::vector<Entity*>* const* given);
    // For an entity whose referrers are kept (ReferenceWatch): those of the kind that are in
    // the walk's list and refer to it, in list order; false when the referrers are not kept.
    bool FindKeptRemovalReferences(const Entity* entity, RemovalWalkKind kind, std::vector<Entity*>& found);
    // The rank of an item in the walk's list (see ListPositions::RankOf); false when the item
    // is not listed.
    bool RankRemovalItem(RemovalWalkKind kind, const Entity* item, uint64_t& rank);
    bool CanRankRemovalItems(RemovalWalkKind kind);
    // An item joins the list of the walk: the dead entities it names keep no mark of that
    // walk (it may have named them before they died, when it was not listed).
    void ForgetLetGoWalksNamedBy(Entity* item, RemovalWalkKind kind);
    // Reports any item of the left-out walks that still refers to the entity.
    void CheckLetGoWalks(const Entity* entity, const RemovalWalks& walks);
    // The walk of its kind; only for a walk that was asked (active).
    void WalkRemovalReferences(Entity* entity, RemovalWalkKind kind, const RemovalWalk& walk);
    // The steps of Update in normal mode; Trace tells the step trace.
    void UpdateSteps(int tick);
    // Keep the identifier index in step with the type lists.
    void IndexEntityId(Entity* entity, int type);
    void ForgetEntityId(const Entity* entity);
    void Trace(int step) const;
    uint32_t GetSpatialCheckSum() const;
    // The game-end checks of the tick (not in a preview, a tutorial, or with the debug
    // value "IgnoreWinLostConditions").
    bool AreGameEndChecksDue() const;

    bool m_isInReadContents = false;
    bool m_StopLoadingScreenOnUpdate = false;
    bool m_IsReleasingAll = false;
    bool m_IsStartedUp = false;
    int m_NextEntityID = 0;
    EntityList m_EntityListOfType[EntityType::Count];
    // Where each entity stands in its type list: a released entity leaves the list without a
    // walk of it (thousands of weapons and frigates in a large fight).
    ListPositions<EntityList> m_TypeListPositions[EntityType::Count];
    // The type lists as arrays, for the passes over every entity (or every entity of a type)
    // on the parallel loop: the tick's spatial checksum, the frigates' step.
    mutable ListArray<EntityList> m_TypeArrays[EntityType::Count];
    // The frigates' step: what each frigate's step will do, told side by side.
    struct FrigatePlan {
        // A frigate counting down its scuttling takes its whole step in turn, as told nothing.
        bool scuttling = false;
        bool hasMesh = false;
        // Its mesh entry follows from the definition and the criteria player alone.
        bool meshByPlayerResearch = false;
        int currentMesh = 0;
        const void* meshDefinition = nullptr;
        const IPlayer* meshPlayer = nullptr;
        bool changesRelationship = false;
        IFrigate::RelationshipChange change;
    };
    std::vector<FrigatePlan> m_FrigatePlans;
    // The same for the attackers', movers' and orders' lists of the systems.
    ListPositions<EntityList> m_AttackerPositions;
    ListPositions<EntityList> m_MoverPositions;
    ListPositions<EntityList> m_OrderPositions;
    // And for the planet bombers', antimatter pools', moving sounds' and squad owners' lists.
    ListPositions<EntityList> m_BomberPositions;
    ListPositions<EntityList> m_AntiMatterPoolPositions;
    ListPositions<EntityList> m_SoundPositions;
    ListPositions<EntityList> m_SquadOwnerPositions;
    // The same lists as arrays, for the removal walks' questions on the parallel loop.
    ListArray<EntityList> m_AttackerArray;
    ListArray<EntityList> m_MoverArray;
    ListArray<EntityList> m_OrderArray;
    // The removal walks' answers, one for each item asked.
    std::vector<uint8_t> m_RemovalAnswers;
    // The kept referrers of the entity that goes, and those listed with their ranks.
    std::vector<Entity*> m_RemovalReferrers;
    std::vector<std::pair<uint64_t, Entity*>> m_RemovalRanks;
    // The dead entities whose mark of their death's walks may stand, until their release.
    std::vector<Entity*> m_LetGoEntities;
    // The listed entities by identifier, kept with the type lists, so a lookup by identifier
    // does not walk every list. Only looked up, never walked.
    std::unordered_map<int, Entity*> m_EntityById;
    EntityList m_CreatedEntities;
    EntityList m_ReleasedEntities;
    // The same entities as the release queue, for its membership test.
    FlatValueTable<const Entity*, bool> m_ReleasedSet;
    // Entities destroyed and not yet made again in their storage: a saved game may name one
    // entity in two owners' lists, and the second owner's release must not reach it.
    FlatValueTable<const Entity*, bool> m_DestroyedEntities;
    float m_SpatialRadius = 0.0f;
    GalaxyPosition m_Center;
    const IPlayerResearchLookup* m_PlayerResearch = nullptr;
    const OrbitBodyKnowledge* m_OrbitBodyKnowledge = nullptr;
    // The knowledge and the research answered from this galaxy's players.
    PlayerOrbitBodyKnowledge* m_PlayerKnowledge = nullptr;
    GalaxyPlayerResearch* m_OwnPlayerResearch = nullptr;
    IGalaxyStepTrace* m_StepTrace = nullptr;
    PlayerSystem* m_PlayerSystem = nullptr;
    BuffSystem* m_BuffSystem = nullptr;
};

}  // namespace Zorv
