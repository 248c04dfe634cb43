#include "game/window/hudwindows/tutorial_window.h"

namespace Zorv {

namespace {
ITutorialWindow* g_TutorialWindow = nullptr;
}

void SetTutorialWindow(ITutorialWindow* window) { g_TutorialWindow = window; }
ITutorialWindow* GetTutorialWindow() { return g_TutorialWindow; }

}  // namespace Zorv
