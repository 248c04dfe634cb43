/*
 * Keeps plain pointers to the dead in a vector, in the order they were added, and finds them by
 * linear search, so the cost of a lookup grows with the list.
 */
#include "game/galaxy/damage_system.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

void DamageSystem::AddDeadEntity(Entity* entity) {
    if (entity == nullptr) return;
    const bool listed = Contains(entity);
    ZV_ASSERT_MSG(!listed, u"!deadEntities.Contains(entity)");
    const IDamage* damage = entity->GetIDamagePtr();
    ZV_ASSERT_MSG(damage != nullptr && damage->IsDead, u"entity->GetIDamagePtr()->IsDead()");
    if (!listed) deadEntities.push_back(entity);
}

void DamageSystem::RemoveDeadEntity(const Entity* entity) {
    const auto found = std::find(deadEntities.begin(), deadEntities.end(), entity);
    // Erasing keeps the order of the rest but invalidates iterators from this position on, so a
    // walk over GetDeadEntities must not remove as it goes.
    if (found != deadEntities.end()) deadEntities.erase(found);
}

bool DamageSystem::Contains(const Entity* entity) const {
    return std::find(deadEntities.begin(), deadEntities.end(), entity) != deadEntities.end();
}

DamageSystem* GetGalaxyDamageSystem(Galaxy* galaxy) { return galaxy != nullptr ? &galaxy->GetDamageSystem() : nullptr; }

}  // namespace Zorv
