// The longest chain of trade-port gravity wells a player's ships can travel.
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

// Keeps the best chain over many calls: longestPath is replaced only by a strictly longer one, so
// of equal chains the first found stays.
void PlayerTradeNetwork::UpdateLongestPath(Entity* start, const EntityList& candidates) {
    const PlayerSystem* players = player != nullptr ? player->GetPlayerSystem() : nullptr;
    Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    if (galaxy == nullptr || start == nullptr) return;
    for (Entity* well : candidates) {
        if (well == nullptr || well == start) continue;
        PathFinder::Params params(start, well, player->GetEntity());
        params.costType = 2;
        params.usePhaseGates = false;
        params.useTravelledWormHoles = true;
        params.failIfUnexplored = true;
        params.failIfStarTravelResearchNeeded = true;
        params.failIfStarbaseCannotReach = true;
        params.failIfEnemyPlanetFound = false;
        params.failIfAssemblyStateRetreatPlanetFound = false;
        params.failIfTradePortNotFound = true;
        GalaxyEntityList path;
        galaxy->GetPathFinder().FindPath(&path, params);
        const int n = path.Size();
        // The stored chain is start plus the n entries of the path, hence n + 1: with 4 entries
        // held, a path of 3 changes nothing, while a path of 4 replaces them with 5. An empty path
        // means no route and is passed over.
        if (n <= 0 || longestPath.Size() >= n + 1) continue;
        longestPath.Clear();
        longestPath.PushBack(start);
        for (Entity* node : path) longestPath.PushBack(node);
    }
}

// Tries each owned trade-port well as a start against all the others. Clearing first is essential,
// as UpdateLongestPath never shortens the chain and a lost well would otherwise stay in it. A
// single well leaves the chain empty, since start is skipped as its own target.
void PlayerTradeNetwork::RefreshLongestPath() {
    longestPath.Clear();
    if (player == nullptr) return;
    const EntityList& wells = player->GetEntities().ownedTradePortOrbitBodies;
    for (Entity* start : wells) UpdateLongestPath(start, wells);
}

}  // namespace Zorv
