// The instant action that brings a capital ship back to the level its kind had when one died.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

IPlayer* OwnerPlayerPart(const Entity* entity) {
    const int index = GetPlayerOwnerIndex(entity);
    if (entity == nullptr || index == -1 || entity->GetGalaxy() == nullptr) return nullptr;
    const PlayerSystem* players = entity->GetGalaxy()->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(index) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The ship gets back the level a ship of its definition had when it died.
void PerformResurrectCapitalShip(const BuffInstantActionParams& params) {
    const bool isCapitalShip = params.owner->GetICapitalShipPtr() != nullptr;
    ZV_ASSERT_MSG(isCapitalShip, u"params.owner->GetICapitalShipPtr() != NULL");
    // Any other owner ends quietly; so does an owner without a player.
    IPlayer* player = isCapitalShip ? OwnerPlayerPart(params.owner) : nullptr;
    if (player == nullptr) return;
    // The level a ship of this definition had when it died comes back once: the record's
    // level is spent (its experience stays).
    const EntityDef* definition = params.owner->GetDef();
    if (definition == nullptr) return;
    PlayerShipResurrection::DeadShipLevelInfo* record =
        player->GetShipResurrection().FindDeadShipLevelInfo(definition->name);
    const int level = record != nullptr ? record->level : 0;
    ICapitalShip* ship = params.owner->GetICapitalShipPtr();
    if (ship->m_ExperienceLevel < level) {
        ship->RaiseExperienceLevel(level, false);
        record->level = 0;
    }
}

}  // namespace

bool PerformResurrectionKind(const BuffInstantAction& def, const BuffInstantActionParams& params) {
    switch (def.buffInstantActionType) {
        case BuffInstantActionType::ResurrectCapitalShip:
            PerformResurrectCapitalShip(params);
            return true;
        default:
            return false;
    }
}

}  // namespace Zorv
