/*
 * Checks how star base upgrade definitions pass between text and memory: the complete sample, a
 * single stage, the list of stages and the list of upgrade types. Most cases take one path: they
 * build a text by writing a section, read it back under the text header while a ReportRecorder
 * counts the reports, compare the members, and in part write the result again. The Stage helper
 * supplies both input and expected output for the stage cases, so these differ only in the two
 * property lists.
 */
#include "game/entity/types/ships/star_base_upgrade_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(StarBaseUpgradeDef, SampleRoundTrips) { ExpectSampleRoundTrips("StarBaseUpgrade"); }

TEST(StarBaseUpgradeDef, SampleReadsItsStages) {
    TempFolder folder;
    auto def = LoadDefinitionAs<StarBaseUpgradeDef>(folder, "StarBaseUpgrade.entity",
                                                    ReadWholeFile(SamplePath("StarBaseUpgrade")));
    ASSERT_NE(def, nullptr);
    // The size is asserted, not just expected, because stages[2] below would be out of bounds in a
    // shorter list.
    ASSERT_EQ(def->upgrade.stages.size(), 3u);
    const StarBaseUpgradeStageDef& stage = def->upgrade.stages[2];
    EXPECT_EQ(stage.propertyValues[StarBaseUpgradePropertyType::FrigateBuildRate], 0.25f);
    EXPECT_EQ(stage.propertyValues[StarBaseUpgradePropertyType::MaxHullPoints], 1000.0f);
    EXPECT_TRUE(stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing]);
    EXPECT_EQ(stage.upgradeTime, 32.0f);
    EXPECT_EQ(stage.price.credits, 200.0f);
    EXPECT_EQ(Str(stage.hud.infoCardIcon.GetName()), u"StarBaseUpgradeStage2InfoCardIcon");
    EXPECT_EQ(def->upgrade.xpModifier, 2.5f);
}

// Writes a default stage and puts the given lists in place of its two empty ones, so callers must
// pass the count lines too. It relies on the writer putting both count lines next to each other;
// otherwise find gives npos and replace throws std::out_of_range.
std::string Stage(const std::string& properties, const std::string& flags) {
    StarBaseUpgradeStageDef blank;
    TempFolder scratch;
    std::string text = WriteSectionText(scratch, blank);
    const size_t at = text.find("upgradePropertyCount 0\nupgradeBoolPropertyCount 0\n");
    text.replace(at, std::string("upgradePropertyCount 0\nupgradeBoolPropertyCount 0\n").size(), properties + flags);
    return text;
}

TEST(StarBaseUpgradeStageDef, PropertyListsAreMergedSortedAndWrittenWithoutZeros) {
    TempFolder folder;
    // Four entries go in and two come out. WeaponDamage appears twice and the later 5 replaces the
    // 2 instead of adding up to 7, MaxHullPoints at 0 is not written, and the flag given twice is
    // written once.
    const std::string text = Stage(
        "upgradePropertyCount 4\n"
        "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 2.000000\n"
        "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 0.000000\n"
        "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 5.000000\n"
        "upgradeProperty\n\tpropertyType \"WeaponUpgradeLevel\"\n\tvalue 1.000000\n",
        "upgradeBoolPropertyCount 2\n"
        "upgradeBoolProperty \"CanPreventPlanetLossByBombing\"\nupgradeBoolProperty "
        "\"CanPreventPlanetLossByBombing\"\n");
    StarBaseUpgradeStageDef stage;
    ReadSection(folder, TextHeader() + text, stage);
    EXPECT_EQ(stage.propertyValues[StarBaseUpgradePropertyType::WeaponDamage], 5.0f);
    EXPECT_EQ(stage.propertyValues[StarBaseUpgradePropertyType::MaxHullPoints], 0.0f);
    EXPECT_TRUE(stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing]);
    EXPECT_FALSE(stage.boolProperties[StarBaseUpgradeBoolPropertyType::CanPreventEnemyColonize]);
    const std::string written = WriteSectionText(folder, stage);
    // WeaponUpgradeLevel now precedes WeaponDamage, although it was read last: the order written
    // does not follow the order read.
    EXPECT_EQ(written, Stage("upgradePropertyCount 2\n"
                             "upgradeProperty\n\tpropertyType \"WeaponUpgradeLevel\"\n\tvalue 1.000000\n"
                             "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 5.000000\n",
                             "upgradeBoolPropertyCount 1\nupgradeBoolProperty \"CanPreventPlanetLossByBombing\"\n"));
}

TEST(StarBaseUpgradeStageDef, UnknownPropertiesAreReportedAndNeverStoredOutsideTheTable) {
    TempFolder folder;
    const std::string text = Stage(
        "upgradePropertyCount 2\n"
        "upgradeProperty\n\tpropertyType \"Shininess\"\n\tvalue 9.000000\n"
        "upgradeProperty\n\tpropertyType \"Population\"\n\tvalue 3.000000\n",
        "upgradeBoolPropertyCount 1\nupgradeBoolProperty \"CanFly\"\n");
    StarBaseUpgradeStageDef stage;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + text, stage);
    // One report comes from "Shininess" and one from "CanFly". Population, listed after the
    // unknown name, still gets its 3, so the value line of the unknown entry was consumed with it.
    EXPECT_EQ(reports.CountAsserts(u"i >= 0"), 2);
    EXPECT_EQ(stage.propertyValues[StarBaseUpgradePropertyType::Population], 3.0f);
    // Shows that the 9 of the unknown property did not land in another slot.
    for (int i = 0; i < StarBaseUpgradePropertyType::Count; ++i) {
        if (i != StarBaseUpgradePropertyType::Population) {
            EXPECT_EQ(stage.propertyValues[i], 0.0f) << i;
        }
    }
    EXPECT_FALSE(stage.boolProperties[0]);
    EXPECT_FALSE(stage.boolProperties[1]);
}

TEST(IStarBaseUpgradeDef, ElevenStagesKeepTenAndNoStageIsReported) {
    TempFolder folder;
    IStarBaseUpgradeDef upgrade;
    upgrade.stages.resize(11);
    // Stage i gets the time i + 1, so a time of 10 at index 9 proves that the first ten stages
    // were kept, in order.
    for (int i = 0; i < 11; ++i) upgrade.stages[i].upgradeTime = static_cast<float>(i + 1);
    upgrade.xpModifier = 4.0f;
    const std::string text = WriteSectionText(folder, upgrade);
    IStarBaseUpgradeDef back;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + text, back);
    // The limit acts on reading: the writer put out all 11 stages, as the requested number in the
    // message shows. xpModifier follows the list in the text, so its 4 is only found if the
    // surplus stage is read past.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"stageCount exceeds the maximum allowed. 11 requested but only 10 allowed. If a larger "
                            u"number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(back.stages.size(), 10u);
    EXPECT_EQ(back.stages[9].upgradeTime, 10.0f);
    EXPECT_EQ(back.xpModifier, 4.0f);
    EXPECT_EQ(CountLines(WriteSectionText(folder, back), "stageCount 10"), 1);

    IStarBaseUpgradeDef empty;
    // Cleared so that the count below covers the empty list alone.
    reports.Clear();
    ReadSection(folder, TextHeader() + "stageCount 0\nxpModifier 1.000000\n", empty);
    EXPECT_EQ(reports.CountAsserts(u"stages.Size() > 0"), 1);
    // An empty list is reported but not repaired: it is written back as it was read.
    EXPECT_EQ(WriteSectionText(folder, empty), "stageCount 0\nxpModifier 1.000000\n");
}

TEST(IStarBaseDef, ElevenUpgradeTypesKeepNine) {
    TempFolder folder;
    IStarBaseDef def;
    for (int i = 0; i < 11; ++i) {
        std::u16string name = u"Upgrade";
        // Gives UpgradeA to UpgradeK, which makes UpgradeI the ninth and last name kept.
        name += static_cast<char16_t>(u'A' + i);
        def.upgradeTypes.push_back(EntityDefName(name.c_str()));
    }
    def.maxUpgradeLevelCount = 12;
    const std::string text = WriteSectionText(folder, def);
    IStarBaseDef back;
    ReportRecorder reports;
    // The extra minShadow line stands right behind the section. It reads as 2 only if the section
    // consumed all eleven names, including the two it dropped.
    ReadFromText(folder, TextHeader() + text + "minShadow 2.000000\n", [&](Archive& archive) {
        TransferRead(back, archive);
        float after = 0.0f;
        archive.ReadFloat(u"minShadow", after);
        EXPECT_EQ(after, 2.0f);
    });
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"UpgradeTypeCount exceeds the maximum allowed. 11 requested but only 9 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(back.upgradeTypes.size(), 9u);
    EXPECT_EQ(back.upgradeTypes[8], EntityDefName(u"UpgradeI"));
    // The limit of nine holds for the type list only; a level count of 12 passes unchanged.
    EXPECT_EQ(back.maxUpgradeLevelCount, 12);
    EXPECT_EQ(back.statCountType, -1);
}

}  // namespace
}  // namespace Zorv::Testing
