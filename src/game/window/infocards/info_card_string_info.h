// One segment of an info-card line (coloured text, a blank, an icon, a price with its three
// resource amounts, an icon with a number, or a spacer to a pixel column), and the lines built
// from string templates: the text of an "IDS" identifier split on "*" into literal pieces and
// the tokens VALUE0 to VALUE4 and SPACING<column>, parsed once and kept in a cache.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_library.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Brush;
class InfoCardDef;

class InfoCardStringInfo {
public:
    enum Kind : int { Invalid = -1, Text = 0, Blank = 1, Icon = 2, PriceKind = 3, IconValue = 4, Spacing = 5 };
    static constexpr int kMaxTextLength = 255;
    static constexpr int kMaxLineTokens = 20;
    static constexpr int kMaxValues = 5;
    static constexpr int kCacheSize = 150;

    struct CreditsAmount {
        float amount = 0.0f;
        bool isComparedWithActivePlayer = false;
    };
    struct IconValueInfo {
        IconValueInfo() = default;
        // The credits icon and the floor of the amount; "negative" when compared and the
        // active player holds less, else "highlight".
        explicit IconValueInfo(const CreditsAmount& credits);
        Brush* iconBrush = nullptr;
        float amount = 0.0f;
        int numberFormat = 0;
        Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // A blank segment.
    InfoCardStringInfo();
    // Text (at most 255 characters; a longer one is cut, never inside a surrogate pair); blank
    // when only white space.
    InfoCardStringInfo(const Char* text, const Color& colour);
    // An icon of the layout's icon size, scaled now.
    explicit InfoCardStringInfo(Brush* icon);
    InfoCardStringInfo(const Price& price, bool isPriceNotCompared);
    explicit InfoCardStringInfo(const IconValueInfo& value);

    void Reset();
    // The segment's size at x from its line's start, cached until "UIScale" changes.
    void GetSize(Size& out, FontID::Enum font, int x);
    // Queues the segment's paint items into the cell, colours' alpha times alpha.
    void Paint(FontID::Enum font, const Rectangle& cell, float alpha) const;

    // One piece of a line, and the cache's record of a parsed template (defined below).
    struct Token;
    struct CacheInfo;
    using Line = FixedVector<Token, kMaxLineTokens>;
    using LineRef = Line*;

    // The line of the identifier (cached by the identifier's address) with its literal pieces
    // in the colour (white when none is given) and its tokens filled from the values.
    static LineRef FormatStringID(const Char* stringId);
    static LineRef FormatStringID(const Char* stringId, const Color& colour);
    static LineRef FormatStringID(const Char* stringId, const InfoCardStringInfo& v0);
    static LineRef FormatStringID(const Char* stringId, const InfoCardStringInfo& v0, const InfoCardStringInfo& v1);
    static LineRef FormatStringID(const Char* stringId, const InfoCardStringInfo& v0, const InfoCardStringInfo& v1,
                                  const InfoCardStringInfo& v2);
    static LineRef FormatStringID(const Char* stringId, const InfoCardStringInfo& v0, const InfoCardStringInfo& v1,
                                  const InfoCardStringInfo& v2, const InfoCardStringInfo& v3);
    static LineRef FormatStringID(const Char* stringId, const InfoCardStringInfo& v0, const InfoCardStringInfo& v1,
                                  const InfoCardStringInfo& v2, const InfoCardStringInfo& v3,
                                  const InfoCardStringInfo& v4);
    static LineRef FormatStringID(const Char* stringId, const Color& colour, const InfoCardStringInfo& v0);
    static LineRef FormatStringID(const Char* stringId, const Color& colour, const InfoCardStringInfo& v0,
                                  const InfoCardStringInfo& v1);
    static LineRef FormatStringID(const Char* stringId, const Color& colour, const InfoCardStringInfo& v0,
                                  const InfoCardStringInfo& v1, const InfoCardStringInfo& v2);
    static LineRef FormatStringID(const Char* stringId, const Color& colour, const InfoCardStringInfo& v0,
                                  const InfoCardStringInfo& v1, const InfoCardStringInfo& v2,
                                  const InfoCardStringInfo& v3);
    // Every cached line goes (the string data was reloaded, or the program ends).
    static void ClearCache();
    static int GetCacheCount();

    int kind = Invalid;
    FixedString<256> text;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    Brush* iconBrush = nullptr;
    Size iconSize{0, 0};
    Price price;
    bool isPriceNotCompared = false;
    IconValueInfo iconValue;
    int spacingColumn = 0;
    bool isSizeValid = false;
    float sizeUIScale = 1.0f;
    int width = 0;
    int height = 0;

private:
    static LineRef Format(const Char* stringId, const Color& colour, const InfoCardStringInfo* const values[kMaxValues]);
};

// One piece of a line: a literal (-1), a value (0, argument the index) or a spacer (1,
// argument the column).
struct InfoCardStringInfo::Token {
    void ApplyValues(const InfoCardStringInfo* const values[kMaxValues]);
    int tokenKind = -1;
    int tokenArgument = -1;
    InfoCardStringInfo segment;
};

struct InfoCardStringInfo::CacheInfo {
    const Char* stringId = nullptr;
    Line line;
};

// The layout the segments measure their cells with: the detailed info card's, installed by it;
// without one every cell is empty.
const InfoCardDef* GetInfoCardLayout();
void SetInfoCardLayout(const InfoCardDef* def);

}  // namespace Zorv
