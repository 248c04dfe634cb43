// The galaxy setup's saved-game fields and the scenario file locations' names.
#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

TEST(GalaxySetup, StartsAsANewGameWithDefaultOptions) {
    GalaxySetup setup;
    EXPECT_TRUE(setup.gameOptions == GameOptions());
    EXPECT_TRUE(setup.savedGameFileName.IsEmpty());
    EXPECT_EQ(setup.savedGameType, GameSaveType::Invalid);
    EXPECT_EQ(setup.savedGameCheckSum, 0);
}

TEST(GalaxyScenarioFileLocation, NamesItsFiveValues) {
    const Char* const names[] = {u"BuiltInSmall", u"BuiltInMedium", u"BuiltInLarge", u"UserGenerated", u"Starloom"};
    ASSERT_EQ(GalaxyScenarioFileLocation::Count, 5);
    for (int i = 0; i < GalaxyScenarioFileLocation::Count; ++i) {
        EXPECT_EQ(std::u16string(GalaxyScenarioFileLocation::ToString(i)), names[i]);
    }
    EXPECT_EQ(std::u16string(GalaxyScenarioFileLocation::ToString(-1)), u"Invalid");
    Testing::ReportRecorder reports;
    EXPECT_EQ(GalaxyScenarioFileLocation::ToString(5), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
