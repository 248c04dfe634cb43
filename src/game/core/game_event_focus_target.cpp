#include "game/core/game_event_focus_target.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/user_interface.h"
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
bool HasSelectedFlag(const Entity* entity) {
    const IUserInterface* part = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
    return part != nullptr && part->isSelected;
}

void RefreshSelectionIfSelected(Entity* entity) {
    if (!HasSelectedFlag(entity)) return;
    if (IGameEventFocusTarget* selection = GetGameEventFocusTarget()) selection->RefreshIfSelected(entity);
}

IHUDFocusScreens* GetHUDFocusScreens() { return g_FocusScreens; }
void SetHUDFocusScreens(IHUDFocusScreens* screens) { g_FocusScreens = screens; }

}  // namespace Zorv
