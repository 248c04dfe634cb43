#include "game/entity/interfaces/mesh.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"

namespace Zorv {

void IMesh::RenderWithoutMesh(int) { ZV_ASSERT_MSG(false, u"false"); }

float IMesh::GetMeshBoundingRadius() const {
    const Mesh* mesh = GetMesh();
    ZV_ASSERT_MSG(mesh != nullptr, u"mesh != NULL");
    return mesh != nullptr ? mesh->GetData().GetBoundingRadius() : 0.0f;
}

}  // namespace Zorv
