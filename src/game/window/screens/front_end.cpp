/*
 * Defines the one global front-end pointer, which starts out null.
 */
#include "game/window/screens/front_end.h"

namespace Zorv {

FrontEnd* g_FrontEnd = nullptr;

}  // namespace Zorv
