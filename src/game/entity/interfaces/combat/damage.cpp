#include "game/entity/interfaces/combat/damage.h"

#include "engine/debug/assert.h"

namespace Zorv {

float IDamage::GetHullPointsFraction() const {
    if (!(maxHullPoints > 0.0f)) return 0.0f;
    const float fraction = hullPoints / maxHullPoints;
    return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

void IDamage::TakeDamage(bool* hitsHull, bool* hitsShields, Entity*, const DamageInfo&, float, float, bool, bool,
                         bool) {
    ZV_ASSERT_MSG(false, u"IDamage::TakeDamage is not built");
    if (hitsHull != nullptr) *hitsHull = false;
    if (hitsShields != nullptr) *hitsShields = false;
}

}  // namespace Zorv
