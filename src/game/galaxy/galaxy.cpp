#include "game/galaxy/galaxy.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_pool.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/release.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"

namespace Zorv {

namespace {

bool IsListedType(int type) { return type >= 0 && type < EntityType::Count; }

// The order in which ReleaseAllEntities empties the galaxy: owners before what they own.
constexpr EntityType::Enum kReleaseAllOrder[] = {
    EntityType::SpaceMine,   EntityType::CannonShell,      EntityType::Cosmetic, EntityType::Debris,
    EntityType::CapitalShip, EntityType::Titan,            EntityType::Frigate,  EntityType::StarBase,
    EntityType::Squad,       EntityType::Fighter,          EntityType::PlanetConnection,
    EntityType::ResourceAsteroid, EntityType::Planet,      EntityType::Star,     EntityType::Trigger,
};

}  // namespace

Galaxy::Galaxy() : m_PlayerSystem(new PlayerSystem(this)) {}

Galaxy::~Galaxy() {
    // Whatever is still queued or listed is destroyed with the galaxy.
    ProcessCreatedEntities();
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) ReleaseEntity(entity);
    }
    ProcessReleasedEntities();
    delete m_PlayerSystem;
    m_PlayerSystem = nullptr;
}

Entity* Galaxy::CreateEntity(const EntityDefName& name) {
    ZV_ASSERT_MSG(m_IsStartedUp || m_isInReadContents, u"m_IsStartedUp || m_isInReadContents");
    EntityPool* pool = GetGameEntityPool();
    ZV_ASSERT_MSG(pool != nullptr, u"entityPool != NULL");
    Entity* entity = pool != nullptr ? pool->CreateEntity(name) : nullptr;
    ZV_ASSERT_MSG(entity != nullptr, u"entity != NULL");
    if (entity == nullptr) return nullptr;
    if (entity->GetDef() != nullptr) ++entity->GetDef()->m_NumCreated;
    m_CreatedEntities.PushBack(entity);
    if (!m_isInReadContents) {
        entity->SetGalaxy(this);
        entity->SetEntityID(m_NextEntityID);
        ++m_NextEntityID;
    }
    return entity;
}

void Galaxy::ReleaseEntity(Entity* entity) {
    ZV_ASSERT_MSG(entity != nullptr, u"entity != NULL");
    if (entity == nullptr) return;
    m_ReleasedEntities.AddUnique(entity);
}

bool Galaxy::IsEntityReleased(const Entity* entity) const {
    return m_ReleasedEntities.Contains(const_cast<Entity*>(entity));
}

void Galaxy::AddEntityToSystems(Entity* entity) {
    const int type = entity->GetDef() != nullptr ? entity->GetDef()->type : EntityType::Invalid;
    ZV_ASSERT_MSG(type >= 0, u"i >= 0");
    ZV_ASSERT_MSG(type < EntityType::Count, u"i < MAX_SIZE");
    if (!IsListedType(type)) return;
    m_EntityListOfType[type].PushBack(entity);
}

void Galaxy::ProcessCreatedEntities() {
    // The walk reaches entities that a registration creates on the way.
    for (EntityList::Iterator i = m_CreatedEntities.Begin(); i != m_CreatedEntities.End(); ++i) {
        AddEntityToSystems(*i);
    }
    m_CreatedEntities.Clear();
}

void Galaxy::ProcessReleasedEntities() {
    EntityPool* pool = GetGameEntityPool();
    while (!m_ReleasedEntities.IsEmpty()) {
        for (EntityList::Iterator i = m_ReleasedEntities.Begin(); i != m_ReleasedEntities.End(); ++i) {
            Entity* entity = *i;
            const int type = entity->GetDef() != nullptr ? entity->GetDef()->type : EntityType::Invalid;
            ZV_ASSERT_MSG(type >= 0, u"i >= 0");
            ZV_ASSERT_MSG(type < EntityType::Count, u"i < MAX_SIZE");
            if (IsListedType(type)) m_EntityListOfType[type].RemoveIfPresent(entity);
            RemoveEntityFromSystems(entity, EntityRemovalReason::Released);
            if (IRelease* release = entity->GetIReleasePtr()) release->OnReleased();
        }
        EntityList released = m_ReleasedEntities;
        m_ReleasedEntities.Clear();
        for (Entity* entity : released) {
            ZV_ASSERT_MSG(!m_CreatedEntities.Contains(entity), u"!m_CreatedEntities.Contains(*i)");
            // An entity still waiting to be registered would be left dangling in the queue.
            m_CreatedEntities.RemoveIfPresent(entity);
            ZV_ASSERT_MSG(pool != nullptr, u"entityPool != NULL");
            if (pool != nullptr) pool->ReleaseEntity(entity);
            // A destructor may have queued the destroyed entity again: drop that entry.
            m_ReleasedEntities.RemoveIfPresent(entity);
        }
    }
}

void Galaxy::RemoveEntityFromSystems(Entity* entity, EntityRemovalReason reason) {
    if (entity == nullptr) return;
    if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseEntityEffects(entity, static_cast<int>(reason));
    ZV_ASSERT_MSG(reason == EntityRemovalReason::Dead || reason == EntityRemovalReason::Released, u"false");
    if (reason != EntityRemovalReason::Released) return;
    m_DamageSystem.RemoveDeadEntity(entity);
    // A released entity leaves its place in the tree, and no mover keeps aiming at it.
    if (IChild* child = entity->GetIChildPtr()) child->SetParent(nullptr);
    if (IMove* move = entity->GetIMovePtr()) move->OnOwnerRemoved(entity);
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* other : m_EntityListOfType[t]) {
            if (other == entity) continue;
            if (IMove* move = other->GetIMovePtr()) move->OnEntityRemoved(entity);
        }
    }
}

Entity* Galaxy::FindEntityById(int id) const {
    Entity* result = nullptr;
    for (int t = 0; t < EntityType::Count; ++t) {
        for (Entity* entity : m_EntityListOfType[t]) {
            if (entity->GetEntityID() == id) {
                result = IsEntityReleased(entity) ? nullptr : entity;
                break;
            }
        }
    }
    return result;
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

}  // namespace Zorv
