/*
 * Turns string table texts with markers between asterisks into lines of segments, and measures and
 * paints those segments. The FormatStringID overloads gather their values into an array for
 * Format, which parses a template on first use, keeps the line in a cache and afterwards only
 * refreshes its colours and values. The caller then asks each segment for its size and paints it
 * into a cell. Since the line lives in the cache, formatting the same id again overwrites it, so a
 * line has to be used before its id is formatted once more.
 */
#include "game/window/infocards/info_card_string_info.h"

#include <cwctype>

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/draw_target.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

namespace {

// Borrowed, not owned. While it is null the icon, credits and resource cells are all zero in size.
const InfoCardDef* g_InfoCardLayout = nullptr;

// An empty type that only makes the pool of this list a type of its own.
struct TemplateCacheTag {};
using TemplateCache =
    List<InfoCardStringInfo::CacheInfo,
         ListNodeFactory_Pool<InfoCardStringInfo::CacheInfo, InfoCardStringInfo::kCacheSize, TemplateCacheTag, 1>>;

// Built on first use, so a call during static initialisation finds it ready.
TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

// The segment text format: no word wrap, no drop shadow.
TextDrawFormat SegmentFormat() {
    TextDrawFormat format;
    format.alignment[0] = 0;
    format.alignment[1] = 2;
    format.alignment[2] = 1;
    format.isWordWrapped = 0;
    format.hasNoShadow = 1;
    return format;
}

// The "UIScale" setting; 1.0 before the settings are set up.
float CurrentUIScale() {
    return g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetFloat(Window::kUIScaleSetting) : 1.0f;
}

// Scaled anew at every call, so a change of "UIScale" shows at the next measure or paint.
Size IconCell() { return g_InfoCardLayout != nullptr ? ScaleSizeByUIScale(g_InfoCardLayout->stringInfoIconSizeDefault) : Size{}; }
Size CreditsCell() {
    return g_InfoCardLayout != nullptr ? ScaleSizeByUIScale(g_InfoCardLayout->stringInfoTextSizeCredits) : Size{};
}
Size ResourceCell() {
    return g_InfoCardLayout != nullptr ? ScaleSizeByUIScale(g_InfoCardLayout->stringInfoTextSizeResource) : Size{};
}

// The active player's amount of a resource (0 credits, 1 metal, 2 crystal); none without one.
bool ActiveAmount(int resource, float& amount) {
    // Every link may be missing, for instance before a game runs; the amount is then left
    // untouched and the result is false.
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = active != nullptr ? active->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return false;
    amount = player->GetEconomy().GetResource(resource);
    return true;
}

// True when the active player holds at least the amount; an unordered comparison is false.
bool Covers(int resource, float amount) {
    float held = 0.0f;
    // With no active player nothing is covered, so compared prices appear in the "negative"
    // colour. Holding exactly the amount counts as covered.
    if (!ActiveAmount(resource, held)) return false;
    return held >= amount;
}

Color HUDColour(const Color HUDColor::*member) { return g_HUDColor != nullptr ? g_HUDColor->*member : Color{}; }

void QueueText(const Char* text, const Rectangle& area, const Color& colour, FontID::Enum font) {
    if (g_WindowPainter == nullptr) return;
    WindowPainter::FontTextInfo info;
    info.SetText(text);
    info.area = area;
    info.colour = colour;
    info.fontIndex = font;
    info.format = SegmentFormat();
    g_WindowPainter->PaintFontText(info);
}

// A missing brush is left out, but the cell sizes do not depend on it, so the number beside it
// stays in place.
void QueueBrush(Brush* brush, const Rectangle& area, float alpha) {
    if (brush == nullptr || g_WindowPainter == nullptr) return;
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, area, Color{1.0f, 1.0f, 1.0f, alpha}, 5));
}

Rectangle At(int left, int top, const Size& size) { return Rectangle{left, top, left + size.width, top + size.height}; }

// Both the plain icon value and the credits part of a price are drawn here, starting at the cell's
// left edge. The number's area starts where the icon ends and has the icon's height, not the
// cell's.
void PaintIconValue(const InfoCardStringInfo::IconValueInfo& value, FontID::Enum font, const Rectangle& cell, float alpha) {
    const Size icon = IconCell();
    QueueBrush(value.iconBrush, At(cell.left, cell.top, icon), alpha);
    const Rectangle number{cell.left + icon.width, cell.top, cell.right + icon.width, cell.top + icon.height};
    QueueText(StringFormat::FormatNumber(value.numberFormat, value.amount), number, value.colour, font);
}

// Slots lie side by side, each an icon and a resource cell wide: with an icon of 16 and a cell of
// 40, slot 1 starts 56 right of x0. The stock is the resource index to compare with, or -1 for no
// comparison.
void PaintResourceAmount(int slot, Brush* brush, float amount, int stock, FontID::Enum font, int x0, int top,
                         float alpha) {
    const Size icon = IconCell();
    const Size cell = ResourceCell();
    const int x = x0 + slot * (icon.width + cell.width);
    QueueBrush(brush, At(x, top, icon), alpha);
    FixedString<64> number;
    // Only the shown number is rounded. An amount of 100.4 appears as 100, yet a player holding
    // exactly 100 does not cover it and sees the "negative" colour.
    number.Format(u"%.0f", static_cast<double>(amount));
    Color colour = HUDColour(&HUDColor::highlight);
    if (stock != -1 && !Covers(stock, amount)) colour = HUDColour(&HUDColor::negative);
    colour.a *= alpha;
    QueueText(number.CStr(), At(x + icon.width, top, cell), colour, font);
}

// An empty text has no character to fail the test and so counts as blank.
bool IsBlankText(const Char* text) {
    for (const Char* c = text; *c != 0; ++c) {
        if (!std::iswspace(static_cast<wint_t>(*c))) return false;
    }
    return true;
}

// "SPACING" then a decimal number (leading white space and a sign allowed; none reads 0).
int ReadSpacingColumn(const Char* digits) {
    const Char* c = digits;
    while (*c != 0 && std::iswspace(static_cast<wint_t>(*c))) ++c;
    bool negative = false;
    // The sign is consumed in the same step in which it is tested, so the digit loop starts at the
    // first digit.
    if (*c == u'-' || *c == u'+') negative = *c++ == u'-';
    long long value = 0;
    while (*c >= u'0' && *c <= u'9') {
        // Once the value has nine digits, further ones are read but dropped, so the result is at
        // most 999999999 and fits an int. Reading stops at the first character that is not a
        // digit: "120px" gives 120.
        if (value < 100000000) value = value * 10 + (*c - u'0');
        ++c;
    }
    return static_cast<int>(negative ? -value : value);
}

// A text shorter than the prefix ends the loop at its terminator, which differs from the prefix
// character, so nothing past its end is read.
bool StartsWith(const Char* text, const Char* prefix) {
    for (; *prefix != 0; ++text, ++prefix) {
        if (*text != *prefix) return false;
    }
    return true;
}

// How much of a text a segment holds: all of it up to 255 characters, else 255 or, where
// that would split a surrogate pair, 254.
int FittingLength(const Char* text) {
    const int length = StringLibrary::GetLength(text);
    if (length <= InfoCardStringInfo::kMaxTextLength) return length;
    // Looks at the last character that would fit. If index 254 holds the first half of a surrogate
    // pair, the cut moves before it and the whole pair goes into the next segment.
    const Char last = text[InfoCardStringInfo::kMaxTextLength - 1];
    return last >= 0xD800 && last <= 0xDBFF ? InfoCardStringInfo::kMaxTextLength - 1
                                            : InfoCardStringInfo::kMaxTextLength;
}

}  // namespace

const InfoCardDef* GetInfoCardLayout() { return g_InfoCardLayout; }
// Stores the pointer only: the definition has to stay alive until another one, or null, is set
// here.
void SetInfoCardLayout(const InfoCardDef* def) { g_InfoCardLayout = def; }

// The colour is settled at construction from the active player's credits at that moment. A value
// kept for later does not follow the player's credits; one meant to be current has to be built
// anew, as Paint does for prices.
InfoCardStringInfo::IconValueInfo::IconValueInfo(const CreditsAmount& credits)
    : iconBrush(GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceInfoCardIconCredits"))),
      amount(credits.amount),
      numberFormat(0),
      colour(HUDColour(&HUDColor::highlight)) {
    if (credits.isComparedWithActivePlayer && !Covers(0, credits.amount)) colour = HUDColour(&HUDColor::negative);
}

// Blank, unlike Invalid, may be measured and painted: it shows nothing but still has the font's
// line height. It fills the markers for which a caller passes no value.
InfoCardStringInfo::InfoCardStringInfo() {
    Reset();
    kind = Blank;
}

// Text beyond what one segment holds is cut off; Format splits longer literals before it comes
// here. A null source becomes an empty text.
InfoCardStringInfo::InfoCardStringInfo(const Char* source, const Color& colour_) {
    Reset();
    const Char* from = source != nullptr ? source : u"";
    StringLibrary::CopySubString(text.GetBuffer(), from, 0, FittingLength(from));
    colour = colour_;
    // A blank text keeps its characters, so the spaces between two values still take their width
    // although nothing is painted for them.
    kind = IsBlankText(text.CStr()) ? Blank : Text;
}

InfoCardStringInfo::InfoCardStringInfo(Brush* icon) {
    Reset();
    kind = Icon;
    iconBrush = icon;
    // The size is fixed at the scale in force now, and GetSize returns it as it is.
    iconSize = IconCell();
}

// Only the amounts are stored; whether the player can pay is worked out at each paint.
InfoCardStringInfo::InfoCardStringInfo(const Price& price_, bool isPriceNotCompared_) {
    Reset();
    kind = PriceKind;
    price = price_;
    isPriceNotCompared = isPriceNotCompared_;
}

InfoCardStringInfo::InfoCardStringInfo(const IconValueInfo& value) {
    Reset();
    kind = IconValue;
    iconValue = value;
}

// Leaves the kind Invalid, which GetSize and Paint report, so whoever calls this has to set a kind
// afterwards. The price and icon value are not cleared, as they are read only under the kinds
// whose constructors set them.
void InfoCardStringInfo::Reset() {
    kind = Invalid;
    text.Clear();
    colour = Color(NamedColor::White);
    colour.a = 1.0f;
    iconBrush = nullptr;
    iconSize = Size{0, 0};
    spacingColumn = 0;
    isSizeValid = false;
    sizeUIScale = 1.0f;
    width = 0;
    height = 0;
    isPriceNotCompared = false;
}

void InfoCardStringInfo::GetSize(Size& out, FontID::Enum font, int x) {
    const float scale = CurrentUIScale();
    // The size is measured once and reused until Reset clears it or the UI scale changes. It is
    // stored in the segment, which is why this method is not const.
    if (!isSizeValid || sizeUIScale != scale) {
        const Size icon = IconCell();
        const Size credits = CreditsCell();
        const Size resource = ResourceCell();
        auto larger = [](int a, int b) { return a > b ? a : b; };
        switch (kind) {
            case Text:
            case Blank:
                width = GetDrawTarget().GetTextWidth(font, text.CStr());
                height = GetDrawTarget().GetLineHeight(font);
                break;
            case Icon:
                width = iconSize.width;
                height = iconSize.height;
                break;
            case PriceKind:
                // Room for three icons, the credits number and two resource numbers, the same
                // order Paint uses. Icons of 16, credits of 60 and resources of 40 give 48 + 60 +
                // 80 = 188. A change to one side needs the same change to the other.
                width = 3 * icon.width + credits.width + 2 * resource.width;
                height = larger(icon.height, larger(credits.height, resource.height));
                break;
            case IconValue:
                width = icon.width + credits.width;
                height = larger(icon.height, credits.height);
                break;
            case Spacing:
                // Fills the gap up to the column: column 100 is 60 wide when reached at 40 and 0
                // wide when reached at 130, so text never moves back. The width depends on x,
                // which the stored size does not record; this works because ApplyValues resets the
                // segment at each formatting.
                width = spacingColumn - x > 0 ? spacingColumn - x : 0;
                height = 0;
                break;
            default:
                ZV_ASSERT_MSG(false, u"false");
                break;
        }
        isSizeValid = true;
        sizeUIScale = scale;
    }
    out = Size{width, height};
}

void InfoCardStringInfo::Paint(FontID::Enum font, const Rectangle& cell, float alpha) const {
    switch (kind) {
        case Text: {
            Color c = colour;
            c.a *= alpha;
            QueueText(text.CStr(), cell, c, font);
            break;
        }
        case Blank:
        // These two only take up width in the line.
        case Spacing:
            break;
        case Icon:
            QueueBrush(iconBrush, cell, alpha);
            break;
        case PriceKind: {
            // The credits value is rebuilt at every paint, so its colour follows what the active
            // player holds now.
            CreditsAmount credits;
            credits.amount = price.credits;
            credits.isComparedWithActivePlayer = !isPriceNotCompared;
            PaintIconValue(IconValueInfo(credits), font, cell, alpha);
            // Metal and crystal begin after the credits icon and number. With the sizes from
            // GetSize, x0 is 76, the metal slot spans 76 to 132 and the crystal slot 132 to 188,
            // which ends the cell.
            const int x0 = cell.left + IconCell().width + CreditsCell().width;
            PaintResourceAmount(0, GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceInfoCardIconMetal")), price.metal,
                                isPriceNotCompared ? -1 : 1, font, x0, cell.top, alpha);
            PaintResourceAmount(1, GetHUDSkinBrush(FindHUDSkinBrush(u"ResourceInfoCardIconCrystal")), price.crystal,
                                isPriceNotCompared ? -1 : 2, font, x0, cell.top, alpha);
            break;
        }
        case IconValue:
            PaintIconValue(iconValue, font, cell, alpha);
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// Meant for value and spacing tokens only. On a literal the reset would wipe its text for as long
// as the line stays cached, which is why Format recolours literals without calling this.
void InfoCardStringInfo::Token::ApplyValues(const InfoCardStringInfo* const values[kMaxValues]) {
    segment.Reset();
    if (tokenKind == 0) {
        const bool valid = tokenArgument >= 0 && tokenArgument < kMaxValues;
        ZV_ASSERT_MSG(valid, u"false");
        // The caller's value is copied whole, so the line does not depend on it after formatting.
        // With an index out of range the segment stays Invalid and is reported again when
        // measured.
        if (valid) segment = *values[tokenArgument];
    } else if (tokenKind == 1) {
        segment.kind = Spacing;
        segment.spacingColumn = tokenArgument;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
}

// The values array has to hold a valid pointer in each slot, since a template may name any of
// them. The result points into the cache entry and is not the caller's to free.
InfoCardStringInfo::LineRef InfoCardStringInfo::Format(const Char* stringId, const Color& literalColour,
                                                       const InfoCardStringInfo* const values[kMaxValues]) {
    TemplateCache& cache = Cache();
    for (CacheInfo& entry : cache) {
        if (entry.stringId != stringId) continue;
        for (Token& token : entry.line) {
            // On a hit only the parts that can differ between calls are renewed: literals get the
            // new colour and keep their text and measured size, while the other tokens take the
            // current values.
            if (token.tokenKind == -1) {
                token.segment.colour = literalColour;
            } else {
                token.ApplyValues(values);
            }
        }
        return &entry.line;
    }
    // The entry is made before the text is looked up, so an id without a text is cached with an
    // empty line and paints nothing. A text is not read again while its entry stays; a changed
    // string table needs ClearCache.
    CacheInfo* entry = cache.PushBack(CacheInfo());
    entry->stringId = stringId;
    Line& line = entry->line;

    // The template's text, at most 511 characters. Texts need the string table started.
    FixedString<512> source;
    if (stringId != nullptr && g_StringSystem != nullptr && g_StringSystem->HasStartedUp()) {
        const Char* found = g_StringSystem->GetString(stringId);
        const int length = found != nullptr ? StringLibrary::GetLength(found) : 0;
        StringLibrary::CopySubString(source.GetBuffer(), found != nullptr ? found : u"", 0, length < 511 ? length : 511);
    }
    const Char* c = source.CStr();
    if (*c == 0) return &line;
    // Pieces alternate between literal and token, and a leading asterisk makes the first one a
    // token. "*VALUE0* ships" gives the first value, then " ships"; "Cost: *VALUE0*" gives the
    // literal first.
    bool isToken = *c == u'*';
    FixedString<512> piece;
    while (*c != 0) {
        while (*c == u'*') ++c;
        // A run of asterisks was skipped as one separator, and one at the end opens no piece. Two
        // neighbouring tokens therefore need something between them, such as the space in
        // "*VALUE0* *VALUE1*".
        if (*c == 0) break;
        const Char* start = c;
        while (*c != 0 && *c != u'*') ++c;
        const int length = static_cast<int>(c - start);
        StringLibrary::CopySubString(piece.GetBuffer(), start, 0, length);
        // The flag is flipped before the piece is handled, so the alternation holds even when a
        // piece is dropped by one of the continue statements below.
        const bool pieceIsToken = isToken;
        isToken = !isToken;

        Token token;
        if (!pieceIsToken) {
            // A literal longer than a segment holds goes into as many segments as it needs.
            const Char* rest = piece.CStr();
            // Each round takes 254 or 255 characters, so the loop always advances. A literal of
            // 511 characters without surrogate pairs becomes segments of 255, 255 and 1, the last
            // one added after the loop.
            while (StringLibrary::GetLength(rest) > kMaxTextLength) {
                const int head = FittingLength(rest);
                FixedString<kMaxTextLength + 1> part;
                StringLibrary::CopySubString(part.GetBuffer(), rest, 0, head);
                rest += head;
                ZV_ASSERT_MSG(!line.IsFull(), u"m_CurrentSize < MAX_SIZE");
                // Leaves the loop with text remaining; the check below the branches then reports
                // and drops that as well.
                if (line.IsFull()) break;
                Token literal;
                literal.segment = InfoCardStringInfo(part.CStr(), literalColour);
                line.Add(literal);
            }
            token.segment = InfoCardStringInfo(rest, literalColour);
        } else {
            FixedString<16> valueName;
            // The whole piece has to match, case and spaces included as Compare sees them;
            // "VALUE2" takes the third entry of the values array. The loop ends at the first
            // match.
            for (int v = 0; v < kMaxValues && token.tokenKind == -1; ++v) {
                valueName.Format(u"VALUE%d", v);
                if (StringLibrary::Compare(piece.CStr(), valueName.CStr()) == 0) {
                    token.tokenKind = 0;
                    token.tokenArgument = v;
                }
            }
            if (token.tokenKind == -1 && StartsWith(piece.CStr(), u"SPACING")) {
                // The number starts after the seven letters of "SPACING": "SPACING120" gives
                // column 120, and "SPACING" alone gives 0.
                const int column = ReadSpacingColumn(piece.CStr() + 7);
                // A column of -1 is refused and treated like an unknown token; other negative
                // columns are kept and come out with no width.
                if (column != -1) {
                    token.tokenKind = 1;
                    token.tokenArgument = column;
                }
            }
            if (token.tokenKind == -1) {
                // Not a token: reported once here and left out of the line, which would
                // otherwise report it at every measure and paint.
                ZV_ASSERT_MSG(false, u"false");
                continue;
            }
            // Values are filled in at once, because the first call returns this new line without
            // passing through the refresh loop above.
            token.ApplyValues(values);
        }
        // Pieces past the line's room are reported and dropped.
        ZV_ASSERT_MSG(!line.IsFull(), u"m_CurrentSize < MAX_SIZE");
        if (line.IsFull()) continue;
        line.Add(token);
    }
    return &line;
}

namespace {
// One shared instance fills all unused value slots. Tokens copy it, so it is never changed by
// measuring.
const InfoCardStringInfo& BlankValue() {
    static const InfoCardStringInfo blank;
    return blank;
}
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Without a colour the literals are white; the overloads that take a Color pass it on for them
// instead. Both groups pad missing values with the blank one, so a marker with no value shows
// nothing.
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id) {
    return FormatStringID(id, kWhite, BlankValue(), BlankValue(), BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const Color& colour) {
    return FormatStringID(id, colour, BlankValue(), BlankValue(), BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const InfoCardStringInfo& v0) {
    return FormatStringID(id, kWhite, v0, BlankValue(), BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1) {
    return FormatStringID(id, kWhite, v0, v1, BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1,
                                                               const InfoCardStringInfo& v2) {
    return FormatStringID(id, kWhite, v0, v1, v2);
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1,
                                                               const InfoCardStringInfo& v2,
                                                               const InfoCardStringInfo& v3) {
    // The position in this array is the marker number, so v3 is what "*VALUE3*" shows. The
    // pointers lead to the caller's objects, often temporaries, which is fine because Format
    // copies what it needs before it returns.
    const InfoCardStringInfo* const values[kMaxValues] = {&v0, &v1, &v2, &v3, &BlankValue()};
    return Format(id, kWhite, values);
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1,
                                                               const InfoCardStringInfo& v2,
                                                               const InfoCardStringInfo& v3,
                                                               const InfoCardStringInfo& v4) {
    const InfoCardStringInfo* const values[kMaxValues] = {&v0, &v1, &v2, &v3, &v4};
    return Format(id, kWhite, values);
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const Color& colour,
                                                               const InfoCardStringInfo& v0) {
    return FormatStringID(id, colour, v0, BlankValue(), BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const Color& colour,
                                                               const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1) {
    return FormatStringID(id, colour, v0, v1, BlankValue());
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const Color& colour,
                                                               const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1,
                                                               const InfoCardStringInfo& v2) {
    // The shorter overloads end here, white ones included; those with four or five values build
    // their own arrays.
    const InfoCardStringInfo* const values[kMaxValues] = {&v0, &v1, &v2, &BlankValue(), &BlankValue()};
    return Format(id, colour, values);
}
InfoCardStringInfo::LineRef InfoCardStringInfo::FormatStringID(const Char* id, const Color& colour,
                                                               const InfoCardStringInfo& v0,
                                                               const InfoCardStringInfo& v1,
                                                               const InfoCardStringInfo& v2,
                                                               const InfoCardStringInfo& v3) {
    const InfoCardStringInfo* const values[kMaxValues] = {&v0, &v1, &v2, &v3, &BlankValue()};
    return Format(id, colour, values);
}

// Lines returned earlier live in the entries removed here, so none may be kept across this call.
// The next use of each id parses its text again.
void InfoCardStringInfo::ClearCache() { Cache().Clear(); }

// Counts the entries now held, including those whose text was empty.
int InfoCardStringInfo::GetCacheCount() { return Cache().Size(); }

}  // namespace Zorv
