// The planet's idle outlaw ships are sent against its outlaw target planet.
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {
namespace {

// Each call walks the planet's outlaw ships and gives a move order toward the target planet to
// those that are idle and have nothing to fight where they are. IsIdle looks at the current order
// and at the three targets an attacker can hold, and the gravity well's record for the ship's
// owner then tells whether enemies are near. Nothing is remembered between calls, so a ship still
// under orders is simply passed over.
bool IsIdle(Entity* ship) {
    const IOrder* order = ship->GetIOrderPtr();
    if (order != nullptr && order->GetCurrentOrderType() != OrderType::NONE) return false;
    const IAttacker* attacker = ship->GetIAttackerPtr();
    return attacker == nullptr || (attacker->GetUserTarget() == nullptr && attacker->GetAITarget() == nullptr &&
                                   attacker->GetTauntTarget() == nullptr);
}

}  // namespace

void IPlanet::SendIdleOutlawShipsToTarget() {
    if (outlawTargetPlanet == nullptr || outlawShips.IsEmpty() || m_entity == nullptr) return;
    const Entity* well = GetGravityWell();
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const IOrbitBody* targetBody = outlawTargetPlanet->GetIOrbitBodyPtr();
    const float tolerance = targetBody != nullptr ? targetBody->GetHyperspaceExitRadius() : 0.0f;
    for (Entity* ship : outlawShips) {
        if (!IsIdle(ship)) continue;
        // A ship with enemies to fight where it is stays.
        const PlayerOrbitBodyInfo* record =
            body != nullptr ? body->GetPlayerOrbitBodyInfos().Find(IPlayerOwned::GetEntityPlayerOwnerIndex(ship)) : nullptr;
        // Without a well, or without a record for the ship's owner, this test cannot hold a ship
        // back, so it is sent.
        if (record != nullptr && !record->attackableEnemyChildren.IsEmpty()) continue;
        if (IOrder* order = ship->GetIOrderPtr()) order->PushMoveToleranceOrder(outlawTargetPlanet, true, 0, true, tolerance);
    }
}

}  // namespace Zorv
