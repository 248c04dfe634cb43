/*
 * Defines the global underlay pointer, null until an implementation is installed.
 */
#include "game/core/highlight_underlay.h"

namespace Zorv {

IHighlightUnderlay* g_HighlightUnderlay = nullptr;

}  // namespace Zorv
