/*
 * Defines the pointer to the installed scene rendering, null at start.
 */
#include "game/render/render_scene.h"

namespace Zorv {

IRenderScene* g_RenderScene = nullptr;

}  // namespace Zorv
