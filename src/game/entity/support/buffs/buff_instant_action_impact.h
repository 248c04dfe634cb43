// Where a buff's weapon effect strikes its target, and the weapon effect itself.
#pragma once

#include "game/entity/support/combat/weapon_effect_spawning.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class BuffInstantAction;
class BuffReferenceToEffect;
class Entity;
struct BuffInstantActionParams;

// Where the effect strikes and whether it strikes hull or shields; constructed empty by the
// caller and left so by an impact rule the target does not fit.
struct WeaponEffectImpact {
    bool hitHull = false;
    bool hitShields = false;
    WeaponHitInfo endPoint;
};

// The impact by the definition's rule: the centre (no hull or shield hit); for a damageable
// target a point on its hull or, with shields above 5 %, its shields; for a planet a point on
// its surface or, with bombing absorption, its shield (two simulation draws); or a point
// within the target's radius drawn from the presentation stream. pointOffset is the effect's
// start point on the origin entity (the target or the source by originType).
void ComputeWeaponEffectImpact(WeaponEffectImpact& impact, int impactOffsetType, bool canHitHull, bool canHitShields,
                               Entity* source, Entity* target, const GalaxyPositionOffset& pointOffset, int originType);

// The definition's weapon effect from the source to the target after the delay, starting at
// the point; a beam lasts the buff's TimeElapsed time at the level less the action's delay.
// With a holder the effect is persistent: the beam it made is kept there, so that the buff's
// end stops it.
void PlayWeaponEffect(const BuffInstantActionParams& params, Entity* source, Entity* target,
                          const BuffInstantAction& def, float startDelay, const GalaxyPositionOffset& pointOffset,
                          const GalaxyOrientation& pointOrientation, BuffReferenceToEffect* keepBeamIn = nullptr);

}  // namespace Zorv
