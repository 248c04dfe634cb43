/*
 * Decides whether an entity may build planet modules by searching its frigate section's role list
 * for ModuleConstructor; a part without a definition may not, and the free function lets callers
 * ask about any entity.
 */
#include "game/entity/interfaces/ships/module_constructor.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

bool RoleModuleConstructor::CanConstructModules() const {
    if (definition == nullptr) return false;
    for (int role : definition->roleTypes) {
        if (role == FrigateRoleType::ModuleConstructor) return true;
    }
    return false;
}

bool CanConstructModules(const Entity* entity) {
    const IModuleConstructor* part = entity != nullptr ? entity->GetIModuleConstructorPtr() : nullptr;
    return part != nullptr && part->CanConstructModules();
}

}  // namespace Zorv
