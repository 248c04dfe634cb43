#include "game/render/main_view_overlay_def.h"

namespace Zorv {

MainViewOverlaySystemDef g_MainViewOverlaySystemDef;

}  // namespace Zorv
