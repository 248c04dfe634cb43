// The damage system's passes and the dynamics system's physics step.
#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/parallel_loop.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/gravity_well_blocks.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {

namespace {

float GameSeconds() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f; }

void UpdateShipPhysics(Entity* entity, float dt) {
    IShipPhysics* physics = entity->GetIShipPhysicsPtr();
    ISpatial* spatial = entity->GetISpatialPtr();
    if (physics != nullptr && spatial != nullptr) physics->Update(spatial->basis, dt);
}

void UpdateHyperspacePhysics(Entity* entity, float dt) {
    if (IHyperspace* hyperspace = entity->GetIHyperspacePtr()) hyperspace->Update(dt);
}

// Which of the queue's jump steps do anything (a ship charging, jumping or arriving); every
// other step returns at once, touching nothing. Looked for side by side: most ships never
// jump. With a lookup, each entity's well is found in the same pass (wellOf).
void FindJumpingEntities(const std::deque<Entity*>& queue, std::vector<char>& jumping, const GravityWellLookup* wells,
                         std::vector<int>& wellOf) {
    jumping.assign(queue.size(), 0);
    if (wells != nullptr) wellOf.assign(queue.size(), wells->GetWellCount());
    ParallelLoop::ForChunks(static_cast<int>(queue.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Entity* entity = queue[static_cast<size_t>(i)];
            const IHyperspace* hyperspace = entity->GetIHyperspacePtr();
            jumping[static_cast<size_t>(i)] = hyperspace != nullptr && hyperspace->m_state != HyperspaceState::None;
            if (wells != nullptr) wellOf[static_cast<size_t>(i)] = wells->Of(entity);
        }
    });
}

}  // namespace

void DamageSystem::FastDamageUpdateCallback::Update(Entity* entity) {
    if (IDamage* damage = entity->GetIDamagePtr()) damage->FastUpdate();
}

void DamageSystem::SlowDamageUpdateCallback::Update(Entity* entity) {
    if (IDamage* damage = entity->GetIDamagePtr()) damage->SlowUpdate();
}

void DamageSystem::UpdateDeadEntities() {
    const float now = GameSeconds();
    const float elapsed = now - lastUpdateTime;
    ZV_ASSERT_MSG(elapsed >= 0.0f, u"timeElapsed >= 0.f");
    lastUpdateTime = now;
    // A death step may kill another entity, which joins the end of the list and takes its
    // first step in this pass. The dying are scattered and their lines were last written by
    // the physics workers: each one's object is asked for a few steps ahead, its damage part
    // a step nearer.
    // The debris of the dying find their few meshes again and again: held for the pass.
    const MeshSystem::LookupHold meshes(g_MeshSystem);
    constexpr int kObjectAhead = 4;
    GalaxyEntityList::Iterator objectAhead = deadEntities.Begin();
    for (int k = 0; k < kObjectAhead && objectAhead != deadEntities.End(); ++k) {
        __builtin_prefetch(*objectAhead);
        ++objectAhead;
    }
    GalaxyEntityList::Iterator partAhead = deadEntities.Begin();
    if (partAhead != deadEntities.End()) ++partAhead;
    for (GalaxyEntityList::Iterator it = deadEntities.Begin(); it != deadEntities.End(); ++it) {
        if (objectAhead != deadEntities.End()) {
            __builtin_prefetch(*objectAhead);
            ++objectAhead;
        }
        if (partAhead != deadEntities.End()) {
            if (const IDamage* ahead = (*partAhead)->GetIDamagePtr()) __builtin_prefetch(ahead);
            ++partAhead;
        }
        if (IDamage* damage = (*it)->GetIDamagePtr()) damage->UpdateDeath(elapsed);
    }
}

void DamageSystem::DetachDeadEntities() {
    if (galaxy == nullptr) return;
    if (!detachDue && deadEntities.GetChangeCount() == detachWalkChanges) {
#ifndef NDEBUG
        for (Entity* entity : deadEntities) {
            const IDamage* damage = entity->GetIDamagePtr();
            ZV_ASSERT_MSG(damage == nullptr || !damage->GalaxyDetachFromDeadEntity, u"a detach asked for since the last walk is seen");
        }
#endif
        return;
    }
    detachDue = false;
    for (Entity* entity : deadEntities) {
        IDamage* damage = entity->GetIDamagePtr();
        if (damage == nullptr || !damage->GalaxyDetachFromDeadEntity) continue;
        galaxy->RemoveEntityFromSystems(entity, EntityRemovalReason::Dead);
        damage->GalaxyDetachFromDeadEntity = false;
        damage->OnDetachedFromGalaxy();
    }
    detachWalkChanges = deadEntities.GetChangeCount();
}

void DynamicsSystem::UpdatePhysics(float dt) {
    if (galaxy == nullptr) return;
    if (!GetUseOptimizationsToggle().value) {
        struct Kind {
            EntityType::Enum type;
            bool jumps;
        };
        static constexpr Kind kKinds[] = {
            {EntityType::CapitalShip, true}, {EntityType::Frigate, true}, {EntityType::StarBase, true},
            {EntityType::SpaceMine, false},  {EntityType::Titan, true},   {EntityType::Fighter, false},
            {EntityType::EntryVehicle, false},
        };
        for (const Kind& kind : kKinds) {
            for (Entity* entity : galaxy->GetEntityListOfType(kind.type)) {
                if (kind.jumps) UpdateHyperspacePhysics(entity, dt);
                UpdateShipPhysics(entity, dt);
            }
        }
        return;
    }
    LogPhysicsChecksums(u"Dynamics::UpdatePhysics Start");
    // The jump steps touch the galaxy's lists and effects: on this thread, in queue order,
    // the steps that do anything only. A step does not start another ship's jump; should one
    // change the queue, the steps from there on all run, as they come.
    // Shared out by wells (below), the entities' wells are looked up in the jump steps' pass: a
    // grouping taken before the jump steps only costs speed, as one that is a few steps old.
    const int workers = ParallelLoop::GetWorkerCount();
    const bool byWells = workers > 1 && physicsEntities.size() >= static_cast<size_t>(ParallelLoop::kMinChunk) * 2;
    const std::vector<Entity*> wells = byWells ? GetGravityWells() : std::vector<Entity*>();
    std::optional<GravityWellLookup> lookup;
    if (byWells) lookup.emplace(wells);
    thread_local std::vector<char> jumpingEntities;
    thread_local std::vector<int> wellOfEntities;
    FindJumpingEntities(physicsEntities, jumpingEntities, lookup ? &*lookup : nullptr, wellOfEntities);
    const size_t queued = physicsEntities.size();
    for (size_t i = 0; i < physicsEntities.size(); ++i) {
        if (physicsEntities.size() != queued) {
            for (; i < physicsEntities.size(); ++i) UpdateHyperspacePhysics(physicsEntities[i], dt);
            break;
        }
        if (jumpingEntities[i] != 0) {
            UpdateHyperspacePhysics(physicsEntities[i], dt);
            continue;
        }
#ifndef NDEBUG
        ZV_ASSERT_MSG(IHyperspace::GetState(physicsEntities[i]) == HyperspaceState::None, u"a jump step left out does nothing");
#endif
    }
    const IShipPhysics::HyperspaceSpeedPass jumpSpeeds(galaxy);
    const IRigidBody::MassReductionPass masses(galaxy->GetPlayerResearchLookup());
    if (physicsEntities.size() == 1) {
        UpdateShipPhysics(physicsEntities.front(), dt);
    } else if (workers > 1 && physicsEntities.size() >= static_cast<size_t>(ParallelLoop::kMinChunk) * 2) {
        UpdateShipPhysicsByWells(dt, workers, byWells && physicsEntities.size() == queued ? &wellOfEntities : nullptr, wells);
    } else if (!physicsEntities.empty()) {
        // Each item moves only its own entity.
        const std::deque<Entity*>& queue = physicsEntities;
        ParallelLoop::For(static_cast<int>(queue.size()),
                          [&queue, dt](int i) { UpdateShipPhysics(queue[static_cast<size_t>(i)], dt); });
    }
    LogPhysicsChecksums(u"Dynamics::UpdatePhysics Stop");
}

void DynamicsSystem::UpdateShipPhysicsByWells(float dt, int workers, const std::vector<int>* foundWells,
                                              const std::vector<Entity*>& lookedUpWells) {
    std::vector<Entity*> wells = GetGravityWells();
    if (groupedOrder.size() != physicsEntities.size() || wells != groupedWells || ++groupedAge >= 50) {
        if (foundWells != nullptr && foundWells->size() == physicsEntities.size() && wells == lookedUpWells) {
            GroupByFoundGravityWell(*foundWells, static_cast<int>(wells.size()), groupedOrder, groupedFirstOfWell);
        } else {
            GroupByGravityWell(physicsEntities, wells, groupedOrder, groupedFirstOfWell);
        }
        groupedWells = std::move(wells);
        groupedAge = 0;
    }
    const std::deque<Entity*>& queue = physicsEntities;
    const std::vector<int>& order = groupedOrder;
    const std::vector<int>& firstOfWell = groupedFirstOfWell;
    // The items: each well's entities in pieces, then the entities in no well in pieces; the
    // last block takes the loose pieces besides its wells. A worker done with its own blocks
    // helps with the pieces left of the others', so a block of two crowded wells is shared.
    const int wellCount = static_cast<int>(groupedWells.size());
    const int piece = std::max(ParallelLoop::kMinChunk, static_cast<int>(queue.size()) / (8 * workers) + 1);
    std::vector<int>& pieceBegin = groupedPieceBegin;
    std::vector<int>& firstPieceOfWell = groupedFirstPieceOfWell;
    pieceBegin.clear();
    firstPieceOfWell.assign(static_cast<size_t>(wellCount) + 2, 0);
    for (int w = 0; w <= wellCount; ++w) {
        firstPieceOfWell[static_cast<size_t>(w)] = static_cast<int>(pieceBegin.size());
        for (int at = firstOfWell[static_cast<size_t>(w)]; at < firstOfWell[static_cast<size_t>(w) + 1]; at += piece) {
            pieceBegin.push_back(at);
        }
    }
    firstPieceOfWell[static_cast<size_t>(wellCount) + 1] = static_cast<int>(pieceBegin.size());
    pieceBegin.push_back(firstOfWell[static_cast<size_t>(wellCount) + 1]);
    std::vector<int> first = CutGravityWellsIntoBlocks(groupedWells, workers);
    for (int& well : first) well = firstPieceOfWell[static_cast<size_t>(well)];
    first.back() = firstPieceOfWell[static_cast<size_t>(wellCount) + 1];
    // Each entity is moved once, by one worker, and moves only itself.
    ParallelLoop::ForBlocks(first, [&](int item) {
        const int begin = pieceBegin[static_cast<size_t>(item)];
        const int end = std::min(begin + piece, pieceBegin[static_cast<size_t>(item) + 1]);
        for (int j = begin; j < end; ++j) UpdateShipPhysics(queue[static_cast<size_t>(order[static_cast<size_t>(j)])], dt);
    });
}

void DynamicsSystem::LogPhysicsChecksums(const Char* text) const {
    File* syncLog = g_Game != nullptr ? g_Game->GetSyncLog() : nullptr;
    if (syncLog == nullptr) return;
    // The texts carry no placeholder for the queue's checksum sum: the line is the text.
    File::WriteText(syncLog, u"%s\n", text);
    for (Entity* entity : physicsEntities) {
        if (const ICheckSum* part = entity->GetICheckSumPtr()) part->PrintCheckSum(syncLog);
    }
}

}  // namespace Zorv
