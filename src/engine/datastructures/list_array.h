// The values of one List in an array, in list order, for passes that share the list out by
// index among threads (a linked list can only be walked from one end). The array follows the
// list's changes that are reported to it (Pushed, Removed, each told the list's change count
// before the change); a list whose shape changed beside it (its change count moved on
// otherwise) is walked once at the next Get to copy its values again, so such a change costs a
// walk, never a wrong answer. As with ListPositions, a value written over in place through an
// iterator is not seen until the list's shape next changes.
//
// A removal is only noted: the noted values leave the array together, in one pass, at the next
// Get, so that the removals of many ticks from an array asked now and then cost one move of
// its values, not one each.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/datastructures/flat_value_table.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class ListType>
class ListArray {
public:
    using Value = typename ListType::value_type;

    ListArray() = default;
    ListArray(const ListArray&) = delete;
    ListArray& operator=(const ListArray&) = delete;

    // The list's values in its order.
    const std::vector<Value>& Get(const ListType& list) {
        if (synced && list.GetChangeCount() == changes && !removed.empty()) TakeOutRemoved();
        if (!synced || list.GetChangeCount() != changes) {
            removed.clear();
            values.clear();
            values.reserve(static_cast<size_t>(list.Size()));
            for (const Value& value : list) values.push_back(value);
            changes = list.GetChangeCount();
            synced = true;
        }
#ifndef NDEBUG
        ZV_ASSERT_MSG(values.size() == static_cast<size_t>(list.Size()) && std::equal(values.begin(), values.end(), list.begin()),
                      u"a list's array holds the list");
#endif
        return values;
    }
    // The array when it is the list's values as they are (null when the next Get would copy
    // them again or take out removals); changes nothing, so that other threads may ask while no
    // one changes the list.
    const std::vector<Value>* Current(const ListType& list) const {
        return synced && list.GetChangeCount() == changes && removed.empty() ? &values : nullptr;
    }
    // The value was pushed at the back of the list, whose change count was changesBefore.
    void Pushed(const ListType& list, uint32_t changesBefore, const Value& value) {
        if (!Follows(list, changesBefore)) return;
        values.push_back(value);
        changes = list.GetChangeCount();
    }
    // The first of the values equal to value was taken out of the list (nothing when the
    // change count did not move: none was listed). It leaves the array at the next Get; the
    // values pushed meanwhile come after it, so the first equal one is still the one to go.
    void Removed(const ListType& list, uint32_t changesBefore, const Value& value) {
        if (!Follows(list, changesBefore)) return;
        removed.push_back(value);
        changes = list.GetChangeCount();
    }

private:
    // Whether the array was the list before a change of one step, as told.
    // Otherwise the array is left as it is: the next Get copies the list again if it moved.
    bool Follows(const ListType& list, uint32_t changesBefore) const {
        return synced && changes == changesBefore && list.GetChangeCount() == changesBefore + 1;
    }

    // The noted values leave: for each, the first of the equal values, once for each time it
    // was noted. A noted value the array lacks leaves it to be copied again.
    void TakeOutRemoved() {
        if (removed.size() == 1) {
            const auto found = std::find(values.begin(), values.end(), removed.front());
            if (found == values.end()) {
                synced = false;
            } else {
                values.erase(found);
            }
            removed.clear();
            return;
        }
        FlatValueTable<Value, int> noted;
        for (const Value& value : removed) {
            if (int* count = noted.Find(value)) {
                ++*count;
            } else {
                noted.Insert(value, 1);
            }
        }
        size_t left = removed.size();
        removed.clear();
        size_t kept = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            if (left > 0) {
                if (int* count = noted.Find(values[i]); count != nullptr && *count > 0) {
                    --*count;
                    --left;
                    continue;
                }
            }
            if (kept != i) values[kept] = values[i];
            ++kept;
        }
        values.resize(kept);
        if (left > 0) synced = false;
    }

    std::vector<Value> values;
    // The values taken out of the list since the array last followed it, in order.
    std::vector<Value> removed;
    uint32_t changes = 0;
    bool synced = false;
};

}  // namespace Zorv
