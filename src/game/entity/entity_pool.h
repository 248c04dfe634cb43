// Storage of the galaxy's entities: one fixed-capacity pool of blocks per entity class (two
// pools shared by the mission and the planet module classes), and the heap for planets,
// players, research subjects and stars. A full pool hands out heap blocks with a one-time
// warning; releasing gives each block back where it came from.
//
// The entity classes join the per-type table here (RegisterEntityClass) when their
// subsystems register them; a pool's block size is the largest class registered for it.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "engine/datastructures/pool.h"
#include "game/entity/entity_type.h"

namespace Zorv {

class Entity;
class EntityDef;
class EntityDefName;

// How one entity type's class is built: in given storage, from its definition.
struct EntityClassInfo {
    Entity* (*construct)(void* storage, const EntityDef* def) = nullptr;
    // A new object of the class on the heap, destroyed with delete.
    Entity* (*createOnHeap)(const EntityDef* def) = nullptr;
    uint32_t size = 0;
};

void RegisterEntityClass(EntityType::Enum type, EntityClassInfo info);
// Null when the type has no entity class (yet).
const EntityClassInfo* GetEntityClass(EntityType::Enum type);

// Registers T, built from its definition class D, for the type.
template <class T, class D>
void RegisterEntityClass(EntityType::Enum type) {
    EntityClassInfo info;
    info.construct = [](void* storage, const EntityDef* def) -> Entity* {
        return new (storage) T(static_cast<const D*>(def));
    };
    info.createOnHeap = [](const EntityDef* def) -> Entity* { return new T(static_cast<const D*>(def)); };
    info.size = static_cast<uint32_t>(sizeof(T));
    RegisterEntityClass(type, info);
}

class EntityPool {
public:
    static constexpr int kPoolCount = 27;

    EntityPool();
    virtual ~EntityPool();
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;

    // Reserves every pool's blocks; once, after the registry has loaded.
    void Startup();
    // Frees every pool's storage; no pooled entity may be alive.
    void Shutdown();

    // A new entity of the named definition's type, or null (no such definition, or a type
    // without an entity class). The name keeps the registry index it resolves to.
    Entity* CreateEntity(const EntityDefName& name);
    // Builds the entity of a definition the caller already holds; the same storage rules.
    Entity* CreateEntity(const EntityDef* def);
    // Destroys the entity and gives its storage back.
    void ReleaseEntity(Entity* entity);

    int GetNumEntitiesCreated() const { return m_NumEntitiesCreated; }
    // The pool of a type: 0..26, or -1 for the heap types and the types without a class.
    static int GetPoolIndex(EntityType::Enum type);
    // The number of blocks each pool reserves at start-up.
    static uint32_t GetReservedCount(int poolIndex);
    // Null for a pool none of whose classes is registered.
    const Pool* GetPool(int poolIndex) const;

private:
    std::unique_ptr<Pool> m_Pools[kPoolCount];
    int m_NumEntitiesCreated = 0;
};

}  // namespace Zorv
