// Small search and order objects over entities and mesh points: the nearest entity of a
// list walk and the order of a mesh's points by distance from a reference point. Their
// fields are set by the caller; each is applied to one entity or to a pair.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/mesh/mesh.h"

namespace Zorv {

class Entity;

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
