// A strict read's problem said in a sentence of its own (a line too long for a line, a text
// without its closing quote, a missing header, a negative count, a binary file that ends
// early) rather than as "expected ..., found ...".
// The sentence travels in the problem's `wanted` text, marked by a leading unit that no
// description of a value starts with.
#pragma once

#include <string>

#include "engine/archive/archive.h"

namespace Zorv {

inline constexpr Char kReadProblemReasonMark = u'\x1';
// What a count that the rest of the source cannot hold was wanted to be.
inline constexpr Char kCountTooLarge[] = u"a count the rest of the file can hold";

// Records the problem at the archive's present position (strict reading only); `expected` is
// the label being read, if any, `found` what the source held there.
inline void RecordReadProblemReason(Archive& archive, const Char* expected, const std::u16string& reason,
                                    const Char* found = u"") {
    const std::u16string marked = kReadProblemReasonMark + reason;
    archive.RecordProblem(expected, found, false, marked.c_str());
}

inline void SetReadProblemReason(ReadProblem& problem, const std::u16string& reason) {
    problem.wanted = kReadProblemReasonMark + reason;
}

// The sentence of a problem recorded with a reason; empty for every other problem.
inline std::u16string ReadProblemReason(const ReadProblem& problem) {
    if (problem.wanted.empty() || problem.wanted[0] != kReadProblemReasonMark) return {};
    return problem.wanted.substr(1);
}

}  // namespace Zorv
