// Debug overlays build their output as a list of coloured text lines and hand the list to the
// debug text panel (DebugTextRender::Render). These are the helpers that append formatted
// lines with their default colours, the measuring of a list, and the named colours the
// overlays use.
#pragma once

#include <cstdarg>

#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"

namespace Zorv {

namespace DebugColors {
inline Color Black() { return Color(NamedColor::Black, 1.0f); }
inline Color Green() { return Color(50, 1.0f); }
inline Color Ivory() { return Color(NamedColor::Ivory, 1.0f); }
inline Color LightGray() { return Color(66, 1.0f); }
inline Color Red() { return Color(NamedColor::Red, 1.0f); }
inline Color White() { return Color(NamedColor::White, 1.0f); }
inline Color Yellow() { return Color(NamedColor::Yellow, 1.0f); }
// Fully transparent black: the background of an ordinary line.
inline Color Clear() { return Color(NamedColor::Black, 0.0f); }
}  // namespace DebugColors

// Each helper formats once into a 256-character text (cut to the buffer) and appends it; the
// stored text is not interpreted again.
void AddColoredTextLine(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Color& backgroundColor,
                        const Char* format, ...);
void AddColoredTextLineV(DebugTextRender::StringInfoVector& lines, const Color& textColor,
                         const Color& backgroundColor, const Char* format, va_list args);
// On a fully transparent black background.
void AddTextLineInColor(DebugTextRender::StringInfoVector& lines, const Color& textColor, const Char* format, ...);
// White on a fully transparent black background.
void AddTextLine(DebugTextRender::StringInfoVector& lines, const Char* format, ...);

// The widest line text in the "Debugger" font, and the number of lines times the line pitch.
void GetTextLinesSize(const DebugTextRender::StringInfoVector& lines, int& width, int& height);

}  // namespace Zorv
