// The top bar: the resource amounts and slot summaries of the local player with their colours,
// the caps by the room beside the bar, the economy cards of the hovers, the button areas and
// the definition's keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/window/window_painter.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/player/hud_color.h"
#include "support/headless_game.h"
#include "support/player_look_files.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Kind = EconomyInfoCard::Kind;

// The screen keeps a pointer to the bar, and the info card window can keep one to the bar's
// economy card. Both are members here and die with the fixture, so TearDown cuts these links
// first. The game is declared first and so outlives the two windows.
class TopWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        game.CreateNormalPlayers(2, 0);
        // The running game's galaxy, whose active player the bar shows.
        game.AttachCommandSystem();
        screen.SetArea({0, 0, 1024, 768});
        // A bar 600 wide, centred in a screen of 1024, leaves (1024 - 600) / 2 = 212 on each side.
        // The cap test picks its tolerances around that number, so a change of either width has to
        // be carried over to it.
        bar.size = {600, 40};
        screen.AddChild(&bar);
        // The painter is global and the tests assert exact counts of texts and brushes, so
        // whatever is queued at this point must go.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        screen.RemoveChild(&bar);
        g_WindowPainter->Flush();
        // A hover leaves the address of bar.economyCard in this global window as its callback.
        // Without the clear it would point into a destroyed bar once the fixture is gone.
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
    }
    PlayerEconomyShipSlots& Slots() { return game.NormalPlayer(0).GetEconomy().shipSlots; }

    Testing::HeadlessGame game;
    Window screen{u"Screen"};
    TopWindow bar;
};

TEST_F(TopWindowTest, TheSlotSummariesShowWhatIsFreeAndTurnRedByTheirOwnRules) {
    struct Case {
        float maxSupply;
        float frigates;
        float queued;
        int maxCapital;
        int usedCapital;
        const char16_t* supplyText;
        bool supplyRed;
        const char16_t* capitalText;
        bool capitalRed;
    };
    // The number shown is the maximum less what is used and what is queued, with the fraction
    // dropped: 10.5 - 3 = 7.5 shows as 7. The colour rules differ at zero. Supply turns red below
    // zero, so 10 - 10 stays plain and 10 - 11 is red, while capital ships are red at zero
    // already, as in 3 - 3 and 0 - 0.
    const Case cases[] = {
        {10.0f, 10.0f, 0.0f, 3, 3, u"0", false, u"0", true},
        {10.0f, 11.0f, 0.0f, 4, 3, u"-1", true, u"1", false},
        // A queued change counts: 8 in use and 2 more ordered leave none free.
        {10.0f, 8.0f, 2.0f, 4, 5, u"0", false, u"-1", true},
        {10.5f, 3.0f, 0.0f, 0, 0, u"7", false, u"0", true},
    };
    for (const Case& c : cases) {
        PlayerEconomyShipSlots& slots = Slots();
        slots.maxSupplySlots = c.maxSupply;
        slots.supplySlotsUsedByFrigates = c.frigates;
        // The slots belong to the player and keep their state from case to case. Left in place,
        // the 2 queued in the third case would turn the last one's 7 into 10.5 - 3 - 2 = 5.5,
        // shown as 5.
        slots.supplySlotsUsedByFrigatesQueue.queue.Clear();
        if (c.queued != 0.0f) slots.supplySlotsUsedByFrigatesQueue.Push(c.queued);
        slots.maxCapitalShipSlots = c.maxCapital;
        slots.usedCapitalShipSlots = c.usedCapital;
        FixedString<32> text;
        bool red = false;
        ASSERT_TRUE(bar.shipSlotSummary.GetText(text, red));
        EXPECT_EQ(std::u16string(text.CStr()), c.supplyText) << c.frigates;
        EXPECT_EQ(red, c.supplyRed) << c.frigates;
        // The flag is not reset between the two calls. In the second case supply sets it to true
        // and capital ships expect false, so GetText has to write the flag in both directions.
        ASSERT_TRUE(bar.capitalShipSlotSummary.GetText(text, red));
        EXPECT_EQ(std::u16string(text.CStr()), c.capitalText) << c.usedCapital;
        EXPECT_EQ(red, c.capitalRed) << c.usedCapital;
    }

    // The paint: red (the named colour) with the window's alpha.
    Slots().maxSupplySlots = 10.0f;
    Slots().supplySlotsUsedByFrigatesQueue.queue.Clear();
    Slots().supplySlotsUsedByFrigates = 11.0f;
    bar.shipSlotSummary.SetAlpha(0.5f);
    bar.shipSlotSummary.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(std::u16string(text.text.CStr()), u"-1");
    EXPECT_EQ(text.colour, Color(NamedColor::Red, 0.5f));
}

TEST_F(TopWindowTest, AResourceAmountCountsChangesNotYetCarriedOut) {
    IPlayer& player = game.NormalPlayer(0);
    // 1200.4 held and -200 still pending make 1000.4, shown as 1000. The pending change sits in a
    // queue of its own, so credits itself stays at 1200.4 and a summary reading that field alone
    // would show 1200.
    player.GetEconomy().credits = 1200.4f;
    player.GetEconomy().GetResourceUIValue(0).Push(-200.0f);
    bar.creditsSummary.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    EXPECT_EQ(std::u16string(g_WindowPainter->GetFontTextInfo(0).text.CStr()), u"1000");
    player.GetEconomy().GetResourceUIValue(0).queue.Clear();
}

TEST_F(TopWindowTest, ACapSitsAgainstTheBarOnlyWhenTheGapIsWiderThanItsTolerance) {
    // The comparison is strict. With a gap of 212 on both sides, a tolerance of 212 keeps the left
    // cap on its low resolution area, and 211 lets the right cap take its high one.
    bar.leftCap.highResGapTolerance = 212;
    bar.rightCap.highResGapTolerance = 211;
    // A high resolution area is measured from the bar's edge on the cap's side: -50..0 from 212
    // gives 162..212 on the left, and 0..50 from 812 gives 812..862 on the right. The left low
    // resolution area starts at the screen's own left edge instead.
    bar.leftCap.highResArea = {-50, 0, 0, 40};
    bar.leftCap.lowResArea = {0, 0, 30, 30};
    bar.rightCap.highResArea = {0, 0, 50, 40};
    bar.rightCap.lowResArea = {-30, 0, 0, 30};
    // The bar spans 212..812 of 1024: a gap of 212 on each side.
    bar.OnParentAreaChanged();
    EXPECT_EQ(bar.GetArea(), (Rectangle{212, 0, 812, 40}));
    EXPECT_EQ(bar.backdrop.GetArea(), bar.GetArea());
    EXPECT_FALSE(bar.leftCap.isHighRes);
    EXPECT_FALSE(bar.leftCap.showPlayerBadge);
    EXPECT_EQ(bar.leftCap.GetArea(), (Rectangle{0, 0, 30, 30}));
    EXPECT_TRUE(bar.rightCap.isHighRes);
    EXPECT_FALSE(bar.rightCap.showPlayerBadge);
    EXPECT_EQ(bar.rightCap.GetArea(), (Rectangle{812, 0, 862, 40}));

    bar.leftCap.highResGapTolerance = 211;
    // The choice between the two areas is made during layout, so a changed tolerance shows after
    // this call. One pixel less, 211 against 212, is enough to flip the left cap.
    bar.OnParentAreaChanged();
    EXPECT_TRUE(bar.leftCap.isHighRes);
    EXPECT_TRUE(bar.leftCap.showPlayerBadge);
    EXPECT_EQ(bar.leftCap.GetArea(), (Rectangle{162, 0, 212, 40}));
}

// The left cap beside a wide gap carries the badge: the local player's planet icon of its theme
// and its name in its colour; the right cap and a cap without a local player carry none.
TEST_F(TopWindowTest, TheWideLeftCapShowsTheLocalPlayersBadge) {
    Testing::PlayerLookFiles looks(game, 4);
    Testing::PlayerLookFiles::Use(game.NormalPlayer(0), 2, 0);
    game.NormalPlayer(0).name = u"Zed";
    Brush* icon = Testing::PlayerLookFiles::Theme(PlayerThemeType::PlanetIcon, 2);
    // Stops the test if the theme has no such icon, because a null here could equal a null brush
    // in the painted badge and let the comparison below pass for nothing.
    ASSERT_NE(icon, nullptr);
    // Both caps get the same values, and the gap of 212 is well above 100 on either side. Whatever
    // differs in the badge afterwards comes from the side the cap stands on, not from its layout.
    for (TopBarCapWindow* cap : {&bar.leftCap, &bar.rightCap}) {
        cap->highResGapTolerance = 100;
        cap->highResArea = {-50, 0, 0, 40};
        cap->playerIconArea = {2, 4, 22, 24};
        cap->playerNameArea = {24, 0, 50, 40};
        cap->playerNameFont = 3;
    }
    bar.OnParentAreaChanged();
    ASSERT_TRUE(bar.leftCap.showPlayerBadge);
    ASSERT_FALSE(bar.rightCap.showPlayerBadge);
    const Rectangle cap = bar.leftCap.GetArea();
    g_WindowPainter->Flush();
    bar.leftCap.SetAlpha(0.5f);
    bar.leftCap.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1) << "the cap's own skin brush is not in the race";
    const WindowPainter::BrushInfo& badge = g_WindowPainter->GetBrushInfo(0);
    EXPECT_EQ(badge.brush, icon);
    // Icon and name areas are offsets from the cap's top-left corner. The cap stands at 162, 0, so
    // the icon lands on 164, 4 to 184, 24 and the name on 186, 0 to 212, 40.
    EXPECT_EQ(badge.area, (Rectangle{cap.left + 2, cap.top + 4, cap.left + 22, cap.top + 24}));
    ASSERT_NE(g_HUDColor, nullptr);
    EXPECT_EQ(badge.colour, g_HUDColor->GetPlayerColor(0, 0.5f));
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& name = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(std::u16string(name.text.CStr()), u"Zed");
    EXPECT_EQ(name.area, (Rectangle{cap.left + 24, cap.top, cap.left + 50, cap.top + 40}));
    EXPECT_EQ(name.fontIndex, 3);
    EXPECT_EQ(name.colour, badge.colour);
    EXPECT_EQ(name.format.alignment[0], 0);
    EXPECT_EQ(name.format.alignment[1], 2);

    // Drops the left cap's icon and name, which would otherwise still be counted and hide that the
    // right cap adds nothing.
    g_WindowPainter->Flush();
    bar.rightCap.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetBrushCount(), 0);
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    g_WindowPainter->Flush();
}

TEST_F(TopWindowTest, HoversShowTheEconomyCardOfTheirKindAndButtonsAreFoundByAction) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    struct Case {
        Window* window;
        int kind;
        int resource;
    };
    const Case cases[] = {{&bar.creditsSummary, Kind::ResourceIncome, 0}, {&bar.metalSummary, Kind::ResourceIncome, 1},
                          {&bar.crystalSummary, Kind::ResourceIncome, 2}, {&bar.shipSlotSummary, Kind::ShipSlots, -1},
                          {&bar.capitalShipSlotSummary, Kind::CapitalShipSlots, -1}};
    InfoCardPaintContext stale;
    for (const Case& c : cases) {
        g_DetailedInfoCardWindow->ClearContext();
        // All five windows fill the same economyCard, so each hover has to rewrite kind, resource
        // and context. The planted pointer shows that a context from an earlier paint is reset to
        // null rather than carried into the next card.
        bar.economyCard.context = &stale;
        EXPECT_TRUE(c.window->OnCursorOver({0, 0}));
        const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Callback);
        EXPECT_EQ(card.callback, &bar.economyCard);
        EXPECT_EQ(bar.economyCard.kind, c.kind);
        EXPECT_EQ(bar.economyCard.resource, c.resource);
        EXPECT_EQ(bar.economyCard.context, nullptr);
    }
    bar.researchButton.SetArea({5, 6, 7, 8});
    EXPECT_EQ(bar.GetButtonArea(UserInputID::ActionOpenResearchScreen), (Rectangle{5, 6, 7, 8}));
    // This action's button was given no area in the test, so an empty rectangle comes back.
    EXPECT_EQ(bar.GetButtonArea(UserInputID::ActionOpenNPCScreen), Rectangle{});
}

TEST_F(TopWindowTest, TheDefinitionReadsEveryChildInOrderAndIsNeverWritten) {
    const std::string summary = "\tarea [ 1 , 2 , 3 , 4 ]\n\tfontId \"HudIconNumberOverlay\"\n"
                                "\ticonArea [ 0 , 0 , 8 , 8 ]\n\ttextArea [ 10 , 0 , 40 , 8 ]\n";
    const std::string button = "\tarea [ 0 , 0 , 9 , 9 ]\n\tonBrush \"On\"\n\toffBrush \"Off\"\n";
    const std::string slots = "\tarea [ 5 , 5 , 20 , 10 ]\n\tfontId \"HudIconNumberOverlay\"\n";
    const std::string cap = "\thighResGapTolerance 33\n\tlowResArea [ 0 , 0 , 1 , 1 ]\n\thighResArea [ 0 , 0 , 2 , 2 ]\n"
                            "\tplayerIconArea [ 0 , 0 , 3 , 3 ]\n\tplayerNameArea [ 0 , 0 , 4 , 4 ]\n"
                            "\tplayerNameFont \"HudIconNumberOverlay\"\n";
    std::string body = "size [ 640 , 48 ]\n";
    // The keys are laid down in the order the definition reads them, starting with size. A key
    // that is added to the definition or moved in it has to be added or moved at the same place in
    // this text.
    for (const char* key : {"creditsSummaryWindow", "metalSummaryWindow", "crystalSummaryWindow"}) {
        body += std::string(key) + "\n" + summary;
    }
    for (const char* key : {"openEscapeMenuButton", "openResearchButton", "openPlayersButton", "openRelationshipsButton",
                            "openNPCButton", "toggleAttachedToEntityButton", "toggleScreenShotModeButton"}) {
        body += std::string(key) + "\n" + button;
    }
    body += "shipSlotSummaryWindow\n" + slots + "capitalShipSlotSummaryWindow\n" + slots;
    body += "leftCap\n" + cap + "rightCap\n" + cap;
    body += "voiceChatActiveWindow\n\tarea [ 0 , 0 , 5 , 5 ]\n\ticonArea [ 0 , 0 , 1 , 1 ]\n"
            "\ttextArea [ 1 , 0 , 4 , 1 ]\n\tfontId \"HudIconNumberOverlay\"\n";
    TopWindow read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, body));
    EXPECT_EQ(read.size.width, 640);
    // The checks look at the last entry of a group: crystal of the three summaries, screen shot
    // mode of the seven buttons, then the capital ship slots, the right cap and the voice chat
    // window. A value of 10 also tells textArea from iconArea, which starts at 0, and from area,
    // which starts at 1.
    EXPECT_EQ(read.crystalSummary.textArea.left, 10);
    EXPECT_EQ(std::u16string(read.screenShotModeButton.offBrush.GetName()), u"Off");
    EXPECT_EQ(read.capitalShipSlotSummary.area.left, 5);
    EXPECT_EQ(read.rightCap.highResGapTolerance, 33);
    EXPECT_NE(read.voiceChatActiveWindow.fontId, -1);
    // Recording starts after the read, so the two asserts counted below belong to the two attempts
    // to write, one for the bar and one for the cap.
    Testing::ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(read), "");
    EXPECT_EQ(Testing::TextOf(read.leftCap), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv
