// The computer player's assessments of its situation and its queries of the map: the combat
// state, the game stage, reachability, frontier and nearest planets, and hop distances.
#include <climits>

#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Gives null for a missing body and for an entity that is no orbit body, so callers need to test
// just the returned pointer.
const PlayerOrbitBodyInfo* ViewOf(const Entity* body, const Entity* player) {
    const IOrbitBody* orbitBody = body != nullptr ? const_cast<Entity*>(body)->GetIOrbitBodyPtr() : nullptr;
    return orbitBody != nullptr ? orbitBody->GetPlayerOrbitBodyInfo(player) : nullptr;
}

// A missing galaxy counts as no path. The path argument may be null when the yes or no is enough,
// as in IsReachableFromOwnedPlanets.
bool FindsPath(Galaxy* galaxy, const PathFinder::Params& params, GalaxyEntityList* path) {
    return galaxy != nullptr && galaxy->GetPathFinder().FindPath(path, params) == PathFinderResult::Found;
}

}  // namespace

// One planet decides the state: the detected one with the largest fleet on either side, measured
// as the greater of friendly and enemy damage per second. With 100 friendly against 50 enemy at
// one planet and 20 against 80 at another, the first decides (100 beats 80), even if the second is
// being lost.
void PlayerAI::UpdateCombatState() {
    int state = PlayerCombatState::NONE;
    // Starting below zero lets a planet with no known fleets count too. On a tie the planet met
    // first stays.
    float best = -1.0f;
    const Entity* self = GetOwnerEntity();
    if (owner != nullptr) {
        for (Entity* body : owner->GetEntities().detectedOrbitBodies) {
            const IPlanet* planet = body != nullptr ? body->GetIPlanetPtr() : nullptr;
            const PlayerOrbitBodyInfo* view = planet != nullptr ? ViewOf(body, self) : nullptr;
            if (view == nullptr) continue;
            const float friendly = view->lastDetectedFleetInfoOfOwnedEntities.GetTotalDps() +
                                   view->lastDetectedFleetInfoOfAlliedEntities.GetTotalDps();
            const float enemy = view->lastDetectedFleetInfoOfEnemyEntities.GetTotalDps();
            const float value = std::max(friendly, enemy);
            if (value <= best) continue;
            best = value;
            if (planet->IsUnderAttack()) {
                // With no friendly strength known there is nothing to divide by, so an attacked
                // planet counts as losing outright.
                if (friendly <= 0.0f) {
                    state = PlayerCombatState::LOSING;
                } else {
                    // The two bounds are nearly reciprocal, so both sides judge alike: 160 enemy
                    // against 100 friendly gives 1.6 and LOSING, 60 against 100 gives 0.6 and
                    // WINNING, 100 against 100 is EVEN.
                    const float ratio = enemy / friendly;
                    state = ratio > 1.5f        ? PlayerCombatState::LOSING
                            : ratio < 0.6666667f ? PlayerCombatState::WINNING
                                                 : PlayerCombatState::EVEN;
                }
            } else {
                // This overwrites the state left by a weaker planet, also with NONE, so that state
                // and best stay from the same planet.
                state = enemy > 10.0f ? PlayerCombatState::ENEMIESNEARBY : PlayerCombatState::NONE;
            }
        }
    }
    combatState = state;
}

// Either condition is enough: the planet count or the elapsed time. The largest number of planets
// the owner has held is used, so losing planets does not set the stage back.
bool PlayerAI::IsGameStageReached(int planetCount, float minutes) const {
    if (owner == nullptr) return false;
    const int most = owner->GetEntities().maxOwnedPlanetsCount;
    // The other players' counts are looked at only when the owner's own record is zero. The cap on
    // records keeps the index inside the sensor array.
    if (most == 0) {
        const int records = std::min(sensorInfo.GetPlayerCount(), static_cast<int>(PlayerSetup::MaxNormalPlayerCount));
        for (int i = 0; i < records; ++i) {
            if (sensorInfo.playerSensorInfo[static_cast<size_t>(i)].ownedPlanetCount >= planetCount) return true;
        }
    }
    if (most >= planetCount) return true;
    const float seconds = g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f;
    // The time must be passed, not just met: for 120 minutes, 7200 seconds is still false. Without
    // a time system the time counts as zero.
    return seconds > minutes * 60.0f;
}

// Stops at the first owned planet with a path. Enemy planets on the way do not fail the search;
// the other parameters keep their defaults.
bool PlayerAI::IsReachableFromOwnedPlanets(Entity* orbitBody) const {
    Entity* self = GetOwnerEntity();
    if (orbitBody == nullptr || self == nullptr) return false;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        PathFinder::Params params(planet, orbitBody, self);
        params.failIfEnemyPlanetFound = false;
        if (FindsPath(self->GetGalaxy(), params, nullptr)) return true;
    }
    return false;
}

// Nearest means the fewest entries in the found path, and the earlier planet wins a tie. The path
// argument is written only when a better planet is found, so on a null result it keeps its former
// content.
Entity* PlayerAI::FindNearestOwnedPlanet(Entity* entity, GalaxyEntityList* path, bool allowEnemyPlanetsOnPath,
                                         bool includeThreatenedPlanets) const {
    Entity* self = GetOwnerEntity();
    if (entity == nullptr || self == nullptr) return nullptr;
    const IChild* child = entity->GetIChildPtr();
    // The search runs to the orbit body the entity belongs to, so an entity without one has no
    // nearest planet.
    Entity* target = child != nullptr ? child->GetOrbitBody() : nullptr;
    if (target == nullptr) return nullptr;
    int bestLength = INT_MAX;
    Entity* result = nullptr;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        if (planet == target) continue;
        if (!includeThreatenedPlanets) {
            const PlayerOrbitBodyInfo* view = ViewOf(planet, self);
            // Known enemy damage rules a planet out here. A planet with no view passes as
            // unthreatened.
            if (view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps()) continue;
        }
        PathFinder::Params params(planet, target, self);
        params.failIfEnemyPlanetFound = !allowEnemyPlanetsOnPath;
        GalaxyEntityList found;
        if (!FindsPath(self->GetGalaxy(), params, &found) || found.Size() >= bestLength) continue;
        bestLength = found.Size();
        result = planet;
        if (path != nullptr) {
            path->Clear();
            for (Entity* step : found) path->PushBack(step);
        }
    }
    return result;
}

// Walks outward ring by ring from the owned planets and stops after the first ring that yields a
// match. That ring is finished first, so the other matches found from it are returned as well.
void PlayerAI::FindNearestPlanets(GalaxyEntityList& planets, const IsPlanetValid& predicate, bool spread) const {
    // The list must come in empty, because a non-empty list is the signal to stop: old entries
    // would end the walk after the first ring.
    ZV_ASSERT_MSG(planets.Size() == 0, u"planets->Size() == 0");
    if (owner == nullptr) return;
    GalaxyEntityList visited;
    GalaxyEntityList ring;
    for (Entity* planet : owner->GetEntities().ownedPlanets) ring.PushBack(planet);
    // Each ring is bounded by the bodies not yet visited, so the walk ends.
    while (!ring.IsEmpty()) {
        GalaxyEntityList neighbours;
        for (Entity* body : ring) {
            Galaxy::EntityList matches;
            Galaxy::EntityList all;
            // The predicate picks the matches, while the second list carries the walk on through
            // bodies that do not match.
            GetNeighbours(body, matches, &all, predicate);
            for (Entity* match : matches) planets.AddUnique(match);
            for (Entity* neighbour : all) neighbours.AddUnique(neighbour);
            visited.AddUnique(body);
        }
        if (!planets.IsEmpty()) return;
        ring.Clear();
        // Without spread only the direct neighbours of owned planets are searched.
        if (!spread) return;
        for (Entity* neighbour : neighbours) {
            // Skipping visited bodies keeps the walk from turning back over earlier rings.
            if (!visited.Contains(neighbour)) ring.PushBack(neighbour);
        }
    }
}

// Appends to both lists without clearing them. A threat reachable from several owned planets is
// entered once.
void PlayerAI::GetFrontierPlanets(GalaxyEntityList& frontierPlanets, GalaxyEntityList& threats) const {
    if (owner == nullptr) return;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        Galaxy::EntityList found;
        if (!CanReachAttackablePlanet(found, planet, owner->GetIndex()) || found.IsEmpty()) continue;
        for (Entity* threat : found) threats.AddUnique(threat);
        frontierPlanets.PushBack(planet);
    }
}

// Counts the entries of the shortest path from an owned planet. INT_MAX stands for no path, so
// callers must not add to the result.
int PlayerAI::GetHopDistance(Entity* orbitBody) const {
    ZV_ASSERT_MSG(orbitBody != nullptr && orbitBody->GetIOrbitBodyPtr() != nullptr,
                  u"orbitBody->GetIOrbitBodyPtr() != NULL");
    int best = INT_MAX;
    Entity* self = GetOwnerEntity();
    if (orbitBody == nullptr || orbitBody->GetIOrbitBodyPtr() == nullptr || self == nullptr) return best;
    for (Entity* planet : owner->GetEntities().ownedPlanets) {
        PathFinder::Params params(planet, orbitBody, self);
        // The fail conditions and phase gates are switched off, so that unexplored or enemy-held
        // planets and missing research do not make a body count as unreachable.
        params.costType = 0;
        params.usePhaseGates = false;
        params.failIfUnexplored = false;
        params.failIfStarTravelResearchNeeded = false;
        params.failIfEnemyPlanetFound = false;
        params.failIfAssemblyStateRetreatPlanetFound = false;
        params.failIfTradePortNotFound = false;
        GalaxyEntityList path;
        if (!FindsPath(self->GetGalaxy(), params, &path)) continue;
        if (path.Size() < best) best = path.Size();
        // One is taken as the shortest distance, so the remaining searches are spared.
        if (best == 1) break;
    }
    return best;
}

// Takes the least GetHopDistance over the other player's planets. It stays INT_MAX if the player
// is missing, owns no planet or cannot be reached. The cost grows with the product of both planet
// counts, since each pair may need a path search.
int PlayerAI::GetHopDistanceToPlayer(int playerIndex) const {
    int best = INT_MAX;
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    Entity* other = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    const IPlayer* part = other != nullptr ? other->GetIPlayerPtr() : nullptr;
    if (part == nullptr) return best;
    for (Entity* planet : part->GetEntities().ownedPlanets) {
        best = std::min(best, GetHopDistance(planet));
        if (best == 1) break;
    }
    return best;
}

// Reads the distance stored in the diplomacy records instead of measuring it, so it is as fresh as
// those records. An index without a record is reported and gives 0.
int PlayerAI::GetEmpireDistance(int playerIndex) const {
    const PlayerDiplomacyAI::PlayerInfo* info = diplomacyAI.GetPlayerInfo(playerIndex);
    ZV_ASSERT_MSG(info != nullptr, u"IsIndexValid(i)");
    return info != nullptr ? info->empireDistance : 0;
}

}  // namespace Zorv
