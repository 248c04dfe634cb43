/*
 * Defines the shared underlay pointer, which is null until it is assigned.
 */
#include "game/window/hudwindows/highlight_underlay.h"

namespace Zorv {

IHighlightUnderlay* g_HighlightUnderlay = nullptr;

}  // namespace Zorv
