/*
 * Gathers the planets and stars that an entity's player has revealed but not yet explored, as
 * goals for exploration. Each body is checked against the player's record, then against the wells
 * already claimed or listed, and only then, if asked for, by a route search, which therefore runs
 * only for bodies that pass the rest. Results are appended to the caller's list, which is never
 * cleared here.
 */
#include "game/ai/planets_to_explore.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/orders/order_type.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_entities.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

bool Contains(const GalaxyEntityList& list, const Entity* entity) {
    for (const Entity* e : list) {
        if (e == entity) return true;
    }
    return false;
}

// The wells that the player's ships under an explore order are jumping to.
void GetClaimedOrbitBodies(GalaxyEntityList& claimed, const IPlayer& player) {
    const PlayerEntities& owned = player.GetEntities();
    for (const PlayerEntities::EntityList* ships : {&owned.ownedFrigates, &owned.ownedCapitalShips, &owned.ownedTitans}) {
        for (Entity* ship : *ships) {
            const IOrder* order = ship->GetIOrderPtr();
            const IMove* move = ship->GetIMovePtr();
            if (order == nullptr || move == nullptr || !order->HasCurrentOrder() ||
                order->GetCurrentOrderType() != OrderType::EXPLORE) {
                continue;
            }
            // An exploring ship without a hyperspace segment in its moves claims nothing yet. The
            // asking entity is not left out, so its own jump target counts as claimed too.
            const IMove::MoveSegment* jump = move->GetHyperspaceMoveSegment();
            // Two ships may be jumping to the same well; the check keeps it in the list once.
            if (jump != nullptr && jump->hyperspaceTarget != nullptr && !Contains(claimed, jump->hyperspaceTarget)) {
                claimed.PushBack(jump->hyperspaceTarget);
            }
        }
    }
}

// The path finder finds a route from the entity to the well; the well itself is unexplored,
// so unexplored steps do not end the search. An entity that cannot jump reaches no other well.
bool IsReachable(Galaxy& galaxy, Entity* entity, Entity* body) {
    if (entity->GetIHyperspacePtr() == nullptr) return false;
    PathFinder::Params params(entity, body);
    params.failIfUnexplored = false;
    GalaxyEntityList path;
    // Only the result matters: the path is dropped, and anything but Found counts as unreachable.
    return galaxy.GetPathFinder().FindPath(&path, params) == PathFinderResult::Found;
}

}  // namespace

void GetPlanetsToExplore(GalaxyEntityList& list, Entity* entity, bool requireReachable, bool includeClaimed) {
    Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const int playerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* playerEntity = players != nullptr && playerIndex != -1 ? players->GetPlayer(playerIndex) : nullptr;
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    // Without an entity, galaxy or owning player the list stays as it was passed in.
    if (player == nullptr) return;
    GalaxyEntityList claimed;
    if (!includeClaimed) GetClaimedOrbitBodies(claimed, *player);
    // Planets are added before stars, so the order of the result is no ranking by distance.
    for (EntityType::Enum type : {EntityType::Planet, EntityType::Star}) {
        for (Entity* body : galaxy->GetEntityListOfType(type)) {
            const IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
            const PlayerOrbitBodyInfo* record =
                orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfos().Find(playerIndex) : nullptr;
            // A body the player has no record of is skipped like an explored or unrevealed one.
            if (record == nullptr || record->isExplored || !record->IsRevealed()) continue;
            // Checking the list as well keeps entries the caller put there from being doubled.
            if (Contains(claimed, body) || Contains(list, body)) continue;
            if (requireReachable && !IsReachable(*galaxy, entity, body)) continue;
            list.PushBack(body);
        }
    }
}

}  // namespace Zorv
