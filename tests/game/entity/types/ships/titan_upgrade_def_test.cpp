/*
 * Checks that titan upgrade definitions keep their content through reading and writing as text.
 * The tests load a whole sample file, or write a section from a blank object, edit its text, read
 * that into a fresh object and write it again, so reader and writer are held against each other.
 * ReportRecorder catches the assert raised by an upgrade without stages.
 */
#include "game/entity/types/ships/titan_upgrade_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(TitanUpgradeDef, SampleRoundTrips) { ExpectSampleRoundTrips("TitanUpgrade"); }

TEST(TitanUpgradeDef, HudIconsOfTheFileBelongToTheStagesNotToTheDefinition) {
    TempFolder folder;
    auto def =
        LoadDefinitionAs<TitanUpgradeDef>(folder, "TitanUpgrade.entity", ReadWholeFile(SamplePath("TitanUpgrade")));
    ASSERT_NE(def, nullptr);
    // The icon names sit inside the stages, so the definition's own hud must stay empty although
    // stage 1 has one.
    EXPECT_TRUE(def->hud.hudIcon.IsEmpty());
    ASSERT_EQ(def->upgrade.stages.size(), 3u);
    EXPECT_EQ(Str(def->upgrade.stages[1].hud.hudIcon.GetName()), u"TitanUpgradeStage1HudIcon");
    EXPECT_EQ(def->upgrade.stages[0].levelRequirement, -1);
    EXPECT_EQ(def->upgrade.stages[2].levelRequirement, 5);
    EXPECT_EQ(def->upgrade.stages[2].propertyValues[TitanUpgradePropertyType::AbilityALevel], 1.0f);
    EXPECT_TRUE(def->upgrade.stages[2].boolProperties[TitanUpgradeBoolPropertyType::CanPreventPlanetLossByBombing]);
}

TEST(TitanUpgradeStageDef, ALaterEntryOfAPropertyWinsAndTheWriterSortsByProperty) {
    TempFolder folder;
    TitanUpgradeStageDef blank;
    std::string text = WriteSectionText(folder, blank);
    const std::string empty = "upgradePropertyCount 0\n";
    // The hull entry comes twice, with 500 before and 800 after the weapon entry, to show that
    // reading overwrites instead of adding up to 1300.
    text.replace(text.find(empty), empty.size(),
                 "upgradePropertyCount 3\n"
                 "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 500.000000\n"
                 "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 0.100000\n"
                 "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 800.000000\n");
    TitanUpgradeStageDef stage;
    ReadSection(folder, TextHeader() + text, stage);
    EXPECT_EQ(stage.propertyValues[TitanUpgradePropertyType::MaxHullPoints], 800.0f);
    const std::string written = WriteSectionText(folder, stage);
    // Three entries read become two written, and WeaponDamage now leads although MaxHullPoints
    // came first in the input.
    EXPECT_NE(written.find("upgradePropertyCount 2\n"
                           "upgradeProperty\n\tpropertyType \"WeaponDamage\"\n\tvalue 0.100000\n"
                           "upgradeProperty\n\tpropertyType \"MaxHullPoints\"\n\tvalue 800.000000\n"),
              std::string::npos);
}

TEST(ITitanUpgradeDef, AnUpgradeWithoutStagesIsReported) {
    TempFolder folder;
    ITitanUpgradeDef upgrade;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + "stageCount 0\n", upgrade);
    EXPECT_EQ(reports.CountAsserts(u"stages.Size() > 0"), 1);
    EXPECT_EQ(WriteSectionText(folder, upgrade), "stageCount 0\n");
}

}  // namespace
}  // namespace Zorv::Testing
