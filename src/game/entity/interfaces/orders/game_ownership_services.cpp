#include "game/entity/interfaces/orders/game_ownership_services.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/galaxy/galaxy.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

void GameOwnershipServices::RemoveFromFleet(Entity* entity) {
    const IFleetMember* member = entity != nullptr ? entity->GetIFleetMemberPtr() : nullptr;
    Entity* fleetEntity = member != nullptr ? member->GetFleet() : nullptr;
    IFleet* fleet = fleetEntity != nullptr ? fleetEntity->GetIFleetPtr() : nullptr;
    if (fleet != nullptr) fleet->RemoveShip(entity, true);
}

void GameOwnershipServices::UpdateOwnerBookkeeping(Galaxy*, Entity*, int) {}

bool GameOwnershipServices::ShowsEverything(const Galaxy* galaxy) const {
    return galaxy != nullptr && galaxy->m_SensorSystem.IsEverythingVisible();
}

void GameOwnershipServices::ValidateUserActionStates() {}

void GameOwnershipServices::RebuildActionGrid() { SetupActionGridSlots(); }

bool GameOwnershipServices::CloseRenameWindow() { return false; }

void GameOwnershipServices::RefreshEmpireWindow() {}

}  // namespace Zorv
