#include "game/entity/interfaces/combat/damage.h"

#include <algorithm>

#include "engine/debug/assert.h"

namespace Zorv {

float IDamage::GetHullPointsFraction() const {
    if (!(maxHullPoints > 0.0f)) return 0.0f;
    const float fraction = hullPoints / maxHullPoints;
    return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

void IDamage::AddHullPoints(float amount) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"addHullPoints >= 0.0f");
    if (!(amount >= 0.0f)) return;
    hullPoints += amount;
}

void IDamage::AddShieldPoints(float amount, float restorationScalar) {
    ZV_ASSERT_MSG(amount >= 0.0f, u"addShieldPoints >= 0.0f");
    const float scaled = amount * restorationScalar;
    if (!(scaled >= 0.0f)) return;
    shieldPoints = std::min(shieldPoints + scaled, maxShieldPoints);
}

void IDamage::TakeDamage(bool* hitsHull, bool* hitsShields, Entity*, const DamageInfo&, float, float, bool, bool,
                         bool) {
    ZV_ASSERT_MSG(false, u"IDamage::TakeDamage is not built");
    if (hitsHull != nullptr) *hitsHull = false;
    if (hitsShields != nullptr) *hitsShields = false;
}

void IDamage::Kill(Entity* killer, bool playDeathEffects) {
    if (IsDead) return;
    IsDead = true;
    shouldPlayDeathEffects = playDeathEffects;
    OnDeath(killer);
}

}  // namespace Zorv
