// The bounty card: the target's name header, the description of one's own or another
// player's bounty, the active player's placed amount with its queued changes, and the amount one
// press adds (small or, with the large-step modifier, large) with and without the bounty bonus.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/directx/direct_input.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_system.h"
#include "engine/window/window_painter.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/player_info_card.h"

namespace Zorv::Testing {
namespace {

// Runs the bounty card with player 0 as the active player and player 1 as the rival. The press
// amounts and the economy options are state outside the test object, so SetUp replaces them and
// TearDown puts them back.
class BountyCardTest : public EntityCardFixture {
protected:
    // Short texts that make each row's source and values readable. In the increment rows VALUE0
    // comes out empty, which is why the expected rows start with "Adds=:"; with the bonus, VALUE1
    // is the total, VALUE2 the plain step and VALUE3 the bonus share.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYERNAME", "Name=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTACTIVEPLAYER_TOTALAMOUNTDESCRIPTION", "OnYou"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_TOTALAMOUNTDESCRIPTION", "OnThem"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_PERSONALAMOUNT", "Yours=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYAGAINSTPLAYER_TOTALAMOUNTTIP1", "Tip"},
            {"IDS_INFOCARD_STRINGINFO_BONUSACTIVE", "Bonus!"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYINCAMOUNTWITHBONUS", "Adds=*VALUE0*:*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_STRINGINFO_BOUNTYINCAMOUNT", "Adds=*VALUE0*:*VALUE1*"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        amounts.changeBountyButtonPressAmount.smallAmount = 100.0f;
        amounts.changeBountyButtonPressAmount.largeAmount = 500.0f;
        SetActionButtonAmounts(&amounts);
        PlayerSystem* players = g_Game->GetPlayerSystem();
        // The copy must be taken before the two writes below, or TearDown would put the test's own
        // options back.
        savedOptions = players->economyOptions;
        // With a scalar of 1.5 a small press of 100 adds 150, of which 50 is bonus, and a large
        // press of 500 adds 750, of which 250 is bonus.
        players->economyOptions.pirateBountyBonusScalar = 1.5f;
        players->economyOptions.driftmarchDLCEnabled = true;
        players->GetPlayer(1)->GetIPlayerPtr()->name = u"Rival";
        players->GetPlayer(0)->GetIPlayerPtr()->name = u"Me";
    }
    // The key is released here too, so a test that leaves it held cannot turn the next one's step
    // into the large one. The amounts pointer refers to a member of this fixture and has to be
    // dropped before the fixture is destroyed.
    void TearDown() override {
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        SetActionButtonAmounts(nullptr);
        g_Game->GetPlayerSystem()->economyOptions = savedOptions;
        EntityCardFixture::TearDown();
    }
    // Makes a new card for each paint context it is handed, so nothing a card stores while
    // measuring can reach the painting pass. An index of -1 stands for a card without a target.
    CardPasses RunCard(int playerIndex) {
        return Run<PlayerInfoCard>([](PlayerInfoCard& card) { card.PaintBountyAgainstPlayer(); },
                                   [playerIndex](InfoCardPaintContext* paint) {
                                       PlayerInfoCard card;
                                       card.context = paint;
                                       card.alpha = paint->alpha;
                                       card.kind = PlayerInfoCard::Kind::BountyAgainstPlayer;
                                       card.playerIndex = playerIndex;
                                       return card;
                                   });
    }

    ActionButtonAmounts amounts;
    PlayerEconomyOptions savedOptions;
};

TEST_F(BountyCardTest, APressShowsTheIncrementWithItsBonusAndTheLargeStepWhileHeld) {
    CardPasses passes = RunCard(1);
    // Measuring must queue no text, and its height must equal the painted one, since the card is
    // laid out from the measured value.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Name=Rival", u"OnThem", u"Yours=0", u"Tip", u"Bonus!",
                                                           u"Adds=:150|100|50"}));
    const CardRow* adds = passes.Find(u"Adds=");
    ASSERT_NE(adds, nullptr);
    EXPECT_TRUE(SameColour(adds->ColourOf(u"150"), g_HUDColor->positive));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"Rival"), g_HUDColor->GetPlayerColor(1, 1.0f)));

    // The modifier is read while the card is painted, so the same card has to be run again to show
    // the large step.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    passes = RunCard(1);
    ASSERT_NE(passes.Find(u"Adds="), nullptr);
    EXPECT_EQ(passes.Find(u"Adds=")->Text(), u"Adds=:750|500|250");
}

// Switching the content off removes both the bonus line and the scalar's effect: the row falls
// back to the shorter text with the bare 100, although the scalar is still 1.5.
TEST_F(BountyCardTest, WithoutTheBonusContentOnlyThePlainIncrementIsShown) {
    g_Game->GetPlayerSystem()->economyOptions.driftmarchDLCEnabled = false;
    const CardPasses passes = RunCard(1);
    EXPECT_EQ(passes.Find(u"Bonus!"), nullptr);
    ASSERT_NE(passes.Find(u"Adds="), nullptr);
    EXPECT_EQ(passes.Find(u"Adds=")->Text(), u"Adds=:100");
}

TEST_F(BountyCardTest, ThePersonalAmountCountsQueuedChanges) {
    IPlayer* me = g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr();
    // Nothing has been placed yet, so the shown 250 can come only from the queued change. The
    // queue is cleared at the end because it belongs to the player and not to the card.
    me->GetEconomy().GetBountyUIValue(1).Push(250.0f);
    const CardPasses passes = RunCard(1);
    ASSERT_NE(passes.Find(u"Yours="), nullptr);
    EXPECT_EQ(passes.Find(u"Yours=")->Text(), u"Yours=250");
    me->GetEconomy().GetBountyUIValue(1).queue.Clear();
}

// Covers the three cases that drop rows: the target is the active player, there is no target, or
// there is no active player.
TEST_F(BountyCardTest, OwnRowAndNoTargetCards) {
    EXPECT_EQ(RunCard(0).Texts(), (std::vector<std::u16string>{u"Name=Me", u"OnYou"}))
        << "one's own row: the header and only the active-player description";
    EXPECT_EQ(RunCard(-1).Texts(), (std::vector<std::u16string>{u"OnThem", u"Tip", u"Bonus!", u"Adds=:150|100|50"}))
        << "no target: no header and no personal amount";
    // The active index is shared game state and is set back to 0 below, before the fixture is torn
    // down.
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_TRUE(RunCard(1).rows.empty()) << "nothing to say without an active player";
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
}

TEST_F(BountyCardTest, TheDetailedCardPaintsTheBountyRecordOfKindZeroOnly) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // Paints one record through the real window and returns the queued texts. The first flush
    // removes what was queued earlier, and the texts are copied out before the second flush
    // discards them. Clearing the context keeps one call's record out of the next.
    const auto shownTexts = [](int kind) {
        g_WindowPainter->Flush();
        g_DetailedInfoCardWindow->ShowContext(
            DetailedInfoCardContext(DetailedInfoCardContext::PlayerInfoCardInfo{kind, 1, -1, true}));
        g_DetailedInfoCardWindow->Paint({0, 0});
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        g_WindowPainter->Flush();
        g_DetailedInfoCardWindow->ClearContext();
        return texts;
    };
    const std::vector<std::u16string> bounty = shownTexts(0);
    EXPECT_NE(std::find(bounty.begin(), bounty.end(), u"OnThem"), bounty.end());
    // The painter's queue holds the coloured name as an entry of its own, so the search is for
    // "Rival" and not for the joined row "Name=Rival".
    EXPECT_NE(std::find(bounty.begin(), bounty.end(), u"Rival"), bounty.end());
    EXPECT_TRUE(shownTexts(1).empty()) << "another record kind paints nothing";
}

}  // namespace
}  // namespace Zorv::Testing
