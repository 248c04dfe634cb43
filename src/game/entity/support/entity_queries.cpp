/*
 * Reads the selected flag from an entity's user-interface part and passes refresh requests on to
 * the installed selection.
 */
#include "game/entity/support/entity_queries.h"

#include "game/core/game_event_focus_target.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/user_interface.h"

namespace Zorv {

bool IsEntitySelectedInUserInterface(Entity* entity) { return HasSelectedFlag(entity); }

bool HasSelectedFlag(const Entity* entity) {
    const IUserInterface* part = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return part != nullptr && part->isSelected;
}

void RefreshSelectionIfSelected(Entity* entity) {
    if (!HasSelectedFlag(entity)) return;
    // No selection may be installed; the request is then dropped, with nothing queued for later.
    if (IGameEventFocusTarget* selection = GetGameEventFocusTarget()) selection->RefreshIfSelected(entity);
}

}  // namespace Zorv
