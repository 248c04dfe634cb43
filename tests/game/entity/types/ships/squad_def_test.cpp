/*
 * Reads a squad definition from the sample, and two of its sections from text built in the tests.
 * The section tests write or compose the text, put the header in front, read it through
 * ReadSection and then look at both the fields and the reports raised. The faulty inputs must
 * leave a defined result as well as one report.
 */
#include "game/entity/types/ships/squad_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(SquadDef, SampleRoundTrips) { ExpectSampleRoundTrips("Squad"); }

TEST(SquadDef, SampleReadsItsSixSections) {
    TempFolder folder;
    auto def = LoadDefinitionAs<SquadDef>(folder, "Squad.entity", ReadWholeFile(SamplePath("Squad")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->attacker.defaultAutoAttackRange, AutoAttackRange::LocalArea);
    EXPECT_EQ(Str(def->hud.smallHudIcon.GetName()), u"SquadSmallHudIcon");
    EXPECT_EQ(def->squad.fighterEntityDef, EntityDefName(u"Fighter"));
    EXPECT_EQ(def->squad.role, SquadRole::MineLayer);
    EXPECT_EQ(def->squad.statCountType, PlayerEntityCountType::SquadMineLayer);
    EXPECT_EQ(def->squad.baseMaxNumFighters, 4);
    EXPECT_EQ(def->squad.researchPrerequisites.entries.Size(), 1);
    EXPECT_EQ(def->unitSound.sounds[UnitSoundType::ONATTACKORDERISSUED].size(), 2u);
    EXPECT_EQ(def->render.maxShadow, 0.5f);
    EXPECT_EQ(def->abilities.abilities[0], EntityDefName(u"SquadAbility"));
}

TEST(SquadDef, RoleNames) {
    struct Case {
        const char* name;
        int expected;
        int reports;
    };
    // Names match by exact case. "Invalid" and "minelayer" both end as -1, but only the second, an
    // unknown name, is reported.
    const Case cases[] = {
        {"Combat", 0, 0}, {"Bomber", 1, 0}, {"MineLayer", 2, 0}, {"Invalid", -1, 0}, {"minelayer", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ISquadDefinition squad;
        std::string text = WriteSectionText(folder, squad);
        const std::string role = "role \"Invalid\"";
        // A fresh section writes its role as "Invalid", which gives the place to put the name
        // under test. Were that text absent, find would return npos and replace would throw.
        text.replace(text.find(role), role.size(), std::string("role \"") + c.name + "\"");
        ReportRecorder reports;
        ReadSection(folder, TextHeader() + text, squad);
        EXPECT_EQ(squad.role, c.expected);
        EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert"), c.reports);
    }
}

TEST(UnitSoundDefinition, ASeventhSoundOfOneTypeIsReportedAndTheNextTypeIsReadInStep) {
    TempFolder folder;
    std::string text = "NumSoundsFor:ONATTACKORDERISSUED 7\n";
    // Attack0 to Attack6, one more than the list holds. The seventh must still be consumed from
    // the text, or the reader would meet its SoundID line where the count for ONCREATION is due.
    for (int i = 0; i < 7; ++i) text += "SoundID \"Attack" + std::to_string(i) + "\"\n";
    text +=
        "NumSoundsFor:ONCREATION 1\nSoundID \"Created\"\nNumSoundsFor:ONGENERALORDERISSUED 0\n"
        "NumSoundsFor:ONSELECTED 0\nNumSoundsFor:ONSTARTPHASEJUMP 0\n";
    IUnitSoundDefinition sounds;
    ReportRecorder reports;
    ReadSection(folder, TextHeader() + text, sounds);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    ASSERT_EQ(sounds.sounds[UnitSoundType::ONATTACKORDERISSUED].size(), 6u);
    EXPECT_EQ(Str(sounds.sounds[UnitSoundType::ONATTACKORDERISSUED][5].GetName()), u"Attack5");
    ASSERT_EQ(sounds.sounds[UnitSoundType::ONCREATION].size(), 1u);
    EXPECT_EQ(Str(sounds.sounds[UnitSoundType::ONCREATION][0].GetName()), u"Created");
    // The count written is that of the sounds kept, 6, not the 7 the text announced.
    EXPECT_EQ(CountLines(WriteSectionText(folder, sounds), "NumSoundsFor:ONATTACKORDERISSUED 6"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
