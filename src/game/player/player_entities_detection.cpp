/*
 * Answers whether a player has travelled a wormhole or detects an entity now, from the lists and
 * the records on orbit bodies. The detection test goes from the orbit body itself, to an entity
 * inside a well, to a ship outside one, and the first case that fits decides. Neither method
 * changes the lists.
 */
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/support/combat/target_search_memo.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

bool PlayerEntities::HasTravelledWormHoleConnection(const Entity* connection) const {
    if (connection == nullptr || connection->GetIPlanetConnectionPtr() == nullptr) return false;
    return travelledWormHoleConnections.Contains(const_cast<Entity*>(connection));
}

bool PlayerEntities::IsEntityDetected(const Entity* entity, int playerIndex) const {
    if (entity == nullptr) return false;
    if (const IOrbitBody* body = entity->GetIOrbitBodyPtr()) {
        const PlayerOrbitBodyInfo* record = body->GetPlayerOrbitBodyInfos().Get(playerIndex);
        return record != nullptr && record->IsDetected();
    }
    if (const IChild* child = entity->GetIChildPtr()) {
        // An entity in a well shares the well's answer, whoever owns it. Without such a parent the
        // ship test below decides.
        if (const Entity* well = child->GetParentOfKind(ParentKind::OrbitBody, false)) {
            const auto ask = [this, well] { return detectedOrbitBodies.Contains(const_cast<Entity*>(well)); };
            // A current memo gets the list search as a callback and gives the answer in its place.
            if (TargetSearchMemo* memo = TargetSearchMemo::Current()) return memo->IsWellDetected(this, well, ask);
            return ask();
        }
    }
    const bool ship = entity->GetICapitalShipPtr() != nullptr || entity->GetISquadPtr() != nullptr ||
                      entity->GetIStarBasePtr() != nullptr || entity->GetITitanPtr() != nullptr ||
                      (entity->GetIFrigatePtr() != nullptr && !IsCargoShipEntity(entity));
    // Cargo ships and entities that are not ships end here, even when the player owns them.
    if (!ship) return false;
    return IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == playerIndex ||
           detectedShips.Contains(const_cast<Entity*>(entity));
}

}  // namespace Zorv
