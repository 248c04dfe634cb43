// The texts of a list of debug text lines, for comparing a whole overlay at once.
#pragma once

#include <string>
#include <vector>

#include "engine/render/debug_text_render.h"

namespace Zorv::Testing {

inline std::vector<std::u16string> LineTexts(const DebugTextRender::StringInfoVector& lines) {
    std::vector<std::u16string> texts;
    for (const DebugTextRender::StringInfo& line : lines) texts.push_back(line.text.CStr());
    return texts;
}

}  // namespace Zorv::Testing
