// The values of one List in an array, in list order, for passes that share the list out by
// index among threads (a linked list can only be walked from one end). The array follows the
// list's changes that are reported to it (Pushed, Removed, each told the list's change count
// before the change); a list whose shape changed beside it (its change count moved on
// otherwise) is walked once at the next Get to copy its values again, so such a change costs a
// walk, never a wrong answer. As with ListPositions, a value written over in place through an
// iterator is not seen until the list's shape next changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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
        if (!synced || list.GetChangeCount() != changes) {
            values.clear();
            values.reserve(static_cast<size_t>(list.Size()));
            for (const Value& value : list) values.push_back(value);
            changes = list.GetChangeCount();
            synced = true;
        }
        return values;
    }
    // The array when it is the list's values as they are (null when the next Get would copy
    // them again); changes nothing, so that other threads may ask while no one changes the list.
    const std::vector<Value>* Current(const ListType& list) const {
        return synced && list.GetChangeCount() == changes ? &values : nullptr;
    }
    // The value was pushed at the back of the list, whose change count was changesBefore.
    void Pushed(const ListType& list, uint32_t changesBefore, const Value& value) {
        if (!Follows(list, changesBefore)) return;
        values.push_back(value);
        changes = list.GetChangeCount();
    }
    // The first of the values equal to value was taken out of the list (nothing when the
    // change count did not move: none was listed).
    void Removed(const ListType& list, uint32_t changesBefore, const Value& value) {
        if (!Follows(list, changesBefore)) return;
        const auto found = std::find(values.begin(), values.end(), value);
        if (found == values.end()) {
            synced = false;
            return;
        }
        values.erase(found);
        changes = list.GetChangeCount();
    }

private:
    // Whether the array was the list before a change of one step, as told.
    // Otherwise the array is left as it is: the next Get copies the list again if it moved.
    bool Follows(const ListType& list, uint32_t changesBefore) const {
        return synced && changes == changesBefore && list.GetChangeCount() == changesBefore + 1;
    }

    std::vector<Value> values;
    uint32_t changes = 0;
    bool synced = false;
};

}  // namespace Zorv
