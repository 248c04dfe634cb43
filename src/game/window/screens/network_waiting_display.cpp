/*
 * Keeps two process-wide pointers behind get and set functions; both start null, a set replaces
 * the earlier pointer, and neither is deleted here.
 */
#include "game/window/screens/network_waiting_display.h"

namespace Zorv {

namespace {
IEscapeMenuWaiting* g_EscapeMenuWaiting = nullptr;
IHUDScreens* g_HUDScreens = nullptr;
}  // namespace

IEscapeMenuWaiting* GetEscapeMenuWaiting() { return g_EscapeMenuWaiting; }
void SetEscapeMenuWaiting(IEscapeMenuWaiting* menu) { g_EscapeMenuWaiting = menu; }
IHUDScreens* GetHUDScreens() { return g_HUDScreens; }
void SetHUDScreens(IHUDScreens* hud) { g_HUDScreens = hud; }

}  // namespace Zorv
