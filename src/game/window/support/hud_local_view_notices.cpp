#include "game/window/support/hud_local_view_notices.h"

#include "game/core/local_view_notices.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/infocards/detailed_info_card_window.h"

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
};

HUDLocalViewNotices g_HUDLocalViewNotices;

}  // namespace

void InstallHUDLocalViewNotices(bool install) { SetLocalViewNotices(install ? &g_HUDLocalViewNotices : nullptr); }

}  // namespace Zorv
