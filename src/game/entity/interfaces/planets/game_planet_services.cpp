/*
 * Answers planet questions and passes on planet events by looking up the responsible part of the
 * running game. Most calls find a galaxy, then its player system, then the player, and a gap
 * anywhere in that chain ends in a neutral answer or in no action. The class holds no state of its
 * own, so each call sees the game as it is at that moment. The culture queries need no galaxy and
 * start from the orbit body itself.
 */
#include "game/entity/interfaces/planets/game_planet_services.h"

#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_system.h"

namespace Zorv {
namespace {

// The galaxy of the entity, else the running game's galaxy.
Galaxy* GalaxyOf(const Entity* entity) {
    Galaxy* own = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (own != nullptr) return own;
    return g_Game != nullptr ? &g_Game->GetGalaxy() : nullptr;
}

// Each step of the lookup accepts a null from the step before, so callers test only the final
// result.
IPlayer* PlayerOf(const Galaxy* galaxy, int playerIndex) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* entity = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

}  // namespace

float GamePlanetServices::GetPlayerCulture(const Entity* orbitBody, int playerIndex) const {
    // The cast is needed because the record lookup takes a mutable entity; the record is only read
    // here.
    const OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(const_cast<Entity*>(orbitBody));
    return info != nullptr ? info->GetAverageCulturePercFromAllConnections(playerIndex) : 0.0f;
}

void GamePlanetServices::ChangeRelationship(int fromPlayer, int toPlayer, int kind, float amount) {
    // No planet comes with the call, so the null entity selects the running game's galaxy
    // directly.
    IPlayer* player = PlayerOf(GalaxyOf(nullptr), fromPlayer);
    if (player != nullptr) player->GetDiplomacyAI().ChangeRelationship(toPlayer, kind, amount);
}

void GamePlanetServices::OnEnvoyReachedPlanet(int envoyPlayer, int planetOwner) {
    const Galaxy* galaxy = GalaxyOf(nullptr);
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // The planet owner goes first here, the reverse of this method's own parameter order. Both are
    // plain ints, so the compiler would not notice a swap.
    if (players != nullptr) players->NotifyQuestsOfEnvoyArrival(planetOwner, envoyPlayer);
}

void GamePlanetServices::OnPlanetBombedDown(Entity* planet, int bomberPlayer) {
    const Galaxy* galaxy = GalaxyOf(planet);
    PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    // The planet needs its own test, because a null one still finds the running game's galaxy
    // above.
    if (players != nullptr && planet != nullptr) players->NotifyQuestsOfPlanetBombedDown(bomberPlayer, planet);
}

int GamePlanetServices::GetPathLength(int playerIndex, const Entity* from, const Entity* to) const {
    Galaxy* galaxy = GalaxyOf(from);
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    // A player can only have been found through a galaxy, so this test also guarantees that galaxy
    // is not null further down.
    if (player == nullptr || from == nullptr || to == nullptr) return -1;
    PathFinder::Params params(const_cast<Entity*>(from), const_cast<Entity*>(to), player);
    // The request asks for the bare lane distance, so every refusal is switched off. With the
    // enemy planet test already off, a retry without it would have nothing to relax.
    params.failIfUnexplored = false;
    params.failIfStarTravelResearchNeeded = false;
    params.failIfStarbaseCannotReach = false;
    params.failIfEnemyPlanetFound = false;
    params.failIfAssemblyStateRetreatPlanetFound = false;
    params.failIfTradePortNotFound = false;
    params.retryWithoutEnemyPlanetTest = false;
    params.reportFailure = false;
    GalaxyEntityList path;
    // FindPath reports success as 0, and any other result becomes -1, which no real path size can
    // equal.
    if (galaxy->GetPathFinder().FindPath(&path, params) != 0) return -1;
    return static_cast<int>(path.Size());
}

bool GamePlanetServices::LeadsLaneCulture(const Entity* orbitBody, int playerIndex) const {
    IOrbitBody* body = orbitBody != nullptr ? const_cast<Entity*>(orbitBody)->GetIOrbitBodyPtr() : nullptr;
    // Rejecting negative indices keeps a "no player" value from ever matching a leader entry.
    if (body == nullptr || playerIndex < 0) return false;
    for (Entity* connection : body->GetPhaseLaneConnections()) {
        const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
        if (lane == nullptr) continue;
        // The two directions of a lane have separate leaders. Leading one of them on one lane is
        // enough, so the search stops at the first match.
        for (const IPlanetConnection::PlayerCultureInfoWithLeader* direction :
             {&lane->playerCultureInfoFromA, &lane->playerCultureInfoFromB}) {
            const IPlanetConnection::PlayerCultureInfo* leader = direction->GetLeader();
            if (leader != nullptr && leader->playerIndex == playerIndex) return true;
        }
    }
    return false;
}

}  // namespace Zorv
