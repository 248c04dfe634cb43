#include "game/entity/interfaces/planets/resource_asteroid.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"

namespace Zorv {

const Mesh::Point* IResourceAsteroid::GetExtractorMeshPoint() const {
    const IMesh* meshPart = ownerEntity != nullptr ? ownerEntity->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr) return nullptr;
    for (const Mesh::Point& point : mesh->GetData().GetPoints()) {
        if (StringLibrary::Compare(point.DataString.CStr(), kExtractorMeshPointName) == 0) return &point;
    }
    return nullptr;
}

}  // namespace Zorv
