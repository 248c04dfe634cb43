// The instant actions that give the owner's player a resource, scaled by the owner, and that
// bring a capital ship back to the level its kind had when one died.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Follows the chain from owner index to galaxy, player system, player entity and its IPlayer part,
// and gives null as soon as one link is missing. An index of -1 counts as no owning player, so
// callers must test the result.
IPlayer* OwnerPlayerPart(const Entity* entity) {
    const int index = GetPlayerOwnerIndex(entity);
    if (entity == nullptr || index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The static_cast checks nothing at run time, so the type tag is compared first. Def must be the
// struct that belongs to the given type; a missing definition or another tag gives null.
template <class Def>
const Def* DefOfType(const Entity* entity, EntityType::Enum type) {
    const EntityDef* def = entity->GetDef();
    return def != nullptr && def->type == type ? static_cast<const Def*>(def) : nullptr;
}

}  // namespace

// The result is a factor for the action's amount: 1 leaves it unchanged, 0 cancels it.
float GetBuffAmountScalar(int scalarType, const BuffInstantActionParams& params) {
    const Entity* owner = params.owner;
    switch (scalarType) {
        case BuffAmountScalarType::Flat:
            return 1.0f;
        case BuffAmountScalarType::PerOwnerShipSlot: {
            if (owner == nullptr) return 1.0f;
            // The owner's interface picks the branch, then its definition must carry the matching
            // type. If the two disagree, no other branch is tried and control drops to the assert
            // below.
            if (owner->GetIFrigatePtr() != nullptr) {
                if (const FrigateDef* def = DefOfType<FrigateDef>(owner, EntityType::Frigate)) return def->frigate.slotCount;
            } else if (owner->GetICapitalShipPtr() != nullptr) {
                if (auto* def = DefOfType<CapitalShipDef>(owner, EntityType::CapitalShip)) {
                    // The const_cast only serves to call the section accessor; the definition is
                    // read, not changed.
                    return const_cast<CapitalShipDef*>(def)->GetCapitalShipSection().slotCount;
                }
            } else if (owner->GetITitanPtr() != nullptr) {
                if (auto* def = DefOfType<TitanDef>(owner, EntityType::Titan)) {
                    return const_cast<TitanDef*>(def)->GetTitanSection().slotCount;
                }
            }
            // Reached by an owner that is none of the three ship kinds or whose definition did not
            // match; the amount then stays unscaled.
            ZV_ASSERT_MSG(false, u"false");
            return 1.0f;
        }
        case BuffAmountScalarType::PerOwnerPlanetPopulation: {
            const IChild* child = owner != nullptr ? owner->GetIChildPtr() : nullptr;
            const Entity* planet = child != nullptr ? child->GetParentOfKind(ParentKind::Planet, true) : nullptr;
            // Without a planet the factor is 0, not the neutral 1, so the owner earns nothing.
            if (planet == nullptr) return 0.0f;
            // The population joins with the planets' resources.
            ZV_ASSERT_MSG(false, u"PerOwnerPlanetPopulation is not built: the planet's population is missing");
            return 0.0f;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 1.0f;
    }
}

// True means the action type is handled here, even if nothing was given; false is kept for types
// this function does not know.
bool PerformResourceKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    switch (def.buffInstantActionType) {
        case BuffInstantActionType::GiveResourceToPlayer: {
            IPlayer* player = OwnerPlayerPart(params.owner);
            ZV_ASSERT_MSG(player != nullptr, u"player != nullptr");
            if (player == nullptr) return true;
            const int resource = def.resourceType;
            // An index outside 0 to Count - 1 is dropped before it can reach the player's
            // resources.
            if (resource < 0 || resource >= Resource::Count) return true;
            // With 50 in the table at this level and an owner of 4 ship slots, the player is given
            // 50 * 4 = 200.
            const float amount =
                def.resourceAmount.GetValue(params.level) * GetBuffAmountScalar(def.resourceAmountScalarType, params);
            player->AddResource(resource, ResourceChangeContext::GainedFromBuff, amount);
            // Only credits enter this tally, and it grows by the scaled amount: 200 in the example
            // above.
            if (resource == Resource::Credits) player->buffCreditsThisMinute += amount;
            return true;
        }
        case BuffInstantActionType::ResurrectCapitalShip: {
            const bool isCapitalShip = params.owner->GetICapitalShipPtr() != nullptr;
            ZV_ASSERT_MSG(isCapitalShip, u"params.owner->GetICapitalShipPtr() != NULL");
            // Any other owner ends quietly; so does an owner without a player.
            if (!isCapitalShip || OwnerPlayerPart(params.owner) == nullptr) return true;
            ZV_ASSERT_MSG(false, u"ResurrectCapitalShip is not built: the players' resurrection records are missing");
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Zorv
