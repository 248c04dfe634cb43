/*
 * Holds one pointer to the installed names without owning them, and hands out an empty set while
 * none is installed.
 */
#include "game/entity/support/misc_entity_def_names.h"

namespace Zorv {
namespace {
const MiscEntityDefNames* g_MiscEntityDefNames = nullptr;
}

const MiscEntityDefNames& GetMiscEntityDefNames() {
    static const MiscEntityDefNames kNone;
    return g_MiscEntityDefNames != nullptr ? *g_MiscEntityDefNames : kNone;
}

// Null goes back to the empty set.
void SetMiscEntityDefNames(const MiscEntityDefNames* names) { g_MiscEntityDefNames = names; }

}  // namespace Zorv
