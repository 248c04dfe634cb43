/*
 * Picks planets for new missions by running a list of found planets through one shared filter, and
 * separately holds the number of explore missions steady. Colonize and both capture planners start
 * from a nearest-planet search; star base and mine planners start from the frontier planets. Each
 * GetCandidates only appends to the caller's list and creates nothing, while the explore planner
 * creates, starts and finishes missions itself through the owner's MissionManagement.
 */
#include "game/ai/mission_planners.h"

#include <algorithm>

#include "game/ai/mission_management.h"
#include "game/ai/player_ai.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/orders/mission_build_star_base.h"
#include "game/entity/types/orders/mission_capture_minor_faction.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_colonize.h"

namespace Zorv {

namespace {

// Position of the explore mission's definition in miscEntityDefNames.names; it must keep pointing
// at that entry if the list is reordered.
constexpr int kExploreDefNameIndex = 10;

// A planet predicate by a mission kind's own target test.
template <bool (*Test)(const Entity*, int)>
struct IsPlanetValidTargetOf : IsPlanetValid {
    explicit IsPlanetValidTargetOf(int player) : IsPlanetValid(player, false) {}
    bool operator()(const Entity* body) const override { return Test(body, playerIndex); }
};

// Answers -1 for an AI without an owning player, so the target tests still get an index to work
// with.
int OwnIndex(const PlayerAI* ai) { return ai->GetOwner() != nullptr ? ai->GetOwner()->GetIndex() : -1; }

// Keeps the found planets that pass the test, have no mission of the kind and are reachable.
void Filter(const PlayerAI* ai, const GalaxyEntityList& found, int missionType, bool (*test)(const Entity*, int),
            GalaxyEntityList& candidates) {
    const int self = OwnIndex(ai);
    const MissionManagement& missions = ai->missionManagement;
    for (Entity* planet : found) {
        if (planet == nullptr || !test(planet, self)) continue;
        // A finished mission counts too as long as it stays listed, so its planet becomes a
        // candidate again only after the mission is removed.
        if (missions.FindMission(planet, missionType) != nullptr) continue;
        if (!ai->IsReachableFromOwnedPlanets(planet)) continue;
        candidates.PushBack(planet);
    }
}

// Test serves twice: wrapped as a predicate it steers the search, then Filter applies it again
// with the mission and reachability checks.
template <bool (*Test)(const Entity*, int)>
void NearestCandidates(const PlayerAI* ai, int missionType, bool spread, GalaxyEntityList& candidates) {
    GalaxyEntityList found;
    ai->FindNearestPlanets(found, IsPlanetValidTargetOf<Test>(OwnIndex(ai)), spread);
    Filter(ai, found, missionType, Test, candidates);
}

template <bool (*Test)(const Entity*, int)>
void FrontierCandidates(const PlayerAI* ai, int missionType, GalaxyEntityList& candidates) {
    // The search fills both lists, but only the frontier is used here.
    GalaxyEntityList frontier, threats;
    ai->GetFrontierPlanets(frontier, threats);
    Filter(ai, frontier, missionType, Test, candidates);
}

}  // namespace

void ColonizeMissionPlanner::GetCandidates(GalaxyEntityList& candidates) const {
    NearestCandidates<&Mission_Colonize::IsValidTarget>(owner, MissionType::Colonize, true, candidates);
}

void CaptureResourcesMissionPlanner::GetCandidates(GalaxyEntityList& candidates) const {
    NearestCandidates<&Mission_CaptureResources::IsValidTarget>(owner, MissionType::CaptureResources, true,
                                                                candidates);
}

void CaptureMinorFactionMissionPlanner::GetCandidates(GalaxyEntityList& candidates) const {
    NearestCandidates<&Mission_CaptureMinorFaction::IsValidTarget>(owner, MissionType::CaptureMinorFaction, true,
                                                                   candidates);
}

void BuildStarBaseMissionPlanner::GetCandidates(GalaxyEntityList& candidates) const {
    FrontierCandidates<&Mission_BuildStarBase::IsValidTarget>(owner, MissionType::BuildStarBase, candidates);
}

void BuildMinesMissionPlanner::GetCandidates(GalaxyEntityList& candidates) const {
    FrontierCandidates<&Mission_BuildMines::IsValidTarget>(owner, MissionType::BuildMines, candidates);
}

void ExploreMissionPlanner::Update() {
    IPlayer* player = owner->GetOwner();
    if (player == nullptr || g_GameplayConstants == nullptr) return;
    MissionManagement& missions = owner->missionManagement;
    GalaxyEntityList explore;
    missions.GetMissionsOfType(explore, MissionType::Explore);
    // Owning no planet still gives 2 missions, and owning 5 gives 3.
    const int wanted = std::clamp(player->GetEntities().ownedPlanets.Size(), kMinMissions, kMaxMissions);
    // The missions still running are gathered in a list of their own, so the count leaves out
    // finished ones that are still registered.
    GalaxyEntityList running;
    for (Entity* mission : explore) {
        // Finished ones wait for the player's mission step to remove them.
        IMission* part = mission != nullptr ? mission->GetIMissionPtr() : nullptr;
        if (part != nullptr && !part->IsDone()) running.PushBack(mission);
    }
    int count = running.Size();
    for (Entity* mission : running) {
        // With 3 running and 2 wanted, the first is finished, the count falls to 2 and the loop
        // ends.
        if (count <= wanted) break;
        mission->GetIMissionPtr()->Finish();
        --count;
    }
    for (; count < wanted; ++count) {
        Entity* created = missions.CreateOwnMission(
            nullptr, g_GameplayConstants->miscEntityDefNames.names[kExploreDefNameIndex], 15.0f);
        IMission* part = created != nullptr ? created->GetIMissionPtr() : nullptr;
        // A failed creation ends the step; the next Update counts again and retries.
        if (part == nullptr) return;
        // CreateOwnMission only appends the mission, so it has to be started here.
        part->Start();
    }
}

}  // namespace Zorv
