// The spatial system's render snapshots, the squad system's placement of squads and the
// antimatter pool pass.
#include <algorithm>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

namespace {

void TakeSnapshot(Entity* entity) {
    if (IRender* render = entity->GetIRenderPtr()) render->OnSpatialUpdate();
}

}  // namespace

void SpatialSystem::Update() {
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (tick % 10 != 0) return;
    if (!GetUseOptimizationsToggle().value) {
        for (Entity* entity : m_Entities) TakeSnapshot(entity);
        return;
    }
    if (queue.size() == 1) {
        TakeSnapshot(queue.front());
    } else if (!queue.empty()) {
        // Each snapshot touches only its own entity. A chunk walks its part of the queue, the
        // entities' objects asked for a few snapshots ahead (a hint only: it changes nothing).
        const std::deque<Entity*>& entities = queue;
        ParallelLoop::ForChunks(static_cast<int>(entities.size()), [&entities](int begin, int end) {
            constexpr int kAhead = 8;
            const auto last = entities.begin() + end;
            auto ahead = entities.begin() + std::min(begin + kAhead, end);
            for (auto it = entities.begin() + begin; it != last; ++it) {
                if (ahead != last) {
                    __builtin_prefetch(*ahead);
                    ++ahead;
                }
                TakeSnapshot(*it);
            }
        });
    }
}

namespace {

// The squad takes the basis of its first fighter that is out, or of its carrier while none is
// out or the carrier is jumping. It reads its fighters and its carrier (never another squad)
// and writes only its own place and last known basis.
void PlaceSquad(Entity* squadEntity) {
    ISquad* squad = squadEntity->GetISquadPtr();
    ISpatial* place = squadEntity->GetISpatialPtr();
    if (squad == nullptr || place == nullptr) return;
    Entity* leader = nullptr;
    for (Entity* fighter : squad->fighters) {
        const IFighter* part = fighter->GetIFighterPtr();
        if (part != nullptr && !part->isDocked) {
            leader = fighter;
            break;
        }
    }
    Entity* carrier = squad->m_owner;
    Entity* source = leader;
    if (leader == nullptr || IHyperspace::GetState(carrier) != HyperspaceState::None) source = carrier;
    const ISpatial* from = source != nullptr ? source->GetISpatialPtr() : nullptr;
    if (from == nullptr) return;
    // The place is kept as the squad's last known basis, which a saved game carries: a
    // loaded squad stands where it stood, and searches for targets from there.
    place->basis.SetPosition(from->basis.Pos);
    place->basis.Rot = squad->GetPlacedOrientation(from->basis.Rot);
    squad->lastKnownBasis = place->basis;
}

}  // namespace

void SquadSystem::Update() {
    if (galaxy == nullptr) return;
    // No squad's placing reads what another's writes: the squads are placed side by side.
    thread_local std::vector<Entity*> squads;
    squads.clear();
    for (Entity* squadEntity : galaxy->GetEntityListOfType(EntityType::Squad)) squads.push_back(squadEntity);
    const std::vector<Entity*>& list = squads;
    ParallelLoop::For(static_cast<int>(list.size()), [&list](int i) { PlaceSquad(list[static_cast<size_t>(i)]); });
}

namespace {

void RestoreAntiMatter(Entity* entity, float elapsedSeconds) {
    IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
    if (pool == nullptr || !pool->CanRestoreAntiMatter()) return;
    const IPlayerResearchLookup* players = entity->GetGalaxyPlayers();
    const float maximum = pool->GetMaxAntiMatter(players);
    if (!(pool->GetAntiMatter() < maximum)) return;
    if (IsSimulationDebugSwitchOn(GetInfiniteAntiMatterToggle())) {
        pool->AddAntiMatter(maximum);
        return;
    }
    pool->AddAntiMatter(pool->GetAntiMatterRestoreRate() * elapsedSeconds);
    // Culture research adds the owner's culture share at its gravity well once per pass.
    const int owner = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    float perShare = 0.0f;
    if (owner < 0 || players == nullptr || !players->GetResearchFloatModifier(owner, ResearchFloatModifierType::CultureAntimatterRegenAmount, perShare) ||
        !(perShare > 0.0f)) {
        return;
    }
    const IChild* child = entity->GetIChildPtr();
    const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    const float share = well != nullptr ? PlanetServices::PlayerCulture(well, owner) : 0.0f;
    if (share > 0.0f) pool->AddAntiMatter(share * perShare);
}

}  // namespace

void AntiMatterPoolSystem::Update(float elapsedSeconds) {
    // Each pool reads its own entity, its owner's research and the debug switch, and changes
    // only its own amount: the order of the pools changes nothing.
    const std::vector<Entity*>& pools = poolArray.Get(m_AntiMatterPoolList);
    ParallelLoop::For(static_cast<int>(pools.size()),
                      [&pools, elapsedSeconds](int i) { RestoreAntiMatter(pools[static_cast<size_t>(i)], elapsedSeconds); });
}

}  // namespace Zorv
