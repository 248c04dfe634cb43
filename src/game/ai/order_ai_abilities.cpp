// The order AI's ability steps: spending titan upgrade points and capital-ship ability
// points, casting abilities whose auto-cast is on, switching toggled self-buffs off again, and
// a space mine's chase of its target.
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "game/ai/order_routines.h"
#include "game/ai/player_ai.h"
#include "game/core/action_grid_validation.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv {

namespace {

// At most this many upgrades enter the draw; a ninth that could also be upgraded is passed over
// for this step.
constexpr int kMaxTitanUpgradeCandidates = 8;
constexpr int kHighestSetupPlayerIndex = 9;
// IMove::CheckMoveToTarget's answer for a mine's target beyond its start range.
constexpr int kMoveBeyondMineStartRange = 7;

// Without a core it answers 0, the first candidate. Callers index a vector with the result, so
// they must check that the vector is not empty first.
int DrawIndex(int count) { return g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomIndex(count) : 0; }

// Goes from the slot to the ability's entity and from there to its ability part. An owner without
// abilities, an empty slot and an entity without the part all give null, so callers can walk every
// slot with one check.
IAbility* AbilityAt(const Entity* owner, int slot) {
    const IAbilityContainer* container = owner != nullptr ? owner->GetIAbilityContainerPtr() : nullptr;
    Entity* entity = container != nullptr ? container->GetAbility(slot) : nullptr;
    return entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
}

const Entity* OwnerPlayerEntity(const Entity* entity) { return GetPlayerOwner(entity); }

// Whether a mine may go on following the target: the mine would take it up now, or only the
// move check's start range refuses it. (A target cannot be both beyond the start range and
// still acceptable, so without the second case a chase would never be given up at the follow
// range.)
bool IsStillFollowable(const Entity* mine, const ISpaceMine& part, const Entity* target) {
    // The mine's own test comes first; the rest handles only a target that it has just refused.
    if (part.CanTarget(target)) return true;
    const IMove* move = mine->GetIMovePtr();
    // Any other answer of the move check means the refusal was not about the start range, so the
    // target counts as lost.
    if (target == nullptr || move == nullptr || move->CheckMoveToTarget(target, false, false) != kMoveBeyondMineStartRange) {
        return false;
    }
    // A mine's ability is expected in slot 0, here and in UpdateSpaceMine.
    const IAbility* ability = AbilityAt(mine, 0);
    const IAbilityDef* definition = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    // The range is left out of the filter because distance is judged separately, against
    // targetMaxFollowRange. Every other condition of the ability's target filter still has to
    // hold.
    const TargetRangeInfo noRange{0.0f, TargetRangeType::None};
    return definition != nullptr &&
           definition->m_buffApplyAction.targetFilter.IsValidTarget(mine, TargetFilterSupport::GetOwnerPlayer(mine), mine,
                                                                   target, false, false, noRange);
}

bool IsUnitAIControlled(const Entity* entity) {
    const Entity* player = OwnerPlayerEntity(entity);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return part != nullptr && part->IsUnitAIControlActive();
}

// Whose points the order AI spends: a computer-controlled player's, a non-player faction's
// (index above the game's ten), outlaw and minor-faction units', and units set to spend on
// their own.
bool SpendsPointsAutomatically(const Entity* owner, bool ownSetting) {
    const Entity* player = OwnerPlayerEntity(owner);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // A unit without an owning player never spends, even with its own setting on.
    if (part == nullptr) return false;
    // Index 9 still counts as a setup player, so its units need one of the other reasons; index 10
    // and above spend in any case.
    return part->IsUnitAIControlActive() || part->GetIndex() > kHighestSetupPlayerIndex ||
           IsOutlawOrMinorFactionOwned(owner) || ownSetting;
}

// Answers of FindAutoCastTarget from 1 to 6 allow the cast; 0 or 7, for example, count as no cast.
bool IsCastable(int result) { return result >= 1 && result <= 6; }

const EntityDef* AbilityDefinitionEntity(const IAbility* ability) {
    const Entity* entity = ability != nullptr ? ability->GetAbilityEntity() : nullptr;
    return entity != nullptr ? entity->GetDef() : nullptr;
}

// A toggled self-buff that is on: its action applies or removes a buff on the owner, and the
// owner carries that buff now.
bool IsToggledOn(const IAbility* ability, const Entity* owner) {
    const IAbilityDef* def = ability->GetAbilityDef();
    // Only this action type takes its buff off again on a second use, which
    // SwitchOffToggleAbilities relies on.
    if (def == nullptr || def->m_buffApplyAction.buffInstantActionType != BuffInstantActionType::ApplyOrRemoveBuffToSelf) {
        return false;
    }
    const IBuffContainer* buffs = owner->GetIBuffContainerPtr();
    return buffs != nullptr && buffs->DoesBuffExist(def->m_buffApplyAction.buffType);
}

// The order names the ability by its definition, the same name GetCurrentAbilityDefName is
// compared with elsewhere. Target and position are passed on as they come, so a null target or a
// kNoPosition vector reaches the order unchanged. Without an order queue or a definition nothing
// is pushed.
void PushAbilityOrderInFront(Entity* owner, const IAbility* ability, Entity* target, const Vector3& position,
                             int clearMode) {
    IOrder* order = owner->GetIOrderPtr();
    const EntityDef* def = AbilityDefinitionEntity(ability);
    if (order == nullptr || def == nullptr) return;
    order->PushUseTargetAbilityAutoOrder(def->name, target, position, clearMode);
}

}  // namespace

// Spends at most one titan upgrade and one ability level per call, so a unit with several points
// uses them up over several slow steps. The titan part does not return early, because the
// capital-ship part is checked on its own afterwards.
void OrderAI::AutoSpendPoints() {
    if (owner == nullptr) return;
    if (ITitan* titan = owner->GetITitanPtr();
        titan != nullptr && titan->m_UnspentUpgradePoints > 0 && OwnerPlayerEntity(owner) != nullptr &&
        SpendsPointsAutomatically(owner, titan->m_IsAutoSpendAbilityPointsEnabled)) {
        const ITitanDefinition* def = titan->GetTitanDefinition();
        const int count = def != nullptr ? static_cast<int>(def->upgradeTypes.size()) : 0;
        std::vector<ITitanUpgrade*> candidates;
        // Bounded by both the definition and the titan's own list, as GetUpgrade is asked by index
        // and the two sizes may differ.
        for (int i = 0; i < count && i < titan->upgrades.Size(); ++i) {
            Entity* upgrade = titan->GetUpgrade(i);
            ITitanUpgrade* part = upgrade != nullptr ? upgrade->GetITitanUpgradePtr() : nullptr;
            if (part == nullptr || static_cast<int>(candidates.size()) >= kMaxTitanUpgradeCandidates) continue;
            if (part->CanUpgradeToNextStage(false, true)) {
                candidates.push_back(part);
            }
        }
        if (!candidates.empty()) candidates[static_cast<size_t>(DrawIndex(static_cast<int>(candidates.size())))]->DoUpgrade();
        // The local player's grid leaves an upgrade page with nothing left to offer.
        const Entity* player = OwnerPlayerEntity(owner);
        const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
        // Runs whether or not an upgrade was bought in this step.
        if (part != nullptr && part->IsActivePlayer()) ValidateActionGridForEntity(owner);
    }

    ICapitalShip* ship = owner->GetICapitalShipPtr();
    if (ship == nullptr || OwnerPlayerEntity(owner) == nullptr ||
        !SpendsPointsAutomatically(owner, ship->m_IsAutoSpendAbilityPointsEnabled)) {
        return;
    }
    int chosen = -1;
    // Starting at -1 means that an ability at level -1 never beats it: such slots only join the
    // candidates and leave chosen at -1.
    int bestLevel = -1;
    std::vector<int> candidates;
    for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
        const IAbility* ability = AbilityAt(owner, slot);
        if (ability == nullptr) continue;
        if (ship->GetCanIncreaseAbilityLevelStatus(slot, false, UISimulationContext::Simulation) !=
            CanIncreaseAbilityLevelStatus::CAN_INCREASE) {
            continue;
        }
        const IAbilityDef* def = ability->GetAbilityDef();
        // An ultimate that can be raised wins at once over anything found in earlier slots.
        if (def != nullptr && def->isUltimateAbility) {
            chosen = slot;
            break;
        }
        const int level = ability->GetLevel(UISimulationContext::Simulation);
        // The highest level wins and ties go to the lower slot: levels -1, 1, 1 in slots 0, 1, 2
        // choose slot 1. The effect is to finish raising one ability before starting another.
        if (level > bestLevel) {
            bestLevel = level;
            chosen = slot;
        }
        candidates.push_back(slot);
    }
    // Reached when no slot can be raised, or when every one that can is at level -1. In the second
    // case the first ability to learn is drawn at random.
    if (chosen == -1) {
        if (candidates.empty()) return;
        chosen = candidates[static_cast<size_t>(DrawIndex(static_cast<int>(candidates.size())))];
    }
    ship->IncreaseAbilityLevel(chosen);
    // The auto-cast default below is only for units that are not under computer control.
    if (IsUnitAIControlled(owner)) return;
    IAbility* ability = AbilityAt(owner, chosen);
    const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    // The level is read after the increase, so 0 means the ability has just gone from -1 to its
    // first level. A later raise, from 0 to 1 say, leaves the auto-cast setting as the player has
    // it.
    if (def != nullptr && def->m_isAutoCastAvailable && ability->GetLevel(UISimulationContext::Simulation) == 0 &&
        !ability->IsAutoCastOn(UISimulationContext::Simulation)) {
        ability->SetAutoCastEnabled(true);
    }
}

Entity* OrderAI::PickRandomAutoCastAbility() {
    std::vector<Entity*> usable;
    for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
        const IAbility* ability = AbilityAt(owner, slot);
        if (ability == nullptr || !ability->IsAutoCastOn(UISimulationContext::Simulation)) continue;
        // Auto-cast being on is not enough: an ability that cannot be used now stays out of the
        // draw, so it cannot take the step's single pick from a usable one.
        if (!ability->CanUseAbility(false, false, UISimulationContext::Simulation)) continue;
        usable.push_back(ability->GetAbilityEntity());
    }
    if (usable.empty()) return nullptr;
    return usable[static_cast<size_t>(DrawIndex(static_cast<int>(usable.size())))];
}

// Gives one ability one chance per slow step. If the drawn ability finds no target, no other is
// tried until the next step.
void OrderAI::UseRandomAutoCastAbility() {
    if (owner == nullptr || owner->GetIAbilityContainerPtr() == nullptr) return;
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == -1) return;
    const IOrder* order = owner->GetIOrderPtr();
    // An ability order already at work is left to finish; otherwise each slow step could put
    // another in front of it.
    if (order != nullptr && order->GetCurrentAbilityDefName().IsValid()) return;
    Entity* picked = PickRandomAutoCastAbility();
    IAbility* ability = picked != nullptr ? picked->GetIAbilityPtr() : nullptr;
    if (ability == nullptr) return;
    Entity* target = nullptr;
    // FindAutoCastTarget fills in target and position. Until then null and kNoPosition stand for
    // none.
    Vector3 position(kNoPosition, kNoPosition, kNoPosition);
    if (!IsCastable(ability->FindAutoCastTarget(target, position, false))) return;
    PushAbilityOrderInFront(owner, ability, target, position, 2);
}

void OrderAI::SwitchOffToggleAbilities() {
    if (owner == nullptr || owner->GetIAbilityContainerPtr() == nullptr) return;
    for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
        IAbility* ability = AbilityAt(owner, slot);
        if (ability == nullptr || !ability->IsAutoCastOn(UISimulationContext::Simulation) || !IsToggledOn(ability, owner)) {
            continue;
        }
        Entity* target = nullptr;
        Vector3 position(kNoPosition, kNoPosition, kNoPosition);
        // As long as the ability would still be cast, the buff stays on. The last argument is true
        // here but false when casting, so the two calls do not ask quite the same question.
        if (IsCastable(ability->FindAutoCastTarget(target, position, true))) continue;
        const IOrder* order = owner->GetIOrderPtr();
        const EntityDef* def = AbilityDefinitionEntity(ability);
        // The switching-off order is already at the head. Using the ability twice would take the
        // buff off and then put it back on.
        if (order != nullptr && def != nullptr && order->GetCurrentAbilityDefName() == def->name) continue;
        // Turning off is the same order as turning on: the ability's action removes the buff
        // because the owner carries it now.
        PushAbilityOrderInFront(owner, ability, target, position, 2);
    }
}

// Works in two states: an idle mine looks for a target and orders its ability on it, and a mine
// with an ability order checks whether to give up the chase. A mine that is still arming or cannot
// move does neither.
void OrderAI::UpdateSpaceMine() {
    const ISpaceMine* mine = owner != nullptr ? owner->GetISpaceMinePtr() : nullptr;
    if (mine == nullptr || mine->remainingActivationDelay > 0.0f || !IShipPhysics::CanEntityMove(owner)) return;
    IOrder* order = owner->GetIOrderPtr();
    if (order == nullptr) return;
    // The mine's spaceMineDefinition takes precedence, with def as the fallback; both may be null,
    // so the ranges are read only after a check.
    const ISpaceMineDef* def = mine->spaceMineDefinition != nullptr ? mine->spaceMineDefinition : mine->def;
    const IBuffContainer* buffs = owner->GetIBuffContainerPtr();
    const bool disabled = buffs != nullptr && buffs->AreAbilitiesDisabled();
    const int type = order->GetCurrentOrderType();
    if (type == OrderType::NONE) {
        const IChild* child = owner->GetIChildPtr();
        Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
        IAbility* ability = AbilityAt(owner, 0);
        if (body == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(owner) == -1 || ability == nullptr || disabled ||
            def == nullptr) {
            return;
        }
        GalaxyEntityList nearby;
        // The grid belongs to the gravity well, so only entities of the mine's own well are
        // considered.
        body->GetEntityGrid().GetEntitiesInRange(nearby, owner, def->targetStartFollowRange);
        Entity* chosen = nullptr;
        for (Entity* candidate : nearby) {
            // Takes the first acceptable entity in the grid's order, which need not be the
            // nearest. The mine itself can turn up in its own range query and is skipped.
            if (candidate != owner && mine->CanTarget(candidate)) {
                chosen = candidate;
                break;
            }
        }
        if (chosen != nullptr && ability->IsAutoCastOn(UISimulationContext::Simulation)) {
            PushAbilityOrderInFront(owner, ability, chosen, Vector3(kNoPosition, kNoPosition, kNoPosition), 0);
        }
        return;
    }
    if (type == OrderType::USETARGETABILITY || type == OrderType::USETARGETABILITYAUTO) {
        const IOrder::OrderSegment* head = order->GetFirstOrderSegment();
        const Entity* target = head != nullptr ? head->m_target : nullptr;
        // A target that fails this test leaves the order as it is; this step ends a chase only for
        // distance or disabled abilities.
        if (def == nullptr || !IsStillFollowable(owner, *mine, target)) return;
        // The follow range is separate from the start range. With a start range of 1000 and a
        // follow range of 3000, a target picked up at 900 is still chased at 1500 and dropped
        // beyond 3000.
        if (GetDistanceBetweenEntities(owner, target, true) > def->targetMaxFollowRange || disabled) {
            order->ClearOrders(0, false);
        }
        return;
    }
    ZV_ASSERT_MSG(false, u"false");
}

}  // namespace Zorv
