// Debug overlays build their output as a list of coloured text lines and hand the list to
// the debug text panel, which draws it as a box of lines at a corner or edge of the screen.
// This header holds the line record, the helpers that append formatted lines with their
// default colours, the measuring of a list, and the panel call itself.
#pragma once

#include <cstdarg>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"

namespace Zorv {

// The named colours the debug overlays use (by their index in the named-colour table).
namespace DebugColors {
constexpr Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);         // 7
constexpr Color kGreen(0.0f, 0.5f, 0.0f, 1.0f);         // 50
constexpr Color kIvory(1.0f, 1.0f, 0.94f, 1.0f);        // 56
constexpr Color kLightGray(0.83f, 0.83f, 0.83f, 1.0f);  // 66
constexpr Color kRed(1.0f, 0.0f, 0.0f, 1.0f);           // 112
constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);         // 135
constexpr Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);        // 137
constexpr Color kClear(0.0f, 0.0f, 0.0f, 0.0f);         // 7 with alpha 0
}  // namespace DebugColors

namespace DebugTextRender {

// One line: its text, the text colour and the colour that fills the line's row.
struct StringInfo {
    FixedString<256> text;
    Color textColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// The lines of one overlay, in display order; built anew for each frame.
using StringInfoVector = DynamicVector<StringInfo, 1>;

// Where the panel sits: the offset is measured from that corner or edge.
enum AnchorMode : int { TopLeft = 0, TopRight = 1, TopCentre = 2, BottomLeft = 3 };

// What the panel needs of the screen: it draws the lines and measures texts in the
// "Debugger" font. The render layer installs the real one; without one nothing is drawn and
// every text measures 0.
class Panel {
public:
    virtual void Render(const StringInfoVector& lines, int anchorMode, int x, int y, int unused, bool split,
                        Char separator) = 0;
    virtual int GetTextWidth(const Char* text) = 0;
    // The line pitch of the "Debugger" font under the debug text format.
    virtual int GetLineHeight() = 0;
    virtual int GetBackBufferWidth() = 0;
    // Draws every window paint item queued so far (the window painter's flush).
    virtual void FlushWindowPainter() = 0;

protected:
    ~Panel() = default;
};

void SetPanel(Panel* panel);
Panel* GetPanel();

// Draws the lines through the installed panel.
void Render(const StringInfoVector& lines, int anchorMode, int x, int y, int unused, bool split, Char separator);

}  // namespace DebugTextRender

// Each helper formats once into a 256-character text (cut to the buffer) and appends it; the
// stored text is not interpreted again.
void AddColoredTextLine(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Color& backgroundColor,
                        const Char* format, ...);
// On a fully transparent black background.
void AddTextLineInColor(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Char* format, ...);
// White on a fully transparent black background.
void AddTextLine(DebugTextRender::StringInfoVector& lines, const Char* format, ...);
void AddColoredTextLineV(DebugTextRender::StringInfoVector& lines, const Color& textColor,
                         const Color& backgroundColor, const Char* format, va_list args);

// The widest line text in the "Debugger" font, and the number of lines times the line pitch.
void GetTextLinesSize(const DebugTextRender::StringInfoVector& lines, int& width, int& height);

}  // namespace Zorv
