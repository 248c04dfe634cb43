// The HUD's answer to what the simulation tells the local views of its entities: the empire
// window's pins, and the empire window and detailed info card letting go of a released entity.
#pragma once

namespace Zorv {

// Installs the HUD's answer (or, with false, removes it).
void InstallHUDLocalViewNotices(bool install);

}  // namespace Zorv
