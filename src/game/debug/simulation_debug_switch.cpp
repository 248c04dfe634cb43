/*
 * Gates a debug toggle on the session, consulting g_Game only when it is on.
 */
#include "game/debug/simulation_debug_switch.h"

#include "game/core/game_session.h"

namespace Zorv {

bool IsSimulationDebugSwitchOn(const BoolDebugMenuItem& toggle) {
    if (!toggle.value) return false;
    return g_Game == nullptr || !g_Game->IsNetworked();
}

}  // namespace Zorv
