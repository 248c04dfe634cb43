#include "engine/datastructures/pool.h"

#include "engine/platform/memory_pages.h"

namespace Zorv {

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
    }
    m_pFree = nullptr;
    m_UntouchedIndex = 0;
}

void Pool::Release() {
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
                m_pFree = m_pFree->m_pNext;
            } else {
                block = m_pElements + static_cast<size_t>(m_UntouchedIndex) * m_ElementSize;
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
        --m_FixedElementCount;
        return;
    }
    ::operator delete(block);
    --m_DynamicElementCount;
}

}  // namespace Zorv
