/*
 * Decides what a mine may go for and which entities count as mines. CanTarget passes a target
 * through two gates in turn, the target filter of the ability in slot 0 and the check of the move
 * part, and both must agree. IsSpaceMineEntity stands apart and looks only at the entity's parts.
 */
#include "game/entity/interfaces/combat/space_mine.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

bool ISpaceMine::CanTarget(const Entity* target) const {
    if (target == nullptr || owner == nullptr) return false;
    const IAbilityContainer* abilities = owner->GetIAbilityContainerPtr();
    Entity* first = abilities != nullptr ? abilities->GetAbility(0) : nullptr;
    const IAbility* ability = first != nullptr ? first->GetIAbilityPtr() : nullptr;
    const IAbilityDef* abilityDef = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    // Each lookup above passes a null on, so this one test covers a missing container, an empty
    // slot and an entity without an ability part. It is reported and the target refused.
    ZV_ASSERT_MSG(abilityDef != nullptr, u"abilityWithTargetFilter != 0");
    if (abilityDef == nullptr) return false;
    const TargetRangeInfo noRange{0.0f, TargetRangeType::None};
    if (!abilityDef->m_buffApplyAction.targetFilter.IsValidTarget(owner, TargetFilterSupport::GetOwnerPlayer(owner),
                                                                   owner, target, false, false, noRange)) {
        return false;
    }
    const IMove* move = owner->GetIMovePtr();
    // Zero is the result that permits the move. An owner without a move part can target nothing.
    return move != nullptr && move->CheckMoveToTarget(target, false, false) == 0;
}

bool IsSpaceMineEntity(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetISpaceMinePtr() != nullptr) return true;
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    return module != nullptr && module->GetDefinition() != nullptr &&
           module->GetDefinition()->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE;
}

}  // namespace Zorv
