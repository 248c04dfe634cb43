// The one record of what the pointer rests on in this frame: every hover handler that counts
// as a button (screen buttons, player theme buttons, the HUD's action buttons, grid slots and
// game-event buttons) writes a token for itself here, and the game's cursor pass takes it once
// a frame to play the hover sound when it changed. 0 means nothing is hovered.
#pragma once

#include <cstdint>

namespace Zorv {

void SetHUDHoveredToken(intptr_t token);
intptr_t GetHUDHoveredToken();
// The token of this frame, and the record cleared for the next one.
intptr_t TakeHUDHoveredToken();

}  // namespace Zorv
