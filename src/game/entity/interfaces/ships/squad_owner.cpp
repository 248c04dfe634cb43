#include "game/entity/interfaces/ships/squad_owner.h"

#include "game/entity/entity.h"

namespace Zorv {

bool CanHaveFightersEntity(const Entity* entity) {
    const ISquadOwner* owner = entity != nullptr ? entity->GetISquadOwnerPtr() : nullptr;
    return owner != nullptr && owner->CanHaveSquads();
}

}  // namespace Zorv
