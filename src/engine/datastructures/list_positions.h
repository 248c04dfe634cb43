// Where each value of one List stands, so that a value is found and taken out without walking
// the list. Changes of the list are best made through it (its PushBack, Remove and Clear, each
// given the list): a list whose shape changed beside it (its change count moved on) is walked
// once to find its values again, so such a change costs a walk, never a wrong answer. A value
// written over in place through an iterator is not seen until the list's shape next changes
// or the list is told of it (NoteValuesWritten, as a saved list is once its references
// resolve in place). A value listed twice makes the positions walk the list as
// List::RemoveIfPresent and List::Contains do until the list next changes beside them, so the
// list ends the same either way (the first of equal values goes first). Only looked up, never
// walked: the table's order reaches nothing.
//
// Each value also keeps its rank: a number that grows along the list (values pushed later
// rank higher, and a walk to find the values again ranks them in list order), so that a few
// values are put in list order without a walk of the list.
#pragma once

#include <cstdint>

#include "engine/datastructures/flat_value_table.h"

namespace Zorv {

template <class ListType>
class ListPositions {
public:
    using Value = typename ListType::value_type;
    using Node = typename ListType::Node;

    ListPositions() = default;
    ListPositions(const ListPositions&) = delete;
    ListPositions& operator=(const ListPositions&) = delete;

    void PushBack(ListType& list, const Value& value) {
        Check(list);
        list.PushBack(value);
        changes = list.GetChangeCount();
        if (walking) return;
        typename ListType::Iterator last = list.End();
        --last;
        Note(value, last.GetInternalNodePtr());
    }
    // Takes the first of the values equal to value out; nothing when none is listed.
    void Remove(ListType& list, const Value& value) {
        Node* node = Find(list, value);
        if (node != nullptr) {
            list.Erase(typename ListType::Iterator(node));
            if (!walking) nodes.Erase(value);
        }
        changes = list.GetChangeCount();
    }
    bool Contains(ListType& list, const Value& value) { return Find(list, value) != nullptr; }
    // The rank of the first of the values equal to value, into rank; false when none is
    // listed, or when a value is listed twice (the ranks then tell nothing).
    // Whether the values rank (none is listed twice). While one was listed twice the list is
    // walked again to see whether that still holds.
    bool CanRank(ListType& list) {
        Check(list);
        if (walking) Rebuild(list);
        return !walking;
    }
    bool RankOf(ListType& list, const Value& value, uint64_t& rank) {
        if (Find(list, value) == nullptr || walking) return false;
        rank = nodes.Find(value)->rank;
        return true;
    }
    void Clear(ListType& list) {
        list.Clear();
        nodes.Clear();
        walking = false;
        changes = list.GetChangeCount();
    }

private:
    // The first node holding the value; null for none.
    Node* Find(ListType& list, const Value& value) {
        Check(list);
        if (!walking) {
            const Place* found = nodes.Find(value);
            if (found == nullptr) return nullptr;
            // A value written over in place leaves the node where it was: the walk finds anew.
            if (found->node->m_Value == value) return found->node;
            Rebuild(list);
            return Find(list, value);
        }
        const typename ListType::Iterator it = list.Find(value);
        return it == list.End() ? nullptr : it.GetInternalNodePtr();
    }
    void Note(const Value& value, Node* node) {
        if (!nodes.Insert(value, Place{node, nextRank++})) {
            walking = true;
            nodes.Clear();
        }
    }
    void Check(ListType& list) {
        if (list.GetChangeCount() != changes) Rebuild(list);
    }
    void Rebuild(ListType& list) {
        nodes.Clear();
        walking = false;
        for (auto it = list.Begin(); it != list.End() && !walking; ++it) Note(*it, it.GetInternalNodePtr());
        changes = list.GetChangeCount();
    }

    struct Place {
        Node* node = nullptr;
        uint64_t rank = 0;
    };
    FlatValueTable<Value, Place> nodes;
    uint64_t nextRank = 0;
    bool walking = false;
    uint32_t changes = 0;
};

}  // namespace Zorv
