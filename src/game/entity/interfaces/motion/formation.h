// Formations: a group of ships kept in fixed places relative to a leader. The formation
// entity's part holds the members and the leader and lays the members out in ranks and
// groups; each member's part holds its place (an offset in the formation's frame) and
// whether it jumps together with the formation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

class Archive;
class Entity;
class IFormationDefinition;
class IFormationMemberDefinition;

// Whether a goes before b when a group chooses its leader: titans first, then capital ships
// (the higher experience level first), then frigates (the higher weapon damage first), and,
// for formations, starbases after titans; a pair of other kinds is reported and says yes. A
// stable merge sort under this test keeps ships of one kind and value in list order, except
// that of two titans (or starbases) the later comes first.
bool GoesBeforeAsLeader(const Entity* a, const Entity* b, bool withStarBases);

// What the leader test asks of a ship, asked once.
struct LeaderFacts {
    Entity* ship = nullptr;
    bool titan = false;
    bool starBase = false;
    bool capital = false;
    bool frigate = false;
    int experienceLevel = 0;   // a capital ship's
    float weaponDamage = 0.0f;  // a frigate's total weapon damage
    static LeaderFacts Of(Entity* ship);
};
bool GoesBeforeAsLeader(const LeaderFacts& a, const LeaderFacts& b, bool withStarBases);
// The first of the ships in the order the list's stable merge sort gives under the test; null
// for none. The ships' order afterwards is unspecified.
Entity* FirstAsLeader(std::vector<LeaderFacts>& ships, bool withStarBases);

class IFormation {
public:
    using EntityList = Galaxy::EntityList;

    IFormation(Entity* owner, const IFormationDefinition* definition) : owner(owner), definition(definition) {}
    virtual ~IFormation() = default;
    IFormation(const IFormation&) = delete;
    IFormation& operator=(const IFormation&) = delete;

    // Replaces the members by the ships (in their order) led by the leader and lays them
    // out; an empty list empties the formation and releases it.
    void SetShips(Entity* leader, const EntityList& newShips);
    void SetLeader(Entity* newLeader);
    // The ship leaves; an emptied formation is released when asked, a leaderless one gets
    // the first of ChooseLeader's order as its leader (the places stay as they were).
    void RemoveShip(Entity* ship, bool releaseIfEmpty);
    void RemoveAllShips(bool releaseIfEmpty);
    // Gives every member its place: ranks 1500 units apart behind each other, in each a wall
    // of frigate columns with the large ships between blocks of them and titans beyond,
    // centred sideways, all relative to the leader.
    void ComputeOffsets();
    // The formation frame for the forward direction, with the up axis of the leader's orbit
    // body (the leader's own without one).
    Matrix33 GetFormationBasis(const Vector3& forward) const;
    // Whether the member may charge its jump: always unless it moves with the formation;
    // else at least 90 % of the supply weight of the members at its orbit body that are not
    // following (and the leader) faces its jump or is jumping.
    bool IsReadyToJump(const Entity* member) const;

    // The leader of a list: titans first (the later of two), then starbases, then capital
    // ships, then frigates, by the list's stable merge sort; null for an empty list.
    static Entity* ChooseLeader(const EntityList& ships);
    // A single ship leaves its formation (null); two or more fill a new formation entity of
    // the constants' "formationDefName" under the leader. Null when none could be created.
    static Entity* CreateFormation(Entity* leader, const EntityList& ships);
    // The ships' own leader, then a new formation of them.
    static Entity* ReformFormation(const EntityList& ships);

    // "ships", "leader".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;

    Entity* GetOwner() const { return owner; }
    Entity* GetLeader() const { return leader; }
    const EntityList& GetShips() const { return ships; }

private:
    friend class IFormationMember;
    // As RemoveShip; without chooseLeader a leaderless rest keeps the old leader for now
    // (for RemoveAllShips, which empties the formation anyway).
    void RemoveShip(Entity* ship, bool releaseIfEmpty, bool chooseLeader);
    Entity* owner;
    const IFormationDefinition* definition;
    EntityList ships;
    Entity* leader = nullptr;
};

class IFormationMember {
public:
    IFormationMember(Entity* owner, const IFormationMemberDefinition* definition)
        : owner(owner), definition(definition) {}
    virtual ~IFormationMember() = default;
    IFormationMember(const IFormationMember&) = delete;
    IFormationMember& operator=(const IFormationMember&) = delete;

    // Leaves the present formation (released when emptied) and joins the new one (null for
    // none) with a zero offset.
    void SetFormation(Entity* newFormation);
    Entity* GetFormation() const { return formation; }
    Entity* GetFormationLeader() const;
    // The segment's formation direction, or the member's own forward axis without a segment.
    Vector3 GetFormationDirection(const IOrder::OrderSegment* segment) const;
    // The first of the member's queued orders that carries a formation direction, or null.
    const IOrder::OrderSegment* GetCurrentFormationSegment() const;
    // The offset in the galaxy frame for the formation direction of the member's orders.
    Vector3 GetFormationOffset() const;
    // The offset in the galaxy frame for the segment's direction (forward without one).
    Vector3 GetFormationOffsetForDirection(const IOrder::OrderSegment* segment) const;
    // The leader's position plus the offset; the member's own position outside a formation.
    GalaxyPosition GetFormationPosition() const;
    // The rank from the definition, kept within 0 to 3.
    int GetFormationRank() const;

    // "formation", "moveWithFormation", "offset".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    // In a formation, with both this member and the formation's leader drawn for the main
    // camera in this frame: a light blue line between their drawn positions, relative to the
    // camera's position.
    void DrawDebugLineToLeader(const GalaxyPosition& cameraPosition) const;

    Entity* GetOwner() const { return owner; }

    Vector3 offset;
    bool moveWithFormation = false;
    // The supply slots of the member's definition (titans, capital ships and frigates; the
    // holding class sets it): its weight when the formation tests its readiness to jump.
    float supplySlots = 0.0f;

private:
    friend class IFormation;
    // As SetFormation; without lookForListed the joined formation's list is known not to
    // hold the ship yet.
    void JoinFormation(Entity* newFormation, bool lookForListed);
    Entity* owner;
    const IFormationMemberDefinition* definition;
    Entity* formation = nullptr;
};

}  // namespace Zorv
