// The HUD's answer to what the simulation tells the local views of its entities: the empire
// window's pins, the empire window and detailed info card letting go of a released entity,
// and after an owner change of a selected entity the user action system's check, the rename
// window closed and the empire window refreshed.
#pragma once

namespace Zorv {

// Installs the HUD's answer (or, with false, removes it).
void InstallHUDLocalViewNotices(bool install);

}  // namespace Zorv
