// The line vocabulary of the cards that describe buttons and players (the empire window's,
// the market's and the player screen's): a title with an icon, plain and wrapped texts, and a
// line of a string identifier whose VALUE markers take coloured pieces, its literal text in
// "normal" unless a label colour is given. All of them measure and paint alike.
#pragma once

#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_paint_context.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv::InfoCardLines {

// The title: the icon (may be null) and the text in white at the card's alpha.
inline void AddTitle(InfoCardPaintContext& context, Brush* icon, const Char* text) {
    InfoCard::PaintEntityHeader(context, icon, text);
}

inline void AddTitleWithColor(InfoCardPaintContext& context, Brush* icon, const Char* text, const Color& colour) {
    InfoCard::PaintEntityHeader(context, icon, text, Color{1.0f, 1.0f, 1.0f, context.alpha}, colour);
}

inline void AddText(InfoCardPaintContext& context, const Char* text, const Color& colour) {
    InfoCard::PaintText(context, text, colour);
}

inline void AddWrappedText(InfoCardPaintContext& context, const Char* text, const Color& colour) {
    InfoCard::PaintMultiLineText(context, text, colour);
}

// The string identifier's line with its literal text in the label colour.
inline void AddFormattedLine(InfoCardPaintContext& context, const Char* stringId, const Color& label,
                             const InfoCardStringInfo& v0 = InfoCardStringInfo(),
                             const InfoCardStringInfo& v1 = InfoCardStringInfo(),
                             const InfoCardStringInfo& v2 = InfoCardStringInfo()) {
    EntityInfoCardText::Line(context, InfoCardStringInfo::FormatStringID(stringId, label, v0, v1, v2));
}

// The same in "normal".
inline void AddFormattedLine(InfoCardPaintContext& context, const Char* stringId,
                             const InfoCardStringInfo& v0 = InfoCardStringInfo(),
                             const InfoCardStringInfo& v1 = InfoCardStringInfo(),
                             const InfoCardStringInfo& v2 = InfoCardStringInfo()) {
    AddFormattedLine(context, stringId, EntityInfoCardText::Hud(&HUDColor::normal, context.alpha), v0, v1, v2);
}

inline void AddCategoryGap(InfoCardPaintContext& context) { InfoCard::AddCategoryGap(context); }

// A HUD colour faded with the card.
inline Color Faded(Color HUDColor::*member, const InfoCardPaintContext& context) {
    return EntityInfoCardText::Hud(member, context.alpha);
}

}  // namespace Zorv::InfoCardLines
