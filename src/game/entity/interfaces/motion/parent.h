// The parent part of an entity that holds others in the galaxy's tree (a star its planets, a
// gravity well the ships, starbases, squads, modules and asteroids in it, a squad its
// fighters). It sorts its children into lists by kind, so that a gravity well can be asked
// for its capital ships or sensor ships without a scan.
#pragma once

#include <cstdint>
#include <vector>

#include "game/entity/interfaces/motion/child.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Archive;
class AllPlayerOrbitBodyInfo;
class Entity;
struct IParentLists;

// A capital ship, squad, starbase or titan, or a frigate that is not a working cargo ship.
bool IsSensorShipEntity(const Entity* entity);

class IParent {
public:
    using EntityList = Galaxy::EntityList;

    explicit IParent(Entity* owner) : m_owner(owner) {}
    // Takes every child out (clearing its parent), also those held in no list.
    virtual ~IParent();
    IParent(const IParent&) = delete;
    IParent& operator=(const IParent&) = delete;

    void AddChild(Entity* child);
    void RemoveChild(Entity* child);

    // Rebuilds the fighters list from the squads' trees and returns it.
    const EntityList& GetFighters();
    // Appends the fighters GetFighters lists, in its order, leaving every list untouched (no
    // pooled list is made, so wells may do this side by side).
    void AppendFighters(std::vector<Entity*>& out) const;
    // The owner planet's modules; an empty list when the owner is no planet.
    const EntityList& GetPlanetModules() const;
    // Appends every descendant, depth first, each before its own descendants; each level's
    // dead children after its living ones when includeDead is set.
    void GetDescendants(EntityList& out, bool includeDead) const;
    // The same without the orbit bodies of the first level (those further down are kept).
    void GetDescendantsExceptOrbitBodies(EntityList& out, bool includeDead) const;

    // The capital ships and titans among the children, in the children's order, from the
    // kind lists; false (out untouched) when the children cannot be ranked (one is listed
    // twice) or a kind list names one that is not among them.
    bool GetCapitalShipsAndTitansInOrder(std::vector<Entity*>& out);

    const EntityList& GetChildren() const { return m_children; }
    const EntityList& GetPlanets() const { return planets; }
    const EntityList& GetCapitalShips() const { return capitalShips; }
    const EntityList& GetTitans() const { return titans; }
    const EntityList& GetSpaceMines() const { return spaceMines; }
    const EntityList& GetSquads() const { return squads; }
    const EntityList& GetStarBases() const { return starBases; }
    const EntityList& GetCapitalShipsAndFrigatesAndStarBases() const { return capitalShipsAndFrigatesAndStarBases; }
    const EntityList& GetSensorShips() const { return sensorShips; }
    const EntityList& GetResourceAsteroids() const { return resourceAsteroids; }
    const EntityList& GetDeadChildren() const { return deadChildren; }

    // The eleven saved lists; reading appends (references resolve after the saved game).
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // The sum of the identifiers in the eleven saved lists.
    uint32_t GetCheckSum() const;
    // After a saved game's references resolve: drops from the saved lists every entry that
    // does not name this parent's owner as its parent (null, no child part, another parent or
    // none), reported; the count dropped.
    int DropChildrenOfOthers();
    // After a saved game's references resolve: a child that names this parent's owner but is
    // in none of its lists (a dead child without death effects is never saved in one) is held
    // as unlisted, so that its parent pointer never outlives this part.
    void KeepNamingChild(Entity* child);

    Entity* GetOwner() const { return m_owner; }

    // The orbit body's per-player records of the owner, which list what each player owns and
    // may attack among the children, when it has them; null while the part is being destroyed
    // (the owner's other parts are gone by then).
    AllPlayerOrbitBodyInfo* OwnerRecords() const;

private:
    friend struct IParentLists;
    void AddToKindLists(Entity* child);
    void RemoveFromKindLists(Entity* child);

    Entity* m_owner;
    bool m_isParentBeingDestroyed = false;
    EntityList m_children;
    EntityList planets;
    EntityList capitalShips;
    EntityList titans;
    EntityList spaceMines;
    EntityList squads;
    EntityList fighters;
    EntityList starBases;
    EntityList capitalShipsAndFrigatesAndStarBases;
    EntityList sensorShips;
    EntityList resourceAsteroids;
    EntityList deadChildren;
    // Dead children added without death effects: in no saved list, but their parent pointer
    // names this owner, so it is cleared when the owner goes. Not saved.
    EntityList unlistedChildren;
    // Where the children stand in the three longest lists (a well holds thousands of ships),
    // so that one that goes leaves them without a walk.
    ListPositions<EntityList> childPositions;
    ListPositions<EntityList> capitalShipsAndFrigatesAndStarBasesPositions;
    ListPositions<EntityList> sensorShipPositions;
    // The dying children (many in a long battle), which a ship that dies is first looked
    // for among.
    ListPositions<EntityList> deadChildPositions;
};

}  // namespace Zorv
