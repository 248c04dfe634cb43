// Whether the address sanitizer marks a byte unaddressable (false in builds without it).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZV_TESTS_SEE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_TESTS_SEE_POISON 1
#endif
#endif

#ifdef ZV_TESTS_SEE_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace Zorv::Testing {

// The pools poison the blocks they do not hand out in the builds the sanitizer watches.
constexpr bool kPoolsPoisonReleasedBlocks =
#ifdef ZV_TESTS_SEE_POISON
    true;
#else
    false;
#endif

inline bool IsPoisoned([[maybe_unused]] const void* address) {
#ifdef ZV_TESTS_SEE_POISON
    return __asan_address_is_poisoned(address) != 0;
#else
    return false;
#endif
}

}  // namespace Zorv::Testing
