/*
 * Turns a friends-only setting into its fixed name; any other value, Count included, asserts and
 * gives null.
 */
#include "engine/network/qel_friends_only_state.h"

#include "engine/debug/assert.h"

namespace Zorv {

const Char* QELFriendsOnlyState::ToString(int value) {
    switch (value) {
        case Invalid: return u"Invalid";
        case FriendsOnly: return u"FriendsOnly";
        case Anyone: return u"Anyone";
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

}  // namespace Zorv
