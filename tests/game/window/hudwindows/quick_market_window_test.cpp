// The quick market and pirate panels: the adjusted prices and press amounts on the buttons,
// the trades and bounty raises they hand on, the buttons disabled after a loss, the backdrop
// and pirate panel without pirates, the raid countdown bar, the bounty card and the setting
// that shows the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/quick_market_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Shares one three-player game, in which player 0 is the one using the panel, and reads the
// results from the pending command queue rather than from the economy. The raid state decides
// whether the pirate half of the panel is live, so tests that need it set Waiting first.
class QuickMarketWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(3, 0);
        game.AttachCommandSystem();
        // All six amounts differ, so the value in a command shows which kind of button was pressed
        // and whether the small or the large amount was used.
        amounts.buyButtonPressAmount.smallAmount = 3.0f;
        amounts.buyButtonPressAmount.largeAmount = 30.0f;
        amounts.sellButtonPressAmount.smallAmount = 2.0f;
        amounts.sellButtonPressAmount.largeAmount = 20.0f;
        amounts.changeBountyButtonPressAmount.smallAmount = 25.0f;
        amounts.changeBountyButtonPressAmount.largeAmount = 250.0f;
        // The address of a fixture member is handed over here, so TearDown sets it back to null
        // before the fixture is destroyed.
        SetActionButtonAmounts(&amounts);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // Key states live in a global, and some tests end with shift still held down; without this
        // the next test would see the large amounts.
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        SetActionButtonAmounts(nullptr);
        Raids().state = PirateRaidState::Inactive;
        Raids().currentTargetPlayers.Clear();
        // Any commands a test left in the queue are taken out and deleted here, because the
        // returned vector is dropped at once.
        TakeSent();
        g_WindowPainter->Flush();
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
    }
    PirateRaidSystem& Raids() { return game.GetGalaxy().m_pirateRaidSystem; }
    // Takes ownership of the pending commands in the order they were sent. The queue holds plain
    // pointers, so it is cleared once they are wrapped, and a second call returns only what was
    // sent since. A test must keep the vector for as long as it refers to a command in it.
    std::vector<std::unique_ptr<Command>> TakeSent() {
        std::vector<std::unique_ptr<Command>> sent;
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) sent.emplace_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // The four trade buttons only; the bounty button has its own conditions for being enabled and
    // is checked separately.
    std::vector<QuickMarketResourceWindow::TradeButton*> Buttons() {
        return {&window.metalWindow.buyButton, &window.metalWindow.sellButton, &window.crystalWindow.buyButton,
                &window.crystalWindow.sellButton};
    }

    Testing::HeadlessGame game;
    ActionButtonAmounts amounts;
    QuickMarketWindow window;
};

// A positive adjustment multiplies and a negative one divides: 40 x 1.25 = 50, but 40 / 1.25 = 32
// rather than 40 x 0.75 = 30. A zero adjustment leaves the price as it is.
TEST_F(QuickMarketWindowTest, TheAdjustmentRaisesOrLowersTheUnitPrice) {
    struct Case {
        float unit, adjustment, adjusted;
    };
    for (const Case& c : {Case{40.0f, 0.25f, 50.0f}, Case{40.0f, -0.25f, 32.0f}, Case{40.0f, 0.0f, 40.0f},
                          Case{2.5f, 0.0f, 2.5f}}) {
        EXPECT_FLOAT_EQ(QuickMarketResourceWindow::GetAdjustedPrice(c.unit, c.adjustment), c.adjusted) << c.adjustment;
    }
    struct Text {
        float unit, adjustment, amount;
        const char16_t* text;
    };
    // The text is the adjusted price times the amount, rounded with halves going to even: 2.5 x 3
    // = 7.5 gives 8, while 2.5 x 1 = 2.5 gives 2. The adjustment comes before the amount, so 40 x
    // 1.25 x 2 = 100.
    for (const Text& c : {Text{2.5f, 0.0f, 3.0f, u"8"}, Text{2.5f, 0.0f, 1.0f, u"2"}, Text{40.0f, 0.25f, 2.0f, u"100"},
                          Text{40.0f, -0.25f, 0.0f, u"0"}}) {
        EXPECT_EQ(std::u16string(QuickMarketResourceWindow::GetPressText(c.unit, c.adjustment, c.amount)), c.text)
            << c.unit << " x " << c.amount;
    }
}

TEST_F(QuickMarketWindowTest, TheButtonsShowAndTradeTheSmallAmountOrWithShiftTheLargeOne) {
    // The expected texts are worked out from the market's current price, so the test does not
    // depend on what that price happens to be.
    const MarketPrice price = game.GetGalaxy().m_Market.GetBuyPrice(1, 0);
    const float unit = QuickMarketResourceWindow::GetAdjustedPrice(price.price, price.adjustment);
    const std::u16string small = StringFormat::FormatNumber(StringFormat::IntegerRounded, unit * 3.0f);
    const std::u16string large = StringFormat::FormatNumber(StringFormat::IntegerRounded, unit * 30.0f);
    EXPECT_EQ(std::u16string(window.metalWindow.buyButton.GetText()), small);
    window.metalWindow.buyButton.OnScreenButtonPressed(&window.metalWindow.buyButton, 1);
    // Shift goes down between the two presses, so the first command must carry a small amount and
    // the second a large one. The button text follows the key at once, without a repaint.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    EXPECT_EQ(std::u16string(window.metalWindow.buyButton.GetText()), large);
    window.crystalWindow.sellButton.OnScreenButtonPressed(&window.crystalWindow.sellButton, 1);
    std::vector<std::unique_ptr<Command>> sent = TakeSent();
    // The lines below index both entries, so the test has to stop here if the count is wrong.
    ASSERT_EQ(sent.size(), 2u);
    const auto& buy = static_cast<const ChangeMarketCommand&>(*sent[0]);
    EXPECT_EQ(buy.action, ChangeMarketCommand::kBuy);
    EXPECT_EQ(buy.playerIndex, 0);
    EXPECT_EQ(buy.resource, 1);
    // The value is the quantity to trade, not the price shown on the button: 3 is the small buy
    // amount.
    EXPECT_FLOAT_EQ(buy.value, 3.0f);
    const auto& sell = static_cast<const ChangeMarketCommand&>(*sent[1]);
    EXPECT_EQ(sell.action, ChangeMarketCommand::kSell);
    // Resource 1 belongs to the metal row and 2 to the crystal row.
    EXPECT_EQ(sell.resource, 2);
    // 20 is the large sell amount, so the shift key also counts when the press is handled and not
    // just for the text.
    EXPECT_FLOAT_EQ(sell.value, 20.0f);
}

// The panel's buttons go through the input filter: while the game debug menu has the input,
// a press trades nothing and raises no bounty.
TEST_F(QuickMarketWindowTest, WhileTheDebugMenuIsOpenThePressesDoNothing) {
    Raids().state = PirateRaidState::Waiting;
    game.NormalPlayer(1).GetEconomy().bounty.amountOnPlayers[2] = 40.0f;
    auto& bounty = window.pirateWindow.increaseBountyOnHighestEnemyButton;
    // Painting comes first so that the button can pick player 2 as its target; otherwise the press
    // might send nothing for lack of a target instead of because of the menu.
    bounty.Paint({0, 0});
    TheGame()->debugMenu->shown = true;
    window.metalWindow.buyButton.OnScreenButtonPressed(&window.metalWindow.buyButton, 1);
    window.crystalWindow.sellButton.OnScreenButtonPressed(&window.crystalWindow.sellButton, 1);
    bounty.OnScreenButtonPressed(&bounty, 1);
    TheGame()->debugMenu->shown = false;
    EXPECT_TRUE(TakeSent().empty());
    // The same press as before the menu closed now sends one command, which shows that the menu
    // alone held it back.
    window.metalWindow.buyButton.OnScreenButtonPressed(&window.metalWindow.buyButton, 1);
    EXPECT_EQ(TakeSent().size(), 1u);
    game.NormalPlayer(1).GetEconomy().bounty.amountOnPlayers[2] = 0.0f;
}

TEST_F(QuickMarketWindowTest, AfterALossEveryButtonIsDisabled) {
    Raids().state = PirateRaidState::Waiting;
    // The bounty button needs an occupied enemy slot as well as active raids before it is enabled;
    // without a candidate the check before the loss would fail.
    game.GetPlayerSystem().GetPlayerSetup().slots[1].status = PlayerSetupSlotStatus::Human;
    for (auto* button : Buttons()) EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(window.pirateWindow.increaseBountyOnHighestEnemyButton.IsEnabled());
    // Status 2 is the loss in this test, and 0 puts the player back to an undecided game
    // afterwards.
    game.NormalPlayer(0).SetVictoryStatus(2);
    for (auto* button : Buttons()) EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(window.pirateWindow.increaseBountyOnHighestEnemyButton.IsEnabled());
    game.NormalPlayer(0).SetVictoryStatus(0);
}

TEST_F(QuickMarketWindowTest, WithoutPiratesTheSmallerBackdropShowsAndThePiratePanelDrawsNothing) {
    window.backdropArea = {0, 0, 200, 300};
    window.noPiratesBackdropArea = {0, 0, 200, 100};
    Window parent(u"HUD");
    parent.SetArea({0, 0, 1024, 768});
    // The left and right edges count from the parent's right edge at 1024: 1024 - 210 = 814 and
    // 1024 - 10 = 1014.
    window.topRightRefArea = {-210, 40, -10, 340};
    parent.AddChild(&window);
    EXPECT_EQ(window.GetArea(), (Rectangle{814, 40, 1014, 340}));
    EXPECT_EQ(std::u16string(QuickMarketWindow::GetBackdropRole()), u"QuickMarketBackdropNoPirates");
    // The window keeps its full height down to 340 and only the backdrop shrinks: its area is an
    // offset from the corner at (814, 40), so the bottom is 40 + 100 = 140.
    EXPECT_EQ(window.GetBackdropArea(), (Rectangle{814, 40, 1014, 140}));
    // The paint call also updates whether the bounty button is visible, so it has to run before
    // each of the visibility checks, here and after the state changes.
    window.pirateWindow.Paint({0, 0});
    EXPECT_FALSE(window.pirateWindow.increaseBountyOnHighestEnemyButton.IsVisible());
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0);
    // The point lies inside the window's area, so the refusal comes from the inactive raids and
    // not from a miss.
    EXPECT_FALSE(window.pirateWindow.OnCursorOver({900, 100}));

    Raids().state = PirateRaidState::Waiting;
    EXPECT_EQ(std::u16string(QuickMarketWindow::GetBackdropRole()), u"QuickMarketBackdrop");
    EXPECT_EQ(window.GetBackdropArea(), (Rectangle{814, 40, 1014, 340}));
    window.pirateWindow.Paint({0, 0});
    EXPECT_TRUE(window.pirateWindow.increaseBountyOnHighestEnemyButton.IsVisible());
    // Detached while the local parent still exists, since the window outlives it.
    parent.RemoveChild(&window);
}

TEST_F(QuickMarketWindowTest, TheCountdownBarFillsWithTheWaitThatHasPassed) {
    QuickPirateWindow& pirates = window.pirateWindow;
    pirates.timeBarArea = {0, 0, 200, 10};
    pirates.barColor0 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    pirates.barColor1 = Color(0.0f, 1.0f, 0.0f, 1.0f);
    pirates.barColor2 = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // Tick 100000 is 1000 seconds, the base for the finish time below. With 95 of 300 seconds
    // left, 205 have passed, a fraction of about 0.683.
    game.SetGameTick(100000);
    Raids().state = PirateRaidState::Waiting;
    Raids().totalWaitingTime = 300.0f;
    Raids().finishWaitingTime = 1000.0f + 95.0f;
    EXPECT_NEAR(GetPirateRaidCountdownFraction(Raids()), 1.0f - 95.0f / 300.0f, 1e-4f);
    pirates.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
    const Rectangle bar = g_WindowPainter->GetRectangleInfo(0).area;
    // 200 x 0.683 is about 136.7, and the width is cut down to whole pixels, so 136.
    EXPECT_EQ(bar.right - bar.left, 136);
    EXPECT_EQ(bar.bottom - bar.top, 10);

    // Without this flush the bar from the first paint would still be queued and the count below
    // would be 2.
    g_WindowPainter->Flush();
    Raids().state = PirateRaidState::RaidImminent;
    pirates.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
    // An imminent raid fills the whole 200 pixels and takes the last colour, although the waiting
    // times are unchanged.
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).area.right - g_WindowPainter->GetRectangleInfo(0).area.left, 200);
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, pirates.barColor2);
    // A total of zero would be the divisor of the fraction; the result is a full bar instead.
    Raids().totalWaitingTime = 0.0f;
    Raids().state = PirateRaidState::Waiting;
    EXPECT_FLOAT_EQ(GetPirateRaidCountdownFraction(Raids()), 1.0f) << "no wait never divides";
    // The colour runs from the first to the second over the lower half of the range and on to the
    // third over the upper half. A fraction of 0.25 is halfway through the first part, so red and
    // green mix at 0.5 each.
    EXPECT_EQ(GetPirateRaidCountdownColor(0.25f, pirates.barColor0, pirates.barColor1, pirates.barColor2),
              Color(0.5f, 0.5f, 0.0f, 1.0f));
    game.SetGameTick(0);
}

TEST_F(QuickMarketWindowTest, TheBountyButtonTargetsTheHighestEnemyAndRaisesItsBounty) {
    auto& button = window.pirateWindow.increaseBountyOnHighestEnemyButton;
    Raids().state = PirateRaidState::Waiting;
    // With both enemy slots closed there is nobody to target. The button then holds -1 and gives
    // null for its text and icon, so callers have to allow for null.
    game.GetPlayerSystem().GetPlayerSetup().slots[1].status = PlayerSetupSlotStatus::Closed;
    game.GetPlayerSystem().GetPlayerSetup().slots[2].status = PlayerSetupSlotStatus::Closed;
    button.Paint({0, 0});
    EXPECT_EQ(button.target, -1);
    EXPECT_EQ(button.GetText(), nullptr);
    EXPECT_EQ(button.GetIconBrush(), nullptr);
    EXPECT_FALSE(button.IsEnabled()) << "no candidate";

    game.GetPlayerSystem().GetPlayerSetup().slots[2].status = PlayerSetupSlotStatus::Human;
    // Player 1 placed this bounty on player 2. The button shows what stands on the target whoever
    // paid for it, hence 40 although player 0 has added nothing.
    game.NormalPlayer(1).GetEconomy().bounty.amountOnPlayers[2] = 40.0f;
    g_WindowPainter->Flush();
    // The target is worked out when the button paints, so the newly opened slot shows up only
    // after this second paint.
    button.Paint({0, 0});
    EXPECT_EQ(button.target, 2);
    EXPECT_EQ(std::u16string(button.GetText()), u"40");
    EXPECT_TRUE(button.IsEnabled());
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    button.OnScreenButtonPressed(&button, 1);
    std::vector<std::unique_ptr<Command>> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The command type is checked with an ASSERT before the cast below, which would otherwise read
    // the wrong class.
    ASSERT_EQ(sent[0]->commandId, CommandId::ChangePlayerBounty);
    const auto& raise = static_cast<const ChangePlayerBountyCommand&>(*sent[0]);
    EXPECT_EQ(raise.playerChangingBounty, 0);
    EXPECT_EQ(raise.bountyPlayerIndex, 2);
    // Shift is held, so the raise is the large amount of 250 and not 25. It is the change to the
    // bounty, not the new total of 290.
    EXPECT_FLOAT_EQ(raise.delta, 250.0f);

    // The hover shows the bounty card of the highest enemy, on the button and on the panel.
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    EXPECT_TRUE(window.pirateWindow.OnCursorOver({0, 0}));
    // This refers to the card window's own context rather than a copy made by the test; TearDown
    // clears it so that the card does not stay set for later tests.
    const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::PlayerInfo);
    EXPECT_EQ(card.playerInfo.type, 0);
    EXPECT_EQ(card.playerInfo.playerIndex, 2);
    EXPECT_EQ(card.playerInfo.secondValue, -1);
    EXPECT_FALSE(card.playerInfo.isForFullScreenDialog);
    game.NormalPlayer(1).GetEconomy().bounty.amountOnPlayers[2] = 0.0f;
}

TEST_F(QuickMarketWindowTest, TheSettingShowsAndHidesThePanelAndOthersChangeNothing) {
    // The handler is given only the setting's id and reads the value from g_Settings, so the value
    // has to be stored before the handler is called.
    g_Settings->SetBool(HUD::kShowQuickNPCWindowSetting, false);
    window.OnSettingChanged(HUD::kShowQuickNPCWindowSetting);
    EXPECT_FALSE(window.IsVisible());
    // Setting ids are plain numbers, so one less names a different setting, for which the panel
    // keeps the state it had.
    window.OnSettingChanged(HUD::kShowQuickNPCWindowSetting - 1);
    EXPECT_FALSE(window.IsVisible());
    g_Settings->SetBool(HUD::kShowQuickNPCWindowSetting, true);
    window.OnSettingChanged(HUD::kShowQuickNPCWindowSetting);
    EXPECT_TRUE(window.IsVisible());
}

// Runs without the fixture, since reading the definition needs no players, market or raids.
TEST(QuickMarketWindowDef, ReadsItsNestedRowsAndPanelAndIsNeverWritten) {
    Testing::ReportRecorder reports;
    QuickMarketWindow window;
    // The keys are indented by two tabs because the button sits inside a row or the pirate panel,
    // which are themselves nested in the window. The same text serves all five buttons.
    const std::string button =
        "\t\tarea [ 0 , 0 , 50 , 20 ]\n\t\tfontId \"Label\"\n\t\ticonOffsetFromLeft 0\n\t\ttextOffsetFromLeft 20\n"
        "\t\tunderlay \"\"\n\t\toverlay \"\"\n\t\ticon \"Coin\"\n";
    const std::string row = "\tarea [ 0 , 10 , 200 , 20 ]\n\tbuyButton\n" + button + "\tsellButton\n" + button;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        static_cast<WindowDef&>(window),
        "topRightRefArea [ -210 , 40 , 200 , 300 ]\nhighResTopRightRefArea [ -210 , 60 , 200 , 300 ]\n"
        "backdropArea [ 0 , 0 , 200 , 300 ]\nnoPiratesBackdropArea [ 0 , 0 , 200 , 100 ]\n"
        "metalWindow\n" + row + "crystalWindow\n" + row +
        "pirateWindow\n\tarea [ 0 , 100 , 200 , 200 ]\n\twantedPictureArea [ 1 , 1 , 1 , 1 ]\n"
        "\twantedNameArea [ 2 , 2 , 2 , 2 ]\n\twantedAmountIconArea [ 3 , 3 , 3 , 3 ]\n"
        "\twantedAmountTextArea [ 4 , 4 , 4 , 4 ]\n\twantedAmountTextFont \"Label\"\n\ttimeBarArea [ 5 , 5 , 100 , 5 ]\n"
        "\tincreaseBountyOnHighestEnemyButton\n" + button));
    // The record's width and height become right and bottom: -210 + 200 = -10 and 60 + 300 = 360.
    // The window has no parent here, so the negative values stay as read.
    EXPECT_EQ(window.highResTopRightRefArea, (Rectangle{-210, 60, -10, 360}));
    EXPECT_EQ(window.crystalWindow.area, (Rectangle{0, 10, 200, 30}));
    EXPECT_EQ(std::u16string(window.crystalWindow.sellButton.icon.GetName()), u"Coin");
    EXPECT_EQ(window.pirateWindow.timeBarArea, (Rectangle{5, 5, 105, 10}));
    EXPECT_EQ(window.pirateWindow.wantedAmountTextFont, FontID::Label);
    EXPECT_EQ(std::u16string(window.pirateWindow.increaseBountyOnHighestEnemyButton.icon.GetName()), u"Coin");
    // Checked before the definition is written, because writing raises the assert counted below.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Testing::TextOf(static_cast<WindowDef&>(window)), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
