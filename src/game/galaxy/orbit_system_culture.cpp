/*
 * Spreads the strongest culture of orbit bodies across the lane network and settles who dominates
 * each lane. OrbitSystem::UpdateCulture gathers the galaxy's lists and constants, and
 * RunCulturePass does the work in a fixed order. Spreader walks outwards recursively and adds to
 * rates held on the lanes themselves, so these are zeroed first and the lanes advance only after
 * all spreading has ended. GetDominantCulturePlayer serves twice: during the walk it decides
 * whether culture may cross a lane, and afterwards it decides which flags the bodies at both ends
 * receive.
 */
#include "game/galaxy/orbit_system_culture.h"

#include <vector>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_connection.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

constexpr int kPlayerCount = IPlanetConnection::kPlayerCount;

}  // namespace

int GetDominantCulturePlayer(const IPlanetConnection& lane) {
    const IPlanetConnection::PlayerCultureInfo a = IPlanetConnection::GetLeaderInfo(lane.playerCultureInfoFromA);
    const IPlanetConnection::PlayerCultureInfo b = IPlanetConnection::GetLeaderInfo(lane.playerCultureInfoFromB);
    // Two directions without a leader also compare equal here, both being -1, and yield -1. For
    // one player, shares of 0.6 and 0.4 give 1.0 and dominate, while 0.6 and 0.3 give 0.9 and do
    // not.
    if (a.playerIndex == b.playerIndex) {
        return a.playerIndex != -1 && a.culturePoints + b.culturePoints >= 0.99f ? a.playerIndex : -1;
    }
    if (a.playerIndex != -1 && a.culturePoints >= IPlanetConnection::kMaxCulturePoints) return a.playerIndex;
    if (b.playerIndex != -1 && b.culturePoints >= IPlanetConnection::kMaxCulturePoints) return b.playerIndex;
    return -1;
}

namespace {

int PhaseLaneCount(Entity* body) {
    IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    return orbitBody != nullptr ? static_cast<int>(orbitBody->GetPhaseLaneConnections().Size()) : 0;
}

struct Spreader {
    const PlayerSystem* players;
    float minPropagatedCultureRate;
    float culturePropagationPerc;

    // Each branch carries its own path, so the culture follows every simple path from the
    // source until its rate falls to the minimum.
    void Spread(Entity* body, int player, float rate, std::vector<Entity*> visited) const {
        // A body already on this path ends the branch, so the recursion cannot loop round a cycle.
        // The check comes on entry, after the lane leading here was credited, so the lane back to
        // the previous body still receives flow in its other direction.
        for (Entity* seen : visited) {
            if (seen == body) return;
        }
        visited.push_back(body);
        IOrbitBody* orbitBody = body->GetIOrbitBodyPtr();
        if (orbitBody == nullptr) return;
        for (Entity* connection : orbitBody->GetPhaseLaneConnections()) {
            IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
            if (lane == nullptr) continue;
            Entity* other = lane->GetOtherEnd(body);
            if (other == nullptr) continue;
            const OrbitBodyCultureInfo* otherInfo = GetOrbitBodyCultureInfo(other);
            const float repel = otherInfo != nullptr ? otherInfo->GetCultureRepelRate(player, rate) : 0.0f;
            float delivered = rate - repel;
            // Repel above the arriving rate stops the flow at zero, so it cannot take away rate
            // that other paths have added.
            if (delivered < 0.0f) delivered = 0.0f;
            IPlanetConnection::PlayerCultureInfoWithLeader& flow =
                body == lane->endA ? lane->playerCultureInfoFromA : lane->playerCultureInfoFromB;
            // Several sources and paths can feed the same lane in one pass, hence the addition.
            flow.entries[player].cultureRate += delivered;
            // A lane the player does not dominate takes the flow but passes none on. The shares
            // read here are those from before this pass advances the lanes.
            if (GetDominantCulturePlayer(*lane) != player) continue;
            Entity* playerEntity = players != nullptr ? players->GetPlayer(player) : nullptr;
            const IPlayer* spreader = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
            const float decay = spreader != nullptr
                                    ? spreader->GetResearch().GetResearchFloatModifier(
                                          ResearchFloatModifierType::CultureSpreadDecayAdjustment)
                                    : 0.0f;
            // Decay research closes part of the gap between the propagation share and 1. With a
            // share of 0.5 and decay of 0.2, f is 0.5 * 0.2 + 0.5 = 0.6; a delivered rate of 10
            // reaching a body with four lanes then goes on as 0.6 * 10 / 3 = 2.
            float f = (1.0f - culturePropagationPerc) * decay + culturePropagationPerc;
            if (f > 1.0f) f = 1.0f;
            // The lane the culture arrived by is not counted. A dead end gives 0, so the divisor
            // is held at 1 or more.
            int onward = PhaseLaneCount(other) - 1;
            if (onward < 1) onward = 1;
            const float next = f * delivered / static_cast<float>(onward);
            if (next > minPropagatedCultureRate) Spread(other, player, next, visited);
        }
    }
};

}  // namespace

void OrbitSystem::UpdateCulture(float elapsedSeconds) {
    if (galaxy == nullptr) return;
    CulturePassConstants constants;
    if (g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp()) {
        constants.minPropagatedCultureRate = g_GameplayConstants->GetCultureData().minPropagatedCultureRate;
        constants.culturePropagationPerc = g_GameplayConstants->GetCultureData().culturePropagationPerc;
    }
    RunCulturePass(m_orbitBodies, galaxy->GetEntityListOfType(EntityType::PlanetConnection), galaxy->GetPlayerSystem(),
                   elapsedSeconds, constants);
}

void RunCulturePass(const Galaxy::EntityList& orbitBodies, const Galaxy::EntityList& connections,
                    const PlayerSystem* players, float elapsedSeconds, const CulturePassConstants& constants) {
    for (Entity* connection : connections) {
        if (IPlanetConnection* lane = connection->GetIPlanetConnectionPtr()) {
            IPlanetConnection::ResetCultureRates(lane->playerCultureInfoFromA);
            IPlanetConnection::ResetCultureRates(lane->playerCultureInfoFromB);
        }
    }
    for (Entity* body : orbitBodies) {
        // The marking loop below only sets flags to true, so without this a lost lane would stay
        // marked.
        if (OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(body)) info->doesPlayerHaveFullCultureConnectionArray.Clear();
    }

    const Spreader spreader{players, constants.minPropagatedCultureRate, constants.culturePropagationPerc};
    for (Entity* body : orbitBodies) {
        const OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(body);
        if (info == nullptr) continue;
        const int player = info->highestCultureRatePlayerIndex;
        // A saved index outside the normal players spreads nothing.
        if (player < 0 || player >= kPlayerCount) continue;
        spreader.Spread(body, player, info->cultureRatePerConnectionPerPlayer[player], {});
    }

    for (Entity* connection : connections) {
        IPlanetConnection* lane = connection->GetIPlanetConnectionPtr();
        if (lane == nullptr || lane->type == PlanetConnectionType::Wormhole) continue;
        // The saved points must be those from before this step, so both saves precede the leader
        // updates. The limit is resolved last, once both directions have been updated.
        IPlanetConnection::SavePrevCulturePoints(lane->playerCultureInfoFromA);
        IPlanetConnection::SavePrevCulturePoints(lane->playerCultureInfoFromB);
        lane->UpdateLeader(lane->playerCultureInfoFromA, elapsedSeconds);
        lane->UpdateLeader(lane->playerCultureInfoFromB, elapsedSeconds);
        lane->ResolveCultureLimit();
    }
    // Dominance is read again now that the phase lanes have advanced, so the flags match the new
    // shares. Wormholes were not advanced but still count here.
    for (Entity* connection : connections) {
        const IPlanetConnection* lane = connection->GetIPlanetConnectionPtr();
        if (lane == nullptr) continue;
        const int player = GetDominantCulturePlayer(*lane);
        if (player < 0 || player >= kPlayerCount) continue;
        for (Entity* end : {lane->endA, lane->endB}) {
            if (OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(end)) info->doesPlayerHaveFullCultureConnectionArray[player] = true;
        }
    }

    for (Entity* body : orbitBodies) {
        if (OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(body)) info->UpdateEnemyCultureBuildRatePenalty();
    }
    for (Entity* body : orbitBodies) {
        if (OrbitBodyCultureInfo* info = GetOrbitBodyCultureInfo(body)) info->UpdateAverageCulturePercFromAllConnections();
    }
}

}  // namespace Zorv
