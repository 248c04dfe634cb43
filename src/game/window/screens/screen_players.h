// What the diplomacy and pirate-and-market screens read of the players and their looks: the
// active player, a player by slot, a player's theme and picture brushes, looked-up texts and
// the HUD's colours. Every answer is null (or a neutral value) while there is no game.
#pragma once

#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Brush;
class HUDColor;
class IPlayer;

namespace ScreenLayout {

// The text of a string id; "" for none, the id itself without a string system.
const Char* LookUp(const Char* id);
// The HUD colour with the alpha; white with the alpha without HUD colours.
Color HUDColorOr(const Color HUDColor::*which, float alpha);
// The local player's slot; -1 without a game.
int ActivePlayerIndex();
// The player of a slot; null for an empty slot or without a game.
IPlayer* PlayerAt(int index);
// The entry of the player's theme or picture group of that type; null when there is none.
Brush* PlayerTheme(const IPlayer* player, int type);
Brush* PlayerPicture(const IPlayer* player, int type);
// The player's display colour with the alpha; white with the alpha without HUD colours.
Color PlayerColour(int playerIndex, float alpha);

}  // namespace ScreenLayout

}  // namespace Zorv
