// The front end's cards: the game-options card's title stays white whatever the HUD colours
// while its description takes "highlight", both fading with the card; the race-select card of an
// entity that is neither a capital ship nor a research subject shows its header and an empty
// description.
#include <gtest/gtest.h>

#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/game_options_infocard.h"
#include "game/window/infocards/race_select_infocard.h"

namespace Zorv::Testing {
namespace {

// Two front-end cards are painted through the fixture's measuring and painting passes, and the
// rows that come back are checked for text and colour. RunCard does its painting in the callable
// that receives the paint context, so the other callable is empty, and it accepts a card of either
// type because both have PaintInfoCard. The HUD colours are shared state reached through
// g_HUDColor, so a colour changed before a run is the one the card sees.
class FrontEndCardsTest : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("CapitalShipA", "CapitalShip.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The text that the race-select test looks for in the rows of the capital ship's card.
        return {{"IDS_CAPITALSHIP_DESC", "Flagship text"}};
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
    }
    template <class Card>
    CardPasses RunCard(Card& card, float alpha) {
        return Run<Card*>([](Card*&) {},
                          [&card, alpha](InfoCardPaintContext* paint) {
                              // Only the painting pass takes the caller's alpha; the measuring
                              // pass keeps the one its context came with.
                              if (paint->isPainting) paint->alpha = alpha;
                              card.PaintInfoCard(*paint);
                              return &card;
                          });
    }
};

TEST_F(FrontEndCardsTest, TheGameOptionsTitleStaysWhiteAndItsDescriptionIsHighlighted) {
    GameOptionsInfocard card;
    card.title = u"Locked teams";
    card.description = u"Teams stay";
    // Yellow and the title's white differ only in blue, so the blue check below is what tells the
    // two colours apart.
    g_HUDColor->highlight = Color{1.0f, 1.0f, 0.0f, 1.0f};
    const CardPasses passes = RunCard(card, 0.5f);
    ASSERT_EQ(passes.rows.size(), 2u);
    EXPECT_EQ(passes.rows[0].Text(), u"Locked teams");
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Locked teams"), Color{1.0f, 1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(passes.rows[1].Text(), u"Teams stay");
    const Color* description = passes.rows[1].ColourOf(u"Teams stay");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->r, 1.0f);
    EXPECT_EQ(description->b, 0.0f);
    EXPECT_LT(description->a, 1.0f) << "the description fades with the card";
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
}

TEST_F(FrontEndCardsTest, TheRaceSelectCardDescribesCapitalShipsAndNothingElse) {
    RaceSelectInfocard card;
    EXPECT_TRUE(card.IsForFullScreenDialog());
    EXPECT_TRUE(RunCard(card, 1.0f).rows.empty()) << "no entity, no card";

    card.entity = Make("PlanetA", -1);
    ASSERT_NE(card.entity, nullptr);
    CardPasses passes = RunCard(card, 1.0f);
    // Without a painted header the loop below would run over no rows and prove nothing.
    ASSERT_FALSE(passes.rows.empty());
    for (const CardRow& row : passes.rows) {
        for (const CardRow::Piece& piece : row.pieces) {
            EXPECT_FALSE(SameColour(&piece.colour, g_HUDColor->highlight)) << "an empty description paints no text";
        }
    }

    // The card from the planet run is used again, so its description has to follow the entity it
    // now holds.
    card.entity = Make("CapitalShipA", -1);
    ASSERT_NE(card.entity, nullptr);
    passes = RunCard(card, 1.0f);
    const CardRow* description = passes.Find(u"Flagship text");
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(SameColour(description->ColourOf(u"Flagship text"), g_HUDColor->highlight));
}

}  // namespace
}  // namespace Zorv::Testing
