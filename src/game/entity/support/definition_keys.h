// Key forms shared by the ship, unit and combat definition sections beyond the common ones of
// archive_helpers.h: a counted list whose overflow the format reports by an assertion.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/archive/archive_io.h"
#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

// A counted list whose holder keeps only `capacity` entries and whose overflow the format
// reports by the assertion "m_CurrentSize < MAX_SIZE", once per excess entry. The excess
// entries are still read, into a scratch element, so the archive stays in step with the keys
// that follow. The count passes the reader's bounds check first.
template <class Io, class Container, class Each>
void TransferAssertedList(Io& io, const Char* countLabel, Container& items, int capacity, Each&& each) {
    if constexpr (Io::Reading) {
        int count = 0;
        io.Count(countLabel, count);
        items.clear();
        using T = std::decay_t<decltype(*items.begin())>;
        for (int i = 0; i < count && !io.GetArchive().HasFailed(); ++i) {
            T item{};
            each(io, item);
            if (static_cast<int>(items.size()) < capacity) {
                items.push_back(std::move(item));
            } else {
                ZV_ASSERT_MSG(false, u"m_CurrentSize < MAX_SIZE");
            }
        }
    } else {
        io.FixedList(countLabel, items, capacity, each);
    }
}

}  // namespace Zorv
