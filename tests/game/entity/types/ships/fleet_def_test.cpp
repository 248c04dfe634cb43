/*
 * Checks how a fleet definition is read from text and written back: the sample file has to survive
 * a round trip, and the cohesion range has to convert between name and number both ways.
 */
#include "game/entity/types/ships/fleet_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(FleetDef, SampleRoundTrips) { ExpectSampleRoundTrips("Fleet"); }

TEST(FleetDef, CohesionRangeNames) {
    struct Case {
        const char* name;
        int expected;
        const char* written;
        int reports;
    };
    // Names match by exact case: "far" gives -1 with one error report and is written back as
    // "Invalid", while the name "Invalid" gives the same -1 without a report.
    const Case cases[] = {
        {"Far", 2, "Far", 0}, {"None", 0, "None", 0}, {"Invalid", -1, "Invalid", 0}, {"far", -1, "Invalid", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ReportRecorder reports;
        auto def = LoadDefinitionAs<FleetDef>(
            folder, "Fleet.entity", TextHeader() + "entityType \"Fleet\"\ndefaultCohesionRange \"" + c.name + "\"\n");
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->fleet.defaultCohesionRange, c.expected);
        EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert"), c.reports);
        EXPECT_EQ(WriteDefinitionText(folder, *def),
                  std::string("entityType \"Fleet\"\ndefaultCohesionRange \"") + c.written + "\"\n");
    }
    // No case above expects Near, so a load that skipped the key would fail them.
    EXPECT_EQ(FleetDef().fleet.defaultCohesionRange, CohesionRange::Near);
}

}  // namespace
}  // namespace Zorv::Testing
