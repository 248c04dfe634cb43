// Pieces of a window layout's text form for tests that write layout files: a nested object
// (every line of its body one tab deeper) and a rectangle key.
#pragma once

#include <string>

namespace Zorv::Testing {

inline std::string Nested(const std::string& label, const std::string& body) {
    std::string out = label + "\n";
    size_t start = 0;
    while (start < body.size()) {
        const size_t end = body.find('\n', start);
        out += "\t" + body.substr(start, end - start + 1);
        start = end + 1;
    }
    return out;
}

// Rectangles are written left, top, width, height.
inline std::string Area(const std::string& key, int left, int top, int width, int height) {
    return key + " [ " + std::to_string(left) + " , " + std::to_string(top) + " , " + std::to_string(width) + " , " +
           std::to_string(height) + " ]\n";
}

}  // namespace Zorv::Testing
