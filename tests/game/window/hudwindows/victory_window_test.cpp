// The victory column: its scroll bar fitted to the rows, the pages enabled by the game's
// options, the research and diplomacy leaders and percentages, the occupation count-down,
// clicks and hovers at the scrolled rows, the column's place and its definition.
#include <gtest/gtest.h>

#include <string>

#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/core/game_options.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/window/hudwindows/victory_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "engine/string/string_library.h"
#include "engine/string/string_system.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Kind = VictoryPage::Kind;

// Sets up a game of three normal players, a 1024 x 150 parent window and the victory column as its
// child, then drives the column through the same calls in each scenario. A test enables options or
// gives players progress and entities, calls PaintPages to lay out the rows, and then checks the
// queued texts, the header rows, or what a hover or click at a screen point does. Painting comes
// before the pointer checks because it records which row each page's header stands on. The
// painter, the info card and the galaxy's options outlive a single check, so they are cleared
// between tests.
class VictoryWindowTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.LoadRegistry();
        game.CreateNormalPlayers(3, 0);
        game.AttachCommandSystem();
        // The definition and the parent's area are filled before AddChild, since a test reads the
        // column's area with no further layout call. Cell areas are edges relative to a row's
        // origin: entityArea {60, 0, 80, 20} is a cell 20 wide starting 60 pixels into the row.
        VictoryWindowDef& def = window.def;
        def.offsetFromRight = {-200, 50};
        def.highResOffsetFromRight = {-200, 80};
        def.rowScrollBarUnitHeight = 20;
        def.scrollBarWidth = 8;
        def.rowSize = {200, 20};
        def.toggleButtonArea = {0, 0, 20, 20};
        def.victoryIconArea = {20, 0, 40, 20};
        def.playerIconArea = {40, 0, 60, 20};
        def.entityArea = {60, 0, 80, 20};
        def.percentageArea = {60, 0, 120, 20};
        def.timeArea = {120, 0, 200, 20};
        parent.SetArea({0, 0, 1024, 150});
        parent.AddChild(&window);
        // The painter is global and its queue is counted by the tests, so it has to start empty.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // The window is declared after its parent and is therefore destroyed first; detaching it
        // here keeps the parent from holding a pointer to a destroyed child.
        parent.RemoveChild(&window);
        g_WindowPainter->Flush();
        Options() = GameOptions();
        game.GetGalaxy().SetOccupationVictoryPlanet(nullptr);
        // The card's context may still hold the address of window.card, which ends with this
        // fixture.
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
    }
    // Returns a reference into the galaxy's setup, so assigning through it changes the options the
    // pages read.
    GameOptions& Options() { return game.GetGalaxy().GetGalaxySetup().gameOptions; }
    // Rows are numbered through the shared rowCount, so it restarts at 0 and the pages run in Kind
    // order; with research and diplomacy enabled their headers get rows 0 and 1. The pointer at
    // (-1, -1) lies outside the column, so no row is painted as hovered.
    void PaintPages() {
        window.rowCount = 0;
        for (int kind = 0; kind < Kind::Count; ++kind) window.GetPage(kind).Paint({-1, -1});
    }
    // Copies the queued text into a string so that comparisons go by content and not by pointer.
    std::u16string Text(int i) const { return std::u16string(g_WindowPainter->GetFontTextInfo(i).text.CStr()); }

    Testing::HeadlessGame game;
    Window parent{u"HUD"};
    VictoryWindow window;
};

TEST_F(VictoryWindowTest, StandsAtTheRightAndEndsAtTheParentsBottom) {
    // The column ends at the bottom limit itself, not at the top plus the limit.
    EXPECT_EQ(window.GetArea(), (Rectangle{824, 50, 1024, 150}));
}

TEST_F(VictoryWindowTest, TheScrollBarShowsOnlyWhenTheRowsDoNotFit) {
    PaintPages();
    EXPECT_EQ(window.rowCount, 0) << "no condition enabled";
    window.UpdateScrollBar(window.rowCount);
    EXPECT_FALSE(window.scrollbar.IsVisible());
    EXPECT_EQ(window.scrollbar.maximum, 0);
    // 100 pixels hold 5 rows of 20.
    window.UpdateScrollBar(5);
    // Exactly full still counts as fitting: 5 x 20 = 100 equals the page size, and the bar appears
    // from the sixth row on.
    EXPECT_EQ(window.scrollbar.maximum, window.scrollbar.pageSize);
    EXPECT_FALSE(window.scrollbar.IsVisible());
    window.UpdateScrollBar(6);
    EXPECT_TRUE(window.scrollbar.IsVisible());
    // The bar stands at the column's left edge, 824 to 832 for its width of 8, and takes the full
    // height.
    EXPECT_EQ(window.scrollbar.GetArea(), (Rectangle{824, 50, 832, 150}));
    // Scrolled to the end, then rows go: the position is pulled back.
    window.scrollbar.position = 40;
    // Positions are in pixels: 7 rows need 140, the column shows 100, so 40 is the furthest
    // position and is kept.
    window.UpdateScrollBar(7);
    EXPECT_EQ(window.scrollbar.position, 40);
    // The scroll offset follows the bar's position; the hit tests subtract it from the rows'
    // origins.
    EXPECT_EQ(window.scrollOffset, (Point{0, 40}));
    // With 6 rows the furthest position is 120 - 100 = 20, so the old 40 is cut back to it.
    window.UpdateScrollBar(6);
    EXPECT_EQ(window.scrollbar.position, 20);
    // A row height of 0 never divides.
    window.def.rowSize.height = 0;
    window.UpdateScrollBar(3);
    EXPECT_FALSE(window.scrollbar.IsVisible());
}

TEST_F(VictoryWindowTest, ACollapsedPercentagePageShowsItsLeaderEvenOneWhoLost) {
    Options().researchVictoryEnabled = true;
    game.NormalPlayer(0).GetResearch().researchVictoryUpgradePerc = 0.2f;
    game.NormalPlayer(1).GetResearch().researchVictoryUpgradePerc = 0.456f;
    game.NormalPlayer(2).GetResearch().researchVictoryUpgradePerc = 0.456f;
    // Status 2 makes player 1 count as lost. The leader search ignores that status, while the
    // expanded list goes by it.
    game.NormalPlayer(1).SetVictoryStatus(2);
    PaintPages();
    EXPECT_EQ(window.rowCount, 1);
    EXPECT_EQ(window.headerRows[Kind::Research], 0);
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    // 0.456 is 45.6 percent and is rounded to 46, not cut to 45.
    EXPECT_EQ(Text(0), u"46%") << "player 1 leads: the tie stays with the lower index";
    EXPECT_EQ(VictoryWindow::GetLeader(Kind::Research), 1);

    // Expanded: one row per listed player, the lost one left out.
    g_WindowPainter->Flush();
    window.researchPage.isExpanded = true;
    PaintPages();
    // The header takes one row and players 0 and 2 one each. The header shows no percentage of its
    // own while expanded, which is why two texts are queued and not three.
    EXPECT_EQ(window.rowCount, 3);
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    EXPECT_EQ(Text(0), u"20%");
    EXPECT_EQ(Text(1), u"46%");
    // Player 2 stands on row 2, whose origin is (824, 50 + 2 x 20) = (824, 90); the percentage
    // cell at 60 to 120 then spans 884 to 944.
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).area, (Rectangle{884, 90, 944, 110}));
    game.NormalPlayer(1).SetVictoryStatus(0);

    // Without any progress the first normal player leads with 0%.
    for (int i = 0; i < 3; ++i) game.NormalPlayer(i).GetResearch().researchVictoryUpgradePerc = 0.0f;
    // With all players equal at 0 the tie rule applies again and index 0 stays in front.
    EXPECT_EQ(VictoryWindow::GetLeader(Kind::Research), 0);
}

TEST_F(VictoryWindowTest, ClicksToggleAtTheScrolledRowsAndAreNeverHandled) {
    Options().researchVictoryEnabled = true;
    Options().diplomaticVictoryEnabled = true;
    // The clicks below find the headers through the rows recorded by this paint.
    PaintPages();
    EXPECT_EQ(window.headerRows[Kind::Research], 0);
    EXPECT_EQ(window.headerRows[Kind::Diplomacy], 1);
    // Relative to the column this is (6, 25): inside the toggle's 0 to 20 across, and on row 1,
    // which covers 20 to 40 down.
    const Point diplomacyToggle{830, 75};
    EXPECT_FALSE(window.OnCursorButtonClicked(diplomacyToggle, 1));
    EXPECT_FALSE(window.diplomacyPage.isExpanded) << "button 1 does nothing";
    // The return value stays false even when the click toggles a page, so the change has to be
    // read from isExpanded.
    EXPECT_FALSE(window.OnCursorButtonClicked(diplomacyToggle, 0));
    EXPECT_TRUE(window.diplomacyPage.isExpanded);
    EXPECT_FALSE(window.researchPage.isExpanded);
    // Scrolled by one row, every hit test uses the scrolled origins: the diplomacy header now
    // starts at the column's top and the research header above it.
    window.scrollOffset = {0, 20};
    // Diplomacy's row 1 now begins at 50 + 20 - 20 = 50, so y 55 falls on its toggle and closes
    // the page again.
    EXPECT_FALSE(window.OnCursorButtonClicked({830, 55}, 0));
    EXPECT_FALSE(window.diplomacyPage.isExpanded);
    EXPECT_FALSE(window.researchPage.isExpanded);
    // The research header has moved to 30 to 50, so y 40 hits it although the column itself begins
    // at 50.
    EXPECT_FALSE(window.OnCursorButtonClicked({830, 40}, 0));
    EXPECT_TRUE(window.researchPage.isExpanded);
    EXPECT_FALSE(window.diplomacyPage.isExpanded);
    window.scrollOffset = {0, 0};
}

TEST_F(VictoryWindowTest, TheIconOfAnEnabledPageShowsItsVictoryCard) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // (850, 55) is (26, 5) from the column's corner, inside the icon cell of the first row.
    EXPECT_FALSE(window.OnCursorOver({850, 55})) << "no page enabled";
    Options().researchVictoryEnabled = true;
    PaintPages();
    EXPECT_TRUE(window.OnCursorOver({850, 55}));
    const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Callback);
    // The context points at the card object held by the window itself, so the window has to
    // outlive the context.
    EXPECT_EQ(card.callback, &window.card);
    EXPECT_FALSE(window.card.IsForFullScreenDialog());
    // Compared with the string system's own answer rather than a literal, so the check holds
    // whichever string table is loaded.
    EXPECT_EQ(std::u16string(window.card.title), std::u16string(g_StringSystem->GetString(u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME")));
    EXPECT_FALSE(window.OnCursorOver({830, 55})) << "the toggle is no icon";
}

// Each page's icon shows that page's victory card: its icon, its title and its description.
TEST_F(VictoryWindowTest, EachPagesIconShowsItsOwnTitleAndDescription) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // The brushes have to exist under these names for the definition's icons and FindBrush to meet
    // at the same brush.
    game.AddBrushes({"ResearchIcon", "DiplomacyIcon", "OccupationIcon"});
    window.def.researchVictoryIcon.SetName(u"ResearchIcon");
    window.def.diplomacyVictoryIcon.SetName(u"DiplomacyIcon");
    window.def.occupationVictoryIcon.SetName(u"OccupationIcon");
    Entity* planet = game.Create("PlanetA");
    // The occupation page has a row only while its planet has a holder; without an owner the third
    // case would find no icon to hover.
    planet->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    game.GetGalaxy().SetOccupationVictoryPlanet(planet);
    struct Case {
        const char* page;
        // A pointer to member lets one loop switch on a different option for each case.
        bool GameOptions::*enabled;
        const char* brush;
        const char16_t* title;
        const char16_t* description;
    };
    const Case cases[] = {
        {"research", &GameOptions::researchVictoryEnabled, "ResearchIcon", u"IDS_GAMEOPTION_RESEARCHVICTORY_NAME",
         u"IDS_VICTORYWINDOW_RESEARCHVICTORY_DESCRIPTION"},
        {"diplomacy", &GameOptions::diplomaticVictoryEnabled, "DiplomacyIcon", u"IDS_GAMEOPTION_DIPLOMATICVICTORY_NAME",
         u"IDS_VICTORYWINDOW_DIPLOMATICVICTORY_DESCRIPTION"},
        {"occupation", &GameOptions::occupationVictoryEnabled, "OccupationIcon",
         u"IDS_GAMEOPTION_OCCUPATIONVICTORY_NAME", u"IDS_VICTORYWINDOW_OCCUPATIONVICTORY_DESCRIPTION"},
    };
    // A string table of its own, each text telling its identifier.
    std::string table = "TXT2\nVyreArchiveVersion 194\nNumStrings 6\n";
    // Three cases with two identifiers each give the 6 entries announced by NumStrings; a further
    // case has to raise that number as well.
    for (const Case& c : cases) {
        for (const char16_t* id : {c.title, c.description}) {
            const std::string name = StringConvert::ToUtf8(id);
            table += "StringInfo\n\tID \"" + name + "\"\n\tValue \"text of " + name + "\"\n";
        }
    }
    game.WriteDataFile("String/English.str", table);
    // The table is read when the string system starts, so a running system is stopped and started
    // again after the file is written. The flag lets the end of the test put back the state it
    // found.
    const bool stringsWereStarted = g_StringSystem->HasStartedUp();
    if (stringsWereStarted) g_StringSystem->ShutDown();
    ASSERT_TRUE(g_StringSystem->StartUp());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Resetting all options leaves one page enabled per pass, which puts its header on row 0
        // under the fixed hover point.
        Options() = GameOptions();
        Options().*c.enabled = true;
        PaintPages();
        // Without clearing, the context left by the previous case would satisfy the type check
        // even if this hover did nothing.
        g_DetailedInfoCardWindow->ClearContext();
        // The page's header is the first row: its icon at (20..40, 0..20) from the row's origin.
        EXPECT_TRUE(window.OnCursorOver({850, 55}));
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Callback);
        EXPECT_EQ(window.card.brush, game.FindBrush(c.brush));
        EXPECT_EQ(std::u16string(window.card.title), u"text of " + std::u16string(c.title));
        EXPECT_EQ(std::u16string(window.card.description), u"text of " + std::u16string(c.description));
    }
    g_StringSystem->ShutDown();
    if (stringsWereStarted) g_StringSystem->StartUp();
}

TEST_F(VictoryWindowTest, TheOccupationRowCountsDownAndBlinksInTheLastMinute) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    Testing::ReportRecorder reports;
    g_GameplayConstants->StartUp();
    g_GameplayConstants->victoryData.occupationVictoryTime = 100.0f;
    // The scalar is set for the speed currently chosen in the options, so the time to hold is 100
    // x 1 = 100 seconds.
    g_GameplayConstants->victorySpeedData[Options().victorySpeed].occupyVictoryTimeScalar = 1.0f;
    Options().occupationVictoryEnabled = true;
    Entity* planet = game.Create("PlanetA");
    game.GetGalaxy().SetOccupationVictoryPlanet(planet);
    PaintPages();
    EXPECT_EQ(window.rowCount, 0) << "no holder, no row";
    // Player 1 becomes the holder, which is what gives the page its row further down.
    planet->GetIPlayerOwnedPtr()->SetPlayerOwner(1, IPlayerOwned::kReasonOrdinary, true);
    Entity* owner = game.GetPlayerSystem().GetPlayer(1);
    IPlanet& part = *planet->GetIPlanetPtr();
    struct Case {
        int tick;
        float held;
        const char16_t* text;
    };
    // A tick is a hundredth of a second, so the two ticks are one second apart. Held for 39 of 100
    // seconds, 61 remain and both ticks show 01:01. Held for 70, 30 remain, which is within the
    // last minute: one tick gives an empty text and the other 00:30. Held for 150, the remainder
    // would be -50 and is shown as 00:00, still blinking.
    const Case cases[] = {
        {10000, 39.0f, u"01:01"}, {10100, 39.0f, u"01:01"}, {10000, 70.0f, u""},
        {10100, 70.0f, u"00:30"}, {10000, 150.0f, u""},     {10100, 150.0f, u"00:00"},
    };
    for (const Case& c : cases) {
        game.SetGameTick(c.tick);
        // The start is set back from the current time, so the time held is the same at both ticks:
        // 100 - 39 = 61 for the first case and 101 - 39 = 62 for the second.
        part.occupationVictoryTimer.StartAt(static_cast<float>(c.tick) * 0.01f - c.held);
        EXPECT_EQ(VictoryWindow::GetOccupationTimeText(*planet, *owner), c.text) << c.tick << " " << c.held;
    }
    g_WindowPainter->Flush();
    PaintPages();
    EXPECT_EQ(window.rowCount, 1);
    EXPECT_EQ(window.headerRows[Kind::Occupation], 0);

    // A holder that is not one of the ten normal players reads as the neutral faction.
    Entity* neutral = game.Create("HeadlessPlayer");
    // Index 11 lies beyond the normal players, so the faction name takes the place of the time.
    neutral->GetIPlayerPtr()->SetIndex(11);
    EXPECT_EQ(VictoryWindow::GetOccupationTimeText(*planet, *neutral),
              std::u16string(g_StringSystem->GetString(u"IDS_PLAYERFACTIONNAME_NEUTRAL")));
    game.GetGalaxy().SetOccupationVictoryPlanet(nullptr);
    // The constants and the game tick are not reset by TearDown, so this test puts them back
    // itself.
    g_GameplayConstants->ShutDown();
    game.SetGameTick(0);
}

TEST_F(VictoryWindowTest, AnUndetectedFlagshipRowShowsOnlyThePlayerIconAndIgnoresThePointer) {
    Options().flagshipVictoryEnabled = true;
    Entity* flagship = game.Create("PlanetA");
    // A newly created planet has no detection record for the active player, so it counts as
    // undetected.
    ASSERT_FALSE(VictoryWindow::IsDetectedByActivePlayer(flagship));
    // The row needs just some entity in the flagship slot, so a planet serves. Players 0 and 2
    // have none and add no row.
    game.NormalPlayer(1).GetEntities().m_pFlagship = flagship;
    PaintPages();
    EXPECT_EQ(window.rowCount, 1) << "collapsed: the header only";
    // The flagship page's toggle expands it.
    EXPECT_FALSE(window.OnCursorButtonClicked({830, 55}, 0));
    EXPECT_TRUE(window.flagshipPage.isExpanded);
    g_WindowPainter->Flush();
    PaintPages();
    EXPECT_EQ(window.rowCount, 2);
    EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 0) << "no icon of an entity the player has not detected";
    // Queued: the header's toggle and icon, the row's player icon.
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 3);
    // Relative to the column this is (66, 25): the entity cell, 60 to 80 across, on row 1 below
    // the header.
    const Point onEntity{890, 75};
    EXPECT_FALSE(window.OnCursorOver(onEntity));
    EXPECT_FALSE(window.OnCursorButtonClicked(onEntity, 0));
    EXPECT_TRUE(window.flagshipPage.isExpanded);
    game.NormalPlayer(1).GetEntities().m_pFlagship = nullptr;
}

// A detected home planet's row: the pointer over it makes it the entity the HUD points at and
// shows its card; a click hands it to the user interface, which selects it. Collapsed, the
// rows do nothing.
TEST_F(VictoryWindowTest, ADetectedHomePlanetsRowIsPointedAtAndSelectedByAClick) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    ASSERT_NE(GetUserInterface(), nullptr);
    Options().homeworldVictoryEnabled = true;
    Entity* home = game.Create("PlanetA");
    IOrbitBody& body = *home->GetIOrbitBodyPtr();
    // Detection is recorded per player in these infos, so they have to be set up before slot 0 can
    // be filled.
    body.SetUpPlayerOrbitBodyInfo();
    ASSERT_NE(body.GetPlayerOrbitBodyInfos().Get(0), nullptr);
    // The planet counts as detected when the last frame it was seen in is the sensor system's
    // latest update. Slot 0 is the one asked for the active player, although the row belongs to
    // player 1.
    body.GetPlayerOrbitBodyInfos().Get(0)->sensorSystemLastDetectedFrame = game.GetGalaxy().m_SensorSystem.lastUpdateFrame;
    ASSERT_TRUE(VictoryWindow::IsDetectedByActivePlayer(home));
    game.NormalPlayer(1).GetEntities().homePlanet = home;
    // The selection is global; emptying it first makes the later count of 1 the result of the
    // click alone.
    g_Selection.SelectOnly(nullptr);
    const Point onEntity{890, 75};
    PaintPages();
    EXPECT_FALSE(window.OnCursorOver(onEntity)) << "collapsed: no row";
    EXPECT_FALSE(window.OnCursorButtonClicked(onEntity, 0));
    EXPECT_EQ(g_Selection.GetSelectedEntities().Size(), 0);

    window.capitalPage.isExpanded = true;
    PaintPages();
    EXPECT_EQ(window.rowCount, 2);
    // Cleared so that the check after the hover can't pass on an older value.
    GetUserInterface()->m_pEntityUnderCursorForHUD = nullptr;
    EXPECT_TRUE(window.OnCursorOver(onEntity));
    EXPECT_EQ(GetUserInterface()->m_pEntityUnderCursorForHUD, home);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Entity);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_pTarget, home);
    g_DetailedInfoCardWindow->ClearContext();
    EXPECT_FALSE(window.OnCursorButtonClicked(onEntity, 0)) << "a click is never reported handled";
    ASSERT_EQ(g_Selection.GetSelectedEntities().Size(), 1);
    EXPECT_EQ(*g_Selection.GetSelectedEntities().begin(), home);
    // The user interface, the selection and the player would otherwise keep pointing at this
    // planet after the test.
    GetUserInterface()->m_pEntityUnderCursorForHUD = nullptr;
    g_Selection.SelectOnly(nullptr);
    game.NormalPlayer(1).GetEntities().homePlanet = nullptr;
}

TEST_F(VictoryWindowTest, ThePlaybackWindowMovesTheColumnToItsHighResolutionPlace) {
    // Starts hidden, because it is the playback window's visibility and not its existence that
    // moves the column.
    struct PlaybackStandIn : Window {
        PlaybackStandIn() : Window(u"PlaybackWindow") { SetVisible(false); }
    };
    HUD::SetChildMaker(HUD::ChildPlayback, [] { return HUD::ChildParts{new PlaybackStandIn()}; });
    WindowDefs defs;
    HUD hud;
    hud.Startup(defs);
    HUD* previous = g_HUD;
    g_HUD = &hud;
    // The place is worked out in ComputeArea from the state of g_HUD, so it is called again after
    // each change of visibility.
    window.ComputeArea();
    EXPECT_EQ(window.GetArea().top, 50);
    hud.GetChild(HUD::ChildPlayback)->SetVisible(true);
    window.ComputeArea();
    EXPECT_EQ(window.GetArea().top, 80);
    // The global is put back before the local HUD shuts down and goes out of scope, so it never
    // points at a destroyed object.
    g_HUD = previous;
    hud.Shutdown(defs);
    HUD::SetChildMaker(HUD::ChildPlayback, nullptr);
}

TEST(VictoryWindowDef, ReadsItsKeysInOrderAndIsNeverWritten) {
    Testing::ReportRecorder reports;
    VictoryWindowDef def;
    ASSERT_TRUE(Testing::ReadRecordFromText(
        def,
        "offsetFromRight [ -200 , 50 ]\nhighResOffsetFromRight [ -210 , 80 ]\nrowScrollBarUnitHeight 20\n"
        "scrollBarOffsetFromLeft 2\nscrollBarOffsetFromTop 3\nscrollBarWidth 8\niconOverlayCursorOver \"Over\"\n"
        "diplomacyVictoryIcon \"D\"\nresearchVictoryIcon \"R\"\noccupationVictoryIcon \"O\"\nflagshipVictoryIcon \"F\"\n"
        "homeworldVictoryIcon \"H\"\ntoggleButtonIconOn \"On\"\ntoggleButtonIconOff \"Off\"\n"
        "toggleButtonArea [ 0 , 0 , 20 , 20 ]\nrowSize [ 200 , 24 ]\nvictoryIconArea [ 20 , 0 , 20 , 20 ]\n"
        "playerIconArea [ 40 , 0 , 20 , 20 ]\nentityArea [ 60 , 0 , 20 , 20 ]\ntimeArea [ 80 , 0 , 60 , 20 ]\n"
        "percentageArea [ 140 , 0 , 60 , 20 ]\ntextFontID \"Label\"\n"));
    EXPECT_EQ(def.highResOffsetFromRight, (Point{-210, 80}));
    EXPECT_EQ(def.rowSize, (Size{200, 24}));
    EXPECT_EQ(std::u16string(def.homeworldVictoryIcon.GetName()), u"H");
    // Areas in the text are left, top, width and height, while a Rectangle holds edges: [ 140 , 0
    // , 60 , 20 ] becomes a right edge of 140 + 60 = 200.
    EXPECT_EQ(def.percentageArea, (Rectangle{140, 0, 200, 20}));
    EXPECT_EQ(def.textFontID, FontID::Label);
    // Checked before the write below, which adds a report of its own.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
