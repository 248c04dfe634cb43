// The whole state of a running game in one archive: the header, the players' setup, the
// clock, the local views' sections, the game events, the galaxy with every entity, the
// simulation random stream and the checksum that proves a load rebuilt what was saved.
#pragma once

#include "engine/archive/archive.h"

namespace Zorv {

class Galaxy;

namespace GameSaveSystem {

// Writes the saved game's entries in their order into an open archive.
void WriteGameState(Archive& archive, Galaxy& galaxy);
// Reads them back into the running game; false when the file is older than version 35, or
// its galaxy could not be read (reported; what was read of it is released).
bool ReadGameState(Archive& archive, Galaxy& galaxy);
// Reads the named saved game into the galaxy; false, reported, when the name is not safe,
// the file cannot be opened or its contents cannot be read.
bool Load(const Char* name, int type, Galaxy& galaxy);

}  // namespace GameSaveSystem

}  // namespace Zorv
