// The array kept beside a list: it holds the list's values in the list's order whatever is
// changed through it (reported pushes and removals) or beside it (pushes, removals, clears,
// sorts, values written over in place and then noted), with values listed twice.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/datastructures/list.h"
#include "engine/datastructures/list_array.h"
#include "engine/datastructures/list_positions.h"

namespace Zorv {
namespace {

using IntList = List<int>;

std::vector<int> Values(const IntList& list) {
    std::vector<int> values;
    for (int v : list) values.push_back(v);
    return values;
}

enum class Change { PushReported, RemoveReported, RemoveAbsentReported, PushBeside, RemoveBeside, ClearBeside, Sort, WriteNoted };

TEST(ListArray, HoldsTheListsValuesInOrderAfterChangesReportedAndBeside) {
    for (int valueRange : {3, 50, 5000}) {
        std::mt19937 random(static_cast<uint32_t>(valueRange) + 7);
        IntList list;
        ListArray<IntList> array;
        for (int step = 0; step < 4000; ++step) {
            const int value = static_cast<int>(random() % static_cast<uint32_t>(valueRange));
            const int pick = static_cast<int>(random() % 100);
            const Change change = pick < 45   ? Change::PushReported
                                  : pick < 80 ? Change::RemoveReported
                                  : pick < 84 ? Change::RemoveAbsentReported
                                  : pick < 89 ? Change::PushBeside
                                  : pick < 93 ? Change::RemoveBeside
                                  : pick < 94 ? Change::ClearBeside
                                  : pick < 97 ? Change::Sort
                                              : Change::WriteNoted;
            const uint32_t before = list.GetChangeCount();
            switch (change) {
                case Change::PushReported:
                    list.PushBack(value);
                    array.Pushed(list, before, value);
                    break;
                case Change::RemoveReported:
                    list.RemoveIfPresent(value);
                    array.Removed(list, before, value);
                    break;
                case Change::RemoveAbsentReported:
                    // A removal that found nothing moves nothing.
                    list.RemoveIfPresent(valueRange + 1);
                    array.Removed(list, before, valueRange + 1);
                    break;
                case Change::PushBeside:
                    list.PushFront(value);
                    break;
                case Change::RemoveBeside:
                    list.RemoveIfPresent(value);
                    break;
                case Change::ClearBeside:
                    list.Clear();
                    break;
                case Change::Sort:
                    list.Sort([](int a, int b) { return a < b; });
                    break;
                case Change::WriteNoted:
                    if (!list.IsEmpty()) {
                        *list.Begin() = value + 1;
                        list.NoteValuesWritten();
                    }
                    break;
            }
            // Asked now and then only, so that several changes come between two questions.
            if (step % 3 == 0) {
                ASSERT_EQ(array.Get(list), Values(list)) << "range " << valueRange << ", step " << step;
            }
        }
        EXPECT_EQ(array.Get(list), Values(list));
    }
}

TEST(ListArray, AReportedChangeOfAnArrayNotYetMadeCopiesTheListAtTheFirstGet) {
    IntList list;
    list.PushBack(4);
    ListArray<IntList> array;
    uint32_t before = list.GetChangeCount();
    list.PushBack(5);
    array.Pushed(list, before, 5);
    EXPECT_EQ(array.Get(list), (std::vector<int>{4, 5}));
    // A report that does not follow the array (two changes since it last saw the list) leaves
    // the copy to the next Get.
    before = list.GetChangeCount();
    list.PushBack(6);
    list.PushBack(7);
    array.Pushed(list, before, 7);
    EXPECT_EQ(array.Get(list), (std::vector<int>{4, 5, 6, 7}));
}

// Removals wait for the next Get and leave together: the first of equal values goes, once
// for each removal, and a value pushed again after its removal stays at the back.
TEST(ListArray, RemovalsBetweenTwoGetsLeaveTogetherTheFirstEqualValueFirst) {
    struct Step {
        bool push;
        int value;
    };
    const std::vector<std::vector<Step>> cases = {
        {{false, 2}},
        {{false, 2}, {false, 2}},
        {{false, 1}, {false, 3}, {false, 2}},
        {{false, 2}, {true, 2}},
        {{true, 9}, {false, 9}, {false, 1}},
        {{false, 1}, {false, 1}, {false, 1}, {false, 2}, {false, 3}},
        {{false, 3}, {true, 3}, {false, 3}, {true, 4}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        IntList list;
        ListArray<IntList> array;
        for (int v : {1, 2, 3, 1, 2, 3, 1}) list.PushBack(v);
        ASSERT_EQ(array.Get(list), Values(list));
        for (const Step& step : cases[c]) {
            const uint32_t before = list.GetChangeCount();
            if (step.push) {
                list.PushBack(step.value);
                array.Pushed(list, before, step.value);
            } else {
                list.RemoveIfPresent(step.value);
                array.Removed(list, before, step.value);
            }
        }
        EXPECT_EQ(array.Get(list), Values(list)) << "case " << c;
        // A change beside the list after noted removals still copies it anew.
        list.PushFront(5);
        EXPECT_EQ(array.Get(list), Values(list)) << "case " << c;
    }
}

TEST(ListPositions, AValueWrittenOverInPlaceIsFoundOnceTheListIsTold) {
    IntList list;
    ListPositions<IntList> positions;
    positions.PushBack(list, 0);
    ASSERT_TRUE(positions.Contains(list, 0));
    // As a saved list's reference resolves in place, then tells the list.
    *list.Begin() = 42;
    list.NoteValuesWritten();
    EXPECT_TRUE(positions.Contains(list, 42));
    EXPECT_FALSE(positions.Contains(list, 0));
    positions.Remove(list, 42);
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace Zorv
