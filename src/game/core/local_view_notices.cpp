/*
 * Passes the simulation's notices to the installed local views through one pointer that is not
 * owned. Each forwarding call checks it first, so the simulation can call them with no views
 * installed.
 */
#include "game/core/local_view_notices.h"

#include "engine/core/settings.h"

namespace Zorv {

namespace {
ILocalViewNotices* g_LocalViewNotices = nullptr;
}  // namespace

// The setting is an index such as 84 for planets.
bool EmpireWindowAutoPin::IsOn(int setting) { return g_Settings != nullptr && g_Settings->GetBool(setting); }

void SetLocalViewNotices(ILocalViewNotices* notices) { g_LocalViewNotices = notices; }
ILocalViewNotices* GetLocalViewNotices() { return g_LocalViewNotices; }

void PinInEmpireWindow(Entity* entity) {
    if (g_LocalViewNotices != nullptr) g_LocalViewNotices->PinInEmpireWindow(entity);
}

void NotifyLocalViewsOfRelease(Entity* entity) {
    if (g_LocalViewNotices != nullptr) g_LocalViewNotices->OnEntityReleased(entity);
}

void ValidateLocalUserActionStates() {
    if (g_LocalViewNotices != nullptr) g_LocalViewNotices->ValidateUserActionStates();
}

// False means either that no views are installed or that no rename window was open.
bool CloseLocalRenameWindow() { return g_LocalViewNotices != nullptr && g_LocalViewNotices->CloseRenameWindow(); }

void RefreshLocalEmpireWindow() {
    if (g_LocalViewNotices != nullptr) g_LocalViewNotices->RefreshEmpireWindow();
}

}  // namespace Zorv
