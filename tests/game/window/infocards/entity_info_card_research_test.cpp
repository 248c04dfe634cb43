// The entity card's research sections: the level in effect against the maximum (shown twice at
// the top, not at all for an artifact never held), no price or time once every level is had,
// the progress of a level in research, and the prerequisites the active player still lacks.
#include <gtest/gtest.h>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"

namespace Zorv::Testing {
namespace {

// Checks the research lines of the entity card: level, price and time, progress, labs needed and
// missing prerequisites. A test makes subjects for player 0 and writes levels, queued levels, lab
// counts or completed counts straight into the subject or the player's research, then builds a new
// card for every check through RunCard. The prerequisite lines are judged against the active
// player, so they depend on the research of that player and not only on the subject shown. Rows
// are compared by their labels, and heights by 16 a row plus kGap where a gap is due.
class EntityCardResearch : public EntityCardFixture {
protected:
    // ResearchA asks for 5 completed subjects, one more than the sample, which gives the
    // completed-count test its numbers. The subjects have the condition on existing tier labs
    // switched off, except ResearchTwoLevels, which keeps the sample's value.
    void AddDefinitions() override {
        game.AddSampleDefinition("ResearchA", "ResearchSubject.entity",
                                 {{"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 5"},
                                  {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
        // Keeps the sample's name string, so it appears in the rows as Armor and not as hull
        // plating.
        game.AddSampleDefinition("ResearchSubjectTechHullPlating", "ResearchSubject.entity",
                                 {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
        // Gets a name string of its own, since otherwise both prerequisites would read Armor and a
        // row could not be told from the other.
        game.AddSampleDefinition("ResearchSubjectTechShields", "ResearchSubject.entity",
                                 {{"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
                                  {"NameStringID \"IDS_RESEARCHSUBJECT_ARMOR_NAME\"",
                                   "NameStringID \"IDS_RESEARCHSUBJECT_SHIELDS_NAME\""}});
        // Level 1 of hull plating and level 3 of shields.
        game.AddSampleDefinition(
            "ResearchTwoLevels", "ResearchSubject.entity",
            {{"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
              "NumResearchPrerequisites 2\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 1"
              "\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechShields\"\n\t\tLevel 3"},
             {"RequiredCompletedResearchSubjects 4", "RequiredCompletedResearchSubjects 0"}});
        // Two modules needing level 2 of hull plating: a frigate factory and a titan factory.
        const std::pair<std::string, std::string> needsPlating = {
            "NumResearchPrerequisites 0",
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSubjectTechHullPlating\"\n\t\tLevel 2"};
        // Keeps the module type of the sample, a frigate factory.
        game.AddSampleDefinition("ModuleNeedsPlating", "PlanetModuleShipFactory.entity", {needsPlating});
        // The prerequisite is the same as for the module above and only the module type differs,
        // so any difference between their cards comes from the type.
        game.AddSampleDefinition("TitanFactoryNeedsPlating", "PlanetModuleShipFactory.entity",
                                 {needsPlating, {"\"FRIGATEFACTORY\"", "\"TITANFACTORY\""}});
    }
    // The forms for one and for many have different labels, such as Lab= and Labs= or Needs= and
    // NeedsMany=. A row therefore shows which form the card chose as well as the number it filled
    // in.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTLEVEL", "Level=*VALUE0*/*VALUE1*"},
            {"IDS_INFOCARD_RESEARCHSUBJECT_UPGRADECOST", "Cost=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTUPGRADETIME", "Time=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTUPGRADEPERC", "Progress=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTCOMPLETEDTECHSNEEDED_ONE", "OneMore=*VALUE0*"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTCOMPLETEDTECHSNEEDED_MANY", "More=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_PREREQUISITENOTMETONEPOINT", "Needs=*VALUE0*|*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_PREREQUISITENOTMETMANYPOINTS", "NeedsMany=*VALUE0*|*VALUE1*"},
            {"IDS_RESEARCHSUBJECT_ARMOR_NAME", "Armor"},
            {"IDS_RESEARCHSUBJECT_SHIELDS_NAME", "Shields"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTOUTPUTNEEDED", "Lab=*VALUE0*|*VALUE1*"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTOUTPUTNEEDEDPLURAL", "Labs=*VALUE0*|*VALUE1*"},
        };
    }
    // There is no builder and the current level is shown, so the sections run as on the card of a
    // plain live subject.
    CardPasses RunCard(Entity* entity, const std::function<void(EntityInfoCard&)>& section) {
        return Run<EntityInfoCard>(section, [entity](InfoCardPaintContext* paint) {
            return EntityInfoCard(paint, entity, nullptr, false, -1, -1);
        });
    }
    // Runs the three together so that a test can see which of them stay silent in the same state.
    static void Sections(EntityInfoCard& card) {
        card.PaintResearchLevel();
        card.PaintResearchUpgradeCostAndTime();
        card.PaintResearchUpgradeProgress();
    }
};

// A new subject is at level 0 of 3, with a price and a time for the next level. At level 3 there
// is no next level, so the list of rows must hold the level line alone, reading 3/3, and the
// height is that one row and its gap.
TEST_F(EntityCardResearch, AtTheMaximumOnlyTheLevelShowsItTwice) {
    Entity* subjectEntity = Make("ResearchA", 0);
    IResearchSubject* subject = subjectEntity->GetIResearchSubjectPtr();
    ASSERT_NE(subject, nullptr);
    CardPasses passes = RunCard(subjectEntity, Sections);
    EXPECT_NE(passes.Find(u"Level=0/3"), nullptr);
    EXPECT_NE(passes.Find(u"Cost="), nullptr);
    EXPECT_NE(passes.Find(u"Time="), nullptr);
    EXPECT_EQ(passes.Find(u"Progress="), nullptr) << "nothing queued";

    // The level is written directly, so no research time has to pass. The card below is built anew
    // and reads the changed value.
    subject->m_CurrentLevel = 3;
    passes = RunCard(subjectEntity, Sections);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Level=3/3"}));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
}

// The lab count comes from the player's research, at index 2 of the tier counts. With 2 the plural
// text is used, with 1 the singular. Once the subject is at its last level the line disappears,
// although the count is still 1.
TEST_F(EntityCardResearch, AnUnreachedTierAsksForItsLabsInNegativeUntilTheLastLevel) {
    Entity* subjectEntity = Make("ResearchA", 0);
    IResearchSubject* subject = subjectEntity->GetIResearchSubjectPtr();
    PlayerResearch& research = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch();
    research.tierLabCounts[2] = 2;
    const auto labs = [](EntityInfoCard& card) { card.PaintResearchLabsNeeded(); };
    CardPasses passes = RunCard(subjectEntity, labs);
    // Must hold before rows[0] is read.
    ASSERT_EQ(passes.rows.size(), 1u);
    EXPECT_EQ(passes.rows[0].Text(), u"Labs=2|");
    // The label is negative and the number highlighted, so the colours of the two pieces are
    // checked apart.
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Labs="), g_HUDColor->negative));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"2"), g_HUDColor->highlight));
    EXPECT_EQ(passes.paintedHeight, 16) << "no gap";

    research.tierLabCounts[2] = 1;
    EXPECT_EQ(RunCard(subjectEntity, labs).rows[0].Text(), u"Lab=1|");
    // Level 3 is the maximum of this subject, as the level line of the test above shows.
    subject->m_CurrentLevel = 3;
    EXPECT_TRUE(RunCard(subjectEntity, labs).rows.empty()) << "at the maximum";
}

TEST_F(EntityCardResearch, AQueuedLevelShowsItsProgress) {
    Entity* subjectEntity = Make("ResearchA", 0);
    IResearchSubject* subject = subjectEntity->GetIResearchSubjectPtr();
    // One queued level is enough for the progress line. No time has passed since, so it starts at
    // 0%.
    subject->m_QueuedLevels = 1;
    const CardPasses passes = RunCard(subjectEntity, Sections);
    ASSERT_NE(passes.Find(u"Progress="), nullptr);
    // The percentage is the last piece of the row, after the label.
    EXPECT_EQ(passes.Find(u"Progress=")->pieces.back().text, u"0%");
    // Leaves the subject without the queued level that was written in by hand.
    subject->m_QueuedLevels = 0;
}

// The subject is turned into an artifact by changing its definition. With an ownership count of 0
// the level section paints nothing, not even a gap; with a count of 1 the level line is back.
TEST_F(EntityCardResearch, AnArtifactNeverHeldShowsNoLevel) {
    Entity* subjectEntity = Make("ResearchA", 0);
    IResearchSubject* subject = subjectEntity->GetIResearchSubjectPtr();
    // The definition is handed out as const, and the cast is what lets the test change its field.
    auto* def = const_cast<IResearchSubjectDefinition*>(subject->GetDefinition());
    // Saved because a definition can serve more than one entity, so the artifact field must not
    // outlive the test.
    const int field = def->m_ResearchField;
    def->m_ResearchField = ResearchField::Artifact;
    EXPECT_EQ(RunCard(subjectEntity, [](EntityInfoCard& card) { card.PaintResearchLevel(); }).paintedHeight, 0);
    subject->highestArtifactOwnershipCount = 1;
    EXPECT_NE(RunCard(subjectEntity, [](EntityInfoCard& card) { card.PaintResearchLevel(); }).Find(u"Level="), nullptr);
    // Puts the field back after the last card has been built.
    def->m_ResearchField = field;
}

// ResearchA needs 5 completed subjects and the line shows how many are missing: 5 - 4 = 1 takes
// the form for one, 5 - 2 = 3 the form for many, and 6 is more than enough and gives no line.
TEST_F(EntityCardResearch, MissingCompletedSubjectsAndLevelsAreListedAgainstTheActivePlayer) {
    Entity* subjectEntity = Make("ResearchA", 0);
    PlayerResearch& research = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch();
    const struct {
        int completed;
        const Char* completedLine;
    } cases[] = {{4, u"OneMore=1"}, {2, u"More=3"}, {6, nullptr}};
    for (const auto& c : cases) {
        research.numberOfCompletedResearchSubjects = c.completed;
        const CardPasses passes = RunCard(subjectEntity, [](EntityInfoCard& card) { card.PaintResearchPrerequisites(); });
        // A null line in the table means that neither form may appear.
        if (c.completedLine != nullptr) {
            EXPECT_NE(passes.Find(c.completedLine), nullptr) << c.completed;
        } else {
            EXPECT_EQ(passes.Find(u"OneMore="), nullptr);
            EXPECT_EQ(passes.Find(u"More="), nullptr);
        }
        // The player holds no hull plating subject: its level 1 is missing.
        EXPECT_NE(passes.Find(u"Needs=1|"), nullptr);
        // Counts the rows at 16 each, so it holds with and without the completed line.
        EXPECT_EQ(passes.paintedHeight, static_cast<int>(passes.rows.size()) * 16) << "a subject adds no gap here";
    }
    // With 0 completed subjects five would be missing, so the prerequisites are surely unmet. The
    // empty card below can then come only from there being no active player.
    research.numberOfCompletedResearchSubjects = 0;
    // An index of -1 means no active player.
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_EQ(RunCard(subjectEntity, [](EntityInfoCard& card) { card.PaintResearchPrerequisites(); }).paintedHeight, 0)
        << "without an active player nothing";
}

// Both dummies need level 2 of hull plating, which player 0 does not hold. The frigate factory
// lists it in the form for many, because the level is above 1, and ends with a gap. The titan
// factory lists nothing.
TEST_F(EntityCardResearch, AModuleButtonListsItsMissingResearchWithAGapButATitanFactoryNone) {
    const auto prerequisites = [](EntityInfoCard& card) { card.PaintResearchPrerequisites(); };
    Entity* module = game.GetRegistry().GetDummyEntity(EntityDefName(u"ModuleNeedsPlating"), 0);
    Entity* titanFactory = game.GetRegistry().GetDummyEntity(EntityDefName(u"TitanFactoryNeedsPlating"), 0);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(titanFactory, nullptr);
    CardPasses passes = RunCard(module, prerequisites);
    // The whole list is compared, so a second row would fail here and rows[0] is known to exist
    // below.
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"NeedsMany=2|Armor"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"NeedsMany="), g_HUDColor->negative)) << "negative literals";
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"2"), g_HUDColor->highlight));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap) << "a module's list ends with a gap";
    passes = RunCard(titanFactory, prerequisites);
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0) << "a titan factory shows no prerequisites and no gap";
}

// The number in a row is the level required, not the number of levels missing: shields at 2 with 3
// required read 3 and not 1. That number also picks the text, so a required level of 3 takes the
// form for many and a required level of 1 the form for one.
TEST_F(EntityCardResearch, OnlyALevelThePlayerHasNotReachedIsListedWithItsOwnCountText) {
    // This definition asks for no completed subjects, so the rows hold subject prerequisites and
    // nothing else.
    Entity* subjectEntity = Make("ResearchTwoLevels", 0);
    Entity* hull = Make("ResearchSubjectTechHullPlating", 0);
    Entity* shields = Make("ResearchSubjectTechShields", 0);
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(shields, nullptr);
    PlayerResearch& research = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch();
    // Making the entities for player 0 is not relied on here: the subjects are added to the
    // player's research, where their levels can be looked up.
    research.AddResearchSubject(hull);
    research.AddResearchSubject(shields);
    // Hull plating meets its requirement exactly, 1 of 1, and must not be listed. Shields stay one
    // short, 2 of 3.
    hull->GetIResearchSubjectPtr()->m_CurrentLevel = 1;
    shields->GetIResearchSubjectPtr()->m_CurrentLevel = 2;
    const auto prerequisites = [](EntityInfoCard& card) { card.PaintResearchPrerequisites(); };
    CardPasses passes = RunCard(subjectEntity, prerequisites);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"NeedsMany=3|Shields"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"NeedsMany="), g_HUDColor->negative));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"3"), g_HUDColor->highlight));

    // Queued levels do not count.
    shields->GetIResearchSubjectPtr()->m_QueuedLevels = 1;
    EXPECT_EQ(RunCard(subjectEntity, prerequisites).Texts(), (std::vector<std::u16string>{u"NeedsMany=3|Shields"}));
    // The queue is emptied before the level is raised, so the empty list that follows is due to
    // the reached level alone.
    shields->GetIResearchSubjectPtr()->m_QueuedLevels = 0;
    shields->GetIResearchSubjectPtr()->m_CurrentLevel = 3;
    EXPECT_TRUE(RunCard(subjectEntity, prerequisites).rows.empty());
    // A subject that the player holds at level 0 counts as missing, just like one not held.
    // Shields are still at 3, so hull plating is the single row.
    hull->GetIResearchSubjectPtr()->m_CurrentLevel = 0;
    EXPECT_EQ(RunCard(subjectEntity, prerequisites).Texts(), (std::vector<std::u16string>{u"Needs=1|Armor"}));
}

}  // namespace
}  // namespace Zorv::Testing
