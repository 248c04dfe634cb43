#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/galaxy/galaxy.h"

#include "game/player/game_event_system.h"
#include "engine/sound/music_system.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/archive/checksum.h"
#include "game/entity/interfaces/planets/star.h"
#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/datastructures/flat_value_table.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/file/file.h"
#include "engine/time/time_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_pool.h"
#include "game/entity/entity_system.h"
#include "game/entity/reference_watch.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/galaxy/buff_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/check_sum.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/refinery.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/auto_rotate.h"
#include "game/entity/interfaces/planets/auto_rotate_definition.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/player/player_ranking.h"
#include "game/entity/interfaces/orders/trigger.h"
#include "game/entity/interfaces/release.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/spatial.h"
#include "engine/render/mesh/mesh.h"
#include "game/entity/interfaces/mesh.h"
#include "engine/network/network_system.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/galaxy/galaxy_player_research.h"
#include "game/player/player_orbit_body_knowledge.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/render/effect/effect_system.h"
#include "game/core/local_view_notices.h"
#include "game/core/user_selection_face.h"

namespace Zorv {

namespace {

// Every 50 ticks: each squad owner builds its squads and fighters, then each squad takes its
// step (scuttle count-down, decay without an owner), with half a second.
//
// What each owner's step will do is told first, side by side (most owners have no squad type:
// their step is one draw); then the owners take their steps in list order on this thread, so
// the draws and every change come in the same order as when each owner is asked in turn.
void UpdateSquads(Galaxy& galaxy) {
    // An owner's step may create squads; they join the squad list when the created entities
    // are processed, so the walk sees the squads listed at its start. No owner joins or
    // leaves the owners' list during the step.
    SquadSystem& squads = galaxy.m_SquadSystem;
    const std::vector<Entity*>& owners = squads.ownerArray.Get(squads.squadOwners);
    const int count = static_cast<int>(owners.size());
    std::vector<uint8_t>& plans = squads.ownerPlans;
    plans.resize(owners.size());
    ParallelLoop::For(count, [&owners, &plans](int i) {
        const ISquadOwner* owner = owners[static_cast<size_t>(i)]->GetISquadOwnerPtr();
        plans[static_cast<size_t>(i)] = static_cast<uint8_t>(owner != nullptr ? owner->PlanUpdate() : ISquadOwner::UpdatePlan::Nothing);
    });
#ifndef NDEBUG
    const uint32_t changes = squads.squadOwners.GetChangeCount();
#endif
    for (int i = 0; i < count; ++i) {
        const auto plan = static_cast<ISquadOwner::UpdatePlan>(plans[static_cast<size_t>(i)]);
        Entity* entity = owners[static_cast<size_t>(i)];
#ifndef NDEBUG
        if (const ISquadOwner* planned = entity->GetISquadOwnerPtr()) {
            ZV_ASSERT_MSG(plan == planned->PlanUpdate(), u"the squad owner's plan still holds");
        }
#endif
        // Only a plan from a squad-owner part is other than Nothing. A draw that asks nothing
        // further (most owners' pass) is taken without reading the owner.
        if (plan == ISquadOwner::UpdatePlan::Nothing) continue;
        float draw = 0.0f;
        if (plan != ISquadOwner::UpdatePlan::Full && !ISquadOwner::DrawForPlan(plan, draw)) continue;
        ISquadOwner* owner = entity->GetISquadOwnerPtr();
        if (owner == nullptr) continue;
        if (plan == ISquadOwner::UpdatePlan::Full) {
            owner->Update(Galaxy::kElapsedEvery50);
        } else {
            owner->UpdateAfterDraw(draw, Galaxy::kElapsedEvery50);
        }
    }
#ifndef NDEBUG
    ZV_ASSERT_MSG(squads.squadOwners.GetChangeCount() == changes, u"the squad owners' list keeps its shape during their step");
#endif
    for (Entity* entity : galaxy.GetEntityListOfType(EntityType::Squad)) {
        if (ISquad* squad = entity->GetISquadPtr()) squad->Update(Galaxy::kElapsedEvery50);
    }
}


bool IsListedType(int type) { return type >= 0 && type < EntityType::Count; }

// The order in which ReleaseAllEntities empties the galaxy: owners before what they own.
constexpr EntityType::Enum kReleaseAllOrder[] = {
    EntityType::SpaceMine,   EntityType::CannonShell,      EntityType::Cosmetic, EntityType::Debris,
    EntityType::CapitalShip, EntityType::Titan,            EntityType::Frigate,  EntityType::StarBase,
    EntityType::Squad,       EntityType::Fighter,          EntityType::PlanetConnection,
    EntityType::ResourceAsteroid, EntityType::Planet,      EntityType::Star,     EntityType::Trigger,
};

IGalaxyGenerator* g_GalaxyGenerator = nullptr;

bool IsAlive(Entity* entity) {
    const IDamage* damage = entity->GetIDamagePtr();
    return damage == nullptr || !damage->IsDead;
}

// The registry knows the hyperspace node's definition. A registry without it (a test's, the
// converter's) starts games without the node rather than failing the creation.
bool HasHyperspaceNodeDefinition() {
    const EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr && registry->FindEntityManifestIndex(GetHyperspaceNodeDefName().GetName()) >= 0;
}

int CurrentTick() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0; }

}  // namespace

IGalaxyGenerator* GetGalaxyGenerator() { return g_GalaxyGenerator; }
void SetGalaxyGenerator(IGalaxyGenerator* generator) { g_GalaxyGenerator = generator; }

// 0.1f is 0x3DCCCCCD; the steps of every 10 ticks pass the float one unit below it.
const float Galaxy::kElapsedEvery10 = 0.099999994f;
const float Galaxy::kElapsedEvery50 = 0.5f;
const float Galaxy::kElapsedEvery100 = 1.0f;

// The schedule of one tick: the step number, its period in ticks (1 every tick; 0 for the
// steps whose own system decides: the star pass at the star system's period, the market
// sample at the statistics' period) and what runs.
const Galaxy::UpdateStep Galaxy::kUpdateSteps[kUpdateStepCount] = {
    {1, 1, u"StopLoadingScreen"},
    {2, 1, u"IsStartedUp"},
    {3, 1, u"AssertProcessed"},
    {4, 1, u"PathFinderUpdateBegin"},
    {5, 1, u"SpatialSystem"},
    {6, 50, u"SensorSystem"},
    {7, 1, u"SensorOrbitBodyUpdater"},
    {8, 100, u"PlayerAI"},
    {9, 100, u"PlayerSystem"},
    {10, 5000, u"PlayerRankings"},
    {11, 100, u"CapitalShipSystem"},
    {12, 10, u"OrbitSystem"},
    {13, 50, u"OrbitSystemCulture"},
    {14, 50, u"Planets"},
    {15, 100, u"PlanetMilitia"},
    {16, 1, u"AIUpdaters"},
    {17, 100, u"SpaceMines"},
    {18, 0, u"Stars"},
    {19, 1, u"StarBaseSystem"},
    {20, 10, u"StarBaseAutoRotate"},
    {21, 50, u"Squads"},
    {22, 10, u"SquadSystem"},
    {23, 10, u"EntryVehicles"},
    {24, 100, u"Frigates"},
    {25, 1, u"DamageUpdater"},
    {26, 1, u"DeadEntities"},
    {27, 10, u"DynamicsPhysics"},
    {28, 10, u"Collisions"},
    {29, 50, u"AntiMatterPools"},
    {30, 50, u"BuffContainers"},
    {31, 10, u"CannonShellSystem"},
    {32, 50, u"AbilitySystem"},
    {33, 100, u"CargoShips"},
    {34, 100, u"PirateRaidSystem"},
    {35, 1, u"DebrisUpdater"},
    {36, 10, u"PlanetModules"},
    {37, 1, u"PlanetModuleSystem"},
    {38, 1, u"Market"},
    {39, 0, u"MarketStats"},
    {40, 1, u"DiplomaticVictory"},
    {41, 1, u"RandomEventSystem"},
    {42, 100, u"GameEndChecks"},
    {43, 1, u"DetachDeadEntities"},
    {44, 1, u"ProcessEntities"},
    {45, 1, u"PathFinderUpdateEnd"},
};

Galaxy::Galaxy()
    : m_PlayerKnowledge(new PlayerOrbitBodyKnowledge(this)),
      m_OwnPlayerResearch(new GalaxyPlayerResearch(this)),
      m_PlayerSystem(new PlayerSystem(this)),
      m_BuffSystem(new BuffSystem(this)) {
    m_OrbitBodyKnowledge = m_PlayerKnowledge;
    m_PlayerResearch = m_OwnPlayerResearch;
}

void Galaxy::SetPlayerResearchLookup(const IPlayerResearchLookup* players) {
    m_PlayerResearch = players != nullptr ? players : m_OwnPlayerResearch;
}

void Galaxy::SetOrbitBodyKnowledge(const OrbitBodyKnowledge* knowledge) {
    m_OrbitBodyKnowledge = knowledge != nullptr ? knowledge : m_PlayerKnowledge;
}

Galaxy::~Galaxy() {
    // Whatever is still queued or listed is destroyed with the galaxy.
    ProcessCreatedEntities();
    m_IsReleasingAll = true;
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) ReleaseEntity(entity);
    }
    ProcessReleasedEntities();
    m_IsReleasingAll = false;
    // The lists of systems whose entries leave only with a running game's end.
    m_DamageSystem.Reset();
    m_AIUpdateSystem.Clear();
    m_AttackerPositions.Clear(m_AttackSystem.m_AttackerList);
    m_MoverPositions.Clear(m_MoveSystem.m_MoveEntityList);
    m_SensorSystem.Reset();
    m_DynamicsSystem.ClearPhysicsEntities();
    delete m_BuffSystem;
    m_BuffSystem = nullptr;
    delete m_PlayerSystem;
    m_PlayerSystem = nullptr;
    m_OrbitBodyKnowledge = nullptr;
    delete m_PlayerKnowledge;
    m_PlayerKnowledge = nullptr;
    m_PlayerResearch = nullptr;
    delete m_OwnPlayerResearch;
    m_OwnPlayerResearch = nullptr;
}

Entity* Galaxy::CreateEntity(const EntityDefName& name) {
    ZV_ASSERT_MSG(m_IsStartedUp || m_isInReadContents, u"m_IsStartedUp || m_isInReadContents");
    // The identifiers never wrap: once the last one is handed out, no entity is made.
    if (!m_isInReadContents && m_NextEntityID == INT32_MAX) {
        ZV_ASSERT_MSG(false, u"m_NextEntityID < INT_MAX");
        return nullptr;
    }
    EntityPool* pool = GetGameEntityPool();
    ZV_ASSERT_MSG(pool != nullptr, u"entityPool != NULL");
    Entity* entity = pool != nullptr ? pool->CreateEntity(name) : nullptr;
    ZV_ASSERT_MSG(entity != nullptr, u"entity != NULL");
    if (entity == nullptr) return nullptr;
    if (entity->GetDef() != nullptr) ++entity->GetDef()->m_NumCreated;
    // The storage of a destroyed entity may hold this new one.
    m_DestroyedEntities.Erase(entity);
    m_CreatedEntities.PushBack(entity);
    if (!m_isInReadContents) {
        entity->SetGalaxy(this);
        entity->SetEntityID(m_NextEntityID);
        ++m_NextEntityID;
        // No part has named a new entity yet; each one that does reports it, and who it was.
        entity->SetNamedBy(0);
        ReferenceWatch::KeepReferrers(entity);
    }
    return entity;
}

void Galaxy::ReleaseEntity(Entity* entity) {
    ZV_ASSERT_MSG(entity != nullptr, u"entity != NULL");
    if (entity == nullptr) return;
    if (m_DestroyedEntities.Find(entity) != nullptr) {
        ZV_ASSERT_MSG(false, u"entity not yet destroyed");
        return;
    }
    if (m_ReleasedSet.Insert(entity, true)) {
        m_ReleasedEntities.PushBack(entity);
        PreparedTargetWalks::NoteChange(entity);
    }
}

bool Galaxy::IsEntityReleased(const Entity* entity) const {
    return m_ReleasedSet.Find(entity) != nullptr;
}

void Galaxy::AddEntityToSystems(Entity* entity) {
    const int type = entity->GetDef() != nullptr ? entity->GetDef()->type : EntityType::Invalid;
    ZV_ASSERT_MSG(type >= 0, u"i >= 0");
    ZV_ASSERT_MSG(type < EntityType::Count, u"i < MAX_SIZE");
    if (!IsListedType(type)) return;
    const bool alive = IsAlive(entity);
    // 1: the type list.
    const uint32_t listedBefore = m_EntityListOfType[type].GetChangeCount();
    m_TypeListPositions[type].PushBack(m_EntityListOfType[type], entity);
    m_TypeArrays[type].Pushed(m_EntityListOfType[type], listedBefore, entity);
    IndexEntityId(entity, type);
    // 2: both render bases start at the entity's basis as it is now.
    if (IRender* render = entity->GetIRenderPtr()) render->ResetBases();
    // 3, 4: attackers and planet bombers, while alive.
    if (alive && entity->GetIAttackerPtr() != nullptr) {
        const uint32_t before = m_AttackSystem.m_AttackerList.GetChangeCount();
        m_AttackerPositions.PushBack(m_AttackSystem.m_AttackerList, entity);
        ForgetLetGoWalksNamedBy(entity, AttackerWalk);
        m_AttackerArray.Pushed(m_AttackSystem.m_AttackerList, before, entity);
    }
    if (alive && entity->GetIBombPlanetPtr() != nullptr) m_BomberPositions.PushBack(m_BombPlanetSystem.m_BombPlanetEntities, entity);
    // 5: entities with a buff container take part in the buff passes.
    if (m_BuffSystem != nullptr) m_BuffSystem->OnEntityAdded(entity);
    // 6: cannon shells.
    if (entity->GetICannonShellPtr() != nullptr) m_CannonShellSystem.cannonShells.PushBack(entity);
    // 7: every damage part, dead or alive.
    if (entity->GetIDamagePtr() != nullptr) m_DamageSystem.damageUpdater.Add(entity);
    // 8: antimatter pools that hold antimatter at all, while alive.
    if (IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr()) {
        if (alive && pool->GetBaseMaxAntiMatter() > 0.0f) {
            const uint32_t before = m_AntiMatterPoolSystem.m_AntiMatterPoolList.GetChangeCount();
            m_AntiMatterPoolPositions.PushBack(m_AntiMatterPoolSystem.m_AntiMatterPoolList, entity);
            m_AntiMatterPoolSystem.poolArray.Pushed(m_AntiMatterPoolSystem.m_AntiMatterPoolList, before, entity);
        }
    }
    // 9: movers, while alive.
    if (alive && entity->GetIMovePtr() != nullptr) {
        const uint32_t before = m_MoveSystem.m_MoveEntityList.GetChangeCount();
        m_MoverPositions.PushBack(m_MoveSystem.m_MoveEntityList, entity);
        ForgetLetGoWalksNamedBy(entity, MoverWalk);
        m_MoverArray.Pushed(m_MoveSystem.m_MoveEntityList, before, entity);
    }
    // 10
    m_OrbitSystem.AddEntity(entity);
    // 11: orders, while alive.
    if (alive && entity->GetIOrderPtr() != nullptr) {
        const uint32_t before = m_OrderSystem.m_orderList.GetChangeCount();
        m_OrderPositions.PushBack(m_OrderSystem.m_orderList, entity);
        ForgetLetGoWalksNamedBy(entity, OrderWalk);
        m_OrderArray.Pushed(m_OrderSystem.m_orderList, before, entity);
    }
    // 12: cargo ships with a cargo type.
    if (ICargoShip* cargo = entity->GetICargoShipPtr()) {
        if (cargo->cargoType != -1) m_CargoSystem.cargoShips.PushBack(entity);
    }
    // 13: debris.
    if (entity->GetIDebrisPtr() != nullptr) m_DebrisSystem.debrisUpdater.Add(entity);
    // 14: spatial entities.
    if (entity->GetISpatialPtr() != nullptr) m_SpatialSystem.AddEntity(entity);
    // 15: moving sounds, while alive.
    if (alive && entity->GetIMovingSoundPtr() != nullptr) m_SoundPositions.PushBack(m_SoundPositionSystem.m_SoundEntityList, entity);
    // 16: squad owners that can own squads.
    if (const ISquadOwner* squadOwner = entity->GetISquadOwnerPtr()) {
        if (squadOwner->CanHaveSquads()) {
            const uint32_t before = m_SquadSystem.squadOwners.GetChangeCount();
            m_SquadOwnerPositions.PushBack(m_SquadSystem.squadOwners, entity);
            m_SquadSystem.ownerArray.Pushed(m_SquadSystem.squadOwners, before, entity);
        }
    }
    // 17: planet modules.
    if (entity->GetIPlanetModulePtr() != nullptr) m_planetModuleSystem.allModules.PushBack(entity);
    // 18: orbit bodies on the sensor system's updater.
    if (entity->GetIOrbitBodyPtr() != nullptr) m_SensorSystem.orbitBodyUpdater.Add(entity);
    // 19
    m_AIUpdateSystem.AddEntity(entity);
    // 20: triggers by their event type.
    if (ITrigger* trigger = entity->GetITriggerPtr()) m_triggerSystem.AddTrigger(entity, trigger->event.type);
    // 21: ship physics. A dying ship keeps its physics until it is released (its wreck drifts),
    // so one that a saved game brings back dying is listed too and drifts on as it would have.
    if (entity->GetIShipPhysicsPtr() != nullptr) m_DynamicsSystem.AddPhysicsEntity(entity);
}

void Galaxy::ProcessCreatedEntities() {
    // The walk reaches entities that a registration creates on the way.
    for (EntityList::Iterator i = m_CreatedEntities.Begin(); i != m_CreatedEntities.End(); ++i) {
        AddEntityToSystems(*i);
    }
    m_CreatedEntities.Clear();
    // The buffs added since the last pass join their containers.
    if (m_BuffSystem != nullptr) m_BuffSystem->CommitAddedBuffs();
}

void Galaxy::ProcessReleasedEntities() {
    EntityPool* pool = GetGameEntityPool();
    while (!m_ReleasedEntities.IsEmpty()) {
        for (EntityList::Iterator i = m_ReleasedEntities.Begin(); i != m_ReleasedEntities.End(); ++i) {
            Entity* entity = *i;
            const int type = entity->GetDef() != nullptr ? entity->GetDef()->type : EntityType::Invalid;
            ZV_ASSERT_MSG(type >= 0, u"i >= 0");
            ZV_ASSERT_MSG(type < EntityType::Count, u"i < MAX_SIZE");
            if (IsListedType(type)) {
                const uint32_t listedBefore = m_EntityListOfType[type].GetChangeCount();
                m_TypeListPositions[type].Remove(m_EntityListOfType[type], entity);
                m_TypeArrays[type].Removed(m_EntityListOfType[type], listedBefore, entity);
                ForgetEntityId(entity);
            }
            RemoveEntityFromSystems(entity, EntityRemovalReason::Released);
            if (IRelease* release = entity->GetIReleasePtr()) release->OnReleased();
        }
        EntityList released = m_ReleasedEntities;
        m_ReleasedEntities.Clear();
        m_ReleasedSet.Clear();
        for (Entity* entity : released) {
            ZV_ASSERT_MSG(!m_CreatedEntities.Contains(entity), u"!m_CreatedEntities.Contains(*i)");
            // An entity still waiting to be registered would be left dangling in the queue.
            m_CreatedEntities.RemoveIfPresent(entity);
            ZV_ASSERT_MSG(pool != nullptr, u"entityPool != NULL");
            if (pool != nullptr) {
                pool->ReleaseEntity(entity);
                m_DestroyedEntities.Insert(entity, true);
            }
            // A destructor may have queued the destroyed entity again: drop that entry.
            if (m_ReleasedSet.Erase(entity)) m_ReleasedEntities.RemoveIfPresent(entity);
        }
    }
}

namespace {

// Every ship builder of the galaxy's planets or stars drops its rally points to the entity.
void ForgetInShipBuilders(const Galaxy& galaxy, EntityType::Enum type, const Entity* entity) {
    for (Entity* holder : galaxy.GetEntityListOfType(type)) {
        if (IShipBuilder* builder = holder->GetIShipBuilderPtr()) builder->ClearRallyPointsTo(entity);
    }
}

}  // namespace

void Galaxy::UpdateMovingSounds() { Zorv::UpdateMovingSounds(m_SoundPositionSystem.m_SoundEntityList); }

void Galaxy::RemoveEntityFromSystems(Entity* entity, EntityRemovalReason reason) {
    if (entity == nullptr) return;
    const bool released = reason == EntityRemovalReason::Released;
    const bool releasingAll = m_IsReleasingAll;
    // 1: every player forgets the entity.
    if (m_PlayerSystem != nullptr) m_PlayerSystem->OnEntityReleased(entity, static_cast<int>(reason));
    // No ship keeps a released mission as its own (a saved ship may name a mission whose
    // roster does not list it, which the mission's own release would not reach).
    if (!releasingAll && released && entity->GetIMissionPtr() != nullptr) {
        for (EntityType::Enum type : {EntityType::CapitalShip, EntityType::Titan, EntityType::Frigate}) {
            for (Entity* ship : GetEntityListOfType(type)) {
                IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr();
                if (member != nullptr && member->m_pMission == entity) {
                    member->m_pMission = nullptr;
                    member->isReleasable = true;
                }
            }
        }
    }
    // 2: the selection, the user interface (its cursor fields, band box and hot-key groups)
    // and the camera's focus forget it, then the local player's views (its pin in the empire
    // window; the HUD's other references join with their owners).
    NotifyUserSelectionOfRelease(entity);
    NotifyLocalViewsOfRelease(entity);
    // The local player's game events about it turn to its parent.
    if (GameEventSystem* events = g_Game != nullptr ? g_Game->GetGameEventSystem() : nullptr) events->OnEntityRemoved(entity);
    // 3: the effects that refer to it.
    if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseEntityEffects(entity, static_cast<int>(reason));
    // 4: abilities aimed at it lose their target.
    if (entity->GetISpatialPtr() != nullptr) {
        for (Entity* ability : GetEntityListOfType(EntityType::Ability)) {
            IAbility* part = ability->GetIAbilityPtr();
            if (part != nullptr && part->target == entity) part->target = nullptr;
        }
    }
    // The walks 5, 11, 15 and 18 ask their items at once; the watch sees to it that the
    // answers still hold when each walk comes.
    RemovalWalks walks;
    walks[AttackerWalk].active = !releasingAll && (entity->GetIDamagePtr() != nullptr || entity->GetISquadPtr() != nullptr);
    walks[DealerWalk].active = !releasingAll && released && entity->GetIBuffContainerPtr() != nullptr;
    walks[MoverWalk].active = !releasingAll && entity->GetISpatialPtr() != nullptr;
    walks[OrderWalk].active = walks[MoverWalk].active;
    // A walk of parts of a kind that never named the entity is left out, and so is, on its
    // release, a walk its death made, as long as it holds.
    uint8_t letGo = static_cast<uint8_t>(~entity->GetNamedBy());
    const auto marked = std::find(m_LetGoEntities.begin(), m_LetGoEntities.end(), entity);
    if (marked != m_LetGoEntities.end()) {
        if (released) letGo = static_cast<uint8_t>(letGo | entity->GetLetGoWalks());
        m_LetGoEntities.erase(marked);
    }
    for (int kind = 0; kind < RemovalWalkCount; ++kind) walks[kind].letGo = walks[kind].active && (letGo & (1u << kind)) != 0;
    entity->ForgetLetGoWalks();
    ReferenceWatch::Scope watch(entity);
#ifndef NDEBUG
    CheckLetGoWalks(entity, walks);
#endif
    FindRemovalReferences(entity, walks);
    // 5: no other attacker keeps it as a target (its own targets go with it; a destructor
    // that releases its entity has already taken its attacker part down).
    if (walks[AttackerWalk].active) WalkRemovalReferences(entity, AttackerWalk, walks[AttackerWalk]);
    // 6: attackers.
    if (!releasingAll && entity->GetIAttackerPtr() != nullptr) {
        const uint32_t before = m_AttackSystem.m_AttackerList.GetChangeCount();
        m_AttackerPositions.Remove(m_AttackSystem.m_AttackerList, entity);
        m_AttackerArray.Removed(m_AttackSystem.m_AttackerList, before, entity);
    }
    // 7: planet bombers aimed at the planet lose their target.
    if (entity->GetIPlanetPtr() != nullptr) {
        for (Entity* bomber : m_BombPlanetSystem.m_BombPlanetEntities) {
            IBombPlanet* part = bomber->GetIBombPlanetPtr();
            if (part != nullptr && part->target == entity) part->target = nullptr;
        }
    }
    // 8: planet bombers.
    if (entity->GetIBombPlanetPtr() != nullptr) m_BomberPositions.Remove(m_BombPlanetSystem.m_BombPlanetEntities, entity);
    // 9: a released buff leaves its container; no buff keeps naming a released entity.
    if (released && m_BuffSystem != nullptr) m_BuffSystem->OnEntityReleased(entity);
    // 10: cannon shells.
    if (entity->GetICannonShellPtr() != nullptr) m_CannonShellSystem.cannonShells.RemoveIfPresent(entity);
    // 11: no queued damage keeps a released dealer.
    if (walks[DealerWalk].active) WalkRemovalReferences(entity, DealerWalk, walks[DealerWalk]);
    // 12: the damage updater and the dying, on release.
    if (!releasingAll && released) {
        if (const IDamage* damage = entity->GetIDamagePtr()) {
            m_DamageSystem.damageUpdater.Remove(entity);
            if (damage->IsDead) {
                ZV_ASSERT_MSG(m_DamageSystem.Contains(entity), u"i != End()");
                m_DamageSystem.RemoveDeadEntity(entity);
            }
        }
    }
    // 13: antimatter pools.
    if (IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr()) {
        if (pool->GetBaseMaxAntiMatter() > 0.0f) {
            const uint32_t before = m_AntiMatterPoolSystem.m_AntiMatterPoolList.GetChangeCount();
            m_AntiMatterPoolPositions.Remove(m_AntiMatterPoolSystem.m_AntiMatterPoolList, entity);
            m_AntiMatterPoolSystem.poolArray.Removed(m_AntiMatterPoolSystem.m_AntiMatterPoolList, before, entity);
        }
    }
    // 14: a mover leaves the move list with its segments.
    if (!releasingAll) {
        if (IMove* move = entity->GetIMovePtr()) {
            if (m_MoverPositions.Contains(m_MoveSystem.m_MoveEntityList, entity)) {
                move->OnOwnerRemoved(entity);
                const uint32_t before = m_MoveSystem.m_MoveEntityList.GetChangeCount();
                m_MoverPositions.Remove(m_MoveSystem.m_MoveEntityList, entity);
                m_MoverArray.Removed(m_MoveSystem.m_MoveEntityList, before, entity);
                // Its own leaving changes no answer of the walk below (it is not asked there).
                if (walks[MoverWalk].changes == before) walks[MoverWalk].changes = m_MoveSystem.m_MoveEntityList.GetChangeCount();
            }
        }
    }
    // 15: no mover keeps aiming at a spatial entity that goes.
    if (walks[MoverWalk].active) WalkRemovalReferences(entity, MoverWalk, walks[MoverWalk]);
    // 16
    m_OrbitSystem.RemoveEntity(entity);
    // 17: the entity's own queue goes with it from the order list.
    if (IOrder* order = entity->GetIOrderPtr()) {
        if (m_OrderPositions.Contains(m_OrderSystem.m_orderList, entity)) {
            order->DetachFromEntity(entity);
            const uint32_t before = m_OrderSystem.m_orderList.GetChangeCount();
            m_OrderPositions.Remove(m_OrderSystem.m_orderList, entity);
            m_OrderArray.Removed(m_OrderSystem.m_orderList, before, entity);
            if (walks[OrderWalk].changes == before) walks[OrderWalk].changes = m_OrderSystem.m_orderList.GetChangeCount();
        }
    }
    // 18: no queue keeps an order aimed at a spatial entity that goes.
    if (walks[OrderWalk].active) WalkRemovalReferences(entity, OrderWalk, walks[OrderWalk]);
    // A death's walks hold for its release while nothing names the entity (it was not named
    // during them either).
    if (!released && !ReferenceWatch::WasReferenced()) {
        uint8_t made = 0;
        for (int kind = 0; kind < RemovalWalkCount; ++kind) {
            if (walks[kind].active) made = static_cast<uint8_t>(made | (1u << kind));
        }
        entity->SetLetGoWalks(made);
        if (made != 0) m_LetGoEntities.push_back(entity);
    }
    // 19: every planet forgets the entity, its ship builder too. 20
    m_PlanetSystem.RemoveEntity(entity);
    ForgetInShipBuilders(*this, EntityType::Planet, entity);
    m_CargoSystem.RemoveEntity(entity, reason);
    // 21
    m_pirateRaidSystem.RemoveEntity(entity);
    // The random event that follows a removed buff or cannon shell ends.
    if (entity->GetIBuffPtr() != nullptr || entity->GetICannonShellPtr() != nullptr) m_randomEventSystem.OnEntityRemoved(entity);
    // 22: debris.
    if (released && entity->GetIDebrisPtr() != nullptr) m_DebrisSystem.debrisUpdater.Remove(entity);
    // 23
    m_SpatialSystem.RemoveEntity(entity, reason);
    // 24: moving sounds: both sounds stop and are forgotten, so the part goes silent.
    if (IMovingSound* sound = entity->GetIMovingSoundPtr()) {
        if (m_SoundPositions.Contains(m_SoundPositionSystem.m_SoundEntityList, entity)) {
            sound->StopSounds();
            m_SoundPositions.Remove(m_SoundPositionSystem.m_SoundEntityList, entity);
        }
    }
    // 25: the sensor system's lists.
    if (!releasingAll && released) {
        if (entity->GetISpatialPtr() != nullptr || entity->GetIChildPtr() != nullptr) {
            m_SensorSystem.m_Entities.RemoveIfPresent(entity);
        }
        if (entity->GetIOrbitBodyPtr() != nullptr) m_SensorSystem.orbitBodyUpdater.Remove(entity);
    }
    if (released) m_SensorSystem.ForgetEntity(entity);
    // 26: squad owners leave the list, and every squad that names the owner lets it go: it
    // leaves the owner's lists and takes its parent anew (a squad left without fighters is
    // released with it), so no squad keeps a released owner. 27: every star's ship builder
    // forgets the entity.
    if (released) {
        if (ISquadOwner* squadOwner = entity->GetISquadOwnerPtr()) {
            const uint32_t before = m_SquadSystem.squadOwners.GetChangeCount();
            m_SquadOwnerPositions.Remove(m_SquadSystem.squadOwners, entity);
            m_SquadSystem.ownerArray.Removed(m_SquadSystem.squadOwners, before, entity);
            for (Entity* squad : GetEntityListOfType(EntityType::Squad)) {
                ISquad* part = squad->GetISquadPtr();
                if (part == nullptr || part->m_owner != entity) continue;
                squadOwner->RemoveSquad(squad);
                if (part->m_owner == entity) part->SetOwner(nullptr);
            }
        }
    }
    ForgetInShipBuilders(*this, EntityType::Star, entity);
    // 28: planet modules.
    if (released && entity->GetIPlanetModulePtr() != nullptr) {
        ZV_ASSERT_MSG(m_planetModuleSystem.allModules.Contains(entity), u"i != End()");
        m_planetModuleSystem.allModules.RemoveIfPresent(entity);
        // No refinery keeps drawing from an extractor that goes.
        for (Entity* module : m_planetModuleSystem.allModules) {
            if (IRefinery* refinery = module->GetIRefineryPtr()) refinery->resourceExtractors.RemoveIfPresent(entity);
        }
    }
    // 29 (pip clouds) joins with the pip-cloud containers. 30
    m_AIUpdateSystem.RemoveEntity(entity, reason);
    // 31 (random events of buffs and shells) joins with the random events. 32
    m_DynamicsSystem.RemoveEntity(entity, reason);
    // A released trigger leaves the trigger system's vectors (they would otherwise hold a
    // destroyed entity until the next game's start).
    if (released && entity->GetITriggerPtr() != nullptr) m_triggerSystem.RemoveTrigger(entity);
    // 33: the place in the tree. A dead child is listed again as dead; a released one leaves.
    if (reason != EntityRemovalReason::Dead && !released) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    if (IChild* child = entity->GetIChildPtr()) {
        Entity* parent = child->GetParent();
        IParent* parentPart = parent != nullptr ? parent->GetIParentPtr() : nullptr;
        if (parentPart != nullptr) {
            parentPart->RemoveChild(entity);
            if (!released) parentPart->AddChild(entity);
        } else if (released && parent != nullptr) {
            child->SetParent(nullptr);
        }
        if (released) ZV_ASSERT_MSG(child->GetParent() == nullptr, u"m_parent == NULL");
    }
    if (released) {
        if (IMove* move = entity->GetIMovePtr()) move->OnOwnerRemoved(entity);
        ReferenceWatch::ForgetReferrers(entity);
    }
}

Entity* Galaxy::FindEntityById(int id) const {
    const auto found = m_EntityById.find(id);
    if (found == m_EntityById.end()) return nullptr;
    return IsEntityReleased(found->second) ? nullptr : found->second;
}

void Galaxy::IndexEntityId(Entity* entity, int type) {
    const auto [it, fresh] = m_EntityById.emplace(entity->GetEntityID(), entity);
    if (fresh || it->second == entity) return;
    // Identifiers are unique; should two listed entities share one, the later type's is the
    // one found, and within a type the first listed.
    const EntityDef* def = it->second->GetDef();
    if (def == nullptr || type > def->type) it->second = entity;
}

void Galaxy::ForgetEntityId(const Entity* entity) {
    const auto found = m_EntityById.find(entity->GetEntityID());
    if (found != m_EntityById.end() && found->second == entity) m_EntityById.erase(found);
}

void Galaxy::ReleaseAllEntitiesOfType(EntityType::Enum type) {
    if (!IsListedType(type)) return;
    for (Entity* entity : m_EntityListOfType[type]) ReleaseEntity(entity);
    ProcessReleasedEntities();
}

void Galaxy::ReleaseAllEntities() {
    m_IsReleasingAll = true;
    for (EntityType::Enum type : kReleaseAllOrder) ReleaseAllEntitiesOfType(type);
    m_IsReleasingAll = false;
}

void Galaxy::Clear() const {
    ZV_ASSERT_MSG(m_IsStartedUp == false, u"m_IsStartedUp == false");
    ZV_ASSERT_MSG(m_NextEntityID == 0, u"m_NextEntityID == 0");
    for (int t = 0; t < EntityType::Count; ++t) {
        ZV_ASSERT_MSG(m_EntityListOfType[t].Size() == 0, u"m_EntityListOfType.At(i).Size() == 0");
    }
}

void Galaxy::GatherEntities(EntityList& out) const {
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) out.PushBack(entity);
    }
}

const Galaxy::EntityList& Galaxy::GetEntityListOfType(EntityType::Enum type) const {
    static const EntityList empty;
    return IsListedType(type) ? m_EntityListOfType[type] : empty;
}

void Galaxy::UpdateAbilitySystem() {
    const int tick = GetAbilityGameTick();
    for (Entity* entity : m_EntityListOfType[EntityType::Ability]) {
        if (IAbility* ability = entity->GetIAbilityPtr()) ability->UpdateAbility(tick);
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void Galaxy::StartUp() {
    Clear();
    ZV_ASSERT_MSG(m_AntiMatterPoolSystem.m_AntiMatterPoolList.Size() == 0, u"m_AntiMatterPoolList.Size() == 0");
    ZV_ASSERT_MSG(!m_IsStartedUp, u"!m_IsStartedUp");
    m_IsStartedUp = true;
    // The music starts the game's first theme at once, from the startup themes.
    if (g_MusicSystem != nullptr) g_MusicSystem->OnGalaxyStart();
    // The settings callbacks, pirate raids and random event timers start with their systems.
    m_triggerSystem.Clear();
    m_Tutorial.RegisterSettingsCallback();
    m_StarSystem.RegisterSettingsCallback();
    m_Market.StartUp();
    m_MarketStats.StartUp();
    m_pirateRaidSystem.StartUp();
    m_randomEventSystem.StartUp();
}

void Galaxy::StartUpFromSetup(const GalaxySetup& setup) {
    m_galaxySetup = setup;
    StartUp();
    if (g_GalaxyGenerator != nullptr) g_GalaxyGenerator->Generate(*this, m_galaxySetup);
    ProcessCreatedEntities();
    // The players' empires know how far apart they start.
    if (m_PlayerSystem != nullptr) PlayerDiplomacyAI::InitializeEmpireDistances(*m_PlayerSystem);
    // The one empire-window node of the game, after the generated content.
    ZV_ASSERT_MSG(m_PipCloudContainerSystem.hyperspaceNode == nullptr, u"hyperspaceNode == 0");
    if (m_PipCloudContainerSystem.hyperspaceNode == nullptr && HasHyperspaceNodeDefinition()) {
        m_PipCloudContainerSystem.CreateHyperspaceNode(GetHyperspaceNodeDefName());
    }
}

void Galaxy::CheckSavedHyperspaceNode() {
    // The galaxy releases its hyperspace node itself at the end of a game, after every ship,
    // planet and star: a saved reference naming any other kind of entity would release that
    // entity a second time. It is reported and dropped; the node read with the game (or a new
    // one) takes its place.
    Entity*& node = m_PipCloudContainerSystem.hyperspaceNode;
    const bool isNode = node != nullptr && node->GetDef() != nullptr &&
                        node->GetDef()->type == EntityType::EmpireWindowNode && node->GetIEmpireWindowNodePtr() != nullptr &&
                        node->GetIEmpireWindowNodePtr()->isHyperspaceNode;
    if (isNode) return;
    ZV_ASSERT_MSG(node == nullptr, u"hyperspaceNode->GetIEmpireWindowNodePtr() != NULL");
    node = nullptr;
    for (Entity* entity : m_EntityListOfType[EntityType::EmpireWindowNode]) {
        const IEmpireWindowNode* part = entity->GetIEmpireWindowNodePtr();
        if (part != nullptr && part->isHyperspaceNode) {
            node = entity;
            return;
        }
    }
    if (HasHyperspaceNodeDefinition()) m_PipCloudContainerSystem.CreateHyperspaceNode(GetHyperspaceNodeDefName());
}

void Galaxy::ShutDown(bool isEndOfGame) {
    ZV_ASSERT_MSG(m_IsStartedUp, u"m_IsStartedUp");
    m_IsStartedUp = false;
    ProcessCreatedEntities();
    ProcessReleasedEntities();
    m_NextEntityID = 0;
    ReleaseAllEntities();
    // The attackers, movers, damage, sensor, AI and physics lists keep the entities the release
    // order took until they are emptied below: every later release of the end (the node, the
    // players and what they own, whatever no owner took) goes as releasing all too, so that no
    // walk asks an entity of those lists that is already destroyed.
    m_IsReleasingAll = true;
    ZV_ASSERT_MSG(m_PipCloudContainerSystem.hyperspaceNode != nullptr || !HasHyperspaceNodeDefinition(),
                  u"hyperspaceNode != 0");
    if (m_PipCloudContainerSystem.hyperspaceNode != nullptr) {
        ReleaseEntity(m_PipCloudContainerSystem.hyperspaceNode);
        m_PipCloudContainerSystem.hyperspaceNode = nullptr;
    }
    // At the end of a game the player system first writes its economy report; both ends
    // release the players alike.
    if (m_PlayerSystem != nullptr) m_PlayerSystem->ShutDown(isEndOfGame);
    ProcessReleasedEntities();
    ZV_ASSERT_MSG(m_NextEntityID == 0, u"m_NextEntityID == 0");
    for (int t = 0; t < EntityType::Count; ++t) {
        ZV_ASSERT_MSG(m_EntityListOfType[t].Size() == 0, u"m_EntityListOfType.At(entityType).Size() == 0");
        // Whatever the release order did not reach (a type no owner releases) goes now, so that
        // the next game starts empty.
        if (m_EntityListOfType[t].Size() != 0) ReleaseAllEntitiesOfType(static_cast<EntityType::Enum>(t));
    }
    m_IsReleasingAll = false;
    m_Tutorial.UnregisterSettingsCallback();
    m_StarSystem.UnregisterSettingsCallback();
    m_Tutorial.Reset();
    m_galaxySetup = GalaxySetup();
    m_DamageSystem.Reset();
    // Every ship has left with its release; nothing of this game may be left for the next.
    m_OrbitSystem.m_shipsInHyperspace.Clear();
    m_AIUpdateSystem.Clear();
    m_AttackerPositions.Clear(m_AttackSystem.m_AttackerList);
    m_MoverPositions.Clear(m_MoveSystem.m_MoveEntityList);
    ZV_ASSERT_MSG(m_pirateRaidSystem.currentRaidMissions.Size() == 0, u"currentRaidMissions.Size() == 0");
    m_pirateRaidSystem.currentTargetPlayers.Clear();
    m_SensorSystem.Reset();
    m_DynamicsSystem.ClearPhysicsEntities();
    m_randomEventSystem.randomEvents.clear();
    m_NextEntityID = 0;
    m_DestroyedEntities.Clear();
}

// ---------------------------------------------------------------------------------------------
// The tick

void Galaxy::Trace(int step) const {
    if (m_StepTrace != nullptr) m_StepTrace->OnStep(step);
}

void Galaxy::Update(bool backgroundOnly) {
    const int tick = CurrentTick();
    if (backgroundOnly) {
        if (!m_IsStartedUp) return;
        ZV_ASSERT_MSG(m_CreatedEntities.Size() == 0, u"m_CreatedEntities.Size() == 0");
        ZV_ASSERT_MSG(m_ReleasedEntities.Size() == 0, u"m_ReleasedEntities.Size() == 0");
        // Only the orbits move.
        if (tick % 10 == 0) {
            Trace(12);
            m_OrbitSystem.Update(kElapsedEvery10);
        }
        return;
    }
    UpdateSteps(tick);
}

bool Galaxy::AreGameEndChecksDue() const {
    if (m_galaxySetup.isPreview || m_galaxySetup.tutorialType != -1) return false;
    // A debug switch that changes the simulation counts only where no peer could disagree.
    const bool networked = g_Game != nullptr && g_Game->IsNetworked();
    if (!networked && g_DebugMenu != nullptr && g_DebugMenu->GetBool(DebugMenu::IgnoreWinLostConditions)) return false;
    return true;
}

// The research of every player in a Human or AI slot that has not lost advances by a second.
static void UpdatePlayerResearch(PlayerSystem* players) {
    if (players == nullptr) return;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        Entity* entity = players->normalPlayers[slot];
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr || !players->IsSlotOccupied(slot) ||
            player->GetVictoryStatus() == IPlayer::kVictoryStatusLost) {
            continue;
        }
        player->GetResearch().Update(Galaxy::kElapsedEvery100);
    }
}

// The rankings of the players in occupied slots, recomputed by a short-lived ranking object.
static void UpdatePlayerRankings(PlayerSystem* players) {
    if (players == nullptr) return;
    PlayerRankings rankings(*players);
    rankings.Update();
}

// Every finished starbase with a facing rule and nothing to do turns towards or away from
// the orbit body that holds it.
static void UpdateStarBaseAutoRotation(const Galaxy::EntityList& starBases) {
    for (Entity* entity : starBases) {
        IAutoRotate* rotate = entity->GetIAutoRotatePtr();
        const IAutoRotateDef* def = rotate != nullptr ? rotate->GetAutoRotateDef() : nullptr;
        if (def == nullptr || def->rotateFacingType == AutoRotateFacingType::None) continue;
        const IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
        if (construction != nullptr &&
            construction->GetFunctionalState() != IBuildOverTime::FunctionalState::Functional) {
            continue;
        }
        if (const IOrder* order = entity->GetIOrderPtr(); order != nullptr && order->HasCurrentOrder()) continue;
        const IChild* child = entity->GetIChildPtr();
        const Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        rotate->UpdateFacing(entity, orbitBody, Galaxy::kElapsedEvery10);
    }
}

// The diplomatic-victory step of every normal player that can still win.
static void UpdateDiplomaticVictories(const Galaxy& galaxy, PlayerSystem* players) {
    if (players == nullptr) return;
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        Entity* entity = players->normalPlayers[slot];
        IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr || !GalaxySetup::CanPlayerStillWin(galaxy, *player)) continue;
        player->GetDiplomacyAI().UpdateDiplomaticVictory();
    }
}

void Galaxy::UpdateSteps(int tick) {
    auto due = [tick](int period) { return period > 0 && tick % period == 0; };
    // 1
    Trace(1);
    if (m_StopLoadingScreenOnUpdate) m_StopLoadingScreenOnUpdate = false;
    // 2
    if (!m_IsStartedUp) return;
    Trace(2);
    // 3
    Trace(3);
    ZV_ASSERT_MSG(m_CreatedEntities.Size() == 0, u"m_CreatedEntities.Size() == 0");
    ZV_ASSERT_MSG(m_ReleasedEntities.Size() == 0, u"m_ReleasedEntities.Size() == 0");
    // 4
    Trace(4);
    pathFinder.SetCacheEnabled(true);
    for (int s = 4; s < kUpdateStepCount - 1; ++s) {
        const UpdateStep& step = kUpdateSteps[s];
        bool run = false;
        switch (step.number) {
            case 18: run = m_StarSystem.IsDue(tick); break;
            case 39: run = due(500); break;
            case 40: run = m_galaxySetup.gameOptions.diplomaticVictoryEnabled; break;
            case 42: run = due(step.period) && AreGameEndChecksDue(); break;
            case 15: run = due(step.period) && m_galaxySetup.gameOptions.areDriftmarchMilitiaActive; break;
            default: run = due(step.period); break;
        }
        if (!run) continue;
        Trace(step.number);
        switch (step.number) {
            case 5: m_SpatialSystem.Update(); break;
            case 6: m_SensorSystem.Update(); break;
            case 7: m_SensorSystem.orbitBodyUpdater.Update(false); break;
            case 12: m_OrbitSystem.Update(kElapsedEvery10); break;
            case 13: m_OrbitSystem.UpdateCulture(kElapsedEvery50); break;
            case 14:
                // Each planet's own periodic step and its ship builder advance by half a
                // second, then a planet being scuttled counts down.
                for (Entity* planet : GetEntityListOfType(EntityType::Planet)) {
                    if (IPlanet* part = planet->GetIPlanetPtr()) part->Update(kElapsedEvery50);
                    if (IShipBuilder* builder = planet->GetIShipBuilderPtr()) builder->Update(kElapsedEvery50);
                    if (IScuttle* scuttle = planet->GetIScuttlePtr()) scuttle->Update();
                }
                m_PlanetSystem.Update();
                break;
            case 18:
                for (Entity* star : GetEntityListOfType(EntityType::Star)) {
                    if (IShipBuilder* builder = star->GetIShipBuilderPtr()) builder->Update(m_StarSystem.elapsed);
                }
                break;
            case 15:
                // The outlaw militia of every planet.
                for (Entity* planet : GetEntityListOfType(EntityType::Planet)) {
                    if (IPlanet* part = planet->GetIPlanetPtr()) part->UpdateOutlaws();
                }
                break;
            case 10: UpdatePlayerRankings(m_PlayerSystem); break;
            case 19: m_StarBaseSystem.Update(tick); break;
            case 20: UpdateStarBaseAutoRotation(GetEntityListOfType(EntityType::StarBase)); break;
            case 40: UpdateDiplomaticVictories(*this, m_PlayerSystem); break;
            case 21: UpdateSquads(*this); break;
            case 22: m_SquadSystem.Update(); break;
            case 17: UpdateSpaceMines(); break;
            case 23: UpdateEntryVehicles(); break;
            case 24: UpdateFrigates(); break;
            case 27: m_DynamicsSystem.UpdatePhysics(kElapsedEvery10); break;
            case 28: m_DynamicsSystem.UpdateCollisions(tick); break;
            case 31: m_CannonShellSystem.Update(kElapsedEvery10); break;
            case 29: m_AntiMatterPoolSystem.Update(kElapsedEvery50); break;
            case 8: UpdatePlayerResearch(m_PlayerSystem); break;
            case 9:
                if (m_PlayerSystem != nullptr) m_PlayerSystem->Update(kElapsedEvery100);
                break;
            case 11: UpdateCapitalShipSystem(); break;
            case 16: m_AIUpdateSystem.Update(); break;
            case 25: m_DamageSystem.damageUpdater.Update(false); break;
            case 26: m_DamageSystem.UpdateDeadEntities(); break;
            case 30: UpdateBuffSystem(); break;
            case 32: UpdateAbilitySystem(); break;
            case 35: m_DebrisSystem.Update(); break;
            case 33: UpdateCargoShips(); break;
            case 36: UpdatePlanetModules(); break;
            case 37: m_planetModuleSystem.Update(tick); break;
            case 42:
                m_galaxySetup.CheckPlayerDefeats(*this);
                m_galaxySetup.CheckDiplomaticVictory(*this);
                m_galaxySetup.CheckLastAllianceStanding(*this);
                m_galaxySetup.CheckOccupationVictory(*this);
                break;
            case 34: m_pirateRaidSystem.Update(kElapsedEvery100); break;
            case 38: m_Market.Update(); break;
            case 41: m_randomEventSystem.Update(); break;
            case 39: m_MarketStats.Update(tick); break;
            case 43: m_DamageSystem.DetachDeadEntities(); break;
            case 44:
                ProcessCreatedEntities();
                ProcessReleasedEntities();
                break;
            default:
                break;
        }
    }
    // 45
    Trace(45);
    pathFinder.SetCacheEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Spatial bounds

void Galaxy::ComputeSpatialBounds() {
    const EntityList& stars = m_EntityListOfType[EntityType::Star];
    if (stars.IsEmpty()) {
        m_SpatialRadius = 0.0f;
        return;
    }
    auto positionOf = [](Entity* star) {
        const ISpatial* spatial = star->GetISpatialPtr();
        return spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
    };
    const GalaxyPosition reference = positionOf(*stars.Begin());
    Vector3 sum;
    for (Entity* star : stars) sum += reference.GetVectorTo(positionOf(star));
    GalaxyPosition center = reference;
    center += sum / static_cast<float>(stars.Size());
    m_Center = center;
    m_SpatialRadius = std::numeric_limits<float>::lowest();
    for (Entity* star : stars) {
        ZV_ASSERT_MSG(star->GetIStarPtr() != nullptr, u"star->GetIStarPtr() != NULL");
        // The star's own radius is the reach of its planets (its star part's), not its body's.
        const IStar* part = star->GetIStarPtr();
        const float radius = part != nullptr ? part->planetExtentsRadius : 0.0f;
        const float candidate = m_Center.GetVectorTo(positionOf(star)).GetLength() + radius;
        if (candidate >= m_SpatialRadius) m_SpatialRadius = candidate;
    }
}

// ---------------------------------------------------------------------------------------------
// Checksums

uint32_t Galaxy::GetCheckSum(bool full) const {
    uint32_t sum = 0;
    if (full) {
        sum += CheckSum::Fletcher32(m_SpatialRadius);
        sum += CheckSum::FromEntityList(m_OrbitSystem.m_shipsInHyperspace);
        sum += static_cast<uint32_t>(m_SensorSystem.lastUpdateFrame) + m_SensorSystem.orbitBodyUpdater.GetCheckSum();
        const Entity* node = m_PipCloudContainerSystem.hyperspaceNode;
        sum += node != nullptr ? static_cast<uint32_t>(node->GetEntityID()) : 0u;
        sum += m_AIUpdateSystem.GetCheckSum();
        sum += CheckSum::FromEntityList(m_DamageSystem.deadEntities);
        sum += CheckSum::Fletcher32(m_DamageSystem.lastUpdateTime);
        sum += m_DamageSystem.damageUpdater.GetCheckSum();
        sum += m_DebrisSystem.debrisUpdater.GetCheckSum();
        sum += m_triggerSystem.ComputeCheckSum();
        sum += m_Market.GetCheckSum();
        sum += m_pirateRaidSystem.ComputeCheckSum();
        if (g_SaveGameVersion == -1 || g_SaveGameVersion > 36) sum += m_randomEventSystem.ComputeCheckSum();
    }
    if (!full) return sum + GetSpatialCheckSum();
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) {
            if (const ICheckSum* part = entity->GetICheckSumPtr()) sum += part->ComputeCheckSum();
        }
    }
    return sum;
}

// The sum of every listed spatial entity's basis. The sum wraps like the 32-bit addition it
// is, so the entities are summed side by side in parts whose sums are added in any order.
uint32_t Galaxy::GetSpatialCheckSum() const {
    const std::vector<Entity*>* arrays[EntityType::Count];
    int first[EntityType::Count + 1];
    first[0] = 0;
    for (int t = 0; t < EntityType::Count; ++t) {
        arrays[t] = &m_TypeArrays[t].Get(m_EntityListOfType[t]);
        first[t + 1] = first[t] + static_cast<int>(arrays[t]->size());
    }
    std::atomic<uint32_t> total{0};
    ParallelLoop::ForChunks(first[EntityType::Count], [&arrays, &first, &total](int begin, int end) {
        uint32_t part = 0;
        int t = static_cast<int>(std::upper_bound(first, first + EntityType::Count + 1, begin) - first) - 1;
        for (int i = begin; i < end; ++i) {
            while (i >= first[t + 1]) ++t;
            const Entity* entity = (*arrays[t])[static_cast<size_t>(i - first[t])];
            if (const ISpatial* spatial = entity->GetISpatialPtr()) part += CheckSum::FromGalaxyBasis(spatial->basis);
            // A loaded mesh adds its vertex count: the same on every machine that read the file.
            const IMesh* meshPart = entity->GetIMeshPtr();
            if (const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr) {
                part += static_cast<uint32_t>(mesh->GetData().GetVertices().Size());
            }
        }
        total.fetch_add(part, std::memory_order_relaxed);
    });
    return total.load();
}

void Galaxy::GetEntityCheckSums(int32_t& checkSum, int32_t& spatial, int32_t& damage, int32_t& order) const {
    uint32_t sums[4] = {static_cast<uint32_t>(checkSum), static_cast<uint32_t>(spatial),
                        static_cast<uint32_t>(damage), static_cast<uint32_t>(order)};
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) {
            if (const ICheckSum* part = entity->GetICheckSumPtr()) sums[0] += part->ComputeCheckSum();
            if (const ISpatial* place = entity->GetISpatialPtr()) sums[1] += CheckSum::FromGalaxyBasis(place->basis);
            if (const IDamage* hurt = entity->GetIDamagePtr()) sums[2] += hurt->GetCheckSum();
            if (const IOrder* orders = entity->GetIOrderPtr()) sums[3] += orders->ComputeCheckSum();
        }
    }
    checkSum = static_cast<int32_t>(sums[0]);
    spatial = static_cast<int32_t>(sums[1]);
    damage = static_cast<int32_t>(sums[2]);
    order = static_cast<int32_t>(sums[3]);
}

void Galaxy::PrintCheckSums(File* file) const {
    if (file == nullptr) return;
    auto line = [file](const Char* format, uint32_t value) {
        File::WriteText(file, format, static_cast<int>(static_cast<int32_t>(value)));
    };
    const uint32_t orbit = CheckSum::FromEntityList(m_OrbitSystem.m_shipsInHyperspace);
    const uint32_t sensor =
        static_cast<uint32_t>(m_SensorSystem.lastUpdateFrame) + m_SensorSystem.orbitBodyUpdater.GetCheckSum();
    line(u"Galaxy:%d\n", GetCheckSum(true));
    line(u"OrbitSystem Checksum: %d\n", orbit);
    line(u"SensorSystem Checksum: %d\n", sensor);
    if (m_PlayerSystem != nullptr) m_PlayerSystem->WriteCheckSumLog(file);
    line(u"SpatialRadius:%d\n", CheckSum::Fletcher32(m_SpatialRadius));
    line(u"OrbitSystem:%d\n", orbit);
    line(u"SensorSystem:%d\n", sensor);
    line(u"PlayerSystem:%d\n", 0);
    line(u"m_planetModuleSystem:%d\n", 0);
    line(u"m_PlanetSystem:%d\n", 0);
    line(u"m_CapitalShipSystem:%d\n", 0);
    line(u"m_FrigateSystem:%d\n", 0);
    line(u"m_pirateRaidSystem:%d\n", m_pirateRaidSystem.ComputeCheckSum());
    line(u"m_triggerSystem:%d\n", m_triggerSystem.ComputeCheckSum());
    line(u"m_randomEventSystem:%d\n", m_randomEventSystem.ComputeCheckSum());
    uint32_t combined = 0;
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) {
            const ICheckSum* part = entity->GetICheckSumPtr();
            if (part == nullptr) continue;
            const uint32_t value = part->ComputeCheckSum();
            const EntityDef* def = entity->GetDef();
            File::WriteText(file, u"[%d]%s: %d\n", entity->GetEntityID(), def != nullptr ? def->name.GetName() : u"",
                            static_cast<int>(static_cast<int32_t>(value)));
            part->PrintCheckSum(file);
            combined += value;
        }
    }
    line(u"CombinedEntities:%d\n", combined);
}

void Galaxy::UpdateCapitalShipSystem() {
    // A ship whose scuttling finishes is released; it leaves the lists only when the released
    // entities are processed at the end of the tick.
    for (Entity* entity : m_EntityListOfType[EntityType::CapitalShip]) {
        if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->Update();
        if (IChangeMesh<10>* mesh = entity->GetICapitalShipChangeMeshPtr()) mesh->UpdateMesh(entity);
        ICapitalShip* ship = entity->GetICapitalShipPtr();
        if (ship == nullptr || ship->GetPurchaseNextLevelProgress() < 1.0f) continue;
        ship->RaiseExperienceLevel(ship->GetExperienceLevel() + 1, true);
    }
    for (Entity* entity : m_EntityListOfType[EntityType::Titan]) {
        if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->Update();
        if (IChangeMesh<50>* mesh = entity->GetITitanChangeMeshPtr()) mesh->UpdateMesh(entity);
    }
}

void Galaxy::UpdateSpaceMines() {
    for (Entity* entity : m_EntityListOfType[EntityType::SpaceMine]) {
        if (ISpaceMine* mine = entity->GetISpaceMinePtr()) {
            if (mine->remainingActivationDelay > 0.0f) mine->remainingActivationDelay -= kElapsedEvery100;
        }
        if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->Update();
    }
}

void Galaxy::UpdateEntryVehicles() {
    // A vehicle that lands is released; it leaves the list only when the released entities
    // are processed at the end of the tick.
    for (Entity* entity : m_EntityListOfType[EntityType::EntryVehicle]) {
        if (IEntryVehicle* vehicle = entity->GetIEntryVehiclePtr()) vehicle->Update();
    }
}

namespace {

// One frigate's whole step: the scuttle count-down, the mesh entry, the envoy bonus.
void UpdateFrigate(Entity* entity) {
    if (IScuttle* scuttle = entity->GetIScuttlePtr()) scuttle->Update();
    if (IChangeMesh<10>* mesh = entity->GetIFrigateChangeMeshPtr()) mesh->UpdateMesh(entity);
    if (IFrigate* frigate = entity->GetIFrigatePtr()) frigate->ApplyRelationshipChange(1.0f);
}

// The mesh entries selected in one frigates' step, by definition and criteria player (no
// research changes during the step; the step meets a few hundred pairs at most).
class MeshSelections {
public:
    int Get(Entity* entity, const IChangeMesh<10>& mesh, const void* definition, const IPlayer* player) {
        const Criteria criteria{definition, player};
        if (const int* selected = answers.Find(criteria)) {
#ifndef NDEBUG
            ZV_ASSERT_MSG(*selected == mesh.SelectMeshIndex(entity), u"a frigate's mesh entry is its definition's for its player");
#endif
            return *selected;
        }
        const int selected = mesh.SelectMeshIndex(entity);
        answers.Insert(criteria, selected);
        return selected;
    }

private:
    struct Criteria {
        const void* definition = nullptr;
        const IPlayer* player = nullptr;
        bool operator==(const Criteria&) const = default;
    };
    struct CriteriaHash {
        size_t operator()(const Criteria& c) const {
            return static_cast<size_t>(reinterpret_cast<uintptr_t>(c.definition) * 0x9E3779B97F4A7C15ull ^
                                       reinterpret_cast<uintptr_t>(c.player) * 0xC2B2AE3D27D4EB4Full);
        }
    };
    FlatValueTable<Criteria, int, CriteriaHash> answers;
};

}  // namespace

// What each frigate's step will do is told first, side by side (the steps only read what
// another frigate's step may change); then the steps are taken in list order on this thread:
// a mesh change where the selected entry differs, each envoy bonus in turn.
void Galaxy::UpdateFrigates() {
    const EntityList& list = m_EntityListOfType[EntityType::Frigate];
    const std::vector<Entity*>& frigates = m_TypeArrays[EntityType::Frigate].Get(list);
    const int count = static_cast<int>(frigates.size());
    m_FrigatePlans.resize(frigates.size());
    ParallelLoop::For(count, [this, &frigates](int i) {
        const Entity* entity = frigates[static_cast<size_t>(i)];
        FrigatePlan& plan = m_FrigatePlans[static_cast<size_t>(i)];
        plan = FrigatePlan();
        const IScuttle* scuttle = entity->GetIScuttlePtr();
        plan.scuttling = scuttle != nullptr && scuttle->IsScuttled();
        if (const IChangeMesh<10>* mesh = entity->GetIFrigateChangeMeshPtr()) {
            plan.hasMesh = true;
            plan.currentMesh = mesh->GetCurrentIndex();
            plan.meshDefinition = mesh->GetDefinition();
            plan.meshByPlayerResearch = mesh->SelectsByPlayerResearchOnly();
            plan.meshPlayer = plan.meshByPlayerResearch ? GetMeshCriteriaPlayer(entity) : nullptr;
        }
        if (const IFrigate* frigate = entity->GetIFrigatePtr()) plan.changesRelationship = frigate->GetRelationshipChange(1.0f, plan.change);
    });
    MeshSelections selections;
#ifndef NDEBUG
    const uint32_t changes = list.GetChangeCount();
#endif
    for (int i = 0; i < count; ++i) {
        Entity* entity = frigates[static_cast<size_t>(i)];
        const FrigatePlan& plan = m_FrigatePlans[static_cast<size_t>(i)];
        if (plan.scuttling) {
            UpdateFrigate(entity);
            continue;
        }
#ifndef NDEBUG
        const IScuttle* scuttle = entity->GetIScuttlePtr();
        ZV_ASSERT_MSG(scuttle == nullptr || !scuttle->IsScuttled(), u"a frigate told not scuttling is not");
#endif
        if (plan.hasMesh) {
            IChangeMesh<10>* mesh = entity->GetIFrigateChangeMeshPtr();
#ifndef NDEBUG
            ZV_ASSERT_MSG(mesh != nullptr && mesh->GetCurrentIndex() == plan.currentMesh, u"a frigate's mesh entry is as told");
#endif
            const int selected = plan.meshByPlayerResearch ? selections.Get(entity, *mesh, plan.meshDefinition, plan.meshPlayer)
                                                           : mesh->SelectMeshIndex(entity);
            if (selected != plan.currentMesh) mesh->UpdateMesh(entity);
        }
#ifndef NDEBUG
        IFrigate::RelationshipChange fresh;
        const IFrigate* frigate = entity->GetIFrigatePtr();
        const bool changesNow = frigate != nullptr && frigate->GetRelationshipChange(1.0f, fresh);
        ZV_ASSERT_MSG(changesNow == plan.changesRelationship &&
                          (!changesNow || (fresh.planet == plan.change.planet && fresh.player == plan.change.player &&
                                           fresh.value == plan.change.value)),
                      u"a frigate's envoy bonus is as told");
#endif
        if (plan.changesRelationship) plan.change.planet->AddPlanetaryEnvoyBonus(plan.change.player, plan.change.value);
    }
#ifndef NDEBUG
    ZV_ASSERT_MSG(list.GetChangeCount() == changes, u"the frigates' list keeps its shape during their step");
#endif
}

void Galaxy::UpdateCargoShips() {
    // A trip step may release ships; they leave the list only when the released entities are
    // processed at the end of the tick, so the walk sees every ship listed at its start.
    for (Entity* entity : m_CargoSystem.cargoShips) {
        if (ICargoShip* cargo = entity->GetICargoShipPtr()) cargo->Update();
    }
}

void Galaxy::UpdatePlanetModules() {
    for (Entity* module : m_planetModuleSystem.allModules) {
        const IDamage* damage = module->GetIDamagePtr();
        if (damage != nullptr && damage->IsDead) continue;
        const IBuildOverTime* build = module->GetIBuildOverTimePtr();
        if (build == nullptr || !build->IsConstructionFinished()) continue;
        m_planetModuleSystem.UpdateModule(module, kElapsedEvery10);
    }
}

void Galaxy::UpdateBuffSystem() {
    if (m_BuffSystem != nullptr) m_BuffSystem->Update(BuffSystem::kUpdateTimeStep);
}

}  // namespace Zorv
