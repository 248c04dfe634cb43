#include "game/entity/interfaces/buffs/buff_container.h"

#include "game/entity/entity.h"

namespace Zorv {

bool IBuffContainer::AreAbilitiesDisabled() const {
    if (owner == nullptr || owner->GetIAbilityContainerPtr() == nullptr) return false;
    if (boolModifiers[BuffEntityBoolModifierType::DisableAbilitiesUltimate]) return true;
    return boolModifiers[BuffEntityBoolModifierType::DisableAbilities] &&
           !boolModifiers[BuffEntityBoolModifierType::ImmuneToNonUltimateDisable];
}

}  // namespace Zorv
