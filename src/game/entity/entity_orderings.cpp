#include "game/entity/entity_orderings.h"

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "game/entity/entity.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/interfaces/ships/frigate.h"

namespace Zorv {

bool IsFrigateOfRole::operator()(const Entity* entity) const { return IsFrigateWithRole(entity, role); }

void FindNearestEntity::operator()(Entity* entity) {
    const float distance = GetDistanceBetweenEntities(from, entity, subtractRadii);
    if (bestDistance > distance) {
        bestDistance = distance;
        best = entity;
    }
}

namespace {

float PointDistance(const Mesh::Data& mesh, const Vector3& reference, int index) {
    const DynamicArray<Mesh::Point>& points = mesh.GetPoints();
    ZV_ASSERT_MSG(points.IsIndexValid(index), u"IsIndexValid(i)");
    if (!points.IsIndexValid(index)) return 0.0f;
    const Vector3& position = points[index].Position;
    const float dx = position.x - reference.x;
    const float dy = position.y - reference.y;
    const float dz = position.z - reference.z;
    return Math::SqrtChecked(dx * dx + dy * dy + dz * dz);
}

}  // namespace

bool MeshPointDistanceOrder::operator()(int i, int j) const {
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != nullptr");
    if (mesh == nullptr) return false;
    const float di = PointDistance(*mesh, referencePoint, i);
    const float dj = PointDistance(*mesh, referencePoint, j);
    return dj > di;
}

}  // namespace Zorv
