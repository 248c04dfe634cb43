/*
 * Holds the three pointers through which game events reach the selection, the focus screens and
 * the camera. Each is null until installed and is not owned here, so whoever installs an object
 * must clear it before destroying it.
 */
#include "game/core/game_event_focus_target.h"

#include "game/core/hud_focus_screens.h"

namespace Zorv {
namespace {
IGameEventFocusTarget* g_FocusTarget = nullptr;
IHUDFocusScreens* g_FocusScreens = nullptr;
IGameEventCameraView* g_CameraView = nullptr;
}  // namespace

IGameEventCameraView* GetGameEventCameraView() { return g_CameraView; }
void SetGameEventCameraView(IGameEventCameraView* view) { g_CameraView = view; }

IGameEventFocusTarget* GetGameEventFocusTarget() { return g_FocusTarget; }
void SetGameEventFocusTarget(IGameEventFocusTarget* target) { g_FocusTarget = target; }
IHUDFocusScreens* GetHUDFocusScreens() { return g_FocusScreens; }
void SetHUDFocusScreens(IHUDFocusScreens* screens) { g_FocusScreens = screens; }

}  // namespace Zorv
