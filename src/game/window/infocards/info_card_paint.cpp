/*
 * Places the elements of an info card one below the other and queues their texts and brushes on
 * the window painter. A line or text starts at the height the context's size has reached and then
 * adds its own, so the order of calls is the order on the card. The entity headers are placed from
 * the card's top instead and therefore have to come first. Geometry is computed and the size grown
 * before or apart from the isPainting test, which keeps the measuring and painting passes in step.
 */
#include "game/window/infocards/info_card_paint.h"

#include "engine/window/draw_target.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/hud.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "game/core/npc_icon_offset.h"
#include "game/window/support/hud_icon.h"
#include "game/window/support/npc_icon.h"
#include "game/window/infocards/info_card_def.h"

namespace Zorv::InfoCard {

namespace {

// Named colours of the window-area outlines.
constexpr int kSpringGreen = 126;
constexpr int kCyan = 19;
// Marks name areas, while kCyan marks the icon beside them and kSpringGreen the cells of a line.
constexpr int kTan = 128;

// The same format has to go to the height measurement and to the queued text, since wrapping
// changes how many lines a text takes.
TextDrawFormat Format(int a0, int a1, int a2, int wrapped, int noShadow) {
    TextDrawFormat format;
    format.alignment[0] = a0;
    format.alignment[1] = a1;
    format.alignment[2] = a2;
    format.isWordWrapped = wrapped;
    format.hasNoShadow = noShadow;
    return format;
}
TextDrawFormat PlainFormat() { return Format(0, 2, 1, 0, 1); }
TextDrawFormat WrappedFormat() { return Format(0, 0, 1, 1, 1); }
// Differs from PlainFormat only in hasNoShadow, so header names keep their shadow.
TextDrawFormat NameFormat() { return Format(0, 2, 1, 0, 0); }
TextDrawFormat BigNumberFormat() { return Format(0, 0, 1, 0, 1); }

// The layered item of a header's HUD icon.
constexpr int kHeaderIconGroupKey = 11;
// Between the name and a big number placed after it.
constexpr int kBigNumberGap = 5;

// Null until SetInfoCardLayout has been given a definition. The functions here test for that and
// fall back to zero offsets and sizes, so a card without a layout still runs through both passes.
const InfoCardDef* Layout() { return GetInfoCardLayout(); }
FontID::Enum DefaultFont() { return Layout() != nullptr ? Layout()->fontDefault : static_cast<FontID::Enum>(0); }

// A context without a size gets a shared scratch size that is zeroed at every call. Its elements
// then all start at the card's top and nothing accumulates, but callers need no null test.
Size& SizeOf(InfoCardPaintContext& context) {
    static Size none;
    if (context.size != nullptr) return *context.size;
    none = Size{};
    return none;
}

int Larger(int a, int b) { return a > b ? a : b; }

// A layout aid: draws a border one unit thick around an area, only while painting and only when
// the window services ask for window areas to be shown.
void Outline(const InfoCardPaintContext& context, const Rectangle& area, int namedColour) {
    if (!context.isPainting || !WindowServices::ShowWindowAreas() || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintRectangleBorder(area, Color(namedColour, 1.0f), 1);
}

void QueueText(const Char* text, const Rectangle& area, const Color& colour, int font, const TextDrawFormat& format) {
    if (g_WindowPainter == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format = format;
    g_WindowPainter->PaintFontText(info);
}

// The common end of PaintText and PaintMultiLineText. The area is taken from the height reached so
// far, before the size grows, so the text lands below the previous element. With y = 100, a height
// so far of 30 and a text 16 high, it spans 130 to 146 and the height becomes 46.
void PaintTextIn(InfoCardPaintContext& context, const Char* text, const Color& colour, int width, int height,
                 const TextDrawFormat& format) {
    Size& size = SizeOf(context);
    const Rectangle area{context.x, context.y + size.height, context.x + width, context.y + size.height + height};
    if (context.isPainting) {
        Color c = colour;
        c.a *= context.alpha;
        QueueText(text, area, c, DefaultFont(), format);
    }
    // Runs in both passes: a step that grew the size only while painting would make the measured
    // card too small. Width keeps the widest element, height adds up.
    size.width = Larger(size.width, width);
    size.height += height;
}

// The "normal" HUD colour with its alpha multiplied by the card's; a default Color stands in while
// no HUD colours are set.
Color NormalFaded(const InfoCardPaintContext& context) {
    Color c = g_HUDColor != nullptr ? g_HUDColor->normal : Color{};
    c.a *= context.alpha;
    return c;
}

}  // namespace

// categoryTop is an offset from context.y, like the size, not a screen position. Without a layout
// the gap is zero, yet the category top still moves.
void AddCategoryGap(InfoCardPaintContext& context) {
    Size& size = SizeOf(context);
    size.height += Layout() != nullptr ? ScaleByUIScale(Layout()->categoryGapHeight) : 0;
    context.categoryTop = size.height;
}

// Measures the whole line first, because every cell needs the height of the tallest segment before
// any of them can be painted. A null or empty line returns early and takes no height at all.
void PaintLine(InfoCardPaintContext& context, const InfoCardStringInfo::LineRef& line, FontID::Enum font) {
    if (line == nullptr || line->IsEmpty()) return;
    int x = 0;
    int lineHeight = 0;
    Size s;
    for (InfoCardStringInfo::Token& token : *line) {
        // The segment is told how far into the line it starts, since a spacing segment fills up to
        // a fixed column. After 40 units of text, a spacing to column 100 is 60 wide and the next
        // segment starts at 100.
        token.segment.GetSize(s, font, x);
        lineHeight = Larger(lineHeight, s.height);
        x += s.width;
    }
    Size& size = SizeOf(context);
    const int top = context.y + size.height;
    int left = context.x;
    for (InfoCardStringInfo::Token& token : *line) {
        // The offset from the line's start has to equal the one in the first loop, or spacing
        // segments would not match the measured line.
        token.segment.GetSize(s, font, left - context.x);
        const Rectangle cell{left, top, left + s.width, top + lineHeight};
        if (context.isPainting) {
            token.segment.Paint(font, cell, context.alpha);
            Outline(context, cell, kSpringGreen);
        }
        left += s.width;
    }
    size.width = Larger(size.width, left - context.x);
    size.height += lineHeight;
}

// Takes the text's natural width, so a long text widens the card instead of wrapping. Null is
// treated as an empty text.
void PaintText(InfoCardPaintContext& context, const Char* text, const Color& colour) {
    const Char* shown = text != nullptr ? text : u"";
    const int width = GetDrawTarget().GetTextWidth(DefaultFont(), shown);
    const int height = GetDrawTarget().GetTextHeight(DefaultFont(), shown, width, PlainFormat());
    PaintTextIn(context, shown, colour, width, height, PlainFormat());
}

// The wrap width is the widest element so far or the scaled minimum, whichever is larger: with a
// minimum of 200 and a card already 260 wide, the text wraps at 260. Elements added later may
// widen the card but do not wrap this text anew, so its place among the calls matters.
void PaintMultiLineText(InfoCardPaintContext& context, const Char* text, const Color& colour) {
    const Char* shown = text != nullptr ? text : u"";
    const int minimum = Layout() != nullptr ? ScaleByUIScale(Layout()->minWidthForMultiLineString) : 0;
    const int width = Larger(minimum, SizeOf(context).width);
    // The height depends on the width just chosen and has to be measured with the wrapped format
    // that is also used for painting.
    const int height = GetDrawTarget().GetTextHeight(DefaultFont(), shown, width, WrappedFormat());
    PaintTextIn(context, shown, colour, width, height, WrappedFormat());
}

// The template gets no values here, so its VALUE markers become blank segments.
void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const Color& colour) {
    PaintLine(context, InfoCardStringInfo::FormatStringID(stringId, colour), DefaultFont());
}

// Formats again on every call, which gives the cached literals the colour for the current pass;
// the alpha of the measuring pass is thus replaced before anything is painted.
void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const InfoCardStringInfo& value) {
    PaintLine(context, InfoCardStringInfo::FormatStringID(stringId, NormalFaded(context), value), DefaultFont());
}

void PaintStringID(InfoCardPaintContext& context, const Char* stringId, const InfoCardStringInfo& value0,
                   const InfoCardStringInfo& value1) {
    PaintLine(context, InfoCardStringInfo::FormatStringID(stringId, NormalFaded(context), value0, value1), DefaultFont());
}

// Works from context.y alone and ignores the height reached so far, which is why a header belongs
// at the start of a card. The name area begins right of the icon and takes the icon's height,
// whatever the font. With y = 100, a top offset of 4 and an icon 48 high, both areas span 104 to
// 152 and the height grows by 52.
void LayoutEntityHeader(Rectangle& iconArea, Rectangle& nameArea, int iconOffsetFromLeft, int iconOffsetFromTop,
                        const Size& iconSize, int nameOffsetFromIcon, const Char* name, FontID::Enum font,
                        InfoCardPaintContext& context) {
    iconArea = Rectangle{context.x + iconOffsetFromLeft, context.y + iconOffsetFromTop,
                         context.x + iconOffsetFromLeft + iconSize.width,
                         context.y + iconOffsetFromTop + iconSize.height};
    const int nameLeft = iconArea.right + nameOffsetFromIcon;
    const int nameWidth = GetDrawTarget().GetTextWidth(font, name != nullptr ? name : u"");
    nameArea = Rectangle{nameLeft, iconArea.top, nameLeft + nameWidth, iconArea.top + iconSize.height};
    Size& size = SizeOf(context);
    // Right edges are turned into widths relative to context.x, as the size is relative to the
    // card's origin. A long name therefore widens the card.
    size.width = Larger(size.width, Larger(iconArea.right - context.x, nameArea.right - context.x));
    size.height += Larger(iconArea.bottom, nameArea.bottom) - context.y;
}

void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name, const Color& iconColour) {
    PaintEntityHeader(context, icon, name, iconColour, Color{1.0f, 1.0f, 1.0f, context.alpha});
}

// The other two overloads end here. Both colours are used as given, without a further
// multiplication by the card's alpha, so callers put the alpha into them beforehand.
void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name, const Color& iconColour,
                       const Color& nameColour) {
    const InfoCardDef* def = Layout();
    Rectangle iconArea;
    Rectangle nameArea;
    const FontID::Enum font = def != nullptr ? def->fontEntityName : static_cast<FontID::Enum>(0);
    // Has to run before the isPainting test below, since it is what grows the size in the
    // measuring pass.
    LayoutEntityHeader(iconArea, nameArea, def != nullptr ? ScaleByUIScale(def->entityIconOffsetFromLeft) : 0,
                       def != nullptr ? ScaleByUIScale(def->entityIconOffsetFromTopAndBottom) : 0,
                       def != nullptr ? ScaleSizeByUIScale(def->entityIconSize) : Size{},
                       def != nullptr ? ScaleByUIScale(def->entityNameOffsetFromIcon) : 0, name, font, context);
    if (!context.isPainting) return;
    if (g_WindowPainter != nullptr) g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(icon, iconArea, iconColour, 5));
    QueueText(name != nullptr ? name : u"", nameArea, nameColour, font, NameFormat());
    Outline(context, iconArea, kCyan);
    Outline(context, nameArea, kTan);
}

void PaintEntityHeader(InfoCardPaintContext& context, Brush* icon, const Char* name) {
    PaintEntityHeader(context, icon, name, Color{1.0f, 1.0f, 1.0f, context.alpha});
}

// Only the layout step affects the card's size. Everything after the early return, including the
// owner's name and the big number, is drawn without reserving extra room, so a wide big number
// does not widen the card.
void PaintEntityHeaderWithHUDIcon(InfoCardPaintContext& context, Entity* entity, const Char* name,
                                  const Char* bigNumberText) {
    const InfoCardDef* def = Layout();
    const Char* shownName = name != nullptr ? name : u"";
    Rectangle iconArea;
    Rectangle nameArea;
    const FontID::Enum nameFont = def != nullptr ? def->fontEntityName : static_cast<FontID::Enum>(0);
    LayoutEntityHeader(iconArea, nameArea, def != nullptr ? ScaleByUIScale(def->entityIconOffsetFromLeft) : 0,
                       def != nullptr ? ScaleByUIScale(def->entityIconOffsetFromTopAndBottom) : 0,
                       def != nullptr ? ScaleSizeByUIScale(def->entityIconSize) : Size{},
                       def != nullptr ? ScaleByUIScale(def->entityNameOffsetFromIcon) : 0, shownName, nameFont,
                       context);
    if (!context.isPainting || g_WindowPainter == nullptr) return;

    // The icon, its bars, the end marker, the faction badges and the status overlays.
    const Color white{1.0f, 1.0f, 1.0f, context.alpha};
    // The icon and all its decorations are collected in one layered item and handed to the painter
    // together, in the order they are added, with the icon first.
    WindowPainter::LayeredItem item(kHeaderIconGroupKey);
    const IHUD* hud = entity != nullptr ? entity->GetIHUDPtr() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(hud != nullptr ? hud->GetHudIcon() : nullptr, iconArea, white, 5));
    const HUDIconDef* iconDef = g_Game != nullptr ? g_Game->GetHUDIconDef() : nullptr;
    // Offsets of zero stand in when there is no game session or icon definition; the bars then sit
    // on the icon's bottom edge at its full width.
    const int fromBottom = iconDef != nullptr ? iconDef->barsOffsetFromIconBottom : 0;
    const int fromEdge = iconDef != nullptr ? iconDef->barsOffsetFromIconEdge : 0;
    // The bars hang from a point at the icon's horizontal centre. For an icon from 100 to 148 with
    // its bottom at 152, offsets of 6 from the bottom and 8 from the edge give the point (124,
    // 146) and a width of 40.
    HUDIcon::RenderBars(item, entity,
                        Point{iconArea.left + (iconArea.right - iconArea.left) / 2, iconArea.bottom - fromBottom},
                        (iconArea.right - iconArea.left) - fromEdge, context.alpha);
    item.AddEmptyLayer();
    NPCIcon::Render(item, iconArea, entity, 1, NPCIconType::HUDIcon, context.alpha);
    // An overlay definition with default values, used when no layout is set, so that RenderOverlay
    // can take a reference in either case.
    static const HUDIconOverlayDef kNoOverlays;
    HUDIcon::RenderOverlay(item, iconArea, entity, true, 0, def != nullptr ? def->iconOverlayDef : kNoOverlays,
                           context.alpha);
    g_WindowPainter->PaintLayeredItem(item);

    // The name, under the owner's name when the header shows the owner.
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    // This is the owner as far as the active player knows it; -1 covers both an entity that cannot
    // be owned and an owner not known, and leads to the plain name below.
    const int owner = owned != nullptr ? owned->GetPlayerOwnerIndexKnownToActivePlayer() : -1;
    const FontID::Enum playerFont = def != nullptr ? def->fontPlayerName : static_cast<FontID::Enum>(0);
    if (owner != -1 && GetEntityShowsOwnerName(entity)) {
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
        const int viewer = players != nullptr ? players->GetActivePlayerIndex() : -1;
        const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
        const int faction = minor != nullptr ? minor->GetMinorFactionOwnerIndexKnownTo(viewer) : -1;
        // The upper line names the minor faction when one is known and differs from the owner,
        // otherwise the owner. With owner 2 and faction 5, player 5 is named above in its own
        // colour and the entity's name below takes player 2's colour. Without a faction, player 2
        // is named above and the entity's name stays white.
        const int upperPlayer = faction != -1 && faction != owner ? faction : owner;
        const Entity* upperEntity = players != nullptr ? players->GetPlayer(upperPlayer) : nullptr;
        const IPlayer* upper = upperEntity != nullptr ? upperEntity->GetIPlayerPtr() : nullptr;
        const Color ownerColour = g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(owner, context.alpha) : white;
        const Color upperColour =
            g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(upperPlayer, context.alpha) : white;
        // Both texts use the same name area, moved vertically by their own offsets. Without a
        // layout both shifts are zero and the two names fall on each other.
        const Point topShift{0, def != nullptr ? ScaleByUIScale(def->entityNameTopTextOffsetFromCenter) : 0};
        const Point bottomShift{0, def != nullptr ? ScaleByUIScale(def->entityNameBottomTextOffsetFromCenter) : 0};
        QueueText(upper != nullptr ? upper->name.CStr() : u"", nameArea + topShift, upperColour, playerFont,
                  NameFormat());
        QueueText(shownName, nameArea + bottomShift, upperPlayer != owner ? ownerColour : white, nameFont,
                  NameFormat());
    } else {
        QueueText(shownName, nameArea, white, nameFont, NameFormat());
    }

    // The number goes to the layout's offset unless the name reaches that far, in which case it
    // follows the name. With the name at 60 and an offset of 120, a name 90 wide leaves the number
    // at 180, while one 150 wide pushes it to 215.
    if (bigNumberText != nullptr) {
        const int w = GetDrawTarget().GetTextWidth(nameFont, shownName);
        const Point offset = def != nullptr ? Point{ScaleByUIScale(def->bigNumberOffset.x), ScaleByUIScale(def->bigNumberOffset.y)}
                                            : Point{0, 0};
        const int x = Larger(nameArea.left + offset.x, nameArea.left + w + kBigNumberGap);
        const int y = nameArea.top + offset.y;
        Color colour = g_HUDColor != nullptr ? g_HUDColor->highlight : Color{};
        colour.a *= context.alpha;
        // The area has no extent and serves only as the point at which the number is placed.
        QueueText(bigNumberText, Rectangle{x, y, x, y}, colour, FontID::InfoCardCapitalShipLevel, BigNumberFormat());
    }
    Outline(context, iconArea, kCyan);
    Outline(context, nameArea, kTan);
}

}  // namespace Zorv::InfoCard
