// The galaxy setup's saved-game fields and the scenario file locations' names.
#include <gtest/gtest.h>

#include <string>

#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_setup.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/scenario_fixtures.h"

namespace Zorv {
namespace {

TEST(GalaxySetup, StartsAsANewGameWithDefaultOptions) {
    GalaxySetup setup;
    EXPECT_TRUE(setup.gameOptions == GameOptions());
    EXPECT_TRUE(setup.savedGameFileName.IsEmpty());
    EXPECT_EQ(setup.savedGameType, GameSaveType::Invalid);
    EXPECT_EQ(setup.savedGameCheckSum, 0);
}

// Follows one setup through the whole path: written to text, read into a second setup, then handed
// out by GetScenario.
TEST(GalaxySetup, ARandomScenarioIsStoredAfterItsSwitchAndGivenAsTheGalaxysScenario) {
    Testing::HeadlessGame game;
    GalaxySetup setup;
    setup.useRandomScenario = true;
    setup.randomScenario.useRandomGenerator = true;
    setup.randomScenario.randomizerParams = Testing::MakeRandomizerParams();
    setup.randomScenario.planetBonusDensity = 0.75f;
    setup.scenarioFileName = u"Unused";
    EXPECT_TRUE(Testing::RecordRoundTrips(setup));
    const std::string text = Testing::TextOf(setup);
    // The line break makes the match end its line; the search is case-sensitive, so
    // useRandomScenario cannot match.
    const size_t at = text.find("randomScenario\n");
    ASSERT_NE(at, std::string::npos);
    // A missing switch fails here too, since npos is the largest size_t.
    EXPECT_LT(text.find("useRandomScenario"), at);
    EXPECT_LT(at, text.find("scenarioFileName"));
    GalaxySetup back;
    ASSERT_TRUE(Testing::ReadRecordFromText(back, text));
    EXPECT_EQ(back.randomScenario.randomizerParams.stars.Size(), 2);

    GalaxyScenario out;
    back.GetScenario(out);
    EXPECT_TRUE(out.useRandomGenerator);
    // 0.75 is exact in binary, so plain equality holds after the trip through text.
    EXPECT_EQ(out.planetBonusDensity, 0.75f);
    // Neither a random scenario nor a location: reported, the scenario untouched.
    Testing::ReportRecorder reports;
    GalaxySetup none;
    GalaxyScenario untouched;
    // A value set beforehand shows whether GetScenario writes to its output when it has no source.
    untouched.planetBonusDensity = 3.0f;
    none.GetScenario(untouched);
    EXPECT_EQ(untouched.planetBonusDensity, 3.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(GalaxyScenarioFileLocation, NamesItsFiveValues) {
    const Char* const names[] = {u"BuiltInSmall", u"BuiltInMedium", u"BuiltInLarge", u"UserGenerated", u"Starloom"};
    // Stops the test on a mismatch, because the loop indexes names up to Count and a sixth value
    // would read past the array.
    ASSERT_EQ(GalaxyScenarioFileLocation::Count, 5);
    for (int i = 0; i < GalaxyScenarioFileLocation::Count; ++i) {
        // Wrapped in a string so that the characters are compared, not the pointers.
        EXPECT_EQ(std::u16string(GalaxyScenarioFileLocation::ToString(i)), names[i]);
    }
    EXPECT_EQ(std::u16string(GalaxyScenarioFileLocation::ToString(-1)), u"Invalid");
    Testing::ReportRecorder reports;
    // 5 equals Count, the first value past the end: unlike -1 it has no name and raises an
    // assertion. The recorder starts after the -1 call, so the one report counted belongs to this
    // call.
    EXPECT_EQ(GalaxyScenarioFileLocation::ToString(5), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
