// The race music that game events put forward as the next track of the music system.
#pragma once

namespace Zorv {

class PlayerSystem;

// For a player index other than -1, while the music system exists and allows music: one of the
// music themes of that player's race (its neutral themes), drawn with the presentation random
// stream, becomes the music system's next track. Nothing changes for a player without a race
// or a race without themes.
void PlayRaiderMusicTheme(const PlayerSystem* players, int playerIndex);

}  // namespace Zorv
