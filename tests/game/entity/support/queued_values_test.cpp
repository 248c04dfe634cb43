// Values with queued changes as the simulation and the user interface see them.
#include <gtest/gtest.h>

#include "game/core/simulation_debug_values.h"
#include "game/entity/support/queued_values.h"

namespace Zorv {
namespace {

// Checks how a base value and its queued changes combine for the two viewers, the user interface
// and the simulation. The tests build a queue, set the shared force toggle and ask for the value
// once per context. Queued ints are summed onto the base and the last queued bool replaces it, but
// only for the user interface and only while the toggle is off.
DynamicVector<int> Ints(std::initializer_list<int> values) {
    DynamicVector<int> queue;
    for (int v : values) queue.Add(v);
    return queue;
}

DynamicVector<bool> Bools(std::initializer_list<bool> values) {
    DynamicVector<bool> queue;
    for (bool v : values) queue.Add(v);
    return queue;
}

class QueuedValues : public testing::Test {
protected:
    // The toggle outlives a single test, so it is reset even after a failed one; the last test
    // relies on finding it off.
    ~QueuedValues() override { GetForceShowSimulationValuesToggle().value = false; }
};

TEST_F(QueuedValues, QueuedIntsAddUpInTheUserInterfaceOnly) {
    struct Case {
        DynamicVector<int> queue;
        int base;
        bool force;
        int ui;
        int simulation;
    };
    // With a queue of 1, 1 on base 2 the interface reads 4, or 2 when forced. The last row gives 1
    // - 4 = -3: the sum is not held at zero.
    const Case cases[] = {
        {Ints({1, 1}), 2, false, 4, 2},
        {Ints({1, 1}), 2, true, 2, 2},
        {Ints({}), 5, false, 5, 5},
        {Ints({1, -1}), 3, false, 3, 3},
        {Ints({-4}), 1, false, -3, 1},
    };
    for (const Case& c : cases) {
        GetForceShowSimulationValuesToggle().value = c.force;
        EXPECT_EQ(GetValueWithQueuedInts(c.queue, c.base, UISimulationContext::UI), c.ui);
        EXPECT_EQ(GetValueWithQueuedInts(c.queue, c.base, UISimulationContext::Simulation), c.simulation);
    }
}

TEST_F(QueuedValues, TheNewestQueuedBoolReplacesTheValue) {
    struct Case {
        DynamicVector<bool> queue;
        bool base;
        bool force;
        bool ui;
    };
    // The first two rows hold the same values in opposite order, so only taking the last entry
    // satisfies both. The forced row ignores its queued false and keeps the base true.
    const Case cases[] = {
        {Bools({true, false}), false, false, false},
        {Bools({false, true}), false, false, true},
        {Bools({}), true, false, true},
        {Bools({false}), true, true, true},
    };
    for (const Case& c : cases) {
        GetForceShowSimulationValuesToggle().value = c.force;
        EXPECT_EQ(GetValueWithQueuedBools(c.queue, c.base, UISimulationContext::UI), c.ui);
        // The simulation result is the base in each row, so the cases need no column for it.
        EXPECT_EQ(GetValueWithQueuedBools(c.queue, c.base, UISimulationContext::Simulation), c.base);
    }
}

TEST_F(QueuedValues, TheToggleIsOffAndNamedAsTheMenuShowsIt) {
    BoolDebugMenuItem& toggle = GetForceShowSimulationValuesToggle();
    EXPECT_FALSE(toggle.value);
    EXPECT_EQ(std::u16string(toggle.label), u"Force show simulation values");
    toggle.Activate(true);
    EXPECT_TRUE(toggle.value);
}

}  // namespace
}  // namespace Zorv
