/*
 * Picks one of an instant action's three particle effects by asking the entity which size class it
 * belongs to.
 */
#include "game/entity/support/buffs/buff_effect_info.h"

#include "game/entity/entity.h"

namespace Zorv {

const ParticleSimulationDefinitionRef& BuffInstantActionState::BuffEffectInfo::GetEffectNameForEntity(
    const Entity* entity) const {
    if (entity == nullptr) return smallEffectName;
    const ParticleSimulationDefinitionRef* name = &smallEffectName;
    if (entity->GetICapitalShipPtr() != nullptr || entity->GetIPlanetModulePtr() != nullptr) name = &mediumEffectName;
    // Tested last, so large overrides medium for an entity that answers both tests.
    if (entity->GetITitanPtr() != nullptr || entity->GetIStarBasePtr() != nullptr) name = &largeEffectName;
    return *name;
}

}  // namespace Zorv
