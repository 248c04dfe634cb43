// The user interaction layer's answer to what the simulation tells and asks the selection, the
// user interface and the camera (game/core/user_selection_face.h): the start-up installs it.
#pragma once

namespace Zorv {

// Installs the answer, or with false takes it down again.
void InstallUserSelectionAnswer(bool install);

}  // namespace Zorv
