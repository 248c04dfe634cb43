#include "game/userinput/user_action_system.h"

#include "game/core/user_interface.h"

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

void UserActionSystem::SetActionGridState(int state) {
    m_ActionGridState = state;
    if (IActionGridDisplay* display = GetActionGridDisplay()) display->RebuildActionGrid();
}

}  // namespace Zorv
