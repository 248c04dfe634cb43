// A heap-backed vector with a count and a capacity. The array is made as a whole with every
// slot value-initialised and freed as a whole; adding and removing assign into existing
// slots. With B = 1 a full vector grows to 2 x capacity + 1 (0, 1, 3, 7, 15, ...); with B = 0
// the capacity is set with Reserve before use and adding to a full vector is an error.
#pragma once

#include <cstdint>

#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T, int B = 1>
class DynamicVector {
public:
    static_assert(B == 0 || B == 1, "the growth flag is 0 or 1");
    using value_type = T;

    DynamicVector() = default;
    DynamicVector(const DynamicVector& other) { CopyFrom(other); }
    DynamicVector& operator=(const DynamicVector& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    virtual ~DynamicVector() {
        delete[] m_pData;
        m_pData = nullptr;
        m_MaxSize = 0;
    }

    // An index outside the elements in use is reported and yields a scratch element.
    T& operator[](int i) {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_pData[i];
    }
    const T& operator[](int i) const {
        if (!CheckIndex(i)) return Detail::ScratchElement<T>();
        return m_pData[i];
    }

    int Size() const { return m_CurrentSize; }
    int MaxSize() const { return m_MaxSize; }
    bool IsEmpty() const { return m_CurrentSize == 0; }
    void Clear() { m_CurrentSize = 0; }

    T* Begin() { return m_pData; }
    T* End() { return m_pData + m_CurrentSize; }
    const T* ConstBegin() const { return m_pData; }
    const T* ConstEnd() const { return m_pData + m_CurrentSize; }

    // Assigns the value to the next slot, growing first when B = 1. A full B = 0 vector is
    // reported, stores nothing and hands back a scratch element. The value may be one of the
    // vector's own elements: growing frees the old array, so it is copied out first.
    T* Add(const T& value) {
        if (m_CurrentSize >= m_MaxSize) {
            if constexpr (B == 1) {
                const T copy = value;
                Reserve(GrownCapacity(), true);
                if (m_CurrentSize >= m_MaxSize) return &Detail::ScratchElement<T>();
                m_pData[m_CurrentSize] = copy;
                return &m_pData[m_CurrentSize++];
            } else {
                ZV_ASSERT_MSG(false, u"false");
                return &Detail::ScratchElement<T>();
            }
        }
        m_pData[m_CurrentSize] = value;
        return &m_pData[m_CurrentSize++];
    }

    // Makes a new array of newMaxSize fresh elements. With keepContents the elements in use
    // are assigned into it in order (a smaller capacity is reported and keeps the first
    // newMaxSize of them); without it the vector ends empty. A capacity of 0 frees the array.
    void Reserve(int newMaxSize, bool keepContents) {
        ZV_ASSERT_MSG(newMaxSize >= 0, u"newMaxSize >= 0");
        if (newMaxSize < 0) return;
        T* newData = nullptr;
        if (newMaxSize > 0) {
            newData = new T[static_cast<size_t>(newMaxSize)]();
            if (keepContents) {
                ZV_ASSERT_MSG(newMaxSize >= m_MaxSize, u"newMaxSize >= m_MaxSize");
                if (m_CurrentSize > newMaxSize) m_CurrentSize = newMaxSize;
                for (int i = 0; i < m_CurrentSize; ++i) newData[i] = m_pData[i];
            } else {
                m_CurrentSize = 0;
            }
        } else {
            m_CurrentSize = 0;
        }
        delete[] m_pData;
        m_pData = newData;
        m_MaxSize = newMaxSize;
    }

    // The first element equal to value (compared with ==), or End.
    T* Find(const T& value) {
        for (T* p = Begin(); p != End(); ++p) {
            if (*p == value) return p;
        }
        return End();
    }
    const T* Find(const T& value) const { return const_cast<DynamicVector&>(*this).Find(value); }
    bool Contains(const T& value) const { return Find(value) != ConstEnd(); }

    // Removes the element at position; the later elements move down one place. Returns the
    // same position (End when the last was erased); a position outside the elements in use
    // changes nothing.
    T* Erase(T* position) {
        if (position < Begin() || position >= End()) return End();
        for (T* p = position; p + 1 < End(); ++p) *p = *(p + 1);
        --m_CurrentSize;
        return position;
    }
    // Removes the first element equal to value; true when one was found.
    bool Remove(const T& value) {
        T* p = Find(value);
        if (p == End()) return false;
        Erase(p);
        return true;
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
    int GrownCapacity() const {
        constexpr int kLargest = 0x3FFFFFFF;
        return m_MaxSize >= kLargest ? kLargest * 2 + 1 : m_MaxSize * 2 + 1;
    }
    // The copy takes the source's capacity, not only its size.
    void CopyFrom(const DynamicVector& other) {
        T* newData = other.m_MaxSize > 0 ? new T[static_cast<size_t>(other.m_MaxSize)]() : nullptr;
        for (int i = 0; i < other.m_CurrentSize; ++i) newData[i] = other.m_pData[i];
        delete[] m_pData;
        m_pData = newData;
        m_CurrentSize = other.m_CurrentSize;
        m_MaxSize = other.m_MaxSize;
    }

    T* m_pData = nullptr;
    int32_t m_CurrentSize = 0;
    int32_t m_MaxSize = 0;
};

}  // namespace Zorv
