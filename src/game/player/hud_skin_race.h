// The race whose skin the HUD wears: the active player's race, or the first race's while
// there is no active player (the front end). The HUD's windows and the entities that answer
// their icons with skin brushes (a planet nobody has explored) look it up alike.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class Brush;
class IPlayerDef;
class PlayerSystem;

// The active player's race of the given players; without one the first race of the entity
// registry ("allPlayerDefNames.Size() > 0" is reported when there is none).
const IPlayerDef* GetHUDSkinRace(const PlayerSystem* players);
// The skin race's brush of the named role; none for a role that is no skin role or whose
// brush name is empty (a name that names no brush is the brush system's error).
Brush* GetHUDSkinRaceBrush(const PlayerSystem* players, const Char* roleName);

}  // namespace Zorv
