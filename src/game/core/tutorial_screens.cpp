/*
 * Holds the one installed tutorial screens pointer, null until set, without owning it.
 */
#include "game/core/tutorial_screens.h"

namespace Zorv {

namespace {
ITutorialScreens* g_TutorialScreens = nullptr;
}

ITutorialScreens* GetTutorialScreens() { return g_TutorialScreens; }
void SetTutorialScreens(ITutorialScreens* screens) { g_TutorialScreens = screens; }

}  // namespace Zorv
