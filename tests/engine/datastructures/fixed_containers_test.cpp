/*
 * Checks the containers whose storage is fixed at compile time, above all at their limits. An
 * access or add beyond the bounds reports an assert and is diverted to a scratch element, so
 * callers still get something they can read or write while the real elements stay untouched. The
 * ring is tested through its logical order as well as its begin and end positions, because both
 * have to stay right once it wraps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_loop_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

template <int N>
std::vector<int> Contents(const FixedVector<int, N>& v) {
    return std::vector<int>(v.begin(), v.end());
}
// Goes through operator[], which counts from the oldest element, so the result is independent of
// the slot where the ring begins.
template <int N>
std::vector<int> Contents(FixedLoopVector<int, N>& ring) {
    std::vector<int> out;
    for (int i = 0; i < ring.Size(); ++i) out.push_back(ring[i]);
    return out;
}

TEST(FixedArray, OutOfRangeIndexReportsAndTouchesNothingInside) {
    FixedArray<int, 3> a;
    for (int i = 0; i < 3; ++i) a[i] = i + 1;
    ReportRecorder reports;
    // Each side of the range has its own assert, so the two bad writes count once under each
    // condition.
    a[3] = 99;
    a[-1] = 98;
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
    EXPECT_EQ((std::vector<int>(a.begin(), a.end())), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a[3], 0);  // the scratch element comes back fresh
}

TEST(FixedVector, EraseReturnsThePositionOfTheFollowingElement) {
    FixedVector<int, 9> v;
    v.Add(1);
    v.Add(2);
    v.Add(3);
    // The later elements move down, so the returned position is the erased one, now holding 2.
    // Erasing the last element gives the new End, which must not be dereferenced.
    int* at = v.Erase(v.Begin());
    EXPECT_EQ(at, v.Begin());
    EXPECT_EQ(*at, 2);
    EXPECT_EQ(Contents(v), (std::vector<int>{2, 3}));
    int* afterLast = v.Erase(v.End() - 1);
    EXPECT_EQ(afterLast, v.End());
    EXPECT_EQ(Contents(v), (std::vector<int>{2}));
}

TEST(FixedVector, AddUniqueAndAddIfNotFullRefuseWithNull) {
    FixedVector<int, 3> v;
    v.Add(1);
    v.Add(2);
    v.Add(3);
    FixedVector<int, 9> w;
    w.Add(1);
    w.Add(2);
    w.Add(3);
    EXPECT_EQ(w.AddUnique(2), nullptr);
    EXPECT_EQ(w.Size(), 3);
    ASSERT_NE(w.AddUnique(4), nullptr);
    EXPECT_EQ(w.Size(), 4);

    ReportRecorder reports;
    EXPECT_TRUE(v.IsFull());
    EXPECT_EQ(v.AddIfNotFull(4), nullptr);
    // On a full vector these two methods return null without a report, whereas Add asserts.
    EXPECT_EQ(v.AddUnique(5), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(FixedVector, BoundViolationsStoreNothingAndReport) {
    FixedVector<int, 2> v;
    ReportRecorder reports;
    EXPECT_EQ(v.Erase(v.Begin()), v.End());  // empty
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize > 0"), 1);
    v.Add(1);
    v.Add(2);
    int* extra = v.Add(3);
    ASSERT_NE(extra, nullptr);
    *extra = 7;  // writes into the scratch element, not past the vector
    *v.Add() = 8;
    // One assert for each add beyond the two slots. Reading v[2] afterwards gives 0, not the 7 or
    // 8 written to the scratch element.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2}));
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(reports.CountAsserts(u"i < m_CurrentSize"), 1);
}

TEST(FixedVector, AddWithoutValueKeepsTheSlotsEarlierContents) {
    FixedVector<int, 4> v;
    v.Add(5);
    v.Add(6);
    v.Clear();
    // Clear resets the size but not the slots, so Add without a value hands back the old 5.
    // Callers have to assign the element themselves.
    EXPECT_EQ(*v.Add(), 5);
    EXPECT_EQ(v.Size(), 1);
}

TEST(FixedVector, CopyTakesTheElementsInUseAndRemoveTakesTheFirstEqual) {
    FixedVector<int, 5> v;
    for (int x : {4, 1, 4, 2}) v.Add(x);
    FixedVector<int, 5> copy(v);
    copy.Remove(4);
    EXPECT_EQ(Contents(copy), (std::vector<int>{1, 4, 2}));
    EXPECT_TRUE(copy.Contains(4));
    copy.Remove(4);
    EXPECT_FALSE(copy.Contains(4));
    EXPECT_EQ(Contents(v), (std::vector<int>{4, 1, 4, 2}));
}

TEST(FixedLoopVector, AddLoopingDropsTheOldestAndReusesItsSlot) {
    FixedLoopVector<int, 4> ring;
    ring.SetMaxSize(4);
    for (int x : {1, 2, 3, 4}) ring.Add(x);
    EXPECT_EQ(ring.Size(), 4);
    EXPECT_TRUE(ring.AddLooping(5));
    EXPECT_EQ(Contents(ring), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(ring.Back(), 5);
    EXPECT_EQ(ring.GetBeginIndex(), 1);
    EXPECT_TRUE(ring.AddLooping(6));
    EXPECT_EQ(Contents(ring), (std::vector<int>{3, 4, 5, 6}));
    // 6 went into slot 0, which held 1: the end position is slot 1 now, begin slot 2.
    EXPECT_EQ(ring.GetBeginIndex(), 2);
    // Begin 2 plus four elements is 6, which wraps to 1 over five positions, one more than the
    // capacity. That spare position keeps begin and end apart in a full ring; if they were equal,
    // the range loop below would visit nothing.
    EXPECT_EQ(ring.End().GetIndex(), 1);
    std::vector<int> walked;
    for (int x : ring) walked.push_back(x);
    EXPECT_EQ(walked, (std::vector<int>{3, 4, 5, 6}));
}

TEST(FixedLoopVector, NotFullRingAddLoopingIsAdd) {
    FixedLoopVector<int, 3> ring;
    // The limit is the capacity set here, 2, not the template's 3. AddLooping returns true only
    // when it had to drop an element, here for the third value.
    ring.SetMaxSize(2);
    EXPECT_FALSE(ring.AddLooping(1));
    EXPECT_FALSE(ring.AddLooping(2));
    EXPECT_TRUE(ring.AddLooping(3));
    EXPECT_EQ(Contents(ring), (std::vector<int>{2, 3}));
}

TEST(FixedLoopVector, CapacityZeroRefusesAddAndLoopsInSlotZero) {
    FixedLoopVector<int, 4> ring;
    ring.SetMaxSize(0);
    ReportRecorder reports;
    ring.Add(1);
    EXPECT_EQ(reports.CountAsserts(u"Size() < MaxSize()"), 1);
    EXPECT_EQ(ring.Size(), 0);
    // With no room at all, AddLooping still answers true but keeps nothing, and it adds no assert
    // to the one from Add.
    EXPECT_TRUE(ring.AddLooping(2));
    EXPECT_TRUE(ring.AddLooping(3));
    EXPECT_EQ(ring.Size(), 0);
    EXPECT_EQ(ring.GetBeginIndex(), 0);
    EXPECT_EQ(reports.CountAsserts(u"Size() < MaxSize()"), 1);
}

TEST(FixedLoopVector, OutOfRangeCapacityAndAccessesAreBounded) {
    FixedLoopVector<int, 4> ring;
    ReportRecorder reports;
    // Capacities are clamped: 9 becomes 4 with a report, and -3 becomes 0.
    ring.SetMaxSize(9);
    EXPECT_EQ(reports.CountAsserts(u"maxSize <= MAX_SIZE"), 1);
    EXPECT_EQ(ring.MaxSize(), 4);
    ring.SetMaxSize(-3);
    EXPECT_EQ(ring.MaxSize(), 0);
    ring.SetMaxSize(2);
    EXPECT_EQ(ring.Back(), 0);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize >= 1"), 1);
    ring.Add(4);
    EXPECT_EQ(ring[1], 0);
    EXPECT_EQ(ring[-1], 0);
    // Only ring[1] trips this condition; the index -1 also yields 0 but is not counted here.
    EXPECT_EQ(reports.CountAsserts(u"i < Size()"), 1);
    EXPECT_EQ(ring[0], 4);
}

}  // namespace
}  // namespace Zorv
