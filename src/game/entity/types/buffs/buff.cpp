/*
 * Constructs a buff, passing IBuff null when there is no definition.
 */
#include "game/entity/types/buffs/buff.h"

#include "game/entity/types/buffs/buff_def.h"

namespace Zorv {

Buff::Buff(const BuffDef* def) : Entity(def), IBuff(this, def != nullptr ? &def->buffDef : nullptr) {}

}  // namespace Zorv
