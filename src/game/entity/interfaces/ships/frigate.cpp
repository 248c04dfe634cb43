#include "game/entity/interfaces/ships/frigate.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/frigate_definition.h"

namespace Zorv {

bool IFrigate::HasRole(int role) const {
    if (frigateDefinition == nullptr) return false;
    for (int each : frigateDefinition->roleTypes) {
        if (each == role) return true;
    }
    return false;
}

bool IsFrigateWithRole(const Entity* entity, int role) {
    const IFrigate* frigate = entity != nullptr ? entity->GetIFrigatePtr() : nullptr;
    return frigate != nullptr && frigate->HasRole(role);
}

}  // namespace Zorv
