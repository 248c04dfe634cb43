// The speed and fleet-supply tables of the gameplay constants: the file names every entry by
// its option's name, tables and entries in a fixed order; the galaxy's options pick the entry
// of each table, the first entry for the lowest option and the last for the highest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_options.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// A value per entry that tells the entries apart: table t, entry i gives 10 t + i + 1.
void FillTables(GameplayConstantsSystem& c) {
    // The tens digit names the table and the units digit the entry, so a wrong pick shows at once:
    // for i = 3, v is 4, giving 14 in the build table, 24 in culture and 74 in victory.
    for (int i = 0; i < 4; ++i) {
        const float v = static_cast<float>(i + 1);
        c.buildSpeedData[i].shipBuildRateGameSpeedScalar = 10.0f + v;
        // Negative, so that the module rate cannot be taken for the ship rate of the same entry:
        // entry 3 holds 14 and -4.
        c.buildSpeedData[i].moduleBuildRateGameSpeedScalar = -v;
        c.cultureSpeedData[i].allegianceShiftRateScalar = 20.0f + v;
        c.researchSpeedData[i].researchRateGameSpeedScalar = 30.0f + v;
        c.incomeSpeedData[i].incomeRateGameSpeedScalar = 40.0f + v;
        // Physics starts at 60 because the fleet-supply table below takes the fifties.
        c.shipPhysicsSpeedData[i].shipLinearDecelerationGameSpeedScalar = 60.0f + v;
        c.victorySpeedData[i].occupyVictoryTimeScalar = 70.0f + v;
    }
    // Fleet supply has three entries against four for the speeds, so it needs its own loop; index
    // 3 would lie past its end.
    for (int i = 0; i < 3; ++i) c.fleetSupplyData[i].fleetSupplyScalar = 50.0f + static_cast<float>(i + 1);
}

// The position of each text in the file, in the order given; -1 for a missing one.
std::vector<size_t> PositionsOf(const std::string& text, const std::vector<std::string>& keys) {
    // A missing key comes back as std::string::npos, the largest size_t, so it compares as later
    // than a real position. Callers that check order have to rule it out first.
    std::vector<size_t> out;
    // Each search starts at the beginning of the text and gives the first match, so the results
    // show file order only if the keys are distinct.
    for (const std::string& key : keys) out.push_back(text.find(key));
    return out;
}

// Writes filled tables to text, compares the positions of the entry names and of some fields
// within a record, then reads the text into a second object to show that the values return to the
// same entries.
TEST(GameplaySpeedTables, TheFileNamesEveryEntryByItsOptionInTableOrder) {
    GameplayConstantsSystem constants;
    FillTables(constants);
    const std::string text = Testing::TextOf(constants);
    std::vector<std::string> keys;
    const std::vector<std::string> speeds = {"Slow", "Normal", "Fast", "Faster"};
    for (const char* table : {"buildSpeedData-", "cultureSpeedData-", "researchSpeedData-", "incomeSpeedData-"}) {
        // The line break ends the name: without it a search for the Fast entry would also match
        // Faster.
        for (const std::string& speed : speeds) keys.push_back(table + speed + "\n");
    }
    // Fleet supply stands between income and physics and names its entries by size. The list comes
    // to 16 + 3 + 8 = 27 keys, in the order the file must have.
    for (const char* size : {"Small", "Normal", "Large"}) keys.push_back(std::string("fleetSupplyData-") + size + "\n");
    for (const char* table : {"shipPhysicsSpeedData-", "victorySpeedData-"}) {
        for (const std::string& speed : speeds) keys.push_back(table + speed + "\n");
    }
    const std::vector<size_t> at = PositionsOf(text, keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Stops the test before the comparison below, where a missing entry's npos would pass as
        // lying after its predecessor.
        ASSERT_NE(at[i], std::string::npos) << keys[i];
        if (i > 0) {
            // Comparing neighbours is enough: if each entry comes after the one before it, the
            // whole list is in order.
            EXPECT_LT(at[i - 1], at[i]) << keys[i - 1] << " before " << keys[i];
        }
    }
    EXPECT_EQ(text.find("fleetSupplyData-Faster"), std::string::npos) << "three fleet-supply entries";
    // Each record's keys in their order.
    const size_t build = text.find("buildSpeedData-Slow");
    // Both searches start at the Slow entry, so they find the keys of that record and not the same
    // names in another place earlier in the file.
    EXPECT_LT(text.find("shipBuildRateGameSpeedScalar", build), text.find("moduleBuildRateGameSpeedScalar", build));
    const size_t physics = text.find("shipPhysicsSpeedData-Slow");
    // PositionsOf has no start argument, so the text is cut at the record instead. The positions
    // count from the cut and can only be compared with each other. The cut itself is valid because
    // the loop above has already asserted that this entry exists.
    const std::vector<size_t> motion =
        PositionsOf(text.substr(physics), {"shipLinearMaxSpeedGameSpeedScalar", "shipLinearAccelerationGameSpeedScalar",
                                           "shipLinearDecelerationGameSpeedScalar"});
    EXPECT_TRUE(motion[0] < motion[1] && motion[1] < motion[2]);
    const size_t victory = text.find("victorySpeedData-Slow");
    // FillTables never sets the first of these two fields, yet its key has to be in the file: a
    // missing one would give npos and fail the comparison.
    EXPECT_LT(text.find("diplomaticPointsRateSpeedScalar", victory), text.find("occupyVictoryTimeScalar", victory));
    const size_t culture = text.find("cultureSpeedData-Slow");
    EXPECT_LT(text.find("cultureConnectionReferenceLength", culture), text.find("allegianceShiftRateScalar", culture));

    // A fresh object, so the values can only come from the text. The last build entry is 10 + 4 =
    // 14, the last fleet entry 50 + 3 = 53 and the first victory entry 70 + 1 = 71; whole numbers
    // this small are exact as floats.
    GameplayConstantsSystem read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, text));
    EXPECT_EQ(read.buildSpeedData[3].shipBuildRateGameSpeedScalar, 14.0f);
    EXPECT_EQ(read.fleetSupplyData[2].fleetSupplyScalar, 53.0f);
    EXPECT_EQ(read.victorySpeedData[0].occupyVictoryTimeScalar, 71.0f);
}

// Ties StartUp and ShutDown to the object's lifetime, so the pair stays matched however the test
// ends. In the test below it is declared after the game and the recorder, so it shuts down while
// both still exist.
class Started : public GameplayConstantsSystem {
public:
    Started() { StartUp(); }
    ~Started() override { ShutDown(); }
};

TEST(GameplaySpeedTables, EachOptionOfTheGalaxyPicksItsEntry) {
    Testing::HeadlessGame game;
    ReportRecorder reports;
    Started constants;
    // Filled after the constructor has run StartUp, so the test's numbers are the last ones
    // written to the tables.
    FillTables(constants);
    Galaxy& galaxy = game.GetGalaxy();
    // A reference into the galaxy's own setup: a change made here is what the getters see when
    // they are handed the galaxy.
    GameOptions& options = galaxy.GetGalaxySetup().gameOptions;
    struct Case {
        const char* what;
        // A pointer to member lets one loop set a different option in each case.
        int32_t GameOptions::*option;
        int value;
        // A function and not a value, because the getter must run after the case has set its
        // option; a number taken while the table is built would come from the starting options.
        std::function<float()> read;
        float expected;
    };
    // Slow or Small is entry 0 and Faster is entry 3, so income at Faster expects 40 + 4 = 44 and
    // physics at Normal, entry 1, expects 62.
    const std::vector<Case> cases = {
        {"build slow", &GameOptions::buildSpeed, BuildSpeed::Slow,
         [&] { return constants.GetBuildSpeedData(galaxy).shipBuildRateGameSpeedScalar; }, 11.0f},
        {"build faster", &GameOptions::buildSpeed, BuildSpeed::Faster,
         [&] { return constants.GetBuildSpeedData(galaxy).moduleBuildRateGameSpeedScalar; }, -4.0f},
        {"culture fast", &GameOptions::cultureSpeed, CultureSpeed::Fast,
         [&] { return constants.GetCultureSpeedData(galaxy).allegianceShiftRateScalar; }, 23.0f},
        {"research slow", &GameOptions::researchSpeed, ResearchSpeed::Slow,
         [&] { return constants.GetResearchSpeedData(galaxy).researchRateGameSpeedScalar; }, 31.0f},
        {"income faster", &GameOptions::incomeSpeed, IncomeSpeed::Faster,
         [&] { return constants.GetIncomeSpeedData(galaxy).incomeRateGameSpeedScalar; }, 44.0f},
        {"fleet small", &GameOptions::fleetSupplyScalar, FleetSupplyScalar::Small,
         [&] { return constants.GetFleetSupplyData(galaxy).fleetSupplyScalar; }, 51.0f},
        {"fleet large", &GameOptions::fleetSupplyScalar, FleetSupplyScalar::Large,
         [&] { return constants.GetFleetSupplyData(galaxy).fleetSupplyScalar; }, 53.0f},
        {"physics normal", &GameOptions::shipPhysicsSpeed, ShipPhysicsSpeed::Normal,
         [&] { return constants.GetShipPhysicsSpeedData(galaxy).shipLinearDecelerationGameSpeedScalar; }, 62.0f},
        {"victory faster", &GameOptions::victorySpeed, VictorySpeed::Faster,
         [&] { return constants.GetVictorySpeedData(galaxy).occupyVictoryTimeScalar; }, 74.0f},
        {"victory slow", &GameOptions::victorySpeed, VictorySpeed::Slow,
         [&] { return constants.GetVictorySpeedData(galaxy).occupyVictoryTimeScalar; }, 71.0f},
    };
    for (const Case& c : cases) {
        // The whole options record is kept and put back, so each case differs from the start by
        // one option only.
        const GameOptions saved = options;
        options.*c.option = c.value;
        EXPECT_EQ(c.read(), c.expected) << c.what;
        options = saved;
    }
    // Checked before the out-of-range calls further down, which add reports to this same recorder.
    EXPECT_TRUE(reports.Asserts().empty());

    // The same entries through the options themselves, as the game's start takes them.
    GameOptions fast;
    // These overloads take the options directly, so the galaxy's own settings play no part. Fast
    // and Large are both entry 2: 10 + 3 = 13 and 50 + 3 = 53.
    fast.buildSpeed = BuildSpeed::Fast;
    fast.fleetSupplyScalar = FleetSupplyScalar::Large;
    EXPECT_EQ(constants.GetBuildSpeedData(fast).shipBuildRateGameSpeedScalar, 13.0f);
    EXPECT_EQ(constants.GetFleetSupplyData(fast).fleetSupplyScalar, 53.0f);

    // A speed of 4 or a fleet supply of 3 lies outside its table: reported, nothing read past it.
    options.victorySpeed = 4;
    // The result is ignored, since only the report matters. Four speeds use indices 0 to 3, which
    // makes 4 the first index outside; for fleet supply it is 3.
    constants.GetVictorySpeedData(galaxy);
    options.fleetSupplyScalar = 3;
    constants.GetFleetSupplyData(galaxy);
    // One report from each of the two calls above.
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 2);
    options.researchSpeed = ResearchSpeed::Invalid;
    // Invalid fails the lower bound, which is reported under its own text and so is counted apart
    // from the two upper-bound reports.
    constants.GetResearchSpeedData(galaxy);
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 1);
}

}  // namespace
}  // namespace Zorv
