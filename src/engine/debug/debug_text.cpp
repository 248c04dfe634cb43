/*
 * Turns printf-style calls into coloured lines at the end of a debug panel's list. The helpers
 * that take an ellipsis differ only in the colours they fill in, and each hands its arguments to
 * AddColoredTextLineV, which formats and appends. GetTextLinesSize measures a finished list in the
 * debugger font.
 */
#include "engine/debug/debug_text.h"

#include "engine/render/font/font_system.h"
#include "engine/render/text_draw_format.h"

namespace Zorv {

// The caller keeps charge of args: it must call va_end itself and must not read further arguments
// from it afterwards.
void AddColoredTextLineV(DebugTextRender::StringInfoVector& lines, const Color& textColor,
                         const Color& backgroundColor, const Char* format, va_list args) {
    DebugTextRender::StringInfo line;
    StringLibrary::FormatV(line.text.GetBuffer(), format, args);
    line.textColor = textColor;
    line.backgroundColor = backgroundColor;
    lines.Add(line);
}

void AddColoredTextLine(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Color& backgroundColor,
                        const Char* format, ...) {
    va_list args;
    va_start(args, format);
    AddColoredTextLineV(lines, textColor, backgroundColor, format, args);
    va_end(args);
}

void AddTextLineInColor(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Char* format, ...) {
    va_list args;
    va_start(args, format);
    AddColoredTextLineV(lines, textColor, DebugColors::Clear(), format, args);
    va_end(args);
}

void AddTextLine(DebugTextRender::StringInfoVector& lines, const Char* format, ...) {
    va_list args;
    va_start(args, format);
    AddColoredTextLineV(lines, DebugColors::White(), DebugColors::Clear(), format, args);
    va_end(args);
}

void GetTextLinesSize(const DebugTextRender::StringInfoVector& lines, int& width, int& height) {
    width = 0;
    height = 0;
    // Without a font system the size stays 0 by 0, even for a list that has lines.
    if (g_FontSystem == nullptr) return;
    const Font& font = g_FontSystem->GetFont(FontID::Debugger);
    for (const DebugTextRender::StringInfo& line : lines) {
        const int w = font.GetTextWidth(line.text.CStr());
        if (w > width) width = w;
    }
    // A shadow adds one to the pitch: characters 12 high give 13, so three lines are 39 high.
    const int pitch = font.GetCachedMaxCharHeight() + (DebugTextFormat().hasNoShadow == 0 ? 1 : 0);
    height = lines.Size() * pitch;
}

}  // namespace Zorv
