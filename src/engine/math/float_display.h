// Text of a float value for the user interface.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

enum class FloatDisplayKind : int {
    Integer = 0,             // rounded down: "%d"
    IntegerRounded = 1,      // to the nearest: "%d"
    Percent = 2,             // value x 100: "%.0f%%"
    PercentTwoDecimals = 3,  // value x 100: "%.2f%%"
    OneDecimal = 4,          // "%.1f"
};

namespace Float {

// The text, in the number formatting's buffer that its next call overwrites. An unknown
// kind is reported and formats as Integer.
const Char* FormatForDisplay(float value, FloatDisplayKind kind);

}  // namespace Float

}  // namespace Zorv
