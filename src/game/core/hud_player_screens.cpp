/*
 * Stores the installed player screens without owning them; callers must expect null until then.
 */
#include "game/core/hud_player_screens.h"

namespace Zorv {

namespace {
IHUDPlayerScreens* g_PlayerScreens = nullptr;
}  // namespace

void SetHUDPlayerScreens(IHUDPlayerScreens* screens) { g_PlayerScreens = screens; }
IHUDPlayerScreens* GetHUDPlayerScreens() { return g_PlayerScreens; }

}  // namespace Zorv
