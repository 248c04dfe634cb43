#include "game/window/hudwindows/hud_color.h"

namespace Zorv {

HUDColor* g_HUDColor = nullptr;

}  // namespace Zorv
