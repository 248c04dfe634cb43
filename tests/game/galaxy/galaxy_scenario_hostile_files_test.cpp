// Scenario files that once broke a reader, fed as the bytes found: each loads as the game
// loads a player's map, answers the setup screens' questions and is written again, without a
// crash, an overflow or a hang.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "game/galaxy/galaxy_scenario.h"
#include "game/galaxy/galaxy_scenario_file_location.h"
#include "game/galaxy/galaxy_scenario_file_system.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GalaxyScenarioHostileFiles : public HeadlessGameTest {
protected:
    GalaxyScenario Load(const std::string& bytes) {
        FixedString<260> path;
        GalaxyScenarioFileSystem::GetFullFileName(path.GetBuffer(), u"Found", GalaxyScenarioFileLocation::UserGenerated);
        WriteBytes(std::u16string(path.CStr()), bytes);
        GalaxyScenario scenario;
        EXPECT_TRUE(GalaxyScenarioFileSystem::LoadScenarioFile(scenario, u"Found", GalaxyScenarioFileLocation::UserGenerated));
        std::filesystem::remove(OsPath(path.CStr()));
        return scenario;
    }
};

// A random scenario whose star allows 2147483647 players beside one of 2, and an extra planet
// group of as many planets: the player and planet counts overflowed the int range. They
// saturate now, so the map lists as one of more players than any game has.
TEST_F(GalaxyScenarioHostileFiles, CountsBeyondTheIntRangeSaturate) {
    const std::string bytes =
        "TXT\n"
        "versionNumber 193\n"
        "isBrowsable FALSE\n"
        "browsePictureName \"\"\n"
        "browseName \"\"\n"
        "browseDescription \"\"\n"
        "isFirstCapitalShipIsFlagship TRUE\n"
        "randomizeStartingPositions TRUE\n"
        "planetArtifactDensity 0.000000\n"
        "planetBonusDensity 0.000000\n"
        "normalStartHomePlanetUpgradeLevel:Population 0\n"
        "normalStartHomePlanetUpgradeLevel:CivilianModules 0\n"
        "normalStartHomePlanetUpgradeLevel:TacticalModules 0\n"
        "normalStartHomePlanetUpgradeLevel:Home 0\n"
        "normalStartHomePlanetUpgradeLevel:ArtifactLevel 0\n"
        "normalStartHomePlanetUpgradeLevel:Infrastructure 0\n"
        "quickStartHomePlanetUpgradeLevel:Population 0\n"
        "quickStartHomePlanetUpgradeLevel:CivilianModules 0\n"
        "quickStartHomePlanetUpgradeLevel:TacticalModules 0\n"
        "quickStartHomePlanetUpgradeLevel:Home 0\n"
        "quickStartHomePlanetUpgradeLevel:ArtifactLevel 0\n"
        "quickStartHomePlanetUpgradeLevel:Infrastructure 0\n"
        "recommendedGameTypeCount 0\n"
        "metersPerGalaxyUnit 0.000000\n"
        "pixelsPerGalaxyUnit 0.000000\n"
        "useRandomGenerator TRUE\n"
        "randomizerParams\n"
        "\tstarPosOffsetRange\n"
        "\t\tminPercentage 1.0\n"
        "\t\tmaxPercentage 1.5\n"
        "\tplayerParams\n"
        "\t\tstartingCredits 100\n"
        "\t\tstartingMetal 100\n"
        "\t\tstartingCrystal 100\n"
        "\t\thomePlanetType \"Terran\"\n"
        "\t\thomePlanetStarRadiusRange\n"
        "\t\t\tminPercentage 0.5\n"
        "\t\t\tmaxPercentage 0.75\n"
        "\t\tareExtraPlanetsColonized TRUE\n"
        "\t\textraPlanetsMaxRadius 3000.0\n"
        "\t\textraPlanetsRadiusRange\n"
        "\t\t\tminPercentage 0.25\n"
        "\t\t\tmaxPercentage 1.0\n"
        "\t\textraPlanetGroupCount 1\n"
        "\t\textraPlanetGroup\n"
        "\t\t\tminCount 1\n"
        "\t\t\tmaxCount 2147483647\n"
        "\t\t\tplanetTypeCount 0\n"
        "\tstarCount 2\n"
        "\tstar\n"
        "\t\ttype \"Star\"\n"
        "\t\tradius 1000.0\n"
        "\t\tconnectionStarRadiusRange 0.5\n"
        "\t\tconnectionChance 0.5\n"
        "\t\tmaxPlayerCount 2147483647\n"
        "\t\tringCount 0\n"
        "\tstar\n"
        "\t\ttype \"Star\"\n"
        "\t\tradius 1000.0\n"
        "\t\tconnectionStarRadiusRange 0.5\n"
        "\t\tconnectionChance 0.5\n"
        "\t\tmaxPlayerCount 2\n"
        "\t\tringCount 0\n"
        "dlcID 0\n";
    ReportRecorder reports;
    GalaxyScenario scenario = Load(bytes);
    EXPECT_TRUE(scenario.isValid);
    ASSERT_EQ(scenario.randomizerParams.stars.Size(), 2);
    EXPECT_EQ(scenario.GetNormalPlayerCount(), INT_MAX);
    EXPECT_EQ(scenario.randomizerParams.GetMaxPlanetCount(), INT_MAX);
    EXPECT_FALSE(GalaxyScenarioFileSystem::CompareScenarios(scenario, scenario));
    // The lowest counts saturate the other way.
    scenario.randomizerParams.stars[0].maxPlayerCount = INT_MIN;
    scenario.randomizerParams.stars[1].maxPlayerCount = -2;
    EXPECT_EQ(scenario.GetNormalPlayerCount(), INT_MIN);
    EXPECT_TRUE(reports.Asserts().empty() && reports.Errors().empty());
}

}  // namespace
}  // namespace Zorv::Testing
