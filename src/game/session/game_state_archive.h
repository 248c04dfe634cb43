// Saved games as files of the running session: the save under a name, the load by name, and
// the local views' sections (camera, selection, user interface, HUD) that join the
// simulation's part of every saved game (game_save_system.h).
#pragma once

#include "engine/archive/archive.h"
#include "game/core/game_save_system.h"

namespace Zorv {

class Galaxy;

namespace GameSaveSystem {

// Reads the named saved game into the galaxy; false, reported, when the name is not safe,
// the file cannot be opened or its contents cannot be read.
bool Load(const Char* name, int type, Galaxy& galaxy);

}  // namespace GameSaveSystem

// The session's local views (camera, selection, user interface, HUD) join every saved game
// while installed: from the game object's construction to its destruction.
void InstallLocalGameStateSections(bool install);

}  // namespace Zorv
