#include "game/entity/interfaces/motion/entity_order_queries.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

int GetCurrentOrderTypeOfEntity(const Entity* entity) {
    const IOrder* order = entity != nullptr ? entity->GetIOrderPtr() : nullptr;
    return order != nullptr ? order->GetCurrentOrderType() : -1;
}

bool ShouldShowOrdersToActivePlayer(const Entity* entity) {
    if (entity == nullptr || entity->GetGalaxy() == nullptr || entity->GetIOrderPtr() == nullptr) return false;
    const Galaxy* galaxy = entity->GetGalaxy();
    const OrbitBodyKnowledge* knowledge = galaxy->GetOrbitBodyKnowledge();
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const int active = players != nullptr ? players->GetActivePlayerIndex()
                                          : (knowledge != nullptr ? knowledge->GetLocalPlayerIndex() : -1);
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    // The active player's own orders, or those of a player who shares external vision with it
    // both ways (an unowned entity's orders when there is no active player either).
    const bool shared = owner == active || (owner != -1 && knowledge != nullptr &&
                                            knowledge->HasMutualExternalVision(owner, active) &&
                                            knowledge->HasMutualExternalVision(active, owner));
    return shared && !IsOutlawOrMinorFactionOwned(entity);
}

}  // namespace Zorv
