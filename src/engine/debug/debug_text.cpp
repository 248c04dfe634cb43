#include "engine/debug/debug_text.h"

namespace Zorv {

namespace DebugTextRender {

namespace {
Panel* g_Panel = nullptr;
}

void SetPanel(Panel* panel) { g_Panel = panel; }
Panel* GetPanel() { return g_Panel; }

void Render(const StringInfoVector& lines, int anchorMode, int x, int y, int unused, bool split, Char separator) {
    if (g_Panel != nullptr) g_Panel->Render(lines, anchorMode, x, y, unused, split, separator);
}

}  // namespace DebugTextRender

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
    AddColoredTextLineV(lines, textColor, DebugColors::kClear, format, args);
    va_end(args);
}

void AddTextLine(DebugTextRender::StringInfoVector& lines, const Char* format, ...) {
    va_list args;
    va_start(args, format);
    AddColoredTextLineV(lines, DebugColors::kWhite, DebugColors::kClear, format, args);
    va_end(args);
}

void GetTextLinesSize(const DebugTextRender::StringInfoVector& lines, int& width, int& height) {
    DebugTextRender::Panel* panel = DebugTextRender::GetPanel();
    width = 0;
    for (const DebugTextRender::StringInfo& line : lines) {
        const int w = panel != nullptr ? panel->GetTextWidth(line.text.CStr()) : 0;
        if (w > width) width = w;
    }
    height = lines.Size() * (panel != nullptr ? panel->GetLineHeight() : 0);
}

}  // namespace Zorv
