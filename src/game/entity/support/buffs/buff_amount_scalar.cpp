/*
 * Works out how strongly an action's amount grows with its owner, and uses that factor to pay a
 * resource to the owner's player. The scalar type selects a fixed 1, the owner's ship slots or the
 * population of its planet. The payment multiplies the factor by the action's amount at the
 * current level.
 */
#include "game/entity/support/buffs/buff_amount_scalar.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/combat/target_filter_support.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"

namespace Zorv {

namespace {

// The definition's type decides which class it is cast to, so each case must name the class that
// really carries that type. An owner without a definition ends in the same report as an
// unsupported type.
float OwnerSlotCount(const Entity* owner) {
    if (owner == nullptr) return 1.0f;
    const EntityDef* def = owner->GetDef();
    if (def != nullptr) {
        switch (def->type) {
            case EntityType::Frigate: return static_cast<const FrigateDef*>(def)->frigate.slotCount;
            case EntityType::CapitalShip: return static_cast<const CapitalShipDef*>(def)->shipSection.slotCount;
            case EntityType::Titan: return static_cast<const TitanDef*>(def)->shipSection.slotCount;
            default: break;
        }
    }
    ZV_ASSERT_MSG(false, u"false");
    return 1.0f;
}

// Each step passes null on to the next, so a missing owner, child part, parent planet or planet
// part all end in 0, which makes the scaled amount 0 as well.
float OwnerPlanetPopulation(const Entity* owner) {
    const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
    const Entity* planetEntity = child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true) : nullptr;
    const IPlanet* planet = planetEntity != nullptr ? planetEntity->GetIPlanetPtr() : nullptr;
    return planet != nullptr ? planet->resources.population : 0.0f;
}

}  // namespace

float GetBuffAmountScalar(int scalarType, const BuffInstantActionParams& params) {
    switch (scalarType) {
        case BuffAmountScalarType::Flat: return 1.0f;
        case BuffAmountScalarType::PerOwnerShipSlot: return OwnerSlotCount(params.owner);
        case BuffAmountScalarType::PerOwnerPlanetPopulation: return OwnerPlanetPopulation(params.owner);
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 1.0f;
    }
}

void PerformGiveResourceToPlayer(const BuffInstantAction& action, const BuffInstantActionParams& params) {
    Entity* playerEntity = TargetFilterSupport::GetOwnerPlayer(params.owner);
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    ZV_ASSERT_MSG(player != nullptr, u"player != nullptr");
    if (player == nullptr) return;
    // An amount of 20 at this level with an owner of 10 slots gives 200; with the flat type it
    // stays 20.
    const float amount =
        action.resourceAmount.GetValue(params.level) * GetBuffAmountScalar(action.resourceAmountScalarType, params);
    player->AddResource(action.resourceType, ResourceChangeContext::GainedFromBuff, amount);
    // Credits count toward the ability credit income the economy rates per minute.
    if (action.resourceType == Resource::Credits) player->buffCreditsThisMinute += amount;
}

}  // namespace Zorv
