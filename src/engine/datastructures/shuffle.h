// Random orders drawn from a random stream: one GetRandomIndex draw per element, so the same
// seed gives the same order. The stream is any type with GetRandomIndex(int rangeSize).
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"

namespace Zorv {

// Fills destination with the elements of source in a random order.
template <class Stream, class T, int N>
void Shuffle(Stream& random, FixedVector<T, N>& destination, const FixedVector<T, N>& source) {
    FixedVector<int, N> indices;
    for (int i = 0; i < source.Size(); ++i) indices.Add(i);
    destination.Clear();
    while (!indices.IsEmpty()) {
        const int k = random.GetRandomIndex(indices.Size());
        if (k < 0 || k >= indices.Size()) break;
        destination.Add(source[indices[k]]);
        indices.Erase(indices.Begin() + k);
    }
}

// Puts the elements of list into a random order in place.
template <class Stream, class T, class Factory>
void Shuffle(Stream& random, List<T, Factory>& list) {
    List<T, Factory> rest(list);
    list.Clear();
    while (!rest.IsEmpty()) {
        const int k = random.GetRandomIndex(rest.Size());
        if (k < 0 || k >= rest.Size()) break;
        auto it = rest.GetIteratorAt(k);
        list.PushBack(*it);
        rest.Erase(it);
    }
}

}  // namespace Zorv
