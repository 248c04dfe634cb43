// The positions kept beside a list: a list changed through them ends as the same list changed
// by its own walks, whatever is changed beside them in between (pushes, removals, clears, sorts,
// swaps) and with values listed twice; the values' ranks follow the list's order.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/datastructures/list.h"
#include "engine/datastructures/list_positions.h"

namespace Zorv {
namespace {

using IntList = List<int>;

std::vector<int> Values(const IntList& list) {
    std::vector<int> values;
    for (int v : list) values.push_back(v);
    return values;
}

// The reference: the same change by the list's own walk.
enum class Change { PushThrough, RemoveThrough, PushBeside, RemoveBeside, ClearThrough, ClearBeside, Sort, Swap };

TEST(ListPositions, ChangesThroughAndBesideEndAsTheListsOwnWalks) {
    // Few values, so that many are listed twice and removals of absent values happen too.
    for (int valueRange : {4, 40, 4000}) {
        std::mt19937 random(static_cast<uint32_t>(valueRange));
        IntList indexed;
        IntList reference;
        IntList other;
        ListPositions<IntList> positions;
        for (int step = 0; step < 6000; ++step) {
            const int value = static_cast<int>(random() % static_cast<uint32_t>(valueRange));
            const int pick = static_cast<int>(random() % 100);
            // Mostly changes through the positions; now and then one beside them.
            const Change change = pick < 45   ? Change::PushThrough
                                  : pick < 85 ? Change::RemoveThrough
                                  : pick < 89 ? Change::PushBeside
                                  : pick < 92 ? Change::RemoveBeside
                                  : pick < 93 ? Change::ClearThrough
                                  : pick < 94 ? Change::ClearBeside
                                  : pick < 97 ? Change::Sort
                                              : Change::Swap;
            switch (change) {
                case Change::PushThrough:
                    positions.PushBack(indexed, value);
                    reference.PushBack(value);
                    break;
                case Change::RemoveThrough:
                    positions.Remove(indexed, value);
                    reference.RemoveIfPresent(value);
                    break;
                case Change::PushBeside:
                    indexed.PushBack(value);
                    reference.PushBack(value);
                    break;
                case Change::RemoveBeside:
                    indexed.RemoveIfPresent(value);
                    reference.RemoveIfPresent(value);
                    break;
                case Change::ClearThrough:
                    positions.Clear(indexed);
                    reference.Clear();
                    break;
                case Change::ClearBeside:
                    indexed.Clear();
                    reference.Clear();
                    break;
                case Change::Sort:
                    indexed.Sort([](int a, int b) { return a < b; });
                    reference.Sort([](int a, int b) { return a < b; });
                    break;
                case Change::Swap: {
                    // The other list's values come in; the reference takes a copy of them.
                    IntList copy(other);
                    indexed.Swap(other);
                    reference.Swap(copy);
                    break;
                }
            }
            ASSERT_EQ(Values(indexed), Values(reference)) << "range " << valueRange << ", step " << step;
            ASSERT_EQ(positions.Contains(indexed, value), reference.Contains(value)) << "range " << valueRange << ", step " << step;
            // The ranks grow along the list while no value is listed twice; with one listed
            // twice nothing ranks.
            const std::vector<int> values = Values(indexed);
            const bool twice = std::set<int>(values.begin(), values.end()).size() != values.size();
            ASSERT_EQ(positions.CanRank(indexed), !twice) << "range " << valueRange << ", step " << step;
            uint64_t rank = 0;
            if (twice) {
                ASSERT_FALSE(positions.RankOf(indexed, value, rank));
                continue;
            }
            ASSERT_EQ(positions.RankOf(indexed, value, rank), reference.Contains(value));
            bool first = true;
            uint64_t last = 0;
            for (int listed : values) {
                ASSERT_TRUE(positions.RankOf(indexed, listed, rank));
                ASSERT_TRUE(first || rank > last) << "range " << valueRange << ", step " << step;
                first = false;
                last = rank;
            }
        }
    }
}

TEST(ListPositions, EveryChangeOfTheListsShapeMovesItsChangeCount) {
    IntList list;
    IntList other;
    other.PushBack(9);
    struct Case {
        const char* name;
        void (*change)(IntList&, IntList&);
    };
    const Case cases[] = {
        {"push back", [](IntList& l, IntList&) { l.PushBack(1); }},
        {"push front", [](IntList& l, IntList&) { l.PushFront(2); }},
        {"append", [](IntList& l, IntList& o) { l.Append(o); }},
        {"erase", [](IntList& l, IntList&) { l.Erase(l.Begin()); }},
        {"remove", [](IntList& l, IntList&) { l.RemoveIfPresent(1); }},
        {"sort", [](IntList& l, IntList&) { l.Sort([](int a, int b) { return a > b; }); }},
        {"reverse", [](IntList& l, IntList&) { l.Reverse(); }},
        {"swap", [](IntList& l, IntList& o) { l.Swap(o); }},
        {"assign", [](IntList& l, IntList& o) { l = o; }},
        {"clear", [](IntList& l, IntList&) { l.Clear(); }},
    };
    for (const Case& c : cases) {
        list.PushBack(3);
        list.PushBack(1);
        const uint32_t before = list.GetChangeCount();
        c.change(list, other);
        EXPECT_NE(list.GetChangeCount(), before) << c.name;
    }
}

}  // namespace
}  // namespace Zorv
