// Zero to N elements of T in insertion order, stored inline in the owner. All N slots are
// constructed with the vector; adding assigns into the next slot and erasing moves the later
// elements down by assignment, so no element is constructed or destroyed by either.
#pragma once

#include <cstdint>

#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T, int N>
class FixedVector {
public:
    static_assert(N > 0, "a fixed vector holds at least one element");
    static constexpr int MAX_SIZE = N;
    using value_type = T;

    FixedVector() = default;
    FixedVector(const FixedVector& other) : m_CurrentSize(other.m_CurrentSize) {
        for (int i = 0; i < m_CurrentSize; ++i) m_Data[i] = other.m_Data[i];
    }
    FixedVector& operator=(const FixedVector& other) {
        if (this != &other) {
            m_CurrentSize = other.m_CurrentSize;
            for (int i = 0; i < m_CurrentSize; ++i) m_Data[i] = other.m_Data[i];
        }
        return *this;
    }

    // An index outside the elements in use is reported and yields a scratch element.
    T& operator[](int i) {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_Data[i];
    }
    const T& operator[](int i) const {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_Data[i];
    }

    int Size() const { return m_CurrentSize; }
    bool IsEmpty() const { return m_CurrentSize == 0; }
    bool IsFull() const { return m_CurrentSize == N; }
    void Clear() { m_CurrentSize = 0; }

    T* Begin() { return m_Data; }
    T* End() { return m_Data + m_CurrentSize; }
    const T* ConstBegin() const { return m_Data; }
    const T* ConstEnd() const { return m_Data + m_CurrentSize; }

    // Assigns the value to the next slot. A full vector is reported, stores nothing and hands
    // back a scratch element, so a caller that writes through the result stays harmless.
    T* Add(const T& value) {
        ZV_ASSERT_MSG(m_CurrentSize < MAX_SIZE, u"m_CurrentSize < MAX_SIZE");
        if (m_CurrentSize >= MAX_SIZE) return &Detail::ScratchElement<T>();
        m_Data[m_CurrentSize] = value;
        return &m_Data[m_CurrentSize++];
    }
    // Takes the next slot without assigning it (it keeps its earlier contents); readers fill
    // it in place.
    T* Add() {
        ZV_ASSERT_MSG(m_CurrentSize < MAX_SIZE, u"m_CurrentSize < MAX_SIZE");
        if (m_CurrentSize >= MAX_SIZE) return &Detail::ScratchElement<T>();
        return &m_Data[m_CurrentSize++];
    }
    T* AddIfNotFull(const T& value) {
        if (IsFull()) return nullptr;
        return Add(value);
    }
    T* AddUnique(const T& value) {
        if (IsFull() || Contains(value)) return nullptr;
        return Add(value);
    }

    // Removes the element at position and returns the same position, which then designates
    // the element that followed (End when the last was erased). A position outside the
    // elements in use changes nothing and gives End.
    T* Erase(T* position) {
        ZV_ASSERT_MSG(m_CurrentSize > 0, u"m_CurrentSize > 0");
        if (m_CurrentSize <= 0) return End();
        if (position < m_Data || position >= m_Data + m_CurrentSize) return End();
        for (T* p = position; p + 1 < m_Data + m_CurrentSize; ++p) *p = *(p + 1);
        --m_CurrentSize;
        return position;
    }
    void Remove(const T& value) {
        for (T* p = Begin(); p != End(); ++p) {
            if (*p == value) {
                Erase(p);
                return;
            }
        }
    }
    bool Contains(const T& value) const {
        for (const T* p = ConstBegin(); p != ConstEnd(); ++p) {
            if (*p == value) return true;
        }
        return false;
    }

    // Standard names, for range-for and the archive adaptors.
    T* begin() { return Begin(); }
    T* end() { return End(); }
    const T* begin() const { return ConstBegin(); }
    const T* end() const { return ConstEnd(); }
    int size() const { return m_CurrentSize; }
    void clear() { Clear(); }
    void push_back(const T& value) { Add(value); }

private:
    bool CheckIndex(int i) const {
        ZV_ASSERT_MSG(i >= 0, u"i >= 0");
        ZV_ASSERT_MSG(i < m_CurrentSize, u"i < m_CurrentSize");
        return i >= 0 && i < m_CurrentSize;
    }

    int32_t m_CurrentSize = 0;
    T m_Data[N]{};
};

}  // namespace Zorv
