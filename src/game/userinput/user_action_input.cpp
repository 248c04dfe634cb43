// The action grid's slots as the grid hot keys read them (the bottom bar's grid window installs
// itself).
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"

namespace Zorv {

namespace {

IActionGridSlots* g_ActionGridSlots = nullptr;

}  // namespace

IActionGridSlots* GetActionGridSlots() { return g_ActionGridSlots; }
void SetActionGridSlots(IActionGridSlots* slots) { g_ActionGridSlots = slots; }

}  // namespace Zorv
