// The players' culture shares over the galaxy's planet connections.
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"

namespace Zorv {

// Adds up culture points by player index over the connections, then stores each player's sum
// divided by the connection count. With 4 connections and a player total of 200, scale is 400 and
// the share is 200 / 400 * 100 = 50.
void PlayerStats::UpdateCultureShares(const Galaxy& galaxy) {
    constexpr int kPlayers = IPlanetConnection::kPlayerCount;
    float sums[kPlayers] = {};
    int connections = 0;
    for (Entity* entity : galaxy.GetEntityListOfType(EntityType::PlanetConnection)) {
        const IPlanetConnection* lane = entity != nullptr ? entity->GetIPlanetConnectionPtr() : nullptr;
        if (lane == nullptr) continue;
        ++connections;
        for (int i = 0; i < kPlayers; ++i) {
            sums[i] += lane->playerCultureInfoFromA.entries[i].culturePoints + lane->playerCultureInfoFromB.entries[i].culturePoints;
        }
    }
    const float scale = static_cast<float>(connections) * 100.0f;
    // Returning here avoids a division by zero.
    if (!(scale > 0.0f)) return;
    const PlayerSystem* players = galaxy.GetPlayerSystem();
    if (players == nullptr) return;
    // Both limits matter: sums holds kPlayers entries and normalPlayers is read by the same index,
    // so the loop stops at the smaller count.
    for (int i = 0; i < kPlayers && i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        Entity* entity = players->normalPlayers[i];
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr) continue;
        player->GetStats().playerMiscStats.values[kMiscStatCultureShare] = sums[i] / scale * 100.0f;
    }
}

}  // namespace Zorv
