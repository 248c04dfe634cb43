/*
 * Ties entity type values to the classes that implement them, so it has to name both the
 * definition class and the running class. Ability, buff, weapon and trigger get a pair under one
 * shared type value; the two halves of a pair must keep using the same value.
 */
#include "game/entity/entity_pool.h"
#include "game/entity/types/orders/trigger.h"
#include "game/entity/types/abilities/ability.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/entity/types/combat/weapon.h"
#include "game/entity/types/register_types.h"
#include "game/entity/types/storeless_defs.h"

namespace Zorv {

void RegisterAbilityAndBuffDefClasses() {
    RegisterEntityDefClass<AbilityDef>(EntityType::Ability);
    RegisterEntityClass<Ability, AbilityDef>(EntityType::Ability);
    RegisterEntityDefClass<BuffDef>(EntityType::Buff);
    RegisterEntityClass<Buff, BuffDef>(EntityType::Buff);
    RegisterEntityDefClass<WeaponDef>(EntityType::Weapon);
    RegisterEntityClass<Weapon, WeaponDef>(EntityType::Weapon);
    RegisterEntityDefClass<TriggerDef>(EntityType::Trigger);
    RegisterEntityClass<Trigger, TriggerDef>(EntityType::Trigger);
    // These two types get a definition class only; no entity class is registered for them here.
    RegisterEntityDefClass<PlanetConnectionDef>(EntityType::PlanetConnection);
    RegisterEntityDefClass<FormationDef>(EntityType::Formation);
}

}  // namespace Zorv
