// Debug overlays hand their text as a list of coloured lines to the debug text panel, which
// sizes it, optionally splits each line into two columns at a separator, and draws it on a
// dark box at a corner or edge of the screen with the "Debugger" font.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

class DebugTextRender {
public:
    struct StringInfo {
        FixedString<256> text;
        Color textColor;
        Color backgroundColor;
    };
    using StringInfoVector = DynamicVector<StringInfo, 1>;

    // Where the panel goes.
    enum AnchorMode : int {
        TopLeft = 0,
        TopRight = 1,
        TopCentre = 2,  // the right edge at the screen's centre
        BottomLeft = 3,
    };

    // The panel's position and column widths for these lines (what Render draws with).
    struct Layout {
        int left = 0;
        int top = 0;
        int lineHeight = 0;
        int leftColumnWidth = 0;
        int rightColumnWidth = 0;
        int textBottom = 0;
    };

    // The third argument is not used.
    static void Render(const StringInfoVector& lines, int anchorMode, int offsetX, int offsetY, int unused,
                       bool splitColumns, Char separator);
};

}  // namespace Zorv
