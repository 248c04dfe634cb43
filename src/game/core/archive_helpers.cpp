/*
 * Turns an enumeration value into its stored name by a bounds-checked table lookup, with -1
 * answered before the check.
 */
#include "game/core/archive_helpers.h"

namespace Zorv {

const Char* EnumTableName(const Char* const* names, int count, int value, const Char* file, int line) {
    if (value == -1) return u"Invalid";
    if (value < 0 || value >= count) {
        Assert(false, u"false", file, line);
        return nullptr;
    }
    return names[value];
}

}  // namespace Zorv
