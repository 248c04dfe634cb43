/*
 * Checks the sorting and merging of lists and the random shuffles of vectors and lists. Sorted
 * results are held against std::stable_sort or a written-out order, and emptying a list under a
 * recorder afterwards shows whether its nodes still name it as their owner. The shuffles run on
 * two streams with the same seed, and a further stream counts the draws: one too many or too few
 * would leave the streams in different states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/datastructures/list.h"
#include "engine/datastructures/shuffle.h"
#include "engine/math/random_stream.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

struct SortTestTag {};
using Pair = std::pair<int, char>;
using PairList = List<Pair, ListNodeFactory_Pool<Pair, 64, SortTestTag, 1>>;
using IntList = List<int, ListNodeFactory_Pool<int, 5000, SortTestTag, 1>>;

// Names the same factory as IntList, so that its counters are the ones those lists move.
Pool& IntPool() { return ListNodeFactory_Pool<int, 5000, SortTestTag, 1>::GetPool(); }

std::vector<int> Contents(const IntList& list) {
    std::vector<int> out;
    for (int x : list) out.push_back(x);
    return out;
}

TEST(ListSort, SortsAndKeepsEqualElementsInOrder) {
    IntList list;
    for (int x : {3, 1, 2}) list.PushBack(x);
    list.Sort([](int a, int b) { return a < b; });
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 3}));

    PairList pairs;
    pairs.PushBack({1, 'x'});
    pairs.PushBack({0, 'y'});
    pairs.PushBack({1, 'z'});
    pairs.Sort([](const Pair& a, const Pair& b) { return a.first < b.first; });
    std::vector<Pair> sorted(pairs.begin(), pairs.end());
    // Both 'x' and 'z' have key 1 and the test compares keys only, so 'x' stays ahead because it
    // was pushed first.
    EXPECT_EQ(sorted, (std::vector<Pair>{{0, 'y'}, {1, 'x'}, {1, 'z'}}));
}

TEST(ListSort, LargeSortIsStableAndEveryNodeStaysOwned) {
    IntList list;
    RandomStream random;
    random.Seed(11);
    std::vector<int> expected;
    for (int i = 0; i < 3000; ++i) {
        // Keys with many repeats; the low digits record the insertion order.
        const int value = random.GetRandomIndex(50) * 10000 + i;
        list.PushBack(value);
        expected.push_back(value);
    }
    // Dividing by 10000 leaves the key: key 7 at i = 25 is stored as 70025 and compares as 7. As i
    // stays below 10000, it never spills into the key.
    std::stable_sort(expected.begin(), expected.end(), [](int a, int b) { return a / 10000 < b / 10000; });
    list.Sort([](int a, int b) { return a / 10000 < b / 10000; });
    EXPECT_EQ(Contents(list), expected);
    ReportRecorder reports;
    // The loop moves on by the position Erase returns, because the erased node's own position can
    // no longer be advanced.
    for (IntList::Iterator it = list.Begin(); it != list.End();) it = list.Erase(it);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ListSort, OneElementMakesNoTemporaryLists) {
    IntList list;
    list.PushBack(4);
    const uint32_t inUse = IntPool().GetFixedElementCount();
    // The count sits behind a pointer, so it stays shared however often the sort copies the
    // comparison object.
    struct CountingLess {
        int* calls;
        bool operator()(int a, int b) const {
            ++*calls;
            return a < b;
        }
    };
    int calls = 0;
    list.Sort(CountingLess{&calls});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(IntPool().GetFixedElementCount(), inUse);
    EXPECT_EQ(Contents(list), (std::vector<int>{4}));
}

TEST(ListMerge, MergesAnotherListAndIgnoresItself) {
    IntList a, b;
    for (int x : {1, 4, 6}) a.PushBack(x);
    for (int x : {2, 4, 7}) b.PushBack(x);
    auto less = [](int x, int y) { return x < y; };
    // Merging moves nodes out of the source, so a list given itself has to be left as it is.
    a.Merge(a, less);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 4, 6}));
    a.Merge(b, less);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 4, 4, 6, 7}));
    // The nodes were moved, not copied, which leaves the source empty.
    EXPECT_TRUE(b.IsEmpty());
    // The moved nodes now belong to a: erasing them there passes the owner check.
    ReportRecorder reports;
    a.Clear();
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(Shuffle, SameSeedSameOrderAndOneDrawPerElement) {
    FixedVector<int, 16> source;
    for (int i = 0; i < 16; ++i) source.Add(i);
    RandomStream r1, r2;
    r1.Seed(5);
    r2.Seed(5);
    FixedVector<int, 16> d1, d2;
    Shuffle(r1, d1, source);
    Shuffle(r2, d2, source);
    ASSERT_EQ(d1.Size(), 16);
    EXPECT_TRUE(std::vector<int>(d1.begin(), d1.end()) == std::vector<int>(d2.begin(), d2.end()));
    // Sorting the result back must give 0 to 15 again: no value lost and none doubled.
    std::vector<int> sorted(d1.begin(), d1.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::vector<int>(source.begin(), source.end()));
    RandomStream r3;
    r3.Seed(5);
    for (int i = 0; i < 16; ++i) r3.GetRandomFloat();
    EXPECT_EQ(r1.GetState(), r3.GetState());  // one draw per element

    IntList l1, l2;
    for (int i = 0; i < 9; ++i) {
        l1.PushBack(i);
        l2.PushBack(i);
    }
    // Both streams have made the same 16 draws and are still in step, so the two equal lists must
    // be shuffled alike.
    Shuffle(r1, l1);
    Shuffle(r2, l2);
    EXPECT_EQ(Contents(l1), Contents(l2));
    EXPECT_EQ(l1.Size(), 9);
}

TEST(Shuffle, SingleAndEmpty) {
    RandomStream r, reference;
    r.Seed(7);
    reference.Seed(7);
    FixedVector<int, 9> one, out, none;
    one.Add(42);
    Shuffle(r, out, one);
    EXPECT_EQ(out.Size(), 1);
    EXPECT_EQ(out[0], 42);
    // The target still holds 42 from the shuffle before; an empty source has to clear it, not
    // leave it standing.
    Shuffle(r, out, none);
    EXPECT_TRUE(out.IsEmpty());
    IntList list;
    Shuffle(r, list);
    EXPECT_TRUE(list.IsEmpty());
    list.PushBack(3);
    Shuffle(r, list);
    EXPECT_EQ(Contents(list), (std::vector<int>{3}));
    // Two draws in all: one per single element, none for the empty ones.
    reference.GetRandomFloat();
    reference.GetRandomFloat();
    EXPECT_EQ(r.GetRandomFloat(), reference.GetRandomFloat());
}

}  // namespace
}  // namespace Zorv
