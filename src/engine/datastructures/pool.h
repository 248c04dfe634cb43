// The engine's fixed-block allocator: blocks of one size from one reserved array kept as an
// intrusive free list, with the heap as a fallback once the array is used up (announced once
// per pool). Blocks are raw storage; New and Delete construct and destroy objects in them.
//
// Reserving costs one allocation and touches none of the blocks: the array is handed out in
// address order from an untouched tail, and only blocks that come back are threaded into the
// free list (last freed, first reused). That is the same order as a list threaded in address
// order at reserve time, without walking a million blocks at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/debug/assert.h"

namespace Zorv {

class Pool {
public:
    explicit Pool(uint32_t elementSize);
    Pool(uint32_t elementSize, uint32_t count);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    virtual ~Pool();

    void Reserve(uint32_t count);
    // Frees the reserved array; for owners that reserved after construction.
    void Release();
    void SetCanExceedMaxNumElements(bool canExceed) { m_CanExceedMaxNumElements = canExceed; }

    void* Allocate();
    void Free(void* block);

    template <class T, class... Args>
    T* New(Args&&... args) {
        ZV_ASSERT_MSG(sizeof(T) <= m_ElementSize, u"sizeof(T) <= m_ElementSize");
        void* block = sizeof(T) <= m_ElementSize ? Allocate() : ::operator new(sizeof(T));
        if (sizeof(T) > m_ElementSize) ++m_DynamicElementCount;
        return new (block) T(std::forward<Args>(args)...);
    }
    template <class T>
    void Delete(T* object) {
        ZV_ASSERT_MSG(sizeof(T) <= m_ElementSize, u"sizeof(T) <= m_ElementSize");
        if (object == nullptr) return;
        object->~T();
        Free(object);
    }

    uint32_t GetElementSize() const { return m_ElementSize; }
    uint32_t GetFixedElementCount() const { return m_FixedElementCount; }
    uint32_t GetFixedElementMaxCount() const { return m_FixedElementMaxCount; }
    uint32_t GetDynamicElementCount() const { return m_DynamicElementCount; }
    bool CanExceedMaxNumElements() const { return m_CanExceedMaxNumElements; }
    bool Owns(const void* block) const;

private:
    struct Node {
        Node* m_pNext;
    };

    bool m_OwnsBlock = false;
    bool m_CanExceedMaxNumElements = true;
    uint32_t m_ElementSize;
    uint32_t m_FixedElementCount = 0;
    uint32_t m_FixedElementMaxCount = 0;
    uint32_t m_DynamicElementCount = 0;
    unsigned char* m_pElements = nullptr;
    Node* m_pFree = nullptr;          // blocks handed back, last freed first
    uint32_t m_UntouchedIndex = 0;    // first block of the array never handed out
    bool m_WarnOnce = true;
};

}  // namespace Zorv
