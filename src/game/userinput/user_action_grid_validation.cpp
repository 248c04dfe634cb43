// The action grid's return to its root page once the titan or capital ship whose page it
// shows has no points left to spend.
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/queued_values.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"

namespace Zorv {

void UserActionSystem::ValidateActionGridForEntity(const Entity* entity) {
    if (entity == nullptr) return;
    bool spent = false;
    if (m_ActionGridState == ActionGridState::CapitalShipInternals &&
        g_Selection.GetActionEntity(UserActionType::CapitalShip) == entity) {
        const ICapitalShip* ship = entity->GetICapitalShipPtr();
        spent = ship != nullptr && ship->GetUnspentAbilityPoints(UISimulationContext::UI) <= 0;
    } else if (m_ActionGridState == ActionGridState::TitanInternals &&
               g_Selection.GetActionEntity(UserActionType::Titan) == entity) {
        const ITitan* titan = entity->GetITitanPtr();
        spent = titan != nullptr &&
                GetValueWithQueuedInts(titan->queuedPointChanges, titan->m_UnspentUpgradePoints, UISimulationContext::UI) <= 0;
    }
    if (spent) SetActionGridState(ActionGridState::Root);
}

}  // namespace Zorv
