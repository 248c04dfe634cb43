/*
 * Reads the selection flag from the entity's user-interface part, checking both the entity and
 * that part for null.
 */
#include "game/core/entity_queries.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/user_interface.h"

namespace Zorv {

bool IsEntitySelectedInUserInterface(Entity* entity) {
    if (entity == nullptr) return false;
    const IUserInterface* ui = entity->GetIUserInterfacePtr();
    return ui != nullptr && ui->isSelected;
}

}  // namespace Zorv
