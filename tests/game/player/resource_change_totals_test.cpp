// The statistics' resource table: totals by context, the gain and loss contexts of the
// economy details file, and the debug dump's cells.
#include <gtest/gtest.h>

#include "game/player/player_economy.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using RC = ResourceChangeContext;

TEST(ResourceChangeTotalsTest, GainsAndLossesAreBookedByMagnitudeAndSelectedByTheirContextsKind) {
    // Amounts go in with the sign of the change and are kept as magnitudes: the -40 booked for the
    // quest reward reads back as 40.
    ResourceChangeTotals totals;
    totals.Book(Resource::Credits, RC::GainedFromPlanetIncome, 100.0f);
    totals.Book(Resource::Credits, RC::LostToPayForQuestReward, -40.0f);
    // The last context is number 31, the one read back below. Booking -5 here stores 5 of metal
    // without adding a gain or loss context.
    totals.Book(Resource::Metal, ResourceChangeTotals::kContextCount - 1, -5.0f);
    EXPECT_EQ(totals.GetValue(Resource::Credits, RC::GainedFromPlanetIncome), 100.0f);
    EXPECT_EQ(totals.GetValue(Resource::Credits, RC::LostToPayForQuestReward), 40.0f);
    EXPECT_EQ(totals.GetTotal(Resource::Credits, true), 100.0f);
    EXPECT_EQ(totals.GetTotal(Resource::Credits, false), 40.0f);

    ResourceChangeTotals::ContextList gains;
    totals.GetContextsWithGains(true, gains);
    ASSERT_EQ(gains.Size(), 1);
    EXPECT_EQ(gains[0], RC::GainedFromPlanetIncome);
    // The loss rows exist; the savings context 31 is in neither list.
    ResourceChangeTotals::ContextList losses;
    totals.GetContextsWithGains(false, losses);
    ASSERT_EQ(losses.Size(), 1);
    EXPECT_EQ(losses[0], RC::LostToPayForQuestReward);

    // Add accumulates cell by cell, so adding the same totals twice doubles them: 100 becomes 200
    // credits, and the 5 of metal in context 31 becomes 10.
    ResourceChangeTotals team;
    team.Add(totals);
    team.Add(totals);
    EXPECT_EQ(team.GetTotal(Resource::Credits, true), 200.0f);
    EXPECT_EQ(team.GetValue(Resource::Metal, 31), 10.0f);
}

TEST(ResourceChangeTotalsTest, ACellShowsTheValueAndItsShareOrADash) {
    // The share is taken of the resource's total gains: 50 of 50 + 150 is 25%. Metal has nothing
    // booked, so its cell is a dash, which also replaces the text left in the reused string.
    ResourceChangeTotals totals;
    totals.Book(Resource::Credits, RC::GainedFromPlanetIncome, 50.0f);
    totals.Book(Resource::Credits, RC::GainedFromBuff, 150.0f);
    FixedString<256> cell;
    totals.FormatCell(cell, Resource::Credits, RC::GainedFromPlanetIncome);
    EXPECT_EQ(std::u16string(cell.CStr()), u"50         (25%)");
    totals.FormatCell(cell, Resource::Metal, RC::GainedFromPlanetIncome);
    EXPECT_EQ(std::u16string(cell.CStr()), u"-");
}

TEST(ResourceChangeTotalsTest, IndicesOutsideTheTableAreReportedAndReadAsZero) {
    ReportRecorder reports;
    ResourceChangeTotals totals;
    // Resource 3 and context 32 are each one past the end and trip the upper bound, and -1 trips
    // the lower one. Each bad call reports once and still returns zero.
    EXPECT_EQ(totals.GetValue(3, 0), 0.0f);
    EXPECT_EQ(totals.GetValue(0, 32), 0.0f);
    EXPECT_EQ(totals.GetTotal(-1, true), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 2);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
