// Whom the online lobby shows: only the user's friends' games, or anyone's.
#pragma once

#include <cstdint>

#include "engine/string/string_library.h"

namespace Zorv {

struct QELFriendsOnlyState {
    enum Enum : int32_t { Invalid = -1, FriendsOnly = 0, Anyone, Count };
    // "Invalid" for -1, "FriendsOnly" and "Anyone" for 0 and 1, null (reported "false")
    // otherwise.
    static const Char* ToString(int value);
};

}  // namespace Zorv
