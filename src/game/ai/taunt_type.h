// The kinds of taunt that computer players send; a race's taunt texts are grouped by them.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct TauntType {
    enum Enum : int {
        Invalid = -1,
        AlliancePlayerBrokenPact = 36,
        AllyRequestOverridden = 61,
        Count = 67
    };
    // "Invalid" for -1, the name for 0..66, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
