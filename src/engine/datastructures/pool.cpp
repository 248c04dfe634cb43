#include "engine/datastructures/pool.h"

#include "engine/platform/memory_pages.h"

// Under the address sanitizer a block the pool does not hand out (the untouched tail from the
// reserve on, and each block from its release to its reuse) is poisoned, so that a use after
// release is reported where it happens instead of reading whatever the block holds next. The
// free-list link inside a released block is written before the block is poisoned and read
// after it is made whole again. Other builds compile the marks to nothing.
#if defined(__SANITIZE_ADDRESS__)
#define ZV_POOL_POISONS_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_POOL_POISONS_BLOCKS 1
#endif
#endif

#ifdef ZV_POOL_POISONS_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace Zorv {

namespace {

void PoisonBlocks([[maybe_unused]] const void* first, [[maybe_unused]] size_t bytes) {
#ifdef ZV_POOL_POISONS_BLOCKS
    if (first != nullptr) ASAN_POISON_MEMORY_REGION(first, bytes);
#endif
}

void UnpoisonBlocks([[maybe_unused]] const void* first, [[maybe_unused]] size_t bytes) {
#ifdef ZV_POOL_POISONS_BLOCKS
    if (first != nullptr) ASAN_UNPOISON_MEMORY_REGION(first, bytes);
#endif
}

}  // namespace

Pool::Pool(uint32_t elementSize) : m_ElementSize(elementSize) {}

Pool::Pool(uint32_t elementSize, uint32_t count) : m_ElementSize(elementSize) {
    Reserve(count);
    m_OwnsBlock = true;
}

Pool::~Pool() {
    ZV_ASSERT_MSG(m_FixedElementCount == 0U, u"m_FixedElementCount == 0U");
    ZV_ASSERT_MSG(m_DynamicElementCount == 0U, u"m_DynamicElementCount == 0U");
    if (m_OwnsBlock) Release();
    ZV_ASSERT_MSG(m_pElements == nullptr, u"m_pElements == NULL");
    ZV_ASSERT_MSG(m_FixedElementMaxCount == 0U, u"m_FixedElementMaxCount == 0U");
    ZV_ASSERT_MSG(m_pFree == nullptr, u"m_pFree == NULL");
}

void Pool::Reserve(uint32_t count) {
    ZV_ASSERT_MSG(m_FixedElementCount == 0U, u"m_FixedElementCount == 0U");
    ZV_ASSERT_MSG(m_FixedElementMaxCount == 0U, u"m_FixedElementMaxCount == 0U");
    ZV_ASSERT_MSG(m_DynamicElementCount == 0U, u"m_DynamicElementCount == 0U");
    ZV_ASSERT_MSG(m_pElements == nullptr, u"m_pElements == NULL");
    ZV_ASSERT_MSG(m_pFree == nullptr, u"m_pFree == NULL");
    // A second reserve would lose the blocks of the first: the first one stays.
    if (m_pElements != nullptr || m_FixedElementMaxCount != 0U) return;
    m_FixedElementMaxCount = count;
    ZV_ASSERT_MSG(m_ElementSize >= sizeof(Node*), u"m_ElementSize >= sizeof(Node*)");
    // A block must hold the free-list link; a smaller element size still gets blocks that can.
    if (m_ElementSize < sizeof(Node*)) m_ElementSize = sizeof(Node*);
    if (count != 0U) {
        m_pElements = static_cast<unsigned char*>(Platform::AllocateLargeArray(static_cast<size_t>(count) * m_ElementSize));
        PoisonBlocks(m_pElements, static_cast<size_t>(count) * m_ElementSize);
    }
    m_pFree = nullptr;
    m_UntouchedIndex = 0;
}

void Pool::Release() {
    // The storage goes back to the system unmarked: whatever is placed there next is addressable.
    UnpoisonBlocks(m_pElements, static_cast<size_t>(m_FixedElementMaxCount) * m_ElementSize);
    Platform::FreeLargeArray(m_pElements, static_cast<size_t>(m_FixedElementMaxCount) * m_ElementSize);
    m_pElements = nullptr;
    m_pFree = nullptr;
    m_FixedElementMaxCount = 0;
    m_FixedElementCount = 0;
    m_UntouchedIndex = 0;
}

bool Pool::Owns(const void* block) const {
    if (m_pElements == nullptr) return false;
    const unsigned char* p = static_cast<const unsigned char*>(block);
    return p >= m_pElements && p < m_pElements + static_cast<size_t>(m_FixedElementMaxCount) * m_ElementSize;
}

void* Pool::Allocate() {
    if (m_FixedElementCount < m_FixedElementMaxCount) {
        ZV_ASSERT_MSG(m_pElements != nullptr, u"m_pElements != NULL");
        if (m_pElements != nullptr) {
            void* block;
            if (m_pFree != nullptr) {
                block = m_pFree;
                UnpoisonBlocks(block, m_ElementSize);
                m_pFree = m_pFree->m_pNext;
            } else {
                block = m_pElements + static_cast<size_t>(m_UntouchedIndex) * m_ElementSize;
                UnpoisonBlocks(block, m_ElementSize);
                ++m_UntouchedIndex;
            }
            ++m_FixedElementCount;
            return block;
        }
    }
    ZV_ASSERT_MSG(m_CanExceedMaxNumElements, u"m_CanExceedMaxNumElements");
    if (m_WarnOnce) {
        m_WarnOnce = false;
        ZV_LOG(u"*** Pool's Allocated Space has been used up.  new / delete is being used as a fallback. ***\n");
    }
    void* block = ::operator new(m_ElementSize);
    ++m_DynamicElementCount;
    return block;
}

void Pool::Free(void* block) {
    if (block == nullptr) return;
    if (Owns(block)) {
        m_pFree = new (block) Node{m_pFree};
        PoisonBlocks(block, m_ElementSize);
        --m_FixedElementCount;
        return;
    }
    ::operator delete(block);
    --m_DynamicElementCount;
}

}  // namespace Zorv
