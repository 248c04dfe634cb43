#include "game/entity/entity_pool.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/entity_system.h"

namespace Zorv {

namespace {

// Constant-initialised, filled by the subsystems' Register...() functions.
EntityClassInfo g_EntityClasses[EntityType::Count] = {};

// The pool of each entity type, by type number; -1: the heap (planets, players, research
// subjects, stars) or no entity class (types 31 and 32).
constexpr int kPoolOfType[EntityType::Count] = {
    0,   // Ability
    1,   // Buff
    11,  // EmpireWindowNode
    13,  // Fighter
    12,  // Squad
    9,   // Debris
    10,  // Weapon
    2,   // CannonShell
    3,   // CapitalShip
    4,   // Cosmetic
    5,   // EntryVehicle
    19,  // Fleet
    20,  // Formation
    6,   // Frigate
    7, 7, 7, 7, 7, 7, 7, 7,  // the missions AttackPlanet .. Raid
    17,  // PipCloud
    -1,  // Planet
    14,  // PlanetBonus
    15,  // PlanetConnection
    8, 8, 8, 8, 8,  // the planet modules HangarDefense .. Refinery
    -1, -1,         // the two types without a class
    8,   // PlanetModuleOrbit_WeaponDefense
    -1,  // Player
    18,  // Quest
    -1,  // ResearchSubject
    16,  // ResourceAsteroid
    21,  // SpaceMine
    -1,  // Star
    22,  // StarBase
    23,  // StarBaseUpgrade
    24,  // Titan
    25,  // TitanUpgrade
    7,   // Mission_FosterRelationships
    26,  // Trigger
    7,   // Mission_CaptureMinorFaction
};

constexpr uint32_t kReservedCount[EntityPool::kPoolCount] = {
    5895, 10000, 25, 160, 50, 250, 3750, 1000, 1050, 5000, 19605, 100, 3000, 15000,
    105, 315, 315, 457, 25, 3910, 3910, 10500, 125, 1125, 20, 180, 100,
};

bool IsHeapType(EntityType::Enum type) {
    return type == EntityType::Planet || type == EntityType::Player || type == EntityType::ResearchSubject ||
           type == EntityType::Star;
}

}  // namespace

void RegisterEntityClass(EntityType::Enum type, EntityClassInfo info) {
    ZV_ASSERT_MSG(type >= 0 && type < EntityType::Count, u"type >= 0 && type < EntityType::Count");
    if (type >= 0 && type < EntityType::Count) g_EntityClasses[type] = info;
}

const EntityClassInfo* GetEntityClass(EntityType::Enum type) {
    if (type < 0 || type >= EntityType::Count || g_EntityClasses[type].construct == nullptr) return nullptr;
    return &g_EntityClasses[type];
}

int EntityPool::GetPoolIndex(EntityType::Enum type) {
    if (type < 0 || type >= EntityType::Count) return -1;
    return kPoolOfType[type];
}

uint32_t EntityPool::GetReservedCount(int poolIndex) {
    return poolIndex >= 0 && poolIndex < kPoolCount ? kReservedCount[poolIndex] : 0U;
}

EntityPool::EntityPool() {
    // Each pool's block size is the largest of its registered classes. A pool none of whose
    // classes is built yet gets no storage: its types are refused at creation.
    uint32_t sizes[kPoolCount] = {};
    for (int t = 0; t < EntityType::Count; ++t) {
        const int pool = kPoolOfType[t];
        const EntityClassInfo* info = GetEntityClass(static_cast<EntityType::Enum>(t));
        if (pool >= 0 && info != nullptr && info->size > sizes[pool]) sizes[pool] = info->size;
    }
    for (int i = 0; i < kPoolCount; ++i) {
        if (sizes[i] > 0U) m_Pools[i] = std::make_unique<Pool>(sizes[i]);
    }
}

EntityPool::~EntityPool() {
    ZV_ASSERT_MSG(m_NumEntitiesCreated == 0, u"m_NumEntitiesCreated == 0");
    Shutdown();
}

void EntityPool::Startup() {
    for (int i = 0; i < kPoolCount; ++i) {
        if (m_Pools[i] != nullptr) m_Pools[i]->Reserve(kReservedCount[i]);
    }
}

void EntityPool::Shutdown() {
    for (int i = 0; i < kPoolCount; ++i) {
        if (m_Pools[i] != nullptr) m_Pools[i]->Release();
    }
}

const Pool* EntityPool::GetPool(int poolIndex) const {
    return poolIndex >= 0 && poolIndex < kPoolCount ? m_Pools[poolIndex].get() : nullptr;
}

Entity* EntityPool::CreateEntity(const EntityDefName& name) {
    EntitySystem* registry = GetGameEntitySystem();
    ZV_ASSERT_MSG(registry != nullptr, u"entitySystem != NULL");
    if (registry == nullptr) return nullptr;
    return CreateEntity(registry->GetEntityDefByName(name));
}

Entity* EntityPool::CreateEntity(const EntityDef* def) {
    if (def == nullptr) return nullptr;
    const EntityClassInfo* info = GetEntityClass(def->type);
    if (info == nullptr) {
        Error(u"entity class of type '%s' is not built yet\n", EntityType::ToString(def->type));
        return nullptr;
    }
    void* storage = nullptr;
    const int poolIndex = GetPoolIndex(def->type);
    if (poolIndex >= 0 && m_Pools[poolIndex] != nullptr) {
        storage = m_Pools[poolIndex]->Allocate();
    } else if (IsHeapType(def->type)) {
        storage = ::operator new(info->size);
    } else {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    Entity* entity = info->construct(storage, def);
    ++m_NumEntitiesCreated;
    ZV_ASSERT_MSG(entity != nullptr, u"newEntity != NULL");
    return entity;
}

void EntityPool::ReleaseEntity(Entity* entity) {
    if (entity == nullptr) return;
    const EntityDef* def = entity->GetDef();
    const EntityType::Enum type = def != nullptr ? def->type : EntityType::Invalid;
    const int poolIndex = GetPoolIndex(type);
    // The storage begins where the complete object does, whichever base the pointer names.
    void* storage = dynamic_cast<void*>(entity);
    if (poolIndex >= 0 && m_Pools[poolIndex] != nullptr) {
        entity->~Entity();
        m_Pools[poolIndex]->Free(storage);
    } else if (IsHeapType(type)) {
        entity->~Entity();
        ::operator delete(storage);
    } else {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    --m_NumEntitiesCreated;
}

}  // namespace Zorv
