#include "game/entity/interfaces/combat/space_mine.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

bool IsSpaceMineEntity(const Entity* entity) {
    if (entity == nullptr) return false;
    if (entity->GetISpaceMinePtr() != nullptr) return true;
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    return module != nullptr && module->GetDefinition() != nullptr &&
           module->GetDefinition()->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE;
}

}  // namespace Zorv
