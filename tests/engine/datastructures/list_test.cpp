/*
 * Exercises the list through its public calls and checks the outcome against plain vectors, the
 * counters of the node pool and the assertions a recorder caught. Lists are built by Make or by
 * pushes, changed, and read back by Contents. Lists with the same factory type draw on one shared
 * pool, so a count read there covers every such list alive at that moment; the tests therefore
 * compare with an earlier count or first require an empty pool. A ReportRecorder has to exist
 * before the call whose assertion is counted.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/datastructures/algorithm_library.h"
#include "engine/datastructures/list.h"
#include "engine/datastructures/list_sort_order.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// A tag makes the factory a type of its own, even where element type and size match another
// test's. In an unnamed namespace no other file can name it, so nothing else fills these pools.
struct ListTestTag {};
struct EffectTag {};
using IntList = List<int, ListNodeFactory_Pool<int, 100, ListTestTag, 1>>;
using EffectList = List<void*, ListNodeFactory_Pool<void*, 1000, EffectTag, 0>>;

template <class L>
std::vector<int> Contents(const L& list) {
    std::vector<int> out;
    for (int x : list) out.push_back(x);
    return out;
}
IntList Make(std::initializer_list<int> values) {
    IntList list;
    for (int x : values) list.PushBack(x);
    return list;
}
// The arguments must repeat those of IntList exactly; a different number or tag would name another
// pool, whose counters these lists never move.
Pool& IntPool() { return ListNodeFactory_Pool<int, 100, ListTestTag, 1>::GetPool(); }

TEST(List, NewListHoldsOnlyItsSentinel) {
    const uint32_t before = IntPool().GetFixedElementCount();
    {
        IntList list;
        EXPECT_EQ(list.Size(), 0);
        EXPECT_TRUE(list.Begin() == list.End());
        // An empty list already takes one node, its sentinel, and gives it back when it is
        // destroyed.
        EXPECT_EQ(IntPool().GetFixedElementCount(), before + 1);
    }
    EXPECT_EQ(IntPool().GetFixedElementCount(), before);
    // The reserve is one above the 100 in the type, so a single list can hold 100 values beside
    // its sentinel.
    EXPECT_EQ(IntPool().GetFixedElementMaxCount(), 101U);
}

TEST(List, PushEraseAndPositions) {
    IntList list;
    list.PushBack(1);
    list.PushBack(2);
    list.PushFront(0);
    EXPECT_EQ(Contents(list), (std::vector<int>{0, 1, 2}));
    IntList::Iterator next = list.Erase(list.Begin());
    EXPECT_EQ(*next, 1);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
    // Erasing the end position takes nothing out and returns the first element's position; the
    // sentinel has to stay as long as the list lives.
    EXPECT_TRUE(list.Erase(list.End()) == list.Begin());
    EXPECT_EQ(list.Size(), 2);
}

TEST(List, AddUniqueContainsAndRemove) {
    IntList list = Make({0, 1, 2});
    // A value already listed gives a null result instead of a new element, so the length stays 3.
    EXPECT_EQ(list.AddUnique(1), nullptr);
    EXPECT_EQ(list.Size(), 3);
    EXPECT_TRUE(list.Contains(2));
    ReportRecorder reports;
    // Remove expects a listed value and reports the absent 7. RemoveIfPresent takes the same 7
    // silently, and removing the listed 1 is no error, so the total stays at one report.
    list.Remove(7);
    EXPECT_EQ(reports.CountAsserts(u"i != End()"), 1);
    list.RemoveIfPresent(7);
    list.Remove(1);
    EXPECT_EQ(reports.Asserts().size(), 1U);
    EXPECT_EQ(Contents(list), (std::vector<int>{0, 2}));
    EXPECT_TRUE(Algorithm::Find(list.Begin(), list.End(), 2) == list.GetIteratorAt(1));
}

TEST(List, GetIteratorAt) {
    IntList list = Make({0, 1, 2});
    EXPECT_EQ(*list.GetIteratorAt(2), 2);
    EXPECT_EQ(*list.GetIteratorAt(-1), 0);
    ReportRecorder reports;
    // One step past each bound: 3 equals the size and falls back to the end, -2 falls back to the
    // first element, and each fails only its own assertion. The -1 above is still within the
    // accepted range.
    EXPECT_TRUE(list.GetIteratorAt(3) == list.End());
    EXPECT_TRUE(list.GetIteratorAt(-2) == list.Begin());
    EXPECT_EQ(reports.CountAsserts(u"index < Size()"), 1);
    EXPECT_EQ(reports.CountAsserts(u"index >= -1"), 1);
}

TEST(List, AssignmentCopyAndReverse) {
    IntList a = Make({0, 1, 2});
    IntList b = Make({7, 8});
    // The alias turns the next line into a self-assignment. An assignment that emptied its target
    // before copying would have nothing left to copy.
    IntList& self = a;
    a = self;
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2}));
    b = a;
    EXPECT_EQ(Contents(b), (std::vector<int>{0, 1, 2}));
    IntList c(a);
    c.Reverse();
    EXPECT_EQ(Contents(c), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1, 2}));
}

TEST(List, AppendingAListToItselfDoublesItOnce) {
    IntList a = Make({1, 2});
    // New nodes go in before the end that the copying walks towards, so the source must count as
    // the two elements present at the start; otherwise the walk would never finish.
    a.Append(a);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 1, 2}));
    // The source range spans the insertion point: 1 and 2 go in before index 1, giving 1, then 1
    // 2, then the old 2 1 2. The copy of 1 lands inside the range being read and must not be
    // copied again.
    a.Insert(a.GetIteratorAt(1), a.Begin(), a.GetIteratorAt(2));
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 1, 2, 2, 1, 2}));
}

TEST(List, PositionsOfAnotherListAreRefused) {
    IntList a = Make({1, 2});
    IntList b = Make({3});
    ReportRecorder reports;
    // An end position has an owner too, so b.End() is refused just as b.Begin() is in the erase
    // below; together they make the two reports.
    a.Insert(b.End(), b.Begin(), b.End());
    a.Erase(b.Begin());
    EXPECT_EQ(reports.CountAsserts(u"where.GetInternalNodePtr()->m_pOwnerList == this"), 2);
    // Here the target is valid but the range starts in one list and ends in the other. A walk from
    // a.Begin() would never meet b.End(), so the ends are compared before anything is copied.
    a.Insert(a.End(), a.Begin(), b.End());
    EXPECT_EQ(reports.CountAsserts(
                  u"srcBegin.GetInternalNodePtr()->m_pOwnerList == srcEnd.GetInternalNodePtr()->m_pOwnerList"),
              1);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Contents(b), (std::vector<int>{3}));
    IntList::Iterator unset;
    EXPECT_EQ(*unset, 0);
    EXPECT_EQ(reports.CountAsserts(u"m_pNode != NULL"), 1);
}

TEST(List, SwapKeepsEveryNodeWithTheListThatHoldsIt) {
    IntList a = Make({1, 2});
    IntList b = Make({3});
    a.Swap(b);
    EXPECT_EQ(Contents(a), (std::vector<int>{3}));
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 2}));
    ReportRecorder reports;
    // Erase accepts only nodes whose owner is the list it is called on. Had the swap left the old
    // owners in place, both erasures would be reported and refused.
    b.Erase(b.GetIteratorAt(1));
    a.Erase(a.Begin());
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Contents(b), (std::vector<int>{1}));
    EXPECT_TRUE(a.IsEmpty());
}

TEST(List, HeapFactoryList) {
    List<float> floats;
    floats.PushBack(1.5f);
    floats.PushFront(0.5f);
    List<float> copy(floats);
    EXPECT_EQ(copy.Size(), 2);
    EXPECT_EQ(*copy.Begin(), 0.5f);
}

TEST(List, FullReserveOfAnEffectListContinuesOnTheHeapWithReports) {
    Pool& pool = ListNodeFactory_Pool<void*, 1000, EffectTag, 0>::GetPool();
    // The exact counts below hold only while no other effect list is alive.
    ASSERT_EQ(pool.GetFixedElementCount(), 0U);
    ReportRecorder reports;
    {
        EffectList list;  // its sentinel is the first of the 1001 reserved nodes
        for (int i = 0; i < 1000; ++i) list.PushBack(nullptr);
        EXPECT_EQ(pool.GetFixedElementCount(), 1001U);
        EXPECT_TRUE(reports.IsEmpty());
        // The sentinel and 1000 values fill the reserve, so these two pushes go to the heap. Each
        // raises the assertion, but the warning is logged just once.
        list.PushBack(nullptr);
        list.PushBack(nullptr);
        EXPECT_EQ(pool.GetDynamicElementCount(), 2U);
        EXPECT_EQ(reports.CountAsserts(u"m_CanExceedMaxNumElements"), 2);
        EXPECT_EQ(reports.Logs().size(), 1U);
        EXPECT_EQ(list.Size(), 1002);
    }
    EXPECT_EQ(pool.GetFixedElementCount(), 0U);
    EXPECT_EQ(pool.GetDynamicElementCount(), 0U);
}

TEST(Algorithm, CopyIfAndNeighbours) {
    IntList source = Make({1, 2, 3, 4, 5, 6});
    IntList even;
    Algorithm::CopyIf(source.Begin(), source.End(), &even, [](int x) { return x % 2 == 0; });
    EXPECT_EQ(Contents(even), (std::vector<int>{2, 4, 6}));

    auto isOdd = [](int x) { return x % 2 == 1; };
    IntList::Iterator before, after;
    Algorithm::FindNeighbours(source, 3, isOdd, before, after);
    EXPECT_EQ(*before, 1);
    EXPECT_EQ(*after, 5);
    // The neighbours run in a circle over the elements passing the test, here 1, 3 and 5, and
    // leave out the value asked about.
    Algorithm::FindNeighbours(source, 1, isOdd, before, after);
    EXPECT_EQ(*before, 5);  // wraps round to the last passing element
    EXPECT_EQ(*after, 3);
    Algorithm::FindNeighbours(source, 2, [](int x) { return x > 9; }, before, after);
    EXPECT_TRUE(before == source.End());
    EXPECT_TRUE(after == source.End());
}

// The vector sort in the list's order: the same result and the same calls of the test, in
// the same order, as the list's own sort, for tests that order strictly and for tests that
// do not (yes both ways, or a cycle), over lengths across several bins.
TEST(List, TheVectorSortInListOrderMakesTheListSortsCallsAndOrder) {
    using Heap = List<std::pair<int, int>, ListNodeFactory_Dumb<std::pair<int, int>>>;
    using Item = std::pair<int, int>;  // (key, place in the input)
    struct Case {
        const char* name;
        bool (*before)(const Item&, const Item&);
    };
    // The last four tests give no usable order or none at all: in the cycle, key 0 goes before 1,
    // 1 before 2 and 2 before 0. A standard sort may not be given such tests, so the two sorts can
    // only be held against each other.
    const Case cases[] = {
        {"strict by key", [](const Item& a, const Item& b) { return a.first < b.first; }},
        {"descending by key", [](const Item& a, const Item& b) { return a.first > b.first; }},
        // Key 0 goes first whatever it meets, as the later of two titans does.
        {"yes both ways for key 0", [](const Item& a, const Item& b) { return a.first == 0 || (b.first != 0 && a.first < b.first); }},
        {"a cycle of three keys", [](const Item& a, const Item& b) { return (a.first + 1) % 3 == b.first % 3; }},
        {"always", [](const Item&, const Item&) { return true; }},
        {"never", [](const Item&, const Item&) { return false; }},
    };
    uint32_t seed = 12345u;
    for (const Case& c : cases) {
        for (int size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 33, 64, 100}) {
            std::vector<Item> items;
            Heap list;
            for (int i = 0; i < size; ++i) {
                // Unsigned arithmetic wraps and the seed is fixed, so each run sees the same
                // inputs. Five keys make repeats certain from six items on, and the place in the
                // input tells equal keys apart.
                seed = seed * 1664525u + 1013904223u;
                items.emplace_back(static_cast<int>((seed >> 16) % 5), i);
                list.PushBack(items.back());
            }
            std::vector<std::pair<Item, Item>> listCalls, vectorCalls;
            list.Sort([&](const Item& a, const Item& b) {
                listCalls.emplace_back(a, b);
                return c.before(a, b);
            });
            SortInListOrder(items, [&](const Item& a, const Item& b) {
                vectorCalls.emplace_back(a, b);
                return c.before(a, b);
            });
            std::vector<Item> sorted;
            for (const Item& item : list) sorted.push_back(item);
            EXPECT_EQ(items, sorted) << c.name << ", " << size << " items";
            EXPECT_EQ(vectorCalls, listCalls) << c.name << ", " << size << " items";
        }
    }
}

}  // namespace
}  // namespace Zorv
