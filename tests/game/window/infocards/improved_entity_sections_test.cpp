// One section of a research card's improved entities, read from outside: nothing when no
// type is improved, the heading with the all-entities text on its line (compact) or under it
// followed by a gap, the improved names in list order between separators followed by a gap,
// and a names text cut at 256 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datastructures/dynamic_vector.h"
#include "game/entity/entity_def.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "game/window/infocards/research_info_card.h"

namespace Zorv::Testing {
namespace {

// One section painter is driven directly, without building a whole research card, and its rows,
// its painted height and its returned flag are compared with what a list of entity names should
// give. Filter picks the improvement type, Names builds the list, and RunSection hands both to
// PaintImprovedEntities through the fixture's passes. Which of the three outcomes appears
// (nothing, the all-entities text or a list of names) depends on how many of the listed
// definitions the filter accepts. The definitions are capital ships with distinct names plus one
// frigate, which gives the capital ship filter something to refuse.
class ImprovedSection : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        for (const char* name : {"ShipOne", "ShipTwo", "ShipThree", "ShipFour", "ShipFive"}) {
            const std::string id = std::string("IDS_") + name;
            // The ships share one sample, so the name's string id is replaced in each; otherwise
            // the joined names could not show which ships were listed or in what order.
            game.AddSampleDefinition(name, "CapitalShip.entity", {{"\"IDS_CAPITALSHIP_NAME\"", "\"" + id + "\""}});
        }
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // ShipFive's name is 300 characters long, more than the names text can hold by itself,
        // which is what the cutting test needs.
        return {
            {"IDS_ShipOne", "One"},
            {"IDS_ShipTwo", "Two"},
            {"IDS_ShipThree", "Three"},
            {"IDS_ShipFour", "Four"},
            {"IDS_ShipFive", std::string(300, 'L')},
            {"IDS_FRIGATE_NAME", "Frigate"},
            {"IDS_RESEARCHINFOCARD_CAPITALSHIPSIMPROVED", "Caps:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_ALLENTITIES", "all"},
            {"IDS_RESEARCHINFOCARD_ENTITIESSEPERATOR", "/"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // Wide enough that a names text is one row.
        layout.minWidthForMultiLineString = 4000;
    }
    static DynamicVector<EntityDefName> Names(const std::vector<const char16_t*>& names) {
        DynamicVector<EntityDefName> list;
        for (const char16_t* name : names) list.push_back(EntityDefName(name));
        return list;
    }
    // Carries the address of the caller's flag along with the context, because the painting
    // callable receives nothing but this object.
    struct Painter {
        InfoCardPaintContext* paint;
        bool* result;
    };
    // The flag is written whenever the section is painted, so after the run it holds the value of
    // the last pass.
    CardPasses RunSection(bool compact, const ResearchImprovementFilter& filter,
                          const DynamicVector<EntityDefName>& names, bool& result) {
        return Run<Painter>(
            [&](Painter& p) {
                *p.result = ResearchInfoCard::PaintImprovedEntities(*p.paint, compact, filter, names,
                                                                     u"IDS_RESEARCHINFOCARD_CAPITALSHIPSIMPROVED");
            },
            [&result](InfoCardPaintContext* paint) { return Painter{paint, &result}; });
    }
    static ResearchImprovementFilter Filter(int type) {
        ResearchImprovementFilter filter;
        filter.type = type;
        return filter;
    }
};

TEST_F(ImprovedSection, NothingImprovedPaintsNothing) {
    // Starts as true so that the false expected below can only come from the call; the tests that
    // expect true start from false.
    bool result = true;
    const CardPasses passes = RunSection(false, Filter(ResearchImprovementFilterType::Titans),
                                         Names({u"ShipOne", u"ShipTwo"}), result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(passes.rows.empty());
    // Zero height means that the heading and the closing gap are left out too, not just the names.
    EXPECT_EQ(passes.paintedHeight, 0);
}

TEST_F(ImprovedSection, AllImprovedIsOneLineWhenCompactAndTwoLinesAndAGapOtherwise) {
    const DynamicVector<EntityDefName> names = Names({u"ShipOne", u"ShipTwo"});
    const ResearchImprovementFilter filter = Filter(ResearchImprovementFilterType::CapitalShips);
    {
        bool result = false;
        const CardPasses passes = RunSection(true, filter, names, result);
        EXPECT_TRUE(result);
        // The all-entities text takes the place of the heading's *VALUE0*, which puts both on one
        // row.
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Caps:all"}));
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"all"), g_HUDColor->positive));
        // No gap after a compact section.
        EXPECT_EQ(passes.paintedHeight, 16);
    }
    {
        bool result = false;
        const CardPasses passes = RunSection(false, filter, names, result);
        EXPECT_TRUE(result);
        ASSERT_EQ(passes.rows.size(), 2u);
        EXPECT_EQ(passes.rows[1].Text(), u"all");
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"all"), g_HUDColor->positive));
        // Two rows of 16 and the closing gap, against a bare 16 for the compact form.
        EXPECT_EQ(passes.paintedHeight, 2 * 16 + kGap);
    }
}

TEST_F(ImprovedSection, SomeImprovedListsTheirNamesInListOrderBetweenSeparatorsAndAGap) {
    bool result = false;
    // Two capital ships of five names, the frigates between them not improved.
    const CardPasses passes = RunSection(true, Filter(ResearchImprovementFilterType::CapitalShips),
                                         Names({u"FrigateA", u"ShipTwo", u"FrigateA", u"ShipOne", u"FrigateA"}), result);
    EXPECT_TRUE(result);
    ASSERT_EQ(passes.rows.size(), 2u);
    // ShipTwo comes first because the list has it first. The three frigates leave neither a name
    // nor a separator, so two accepted names out of five entries give exactly one "/".
    EXPECT_EQ(passes.rows[1].Text(), u"Two/One");
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Two/One"), g_HUDColor->positive));
    // Compact was asked for, yet the names take a row of their own and a gap follows: the one-line
    // form belongs to the all-improved case.
    EXPECT_EQ(passes.paintedHeight, 2 * 16 + kGap);
}

TEST_F(ImprovedSection, AllOrNoneHoldsForEveryOrNoNameAndNotForSome) {
    const ResearchImprovementFilter filter = Filter(ResearchImprovementFilterType::CapitalShips);
    EXPECT_TRUE(ResearchInfoCard::AreAllOrNoneImproved(filter, Names({u"ShipOne", u"ShipTwo"})));
    EXPECT_TRUE(ResearchInfoCard::AreAllOrNoneImproved(filter, Names({u"FrigateA"})));
    // An empty list counts as all or none, since it holds no pair of names on which the filter
    // could disagree.
    EXPECT_TRUE(ResearchInfoCard::AreAllOrNoneImproved(filter, Names({})));
    EXPECT_FALSE(ResearchInfoCard::AreAllOrNoneImproved(filter, Names({u"ShipOne", u"FrigateA"})));
}

TEST_F(ImprovedSection, ANamesTextLongerThanItsBufferIsCut) {
    bool result = false;
    // The frigate keeps this from being the all-improved case, which would paint "all" in place of
    // the names.
    const CardPasses passes = RunSection(false, Filter(ResearchImprovementFilterType::CapitalShips),
                                         Names({u"ShipThree", u"ShipFive", u"FrigateA"}), result);
    EXPECT_TRUE(result);
    ASSERT_EQ(passes.rows.size(), 2u);
    const std::u16string text = passes.rows[1].Text();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the short name and its separator are whole and the long name has begun.
    EXPECT_EQ(text.rfind(u"Three/LLL", 0), 0u);
    // Uncut, the text would be 5 + 1 + 300 = 306 characters. It has to stay below 256, while the
    // lower bound shows that the long name fills most of the space and is not dropped after a few
    // letters.
    EXPECT_LT(text.size(), 256u);
    EXPECT_GT(text.size(), 200u);
}

}  // namespace
}  // namespace Zorv::Testing
