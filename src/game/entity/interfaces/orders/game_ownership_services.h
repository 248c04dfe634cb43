// The ownership services of a running game, answered by the owners' own parts: the fleet
// member's fleet, the galaxy's bookkeeping and sensor system; the heads-up display's action
// grid, rename window and empire window and the user action system through the local views'
// installed answers.
#pragma once

#include "game/entity/interfaces/orders/player_owned.h"

namespace Zorv {

class GameOwnershipServices : public OwnershipServices {
public:
    // IFleet::RemoveShip (entity, true) of the fleet the entity's fleet-member part is in.
    void RemoveFromFleet(Entity* entity) override;
    // Galaxy::OnEntityOwnerChanged: attack targets, the players' owned lists, the orbit-body
    // records.
    void UpdateOwnerBookkeeping(Galaxy* galaxy, Entity* entity, int previousOwnerIndex) override;
    // SensorSystem::IsEverythingVisible of the galaxy; false without one.
    bool ShowsEverything(const Galaxy* galaxy) const override;
    // UserActionSystem::ValidateActionStates through the installed local views.
    void ValidateUserActionStates() override;
    // UserInputGrid::SetupSlots through the installed heads-up display; nothing without one.
    void RebuildActionGrid() override;
    // The heads-up display's rename window through the installed local views; false when
    // none was open.
    bool CloseRenameWindow() override;
    // The empire window's two refresh flags through the installed local views.
    void RefreshEmpireWindow() override;
};

}  // namespace Zorv
