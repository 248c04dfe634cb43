/*
 * Turns an icon kind into the name of its enumerator, from Invalid to PlanetIcon.
 */
#include "game/core/npc_icon_offset.h"

#include "engine/debug/assert.h"

namespace Zorv {

const Char* NPCIconType::ToString(int value) {
    switch (value) {
        case Invalid: return u"Invalid";
        case Mesh: return u"Mesh";
        case MainViewIcon: return u"MainViewIcon";
        case HUDIcon: return u"HUDIcon";
        case PlanetIcon: return u"PlanetIcon";
        default: break;
    }
    // Count ends up here too, so a caller looping over kinds must stop before it.
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

}  // namespace Zorv
