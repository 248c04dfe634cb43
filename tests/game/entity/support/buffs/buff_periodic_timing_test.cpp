#include <gtest/gtest.h>

#include "game/entity/support/buffs/buff_periodic_action.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using CountType = BuffPeriodicAction::ActionCountType;

BuffPeriodicAction MakeAction(CountType::Enum countType, float count, float interval) {
    BuffPeriodicAction action;
    action.actionCountType = countType;
    action.actionCount.SetAll(count);
    action.actionIntervalTime.SetAll(interval);
    return action;
}

// The running buff's loop: an update every 0.5 s from the start, at most one performance per
// update. Returns the performances made by the update at each time.
int PerformancesAfter(const BuffPeriodicAction& action, int level, int updates, float step = 0.5f) {
    int count = 0;
    for (int i = 0; i < updates; ++i) {
        if (action.IsDue(level, count, float(i) * step)) ++count;
    }
    return count;
}

TEST(BuffPeriodicTimingTest, FiniteCountTruncates) {
    const BuffPeriodicAction action = MakeAction(CountType::Finite, 2.5f, 1.0f);
    EXPECT_EQ(action.GetActionCount(0), 2);
    EXPECT_FALSE(action.IsFinished(0, 1));
    EXPECT_TRUE(action.IsFinished(0, 2));
    EXPECT_EQ(PerformancesAfter(action, 0, 100), 2);
    // An unknown count type counts as Finite.
    EXPECT_EQ(PerformancesAfter(MakeAction(CountType::Invalid, 3.0f, 0.0f), 0, 100), 3);
    // A level below 0 reads a count of 0: finished at once.
    EXPECT_TRUE(action.IsFinished(-1, 0));
    EXPECT_EQ(PerformancesAfter(action, -1, 10), 0);
}

TEST(BuffPeriodicTimingTest, InfiniteIgnoresTheCount) {
    const BuffPeriodicAction action = MakeAction(CountType::Infinite, 0.0f, 0.0f);
    EXPECT_FALSE(action.IsFinished(0, 1000));
    EXPECT_EQ(PerformancesAfter(action, 0, 20), 20);  // interval 0: once on every update
}

TEST(BuffPeriodicTimingTest, FirstAtOnceThenOneEachInterval) {
    const BuffPeriodicAction action = MakeAction(CountType::Infinite, 0.0f, 1.0f);
    EXPECT_TRUE(action.IsDue(0, 0, 0.0f));
    EXPECT_FALSE(action.IsDue(0, 1, 0.5f));
    EXPECT_TRUE(action.IsDue(0, 1, 1.0f));
    EXPECT_FALSE(action.IsDue(0, 2, 1.5f));
    // Updates at 0, 0.5, ..., 4.5: due at 0, 1, 2, 3 and 4.
    EXPECT_EQ(PerformancesAfter(action, 0, 10), 5);
}

TEST(BuffPeriodicTimingTest, ShortIntervalGivesOnePerformancePerUpdate) {
    // Interval 0.1 with updates every 0.5 s: two performances per second, not ten.
    const BuffPeriodicAction action = MakeAction(CountType::Infinite, 0.0f, 0.1f);
    EXPECT_EQ(PerformancesAfter(action, 0, 10), 10);
    // A step that spans several intervals catches up on the following updates.
    const BuffPeriodicAction slow = MakeAction(CountType::Infinite, 0.0f, 1.0f);
    int count = 0;
    for (float time : {0.0f, 3.0f, 3.5f, 4.0f, 4.5f}) {
        if (slow.IsDue(0, count, time)) ++count;
    }
    EXPECT_EQ(count, 5);  // the ones due at 1, 2, 3 and 4 come one per update from 3 on
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(BuffPeriodicCountersTest, EachDueActionOncePerUpdateCountedWhateverItsTrigger) {
    DynamicVector<BuffPeriodicAction> actions;
    actions.Add(MakeAction(CountType::Finite, 2.0f, 0.0f));    // an "OnChance" whose roll fails
    actions.Add(MakeAction(CountType::Infinite, 0.0f, 1.0f));
    actions.Add(MakeAction(CountType::Infinite, 0.0f, 0.1f));
    actions.Add(MakeAction(CountType::Infinite, 0.0f, 0.0f));  // past the counters: never run
    BuffPeriodicActionCounters counters;
    int acted = 0;
    for (int update = 0; update < 4; ++update) {
        counters.Update(actions, 0, float(update) * 0.5f, [&](const BuffPeriodicAction& action) {
            if (&action == &actions[0]) return;  // the trigger's test did not let it act
            ++acted;
        });
    }
    EXPECT_EQ(counters.GetCount(0), 2);
    EXPECT_EQ(counters.GetCount(1), 2);  // at 0 and 1.0
    EXPECT_EQ(counters.GetCount(2), 4);  // once per update
    EXPECT_EQ(acted, 6);
    ReportRecorder reports;
    EXPECT_EQ(counters.GetCount(3), 0);
    EXPECT_FALSE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
