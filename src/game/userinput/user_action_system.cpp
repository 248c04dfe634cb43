#include "game/userinput/user_action_system.h"

#include "engine/debug/assert.h"
#include "game/core/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/player/ui_simulation_value.h"
#include "game/userinput/selection.h"

namespace Zorv {

UserActionSystem* g_UserActionSystem = nullptr;

namespace {
IActionGridDisplay* g_ActionGridDisplay = nullptr;
}  // namespace

IActionGridDisplay* GetActionGridDisplay() { return g_ActionGridDisplay; }
void SetActionGridDisplay(IActionGridDisplay* display) { g_ActionGridDisplay = display; }

void UserActionSystem::SetPendingActionState(int state) {
    UserInterface* userInterface = GetUserInterface();
    if (userInterface == nullptr) return;
    userInterface->m_PendingCursorAction = PendingCursorAction();
    userInterface->m_PendingCursorAction.m_State = state;
}

namespace {

bool HasActionEntity(int type) { return g_Selection.GetActionEntity(type) != nullptr; }
bool AnySelectedCan(int type) { return !g_Selection.GetEntitiesForAction(type).IsEmpty(); }

// A setting as the player sees it: the newest change sent and not yet carried out, else the
// value itself.
int ShownValue(const DynamicVector<int>& queue, int value) {
    return !queue.IsEmpty() && MayShowQueuedValues() ? queue[queue.Size() - 1] : value;
}

int ShownAutoAttackRange(const Entity* entity) {
    const IAttacker* attacker = entity->GetIAttackerPtr();
    return attacker != nullptr ? ShownValue(attacker->autoAttackRangeQueue, attacker->GetAutoAttackRange()) : -1;
}

int ShownCohesionRange(const Entity* entity) {
    const IFleetMember* member = entity->GetIFleetMemberPtr();
    const Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
    const IFleet* part = fleet != nullptr ? fleet->GetIFleetPtr() : nullptr;
    return part != nullptr ? ShownValue(part->cohesionRangeQueue, part->cohesionRange) : -1;
}

// -1 for no entity, 0 for differing values, else 1 + the common value (0..2).
template <class Read>
int RangeState(int type, Read read) {
    const Selection::EntityList entities = g_Selection.GetEntitiesForAction(type);
    if (entities.IsEmpty()) return -1;
    const int first = read(*entities.Begin());
    int state = -1;
    if (first >= 0 && first <= 2) {
        state = 1 + first;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    for (Entity* entity : entities) {
        if (entity->GetIOrderPtr() == nullptr) continue;
        if (read(entity) != first) return 0;
    }
    return state;
}

}  // namespace

bool UserActionSystem::IsActionGridStateValid(int state) {
    switch (state) {
        case ActionGridState::Root: return true;
        case ActionGridState::ManageSquadrons: return AnySelectedCan(UserActionType::ManageSquads);
        case ActionGridState::TitanInternals: return HasActionEntity(UserActionType::Titan);
        case ActionGridState::CapitalShipInternals: return HasActionEntity(UserActionType::CapitalShip);
        case ActionGridState::CapitalShipTactics: return HasActionEntity(UserActionType::CombatShip);
        case ActionGridState::TitanManagement: return HasActionEntity(UserActionType::BuildTitan);
        case ActionGridState::CapitalShipManagement: return HasActionEntity(UserActionType::BuildCapitalShip);
        case ActionGridState::FrigateManagement0:
        case ActionGridState::FrigateManagement1: return HasActionEntity(UserActionType::BuildFrigate);
        case ActionGridState::PlanetModuleManagementOrbit0:
        case ActionGridState::PlanetModuleManagementOrbit1: return HasActionEntity(UserActionType::BuildPlanetModule);
        case ActionGridState::PlanetUpgradeManagement: return HasActionEntity(UserActionType::PlanetUpgrade);
        case ActionGridState::StarBaseUpgradeManagement: return HasActionEntity(UserActionType::StarBase);
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
}

void UserActionSystem::SetActionGridState(int state) {
    ZV_ASSERT_MSG(IsActionGridStateValid(state), u"IsActionGridStateValid(state)");
    m_ActionGridState = state;
    if (IActionGridDisplay* display = GetActionGridDisplay()) display->RebuildActionGrid();
}

void UserActionSystem::ValidateActionStates() {
    if (UserInterface* userInterface = GetUserInterface()) {
        const PendingCursorAction& pending = userInterface->m_PendingCursorAction;
        bool keep = true;
        switch (pending.m_State) {
            case PendingCursorActionState::None:
            case PendingCursorActionState::Ping: break;
            case PendingCursorActionState::Attack: keep = AnySelectedCan(UserActionType::Attack); break;
            case PendingCursorActionState::Move: keep = AnySelectedCan(UserActionType::Move); break;
            case PendingCursorActionState::UseAbility:
                keep = g_Selection.GetActionEntity(UserActionType::UseAbility) == pending.m_pAbilityUser;
                break;
            case PendingCursorActionState::PlaceModule:
                keep = g_Selection.GetActionEntity(UserActionType::BuildPlanetModule) == pending.m_pPlanet;
                break;
            case PendingCursorActionState::SetRallyPoint: keep = HasActionEntity(UserActionType::SetRallyPoint); break;
            // The ally pings are checked by the ping actions themselves.
            case PendingCursorActionState::PingAllyAttack:
            case PendingCursorActionState::PingAllyDefend: break;
            default: ZV_ASSERT_MSG(false, u"false"); break;
        }
        if (!keep) SetPendingActionState(PendingCursorActionState::None);
    }
    if (!IsActionGridStateValid(m_ActionGridState)) SetActionGridState(ActionGridState::Root);
    const Entity* squadEntity = g_Selection.GetActionEntity(UserActionType::ManageSquads);
    if (squadEntity != nullptr && squadEntity->GetIPlanetModulePtr() != nullptr) {
        SetActionGridState(ActionGridState::ManageSquadrons);
    }
}

int UserActionSystem::GetAutoAttackRangeState() { return RangeState(UserActionType::CombatShip, ShownAutoAttackRange); }

int UserActionSystem::GetCohesionRangeState() { return RangeState(UserActionType::FleetLeader, ShownCohesionRange); }

int UserActionSystem::GetSelectionFlagState() {
    int count = 0;
    const Selection::EntityList entities = g_Selection.GetEntitiesForAction(UserActionType::GroupHyperspace);
    for (Entity* entity : entities) {
        const IFormationMember* member = entity->GetIFormationMemberPtr();
        if (member != nullptr && member->moveWithFormation) ++count;
    }
    if (count == 0) return 0;
    return count == entities.Size() ? 2 : 1;
}

}  // namespace Zorv
