// Fleets: ships of one owner grouped under a leader, whose other ships keep station on it in
// a formation. The fleet entity's part holds the ships, the leader and the cohesion range;
// each ship's part names its fleet and whether it joins fleets by itself.
#pragma once

#include "game/galaxy/galaxy.h"
#include "game/player/ui_simulation_value.h"

namespace Zorv {

class Archive;
class BrushRef;
class Entity;
class IFleetDefinition;
class IFleetMemberDefinition;

class IFleet {
public:
    using EntityList = Galaxy::EntityList;

    IFleet(Entity* owner, const IFleetDefinition* definition);
    virtual ~IFleet() = default;
    IFleet(const IFleet&) = delete;
    IFleet& operator=(const IFleet&) = delete;

    void AddShip(Entity* ship);
    void AddShipAndUpdateFormation(Entity* ship);
    // The ship leaves; an emptied fleet is released when asked, a leaderless one is led by
    // the best of the rest.
    void RemoveShip(Entity* ship, bool releaseIfEmpty);
    void RemoveAllShips(bool releaseIfEmpty);
    // Replaces the ships (each leaving its former fleet) and sets the leader; an empty list
    // empties and releases the fleet.
    void SetShips(Entity* newLeader, const EntityList& newShips, bool withUserInterface);
    // The leader; the fleet takes the leader's owner, and the formation follows.
    void SetLeader(Entity* newLeader);
    // Re-forms the leader's formation with the fleet's ships and lets the others stop
    // following their targets.
    void UpdateFormation();

    // Among the ships at the orbit body with most of them: titans first (the later of two),
    // then capital ships, then frigates, by the list's stable merge sort; null for none.
    static Entity* ChooseLeader(const EntityList& ships);
    // Of the orbit bodies the ships see themselves at, in list order, the first one with the
    // most ships.
    static Entity* GetOrbitBodyWithMostShips(const EntityList& ships);
    static void GetShipsAtOrbitBody(EntityList& out, const EntityList& ships, const Entity* orbitBody);
    // Fewer than two ships, or all in fleets of the first ship's leader.
    static bool AreAllInOneFleet(const EntityList& ships);
    // A fleet without user interface (a computer player's) of the ships that see themselves at
    // the orbit body, from the constants' "fleetDefName"; null when none are there or no fleet
    // could be created.
    static Entity* CreateFleetAtOrbitBody(Entity* orbitBody, const EntityList& ships);

    Entity* GetOwner() const { return owner; }
    Entity* GetLeader() const { return leader; }
    const EntityList& GetShips() const { return ships; }

    // A fleet shown to the user whose new leader led another fleet takes that fleet's icon and
    // its empire-window state; any other one takes the leader owner's next fleet icon index.
    void AssignIconIndex(const Entity* newLeader);
    // The leader owner's race fleet icon at iconIndex modulo their number; null without an
    // owner or icons.
    const BrushRef* GetFleetIcon() const;
    // "ships", "leader", then (after the owner's pip clouds) "iconIndex", "cohesionRange" and
    // "hasUserInterface" (saved games from 40 on).
    void ReadMembers(Archive& archive);
    void WriteMembers(Archive& archive) const;
    void ReadSettings(Archive& archive);
    void WriteSettings(Archive& archive) const;

    int cohesionRange;
    // The cohesion ranges the local player's commands will set, oldest first.
    DynamicVector<int> cohesionRangeQueue;
    int iconIndex = 0;
    bool hasUserInterface = true;

private:
    friend class IFleetMember;
    Entity* owner;
    const IFleetDefinition* definition;
    EntityList ships;
    Entity* leader = nullptr;
};

class IFleetMember {
public:
    IFleetMember(Entity* owner, const IFleetMemberDefinition* definition);
    virtual ~IFleetMember() = default;
    IFleetMember(const IFleetMember&) = delete;
    IFleetMember& operator=(const IFleetMember&) = delete;

    // Leaves the present fleet (released when emptied) and joins the new one (null for none).
    void SetFleet(Entity* newFleet);
    Entity* GetFleet() const { return fleet; }
    Entity* GetFleetLeader() const;
    bool IsFleetLeader() const;
    bool IsFollowingFleetLeader() const;

    // For each fleet ship of the joining ship's class (titans, capital ships) 1, and between
    // frigates the roles they share.
    static int GetFleetCompatibility(const Entity* ship, const Entity* fleet);
    // A new or arriving ship that joins fleets by itself joins the most compatible fleet led
    // by a ship of its owner in its gravity well (with every score 0, the largest); true when
    // it joined. Module constructors, working cargo ships, starbase constructors, ships of a
    // player the computer plays, outlaws and minor factions' ships never join.
    static bool TryAutoJoinFleet(Entity* ship);
    // Ships ordered without their fleet's leader leave the fleet, unless the order takes
    // them to the leader's orbit body.
    static void LeaveFleetsForOrder(const Galaxy::EntityList& ships, const Entity* target);

    // For a ship of the local player: the first of the user interface's hot-key groups that
    // holds exactly the fleet's ships receives the ship too.
    static void AddToMatchingHotKeyGroup(Entity* ship, const Galaxy::EntityList& fleetShips);

    // "fleet", "isAutoJoinFleetEnabled".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // In a fleet, with both this ship and its leader drawn for the main camera in this frame:
    // a light blue line between their drawn positions, relative to the camera's position.
    void DrawDebugLineToLeader(const GalaxyPosition& cameraPosition) const;

    Entity* GetOwner() const { return owner; }

    bool isAutoJoinFleetEnabled;
    // The values of the local player's auto-join switches on their way.
    UISimulationValue<bool> autoJoinFleetQueue;

private:
    friend class IFleet;
    Entity* owner;
    const IFleetMemberDefinition* definition;
    Entity* fleet = nullptr;
};

}  // namespace Zorv
