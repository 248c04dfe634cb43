// The ownership services of a running game, answered by the owners' own parts: the fleet
// member's fleet, the galaxy's sensor system and the heads-up display's action grid through
// its installed window.
#pragma once

#include "game/entity/interfaces/orders/player_owned.h"

namespace Zorv {

class GameOwnershipServices : public OwnershipServices {
public:
    // IFleet::RemoveShip (entity, true) of the fleet the entity's fleet-member part is in.
    void RemoveFromFleet(Entity* entity) override;
    // Nothing here: SetPlayerOwner hands the change to Galaxy::OnEntityOwnerChanged itself
    // (attack targets, the players' owned lists, the orbit-body records), and a second pass
    // would book the entity twice.
    void UpdateOwnerBookkeeping(Galaxy* galaxy, Entity* entity, int previousOwnerIndex) override;
    // SensorSystem::IsEverythingVisible of the galaxy; false without one.
    bool ShowsEverything(const Galaxy* galaxy) const override;
    // The user action system keeps no action states to validate yet: nothing.
    void ValidateUserActionStates() override;
    // UserInputGrid::SetupSlots through the installed heads-up display; nothing without one.
    void RebuildActionGrid() override;
    // No rename window exists yet: false (none was open).
    bool CloseRenameWindow() override;
    // No empire window with refresh flags exists yet: nothing.
    void RefreshEmpireWindow() override;
};

}  // namespace Zorv
