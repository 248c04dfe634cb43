#include "game/entity/interfaces/ships/module_constructor.h"

#include "game/entity/entity.h"

namespace Zorv {

bool CanConstructModules(const Entity* entity) {
    const IModuleConstructor* part = entity != nullptr ? entity->GetIModuleConstructorPtr() : nullptr;
    return part != nullptr && part->CanConstructModules();
}

}  // namespace Zorv
