// The galaxy's collision passes: every planet's gravity well, then every star's, after the
// physics step of the same tick.
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

void DynamicsSystem::UpdateCollisions(int tick) {
    if (galaxy == nullptr || tick % 10 != 0) return;
    std::vector<Entity*> wells;
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* body : galaxy->GetEntityListOfType(type)) wells.push_back(body);
    }
    RunGravityWellCollisionSteps(wells, tick);
}

}  // namespace Zorv
