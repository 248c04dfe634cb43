// A heap array of exactly the requested length. Resizing makes a fresh array: the old
// contents are never carried over, whether the array grows, shrinks or keeps its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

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
    ~DynamicArray() { Release(); }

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
        T* newData = Allocate(newSize);
        if (newData != nullptr) std::uninitialized_value_construct_n(newData, static_cast<size_t>(newSize));
        Release();
        m_pData = newData;
        m_Size = newSize;
    }
    // The same, but the elements are not made: each must be made in place (placement new)
    // before anything else is done with it. The memory is not touched here, so that the
    // threads that fill a large table take its pages as they go. Only for elements that need
    // no destruction.
    void ResizeForOverwrite(int newSize)
        requires(std::is_trivially_destructible_v<T>)
    {
        ZV_ASSERT_MSG(newSize >= 0, u"newSize >= 0");
        if (newSize < 0) newSize = 0;
        T* newData = Allocate(newSize);
        Release();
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
        T* newData = Allocate(other.m_Size);
        if (newData != nullptr) std::uninitialized_copy_n(other.m_pData, static_cast<size_t>(other.m_Size), newData);
        Release();
        m_pData = newData;
        m_Size = other.m_Size;
    }
    // Storage for size elements, none of them made yet; null for 0.
    static T* Allocate(int size) {
        if (size <= 0) return nullptr;
        return static_cast<T*>(::operator new[](static_cast<size_t>(size) * sizeof(T), std::align_val_t(alignof(T))));
    }
    void Release() {
        if (m_pData == nullptr) return;
        std::destroy_n(m_pData, static_cast<size_t>(m_Size));
        ::operator delete[](m_pData, std::align_val_t(alignof(T)));
        m_pData = nullptr;
    }

    int32_t m_Size = 0;
    T* m_pData = nullptr;
};

}  // namespace Zorv
