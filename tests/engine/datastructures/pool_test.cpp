/*
 * Drives a pool with a fixed reserve through filling, overflow, giving back and misuse. Blocks
 * come from one array until it is full and from the heap after that; separate counters for the two
 * show where a block came from. Each test makes its own pool, so its counts start at zero. Blocks
 * are given back before the pool goes out of scope, since a pool destroyed with array blocks still
 * out reports it, which one test provokes on purpose.
 */
#include <gtest/gtest.h>

#include "engine/datastructures/pool.h"
#include "support/poisoned_memory.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// This has to match the pool's message character for character, double spaces and line break
// included, or the counts find nothing.
const char16_t kPoolWarning[] =
    u"*** Pool's Allocated Space has been used up.  new / delete is being used as a fallback. ***\n";

TEST(Pool, OverflowGoesToTheHeapWithOneWarning) {
    ReportRecorder reports;
    Pool pool(16, 1);
    void* first = pool.Allocate();
    EXPECT_TRUE(pool.Owns(first));
    void* second = pool.Allocate();
    void* third = pool.Allocate();
    EXPECT_FALSE(pool.Owns(second));
    EXPECT_FALSE(pool.Owns(third));
    EXPECT_EQ(pool.GetFixedElementCount(), 1U);
    EXPECT_EQ(pool.GetDynamicElementCount(), 2U);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, kPoolWarning), 1);
    // Overflow is allowed unless it is switched off, so it brings the warning but no assertion.
    EXPECT_TRUE(reports.Asserts().empty());

    // Free has to tell heap blocks from array blocks: these two lower only the dynamic count, and
    // the array block below lowers only the fixed one.
    pool.Free(second);
    pool.Free(third);
    EXPECT_EQ(pool.GetDynamicElementCount(), 0U);
    pool.Free(first);
    EXPECT_EQ(pool.GetFixedElementCount(), 0U);
    EXPECT_EQ(pool.Allocate(), first);  // the freed array block heads the free list
    pool.Free(first);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, kPoolWarning), 1);
}

TEST(Pool, BlocksComeInAddressOrderAndAreReusedLastFreedFirst) {
    Pool pool(32, 4);
    unsigned char* a = static_cast<unsigned char*>(pool.Allocate());
    unsigned char* b = static_cast<unsigned char*>(pool.Allocate());
    unsigned char* c = static_cast<unsigned char*>(pool.Allocate());
    EXPECT_EQ(b, a + 32);
    EXPECT_EQ(c, a + 64);
    // The freed blocks form a stack: a goes on first, then c on top, so c comes back before a.
    // Only when the stack is empty does the pool cut a fresh block, at 3 * 32 = 96 bytes.
    pool.Free(a);
    pool.Free(c);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), a + 96);  // then the array's last block, never handed out before
    EXPECT_EQ(pool.GetFixedElementCount(), 4U);
    for (unsigned char* p : {a, b, c, a + 96}) pool.Free(p);
}

TEST(Pool, ReserveOfZeroSendsTheFirstAllocationToTheHeap) {
    ReportRecorder reports;
    Pool pool(8, 0);
    void* block = pool.Allocate();
    EXPECT_EQ(pool.GetDynamicElementCount(), 1U);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, kPoolWarning), 1);
    pool.Free(block);
}

TEST(Pool, ForbiddenOverflowIsReportedEveryTimeButStillServed) {
    ReportRecorder reports;
    Pool pool(8, 1);
    pool.SetCanExceedMaxNumElements(false);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    EXPECT_NE(b, nullptr);
    EXPECT_NE(c, nullptr);
    // The assertion comes once for b and once for c, while the warning stays at one for the pool's
    // lifetime.
    EXPECT_EQ(reports.CountAsserts(u"m_CanExceedMaxNumElements"), 2);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, kPoolWarning), 1);
    for (void* p : {a, b, c}) pool.Free(p);
}

TEST(Pool, MisuseIsReported) {
    ReportRecorder reports;
    {
        // A free block stores the link to the next one in its own bytes, and four bytes are too
        // few for a pointer on a 64-bit platform.
        Pool tiny(4);
        tiny.Reserve(2);
        EXPECT_EQ(reports.CountAsserts(u"m_ElementSize >= sizeof(Node*)"), 1);
        void* block = tiny.Allocate();  // still a block that can hold the free-list link
        tiny.Free(block);
        tiny.Reserve(3);  // a second reserve keeps the first array
        EXPECT_EQ(reports.CountAsserts(u"m_FixedElementMaxCount == 0U"), 1);
        EXPECT_EQ(tiny.GetFixedElementMaxCount(), 2U);
        tiny.Release();
    }
    // Counted after the pool is gone, so it covers the second reserve, the release and the
    // destructor together.
    EXPECT_TRUE(reports.CountAsserts(u"m_pElements == NULL") == 1);
    reports.Clear();
    {
        Pool pool(16, 4);
        // Both blocks are left out on purpose. The destructor reports once for the array, not once
        // per block, and the untouched heap count raises nothing.
        pool.Allocate();
        pool.Allocate();
    }
    EXPECT_EQ(reports.CountAsserts(u"m_FixedElementCount == 0U"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_DynamicElementCount == 0U"), 0);
}

TEST(Pool, NewAndDeleteConstructAndDestroyInBlocks) {
    // The counter goes up in the constructor and down in the destructor, so it shows whether New
    // and Delete run them rather than only moving raw blocks.
    struct Counted {
        explicit Counted(int* counter) : m_Counter(counter) { ++*m_Counter; }
        virtual ~Counted() { --*m_Counter; }
        int* m_Counter;
    };
    int alive = 0;
    Pool pool(sizeof(Counted), 2);
    Counted* a = pool.New<Counted>(&alive);
    Counted* b = pool.New<Counted>(&alive);
    Counted* c = pool.New<Counted>(&alive);  // from the heap
    EXPECT_EQ(alive, 3);
    // The heap block goes back between the two array blocks, so the order of deletion need not
    // follow the order of creation.
    pool.Delete(a);
    pool.Delete(c);
    pool.Delete(b);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(pool.GetFixedElementCount(), 0U);
    EXPECT_EQ(pool.GetDynamicElementCount(), 0U);
}

// Under the address sanitizer a block is addressable only while it is handed out: the untouched
// tail and every given-back block are poisoned, and a reused block is whole again. A heap
// block of a full pool is the sanitizer's own to watch.
TEST(Pool, OnlyTheBlocksHandedOutAreAddressableUnderTheSanitizer) {
    if (!Testing::kPoolsPoisonReleasedBlocks) GTEST_SKIP() << "a build without the address sanitizer";
    Pool pool(32, 3);
    unsigned char* a = static_cast<unsigned char*>(pool.Allocate());
    // Only an address is computed here: the second block of the array, which has not been handed
    // out.
    unsigned char* untouched = a + 32;
    EXPECT_TRUE(Testing::IsPoisoned(untouched));
    EXPECT_FALSE(Testing::IsPoisoned(a));
    EXPECT_FALSE(Testing::IsPoisoned(a + 31));
    pool.Free(a);
    EXPECT_TRUE(Testing::IsPoisoned(a));
    EXPECT_TRUE(Testing::IsPoisoned(a + 31));
    unsigned char* again = static_cast<unsigned char*>(pool.Allocate());
    ASSERT_EQ(again, a);
    EXPECT_FALSE(Testing::IsPoisoned(again));
    EXPECT_FALSE(Testing::IsPoisoned(again + 31));
    // Reading a given-back block is reported where it happens.
    pool.Free(again);
    // The death test runs the read in a child process, so this one carries on. The volatile access
    // keeps the compiler from dropping a read whose value is unused.
    EXPECT_DEATH({ [[maybe_unused]] volatile unsigned char byte = *(static_cast<volatile unsigned char*>(a) + 8); },
                 "use-after-poison");
}

}  // namespace
}  // namespace Zorv
