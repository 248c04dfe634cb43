#include "game/entity/interfaces/ships/entry_vehicle.h"

#include "engine/render/mesh/mesh.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

float IEntryVehicle::GetMaxEffectDistance() const {
    if (target == nullptr) return 0.0f;
    const ISpatial* spatial = target->GetISpatialPtr();
    const IMesh* mesh = target->GetIMeshPtr();
    const float spatialRadius = spatial != nullptr ? spatial->radius : 0.0f;
    const float meshRadius =
        mesh != nullptr && mesh->GetMesh() != nullptr ? mesh->GetMesh()->GetData().GetBoundingRadius() : 0.0f;
    return 0.75f * (spatialRadius - meshRadius);
}

}  // namespace Zorv
