/*
 * Looks a definition name up by its text key: the keys and the gameplay constants' names are
 * parallel arrays, so the index of the matching key selects the name.
 */
#include "game/entity/interfaces/motion/group_def_names.h"

#include <string_view>

#include "game/entity/support/gameplay_constants_system.h"

namespace Zorv {

EntityDefName GetMiscEntityDefName(const Char* key) {
    if (g_GameplayConstants == nullptr || key == nullptr) return EntityDefName();
    using Names = GameplayConstantsSystem::MiscEntityDefNames;
    for (int i = 0; i < Names::kCount; ++i) {
        if (std::u16string_view(Names::kKeys[i]) == std::u16string_view(key)) {
            return g_GameplayConstants->miscEntityDefNames.names[i];
        }
    }
    return EntityDefName();
}

}  // namespace Zorv
