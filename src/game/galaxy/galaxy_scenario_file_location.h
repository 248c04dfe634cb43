// Where a scenario file comes from: the three built-in sizes, the user's generated maps and
// the map designer's folder.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"

namespace Zorv {

struct GalaxyScenarioFileLocation {
    enum Enum : int32_t { Invalid = -1, BuiltInSmall = 0, BuiltInMedium, BuiltInLarge, UserGenerated, Starloom, Count };
    // "Invalid" for -1, the stored name for 0..4, null (reported "false") otherwise.
    static const Char* ToString(int value);
    // The name of a location 0..4; any other value asserts "false" and gives null.
    static const Char* GetName(int location);
    static const EnumNames kNames;
};

}  // namespace Zorv
