// The kinds of order an entity's queue holds, with their names and which of them the game
// gives on its own (automatic orders).
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

struct OrderType {
    enum Enum : int {
        NONE = 0,
        ATTACK,
        ATTACKAUTO,
        BOMB,
        BOMBAUTO,
        EXPLORE,
        MOVETOLERANCE,
        MOVEARBITRARY,
        MOVEARBITRARYAUTO,
        USETARGETABILITY,
        USETARGETABILITYAUTO,
        DOCK,
        AUTODOCK,
        LAUNCH,
        FORCEHYPERSPACE,
        EXITGRAVITYWELL,
        Retreat,
        ENVOYESPIONAGE,
        Count
    };
    // The name; another value is reported ("false") and has none (null).
    static const Char* ToString(int value);
    // The name, or for a value without one its number (into the buffer), for log lines.
    static const Char* ToPrintable(int value, StringLibrary::Buffer buffer);
};

// ATTACKAUTO, BOMBAUTO, MOVEARBITRARYAUTO, USETARGETABILITYAUTO, AUTODOCK and LAUNCH.
bool IsAutoOrderType(int type);

}  // namespace Zorv
