/*
 * Finds how far a mesh reaches in a direction, and answers the mesh-or-icon question by comparing
 * an entity's camera distance with a threshold built from its render radius.
 */
#include "game/entity/interfaces/mesh.h"

#include "engine/debug/assert.h"
#include "engine/math/primitives.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"

namespace Zorv {

float GetMeshSurfaceDistance(const Mesh& mesh, const Matrix33& orientation, const Vector3& direction) {
    const float radius = mesh.GetData().GetBoundingRadius();
    const Vector3 inwards = (-direction) * orientation;
    Ray ray;
    // Starts two radii out, beyond the bounding sphere. With radius 10 and a unit direction the
    // origin lies 20 from the centre, and a hit at t = 13 is a surface distance of 7.
    ray.Origin = inwards * (-2.0f * radius);
    ray.Direction = inwards;
    float t = -1.0f;
    int32_t triangle = -1;
    return mesh.IntersectRay(&t, &triangle, ray) ? (ray.Origin + inwards * t).GetLength() : radius;
}

namespace {
const VisibilityDistanceData* g_InstalledDistances = nullptr;
}  // namespace

void SetVisibilityDistances(const VisibilityDistanceData* distances) { g_InstalledDistances = distances; }

const VisibilityDistanceData* GetVisibilityDistances() {
    if (g_InstalledDistances != nullptr) return g_InstalledDistances;
    // Null while the constants are not started, so callers must test the result.
    if (g_GameplayConstants == nullptr || !g_GameplayConstants->IsStartedUp()) return nullptr;
    return &g_GameplayConstants->GetVisibilityDistanceData();
}

bool UpdateIsMeshShownByDistance(const Entity* entity, MeshVisibilityHelper& helper, int camera, float multiplier,
                                 float extraDistance) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return helper.GetInfo(camera).isMeshShown;
    // A render radius of 50, a multiplier of 20 and an extra distance of 100 give a threshold of
    // 1100.
    const float threshold = render->GetRenderRadius() * multiplier + extraDistance;
    return helper.UpdateIsMeshShown(camera, render->GetDistanceToCamera(camera), threshold);
}

void IMesh::RenderWithoutMesh(int) { ZV_ASSERT_MSG(false, u"false"); }

float IMesh::GetMeshBoundingRadius() const {
    const Mesh* mesh = GetMesh();
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != NULL");
    return mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

}  // namespace Zorv
