/*
 * Carries out the pirates' raids for the raid system: it picks a planet to hit and a pirate planet
 * to start from, spawns the fleet, hands it to a mission and buys research for the pirate player.
 * Choosing a target relies on the route search, which tries each pirate planet and compares path
 * costs. The pirate player is looked up again in each operation and not stored, so without one the
 * operations return a null or false result or do nothing. Owned planet order and the shared random
 * stream together decide which target is drawn.
 */
#include "game/galaxy/game_pirate_raid_launcher.h"

#include <cfloat>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/ai/mission_management.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/spawn_ships.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/path_finder.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/player/fleet_info.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// Lets the lookups below be chained without a null check at each step.
IPlayer* PlayerPartOf(Entity* entity) { return entity != nullptr ? entity->GetIPlayerPtr() : nullptr; }

// Whether the pirates last saw a starbase of their enemies at the planet.
bool PiratesSawStarBase(Entity* planet, const IPlayer& pirate) {
    const IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    const PlayerOrbitBodyInfo* info = body != nullptr ? body->GetPlayerOrbitBodyInfos().Find(pirate.GetIndex()) : nullptr;
    // A planet the pirates have no record of counts as having no starbase. The answer reflects
    // what they last detected there and not what stands there now.
    return info != nullptr &&
           info->lastDetectedFleetInfoOfEnemyEntities.targetTypeWeights[FleetTargetType::StarBase] > 0.0f;
}

}  // namespace

// Null when the system has no galaxy, the galaxy has no player system, or there is no pirate
// player.
Entity* GamePirateRaidLauncher::PiratePlayer() const {
    const Galaxy* galaxy = system.GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetNPCPlayer(NPCType::PirateRaider) : nullptr;
}

bool GamePirateRaidLauncher::ChooseRaidPlanets(Entity* targetPlayer, Entity*& targetPlanet, Entity*& sourcePlanet) {
    // Both outputs are cleared before any early return, so a false result leaves them null.
    targetPlanet = nullptr;
    sourcePlanet = nullptr;
    const IPlayer* player = PlayerPartOf(targetPlayer);
    const IPlayer* pirate = PlayerPartOf(PiratePlayer());
    if (player == nullptr || pirate == nullptr) return false;
    std::vector<std::pair<Entity*, Entity*>> pairs;
    // The first pass leaves out planets with a known starbase; the second runs only if the first
    // found no pair. With three reachable planets, two of them with starbases, the first pass
    // yields one pair and that one is chosen. If all three have starbases, the second pass admits
    // all three.
    for (bool testStarBases : {true, false}) {
        for (Entity* planet : player->GetEntities().ownedPlanets) {
            Entity* source = FindNearestPirateSource(planet);
            // A planet that no pirate planet can reach is dropped in both passes, so a chosen pair
            // has a route.
            if (source == nullptr) continue;
            if (testStarBases && PiratesSawStarBase(planet, *pirate)) continue;
            pairs.emplace_back(planet, source);
        }
        if (!pairs.empty()) break;
    }
    if (pairs.empty()) return false;
    const int k = static_cast<int>(pairs.size());
    // One draw is taken, and only when there is a pair to choose. Without a core the value is 0
    // and the first pair is taken.
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    // Scales the draw to an index and caps it at the last pair. With 3 pairs, 0.7 gives 2.1 and so
    // index 2, while a draw of exactly 1.0 would give 3 and is capped to 2.
    const int i = std::min(k - 1, static_cast<int>(r * static_cast<float>(k)));
    targetPlanet = pairs[static_cast<size_t>(i)].first;
    sourcePlanet = pairs[static_cast<size_t>(i)].second;
    return true;
}

// Searches a route from every planet the pirates own and keeps the cheapest. The result is null
// when the pirates own no planet, none has a route, or the target has no orbit body.
Entity* GamePirateRaidLauncher::FindNearestPirateSource(Entity* targetPlanet) {
    Galaxy* galaxy = system.GetGalaxy();
    Entity* pirateEntity = PiratePlayer();
    const IPlayer* pirate = PlayerPartOf(pirateEntity);
    const IOrbitBody* destination = targetPlanet != nullptr ? targetPlanet->GetIOrbitBodyPtr() : nullptr;
    if (galaxy == nullptr || pirate == nullptr || destination == nullptr) return nullptr;
    Entity* best = nullptr;
    float bestCost = FLT_MAX;
    for (Entity* source : pirate->GetEntities().ownedPlanets) {
        PathFinder::Params params(source, targetPlanet, pirateEntity);
        // Pirates rarely need to have scouted the way, so missing exploration must not fail the
        // search.
        params.failIfUnexplored = false;
        if (galaxy->GetPathFinder().FindPathUncached(nullptr, params) != PathFinderResult::Found) continue;
        // The search leaves the route's total cost in the destination's node.
        const float cost = destination->pathNode.g;
        // The cost has to be compared within the same iteration, because the next search to this
        // destination uses the same node again.
        if (cost < bestCost) {
            bestCost = cost;
            best = source;
        }
    }
    return best;
}

Entity* GamePirateRaidLauncher::LaunchRaid(const SpawnShips& ships, Entity* sourcePlanet, Entity* targetPlanet,
                                           float minPoints, float maxPoints, bool isPirateQuest, int sourcePlayerIndex) {
    // Checked before anything is spawned, so without pirates no ships appear.
    IPlayer* pirate = PlayerPartOf(PiratePlayer());
    if (pirate == nullptr) return nullptr;
    std::vector<Entity*> spawned;
    // The new ships belong to the pirate player and are collected in the vector, since the mission
    // that will own them does not exist yet.
    ships.Spawn(&spawned, sourcePlanet, pirate->GetIndex(), -1, minPoints, maxPoints, 1.0f, system.GetDef().arrivalDelayTime,
                HyperspaceSpawnType::PirateRaid);
    Entity* mission =
        pirate->GetMissionManagement().CreateRaidMission(targetPlanet, sourcePlanet, isPirateQuest, sourcePlayerIndex);
    IMission* part = mission != nullptr ? mission->GetIMissionPtr() : nullptr;
    if (part == nullptr) return nullptr;
    for (Entity* ship : spawned) part->AddToRoster(ship);
    return mission;
}

void GamePirateRaidLauncher::BuyPirateUpgrades(int maxNumUpgradesPerRaid) {
    IPlayer* pirate = PlayerPartOf(PiratePlayer());
    if (system.state == PirateRaidState::Inactive || pirate == nullptr) return;
    // Counts the subjects that pass the field rules, including those with no level left to buy.
    // The difference from the candidate count is thus the number of subjects already finished or
    // fully queued.
    int eligible = 0;
    std::vector<IResearchSubject*> candidates;
    for (Entity* entity : pirate->GetResearch().researchSubjects) {
        IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        const int field = def->m_ResearchField;
        if (field == ResearchField::PactBonus || field == ResearchField::ResearchUnlock) continue;
        // Artifact research is considered only while the pirates hold at least one such artifact.
        if (field == ResearchField::Artifact && subject->artifactOwnershipCount <= 0) continue;
        ++eligible;
        // The lab rule can leave a subject that lacks its labs at level 0 however many levels
        // it holds; its own levels and the queued ones must stay below the maximum as well,
        // or the pirates would pay for levels past the last.
        const int queued = subject->GetQueuedLevels(UISimulationContext::Simulation);
        // Levels held and levels queued are counted together. With a maximum of 3, a subject at
        // level 2 with 1 queued gives 3, which is not below 3, so it is no candidate.
        if (!subject->IsAtMaxLevel() && !subject->IsMaxLevelQueued(UISimulationContext::Simulation) &&
            subject->GetEffectiveLevel(false) + queued < def->m_MaxNumResearchLevels) {
            candidates.push_back(subject);
        }
    }
    int upgrades = maxNumUpgradesPerRaid;
    // Example: 12 eligible subjects and 6 candidates leave 6 finished ones, which is at least 5,
    // so an allowance of 2 becomes 3.
    if (eligible - static_cast<int>(candidates.size()) >= 5) ++upgrades;
    for (int pass = 0; pass < upgrades && !candidates.empty(); ++pass) {
        IResearchSubject* subject = candidates.front();
        const Price price = subject->GetNextLevelPrice(UISimulationContext::Simulation);
        // An unaffordable subject stays at the front and the pass is used up, so cheaper subjects
        // behind it are not bought ahead of it. A price without credits skips the test.
        if (price.credits > 0.0f && pirate->GetEconomy().GetResource(Resource::Credits) < price.credits) continue;
        // Pays the full price (credits, metal and crystal) under the research purchase and
        // queues the level.
        subject->StartUpgrade(true);
        // Removing the subject after its purchase limits each one to a single level per call and
        // moves the next to the front.
        candidates.erase(candidates.begin());
    }
}

}  // namespace Zorv
