#include "game/window/support/hud_local_view_notices.h"

#include "game/core/local_view_notices.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

// The user's pending actions checked against the selection and the grid rebuilt from it.
void RefreshActionGrid() {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    if (IActionGridDisplay* grid = GetActionGridDisplay()) grid->RebuildActionGrid();
}

class HUDLocalViewNotices : public ILocalViewNotices {
public:
    void PinInEmpireWindow(Entity* entity) override {
        if (EmpireWindow* window = GetEmpireWindow()) window->SetEntityPinned(entity, true);
    }
    void OnEntityReleased(Entity* entity) override {
        if (entity == nullptr) return;
        // The rename window lets go of its target (the action states and grid follow).
        ChangeNameWindow* rename = g_HUD != nullptr ? g_HUD->GetChangeNameWindow() : nullptr;
        if (rename != nullptr && rename->GetEntity() == entity) rename->Cancel();
        if (EmpireWindow* window = GetEmpireWindow()) window->OnEntityReleased(entity);
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->OnEntityReleased(entity);
        // A hangar module of a selected planet takes its squads out of what the selection
        // can do: the grid, the rename window and the empire window follow the planet.
        if (entity->GetISquadOwnerPtr() != nullptr && entity->GetIPlanetModulePtr() != nullptr) {
            const IChild* child = entity->GetIChildPtr();
            Entity* parent = child != nullptr ? child->GetParent() : nullptr;
            if (parent != nullptr && g_Selection.IsSelected(parent)) {
                RefreshActionGrid();
                if (rename != nullptr && rename->IsVisible()) {
                    rename->CloseWithoutRefresh();
                    RefreshActionGrid();
                }
                RefreshEmpireWindow();
            }
        }
    }
    void ValidateUserActionStates() override {
        if (g_UserActionSystem != nullptr) g_UserActionSystem->ValidateActionStates();
    }
    bool CloseRenameWindow() override {
        ChangeNameWindow* window = g_HUD != nullptr ? g_HUD->GetChangeNameWindow() : nullptr;
        if (window == nullptr || !window->IsVisible()) return false;
        window->CloseWithoutRefresh();
        return true;
    }
    void RefreshEmpireWindow() override {
        if (EmpireWindow* window = GetEmpireWindow()) {
            window->isRebuildRequested = true;
            window->isScrollToSubSelectedRequested = true;
        }
    }
};

HUDLocalViewNotices g_HUDLocalViewNotices;

}  // namespace

void InstallHUDLocalViewNotices(bool install) { SetLocalViewNotices(install ? &g_HUDLocalViewNotices : nullptr); }

}  // namespace Zorv
