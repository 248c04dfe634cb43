// Exactly N elements of T, stored inline in the owner; never on the heap.
#pragma once

#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T, int N>
class FixedArray {
public:
    static_assert(N > 0, "a fixed array holds at least one element");
    static constexpr int MAX_SIZE = N;

    FixedArray() = default;
    FixedArray(const FixedArray&) = default;
    FixedArray& operator=(const FixedArray&) = default;
    virtual ~FixedArray() = default;

    // An index outside the array is reported and yields a scratch element.
    T& operator[](int i) {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_Data[i];
    }
    const T& operator[](int i) const {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_Data[i];
    }

    int Size() const { return N; }
    bool IsIndexValid(int i) const { return i >= 0 && i < N; }

    T* Begin() { return m_Data; }
    T* End() { return m_Data + N; }
    const T* ConstBegin() const { return m_Data; }
    const T* ConstEnd() const { return m_Data + N; }

    // Standard names, for range-for and the archive adaptors.
    T* begin() { return m_Data; }
    T* end() { return m_Data + N; }
    const T* begin() const { return m_Data; }
    const T* end() const { return m_Data + N; }
    int size() const { return N; }

private:
    static bool CheckIndex(int i) {
        ZV_ASSERT_MSG(i >= 0, u"i >= 0");
        ZV_ASSERT_MSG(i < MAX_SIZE, u"i < MAX_SIZE");
        return i >= 0 && i < MAX_SIZE;
    }

    T m_Data[N]{};
};

}  // namespace Zorv
