// A table from values (pointers, numbers) to a small payload, held in one array: linear
// probing in a power-of-two table at most half full, so that a look-up reads one or two
// neighbouring slots instead of a bucket and a node apart. A removal moves the later entries
// of its run back, so no slot is ever marked as gone. Only looked up, never walked: the
// table's order reaches nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Zorv {

template <class Value, class Payload, class Hash = std::hash<Value>>
class FlatValueTable {
public:
    // The payload of the value; null when it is not held. Valid until the table next changes.
    Payload* Find(const Value& value) {
        if (count == 0) return nullptr;
        for (size_t at = Home(value);; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (!slot.used) return nullptr;
            if (slot.value == value) return &slot.payload;
        }
    }
    const Payload* Find(const Value& value) const { return const_cast<FlatValueTable*>(this)->Find(value); }
    // False when the value is held already (nothing changes).
    bool Insert(const Value& value, const Payload& payload) {
        if ((count + 1) * 2 > slots.size()) Grow();
        size_t at = Home(value);
        for (; slots[at].used; at = (at + 1) & mask) {
            if (slots[at].value == value) return false;
        }
        slots[at] = Slot{value, payload, true};
        ++count;
        return true;
    }
    // False when the value was not held.
    bool Erase(const Value& value) {
        if (count == 0) return false;
        size_t at = Home(value);
        for (;; at = (at + 1) & mask) {
            if (!slots[at].used) return false;
            if (slots[at].value == value) break;
        }
        // Each later entry of the run whose home does not lie after the hole (up to the entry
        // itself) moves into the hole.
        size_t hole = at;
        for (size_t next = (hole + 1) & mask; slots[next].used; next = (next + 1) & mask) {
            const size_t home = Home(slots[next].value);
            const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (stays) continue;
            slots[hole] = slots[next];
            hole = next;
        }
        slots[hole] = Slot{};
        --count;
        return true;
    }
    void Clear() {
        if (count == 0) return;
        for (Slot& slot : slots) slot = Slot{};
        count = 0;
    }
    size_t Size() const { return count; }

private:
    struct Slot {
        Value value{};
        Payload payload{};
        bool used = false;
    };

    size_t Home(const Value& value) const {
        uint64_t h = static_cast<uint64_t>(Hash{}(value));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return static_cast<size_t>(h) & mask;
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        mask = slots.size() - 1;
        count = 0;
        for (const Slot& slot : old) {
            if (slot.used) Insert(slot.value, slot.payload);
        }
    }

    std::vector<Slot> slots;
    size_t mask = 0;
    size_t count = 0;
};

}  // namespace Zorv
