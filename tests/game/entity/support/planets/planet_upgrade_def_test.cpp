// The planet upgrade paths: each stage reads and writes only the keys of its path, the paths
// take their type from their place, and a path holds at most ten stages.
#include "game/entity/support/planets/planet_upgrade_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// The keys of a text, in order, without their values and indentation.
std::vector<std::string> Keys(const std::string& text) {
    // Walks the text line by line, and indentation is dropped, so nested keys such as credits
    // appear in the same flat list as their parent price.
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line break; it then ends where the text ends.
        if (end == std::string::npos) end = text.size();
        const size_t first = text.find_first_not_of('\t', start);
        // An empty line is skipped because the first character that is not a tab is then the line
        // break itself, at end. The search for a space may run into a later line, so a space
        // counts only when it lies before end: "price" has no value and is taken whole, while
        // "credits 0.000000" is cut to "credits".
        if (first < end) keys.push_back(text.substr(first, text.find(' ', first) < end ? text.find(' ', first) - first : end - first));
        start = end + 1;
    }
    return keys;
}

// Whole lists are compared, so a missing key, an extra key or a changed order each fail the test.
TEST(PlanetUpgradeDef, EachStageWritesExactlyTheKeysOfItsPath) {
    const std::vector<std::string> common = {"price", "credits", "metal", "crystal", "upgradeTime"};
    struct Case {
        PlanetUpgradePathType::Enum type;
        std::vector<std::string> keys;
    };
    // ArtifactLevel adds nothing to the common keys. Industry differs from Social only by lacking
    // populationGrowthRate, so the two lists are easily mixed up.
    const Case cases[] = {
        {PlanetUpgradePathType::Population, {"maxPopulation", "populationGrowthRate", "developmentTaxPenalty"}},
        {PlanetUpgradePathType::CivilianModules, {"maxModuleSlotCount:Civilian", "maxModuleConstructorCount"}},
        {PlanetUpgradePathType::TacticalModules, {"maxModuleSlotCount:Tactical", "maxModuleConstructorCount"}},
        {PlanetUpgradePathType::Home,
         {"isHomePlanet", "homePlanetTaxRateBonus", "homePlanetMetalIncomeBonus", "homePlanetCrystalIncomeBonus"}},
        {PlanetUpgradePathType::ArtifactLevel, {}},
        {PlanetUpgradePathType::Infrastructure, {"maxHealth"}},
        {PlanetUpgradePathType::Social,
         {"maxPopulation", "populationGrowthRate", "tradeIncomeModifier", "shipBuildRateModifier",
          "cultureSpreadRateModifier"}},
        {PlanetUpgradePathType::Industry,
         {"maxPopulation", "tradeIncomeModifier", "shipBuildRateModifier", "cultureSpreadRateModifier"}},
        {PlanetUpgradePathType::Smuggler, {"corruptionPercent", "smugglingPercent"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // The path's name is added to a failure message, since the comparison in the loop is the
        // same line for every case.
        SCOPED_TRACE(StringConvert::ToUtf8(PlanetUpgradePathType::ToString(c.type)));
        PlanetUpgradePathStageDef stage;
        // Reset gives the stage its path type, and that type selects which keys are written after
        // the common ones.
        stage.Reset(c.type);
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), c.keys.begin(), c.keys.end());
        EXPECT_EQ(Keys(WriteSectionText(folder, stage)), expected);
    }
}

TEST(PlanetUpgradeDef, PathsAreWrittenUnderTheirTypeNamesAndReadBackByPlace) {
    TempFolder folder;
    PlanetUpgradeDef def;
    // A new definition already has the type of each path equal to its index. The file text does
    // not have to supply it, so the order of the enumeration is also the order of the paths in the
    // file.
    for (int i = 0; i < PlanetUpgradePathType::Count; ++i) EXPECT_EQ(def.paths[i].pathType, i);
    def.paths[PlanetUpgradePathType::CivilianModules].stages.resize(1);
    // A stage made by resize has no path type yet, and writing it in that state is reported, so
    // every new stage is reset to the type of its path first.
    def.paths[PlanetUpgradePathType::CivilianModules].stages[0].Reset(PlanetUpgradePathType::CivilianModules);
    def.paths[PlanetUpgradePathType::CivilianModules].stages[0].maxModuleSlotCount[PlanetUpgradeModuleSlotType::Civilian] = 3.5f;
    def.paths[PlanetUpgradePathType::Home].stages.resize(1);
    def.paths[PlanetUpgradePathType::Home].stages[0].Reset(PlanetUpgradePathType::Home);
    def.paths[PlanetUpgradePathType::Home].stages[0].taxRateBonus = 2.0f;
    const std::string written = WriteSectionText(folder, def);
    const std::vector<std::string> keys = Keys(written);
    std::vector<std::string> pathKeys;
    for (const std::string& key : keys) {
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix "path:".
        if (key.rfind("path:", 0) == 0) pathKeys.push_back(key);
    }
    EXPECT_EQ(pathKeys, (std::vector<std::string>{"path:Population", "path:CivilianModules", "path:TacticalModules",
                                                  "path:Home", "path:ArtifactLevel", "path:Infrastructure",
                                                  "path:Social", "path:Industry", "path:Smuggler"}));

    PlanetUpgradeDef back;
    ReportRecorder reports;
    EXPECT_FALSE(ReadSection(folder, TextHeader() + written, back));
    EXPECT_TRUE(reports.IsEmpty());
    // The checked access throws when no stage was read, so a failed read ends the test instead of
    // reaching past an empty list.
    const PlanetUpgradePathStageDef& civilian = back.paths[PlanetUpgradePathType::CivilianModules].stages.at(0);
    EXPECT_EQ(civilian.pathType, PlanetUpgradePathType::CivilianModules);
    EXPECT_EQ(civilian.GetMaxModuleSlotCount(PlanetUpgradeModuleSlotType::Civilian), 3.5f);
    // A stage of the civilian path writes only the Civilian slot key, so nothing in the text sets
    // the Tactical entry and it keeps its 0.
    EXPECT_EQ(civilian.maxModuleSlotCount[PlanetUpgradeModuleSlotType::Tactical], 0.0f);
    // The income bonus for credits comes from taxRateBonus, which was set to 2 before writing.
    EXPECT_EQ(back.paths[PlanetUpgradePathType::Home].stages.at(0).GetIncomeBonus(Resource::Credits), 2.0f);
    EXPECT_TRUE(back.paths[PlanetUpgradePathType::Smuggler].stages.empty());
    EXPECT_TRUE(reports.IsEmpty());
    // Writing the copy again must give the same text, which also covers the values that are not
    // compared one by one above.
    EXPECT_EQ(WriteSectionText(folder, back), written);
}

// The text announces and holds twelve stages. The reader must go through all twelve to stay in
// step, but it may keep only ten.
TEST(PlanetUpgradeDef, MoreThanTenStagesAreReportedAndTheFollowingKeysStayInStep) {
    TempFolder folder;
    std::string text = "stageCount 12\n";
    for (int i = 0; i < 12; ++i) {
        // The upgrade time of each stage is its own number, so the stages that were kept can be
        // told from those that were dropped.
        text += "stage\n\tprice\n\t\tcredits 0.000000\n\t\tmetal 0.000000\n\t\tcrystal 0.000000\n";
        text += "\tupgradeTime " + std::to_string(i) + ".000000\n\tmaxHealth 100.000000\n";
    }
    text += "after 7\n";
    PlanetUpgradePathDef path;
    // This path does not stand in a definition that would give it its type by place, so the type
    // is set by hand. The stages need it to read maxHealth.
    path.pathType = PlanetUpgradePathType::Infrastructure;
    ReportRecorder reports;
    int after = 0;
    ReadFromText(folder, TextHeader() + text, [&](Archive& archive) {
        TransferRead(path, archive);
        archive.ReadInt(u"after", after);
    });
    // Each stage beyond the tenth is reported separately: 12 less 10 gives 2.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    ASSERT_EQ(path.stages.size(), 10u);
    // Index 9 holds time 9, so the first ten stages stay in their places and the last two are the
    // ones lost.
    EXPECT_EQ(path.stages[9].upgradeTime, 9.0f);
    EXPECT_EQ(path.stages[9].GetMaxHealth(), 100.0f);
    // The following key is found only if the two surplus stages were consumed in full, with their
    // prices, times and health.
    EXPECT_EQ(after, 7);
    EXPECT_EQ(CountLines(WriteSectionText(folder, path), "stageCount 10"), 1);
}

TEST(PlanetUpgradeDef, AStageWithoutPathAndQueriesOfTheWrongPathAreReported) {
    TempFolder folder;
    PlanetUpgradePathStageDef stage;
    ReportRecorder reports;
    const std::string written = WriteSectionText(folder, stage);
    // A stage without a path type is reported once and still writes the keys that are common to
    // all paths.
    EXPECT_EQ(reports.CountAsserts(u"pathType != PlanetUpgradePathType::Invalid"), 1);
    EXPECT_EQ(Keys(written), (std::vector<std::string>{"price", "credits", "metal", "crystal", "upgradeTime"}));

    // The counts below start from zero, so the report from the write above does not add to them.
    reports.Clear();
    stage.Reset(PlanetUpgradePathType::Industry);
    stage.populationGrowthRate = 4.0f;
    // A query of the wrong path is reported but still returns the stored field: Industry has no
    // growth rate of its own, yet the 4 comes back.
    EXPECT_EQ(stage.GetPopulationGrowthRate(), 4.0f);
    EXPECT_EQ(reports.CountAsserts(
                  u"pathType == PlanetUpgradePathType::Population || pathType == PlanetUpgradePathType::Social"),
              1);
    stage.GetIncomeBonus(Resource::Metal);
    EXPECT_EQ(reports.CountAsserts(u"pathType == PlanetUpgradePathType::Home"), 1);
    // An unknown resource or slot type gives 0. Each of the two calls adds one plain "false"
    // report, which makes the 2 counted below.
    EXPECT_EQ(stage.GetIncomeBonus(7), 0.0f);
    EXPECT_EQ(stage.GetMaxModuleSlotCount(-1), 0.0f);  // reported, and no table entry is read
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(PlanetUpgradeDef, EnumerationNamesAndStringIDs) {
    EXPECT_EQ(Str(PlanetUpgradePathType::ToString(PlanetUpgradePathType::Smuggler)), u"Smuggler");
    // -1 has a name, "Invalid", but no string ID: the same value given to GetStringID below is
    // reported and yields null.
    EXPECT_EQ(Str(PlanetUpgradePathType::ToString(-1)), u"Invalid");
    EXPECT_EQ(Str(PlanetUpgradePathType::GetStringID(PlanetUpgradePathType::ArtifactLevel)),
              u"IDS_PLANETUPGRADEPATHTYPE_ARTIFACTLEVEL");
    EXPECT_EQ(PlanetUpgradeModuleSlotType::GetPathType(PlanetUpgradeModuleSlotType::Tactical),
              PlanetUpgradePathType::TacticalModules);
    ReportRecorder reports;
    // The paths run from 0 to 8 and the slot types from 0 to 1, so 9 and 2 are the first values
    // past the end. Each of the four calls below adds one report.
    EXPECT_EQ(PlanetUpgradePathType::ToString(9), nullptr);
    EXPECT_EQ(PlanetUpgradePathType::GetStringID(-1), nullptr);
    EXPECT_EQ(PlanetUpgradeModuleSlotType::ToString(2), nullptr);
    EXPECT_EQ(PlanetUpgradeModuleSlotType::GetPathType(-1), PlanetUpgradePathType::Invalid);
    EXPECT_EQ(reports.CountAsserts(u"false"), 4);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv {
namespace {

// The first flag belongs to Social and Industry and the second to Smuggler. The six other paths
// are enabled even with both flags off.
TEST(PlanetUpgradePathEnabled, TheDlcPathsFollowTheirOwnOptionOnly) {
    using PT = PlanetUpgradePathType;
    for (int type : {PT::Population, PT::CivilianModules, PT::TacticalModules, PT::Home, PT::ArtifactLevel, PT::Infrastructure}) {
        EXPECT_TRUE(PT::IsEnabled(type, false, false)) << type;
    }
    // Each DLC path is tried with only the other option on, so a mix-up of the two flags would
    // show.
    EXPECT_FALSE(PT::IsEnabled(PT::Social, false, true));
    EXPECT_TRUE(PT::IsEnabled(PT::Industry, true, false));
    EXPECT_FALSE(PT::IsEnabled(PT::Smuggler, true, false));
    EXPECT_TRUE(PT::IsEnabled(PT::Smuggler, false, true));
    EXPECT_FALSE(PT::IsEnabled(PT::Social)) << "the default options without a game";
    Testing::ReportRecorder reports;
    // An invalid type stays disabled even with both options on, and asking for it is reported.
    EXPECT_FALSE(PT::IsEnabled(PT::Invalid, true, true));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
