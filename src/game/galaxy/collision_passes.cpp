// The galaxy's collision passes: every planet's gravity well, then every star's, after the
// physics step of the same tick.
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

void DynamicsSystem::UpdateCollisions(int tick) {
    if (galaxy == nullptr) return;
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* body : galaxy->GetEntityListOfType(type)) RunGravityWellCollisionStep(body, tick);
    }
}

}  // namespace Zorv
