// The range and target filter of an ability: found in its own action or, when that action
// only applies a buff, in the actions of that buff, a few buffs deep.
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"

namespace Zorv {
namespace {

// The definition of the buff the action applies; null without a name or without such a
// buff definition in the game's registry.
const IBuffDef* AppliedBuffDef(const BuffInstantAction& action) {
    if (!action.buffType.IsValid()) return nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    const EntityDef* def = registry != nullptr ? registry->GetEntityDefByName(action.buffType) : nullptr;
    if (def == nullptr || def->type != EntityType::Buff) return nullptr;
    return &static_cast<const BuffDef*>(def)->buffDef;
}

bool QualifiesForRange(const BuffInstantAction& action) {
    using K = BuffInstantActionType;
    const int kind = action.buffInstantActionType;
    return action.HasRange() || kind == K::ApplyBuffToTargetsInRadius || kind == K::ApplyBuffToTargetsInRadiusWithTravel ||
           kind == K::ApplyBuffToTargetsInRadiusWithChainTravel || kind == K::CreateStarBase;
}

template <class Result, class Qualifies, class Take>
void Search(bool& found, Result& result, const BuffInstantAction& action, int depth, Qualifies qualifies, Take take) {
    if (depth >= 3 || found) return;
    if (qualifies(action)) {
        found = true;
        result = take(action);
        return;
    }
    const IBuffDef* buff = AppliedBuffDef(action);
    if (buff == nullptr) return;
    for (const BuffInstantAction& inner : buff->instantActions) Search(found, result, inner, depth + 1, qualifies, take);
    for (const BuffPeriodicAction& periodic : buff->periodicActions) {
        Search(found, result, periodic.instantAction, depth + 1, qualifies, take);
    }
}

}  // namespace

void IAbilityDef::FindActionRange(bool& found, BuffLevelFloatTable& result, const BuffInstantAction& action, int depth) {
    Search(found, result, action, depth, QualifiesForRange, [](const BuffInstantAction& a) { return a.range; });
}

void IAbilityDef::FindActionTargetFilter(bool& found, TargetFilter& result, const BuffInstantAction& action, int depth) {
    Search(
        found, result, action, depth, [](const BuffInstantAction& a) { return a.targetFilter.m_IsLoaded; },
        [](const BuffInstantAction& a) { return a.targetFilter; });
}

}  // namespace Zorv
