// When a planet's outlaw militia next spawns: sooner or later as the strongest player's fleet
// grows, as the outlaw constants say.
#include <algorithm>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/outlaw_spawn_timing.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_economy.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

void IPlanet::ScheduleNextOutlawSpawn() {
    // Without the constants there is no schedule: the spawn stays due.
    if (g_GameplayConstants == nullptr) return;
    float strongest = 0.0f;
    const Galaxy* galaxy = m_entity != nullptr ? m_entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    for (int i = 0; players != nullptr && i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        Entity* entity = players->GetPlayer(i);
        const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player != nullptr) strongest = std::max(strongest, player->GetEconomy().shipSlots.maxSupplySlots);
    }
    const DriftmarchData& constants = g_GameplayConstants->driftmarchData;
    OutlawSpawnTiming::Data data;
    data.fleetSupplyMin = constants.fleetSupplyMin;
    data.fleetSupplyMax = constants.fleetSupplyMax;
    data.timeBetweenSpawnShipsAtMinFleetSupply = constants.timeBetweenSpawnShipsAtMinFleetSupply;
    data.timeBetweenSpawnShipsAtMaxFleetSupply = constants.timeBetweenSpawnShipsAtMaxFleetSupply;
    data.timeBetweenSpawnShipsVariancePercent = constants.timeBetweenSpawnShipsVariancePercent;
    nextOutlawSpawnTime += OutlawSpawnTiming::DrawNextSpawnDelay(data, strongest);
}

}  // namespace Zorv
