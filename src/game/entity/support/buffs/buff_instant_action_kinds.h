// The shared steps of the instant actions that hand buffs on, and the dispatch of those kinds
// for the performer.
#pragma once

#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class BuffInstantAction;
class Entity;
struct BuffInstantActionParams;
struct BuffInstantActionRunState;

// The definition's buff to the owner, with the params' target, range 0 and no delay.
void ApplyBuffToOwner(const BuffInstantActionParams& params, const BuffInstantAction& def);
// The definition's buff to the target without a filter test, with the range at the level.
void ApplyBuffToTargetUnfiltered(const BuffInstantActionParams& params, Entity* lastSpawner, Entity* target,
                                 float startDelay, const BuffInstantAction& def);
// Where a weapon effect between the two starts: an attach point of the targetter, or a point
// around the target; the entity's own frame (space 0) unless the point was turned from the
// up axis of the target's orbit body (space 1). The default without weapon effects.
GalaxyPositionOffset ComputeWeaponEffectPointOffset(const Entity* targetter, const Entity* target,
                                                    const BuffInstantAction& def, bool useSimulationRandom);
// The time a travelling buff takes to the receiver: the gap between owner and receiver (or
// between the weapon effect's start point and the receiver's edge) over the travel speed.
float ComputeTravelStartDelay(const BuffInstantActionParams& params, const Entity* receiver, const BuffInstantAction& def);
// The definition's buff to the receiver, starting when the shot would arrive.
void ApplyBuffWithTravel(const BuffInstantActionParams& params, Entity* receiver, const BuffInstantAction& def,
                         bool staggerEffect);
// Moves the owner along the line to its target until it stands the stop offset from the
// target's edge; nothing across gravity wells or toward a target in a jump.
void PerformTeleportTowardsTarget(const BuffInstantActionParams& params, const BuffInstantAction& def);

bool PerformBuffGrantingKind(const BuffInstantAction& def, BuffInstantActionRunState& state,
                             const BuffInstantActionParams& params);

}  // namespace Zorv
