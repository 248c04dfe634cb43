// The HUD's answers to the tutorial scripts' questions about the screen: where the action
// grid's slots, the top bar's buttons, a planet's pip cloud and a research subject's button
// stand, which actions are enabled, and the empire window's current build.
#pragma once

namespace Zorv {

// Installs the HUD's answers as the tutorial's own (or, with false, removes them).
void InstallGameTutorialScreenQueries(bool install);

}  // namespace Zorv
