// The operations a card function calls top to bottom on its paint context: lines of
// segments, plain and word-wrapped texts, template lines, category gaps and the simple entity
// header. Each grows the context's size; only the painting pass queues paint items.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_library.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

class Brush;
class Entity;

namespace InfoCard {

// The layout's category gap, scaled; the category top moves to the new height.
void AddCategoryGap(InfoCardPaintContext& context);
// One line of segments left to right; every cell as tall as the line's tallest segment.
void PaintLine(InfoCardPaintContext& context, const InfoCardStringInfo::LineRef& line, FontID::Enum font);
void PaintText(InfoCardPaintContext& context, const Char* text, const Color& colour);
// Wrapped to the card's width, never narrower than the layout's minimum.
void PaintMultiLineText(InfoCardPaintContext& context, const Char* text, const Color& colour);
void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const Color& colour);
// The literals in "normal" faded with the card.
void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const InfoCardStringInfo& value);
void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const InfoCardStringInfo& value0,
                   const InfoCardStringInfo& value1);
// The header's icon and name areas at the card's top; the size grows to hold both.
void LayoutEntityHeader(Rectangle& iconArea, Rectangle& nameArea, int iconOffsetFromLeft, int iconOffsetFromTop,
                        const Size& iconSize, int nameOffsetFromIcon, const Char* name, FontID::Enum font,
                        InfoCardPaintContext& context);
void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name, const Color& iconColour);
// The same with the name in its own colour.
void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name, const Color& iconColour,
                       const Color& nameColour);
void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name);
// The entity's HUD icon with its bars, badges and overlays, the name under its owner's name
// when the header shows the owner, and an optional big number beside the name (null: none).
void PaintEntityHeaderWithHUDIcon(InfoCardPaintContext& context, Entity* entity, const Char* name,
                                  const Char* bigNumberText);

}  // namespace InfoCard

}  // namespace Zorv
