// The galaxy's collision passes: every planet's gravity well, then every star's, after the
// physics step of the same tick.
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/collision_shape_pass.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

// Planets come before stars, and UpdateCollisions visits the wells in exactly this order. The ship
// physics compares a fresh list with its stored one to decide whether to regroup, so a changed
// order also forces a regrouping.
std::vector<Entity*> DynamicsSystem::GetGravityWells() const {
    std::vector<Entity*> wells;
    if (galaxy == nullptr) return wells;
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* body : galaxy->GetEntityListOfType(type)) wells.push_back(body);
    }
    return wells;
}

void DynamicsSystem::UpdateCollisions(int tick) {
    if (galaxy == nullptr || tick % 10 != 0) return;
    const std::vector<Entity*> wells = GetGravityWells();
    const IRigidBody::MassReductionPass masses(galaxy->GetPlayerResearchLookup());
    // True means the wells have already had this tick's steps side by side; going on to the loop
    // would step them twice.
    if (RunGravityWellCollisionStepsSideBySide(wells, tick)) return;
    for (Entity* body : wells) {
        {
            // The flag is true at every fifth run: at ticks 50 and 100, but not at 60. The inner
            // braces end the scope before the collision passes start.
            const PathShapesReadScope read(tick % 50 == 0);
            RefreshCollisionShapes(body);
        }
        // StepCollisions then ResolveCollisions, through one index of the well's positions.
        RunGravityWellCollisionPasses(body, tick);
    }
}

void DynamicsSystem::RefreshCollisionShapes(Entity* orbitBody) { UpdateGravityWellShapes(orbitBody); }

void DynamicsSystem::StepCollisions(Entity* orbitBody, float elapsedSeconds) {
    StepGravityWellCollisions(orbitBody, elapsedSeconds);
}

void DynamicsSystem::ResolveCollisions(Entity* orbitBody, float elapsedSeconds) {
    // Without a time system the tick counts as 0.
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    ResolveGravityWellCollisions(orbitBody, tick, elapsedSeconds);
}

}  // namespace Zorv
