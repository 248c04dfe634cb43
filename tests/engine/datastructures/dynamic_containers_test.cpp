/*
 * Checks how the heap-backed containers grow, reserve, copy and remove, and what they do when
 * asked for something impossible. Refused calls are expected to report an assert and leave the
 * elements as they were, so these tests check the recorder's count and the contents together.
 * DynamicVector can carry its elements over into a new capacity, while DynamicArray starts afresh
 * on a resize.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/dynamic_vector.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Templated on the second argument so that it also takes the fixed-capacity DynamicVector<int, 0>.
template <int B>
std::vector<int> Contents(const DynamicVector<int, B>& v) {
    return std::vector<int>(v.begin(), v.end());
}

TEST(DynamicVector, GrowsToTwiceTheCapacityPlusOne) {
    DynamicVector<int> v;
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i) {
        v.Add(10 + i);
        capacities.push_back(v.MaxSize());
    }
    // Capacity c grows to 2c + 1, and only when an add finds the vector full: the first add gives
    // 1, the second 3, the fourth 7.
    EXPECT_EQ(capacities, (std::vector<int>{1, 3, 3, 7, 7}));
    EXPECT_EQ(Contents(v), (std::vector<int>{10, 11, 12, 13, 14}));
}

// Adding one of the vector's own elements when the vector is full: growing frees the array
// the value lives in, so the value must have been copied before (caught by the address
// checker otherwise). A class type whose copy reads the freed memory shows it as well.
TEST(DynamicVector, AddOfItsOwnElementWhileFullKeepsTheValue) {
    DynamicVector<int> ints;
    ints.Add(7);  // capacity 1, full
    ints.Add(ints[0]);
    ints.Add(ints[1]);  // capacity 3, full after this one
    ints.Add(ints[2]);
    EXPECT_EQ(Contents(ints), (std::vector<int>{7, 7, 7, 7}));

    DynamicVector<std::vector<int>> lists;
    lists.Add(std::vector<int>{1, 2, 3});
    lists.Add(lists[0]);
    lists.push_back(lists[1]);
    lists.Add(lists[2]);
    ASSERT_EQ(lists.Size(), 4);
    for (int i = 0; i < lists.Size(); ++i) EXPECT_EQ(lists[i], (std::vector<int>{1, 2, 3})) << i;
}

TEST(DynamicVector, FixedCapacityVectorRefusesTheThirdAdd) {
    DynamicVector<int, 0> v;
    // With 0 as second argument the vector does not grow on Add, so its room has to be reserved
    // first. The refused third add still returns a usable pointer, and writing 5 through it must
    // not show in the contents.
    v.Reserve(2, false);
    v.Add(1);
    v.Add(2);
    ReportRecorder reports;
    int* scratch = v.Add(3);
    ASSERT_NE(scratch, nullptr);
    *scratch = 5;
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(v.Size(), 2);
    EXPECT_EQ(v.MaxSize(), 2);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2}));
}

TEST(DynamicVector, ReserveWithAndWithoutKeepingContents) {
    DynamicVector<int> v;
    for (int x : {1, 2, 3}) v.Add(x);
    // Copied before the Reserve below, which drops the elements of v because its second argument
    // is false.
    DynamicVector<int> kept(v);
    v.Reserve(10, false);
    EXPECT_EQ(v.Size(), 0);
    EXPECT_EQ(v.MaxSize(), 10);
    kept.Reserve(10, true);
    EXPECT_EQ(Contents(kept), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kept.MaxSize(), 10);

    ReportRecorder reports;
    // Capacity 0 wins over the request to keep contents: the vector is emptied and Begin becomes
    // null.
    kept.Reserve(0, true);
    EXPECT_EQ(kept.Size(), 0);
    EXPECT_EQ(kept.MaxSize(), 0);
    EXPECT_EQ(kept.Begin(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"newMaxSize >= m_MaxSize"), 0);  // capacity 0 empties
}

TEST(DynamicVector, ShrinkingWithKeepContentsReportsAndKeepsWhatFits) {
    DynamicVector<int> v;
    for (int x : {1, 2, 3, 4, 5}) v.Add(x);
    ReportRecorder reports;
    // Shrinking from five elements to two is reported but carried out; the negative capacity
    // further down is reported and changes nothing.
    v.Reserve(2, true);
    EXPECT_EQ(reports.CountAsserts(u"newMaxSize >= m_MaxSize"), 1);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2}));
    v.Reserve(-1, true);
    EXPECT_EQ(reports.CountAsserts(u"newMaxSize >= 0"), 1);
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 2}));
}

TEST(DynamicVector, CopyKeepsTheSourcesCapacity) {
    DynamicVector<int> v;
    v.Reserve(7, false);
    v.Add(1);
    v.Add(2);
    DynamicVector<int> copy;
    copy.Add(9);
    copy = v;
    EXPECT_EQ(copy.Size(), 2);
    EXPECT_EQ(copy.MaxSize(), 7);
    EXPECT_EQ(Contents(copy), (std::vector<int>{1, 2}));
    // Self-assignment: a copy that released its own array first would have nothing left to copy.
    DynamicVector<int>& self = copy;
    copy = self;
    EXPECT_EQ(Contents(copy), (std::vector<int>{1, 2}));
}

TEST(DynamicVector, FindEraseAndRemove) {
    DynamicVector<int> v;
    for (int x : {3, 1, 3, 2}) v.Add(x);
    EXPECT_EQ(v.Find(3), v.Begin());
    EXPECT_EQ(v.Find(7), v.End());
    EXPECT_TRUE(v.Remove(3));
    EXPECT_FALSE(v.Remove(7));
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 3, 2}));
    // Erasing at End is a harmless no-op that returns End.
    EXPECT_EQ(v.Erase(v.End()), v.End());
    EXPECT_EQ(Contents(v), (std::vector<int>{1, 3, 2}));
}

TEST(DynamicArray, ResizeGivesFreshElements) {
    DynamicArray<int> a;
    a.Resize(3);
    for (int i = 0; i < 3; ++i) a[i] = i + 1;
    // Resizing does not carry values over: all five are 0, not 1, 2, 3, 0, 0.
    a.Resize(5);
    EXPECT_EQ((std::vector<int>(a.begin(), a.end())), (std::vector<int>(5, 0)));
    a.Resize(0);
    EXPECT_EQ(a.Size(), 0);
    EXPECT_EQ(a.begin(), nullptr);

    ReportRecorder reports;
    a.Resize(-4);
    EXPECT_EQ(reports.CountAsserts(u"newSize >= 0"), 1);
    EXPECT_EQ(a.Size(), 0);
    // Even an empty array yields a readable 0 for a bad index, besides the assert.
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
}

}  // namespace
}  // namespace Zorv
