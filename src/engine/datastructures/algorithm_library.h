// Linear searches and filtered copies over the engine's containers (any iterator pair with
// ==, ++ and *), and the neighbour search over a list.
#pragma once

#include "engine/debug/assert.h"

namespace Zorv::Algorithm {

// The first position of [begin, end) whose value equals value (==), else end.
template <class It, class T>
It Find(It begin, It end, const T& value) {
    for (; begin != end; ++begin) {
        if (*begin == value) return begin;
    }
    return end;
}

// Pushes every element of [begin, end) that passes test at the back of dest, in order.
template <class It, class Dest, class Test>
void CopyIf(It begin, It end, Dest* pDest, Test test) {
    ZV_ASSERT_MSG(pDest != nullptr, u"pDest != NULL");
    if (pDest == nullptr) return;
    for (; begin != end; ++begin) {
        if (test(*begin)) pDest->PushBack(*begin);
    }
}

// Given the current element of a list, the nearest element before it and the nearest after
// it, in list order, that pass test. When none lies before (after) it, the last (first)
// passing element of the whole list is taken, so the search wraps round; End means none.
template <class ListT, class T, class Test>
void FindNeighbours(const ListT& list, const T& current, Test test, typename ListT::Iterator& before,
                    typename ListT::Iterator& after) {
    typename ListT::Iterator none = list.End();
    typename ListT::Iterator firstPassing = none, lastPassing = none;
    typename ListT::Iterator lastBefore = none, firstAfter = none;
    bool seenCurrent = false;
    for (typename ListT::Iterator it = list.Begin(); it != list.End(); ++it) {
        if (!seenCurrent && *it == current) {
            seenCurrent = true;
            continue;
        }
        if (!test(*it)) continue;
        if (firstPassing == none) firstPassing = it;
        lastPassing = it;
        if (!seenCurrent) lastBefore = it;
        else if (firstAfter == none) firstAfter = it;
    }
    before = lastBefore != none ? lastBefore : lastPassing;
    after = firstAfter != none ? firstAfter : firstPassing;
}

}  // namespace Zorv::Algorithm
