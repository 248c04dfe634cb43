#include "game/userinput/user_action_system.h"

namespace Zorv {

UserActionSystem* g_UserActionSystem = nullptr;

}  // namespace Zorv
