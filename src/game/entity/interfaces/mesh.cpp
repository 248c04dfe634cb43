#include "game/entity/interfaces/mesh.h"

#include "engine/debug/assert.h"
#include "engine/math/primitives.h"
#include "engine/render/mesh/mesh.h"

namespace Zorv {

float GetMeshSurfaceDistance(const Mesh& mesh, const Matrix33& orientation, const Vector3& direction) {
    const float radius = mesh.GetData().GetBoundingRadius();
    const Vector3 inwards = (-direction) * orientation;
    Ray ray;
    ray.Origin = inwards * (-2.0f * radius);
    ray.Direction = inwards;
    float t = -1.0f;
    int32_t triangle = -1;
    return mesh.IntersectRay(&t, &triangle, ray) ? (ray.Origin + inwards * t).GetLength() : radius;
}

void IMesh::RenderWithoutMesh(int) { ZV_ASSERT_MSG(false, u"false"); }

float IMesh::GetMeshBoundingRadius() const {
    const Mesh* mesh = GetMesh();
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != NULL");
    return mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

}  // namespace Zorv
