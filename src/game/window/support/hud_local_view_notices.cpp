#include "game/window/support/hud_local_view_notices.h"

#include "game/core/local_view_notices.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

class HUDLocalViewNotices : public ILocalViewNotices {
public:
    void PinInEmpireWindow(Entity* entity) override {
        if (EmpireWindow* window = GetEmpireWindow()) window->SetEntityPinned(entity, true);
    }
    void OnEntityReleased(Entity* entity) override {
        if (EmpireWindow* window = GetEmpireWindow()) window->OnEntityReleased(entity);
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->OnEntityReleased(entity);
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
