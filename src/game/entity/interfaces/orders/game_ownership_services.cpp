/*
 * Connects ownership changes to the fleet, the galaxy and the local views, holding no state of its
 * own. The entity and galaxy calls accept null and then do nothing or answer false; the view calls
 * are passed straight on.
 */
#include "game/entity/interfaces/orders/game_ownership_services.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"
#include "game/core/local_view_notices.h"

namespace Zorv {

// Goes from ship to fleet in three steps, ship part, fleet entity, fleet part, and stops quietly
// at the first that is null, so a ship in no fleet is fine.
void GameOwnershipServices::RemoveFromFleet(Entity* entity) {
    const IFleetMember* member = entity != nullptr ? entity->GetIFleetMemberPtr() : nullptr;
    Entity* fleetEntity = member != nullptr ? member->GetFleet() : nullptr;
    IFleet* fleet = fleetEntity != nullptr ? fleetEntity->GetIFleetPtr() : nullptr;
    if (fleet != nullptr) fleet->RemoveShip(entity, true);
}

void GameOwnershipServices::UpdateOwnerBookkeeping(Galaxy* galaxy, Entity* entity, int previousOwnerIndex) {
    if (galaxy != nullptr) galaxy->OnEntityOwnerChanged(entity, previousOwnerIndex);
}

bool GameOwnershipServices::ShowsEverything(const Galaxy* galaxy) const {
    return galaxy != nullptr && galaxy->m_SensorSystem.IsEverythingVisible();
}

void GameOwnershipServices::ValidateUserActionStates() { ValidateLocalUserActionStates(); }

void GameOwnershipServices::RebuildActionGrid() { SetupActionGridSlots(); }

bool GameOwnershipServices::CloseRenameWindow() { return CloseLocalRenameWindow(); }

void GameOwnershipServices::RefreshEmpireWindow() { RefreshLocalEmpireWindow(); }

}  // namespace Zorv
