/*
 * Constructs a weapon entity by handing its definition to Entity.
 */
#include "game/entity/types/combat/weapon.h"

#include "game/entity/types/storeless_defs.h"

namespace Zorv {

Weapon::Weapon(const WeaponDef* def) : Entity(def) {}

}  // namespace Zorv
