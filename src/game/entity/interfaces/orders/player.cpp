#include "game/entity/interfaces/orders/player.h"

#include "game/core/game.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

PlayerSystem* IPlayer::GetPlayerSystem() const {
    if (entity != nullptr && entity->GetGalaxy() != nullptr) return entity->GetGalaxy()->GetPlayerSystem();
    if (playerSystem != nullptr) return playerSystem;
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

}  // namespace Zorv
