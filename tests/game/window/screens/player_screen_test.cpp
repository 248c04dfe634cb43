// The player screen in a started game: the HUD's tabs per occupied slot, which windows a tab
// shows, the attention mark, the ranking and relationship windows, the resource gifts and
// the read-only layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/window/screens/player_screen_fixture.h"

namespace Zorv::Testing {
namespace {

// Tests the player screen from outside in: the HUD that makes and opens its tabs, the tab that
// picks which windows show, each window's painted texts and sent commands, and last the reading of
// the layout. The fixture tests change live game state, then paint or press and look at the
// painter's texts or the pending commands, so most flush the painter around a paint. Some set
// fields in players, options or definitions and put them back before ending. The two definition
// tests at the end need no game and check the layout text by itself.
TEST_F(PlayerScreenTest, TheHUDMakesATabPerOccupiedSlotWithTheActivePlayerFirst) {
    HUD::SetChildMaker(HUD::ChildPlayerScreen, &PlayerScreen::Make);
    {
        // The inner block ends the HUD's life before the maker is unset below.
        WindowDefs defs;
        HUD hud;
        hud.Startup(defs);
        auto* players = static_cast<PlayerScreen*>(hud.GetScreen(HUD::ChildPlayerScreen));
        ASSERT_NE(players, nullptr);
        PlayerSetup& setup = Players().playerSetup;
        // Closing every slot first makes the outcome depend on the four set below. The AI and
        // human slots get tabs, the closed and available ones do not.
        for (auto& slot : setup.slots) slot.status = PlayerSetupSlotStatus::Closed;
        setup.slots[0].status = PlayerSetupSlotStatus::AI;
        setup.slots[3].status = PlayerSetupSlotStatus::Human;
        setup.slots[5].status = PlayerSetupSlotStatus::Human;
        setup.slots[7].status = PlayerSetupSlotStatus::Available;
        Players().SetActivePlayerIndex(3);
        hud.RebuildPlayerScreens();
        std::vector<int> tabs;
        for (int i = 0; i < players->GetTabCount(); ++i) tabs.push_back(players->GetTab(i)->GetPlayerIndex());
        // The active player 3 leads and the others follow in slot order, so index 1 is player 0
        // and index 2 is player 5 in the checks below. Slot 5 counts although the game has four
        // players: the setup's slots decide.
        EXPECT_EQ(tabs, (std::vector<int>{3, 0, 5}));
        EXPECT_EQ(players->GetTabWindow().GetTabCount(), 3);

        // The HUD opens a player's tab on its overview page.
        players->GetTab(2)->SetManagingPacts(true);
        hud.ShowPlayerScreen(5);
        EXPECT_TRUE(players->IsVisible());
        EXPECT_EQ(players->GetTabWindow().GetActiveContentWindow(), players->GetTab(2));
        EXPECT_FALSE(players->GetTab(2)->IsManagingPacts());
        hud.FlagPlayerTab(0);
        EXPECT_TRUE(players->GetTab(1)->IsAttentionFlagged());
        hud.FlagPlayerTab(9);  // no tab shows that player

        // With no active player the rebuild removes the tabs and makes none, in the screen's list
        // and in the tab window alike.
        Players().SetActivePlayerIndex(-1);
        hud.RebuildPlayerScreens();
        EXPECT_EQ(players->GetTabCount(), 0);
        EXPECT_EQ(players->GetTabWindow().GetTabCount(), 0);
        // A rebuild with nothing to remove must work too, and the next one makes tabs again so
        // that the shutdown has some to take down.
        hud.RebuildPlayerScreens();
        Players().SetActivePlayerIndex(3);
        hud.RebuildPlayerScreens();
        hud.Shutdown(defs);  // takes the tabs down with the screen
    }
    HUD::SetChildMaker(HUD::ChildPlayerScreen, nullptr);
}

TEST_F(PlayerScreenTest, TheOwnTabShowsRankingAndRelationshipAndOtherTabsTheirOwnWindows) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerTabContentWindow& own = *screen->GetTab(0);
    struct Expected {
        bool ranking, happiness, trade;
    };
    // Paints before it looks, because the visibility checked is the one that holds after a paint
    // on the current page. The label tells which call failed.
    const auto check = [](PlayerTabContentWindow& tab, Expected expected, const char* what) {
        tab.Paint({0, 0});
        EXPECT_EQ(tab.rankingWindow.IsVisible(), expected.ranking) << what;
        EXPECT_EQ(tab.happinessWindow.IsVisible(), expected.happiness) << what;
        EXPECT_EQ(tab.tradeResourcesWindow.IsVisible(), expected.trade) << what;
    };
    check(own, {true, true, false}, "own tab");
    check(other, {false, true, true}, "another player's tab");
    // The header names the player.
    g_WindowPainter->Flush();
    other.Paint({0, 0});
    // The whole list is compared, so the name is the sole text that painting the tab itself adds;
    // the child windows' texts are not among them.
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{Player(2).name.CStr()});
    g_WindowPainter->Flush();

    other.SetManagingPacts(true);
    // The painter was flushed before the page changed, so the zero count below covers this paint
    // alone.
    check(other, {false, false, false}, "pact page");
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0) << "no portrait or header on the pact page";
    // The pact page is left before the mission page is entered, so the next check sees one page at
    // a time.
    other.SetManagingPacts(false);
    other.SetCreatingMission(true);
    check(other, {false, false, false}, "mission page");
    g_WindowPainter->Flush();

    // Activating a tab returns it to its overview.
    other.OnTabActivated();
    EXPECT_FALSE(other.IsCreatingMission());
    EXPECT_EQ(std::u16string(other.GetTabButtonText()), std::u16string(Player(2).name.CStr()));
}

TEST_F(PlayerScreenTest, AFlaggedTabPulsesUntilItIsActivatedOrDeactivated) {
    PlayerTabContentWindow& other = AddTabs();
    screen->FlagPlayerTab(2);
    EXPECT_TRUE(other.IsAttentionFlagged());
    // Flagging goes by player index, not by tab index: 2 marks the second tab and leaves the first
    // alone.
    EXPECT_FALSE(screen->GetTab(0)->IsAttentionFlagged());
    other.OnTabActivated();
    EXPECT_FALSE(other.IsAttentionFlagged());
    // Flagged again because activation has just cleared the mark, and deactivation has to clear it
    // by itself.
    screen->FlagPlayerTab(2);
    other.OnTabDeactivated();
    EXPECT_FALSE(other.IsAttentionFlagged());
    // No tab shows player 7, so the call finds nothing to flag and the existing tabs stay as they
    // are.
    screen->FlagPlayerTab(7);
    EXPECT_FALSE(other.IsAttentionFlagged());
}

TEST_F(PlayerScreenTest, TradeButtonsGiveThePressAmountWhenGiftsAreAllowed) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerTradeResourceButton& credits = other.tradeResourcesWindow.tradeCreditsButton;
    PlayerTradeResourceButton& metal = other.tradeResourcesWindow.tradeMetalButton;
    // A reference into the local player's modifiers: writing through it changes what the buttons
    // read at once, with no rebuild between the checks.
    bool& allowed = Player(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::AllowResourceDemandAndGifts];
    // Without shift the small amount applies: 12.75 in the layout, cut to 12 by the whole-number
    // format.
    EXPECT_EQ(std::u16string(credits.GetText()), u"Give 12 credits");

    allowed = false;
    EXPECT_FALSE(credits.IsEnabled());
    EXPECT_FALSE(metal.IsEnabled());
    allowed = true;
    EXPECT_TRUE(credits.IsEnabled());

    credits.OnScreenButtonPressed(&credits, ButtonPressSource::CURSOR_BUTTON_0);
    // Shift switches both the caption and the amount sent to the large value. It is released
    // before the commands are looked at, since the amounts were fixed when the buttons were
    // pressed.
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    EXPECT_EQ(std::u16string(metal.GetText()), u"Give 1000 metal");
    metal.OnScreenButtonPressed(&metal, ButtonPressSource::CURSOR_BUTTON_0);
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    // Commands come back in press order, so the first is the small credits gift and the second the
    // large metal gift.
    std::vector<Command*> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    const auto* first = static_cast<TradeResourceCommand*>(sent[0]);
    const auto* second = static_cast<TradeResourceCommand*>(sent[1]);
    EXPECT_EQ(first->commandId, CommandId::TradeResource);
    EXPECT_EQ(first->traderPlayerIndex, 0);
    EXPECT_EQ(first->tradeePlayerIndex, 2);
    EXPECT_EQ(first->resource, Resource::Credits);
    EXPECT_FLOAT_EQ(first->delta, 12.75f) << "shown whole, sent as it is";
    EXPECT_EQ(second->resource, Resource::Metal);
    EXPECT_FLOAT_EQ(second->delta, 1000.0f);
    for (Command* command : sent) delete command;

    // Without locked teams a lost player on either side disables the gifts.
    Player(2).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_FALSE(credits.IsEnabled());
    // With locked teams only a mutual peace treaty counts, lost or not.
    Players().economyOptions.areTeamsLocked = true;
    EXPECT_FALSE(credits.IsEnabled());
    // The first index is the player who holds the status and the argument is the one it is held
    // towards, so a mutual treaty needs this entry and the mirrored one below.
    Player(2).GetAlliance().GetAllianceStatus(0, AllianceType::PeaceTreaty).isAllied = true;
    EXPECT_FALSE(credits.IsEnabled()) << "one way only";
    Player(0).GetAlliance().GetAllianceStatus(2, AllianceType::PeaceTreaty).isAllied = true;
    EXPECT_TRUE(credits.IsEnabled());
    // The option is shared game state, so it is put back.
    Players().economyOptions.areTeamsLocked = false;
}

// The tab's children in the order they paint and take hits (the last on top).
TEST_F(PlayerScreenTest, TheTabsChildrenStandInPaintAndHitOrder) {
    PlayerTabContentWindow& tab = AddTabs();
    // Comparing addresses pins down the count as well as the order: a child added, dropped or
    // moved fails. The mission page stands last and so covers the others.
    const std::vector<Window*> expected = {&tab.rankingWindow,
                                           &tab.tradeResourcesWindow,
                                           &tab.ceaseFireAllianceWindow,
                                           &tab.peaceTreatyAllianceWindow,
                                           &tab.tradeAllianceWindow,
                                           &tab.externalVisionAllianceWindow,
                                           &tab.internalVisionAllianceWindow,
                                           &tab.goToWarWindow,
                                           &tab.offerMissionWindow,
                                           &tab.happinessWindow,
                                           &tab.questWindow,
                                           &tab.managePactsWindow,
                                           &tab.managePacts,
                                           &tab.createMissionWindow};
    std::vector<Window*> children;
    for (int i = 0; i < tab.GetChildren().Size(); ++i) children.push_back(tab.GetChildren()[i]);
    EXPECT_EQ(children, expected);
}

// A click on one of the tab's action windows beside its button reaches the window underneath
// (here the trade window's credits button); the tab's information windows take it.
TEST_F(PlayerScreenTest, AClickBesideAnActionWindowsButtonReachesTheWindowUnderneath) {
    PlayerTabContentWindow& tab = AddTabs();
    // The click must reach a visible tab, so the screen is opened on player 2 first.
    screen->PrepareToShow(2);
    ASSERT_TRUE(tab.IsVisible());
    // With gifts allowed the credits button is enabled, so a click that gets through leaves a
    // command to count.
    Player(0).GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::AllowResourceDemandAndGifts] = true;
    PlayerTabContentWindowDef& def = screen->GetTabDef();
    // The area pointer leads into the live layout, so one loop can move each window in turn and
    // put it back.
    struct Case {
        const char* name;
        Rectangle* area;
        bool passesThrough;
    };
    const Case cases[] = {{"cease fire", &def.ceaseFireAllianceWindowDef.area, true},
                          {"peace treaty", &def.peaceTreatyAllianceWindowDef.area, true},
                          {"trade alliance", &def.tradeAllianceWindowDef.area, true},
                          {"external vision", &def.externalVisionAllianceWindowDef.area, true},
                          {"internal vision", &def.internalVisionAllianceWindowDef.area, true},
                          {"go to war", &def.goToWarWindowDef.area, true},
                          {"offer mission", &def.offerMissionWindowDef.area, true},
                          {"manage pacts", &def.managePactsWindowDef.area, true},
                          {"quest", &def.questWindowDef.area, false},
                          {"relationship", &def.happinessWindowDef.area, false}};
    // The credits button lies at (0, 400) to (40, 420); each window in turn is laid over it with
    // its own button above it, at (0, 380) to (40, 400).
    const Point beside{20, 410};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rectangle saved = *c.area;
        *c.area = Rectangle{0, 380, 300, 460};
        // Setting the tab's area again lays the children out from the changed layout, and the
        // paint that follows settles which of them are visible before the click.
        tab.SetArea({0, 0, 800, 600});
        tab.Paint({0, 0});
        const int button = 0;
        // A press takes both events at the same point: the button goes down and comes up again in
        // place.
        tab.DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &beside, &button, nullptr);
        tab.DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &beside, &button, nullptr);
        std::vector<Command*> sent = TakeSent();
        if (c.passesThrough) {
            // Exactly one command means that the click got through once and that the covering
            // window sent none of its own.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]->commandId, CommandId::TradeResource);
        } else {
            // The information windows keep the click, so the credits button beneath them never
            // sees it.
            EXPECT_TRUE(sent.empty());
        }
        for (Command* command : sent) delete command;
        *c.area = saved;
        // Lays the children out again from the restored area, so the next case does not start with
        // two windows over the button.
        tab.SetArea({0, 0, 800, 600});
    }
}

TEST_F(PlayerScreenTest, RanksAreColouredDownTheHullRangeAndListedInGroupOrder) {
    // The comma runs AddTabs first and then gives index 0, so the tabs exist when the local
    // player's own tab is fetched.
    PlayerTabContentWindow& own = *screen->GetTab((AddTabs(), 0));
    ASSERT_NE(g_HUDColor, nullptr);
    PlayerRanking& ranking = Player(0).GetRanking();
    // With four as the lowest rank, the fraction is (4 - rank) / 3: rank 1 gives 1, rank 2 two
    // thirds, rank 3 one third and rank 4 zero.
    for (auto& info : ranking.rankingInfo) info.lowestNumber = 4;
    const float fractions[] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    for (int rank = 1; rank <= 4; ++rank) {
        ranking.rankingInfo[0].number = rank;
        const Color expected = g_HUDColor->GetHullColor(fractions[rank - 1], 1.0f);
        const Color colour = ranking.GetNumberColor(0, 1.0f);
        EXPECT_FLOAT_EQ(colour.r, expected.r) << rank;
        EXPECT_FLOAT_EQ(colour.g, expected.g) << rank;
    }
    ranking.rankingInfo[0].number = 2;
    // A lowest rank of 1 means that nobody else is ranked, so the window writes the invalid-number
    // text in the sub-value colour in place of a rank.
    ranking.rankingInfo[5].lowestNumber = 1;  // a lone fleet
    g_WindowPainter->Flush();
    own.rankingWindow.Paint({0, 0});
    const std::vector<std::u16string> texts = PaintedTexts();
    // Stops here if too few texts were painted, since the slice below would run past the end.
    ASSERT_GE(texts.size(), 8u);
    // A title and its rank, then name and rank pairs. The zeros are ranks that this test leaves
    // unset.
    EXPECT_EQ(std::vector<std::u16string>(texts.begin(), texts.begin() + 8),
              (std::vector<std::u16string>{u"IDSPlayerRankingNameMilitary", u"2", u"IDSPlayerRankingNameFleet",
                                           u"IDSPlayerRankingNumberInvalid", u"IDSPlayerRankingNameTacticalModule",
                                           u"0", u"IDSPlayerRankingNameCapitalShip", u"0"}));
    EXPECT_EQ(texts.size(), 32u) << "four groups of a title, a rank and three sub-rankings";
    // Entry 3 is the fleet's rank text, so the colour read belongs to the lone fleet.
    const Color lone = g_WindowPainter->GetFontTextInfo(3).colour;
    EXPECT_FLOAT_EQ(lone.r, g_HUDColor->subValue.r);
    EXPECT_FLOAT_EQ(lone.b, g_HUDColor->subValue.b);
    g_WindowPainter->Flush();
}

// A ranking group stands at its area from the window's corner: its title in the group's
// colour at the name area, its rank at the number area, and its three sub-rankings one line
// apart from the start point, each rank the set offset right of its name.
TEST_F(PlayerScreenTest, ARankingGroupsLinesStandWhereItsLayoutPutsThem) {
    PlayerTabContentWindow& own = *screen->GetTab((AddTabs(), 0));
    PlayerRankingWindow& window = own.rankingWindow;
    PlayerRankingWindow::RankingGroupSharedDef& shared = window.def->rankingGroupSharedDef;
    // Rectangles in code give right and bottom edges, unlike the layout text, which gives width
    // and height.
    shared.nameArea = {30, 0, 130, 20};
    shared.numberArea = {140, 0, 180, 20};
    shared.subRankingTypesStartTopLeft = {5, 30};
    shared.subRankingTypesHeight = 18;
    shared.subRankingTypesNumberLeftOffset = 90;
    window.def->economyGroupDef.area = {200, 100, 400, 200};
    window.def->economyGroupDef.titleColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // With the window's corner at (10, 20) and the economy group at (200, 100), the group starts
    // at (210, 120), the origin of the positions below.
    window.SetArea({10, 20, 510, 420});
    g_WindowPainter->Flush();
    window.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 32);
    // The economy group is the third: its eight texts follow the first two groups' sixteen.
    struct Line {
        const Char* text;  // null: a rank number
        int left, top;
    };
    // From the group's corner (210, 120), the title is 30 right at 240 and the rank 140 right at
    // 350. Sub-rankings start at (215, 150) and go down by 18 to 168 and 186, with their ranks 90
    // further right at 305.
    const Line lines[] = {
        {u"IDSPlayerRankingNameEconomy", 240, 120},      {nullptr, 350, 120},
        {u"IDSPlayerRankingNameCreditIncome", 215, 150}, {nullptr, 305, 150},
        {u"IDSPlayerRankingNameMetalIncome", 215, 168},  {nullptr, 305, 168},
        {u"IDSPlayerRankingNameCrystalIncome", 215, 186}, {nullptr, 305, 186},
    };
    for (int i = 0; i < 8; ++i) {
        // Two groups of eight texts come first, so this group's title is entry 16 and its last
        // rank entry 23.
        const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(16 + i);
        SCOPED_TRACE(i);
        if (lines[i].text != nullptr) {
            EXPECT_EQ(std::u16string(info.text.CStr()), std::u16string(lines[i].text));
        }
        EXPECT_EQ(info.area.left, lines[i].left);
        EXPECT_EQ(info.area.top, lines[i].top);
    }
    const Color title = g_WindowPainter->GetFontTextInfo(16).colour;
    EXPECT_FLOAT_EQ(title.r, 0.2f);
    EXPECT_FLOAT_EQ(title.g, 0.4f);
    EXPECT_FLOAT_EQ(title.b, 0.6f);
    g_WindowPainter->Flush();
}

TEST_F(PlayerScreenTest, TheRelationshipIsWrittenWithTwoDecimalsAndMarkedOnTheBar) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerDiplomacyAIDef aiDef;
    aiDef.maxRelationship = 10.0f;
    PlayerDiplomacyAI& ai = Player(2).GetDiplomacyAI();
    // The computer player keeps a pointer to this local definition, so later changes to it take
    // effect at once, and it has to be detached before the test returns.
    ai.SetDefinition(&aiDef);
    PlayerHappinessWindow& happiness = other.happinessWindow;
    // The bar is 110 wide with a 10 wide marker: 100 pixels of travel for 0..2 x maximum.
    struct Case {
        float value;
        int offset;
    };
    // Offset is value / (2 x 10) x 100, kept within the bar: -3 stays at 0, 10 lands in the middle
    // at 50, and 12.5 gives 62.5, cut to 62.
    for (const Case& c : {Case{0.0f, 0}, Case{-3.0f, 0}, Case{10.0f, 50}, Case{20.0f, 100}, Case{12.5f, 62}}) {
        EXPECT_EQ(happiness.GetMarkerOffset(c.value), c.offset) << c.value;
    }
    aiDef.maxRelationship = 0.0f;
    EXPECT_EQ(happiness.GetMarkerOffset(5.0f), 0) << "no maximum never divides";
    aiDef.maxRelationship = 10.0f;

    // The value is read from the window itself, so the paint is checked against the current
    // relationship, whatever it is.
    const float value = happiness.GetRelationship();
    g_WindowPainter->Flush();
    happiness.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{StringFormat::FormatNumber(StringFormat::TwoDecimals, value)});
    g_WindowPainter->Flush();
    // The own tab shows only its backdrop.
    screen->GetTab(0)->happinessWindow.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    // Fixed examples of the format, because the comparison above uses the same formatter on both
    // sides and would not notice a change in it.
    EXPECT_EQ(std::u16string(StringFormat::FormatNumber(StringFormat::TwoDecimals, 12.5f)), u"12.50");
    EXPECT_EQ(std::u16string(StringFormat::FormatNumber(StringFormat::TwoDecimals, -3.0f)), u"-3.00");
    ai.SetDefinition(nullptr);
    g_WindowPainter->Flush();
}

TEST_F(PlayerScreenTest, TheQuestWindowShowsWhatIsStillOwedAndHidesTheButtonWithoutAQuest) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerQuestWindow& window = other.questWindow;
    window.Paint({0, 0});
    EXPECT_FALSE(window.rejectMissionButton.IsVisible()) << "no quest";
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    g_WindowPainter->Flush();

    IQuest& give = SendQuest(QuestType::GiveResources, 100.0f);
    // The window writes what remains to be paid, so a price set here shows directly. The metal and
    // crystal amounts appear even when they are zero.
    give.priceRemaining = Price(500.0f, 0.0f, 0.0f);
    window.Paint({0, 0});
    EXPECT_TRUE(window.rejectMissionButton.IsVisible());
    EXPECT_TRUE(ContainsInOrder(PaintedTexts(), {u"L_titleLabelDef", u"L_statusLabelDef", u"500", u"0", u"0"}));
    g_WindowPainter->Flush();
    // A finished quest no longer counts, which lets the window move on to the next one sent.
    give.isDone = true;

    IQuest& kill = SendQuest(QuestType::KillShips, 100.0f);
    // The remaining kills are rounded, so 3.6 is shown as 4.
    kill.valueToKillRemaining = 3.6f;
    window.Paint({0, 0});
    const std::vector<std::u16string> texts = PaintedTexts();
    EXPECT_TRUE(ContainsInOrder(texts, {u"L_penaltyLabelDef", u"4"}));
    // The quest has just started, so its full 100 seconds are left: one minute and forty seconds.
    EXPECT_TRUE(ContainsInOrder(texts, {u"01:40"})) << "the time left";
    g_WindowPainter->Flush();
}

// The rewards shown are what the local player would keep after its research's income loss,
// and a line that gives nothing (no relationship gain, no crystal) is written in the sub-value
// colour.
TEST_F(PlayerScreenTest, TheQuestRewardsShowWhatTheLocalPlayerKeepsAndNothingInTheSubValueColour) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerQuestWindow& window = other.questWindow;
    ASSERT_NE(g_HUDColor, nullptr);
    auto& lost = Player(0).GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::IncomePercLost];
    // A quarter of the income is lost, so rewards are multiplied by 0.75: 1000 credits become 750,
    // and 250 metal become 187.5, written as 188.
    lost = 0.25f;
    IQuest& quest = SendQuest(QuestType::KillShips, 100.0f);  // 1000 credits, 250 metal, 0 crystal
    auto& def = const_cast<IQuestDefinition&>(*quest.GetDefinition());
    def.happinessChangeForSuccess = 0.0f;
    g_WindowPainter->Flush();
    window.Paint({0, 0});
    const std::vector<std::u16string> texts = PaintedTexts();
    // Finds the credits line by its text, and the lines around it are then taken by position:
    // relationship gain before it, metal and crystal after it. If the text is missing, the index
    // ends at the size and the next check stops the test.
    size_t credits = 0;
    while (credits < texts.size() && texts[credits] != u"750") ++credits;
    ASSERT_LT(credits + 2, texts.size()) << "three quarters of 1000 credits";
    EXPECT_EQ(texts[credits + 1], u"188") << "three quarters of 250 metal, no decimals";
    EXPECT_EQ(texts[credits + 2], u"0");
    // The relationship line is read at one index less, which would wrap around at zero.
    ASSERT_GE(credits, 1u);
    const struct {
        size_t text;
        const Color* colour;
        const char* what;
    } colours[] = {{credits - 1, &g_HUDColor->subValue, "no relationship gain"},
                   {credits, &g_HUDColor->positive, "credits"},
                   {credits + 1, &g_HUDColor->positive, "metal"},
                   {credits + 2, &g_HUDColor->subValue, "no crystal"}};
    for (const auto& c : colours) {
        // The painter has not been flushed since the texts were copied, so the same index finds
        // the colour of the same line.
        const Color painted = g_WindowPainter->GetFontTextInfo(static_cast<int>(c.text)).colour;
        EXPECT_FLOAT_EQ(painted.r, c.colour->r) << c.what;
        EXPECT_FLOAT_EQ(painted.g, c.colour->g) << c.what;
        EXPECT_FLOAT_EQ(painted.b, c.colour->b) << c.what;
    }
    g_WindowPainter->Flush();
    lost = 0.0f;
}

// The quest window explains a computer player's quest (or that it sends none); a human
// player's tab shows no card there. The reject button always explains itself.
TEST_F(PlayerScreenTest, OnlyAComputerPlayersQuestWindowShowsTheQuestCard) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerQuestWindow& window = other.questWindow;
    PlayerScreenInfoCard& card = other.infoCard;
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // Returns the kind of card that hovering shows, or -1 if the shown context is not this tab's
    // card. The context and the card are cleared first, so an answer left from an earlier hover
    // cannot pass for a new one.
    const auto hover = [&](Window& hovered) {
        g_DetailedInfoCardWindow->ClearContext();
        card.Reset();
        EXPECT_TRUE(hovered.OnCursorOver({0, 0}));
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        const bool isCard = shown.m_Type == DetailedInfoCardContext::Type::Callback && shown.callback == &card;
        return isCard ? card.kind : -1;
    };
    using K = PlayerScreenInfoCard::Kind;
    Player(2).SetPlayerAIControlActive(false);
    EXPECT_EQ(hover(window), -1) << "a human player's tab";
    Player(2).SetPlayerAIControlActive(true);
    EXPECT_EQ(hover(window), K::Quest);
    // The card still appears without a quest and then holds null, so code that fills it has to
    // allow for that.
    EXPECT_EQ(card.quest, nullptr) << "no quest sent";
    IQuest& quest = SendQuest(QuestType::KillShips, 100.0f);
    EXPECT_EQ(hover(window), K::Quest);
    // The card refers to the quest by its entity, not by the quest interface.
    EXPECT_EQ(card.quest, quest.ownerEntity);
    EXPECT_EQ(hover(window.rejectMissionButton), K::RejectMission);
    Player(2).SetPlayerAIControlActive(false);
    EXPECT_EQ(hover(window.rejectMissionButton), K::RejectMission) << "whoever sent it";
    // The context would otherwise go on pointing at a card that is destroyed with the tab.
    g_DetailedInfoCardWindow->ClearContext();
}

TEST_F(PlayerScreenTest, RejectingIsOpenForTheFirstPartOfTheQuestsTime) {
    PlayerTabContentWindow& other = AddTabs();
    PlayerQuestWindow::RejectMissionButton& reject = other.questWindow.rejectMissionButton;
    PlayerDiplomacyAIDef aiDef;
    // With a ratio of 0.25, rejecting is open for the first quarter of the duration, that is while
    // more than 75 of the 100 seconds are left.
    aiDef.questTimeoutRatio = 0.25f;
    Player(2).GetDiplomacyAI().SetDefinition(&aiDef);
    IQuest& quest = SendQuest(QuestType::KillShips, 100.0f);
    // The quest has just started, so its start time stands for the present. Moving it back by 20
    // or 30 makes that much time pass without running the game.
    const float now = quest.startTime;
    quest.startTime = now - 20.0f;  // 80 % left
    EXPECT_TRUE(reject.IsEnabled());
    quest.startTime = now - 30.0f;  // 70 % left
    EXPECT_FALSE(reject.IsEnabled());
    const_cast<IQuestDefinition&>(*quest.GetDefinition()).duration = 0.0f;
    EXPECT_FALSE(reject.IsEnabled()) << "a quest of no length never divides";

    // The handler is called directly and sends its command although the button is disabled at this
    // point, so the enabled check lies outside the handler.
    reject.OnScreenButtonPressed(&reject, ButtonPressSource::CURSOR_BUTTON_0);
    std::vector<Command*> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->commandId, CommandId::RespondToMission);
    const auto* answer = static_cast<RespondToMissionCommand*>(sent[0]);
    EXPECT_EQ(answer->response, RespondToMissionCommand::kReject);
    EXPECT_EQ(answer->sendingPlayerIndex, 0) << "the local player answers";
    EXPECT_EQ(answer->receivingPlayerIndex, 2) << "the quest's sender";
    delete sent[0];
    // Detached before the local definition goes out of scope, since the player outlives it.
    Player(2).GetDiplomacyAI().SetDefinition(nullptr);
}

TEST(PlayerScreenDefinition, ReadsTheTabLayoutInFileOrderAndNeverWrites) {
    PlayerScreen screen;
    ReportRecorder reports;
    // Nearly each value checked below is set to differ from its neighbours in the layout, so a
    // block read into the wrong member shows up.
    ASSERT_TRUE(ReadRecordFromText(screen.GetTabDef(), TabDefBody()));
    EXPECT_TRUE(reports.Asserts().empty());
    PlayerTabContentWindowDef& def = screen.GetTabDef();
    // The text gives left, top, width and height, here 1, 2, 3, 4; the rectangle keeps edges, so
    // right is 1 + 3 and bottom 2 + 4.
    EXPECT_EQ(def.portraitFrameArea, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(std::u16string(def.portraitOverlayWhenDead.GetName()), u"Dead");
    EXPECT_EQ(def.rankingWindowDef.rankingGroupSharedDef.subRankingTypesNumberLeftOffset, 90);
    EXPECT_EQ(def.rankingWindowDef.diplomacyGroupDef.area.top, 210);
    EXPECT_EQ(def.rankingWindowDef.economyGroupDef.rankingType, 2) << "fixed before anything is read";
    EXPECT_FLOAT_EQ(def.tradeResourcesWindowDef.tradeResourceButtonSharedDef.buttonPressAmount.smallAmount, 12.75f);
    EXPECT_EQ(def.tradeResourcesWindowDef.tradeMetalButtonDef.internals.area.left, 50);
    EXPECT_EQ(std::u16string(def.tradeResourcesWindowDef.tradeCrystalButtonDef.textFormat.CStr()), u"Give %d crystal");
    EXPECT_EQ(def.happinessWindowDef.barIndicatorSize, (Size{10, 10}));
    EXPECT_EQ(std::u16string(def.questWindowDef.planetLabelDef.text.CStr()), u"L_planetLabelDef");
    EXPECT_EQ(def.questWindowDef.status3Def.textOffsetFromLeft, 20);
    EXPECT_EQ(std::u16string(def.questWindowDef.rejectMissionButtonDef.buttonTextId.CStr()), u"IDS_REJECT");
    EXPECT_EQ(std::u16string(def.allianceWindowSharedDef.statusDefs[3].buttonText.CStr()), u"S_NoAlliance(%s)");
    EXPECT_EQ(std::u16string(def.allianceWindowSharedDef.typeDefs[0].buttonIcon.GetName()), u"I_Trade");
    // The fifth window of the stack: four steps of 25 down from 0.
    EXPECT_EQ(def.internalVisionAllianceWindowDef.area.top, 100);
    EXPECT_EQ(std::u16string(def.managePactsWindowDef.statusIcon.GetName()), u"ToggleStatus");
    EXPECT_EQ(def.goToWarWindowDef.cooldownTimeArea, (Rectangle{0, 20, 50, 40}));
    // Entry 11 is the twelfth button, at 12 x 25.
    EXPECT_EQ(def.playerScreenManagePactsDef.pactButtonDefs[11].area.top, 300);
    EXPECT_EQ(std::u16string(def.playerScreenManagePactsDef.closeScreenButtonDef.buttonTextId.CStr()), u"IDS_CLOSE");

    // Drops what was recorded during the read, so the count below belongs to the writing alone.
    reports.Clear();
    WriteRecordFile(false, [&](Archive& a) {
        screen.WriteContents(a);
        def.WriteContents(a);
        def.happinessWindowDef.WriteContents(a);
        def.allianceWindowSharedDef.WriteContents(a);
        def.goToWarWindowDef.WriteContents(a);
        def.playerScreenManagePactsDef.WriteContents(a);
    });
    // Each of the six WriteContents calls above raises one assertion, so a type that began to
    // write without one would lower the count.
    EXPECT_EQ(reports.CountAsserts(u"false"), 6);
}

// The tab layout stands in one order: the relationship and quest layouts come after the mission
// offer, before the mission page; a file in the order of the tab's children does not match it.
TEST(PlayerScreenDefinition, TheRelationshipAndQuestLayoutsFollowTheMissionOffer) {
    {
        PlayerScreen screen;
        ReportRecorder reports;
        ASSERT_TRUE(ReadRecordFromText(screen.GetTabDef(), TabDefBody()));
        PlayerTabContentWindowDef& def = screen.GetTabDef();
        EXPECT_EQ(def.offerMissionWindowDef.area, (Rectangle{400, 300, 500, 320}));
        EXPECT_EQ(def.happinessWindowDef.area, (Rectangle{300, 0, 500, 50}));
        EXPECT_EQ(def.happinessWindowDef.barArea, (Rectangle{0, 30, 110, 40}));
        EXPECT_EQ(def.questWindowDef.area, (Rectangle{0, 100, 300, 400}));
        EXPECT_EQ(def.createMissionWindowDef.area, (Rectangle{0, 0, 600, 400}));
        // The pact buttons come last in the text, so a right value here also shows that the blocks
        // before them were read in step.
        EXPECT_EQ(def.playerScreenManagePactsDef.pactButtonDefs[0].area.top, 25);
    }
    // The go-to-war window ahead of the manage-pacts toggle, as the tab's children stand.
    std::string swapped = TabDefBody();
    const size_t toggle = swapped.find("managePactsWindowDef");
    const size_t war = swapped.find("goToWarWindowDef");
    const size_t offer = swapped.find("offerMissionWindowDef");
    // The pieces below are cut by subtracting these positions, which needs them to rise in this
    // order.
    ASSERT_TRUE(toggle < war && war < offer);
    // Puts the text back together with the two middle pieces exchanged: the start, the go-to-war
    // block, the toggle block, and the rest from the mission offer on. No text is lost, so the
    // order is the sole difference.
    swapped = swapped.substr(0, toggle) + swapped.substr(war, offer - war) + swapped.substr(toggle, war - toggle) +
              swapped.substr(offer);
    // A fresh screen, so that values from the first read cannot pass for values read from the
    // swapped text.
    PlayerScreen screen;
    ReportRecorder reports;
    const bool read = ReadRecordFromText(screen.GetTabDef(), swapped);
    const bool toggleRead = std::u16string(screen.GetTabDef().managePactsWindowDef.statusIcon.GetName()) == u"ToggleStatus";
    const bool warRead = screen.GetTabDef().goToWarWindowDef.cooldownTimeArea == Rectangle{0, 20, 50, 40};
    // The mismatch may show as a failed read or as either block missing its values, so the test
    // accepts any of these and rejects just a full match.
    EXPECT_FALSE(read && toggleRead && warRead) << "a file in another order does not match";
}

}  // namespace
}  // namespace Zorv::Testing
