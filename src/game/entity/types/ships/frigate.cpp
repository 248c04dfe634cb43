#include "game/entity/types/ships/frigate.h"

#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"

namespace Zorv {

void Frigate::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    // The squads change hands with the frigate. (The mission roster hears of it with its part.)
    LargeShipEntity::OnPlayerOwnerChanged(previousOwnerIndex, reason);
    if (previousOwnerIndex != -1 && GetGalaxy() != nullptr) {
        PlayerSystem* players = GetGalaxy()->GetPlayerSystem();
        Entity* previous = players != nullptr ? players->GetPlayer(previousOwnerIndex) : nullptr;
        IPlayer* player = previous != nullptr ? previous->GetIPlayerPtr() : nullptr;
        if (player != nullptr && player->GetEntities().m_pFlagship == this) player->GetEntities().m_pFlagship = nullptr;
    }
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
}

}  // namespace Zorv
