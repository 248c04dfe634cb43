/*
 * Holds one global pointer to the installed receiver, null until set; a later set replaces it
 * without deleting.
 */
#include "game/galaxy/empire_window_refresh.h"

namespace Zorv {

namespace {
IEmpireWindowRefresh* g_EmpireWindowRefresh = nullptr;
}  // namespace

IEmpireWindowRefresh* GetEmpireWindowRefresh() { return g_EmpireWindowRefresh; }
void SetEmpireWindowRefresh(IEmpireWindowRefresh* refresh) { g_EmpireWindowRefresh = refresh; }

}  // namespace Zorv
