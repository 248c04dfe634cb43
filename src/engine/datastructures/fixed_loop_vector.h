// A ring of at most N elements that keeps the newest ones. It has N + 1 storage slots and
// reduces positions modulo the run-time capacity + 1, so the end position of a full ring
// never equals its begin position. It reads and writes itself: "beginIndex", "currentSize",
// "maxSize", then one "value" entry per element, oldest first, so a ring read back continues
// in the storage slots it left.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/container_archive.h"
#include "engine/datastructures/scratch_element.h"
#include "engine/debug/assert.h"

namespace Zorv {

template <class T, int N>
class FixedLoopVector : public Archivable {
public:
    static_assert(N >= 0, "a ring has a capacity of zero or more");
    static constexpr int MAX_SIZE = N;

    template <class Ring, class Element>
    class IteratorBase {
    public:
        IteratorBase() = default;
        IteratorBase(Ring* vector, int index) : m_pVector(vector), m_Index(index) {}

        Element& operator*() const {
            ZV_ASSERT_MSG(m_Index >= 0, u"m_Index >= 0");
            ZV_ASSERT_MSG(m_Index <= MAX_SIZE, u"m_Index <= MAX_SIZE");
            if (m_pVector == nullptr || m_Index < 0 || m_Index > MAX_SIZE) return Detail::ScratchElement<T>();
            return m_pVector->m_Data[m_Index];
        }
        Element* operator->() const { return &**this; }
        IteratorBase& operator++() {
            ZV_ASSERT_MSG(m_Index != -1, u"m_Index != -1");
            if (m_pVector != nullptr && m_Index != -1) m_Index = m_pVector->Wrap(m_Index + 1);
            return *this;
        }
        bool operator==(const IteratorBase& rhs) const {
            ZV_ASSERT_MSG(m_pVector == rhs.m_pVector, u"m_pVector == rhs.m_pVector");
            return m_Index == rhs.m_Index;
        }
        bool operator!=(const IteratorBase& rhs) const { return !(*this == rhs); }
        int GetIndex() const { return m_Index; }

    private:
        Ring* m_pVector = nullptr;
        int m_Index = -1;
    };
    using Iterator = IteratorBase<FixedLoopVector, T>;
    using ConstIterator = IteratorBase<const FixedLoopVector, const T>;

    FixedLoopVector() = default;

    // Sets the capacity in use and empties the ring. A capacity outside 0 .. N is reported
    // and brought into that range.
    void SetMaxSize(int maxSize) {
        ZV_ASSERT_MSG(maxSize <= MAX_SIZE, u"maxSize <= MAX_SIZE");
        m_MaxSize = maxSize < 0 ? 0 : (maxSize > MAX_SIZE ? MAX_SIZE : maxSize);
        m_BeginIndex = 0;
        m_CurrentSize = 0;
    }
    int Size() const { return m_CurrentSize; }
    int MaxSize() const { return m_MaxSize; }

    void Add(const T& value) {
        ZV_ASSERT_MSG(Size() < MaxSize(), u"Size() < MaxSize()");
        if (Size() >= MaxSize()) return;
        m_Data[Wrap(m_BeginIndex + m_CurrentSize)] = value;
        ++m_CurrentSize;
    }
    // Adds the value; a full ring drops its oldest element for it and answers true.
    bool AddLooping(const T& value) {
        if (m_CurrentSize >= m_MaxSize) {
            m_Data[Wrap(m_BeginIndex + m_CurrentSize)] = value;
            m_BeginIndex = Wrap(m_BeginIndex + 1);
            return true;
        }
        Add(value);
        return false;
    }

    // The i-th oldest element.
    T& operator[](int i) {
        ZV_ASSERT_MSG(i < Size(), u"i < Size()");
        if (i < 0 || i >= Size()) return Detail::ScratchElement<T>();
        return m_Data[Wrap(m_BeginIndex + i)];
    }
    const T& operator[](int i) const { return const_cast<FixedLoopVector&>(*this)[i]; }
    T& Back() {
        ZV_ASSERT_MSG(m_CurrentSize >= 1, u"m_CurrentSize >= 1");
        if (m_CurrentSize < 1) return Detail::ScratchElement<T>();
        return m_Data[Wrap(m_BeginIndex + m_CurrentSize - 1)];
    }

    Iterator Begin() { return Iterator(this, m_BeginIndex); }
    Iterator End() { return Iterator(this, Wrap(m_BeginIndex + m_CurrentSize)); }
    ConstIterator ConstBegin() const { return ConstIterator(this, m_BeginIndex); }
    ConstIterator ConstEnd() const { return ConstIterator(this, Wrap(m_BeginIndex + m_CurrentSize)); }
    Iterator begin() { return Begin(); }
    Iterator end() { return End(); }

    // The storage slot an element lies in (for the archive's slot-exact round trip).
    int GetBeginIndex() const { return m_BeginIndex; }

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }

    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"beginIndex", m_BeginIndex);
        io.Int(u"currentSize", m_CurrentSize);
        io.Int(u"maxSize", m_MaxSize);
        if constexpr (Io::Reading) {
            if (!IsWellFormed()) {
                ReadMalformed(io);
                return;
            }
        }
        for (Iterator it = Begin(); it != End(); ++it) ArchiveElement(io, u"value", *it);
    }

private:
    // Reduces a position into 0 .. m_MaxSize. The arithmetic form gives what stepping by
    // m_MaxSize + 1 would give, in constant time for any position.
    int Wrap(int i) const {
        const int64_t period = static_cast<int64_t>(m_MaxSize) + 1;
        int64_t r = static_cast<int64_t>(i) % period;
        if (r < 0) r += period;
        return static_cast<int>(r);
    }

    bool IsWellFormed() const {
        return m_MaxSize >= 0 && m_MaxSize <= MAX_SIZE && m_BeginIndex >= 0 && m_BeginIndex <= m_MaxSize &&
               m_CurrentSize >= 0 && m_CurrentSize <= m_MaxSize;
    }

    // A ring whose stored sizes do not fit is reported and read as empty. Its values are
    // still read and dropped while their count is one a ring could hold, so that what
    // follows in the archive stays in step; a larger count cannot belong to this ring and
    // fails the archive.
    template <class Io>
    void ReadMalformed(Io& io) {
        Error(u"Ring with beginIndex %d, currentSize %d and maxSize %d does not fit its %d slots.\n", m_BeginIndex,
              m_CurrentSize, m_MaxSize, MAX_SIZE + 1);
        const int storedCount = m_CurrentSize;
        m_MaxSize = m_MaxSize < 0 ? 0 : (m_MaxSize > MAX_SIZE ? MAX_SIZE : m_MaxSize);
        m_BeginIndex = 0;
        m_CurrentSize = 0;
        if (storedCount < 0 || storedCount > MAX_SIZE) {
            io.GetArchive().MarkFailed();
            return;
        }
        for (int i = 0; i < storedCount && !io.GetArchive().HasFailed(); ++i) {
            T scratch{};
            ArchiveElement(io, u"value", scratch);
        }
    }

    int32_t m_BeginIndex = 0;
    int32_t m_CurrentSize = 0;
    int32_t m_MaxSize = 0;
    T m_Data[N + 1]{};
};

}  // namespace Zorv
