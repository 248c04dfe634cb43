// A value per experience level from its level-0 value and its increase per level, the
// unread default, and a level outside the table reported yet extrapolated.
#include <gtest/gtest.h>

#include "game/entity/support/ships/experience_level_float_table.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(ExperienceLevelTableTest, EachLevelAddsTheIncreaseToTheStartValue) {
    struct Case {
        ExperienceLevelFloatTable table;
        int level;
        float expected;
    };
    const Case cases[] = {
        {ExperienceLevelFloatTable(), 0, -1.0f},
        {ExperienceLevelFloatTable(), 9, -10.0f},
        {ExperienceLevelFloatTable(100.0f, 25.0f), 0, 100.0f},
        {ExperienceLevelFloatTable(100.0f, 25.0f), 9, 325.0f},
        {ExperienceLevelFloatTable(50.0f, -5.0f), 4, 30.0f},
    };
    Testing::ReportRecorder reports;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.table.GetValueAtLevel(c.level), c.expected) << c.level;
    EXPECT_EQ(reports.CountAsserts(u"iLevel >= 0"), 0);
    EXPECT_EQ(reports.CountAsserts(u"iLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS"), 0);
}

TEST(ExperienceLevelTableTest, ALevelOutsideTheTableIsReportedAndTheLineExtended) {
    const ExperienceLevelFloatTable table(100.0f, 25.0f);
    Testing::ReportRecorder reports;
    EXPECT_FLOAT_EQ(table.GetValueAtLevel(10), 350.0f);
    EXPECT_EQ(reports.CountAsserts(u"iLevel < GameConstants::MAX_NUM_EXPERIENCE_LEVELS"), 1);
    EXPECT_FLOAT_EQ(table.GetValueAtLevel(-1), 75.0f);
    EXPECT_EQ(reports.CountAsserts(u"iLevel >= 0"), 1);
}

}  // namespace
}  // namespace Zorv
