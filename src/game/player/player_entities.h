// What a player owns, detects and has travelled, and which names its next capital ships and
// starbases take. The lists are references to the galaxy's entities, in insertion order, each
// entity at most once. Here: the lists, the name indexes, the stored form, the checksum and
// the release of references; the owner-change classification joins with the entity parts
// (ships, planet modules, trade ports and their gravity wells) it reads.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/datastructures/list_positions.h"

namespace Zorv {

class Entity;
class IPlayer;

class PlayerEntities : public Archivable {
public:
    using EntityList = List<Entity*>;
    static constexpr int kListCount = 17;
    static constexpr int kMaxNames = 512;
    using NameIndexList = FixedVector<int, kMaxNames>;

    PlayerEntities();
    // Asserts that every reference has been let go ("homePlanet == NULL", "ownedFleets.Size() == 0", ...).
    virtual ~PlayerEntities();
    PlayerEntities(const PlayerEntities&) = delete;
    PlayerEntities& operator=(const PlayerEntities&) = delete;

    // The entry at the counter modulo the list's size, then the counter grows; -1 (counter
    // unchanged) for an empty list.
    int GetNextCapitalShipNameIndex();
    int GetNextStarBaseNameIndex();

    // The release itself (phase 1) drops the entity from the detected, travelled and owned
    // lists and the two pointers; phase 0 changes nothing.
    void OnEntityReleased(const Entity* entity, int phase);
    // After the entity's owner changed from previousOwnerIndex: when that was this player the
    // entity leaves its owned lists, when its owner is now this player it joins them (both:
    // removed and added again). Capital ships, frigates, planets, fleets, starbases and
    // titans have one list each; an active trade port, a resource extractor or a refinery
    // also keeps its gravity well listed while any of the player's others lies in it, and
    // refreshes the player's trade chain, economy rates or research tiers.
    void OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex, IPlayer& player);
    // Registers an owned entity whose trade-port value is not zero: listed once with its
    // gravity well, and the player's trade chain refreshed.
    void AddTradePort(Entity* entity, IPlayer& player);
    // Takes a listed trade port off the list (its gravity well too when no other port lies
    // in it) and refreshes the player's trade chain; an unlisted entity changes nothing.
    void RemoveTradePort(Entity* entity, IPlayer& player);
    // Whether the entity has a trade-port part with a value other than 0.
    static bool IsActiveTradePort(const Entity* entity);
    // Whether the player of the index detects the entity now: an orbit body by the player's
    // record of it being stamped in the latest sensor pass; an entity inside a well by that
    // well being detected; otherwise a ship (not a laden cargo ship) the player owns or has
    // detected in flight; anything else never.
    bool IsEntityDetected(const Entity* entity, int playerIndex) const;
    // Whether the entity is a planet connection that the player has travelled as a wormhole.
    bool HasTravelledWormHoleConnection(const Entity* connection) const;
    // The sensor system's pass fills the detected lists afresh; an entry already there (or a
    // ship without a hyperspace part) is reported and not added again. A caller that knows the
    // ship is not listed yet (the pass, which empties the list and meets each jumping ship
    // once) says so, and the list is not searched.
    void AddDetectedOrbitBody(Entity* orbitBody);
    void AddDetectedShip(Entity* ship, bool knownUnlisted = false);

    // Appended to the list: the owned frigates whose definition lists the role, or that have
    // an attack they can use.
    void GetOwnedFrigatesOfRoleType(EntityList& outList, int roleType) const;
    void GetOwnedAttackCapableFrigates(EntityList& outList) const;
    // The player's requests queued at the ship builders of its planets and of every star:
    // titans, capital ships, and the frigates of the race's group for a role.
    int GetQueuedTitanCount(const IPlayer& player) const;
    int GetQueuedCapitalShipCount(const IPlayer& player) const;
    int GetQueuedFrigateCountOfRoleType(const IPlayer& player, int roleType) const;
    // Owned planet modules that are not dead, of a role (only functional ones when asked;
    // without includeMinorFaction those a minor faction holds are left out), or functional
    // ones of a module slot type.
    int GetOwnedPlanetModuleCount(int roleType, bool functionalOnly, bool includeMinorFaction) const;
    int GetFunctionalPlanetModuleCountOfSlotType(int slotType) const;
    // Stores the home planet (or none); a planet set for the local player posts the
    // home-planet-changed message. Every owned planet then measures its jumps to its owner's
    // home planet again.
    void SetHomePlanet(Entity* planet, bool isLocalPlayer);
    // Empties every list and clears both pointers.
    void Clear();
    // The owned capital ships that no minor faction owns (their tax income is the player's).
    int GetNonMinorFactionCapitalShipCount() const;

    uint32_t ComputeCheckSum() const;

    // "homePlanet", "m_pFlagship", the seventeen lists, the two name lists with their
    // counters (the starbase values are labelled with the count key), "maxOwnedPlanetsCount",
    // "hasTravelledStarLane". Read inside a saved game's read (references resolve afterwards).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The lists in their stored order, with their keys.
    EntityList& GetList(int i) { return this->*kListMembers[i]; }
    static const Char* GetListKey(int i);

    Entity* homePlanet = nullptr;
    Entity* m_pFlagship = nullptr;
    EntityList ownedFleets;
    EntityList ownedPlanets;
    EntityList ownedResourceExtractorPlanets;
    EntityList ownedTradePortOrbitBodies;
    EntityList ownedRefineryPlanets;
    EntityList ownedFrigates;
    EntityList ownedCapitalShips;
    EntityList ownedTitans;
    EntityList ownedPlanetModules;
    EntityList ownedResourceExtractors;
    EntityList ownedTradePorts;
    EntityList ownedRefineries;
    EntityList ownedStarBases;
    EntityList travelledWormHoleConnections;
    EntityList detectedOrbitBodies;
    EntityList detectedShips;
    EntityList phaseGateEndPoints;
    NameIndexList capitalShipRandomNameIndex;
    int capitalShipNameIndex = 0;
    NameIndexList starBaseRandomNameIndex;
    int starBaseNameIndex = 0;
    int maxOwnedPlanetsCount = 0;
    bool hasTravelledStarLane = false;

private:
    FixedVector<EntityList*, kListCount> Lists();
    // Where each entity stands in each list, so that a release (of every ship, weapon and buff
    // of a large fight, for every player) does not walk them all.
    ListPositions<EntityList> m_Positions[kListCount];
    // The lists in their saved order.
    static EntityList PlayerEntities::* const kListMembers[kListCount];
    // A listed trade port, extractor or refinery that goes takes its gravity well off the
    // well list unless another of the same kind lies in it.
    void DropWellsOf(const Entity* entity);
};

}  // namespace Zorv
