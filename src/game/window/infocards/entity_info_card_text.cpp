/*
 * Turns identifiers, numbers and HUD colours into the segments that card painters pass to the line
 * painter. Missing services are tolerated: without a string table texts are empty, and without HUD
 * colours a default colour is used. Number texts live in static buffers, so each must be used
 * before its function is called again.
 */
#include "game/window/infocards/entity_info_card_text.h"

#include "engine/string/string_system.h"
#include "game/entity/game_entity_services.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv::EntityInfoCardText {

const Char* Text(const Char* id) {
    if (id == nullptr || id[0] == 0 || g_StringSystem == nullptr) return u"";
    return g_StringSystem->GetString(id);
}

InfoCardStringInfo Value(const Char* text, const Color& colour) {
    return InfoCardStringInfo(text != nullptr ? text : u"", colour);
}

Color Hud(Color HUDColor::*member, float alpha) {
    Color colour = g_HUDColor != nullptr ? g_HUDColor->*member : Color{};
    // The colour is a copy, so fading it leaves the shared HUD colour unchanged for the next
    // caller.
    colour.a *= alpha;
    return colour;
}

void Line(InfoCardPaintContext& paint, InfoCardStringInfo::LineRef line) {
    const InfoCardDef* layout = GetInfoCardLayout();
    InfoCard::PaintLine(paint, line, layout != nullptr ? layout->fontDefault : static_cast<FontID::Enum>(0));
}

void GapIfNeeded(InfoCardPaintContext& paint) {
    const int height = paint.size != nullptr ? paint.size->height : 0;
    // An unchanged height means nothing was painted since the last gap, so a second one would only
    // double the space.
    if (height != paint.categoryTop) InfoCard::AddCategoryGap(paint);
}

const Char* Percent(float fraction) {
    static FixedString<64> text;
    text.Format(u"%.0f%%", static_cast<double>(fraction) * 100.0);
    return text.CStr();
}

const Char* NoDecimals(float value) {
    static FixedString<64> text;
    text.Format(u"%.0f", static_cast<double>(value));
    return text.CStr();
}

const Char* OneDecimal(float value) {
    static FixedString<64> text;
    text.Format(u"%.1f", static_cast<double>(value));
    return text.CStr();
}

const Char* TwoDecimals(float value) {
    static FixedString<64> text;
    text.Format(u"%.2f", static_cast<double>(value));
    return text.CStr();
}

const EntitySystem* GetRegistry() { return GetGameEntitySystem(); }

}  // namespace Zorv::EntityInfoCardText
