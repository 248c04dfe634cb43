// The pirate tab's card: it starts in its reset state and paints nothing there, paints a
// composition row's card through its mission part, is always docked, and the tab shows it in
// the detailed info-card window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/pirate_screen_info_card.h"
#include "game/window/screens/npc_screen.h"

namespace Zorv::Testing {
namespace {

// Drives the pirate tab's info card through the shared card fixture: the card is reached through
// its tab, its fields are set by hand, and what it paints is recorded as rows of text. The card's
// kind fields decide what Fill paints, and Fill's result tells a card in its reset state from one
// that is set but has no line to show. Show is checked separately, by the callback it leaves in
// the detailed window.
class PirateScreenCardTest : public EntityCardFixture {
protected:
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {{"IDSPlayerScreenCreateMissionActionButton", "Create"},
                {"IDS_PLAYERSCREEN_CHANGEMISSIONREWARD", "RewardDesc"},
                {"IDS_PLAYERSCREEN_CHANGEMISSIONLEVEL", "LevelDesc"}};
    }
    struct Pass {
        InfoCardPaintContext* context;
    };
    // The card belongs to its tab, so a run supplies only the paint context. `filled` is
    // overwritten at each call of Fill and ends with the last result.
    CardPasses RunCard(PirateScreenInfoCard& card, bool* filled = nullptr) {
        return Run<Pass>(
            [&](Pass& pass) {
                const bool result = card.Fill(*pass.context);
                if (filled != nullptr) *filled = result;
            },
            [](InfoCardPaintContext* context) { return Pass{context}; });
    }
};

TEST_F(PirateScreenCardTest, TheTabsCardStartsResetAndPaintsNothingUntilItsMissionPartIsSet) {
    PirateContentWindow tab;
    PirateScreenInfoCard& card = tab.GetInfoCard();
    EXPECT_EQ(card.cardKind, -1);
    EXPECT_EQ(card.rowKind, -1);
    EXPECT_TRUE(card.IsForFullScreenDialog()) << "always docked";
    bool filled = true;
    EXPECT_TRUE(RunCard(card, &filled).rows.empty());
    EXPECT_FALSE(filled);

    // A row card of the composition window, then a reset: every field back.
    card.cardKind = MissionInfoCard::kRowCard;
    card.title = u"Old";
    card.isPirateQuest = true;
    card.receiver = g_Game->GetPlayerSystem()->GetPlayer(1);
    // Both rows share the "Create" line and differ in the description. The title "Old" is not
    // among the expected texts; it is set so that the reset has something to clear.
    for (const auto& [row, description] : {std::pair{4, u"RewardDesc"}, std::pair{9, u"LevelDesc"}}) {
        card.rowKind = row;
        const CardPasses passes = RunCard(card, &filled);
        EXPECT_TRUE(filled);
        EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Create", description})) << row;
    }
    // Fill still returns true here: its result does not say whether rows were painted.
    card.rowKind = 1;
    EXPECT_TRUE(RunCard(card, &filled).rows.empty()) << "a row without a description paints nothing";
    EXPECT_TRUE(filled);

    card.Reset();
    EXPECT_EQ(card.cardKind, -1);
    EXPECT_EQ(card.rowKind, -1);
    EXPECT_EQ(card.title, nullptr);
    EXPECT_FALSE(card.isPirateQuest);
    EXPECT_EQ(card.receiver, nullptr);
    EXPECT_EQ(card.sentQuest, nullptr);
    EXPECT_TRUE(RunCard(card, &filled).rows.empty());
    EXPECT_FALSE(filled);
}

TEST_F(PirateScreenCardTest, ShowingPutsTheCardInTheDetailedWindow) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    PirateContentWindow tab;
    g_DetailedInfoCardWindow->ClearContext();
    tab.GetInfoCard().Show();
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &tab.GetInfoCard());
    // The context points at the card of a local tab, so it is cleared before the tab goes.
    g_DetailedInfoCardWindow->ClearContext();
}

}  // namespace
}  // namespace Zorv::Testing
