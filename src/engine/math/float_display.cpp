/*
 * Turns a float into display text by mapping the display kind to a StringFormat code and leaving
 * the text itself to FormatNumber.
 */
#include "engine/math/float_display.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"

namespace Zorv {

const Char* Float::FormatForDisplay(float value, FloatDisplayKind kind) {
    // The default branch keeps this start value, so a kind cast from an int such as 7 still
    // formats.
    int numberFormat = StringFormat::Integer;
    switch (kind) {
        case FloatDisplayKind::Integer: numberFormat = StringFormat::Integer; break;
        case FloatDisplayKind::IntegerRounded: numberFormat = StringFormat::IntegerRounded; break;
        case FloatDisplayKind::Percent: numberFormat = StringFormat::Percent; break;
        case FloatDisplayKind::PercentTwoDecimals: numberFormat = StringFormat::PercentTwoDecimals; break;
        case FloatDisplayKind::OneDecimal: numberFormat = StringFormat::OneDecimal; break;
        default: ZV_ASSERT_MSG(false, u"false"); break;
    }
    return StringFormat::FormatNumber(numberFormat, value);
}

}  // namespace Zorv
