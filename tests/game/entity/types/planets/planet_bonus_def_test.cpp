/*
 * Checks that a planet bonus definition survives the trip between its text form and its fields.
 * Loading tests feed the sample text, as it stands or with one line altered, to LoadDefinitionAs
 * and inspect the fields. The writing test goes the other way and compares key names only, through
 * KeysOf. A ReportRecorder has to be alive before the call under test, since its counts cover just
 * what is reported during its lifetime.
 */
#include "game/entity/types/planets/planet_bonus_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Takes the text up to the first space of each line, so "dlcId 0" gives "dlcId" and a line without
// a space gives itself. Leading tabs stay part of the key, and a final newline adds no empty key.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // A space found beyond the line's end belongs to a later line, and npos compares greater
        // than end too; both cases take the whole line.
        keys.push_back(text.substr(start, text.find(' ', start) < end ? text.find(' ', start) - start : end - start));
        start = end + 1;
    }
    return keys;
}

TEST(PlanetBonusDef, SampleRoundTrips) { ExpectSampleRoundTrips("PlanetBonus"); }

TEST(PlanetBonusDef, SampleReadsLevelsAndModifiersByName) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetBonusDef>(folder, "PlanetBonus.entity", ReadWholeFile(SamplePath("PlanetBonus")));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    const IPlanetBonusDefinition& bonus = def->planetBonus;
    EXPECT_EQ(bonus.minUpgradeLevelNeeded, 1);
    EXPECT_EQ(bonus.maxUpgradeLevelNeeded, 3);
    EXPECT_EQ(bonus.floatBonus[PlanetBonusFloatModifierType::AdditivePopulation], 25.0f);
    EXPECT_EQ(bonus.floatBonus[PlanetBonusFloatModifierType::ModuleBuildCostPerc], -0.1f);
    EXPECT_EQ(bonus.floatBonus[PlanetBonusFloatModifierType::WeaponDamageAtGravityWellMultiplier], 0.5f);
    EXPECT_EQ(bonus.intBonus[PlanetBonusIntModifierType::SpacePonies], 3);
    EXPECT_EQ(bonus.intBonus[PlanetBonusIntModifierType::MaxSpaceMines], 0);
    EXPECT_EQ(Str(def->hud.infoCardIcon.GetName()), u"PlanetBonusAncientMinesInfoCardIcon");
}

TEST(PlanetBonusDef, WritesItsTwentyEightKeysInOrderThenTheHudKeys) {
    TempFolder folder;
    PlanetBonusDef def;
    def.type = EntityType::PlanetBonus;
    std::vector<std::string> expected = {"entityType", "minUpgradeLevelNeeded", "maxUpgradeLevelNeeded", "nameStringID",
                                         "descStringID"};
    for (int t = 0; t < PlanetBonusFloatModifierType::Count; ++t) {
        expected.push_back("floatBonus:" + StringConvert::ToUtf8(PlanetBonusFloatModifierType::ToString(t)));
    }
    for (int t = 0; t < PlanetBonusIntModifierType::Count; ++t) {
        expected.push_back("intBonus:" + StringConvert::ToUtf8(PlanetBonusIntModifierType::ToString(t)));
    }
    expected.insert(expected.end(), {"dlcId", "hudIcon", "smallHudIcon", "infoCardIcon"});
    // The list above grows with the enums, so these literals pin the sizes: 1 + 28 + 3 = 32 keys.
    // A modifier added to either enum fails here first.
    ASSERT_EQ(expected.size(), 1u + (1u + 1u + 2u + 19u + 4u + 1u) + 3u);
    EXPECT_EQ(KeysOf(WriteDefinitionText(folder, def)), expected);
}

TEST(PlanetBonusDef, ALowestLevelAboveTheHighestIsReportedAndKept) {
    TempFolder folder;
    std::string text = ReadWholeFile(SamplePath("PlanetBonus"));
    // 23 is the length of "minUpgradeLevelNeeded 1". The new minimum 4 exceeds the sample's
    // maximum 3.
    text.replace(text.find("minUpgradeLevelNeeded 1"), 23, "minUpgradeLevelNeeded 4");
    ReportRecorder reports;
    auto def = LoadDefinitionAs<PlanetBonusDef>(folder, "PlanetBonus.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"minUpgradeLevelNeeded <= maxUpgradeLevelNeeded"), 1);
    // The report changes nothing: the two levels are neither swapped nor clamped.
    EXPECT_EQ(def->planetBonus.minUpgradeLevelNeeded, 4);
    EXPECT_EQ(def->planetBonus.maxUpgradeLevelNeeded, 3);
}

TEST(PlanetBonusDef, ModifierNames) {
    EXPECT_EQ(Str(PlanetBonusFloatModifierType::ToString(PlanetBonusFloatModifierType::GravityWellRadiusPerc)),
              u"GravityWellRadiusPerc");
    EXPECT_EQ(Str(PlanetBonusIntModifierType::ToString(PlanetBonusIntModifierType::ModuleConstructors)),
              u"ModuleConstructors");
    // -1 is a valid argument with a name of its own, unlike the indexes past the end below, which
    // give null and one assert each.
    EXPECT_EQ(Str(PlanetBonusIntModifierType::ToString(-1)), u"Invalid");
    ReportRecorder reports;
    EXPECT_EQ(PlanetBonusFloatModifierType::ToString(PlanetBonusFloatModifierType::Count), nullptr);
    EXPECT_EQ(PlanetBonusIntModifierType::ToString(4), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv::Testing
