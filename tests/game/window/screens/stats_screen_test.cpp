// The statistics screen after a game: its ten tabs and their lists, the players' lines drawn
// from the recorded samples, the player buttons, the labels, the card under the cursor, and
// the way back to the front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/player/game_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/stats_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"
#include "support/front_end_requests.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/layout_text.h"

namespace Zorv::Testing {
namespace {

using S = PlayerSetupSlotStatus;

// The tab indexes follow the order in which the tabs are built, and the same number serves
// SetActiveTab and GetTab.
constexpr int kShipsTab = 3;
constexpr int kEmpireTab = 9;
// The ships tab's list: MaxShipSlots, UsedShipSlots, AllFrigatesBuilt, FrigateColonyBuilt, ...
constexpr int kAllFrigatesBuiltItem = 2;
// A position in the ships list, like the one above, and not the number of the statistic.
constexpr int kFrigateColonyBuiltItem = 3;
// The statistic's own number, as stored in the list item's value and in the card. The same
// statistic stands at position 2 of the list, so the two numbers must not be exchanged.
constexpr int kAllFrigatesBuilt = 54;

// The graph spans x 100..600 and y 300..500; the player buttons start at (20, 600), 40 apart.
std::string LayoutBody() {
    // One block of button settings used three times below: for inactive tab buttons, the active
    // one and the close button.
    const std::string internals =
        "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\nunderlay \"\"\noverlay \"\"\n";
    const std::string tabWindow =
        "topLeftOffset [ 0 , 0 ]\nbuttonTopLeftOffset [ 900 , 20 ]\nbuttonSize [ 100 , 30 ]\n"
        "buttonIndicatorArea [ 0 , 0 , 5 , 5 ]\nbuttonIndicatorBackdrop \"\"\ntitleStringId \"IDS_T\"\n"
        "titleFontId \"WindowTitle\"\ntitleArea [ 0 , 0 , 1 , 1 ]\ntitleOverlayArea [ 0 , 0 , 1 , 1 ]\n"
        "titleOverlay \"\"\nbuttonsBackdropArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdropDetailArea [ 0 , 0 , 1 , 1 ]\n"
        "contentArea [ 0 , 0 , 1024 , 768 ]\nbuttonsBackdrop \"\"\nbuttonsBackdropDetail \"\"\ncontentBackdrop \"\"\n" +
        Nested("nonActiveButtonInternals", internals) + Nested("activeButtonInternals", internals) +
        Nested("closeButton", "area [ 1000 , 1 , 10 , 10 ]\n" + internals + "icon \"\"\ntext \"IDS_CLOSE\"\n");
    // An area is given as left, top, width and height. The graph is 500 wide and 200 high, so a
    // hundredth of its width is 5 pixels and a value equal to the whole span rises 200. Lines lie
    // 10 apart.
    const std::string shared = Area("gameStatTypeListArea", 0, 0, 200, 280) + "gameStatTypeListItemGap 2\n" +
                               Area("minValueArea", 50, 480, 40, 20) + Area("maxValueArea", 50, 300, 40, 20) +
                               Area("maxTimeArea", 550, 520, 50, 20) + Area("graphArea", 100, 300, 500, 200) +
                               Area("graphBackdropArea", 90, 250, 520, 260) +
                               "showPlayerButtonTopLeft [ 20 , 600 ]\nshowPlayerButtonSize [ 30 , 30 ]\n"
                               "showPlayerButtonStride [ 40 , 0 ]\nspacingBetweenGraphLines 10\n"
                               "minValueUnderlay \"\"\nminValueOverlay \"\"\nmaxValueUnderlay \"\"\n"
                               "maxValueOverlay \"\"\nmaxTimeUnderlay \"\"\nmaxTimeOverlay \"\"\n"
                               "graphUnderlay \"\"\ngraphOverlay \"\"\n";
    std::string body = Nested("tabWindow", tabWindow) + Nested("statsContentWindowSharedDef", shared);
    // The tab's name goes into both the record's name and its text id, so the ships tab shows
    // "IDS_TAB_ships", which the tests look for in the painted texts and on the card.
    for (const char* tab : {"credits", "metal", "crystal", "ships", "capitalShips", "titans", "modules", "planets",
                            "combat", "empire"}) {
        body += Nested(std::string(tab) + "StatsContentWindow",
                       std::string("tabButtonIcon \"\"\ntabButtonText \"IDS_TAB_") + tab + "\"\n");
    }
    return body;
}

// A null text becomes an empty string, so a missing text fails a comparison instead of crashing
// the test.
std::string Utf8(const Char* text) { return text != nullptr ? StringConvert::ToUtf8(text) : std::string(); }

// Puts a statistics screen on top of the global game with six players, three of them in occupied
// slots. Tests set the players' counts, record samples, show a tab and paint, then compare the
// recorded draw calls with pixel positions worked out from the layout.
class StatsScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // Texts show their string ids.
        savedStrings = g_StringSystem;
        // The pointer is cleared before the screen is built, so that texts resolved while reading
        // the layout are ids as well. TearDown puts the saved one back.
        g_StringSystem = nullptr;
        savedCard = g_DetailedInfoCardWindow;
        // The graph reports to the global card, so it is pointed at the fixture's own, whose
        // context the tests can read.
        g_DetailedInfoCardWindow = &card;
        g_FrontEnd = &frontEnd;
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        // All six players exist, even those whose slots are marked closed below. The screen
        // therefore has to go by the slot's status and not by whether a player is there.
        game.CreateGlobalGamePlayers(6);
        // Players in slots 0, 2 and 5.
        const int statuses[] = {S::Human, S::Closed, S::AI, S::Closed, S::Closed, S::AI};
        for (int i = 0; i < 6; ++i) Players().playerSetup.slots[i].status = statuses[i];
        // Starts from zero samples, which RecordSample depends on: it works out the next tick from
        // the count.
        Stats().Reset();
        screen = std::make_unique<StatsScreen>();
        ASSERT_TRUE(ReadRecordFromText(*screen, LayoutBody()));
        screen->SetArea({0, 0, 1024, 768});
        // The screen starts hidden, so it appears only through ShowTab or through quitting the
        // game.
        screen->SetVisible(false);
        g_WindowPainter->Flush();
        // Drops whatever was reported while setting up, so the tests' checks for no asserts cover
        // only their own steps.
        reports.Clear();
    }
    void TearDown() override {
        // The quit test lends this screen to the game. The pointer is cleared before the screen is
        // destroyed, so the game does not keep a dangling one.
        if (TheGame()->statsScreen == screen.get()) TheGame()->statsScreen = nullptr;
        // The screen is destroyed while the global game is still there, ahead of StopGlobalGame.
        screen.reset();
        TheGame()->isEndWindowOpen = false;
        game.SetGameTick(0);
        game.StopGlobalGame();
        g_WindowPainter->Flush();
        g_FrontEnd = nullptr;
        g_DetailedInfoCardWindow = savedCard;
        g_StringSystem = savedStrings;
    }

    static PlayerSystem& Players() { return *g_Game->GetPlayerSystem(); }
    static GameStats& Stats() { return *TheGame()->gameStats; }
    // Writes the player's current frigate count directly, without building ships. The graph does
    // not see it until the next sample is recorded, where it appears as the AllFrigatesBuilt
    // statistic.
    static void SetFrigates(int slot, int count) {
        Players().normalPlayers[slot]->GetIPlayerPtr()->GetStats().playerEntityCounts.counts[PlayerEntityCounts::kCurrent]
                                                                                        [PlayerEntityCountType::AllFrigates] =
            count;
    }
    // One sample at each tick of the statistics' period, taken from the players' records as
    // the game's tick takes it.
    void RecordSample() {
        // The first sample falls on tick 0, the second on one period, the third on two. Since the
        // tick comes from the count, a test may call this repeatedly, and after a Reset it begins
        // at 0 again.
        game.SetGameTick(Stats().GetSampleCount() * GameStats::kSamplePeriod);
        Stats().Update(&Players());
    }
    // Frigates of slots 0, 2 and 5: 0/50/0, 100/50/0, 200/50/0.
    void RecordThreeSamples() {
        // All three counts are set before each sample, because one sample takes the records of
        // every player at once.
        for (int k = 0; k < 3; ++k) {
            SetFrigates(0, 100 * k);
            SetFrigates(2, 50);
            SetFrigates(5, 0);
            RecordSample();
        }
    }
    // Makes the tab active, shows the screen and selects one statistic by its position in the
    // list. It returns the tab so that tests can reach its buttons and cursor handling.
    StatsContentWindow& ShowTab(int index, int item) {
        screen->GetTabWindow().SetActiveTab(index);
        screen->Show();
        StatsContentWindow& tab = screen->GetTab(index);
        // The first statistic is selected from the start, so it is cleared first and the wanted
        // item is the only one selected.
        tab.gameStatTypeList.ClearSelection();
        tab.gameStatTypeList.SelectItem(item, true);
        return tab;
    }
    void Paint() {
        // Emptied first, so the record holds just this one painting; the flush then pushes out
        // what the painter still has queued.
        record.Clear();
        screen->PaintTree({0, 0});
        g_WindowPainter->Flush();
    }
    // One list of points for each line draw call, in drawing order, which is the order of the
    // shown slots. An entry's position is thus not its slot number: with slots 0, 2 and 5 shown,
    // entry 1 is slot 2.
    std::vector<std::vector<Point>> Lines() const {
        std::vector<std::vector<Point>> lines;
        for (const DrawRecord::Call& call : record.Of(DrawRecord::Kind::Lines)) lines.push_back(call.points);
        return lines;
    }

    // Declared first and so destroyed last, after the windows and recorders below it.
    HeadlessGame game;
    ReportRecorder reports;
    DrawRecord record;
    FrontEnd frontEnd;
    // Refers to the front end, so it must come after it in this list.
    FrontEndRequests frontEndRequests{frontEnd};
    DetailedInfoCardWindow card;
    DetailedInfoCardWindow* savedCard = nullptr;
    StringSystem* savedStrings = nullptr;
    std::unique_ptr<StatsScreen> screen;
};

TEST_F(StatsScreenTest, TenTabsInOrderEachListingItsGroupWithTheFirstStatisticSelected) {
    TabWindow& tabs = screen->GetTabWindow();
    std::vector<std::string> names;
    // Names are read through the tab buttons' contents, so this checks the order the player sees
    // and not just the order of the members.
    for (int i = 0; i < tabs.GetTabCount(); ++i) names.push_back(Utf8(tabs.GetTabButton(i)->content->GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"creditsStatsContentWindow", "metalStatsContentWindow",
                                               "crystalStatsContentWindow", "shipsStatsContentWindow",
                                               "capitalShipsStatsContentWindow", "titansStatsContentWindow",
                                               "modulesStatsContentWindow", "planetsStatsContentWindow",
                                               "combatStatsContentWindow", "empireStatsContentWindow"}));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
    EXPECT_EQ(tabs.GetActiveContentWindow(), &screen->GetTab(0));
    EXPECT_EQ(screen->GetTab(0).GetSelectedStatType(), GameStatType::CreditIncomeRate);
    EXPECT_EQ(Utf8(screen->GetTab(0).gameStatTypeList.GetSelectedText()), "IDS_GameStat_CreditIncomeRate");
    EXPECT_EQ(Utf8(screen->GetTab(3).GetTabButtonText()), "IDS_TAB_ships");

    // Every tab's list holds its group in display order, the items carrying the statistics.
    for (int i = 0; i < StatsScreen::kTabCount; ++i) {
        const StatsContentWindow& tab = screen->GetTab(i);
        const GameStats::StatTypeList group = GameStats::GetStatTypesOfGroup(i);
        // Equal counts are asserted before the loop, so that indexing both sides with k stays in
        // range.
        ASSERT_EQ(tab.gameStatTypeList.GetItemCount(), group.count) << i;
        for (int k = 0; k < group.count; ++k) {
            EXPECT_EQ(tab.gameStatTypeList.GetItem(k).value, group.types[k]) << i << " " << k;
            EXPECT_EQ(Utf8(tab.gameStatTypeList.GetItem(k).text.CStr()),
                      "IDS_GameStat_" + Utf8(GameStatType::ToString(group.types[k])));
        }
        // Every tab has its own selection, and each starts on the first statistic of its group
        // without the tab having been shown.
        EXPECT_EQ(tab.GetSelectedStatType(), group.types[0]) << i;
    }
    std::vector<std::string> titans;
    const TextList& titanList = screen->GetTab(5).gameStatTypeList;
    for (int k = 0; k < titanList.GetItemCount(); ++k) titans.push_back(Utf8(titanList.GetItem(k).text.CStr()));
    EXPECT_EQ(titans, (std::vector<std::string>{"IDS_GameStat_HighestTitanLevel", "IDS_GameStat_TitanExperience",
                                                "IDS_GameStat_AllTitansBuilt"}));
    // The list lies in its layout area with its gap.
    EXPECT_EQ(screen->GetTab(0).gameStatTypeList.GetArea(), (Rectangle{0, 0, 200, 280}));
    EXPECT_EQ(screen->GetTab(0).gameStatTypeList.itemSpacing, 2);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, EachOccupiedSlotDrawsItsLineOneStepHigherInItsColour) {
    RecordThreeSamples();
    ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    Paint();
    // Slot 0 climbs 0, 100, 200 of a 0..200 span: the samples change at t 0.26 (0.52 rounds to
    // 1) and at t 0.75 (1.5 rounds to the even 2), the last step closes the line. Slot 2 stays
    // at a quarter, slot 5 at the bottom (one pixel up, inside the area).
    const std::vector<std::vector<Point>> expected = {
        {{100, 489}, {230, 390}, {475, 290}, {595, 290}},
        {{100, 430}, {595, 430}},
        {{100, 469}, {595, 469}},
    };
    // The span of 200 over 200 pixels makes one frigate one pixel. Slot 0 stands one step up at
    // 490, so 100 gives 390 and 200 gives 290. Slot 2 stands two steps up at 480, less 50 is 430.
    // Slot 5 at 470 has the value 0 and is lifted to 469. In x, t 0.26 is 100 + 130 = 230, 0.75 is
    // 475 and the last step, 0.99, is 595.
    EXPECT_EQ(Lines(), expected);
    const std::vector<DrawRecord::Call> calls = record.Of(DrawRecord::Kind::Lines);
    ASSERT_EQ(calls.size(), 3u);
    const int slots[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i) {
        Color colour = g_HUDColor->GetPlayerColor(slots[i], 1.0f);
        // The expected alpha is the player colour's alpha multiplied by itself; the other channels
        // are unchanged.
        colour.a *= colour.a;
        EXPECT_EQ(calls[i].colour, colour) << slots[i];
    }
    // The labels: the span's ends and the time the samples cover.
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"200"), texts.end());
    // Three samples of 60 seconds each make three minutes.
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"0:03:00"), texts.end());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, TheButtonsOfTheOccupiedSlotsFollowOneAnotherAndSwitchTheirLines) {
    RecordThreeSamples();
    StatsContentWindow& tab = ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    Paint();
    // Indexed by slot. Occupied slots take the next free place, so slot 2 stands second at x 60
    // and slot 5 third at x 100. The empty rectangles belong to hidden buttons and are not
    // compared.
    const Rectangle expected[] = {{20, 600, 50, 630}, {}, {60, 600, 90, 630}, {}, {}, {100, 600, 130, 630}};
    for (int i = 0; i < StatsContentWindow::kPlayerButtonCount; ++i) {
        const StatsContentWindow::ShowPlayerButton& button = tab.showPlayerButtons[i];
        const bool occupied = i == 0 || i == 2 || i == 5;
        EXPECT_EQ(button.IsVisible(), occupied) << i;
        if (occupied) {
            EXPECT_EQ(button.GetArea(), expected[i]) << i;
        }
        // The button keeps its slot number, not its place in the row, so the third visible button
        // still switches slot 5.
        EXPECT_EQ(button.playerIndex, i);
    }

    // Hiding slot 2's line leaves slots 0 and 5 one and three steps up.
    tab.showPlayerButtons[2].OnCursorButtonClicked({70, 610}, 0);
    // The click at (70, 610) lies within slot 2's button, which covers x 60 to 90 and y 600 to
    // 630.
    EXPECT_FALSE(tab.showPlayerButtons[2].IsSelected());
    Paint();
    std::vector<std::vector<Point>> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].front(), (Point{100, 489}));
    EXPECT_EQ(lines[1].front(), (Point{100, 469}));

    // Pressed again, it shows again; other tabs keep their own switches.
    tab.showPlayerButtons[2].OnCursorButtonClicked({70, 610}, 0);
    EXPECT_TRUE(tab.showPlayerButtons[2].IsSelected());
    Paint();
    EXPECT_EQ(Lines().size(), 3u);
    // Only the ships tab's button was clicked, so the first tab's button for the same slot is as
    // it was.
    EXPECT_TRUE(screen->GetTab(0).showPlayerButtons[2].IsSelected());
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, AStatisticThatNeverChangesDrawsFlatLinesAlongTheBottom) {
    RecordThreeSamples();
    // The samples change the frigate totals but not this statistic, so its value is 0 for each
    // player throughout.
    ShowTab(kShipsTab, kFrigateColonyBuiltItem);
    Paint();
    // With no span there is nothing to scale: each line is just two points across the full width
    // to 600, at 10, 20 and 30 pixels above the bottom at 500. The one-pixel lift of the scaled
    // lines does not apply here.
    const std::vector<std::vector<Point>> expected = {
        {{100, 490}, {600, 490}}, {{100, 480}, {600, 480}}, {{100, 470}, {600, 470}}};
    EXPECT_EQ(Lines(), expected);
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"0"), 2) << "both ends of an empty span are 0";
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, OneSampleOrAnAllZeroStatisticDividesByNothing) {
    SetFrigates(0, 30);
    RecordSample();
    ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    Paint();
    // A single sample is the whole line: 30 of a 0..50 span.
    std::vector<std::vector<Point>> lines = Lines();
    // The closed slots draw nothing, and the three occupied ones draw even where their value is 0.
    ASSERT_EQ(lines.size(), 3u);
    // 30 of 50 is three fifths of 200 pixels, so 120. Slot 0's base is 490, which gives 370.
    EXPECT_EQ(lines[0], (std::vector<Point>{{100, 370}, {595, 370}}));

    // Without any sample nothing is drawn but the frame, and the cursor finds no card.
    Stats().Reset();
    Paint();
    EXPECT_TRUE(Lines().empty());
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"0"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"0:00:00"), 0);
    // The point lies in the middle of the graph, where the cursor would find a card if there were
    // samples.
    EXPECT_FALSE(screen->GetTab(kShipsTab).OnCursorOver({350, 400}));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, BeforeAnyGameHasStartedOnlyTheListAndTheFrameAreDrawn) {
    // Samples are recorded first, so the empty graph below is due to the flag alone and not to
    // missing data.
    RecordThreeSamples();
    StatsContentWindow& tab = ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    // The flag is off only while painting, then on again for the checks.
    TheGame()->hasAnyGameStarted = false;
    Paint();
    TheGame()->hasAnyGameStarted = true;
    EXPECT_TRUE(Lines().empty());
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"0:03:00"), texts.end());
    // The tab frame's texts, none of the graph's labels.
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"IDS_TAB_ships"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"200"), texts.end());
    // Read after the flag is back on, so this is the state that the painting without a game left
    // behind.
    for (int i = 0; i < StatsContentWindow::kPlayerButtonCount; ++i) EXPECT_FALSE(tab.showPlayerButtons[i].IsVisible()) << i;
    // Off once more, since the cursor and the button's theme image are asked outside of painting
    // and must cope with no game by themselves.
    TheGame()->hasAnyGameStarted = false;
    EXPECT_FALSE(tab.OnCursorOver({350, 400}));
    EXPECT_EQ(tab.showPlayerButtons[0].GetThemeImage(), nullptr);
    TheGame()->hasAnyGameStarted = true;
    // The refused cursor call must leave the card as it was, with no context set.
    EXPECT_EQ(card.GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
}

TEST_F(StatsScreenTest, TheLabelsRoundTheSpanToNiceValues) {
    struct Case {
        float value;
        float nice;
    };
    // Values of 0 or less give 0, and an exact power of ten such as 10 stays. Above a million the
    // next step is ten million, so 1000001 already gives 10000000. Past a hundred million the
    // value is returned unrounded.
    const Case cases[] = {{-40.0f, 0.0f},        {0.0f, 0.0f},           {5.0f, 10.0f},
                          {10.0f, 10.0f},        {730.0f, 1000.0f},      {1000001.0f, 10000000.0f},
                          {2500000.0f, 10000000.0f}, {100000000.0f, 100000000.0f}, {150000000.0f, 150000000.0f}};
    for (const Case& c : cases) EXPECT_EQ(StatsLineCoordGenerator::GetNiceValue(c.value), c.nice) << c.value;

    // Through the largest-value label of a drawn graph.
    for (const auto& [frigates, label] : {std::pair{730, u"1000"}, std::pair{2500000, u"10000000"}}) {
        // Without the reset the samples of the round before would still count towards the span. It
        // also sends RecordSample back to tick 0.
        Stats().Reset();
        SetFrigates(0, frigates);
        RecordSample();
        ShowTab(kShipsTab, kAllFrigatesBuiltItem);
        Paint();
        const std::vector<std::u16string> texts = record.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::u16string(label)), texts.end()) << frigates;
    }
}

TEST_F(StatsScreenTest, TheTimeLabelCoversEverySampleFromTheFirstSampleTime) {
    for (int k = 0; k < 65; ++k) RecordSample();
    // Set by hand after recording, so the label must add the start time to the samples' length.
    // 3907 s is 3600 + 300 + 7, which reads 1:05:07.
    Stats().firstSampleTime = 7.0f;  // 65 x 60 + 7 = 3907 s
    // The empire tab is used here, so the time label is seen on a tab other than the ships.
    ShowTab(kEmpireTab, 0);
    Paint();
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"1:05:07"), texts.end());
}

TEST_F(StatsScreenTest, TheCursorOverTheGraphShowsTheCardOfTheNearestSample) {
    // Gives samples 0 to 119, so the cursor's share of the width is multiplied by 119 and rounded
    // to the nearest sample.
    for (int k = 0; k < 120; ++k) RecordSample();
    StatsContentWindow& tab = ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    // The time of the last sample. A first sample time of a fifth of it moves the start of the
    // line a fifth of the 500 pixels to the right, from x 100 to 200.
    const double now = 119.0 * GameStats::kSampleInterval;
    struct Case {
        float firstSampleTime;
        Point cursor;
        int sample;  // -1: not handled
    };
    const Case cases[] = {
        {0.0f, {350, 400}, 60},  // the middle of the span: 119 x 0.5 = 59.5, the even 60
        {0.0f, {101, 400}, 0},
        {0.0f, {599, 400}, 119},
        // The history starts a fifth in: the span runs from 200 to 600.
        {static_cast<float>(now / 5.0), {400, 400}, 60},
        {static_cast<float>(now / 5.0), {120, 400}, -1},
        {0.0f, {100, 400}, -1},  // on the edge, not inside
        {0.0f, {350, 500}, -1},
    };
    // At x 101 the share is 1/500, and 119 times that is 0.24, so sample 0. At 599 it is 499/500,
    // giving 118.76, so 119. With the later start, 400 is halfway from 200 to 600 and gives 60
    // again, while 120 lies before the history begins.
    for (const Case& c : cases) {
        Stats().firstSampleTime = c.firstSampleTime;
        // Cleared in each round, so a context found afterwards was set by this cursor call and not
        // by the case before.
        card.ClearContext();
        const bool handled = tab.OnCursorOver(c.cursor);
        EXPECT_EQ(handled, c.sample != -1) << c.cursor.x << "," << c.cursor.y;
        if (!handled) continue;
        const DetailedInfoCardContext& shown = card.GetContext();
        EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Statistic);
        EXPECT_EQ(shown.statisticSample, c.sample) << c.cursor.x;
        EXPECT_EQ(shown.statisticType, kAllFrigatesBuilt);
        // The card is titled with the text of the tab's button.
        EXPECT_EQ(Utf8(shown.text), "IDS_TAB_ships");
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, ThePlayedGameRecordsTheSamplesTheGraphDraws) {
    // No sample is taken by hand here. The count is set once, and the game's own ticks have to
    // record it.
    SetFrigates(0, 40);
    // The tick reads the settings as a started program has them.
    const bool wereSetUp = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    // Two whole periods of ticks must produce two samples, and the last of them is read back
    // below.
    game.RunGlobalGameTicks(2 * GameStats::kSamplePeriod);
    g_Settings->SetIsSetup(wereSetUp);
    const int samples = Stats().GetSampleCount();
    EXPECT_EQ(samples, 2);
    EXPECT_EQ(Stats().GetSampledStatValue(kAllFrigatesBuilt, 0, samples - 1), 40.0f);
    ShowTab(kShipsTab, kAllFrigatesBuiltItem);
    Paint();
    // 40 of a 0..50 span, along the whole of the game so far.
    std::vector<std::vector<Point>> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // 40 of 50 is 160 of the 200 pixels, which from slot 0's base of 490 gives 330. Both samples
    // are equal, so the line has just its two ends.
    EXPECT_EQ(lines[0], (std::vector<Point>{{100, 330}, {595, 330}}));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, QuittingShowsTheScreenAndItsCloseButtonGoesBackToTheMainMenu) {
    // Quitting shows the screen that the game points to, so the fixture's screen is put there
    // first.
    TheGame()->statsScreen = screen.get();
    RecordThreeSamples();
    TheGame()->gameSetup->QuitGame();
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_TRUE(TheGame()->m_IsGameCreated) << "the game stays while its statistics are shown";
    // The statistics still draw after the quit.
    screen->GetTab(kShipsTab).gameStatTypeList.SelectItem(kAllFrigatesBuiltItem, true);
    // The statistic was chosen while another tab was active; each tab keeps its selection, so it
    // is in force when the tab is shown.
    screen->GetTabWindow().SetActiveTab(kShipsTab);
    Paint();
    EXPECT_EQ(Lines().size(), 3u);

    // Closing does the rest of the quit: it hides the screen, clears the end window flag, releases
    // the game and asks the front end for the main menu.
    screen->GetTabWindow().OnScreenButtonPressed(&screen->GetTabWindow().closeButton, 0);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_FALSE(TheGame()->isEndWindowOpen);
    EXPECT_FALSE(TheGame()->m_IsGameCreated);
    // The change is only requested here; no front end update runs in this test.
    EXPECT_EQ(frontEnd.pendingScreenIndex, GameSetup::kScreenMainMenu);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST_F(StatsScreenTest, TheScreenAndItsButtonLookAreRegisteredUnderTheirNames) {
    WindowDefs defs;
    screen->RegisterWindowDefs(defs);
    ASSERT_EQ(defs.GetFileCount(), 2);
    EXPECT_EQ(Utf8(defs.GetFile(0).name.CStr()), "StatsScreen");
    EXPECT_EQ(defs.GetFile(0).refs[0].def, screen.get());
    EXPECT_EQ(Utf8(defs.GetFile(1).name.CStr()), "PlayerThemeButton");
    EXPECT_EQ(defs.GetFile(1).refs[0].def, &screen->playerButtonDef);
    // One look is shared by the player buttons, shown here on the last-but-two button index of
    // another tab, so a change to the definition reaches it there too.
    EXPECT_EQ(screen->GetTab(4).showPlayerButtons[7].def, &screen->playerButtonDef);
    screen->UnregisterWindowDefs(defs);
    // Unregistering takes out the references to the screen's members but leaves the file entries
    // in place. A reference left behind would point into the screen after it is destroyed.
    for (int i = 0; i < defs.GetFileCount(); ++i) EXPECT_EQ(defs.GetFile(i).refs.Size(), 0) << i;
}

}  // namespace
}  // namespace Zorv::Testing
