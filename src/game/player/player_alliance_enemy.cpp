/*
 * Judges hostility as the absence of friendship, by a player entity's own index or by any other
 * entity's owner.
 */
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_alliance.h"

namespace Zorv {

bool PlayerAlliance::IsEnemy(const Entity* entity) const {
    if (entity == nullptr) return false;
    if (const IPlayer* player = entity->GetIPlayerPtr()) {
        return player->GetIndex() != -1 && !IsFriendlyToPlayer(player->GetIndex());
    }
    // Without an owner there is no hostility, so unowned entities stop here.
    if (entity->GetIPlayerOwnedPtr() == nullptr || GetPlayerOwnerIndex(entity) == -1) return false;
    return !IsFriendlyToEntity(entity);
}

}  // namespace Zorv
