// The element a container hands out after a violated bound has been reported: a value of
// the element type that lies outside every container, so that a caller writing through it
// touches nothing it does not own. Main thread only, like the containers themselves.
#pragma once

#include <type_traits>

namespace Zorv::Detail {

template <class T>
T& ScratchElement() {
    static T scratch{};
    if constexpr (std::is_copy_assignable_v<T>) scratch = T{};
    return scratch;
}

}  // namespace Zorv::Detail
