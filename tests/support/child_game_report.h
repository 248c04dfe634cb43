// What a game played in a child process (this test program run again) hands back to its
// parent: the checksum of every tick it played and the text of every assertion it raised, in a
// small text file the child writes and the parent reads.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Zorv::Testing {

using ChildTickSums = std::map<int, int32_t>;

// An environment variable's value, or null when it is unset or empty.
inline const char* ChildEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// One "tick sum" line per tick.
inline std::string TickSumsText(const ChildTickSums& sums) {
    std::ostringstream out;
    for (const auto& [tick, sum] : sums) out << tick << ' ' << sum << '\n';
    return out.str();
}

inline ChildTickSums ParseTickSums(const std::string& text) {
    ChildTickSums sums;
    std::istringstream in(text);
    int tick = 0;
    int64_t sum = 0;
    while (in >> tick >> sum) sums[tick] = static_cast<int32_t>(sum);
    return sums;
}

// The rest of the child's file after its header line: "assert <text>" lines, then "sums" and
// the sums to the end.
inline void ReadChildAssertsAndSums(std::istream& in, std::vector<std::string>& asserts, ChildTickSums& sums) {
    std::string line;
    std::getline(in, line);
    std::string rest;
    while (std::getline(in, line)) {
        if (line.rfind("assert ", 0) == 0) {
            asserts.push_back(line.substr(7));
        } else if (line == "sums") {
            std::ostringstream tail;
            tail << in.rdbuf();
            rest = tail.str();
            break;
        }
    }
    sums = ParseTickSums(rest);
}

}  // namespace Zorv::Testing
