// The cannon shells' flight: every 10 ticks each shell gains speed, moves along the line to
// its target and hits once a step carried it past the target.
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/cannon_shell.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/types/ships/cannon_shell_def.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

void CannonShellSystem::Update(float elapsedSeconds) {
    // An impact releases its shell, which leaves the list: walk a copy.
    std::vector<Entity*> shells;
    for (Entity* shell : cannonShells) shells.push_back(shell);
    for (Entity* shell : shells) {
        ICannonShell* part = shell->GetICannonShellPtr();
        ISpatial* spatial = shell->GetISpatialPtr();
        if (part == nullptr || spatial == nullptr) continue;
        // A shell left without a target (a saved one named no planet or star) has nowhere to
        // go: it ends at once instead of drifting for the rest of the game.
        if (part->target == nullptr) {
            part->Impact(nullptr);
            continue;
        }
        if (part->def != nullptr) {
            const float faster = part->speed + elapsedSeconds * part->def->acceleration;
            part->speed = faster < part->def->maxSpeed ? faster : part->def->maxSpeed;
        }
        Vector3 d = GetVectorBetweenEntities(shell, part->target);
        d.Normalize();
        const GalaxyPosition moved(spatial->basis.Pos, d * part->speed);
        ZV_ASSERT_MSG(moved.IsFinite(), u"pos.IsFinite()");
        if (moved.IsFinite()) spatial->basis.Pos = moved;
        Vector3 d2 = GetVectorBetweenEntities(shell, part->target);
        d2.Normalize();
        // A step that carried the shell past its target is the hit.
        if (Vector3::Dot(d2, d) < 0.0f) part->Impact(part->target);
    }
}

}  // namespace Zorv
