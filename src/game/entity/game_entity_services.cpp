/*
 * Keeps two pointers, null until set, which the getters return unchecked and the setter replaces
 * together without deleting the earlier objects.
 */
#include "game/entity/game_entity_services.h"

namespace Zorv {

namespace {

EntitySystem* g_GameEntitySystem = nullptr;
EntityPool* g_GameEntityPool = nullptr;

}  // namespace

EntitySystem* GetGameEntitySystem() { return g_GameEntitySystem; }
EntityPool* GetGameEntityPool() { return g_GameEntityPool; }

void SetGameEntityServices(EntitySystem* registry, EntityPool* pool) {
    g_GameEntitySystem = registry;
    g_GameEntityPool = pool;
}

}  // namespace Zorv
