// A heap array of exactly the requested length. Resizing makes a fresh array: the old
// contents are never carried over, whether the array grows, shrinks or keeps its length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T>
class DynamicArray {
public:
    using value_type = T;

    DynamicArray() = default;
    DynamicArray(const DynamicArray& other) { CopyFrom(other); }
    DynamicArray& operator=(const DynamicArray& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    ~DynamicArray() { delete[] m_pData; }

    T& operator[](int i) {
        ZV_ASSERT_MSG(IsIndexValid(i), u"IsIndexValid(i)");
        if (!IsIndexValid(i)) return Detail::ScratchElement<T>();
        return m_pData[i];
    }
    const T& operator[](int i) const {
        ZV_ASSERT_MSG(IsIndexValid(i), u"IsIndexValid(i)");
        if (!IsIndexValid(i)) return Detail::ScratchElement<T>();
        return m_pData[i];
    }
    bool IsIndexValid(int i) const { return i >= 0 && i < m_Size; }
    int Size() const { return m_Size; }

    // A negative size is reported and treated as 0.
    void Resize(int newSize) {
        ZV_ASSERT_MSG(newSize >= 0, u"newSize >= 0");
        if (newSize < 0) newSize = 0;
        T* newData = newSize > 0 ? new T[static_cast<size_t>(newSize)]() : nullptr;
        delete[] m_pData;
        m_pData = newData;
        m_Size = newSize;
    }

    T* begin() { return m_pData; }
    T* end() { return m_pData + m_Size; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_Size; }
    int size() const { return m_Size; }

private:
    void CopyFrom(const DynamicArray& other) {
        T* newData = other.m_Size > 0 ? new T[static_cast<size_t>(other.m_Size)]() : nullptr;
        for (int i = 0; i < other.m_Size; ++i) newData[i] = other.m_pData[i];
        delete[] m_pData;
        m_pData = newData;
        m_Size = other.m_Size;
    }

    int32_t m_Size = 0;
    T* m_pData = nullptr;
};

}  // namespace Zorv
