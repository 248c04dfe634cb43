// A debug text panel that draws nothing and keeps every list of lines it is handed, with the
// anchor, offset and column split; texts measure 8 units per character.
#pragma once

#include <string>
#include <vector>

#include "engine/debug/debug_text.h"

namespace Zorv::Testing {

class RecordingDebugPanel : public DebugTextRender::Panel {
public:
    struct Line {
        std::u16string text;
        Color textColor;
        Color backgroundColor;
    };
    struct Call {
        std::vector<Line> lines;
        int anchorMode = 0;
        int x = 0;
        int y = 0;
        bool split = false;
        Char separator = 0;
        // The texts alone, for comparing a whole panel at once.
        std::vector<std::u16string> Texts() const {
            std::vector<std::u16string> texts;
            for (const Line& line : lines) texts.push_back(line.text);
            return texts;
        }
    };

    RecordingDebugPanel() : saved(DebugTextRender::GetPanel()) { DebugTextRender::SetPanel(this); }
    ~RecordingDebugPanel() { DebugTextRender::SetPanel(saved); }
    RecordingDebugPanel(const RecordingDebugPanel&) = delete;
    RecordingDebugPanel& operator=(const RecordingDebugPanel&) = delete;

    void Render(const DebugTextRender::StringInfoVector& lines, int anchorMode, int x, int y, int, bool split,
                Char separator) override {
        Call call;
        for (const DebugTextRender::StringInfo& line : lines) {
            call.lines.push_back({line.text.CStr(), line.textColor, line.backgroundColor});
        }
        call.anchorMode = anchorMode;
        call.x = x;
        call.y = y;
        call.split = split;
        call.separator = separator;
        calls.push_back(call);
    }
    int GetTextWidth(const Char* text) override { return 8 * StringLibrary::GetLength(text); }
    int GetLineHeight() override { return 14; }
    int GetBackBufferWidth() override { return backBufferWidth; }
    void FlushWindowPainter() override { ++flushCount; }

    const Call& Last() const { return calls.back(); }

    std::vector<Call> calls;
    int backBufferWidth = 1024;
    int flushCount = 0;

private:
    DebugTextRender::Panel* saved;
};

}  // namespace Zorv::Testing
