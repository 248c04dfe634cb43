#include "game/entity/interfaces/combat/damage.h"

#include "engine/debug/assert.h"

namespace Zorv {

void IDamage::TakeDamage(bool* hitsHull, bool* hitsShields, Entity*, const DamageInfo&, float, float, bool, bool,
                         bool) {
    ZV_ASSERT_MSG(false, u"IDamage::TakeDamage is not built");
    if (hitsHull != nullptr) *hitsHull = false;
    if (hitsShields != nullptr) *hitsShields = false;
}

}  // namespace Zorv
