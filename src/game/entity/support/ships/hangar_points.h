// The hangar points of a carrier mesh: the indices of the mesh points named exactly "Hangar",
// in mesh point order, at most ten. One record per mesh, shared by every carrier that uses
// the mesh; it is filled by the first carrier set up on it and emptied when the last one lets
// it go.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace Zorv {

class Mesh;

struct SquadOwnerMeshDefData {
    static constexpr int kMaxHangarPoints = 10;

    FixedVector<int, kMaxHangarPoints> hangarPointIndices;
    int setupReferenceCount = 0;
};

// One hangar point in the carrier's frame.
struct HangarPoint {
    Matrix33 orientation;
    Vector3 position;
};

// The name a mesh point must carry, compared exactly (ordinal, case-sensitive).
inline constexpr const char16_t* kHangarPointName = u"Hangar";

// Appends the hangar points of the mesh to the record (which must be empty); at most ten.
void CollectHangarPoints(const Mesh& mesh, SquadOwnerMeshDefData& record);

// The shared record of a mesh, made on first use; stable until the mesh's record is dropped.
SquadOwnerMeshDefData* GetHangarPointRecord(const Mesh* mesh);
// Forgets the record of a mesh once no carrier holds it any more.
void DropHangarPointRecord(const Mesh* mesh);
// How many meshes have a record now.
int GetHangarPointRecordCount();

}  // namespace Zorv
