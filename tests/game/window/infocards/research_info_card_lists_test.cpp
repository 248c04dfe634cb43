// The research card's lists of what a modifier improves: no heading for a list it leaves
// alone, the all-entities text on the heading's line when every list is all-or-none and under
// it otherwise, the improved names in list order with the separator, the gaps, and the names
// text cut at its 256 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/research_improvement_filter.h"
#include "game/window/infocards/research_info_card.h"

namespace Zorv::Testing {
namespace {

using Filter = ResearchImprovementFilterType;

// The block as the sample capital ship has it, which is why it also serves as the text to search
// for in AddDefinitions. It has to match that sample character for character, tabs included, or
// the swap below has nothing to replace.
const char* const kShields = "MaxShieldPoints\n\tStartValue 1000.000000\n\tValueIncreasePerLevel 120.000000";
const char* const kNoShields = "MaxShieldPoints\n\tStartValue 0.000000\n\tValueIncreasePerLevel 0.000000";

// Each test picks ships for the active player's capital-ship list and asks the card for its
// improved lines. The frigate list stays the same throughout, so a change in how the frigate
// section is laid out can come only from the ships or the filter.
class ResearchCardLists : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        for (int i = 1; i <= 5; ++i) {
            const std::string name = "Ship" + std::to_string(i);
            // Ships 2 and 4 keep the shields and 1, 3 and 5 lose them, so {2, 4} is an
            // all-improved list and {1, 2, 3, 4, 5} a mixed one.
            const bool shielded = i == 2 || i == 4;
            game.AddSampleDefinition(name, "CapitalShip.entity",
                                     {{"\"IDS_CAPITALSHIP_NAME\"", "\"IDS_SHIP_" + std::to_string(i) + "\""},
                                      {kShields, shielded ? kShields : kNoShields}});
        }
        // Both frigates are the unaltered sample, so they pass or fail a filter together and their
        // list comes out as all-or-none.
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("FrigateB", "Frigate.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_SHIP_1", "S1"}, {"IDS_SHIP_2", "S2"}, {"IDS_SHIP_3", "S3"}, {"IDS_SHIP_4", "S4"}, {"IDS_SHIP_5", "S5"},
            {"IDS_RESEARCHINFOCARD_TITANSIMPROVED", "Titans:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_CAPITALSHIPSIMPROVED", "Ships:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_FRIGATESIMPROVED", "Frigates:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_MODULESIMPROVED", "Modules:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_FIGHTERSIMPROVED", "Fighters:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_STARBASESIMPROVED", "Starbases:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_PLANETSIMPROVED", "Planets:*VALUE0*"},
            {"IDS_RESEARCHINFOCARD_ALLENTITIES", "all"},
            {"IDS_RESEARCHINFOCARD_ENTITIESSEPERATOR", ", "},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The cast allows the tests to rewrite lists inside the definition that the game's own
        // player points at, so the card sees the change without being told.
        race = const_cast<IPlayerDef*>(g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetPlayerDef());
        ASSERT_NE(race, nullptr);
        race->entities.frigateInfo.allFrigates.Clear();
        race->entities.frigateInfo.allFrigates.Add(EntityDefName(u"FrigateA"));
        race->entities.frigateInfo.allFrigates.Add(EntityDefName(u"FrigateB"));
    }
    void TearDown() override {
        // race points into a definition that came with the game, so the lists are emptied before
        // the base TearDown.
        race->entities.frigateInfo.allFrigates.Clear();
        race->entities.capitalShipInfo.page.Clear();
        SetEntityDisplayNameSource(nullptr);
        EntityCardFixture::TearDown();
    }
    void SetShips(const std::vector<int>& numbers) {
        race->entities.capitalShipInfo.page.Clear();
        for (int n : numbers) {
            // A single digit is built here, so numbers must be 0 to 9: 4 gives Ship4, while 10
            // would give a colon after the name.
            const std::u16string name = u"Ship" + std::u16string(1, static_cast<Char>(u'0' + n));
            race->entities.capitalShipInfo.page.Add(EntityDefName(name.c_str()));
        }
    }
    CardPasses Lines(int filterType) {
        ResearchImprovementFilter filter;
        filter.type = filterType;
        return Run<ResearchInfoCard>([filter](ResearchInfoCard& card) { card.PaintImprovedLines(filter); },
                                     [](InfoCardPaintContext* paint) {
                                         ResearchInfoCard card;
                                         card.context = paint;
                                         card.alpha = paint->alpha;
                                         // Player 0 is the one whose definition SetUp and SetShips
                                         // fill, so the card reads the lists that the test chose.
                                         card.activePlayer = g_Game->GetPlayerSystem()->GetPlayer(0);
                                         return card;
                                     });
    }

    IPlayerDef* race = nullptr;
};

TEST_F(ResearchCardLists, EveryListAllOrNoneGivesOneLinePerSectionAndOneGapAtTheEnd) {
    SetShips({2, 4});
    const CardPasses passes = Lines(Filter::Shields);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Ships:all", u"Frigates:all"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"all"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Ships:"), Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the heading is white";
    EXPECT_EQ(passes.paintedHeight, 32 + kGap) << "no gap between the sections, one after the last";
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);

    // Nothing improved anywhere: no heading at all.
    EXPECT_TRUE(Lines(Filter::Titans).rows.empty());
}

TEST_F(ResearchCardLists, SomeImprovedShipsAreNamedInListOrderAndTheAllTextGoesUnderItsHeading) {
    // Three ships without shields make this list mixed. One mixed list is enough to put the text
    // of both sections under its heading, so the frigates take two rows as well and four rows of
    // 16 give the 64 below.
    SetShips({1, 2, 3, 4, 5});
    const CardPasses passes = Lines(Filter::Shields);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Ships:", u"S2, S4", u"Frigates:", u"all"}));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"S2, S4"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 64 + 2 * kGap) << "a gap after each section, none after the list";

    // The capital-ship operations on their own.
    ResearchImprovementFilter shields;
    shields.type = Filter::Shields;
    EXPECT_FALSE(ResearchInfoCard::AreAllOrNoneImproved(shields, race->entities.capitalShipInfo.page));
    EXPECT_TRUE(ResearchInfoCard::AreAllOrNoneImproved(shields, race->entities.frigateInfo.allFrigates));
    ResearchInfoCard::ImprovedEntityList improved;
    ResearchInfoCard::CollectImprovedEntities(improved, shields, race->entities.capitalShipInfo.page);
    ASSERT_EQ(improved.Size(), 2);
}

std::u16string LongName(const Entity*) { return std::u16string(100, u'x'); }

TEST_F(ResearchCardLists, ANamesTextLongerThanItsBufferIsCut) {
    SetShips({2, 4});
    SetEntityDisplayNameSource(&LongName);
    ResearchInfoCard::ImprovedEntityList improved;
    // The same ship goes in three times, and joining does not drop duplicates: 3 names of 100 and
    // 2 separators of 2 make 304 characters, well over the 255 that fit beside the terminator.
    for (int i = 0; i < 3; ++i) improved.PushBack(game.GetRegistry().GetDummyEntity(EntityDefName(u"Ship2"), 0));
    FixedString<256> names;
    ResearchInfoCard::JoinImprovedNames(improved, names);
    EXPECT_EQ(names.GetLength(), 255);
    // Positions 98 and 99 end the first name, 100 and 101 hold the separator, and 102 and 103
    // begin the second name.
    EXPECT_EQ(std::u16string(names.CStr()).substr(98, 6), u"xx, xx");
}

}  // namespace
}  // namespace Zorv::Testing
