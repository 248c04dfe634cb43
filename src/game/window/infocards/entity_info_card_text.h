// The small pieces every line of the entity and planet cards is made of: a string-table text,
// a coloured value segment, a HUD colour faded with the card, a template line painted in the
// layout's default font, and the few number texts the cards print.
#pragma once

#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

class EntitySystem;

namespace EntityInfoCardText {

// The text of a string identifier; the empty text for an empty identifier or without a table.
const Char* Text(const Char* id);
// A text segment (blank for an empty or null text).
InfoCardStringInfo Value(const Char* text, const Color& colour);
// The named HUD colour with its alpha multiplied by the card's alpha.
Color Hud(Color HUDColor::*member, float alpha);
// The line in the layout's default font.
void Line(InfoCardPaintContext& paint, InfoCardStringInfo::LineRef line);
// A gap unless the card's height is still that of its last gap.
void GapIfNeeded(InfoCardPaintContext& paint);
// "%.0f%%" of the fraction times 100, "%.0f", "%.1f" and "%.2f" of the value; each into a
// buffer of its own that the next call of the same function overwrites.
const Char* Percent(float fraction);
const Char* NoDecimals(float value);
const Char* OneDecimal(float value);
const Char* TwoDecimals(float value);
// The game's entity registry (the dummies of definitions); null without one.
const EntitySystem* GetRegistry();

}  // namespace EntityInfoCardText

}  // namespace Zorv
