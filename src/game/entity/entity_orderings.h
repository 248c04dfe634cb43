// Small search and order objects over entities and mesh points: the nearest entity of a
// list walk and the order of a mesh's points by distance from a reference point. Their
// fields are set by the caller; each is applied to one entity or to a pair.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/mesh/mesh.h"

namespace Zorv {

class Entity;

// The group type of an entity, a small number ranking kinds of entities (a band box keeps only
// the highest kind, and it is the second key of the display order): 3 for an orbit body; -1
// for anything else while there is no active player; 1 another player's entity friendly to
// the active player, 2 an unfriendly one; then 4 outlaw, 5 minor faction, 13 squad, 14 combat
// unit (titan, capital ship, combat frigate, mobile starbase), 7 titan factory, 8 civilian
// module, 11 tactical module, 12 immobile starbase, 6 module constructor, 10 starbase
// constructor, 9 colony or envoy frigate, else 0.
int GetEntityGroupType(const Entity* entity);

// A frigate whose role list holds Colony (IsEnvoyFrigate, beside the frigate part, the same
// for Envoy).
bool IsColonyFrigate(const Entity* entity);

// The order in which entity lists are shown: fleets first, then the higher group type (an
// empire-window node before other kinds), then by kind-dependent keys with the entity ID last;
// finally a capital ship, a titan and the owner's flagship each come before the others. Not
// a strict weak ordering (two capital ships are each "before" the other): it is given only
// to List::Sort's merge sort. The selection and the empire window leave planetsByOwnerOnly
// off, the pip clouds set it.
struct EntityDisplayOrder {
    bool planetsByOwnerOnly = false;

    bool operator()(const Entity* a, const Entity* b) const;
};

// The part of the display order for two player-owned entities that are not both planets:
// the active player's first, then friends of the active player, then the lower owner index;
// of one owner, titans and capital ships by outlaw flag and experience level, frigates by
// outlaw flag, mobility and base credits, then by definition and ID.
struct OwnedEntityDisplayOrder {
    bool operator()(const Entity* a, const Entity* b) const;
};

// Whether the entity is a frigate whose definition lists the role among its roles.
struct IsFrigateOfRole {
    int role = -1;  // a FrigateRoleType value

    bool operator()(const Entity* entity) const;
};

// Applied to every entity of a range in list order: keeps the strictly nearest one to
// `from`. The caller seeds bestDistance (and best); on equal distances the earlier entity
// stays, and an empty range leaves the seeds as they were.
struct FindNearestEntity {
    const Entity* from = nullptr;
    bool subtractRadii = false;
    float bestDistance = 0.0f;
    Entity* best = nullptr;

    void operator()(Entity* entity);
};

// True when point i of the mesh is strictly nearer to the reference point than point j.
// An index outside the mesh's points is reported and reads a throw-away point.
struct MeshPointDistanceOrder {
    Vector3 referencePoint;
    const Mesh::Data* mesh = nullptr;

    bool operator()(int i, int j) const;
};

}  // namespace Zorv
