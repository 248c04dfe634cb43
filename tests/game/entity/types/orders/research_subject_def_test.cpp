/*
 * Checks how research subjects are loaded, which rule violations are reported, and what is written
 * back. Tests build their input by editing the sample's text, either through Variant or by cutting
 * out a whole list between two keys, and load it from a temporary folder. The rule checks report
 * without rejecting: a subject that breaks them still loads with its values, so the tests look at
 * reports, fields and written text together.
 */
#include "game/entity/types/orders/research_subject_def.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/types/definition_test_util.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/player_constants.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

std::string Sample() { return ReadWholeFile(SamplePath("ResearchSubject")); }

// Must return void, since ASSERT_NE leaves by a plain return; Variant therefore goes on with
// unchanged text after a failed match, and the test is marked as failed.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The sample with its field, tier, window position and level count replaced.
std::string Variant(const std::string& field, int tier, const std::string& pos, int levels) {
    std::string text = Sample();
    Replace(text, "ResearchField \"Combat\"", "ResearchField \"" + field + "\"");
    // The line break in the pattern keeps Tier 2 from matching the start of a longer number such
    // as Tier 20.
    Replace(text, "Tier 2\n", "Tier " + std::to_string(tier) + "\n");
    Replace(text, "pos [ 2 , 3 ]", "pos " + pos);
    Replace(text, "MaxNumResearchLevels 3", "MaxNumResearchLevels " + std::to_string(levels));
    return text;
}

TEST(ResearchSubjectDef, SampleRoundTrips) { ExpectSampleRoundTrips("ResearchSubject"); }

TEST(ResearchSubjectDef, SampleReadsHudKeysFirstThenTheSubject) {
    TempFolder folder;
    ReportRecorder reports;
    auto def = LoadDefinitionAs<ResearchSubjectDef>(folder, "ResearchSubject.entity", Sample());
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Str(def->hud.infoCardIcon.GetName()), u"ResearchSubjectArmorInfoCardIcon");
    const IResearchSubjectDefinition& subject = def->researchSubject;
    EXPECT_EQ(subject.researchWindowLocation.block, 1);
    EXPECT_EQ(subject.researchWindowLocation.pos, (Point{2, 3}));
    EXPECT_EQ(subject.m_ResearchField, ResearchField::Combat);
    ASSERT_EQ(subject.m_Prerequisites.entries.Size(), 1);
    EXPECT_EQ(subject.m_Prerequisites.RequiredCompletedResearchSubjects, 4);
    EXPECT_EQ(subject.perLevelCostIncrease.credits, 150.0f);
    EXPECT_TRUE(subject.onlyWorksIfTierLabsExist);
    EXPECT_EQ(subject.priority, 1.5f);
    ASSERT_EQ(subject.boolModifierTables.Size(), 3);
    EXPECT_EQ(subject.boolModifierTables[0].allianceType, AllianceType::ArmorPact);
    EXPECT_EQ(Str(subject.boolModifierTables[0].pactUnlockEntityDefName.GetName()), u"ResearchSubjectPactArmor");
    EXPECT_EQ(Str(subject.boolModifierTables[1].buffToApply.GetName()), u"BuffArmorAfterJump");
    EXPECT_EQ(subject.boolModifierTables[2].modifierType, ResearchBoolModifierType::ResearchVictory);
    ASSERT_EQ(subject.floatModifierTables.Size(), 3);
    EXPECT_EQ(subject.floatModifierTables[0].linkedWeaponClass, -1);
    EXPECT_EQ(subject.floatModifierTables[1].linkedWeaponClass, WeaponClassType::GAUSS);
    // Level 2 gives 0.05 + 2 * 0.025 = 0.1. The sum is spelled out in float arithmetic because the
    // comparison is exact and a plain 0.1f might differ in the last bit.
    EXPECT_EQ(subject.floatModifierTables[1].GetValue(2), 0.05f + 2.0f * 0.025f);
    EXPECT_EQ(subject.floatModifierTables[2].linkedPlanetType, ResearchPlanetType::Terran);
    EXPECT_EQ(Str(subject.uniqueOverlayBrush.GetName()), u"ResearchOverlayArmor");
}

TEST(ResearchSubjectDef, ChecksAfterReadingReportAndKeepTheValues) {
    struct Case {
        std::string field;
        int tier;
        std::string pos;
        int levels;
        std::vector<std::u16string> asserts;
    };
    // The column is the first number of pos. Combat at tier 3 in column 2 breaks the match, while
    // ResearchUnlock, Artifact and PactBonus may differ from their column; Defense at tier 8 in
    // column 8 matches, so only the tier limit is reported.
    const Case cases[] = {
        {"Combat", 3, "[ 2 , 5 ]", 3, {u"m_Tier == researchWindowLocation.pos.m_X"}},
        {"ResearchUnlock", 3, "[ 2 , 5 ]", 3, {}},
        {"Defense", 8, "[ 8 , 0 ]", 1, {u"m_Tier < GameConstants::MAX_NUM_RESEARCH_TIERS"}},
        // An artifact subject: a negative minimum level, two levels and a prerequisite.
        {"Artifact",
         2,
         "[ 0 , 0 ]",
         2,
         {u"m_minimumArtifactLevel >= 0", u"m_MaxNumResearchLevels == 1", u"m_Prerequisites.Size() == 0"}},
        {"PactBonus", 2, "[ 0 , 0 ]", 1, {u"m_Prerequisites.Size() == 0"}},
        // An unknown field: only the tier column rule applies.
        {"Combats", 1, "[ 1 , 0 ]", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " tier " + std::to_string(c.tier));
        TempFolder folder;
        ReportRecorder reports;
        auto def = LoadDefinitionAs<ResearchSubjectDef>(folder, "ResearchSubject.entity",
                                                        Variant(c.field, c.tier, c.pos, c.levels));
        ASSERT_NE(def, nullptr);
        // The whole list is compared, so an extra report or another order fails the case too.
        EXPECT_EQ(reports.Asserts(), c.asserts);
        EXPECT_EQ(def->researchSubject.m_MaxNumResearchLevels, c.levels);
        EXPECT_EQ(def->researchSubject.m_Tier, c.tier);
        const std::string written = WriteDefinitionText(folder, *def);
        EXPECT_EQ(CountLines(written, "MaxNumResearchLevels " + std::to_string(c.levels)), 1);
    }
}

TEST(ResearchSubjectDef, FortyOneBoolModifiersAreReportedAndAllKept) {
    TempFolder folder;
    std::string text = Sample();
    std::string modifiers = "researchBoolModifiers 41\n";
    // All 41 entries name the same type, so keeping 41 of them also shows that duplicates are not
    // merged.
    for (int i = 0; i < 41; ++i) modifiers += "researchModifier\n\tmodifierType \"AllowPacts\"\n";
    const size_t from = text.find("researchBoolModifiers 3\n");
    const size_t to = text.find("researchFloatModifiers");
    text.replace(from, to - from, modifiers);
    ReportRecorder reports;
    auto def = LoadDefinitionAs<ResearchSubjectDef>(folder, "ResearchSubject.entity", text);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(reports.Asserts(),
              std::vector<std::u16string>{u"boolModifierTables.Size() <= ResearchBoolModifierType::EnumSize"});
    EXPECT_EQ(def->researchSubject.boolModifierTables.Size(), 41);
    // The float list behind the oversized one still has the sample's three entries, so reading
    // stayed in step.
    EXPECT_EQ(def->researchSubject.floatModifierTables.Size(), 3);
    EXPECT_EQ(CountLines(WriteDefinitionText(folder, *def), "\tmodifierType \"AllowPacts\""), 41);
}

TEST(ResearchSubjectDef, EmptyModifierListsWriteOnlyTheirCounts) {
    TempFolder folder;
    std::string text = Sample();
    const size_t from = text.find("researchBoolModifiers 3\n");
    const size_t to = text.find("artifactPicture");
    // The cut reaches from the first count to artifactPicture, which removes both lists at once
    // and leaves the next key directly behind the two zero counts.
    text.replace(from, to - from, "researchBoolModifiers 0\nresearchFloatModifiers 0\n");
    auto def = LoadDefinitionAs<ResearchSubjectDef>(folder, "ResearchSubject.entity", text);
    ASSERT_NE(def, nullptr);
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_EQ(CountLines(written, "researchBoolModifiers 0"), 1);
    EXPECT_EQ(CountLines(written, "researchFloatModifiers 0"), 1);
    EXPECT_FALSE(HasKey(written, "researchModifier"));
    // The text "researchFloatModifiers 0" with its line break is 25 characters long, so
    // artifactPicture must start right after it, with no entry between.
    EXPECT_EQ(written.find("artifactPicture"), written.find("researchFloatModifiers 0\n") + 25);
}

}  // namespace
}  // namespace Zorv::Testing
