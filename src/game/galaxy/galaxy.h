// The simulated world of one game as its entities see it: it owns every live entity, keeps
// one list per entity type, hands out entity identifiers (from 0, never reused within a
// game) and creates and destroys entities only at its two processing points. A created
// entity joins its type's list at the next ProcessCreatedEntities; a released one stays
// alive and listed until the next ProcessReleasedEntities.
//
// The galaxy's systems, its tick and its saved-game record join this class as they are
// built; until then registration is the type lists alone.
#pragma once

#include "engine/datastructures/list.h"
#include "game/entity/entity_type.h"
#include "game/galaxy/damage_system.h"

namespace Zorv {

class Entity;
class EntityDefName;
class IPlayerResearchLookup;
class OrbitBodyKnowledge;
class PlayerSystem;

// Why an entity leaves the galaxy's systems: it died but still exists, or it is about to be
// destroyed.
enum class EntityRemovalReason { Dead = 0, Released = 1 };

class Galaxy {
public:
    struct EntityListTag {};
    // Every entity list of the galaxy takes its nodes from one pool of 1,000,000 nodes.
    using EntityList = List<Entity*, ListNodeFactory_Pool<Entity*, 1000000, EntityListTag, 1>>;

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
    // Takes the entity out of every system that keeps it (today the effect system, which
    // drops the effects that refer to it when it is released).
    void RemoveEntityFromSystems(Entity* entity, EntityRemovalReason reason);

    // The live, registered entity with the identifier, or null (also while it is released).
    Entity* FindEntityById(int id) const;

    // The ability system's step of the 50-tick update: every ability of the galaxy, in list
    // order, performs its passive action or advances its cooldown at the current game tick.
    void UpdateAbilitySystem();

    void ReleaseAllEntitiesOfType(EntityType::Enum type);
    // Releases the entity types that own the others, in their fixed order.
    void ReleaseAllEntities();

    // Asserts that the galaxy is stopped and empty.
    void Clear() const;

    const EntityList& GetEntityListOfType(EntityType::Enum type) const;
    const EntityList& GetCreatedEntities() const { return m_CreatedEntities; }
    const EntityList& GetReleasedEntities() const { return m_ReleasedEntities; }
    int GetNextEntityID() const { return m_NextEntityID; }

    // The lifecycle flags that the game's start, end and saved-game read set.
    bool IsStartedUp() const { return m_IsStartedUp; }
    void SetIsStartedUp(bool startedUp) { m_IsStartedUp = startedUp; }
    bool IsInReadContents() const { return m_isInReadContents; }
    void SetIsInReadContents(bool reading) { m_isInReadContents = reading; }
    bool IsReleasingAll() const { return m_IsReleasingAll; }
    // Starts the identifiers of a new game from 0.
    void ResetNextEntityID() { m_NextEntityID = 0; }

    // The players of this galaxy as the buff and antimatter formulas see them; null until
    // the galaxy has a player system.
    // The registry of this galaxy's players; exists from construction on.
    PlayerSystem* GetPlayerSystem() const { return m_PlayerSystem; }

    const IPlayerResearchLookup* GetPlayerResearchLookup() const { return m_PlayerResearch; }
    void SetPlayerResearchLookup(const IPlayerResearchLookup* players) { m_PlayerResearch = players; }

    // What the players know of the orbit bodies, for the planet predicates and the graph
    // searches; null until the player subsystem hands it over.
    const OrbitBodyKnowledge* GetOrbitBodyKnowledge() const { return m_OrbitBodyKnowledge; }
    void SetOrbitBodyKnowledge(const OrbitBodyKnowledge* knowledge) { m_OrbitBodyKnowledge = knowledge; }

    // The dead entities and their death sequences.
    DamageSystem& GetDamageSystem() { return m_DamageSystem; }

    // The planet an occupation victory is fought over; null when none.
    Entity* GetOccupationVictoryPlanet() const { return m_OccupationVictoryPlanet; }
    void SetOccupationVictoryPlanet(Entity* planet) { m_OccupationVictoryPlanet = planet; }

private:
    // Joins the entity to its type's list (the first registration step of every entity).
    void AddEntityToSystems(Entity* entity);

    bool m_isInReadContents = false;
    bool m_IsReleasingAll = false;
    bool m_IsStartedUp = false;
    int m_NextEntityID = 0;
    EntityList m_EntityListOfType[EntityType::Count];
    EntityList m_CreatedEntities;
    EntityList m_ReleasedEntities;
    const IPlayerResearchLookup* m_PlayerResearch = nullptr;
    const OrbitBodyKnowledge* m_OrbitBodyKnowledge = nullptr;
    PlayerSystem* m_PlayerSystem = nullptr;
    DamageSystem m_DamageSystem;
    Entity* m_OccupationVictoryPlanet = nullptr;
};

}  // namespace Zorv
