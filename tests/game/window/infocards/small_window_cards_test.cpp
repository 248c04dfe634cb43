// The three small cards of windows outside the game view, read from outside: the game-option
// card's title in white at the card's alpha over a gap and its description in highlight, the
// pirate card right after a reset painting nothing, its change rows naming their description,
// and the race-select card of an entity without a description id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/game_options_infocard.h"
#include "game/window/infocards/pirate_screen_info_card.h"
#include "game/window/infocards/race_select_infocard.h"

namespace Zorv::Testing {
namespace {

// Checks which rows and colours three small cards paint by running them through the fixture's Run
// and reading the CardPasses it returns. A test fills in a card's public fields, runs it, then
// compares the texts row by row and the colour of single words. These cards take the paint context
// as an argument, so a small Painter pairs card and context for Run. The expected words come from
// ExtraStrings, so the two have to change together.
class SmallWindowCards : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("FrigateA", "Frigate.entity"); }
    // Each id maps to a different word, so a row that looked up a neighbouring id would show the
    // wrong word and fail.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_FRIGATE_NAME", "Frigate"},
            {"IDSPlayerScreenCreateMissionActionButton", "Create"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONTYPEDESC", "Type"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONTARGETDESC", "Target"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONREWARD", "Reward"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONPRICE", "Price"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONKILLVALUE", "Kill"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONTIME", "Time"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONPLANET", "Planet"},
            {"IDS_PLAYERSCREEN_CHANGEMISSIONLEVEL", "Level"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
    }
    template <class Card>
    CardPasses RunCard(Card& card, float alpha = 1.0f) {
        struct Painter {
            Card* card;
            InfoCardPaintContext* paint;
        };
        // Run builds its painter from a context, hence the factory lambda that joins the card to
        // it. The alpha is set only when the context is painting, so measuring runs with the
        // context's own value.
        return Run<Painter>([alpha](Painter& p) {
                                if (p.paint->isPainting) p.paint->alpha = alpha;
                                p.card->PaintInfoCard(*p.paint);
                            },
                            [&card](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }
};

TEST_F(SmallWindowCards, TheGameOptionCardsTitleIsWhiteOverAGapAndItsDescriptionInHighlight) {
    GameOptionsInfocard card;
    card.title = u"Locked";
    card.description = u"Teams";
    // The title is white whatever the colour table says.
    g_HUDColor->normal = Color{0.0f, 0.0f, 1.0f, 1.0f};
    const CardPasses passes = RunCard(card);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Locked", u"Teams"}));
    EXPECT_EQ(passes.rows[1].top - passes.rows[0].top, 24 + kGap) << "the title, then a gap";
    const Color* titleColour = passes.rows[0].ColourOf(u"Locked");
    ASSERT_NE(titleColour, nullptr);
    EXPECT_TRUE(SameColour(titleColour, Color{1.0f, 1.0f, 1.0f, 1.0f}))
        << titleColour->r << " " << titleColour->g << " " << titleColour->b << " " << titleColour->a;
    const Color* descriptionColour = passes.rows[1].ColourOf(u"Teams");
    ASSERT_NE(descriptionColour, nullptr);
    // Compared with the live table entry, not a fixed colour, so the check holds whatever
    // highlight is set to.
    EXPECT_TRUE(SameColour(descriptionColour, g_HUDColor->highlight))
        << descriptionColour->r << " " << descriptionColour->g << " " << descriptionColour->b << " "
        << descriptionColour->a;
    EXPECT_TRUE(card.IsForFullScreenDialog()) << "its owners dock it";
}

TEST_F(SmallWindowCards, APirateCardAfterAResetPaintsNothingAndReportsSo) {
    PirateScreenInfoCard card;
    // Row kind 3 paints "Target" in the next test, so an empty result here can only come from
    // Reset.
    card.cardKind = MissionInfoCard::kRowCard;
    card.rowKind = 3;
    card.Reset();
    struct Painter {
        PirateScreenInfoCard* card;
        InfoCardPaintContext* paint;
        bool* filled;
    };
    // Starts true so that the false expected below has to be written by Fill.
    bool filled = true;
    // Calls Fill directly instead of going through RunCard, because its bool result is part of
    // what is tested.
    const CardPasses passes = Run<Painter>([](Painter& p) { *p.filled = p.card->Fill(*p.paint); },
                                           [&](InfoCardPaintContext* paint) { return Painter{&card, paint, &filled}; });
    EXPECT_FALSE(filled);
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
    EXPECT_TRUE(card.IsForFullScreenDialog());
}

TEST_F(SmallWindowCards, APirateChangeRowNamesItsDescriptionAndAnotherKindPaintsNothing) {
    const std::vector<std::u16string> descriptions = {u"Type", u"Target", u"Reward", u"Price",
                                                      u"Kill", u"Time",   u"Planet", u"Level"};
    for (int kind = 2; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        // A fresh card for each kind keeps one row's state from hiding a fault in the next.
        PirateScreenInfoCard card;
        card.cardKind = MissionInfoCard::kRowCard;
        card.rowKind = kind;
        const CardPasses passes = RunCard(card);
        // The words are listed in kind order starting at 2, so kind 5 expects descriptions[3],
        // "Price", under the shared title "Create".
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Create", descriptions[kind - 2]}));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(descriptions[kind - 2]), g_HUDColor->highlight));
    }
    // The values just outside the range 2 to 9 on both sides, plus 0.
    for (int kind : {0, 1, 10}) {
        SCOPED_TRACE(kind);
        PirateScreenInfoCard card;
        card.cardKind = MissionInfoCard::kRowCard;
        card.rowKind = kind;
        EXPECT_TRUE(RunCard(card).rows.empty());
    }
}

TEST_F(SmallWindowCards, ARaceSelectEntityWithoutADescriptionShowsItsHeaderOnly) {
    RaceSelectInfocard card;
    card.entity = Make("FrigateA", -1);
    ASSERT_NE(card.entity, nullptr);
    const CardPasses passes = RunCard(card);
    ASSERT_FALSE(passes.rows.empty());
    // Searches within the row instead of comparing it whole, so the header may hold more than the
    // name.
    EXPECT_NE(passes.rows[0].Text().find(u"Frigate"), std::u16string::npos);
    EXPECT_TRUE(card.IsForFullScreenDialog());
    // A card that was never given an entity has to paint no row at all, not even a header.
    RaceSelectInfocard none;
    EXPECT_TRUE(RunCard(none).rows.empty());
}

}  // namespace
}  // namespace Zorv::Testing
