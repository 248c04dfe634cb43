/*
 * Holds the installed tutorial window without owning it; setting null takes it out again.
 */
#include "game/core/tutorial_window_face.h"

namespace Zorv {

namespace {
ITutorialWindow* g_TutorialWindow = nullptr;
}  // namespace

void SetTutorialWindow(ITutorialWindow* window) { g_TutorialWindow = window; }
ITutorialWindow* GetTutorialWindow() { return g_TutorialWindow; }

}  // namespace Zorv
