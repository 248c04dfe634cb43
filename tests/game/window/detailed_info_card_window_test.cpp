// The detailed info card: what clearing keeps, the measuring pass before the painting one,
// where the card sits (top centre for full-screen cards, beside the bottom bar, the screen's
// bottom-right corner), the statistic card's player order, the category card's events newest
// first, the layout's registration and the release of a described entity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_system.h"
#include "engine/window/brush.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/player/game_event_system.h"
#include "game/player/game_stats.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/support/window_defs.h"
#include "support/draw_record.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using Type = DetailedInfoCardContext::Type;

// The tests hand a context to a card window, mostly the shared g_DetailedInfoCardWindow, paint one
// frame and read the brushes and texts queued in g_WindowPainter. The base fixture sets a layout
// and a 1000 by 700 screen; one line of fixtures adds a HUD and then backdrop brushes, another
// adds strings and colours. PaintCard flushes the queue first, so what is read belongs to a single
// paint. Card, layout, screen area and queue are shared by the tests, so the fixtures undo their
// changes in TearDown.
std::string Narrow(const Char* text) {
    std::string out;
    // Null gives an empty string, and each character is cut to a char, which keeps the plain ASCII
    // of these tests intact.
    for (const Char* c = text; c != nullptr && *c != 0; ++c) out += static_cast<char>(*c);
    return out;
}

// The texts come back in the order in which they were queued, so the tests can check the order of
// the rows as well as their wording.
std::vector<std::string> QueuedTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        texts.push_back(Narrow(g_WindowPainter->GetFontTextInfo(i).text.CStr()));
    }
    return texts;
}

// A card of a fixed size that records each pass it is run for.
class RecordingCard : public DetailedInfoCardContextCallback {
public:
    // queuedBefore is taken before the pass adds its own text, so in the second pass it shows
    // whether the first one queued anything.
    struct Pass {
        int x, y;
        float alpha;
        bool isPainting;
        int queuedBefore;
    };
    void PaintInfoCard(InfoCardPaintContext& context) override {
        passes.push_back(
            {context.x, context.y, context.alpha, context.isPainting, g_WindowPainter->GetFontTextCount()});
        if (context.size != nullptr) {
            // Width is kept as a maximum and height is added up, as rows stacked in one card need.
            // The 40 here is the height subtracted in the expected positions of the tests below.
            context.size->width = context.size->width > width ? context.size->width : width;
            context.size->height += 40;
        }
        // Queued in the painting pass alone, so a painted card leaves exactly one text.
        if (context.isPainting) InfoCard::PaintText(context, u"card", Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    bool IsForFullScreenDialog() const override { return isForFullScreen; }
    bool isForFullScreen = false;
    int width = 60;
    std::vector<Pass> passes;
};

class StandInScreen : public FrontEndScreen {
public:
    // Starts hidden, so that the screen counts as open only after the HUD has shown it.
    StandInScreen() : FrontEndScreen(u"Research") { SetVisible(false); }
};

HUD::ChildParts MakeBottom() { return {new Window(u"Bottom"), nullptr}; }
HUD::ChildParts MakeResearch() {
    auto* screen = new StandInScreen();
    // The one object is given twice, as the child window and as the front-end screen.
    return {screen, nullptr, screen};
}

class DetailedInfoCard : public testing::Test {
protected:
    void SetUp() override {
        card = g_DetailedInfoCardWindow;
        ASSERT_NE(card, nullptr);
        InfoCardDef& layout = card->GetLayout();
        layout.minWidth = 100;
        // Measured from the middle of the screen's top edge: 1000 / 2 + 5 = 505 across and 20
        // down.
        layout.offsetFromTopCenterWhenFullScreenDialogOpen = Point{5, 20};
        // With the bottom bar ending at 950, 700 this gives the anchor 947, 696.
        layout.offsetFromBottomBarBottomRight = Point{-3, -4};
        layout.categoryGapHeight = 5;
        // GetLayout is the window's own record; it has to be registered as well for the shared
        // info card layout to be this one.
        SetInfoCardLayout(&layout);
        mainArea = g_MainWindow->GetArea();
        g_MainWindow->SetArea(Rectangle{0, 0, 1000, 700});
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // Cleared first, so the shared card keeps no described entity when the next test begins.
        card->ClearContext();
        InfoCardDef& layout = card->GetLayout();
        layout.minWidth = 0;
        layout.offsetFromTopCenterWhenFullScreenDialogOpen = Point{0, 0};
        layout.offsetFromBottomBarBottomRight = Point{0, 0};
        layout.categoryGapHeight = 0;
        SetInfoCardLayout(nullptr);
        g_MainWindow->SetArea(mainArea);
        g_WindowPainter->Flush();
    }
    void PaintCard() {
        // Without the flush, counts and indices would include what an earlier paint queued.
        g_WindowPainter->Flush();
        card->Paint(Point{0, 0});
    }

    DrawRecord record;
    DetailedInfoCardWindow* card = nullptr;
    Rectangle mainArea;
};

TEST_F(DetailedInfoCard, ContextsStartAtTheirDefaultsAndClearingKeepsTheRecordsOfTheOtherKinds) {
    const DetailedInfoCardContext none;
    EXPECT_EQ(none.m_Type, Type::Invalid);
    EXPECT_EQ(none.callback, nullptr);
    EXPECT_EQ(none.userInputId, -1);
    EXPECT_EQ(none.statisticType, -1);
    EXPECT_TRUE(none.playerInfo.isForFullScreenDialog);
    EXPECT_EQ(none.gameEventCategory, -1);
    const DetailedInfoCardContext input(12, 3);
    EXPECT_EQ(input.m_Type, Type::UserInput);
    EXPECT_EQ(input.userInputId, 12);
    EXPECT_EQ(input.userInputParameter, 3);
    EXPECT_EQ(input.m_pTarget, nullptr);

    RecordingCard callback;
    // The address only stands in for an entity. It may be stored and compared but not followed, so
    // this test shows and clears the card without painting it.
    Entity* const someEntity = reinterpret_cast<Entity*>(&callback);
    List<Entity*> entities;
    entities.PushBack(someEntity);
    // The target, its value and flag, then the input id and parameter. All of them must be back at
    // their defaults after clearing.
    DetailedInfoCardContext shown(someEntity, 4, true, 7, 2);
    shown.callback = &callback;
    shown.text = u"text";
    shown.statisticSample = 3;
    shown.statisticType = 9;
    shown.entities = entities;
    // The second value is the player index, 6, and the last says that the card is not for a
    // full-screen dialog; both are looked for again after clearing.
    shown.playerInfo = DetailedInfoCardContext::PlayerInfoCardInfo{0, 6, -1, false};
    shown.gameEventCategory = 2;
    card->ShowContext(shown);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_EQ(card->GetContext().m_Type, Type::Entity);
    EXPECT_EQ(card->GetContext().entities.Size(), 1);

    card->ClearContext();
    // A reference to the card's live context, read after the clear.
    const DetailedInfoCardContext& kept = card->GetContext();
    EXPECT_FALSE(card->IsVisible());
    EXPECT_EQ(kept.m_Type, Type::Invalid);
    EXPECT_EQ(kept.m_pTarget, nullptr);
    EXPECT_EQ(kept.targetValue, 0);
    EXPECT_FALSE(kept.targetFlag);
    EXPECT_EQ(kept.userInputId, -1);
    EXPECT_EQ(kept.userInputParameter, -1);
    EXPECT_EQ(kept.text, nullptr);
    EXPECT_EQ(kept.gameEventCategory, -1);
    // Left as they were.
    EXPECT_EQ(kept.callback, &callback);
    EXPECT_EQ(kept.entities.Size(), 1);
    EXPECT_EQ(kept.statisticSample, 3);
    EXPECT_EQ(kept.statisticType, 9);
    EXPECT_EQ(kept.playerInfo.playerIndex, 6);
    EXPECT_FALSE(kept.playerInfo.isForFullScreenDialog);
}

TEST_F(DetailedInfoCard, TheCardIsMeasuredWithoutQueueingAnythingThenPaintedAtItsPlace) {
    RecordingCard callback;
    // An alpha other than 1 shows that the painting pass takes the window's own value. The card is
    // shared, so it is set back right after the paint.
    card->SetAlpha(0.5f);
    card->ShowContext(DetailedInfoCardContext(&callback));
    PaintCard();
    card->SetAlpha(1.0f);
    ASSERT_EQ(callback.passes.size(), 2u);
    // The measuring pass is marked by an alpha of -1 along with isPainting being false.
    EXPECT_FLOAT_EQ(callback.passes[0].alpha, -1.0f);
    EXPECT_FALSE(callback.passes[0].isPainting);
    EXPECT_EQ(callback.passes[0].queuedBefore, 0);
    EXPECT_TRUE(callback.passes[1].isPainting);
    EXPECT_FLOAT_EQ(callback.passes[1].alpha, 0.5f);
    EXPECT_EQ(callback.passes[1].queuedBefore, 0) << "the measuring pass queued nothing";
    // No HUD and no backdrop: the card's bottom edge and its text start at the screen's corner.
    EXPECT_EQ(callback.passes[1].x, 1000);
    // The card hangs from its bottom edge, so its top is known only once the height of 40 has been
    // measured. That is why measuring has to come first.
    EXPECT_EQ(callback.passes[1].y, 700 - 40);
    EXPECT_EQ(card->GetLastPlacement(), DetailedInfoCardWindow::Bottom);
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 1);

    // A frame in which nobody shows a card paints nothing.
    card->ClearContext();
    PaintCard();
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    EXPECT_EQ(g_WindowPainter->GetBrushCount(), 0);
}

class DetailedInfoCardPlacement : public DetailedInfoCard {
protected:
    void SetUp() override {
        DetailedInfoCard::SetUp();
        // The makers must be in place before Startup, which uses them to create the children.
        HUD::SetChildMaker(HUD::ChildBottom, &MakeBottom);
        HUD::SetChildMaker(HUD::ChildResearchScreen, &MakeResearch);
        hud.Startup(defs);
        previousHUD = g_HUD;
        // The card finds the HUD through this global, so the fixture's own HUD has to stand there
        // while the card is painted.
        g_HUD = &hud;
    }
    void TearDown() override {
        // The global is put back before the HUD shuts down, so it does not point at a HUD being
        // taken apart.
        g_HUD = previousHUD;
        hud.Shutdown(defs);
        // The makers are static and would otherwise serve the next HUD that starts.
        HUD::SetChildMaker(HUD::ChildBottom, nullptr);
        HUD::SetChildMaker(HUD::ChildResearchScreen, nullptr);
        DetailedInfoCard::TearDown();
    }
    // Declared before the HUD and therefore destroyed after it, so it is still recording while the
    // HUD is torn down.
    ReportRecorder reports;
    WindowDefs defs;
    HUD hud;
    HUD* previousHUD = nullptr;
};

TEST_F(DetailedInfoCardPlacement, FullScreenCardsSitAtTheTopCentreUnlessTooWideAndOthersBesideTheBottomBar) {
    struct Case {
        const char* what;
        bool isHUDVisible;
        int kind;  // 0 callback, 1 bounty record
        bool isForFullScreen;
        int bottomRight;
        int minWidth;
        bool isScreenOpen;
        DetailedInfoCardWindow::Placement placement;
        Point anchor;
    };
    // The top-centre card starts at 505. A minimum width of 100 ends at 605 and fits, but 495 ends
    // at exactly 1000, which already counts as crossing, so the card drops to the corner. A bar
    // ending at 950 with a minimum of 50 puts the card at 947, 696; a bar ending at 800 with a
    // minimum of 100 leaves room, and the corner is used. A hidden HUD or an open full screen also
    // leads to the corner.
    const Case cases[] = {
        {"HUD hidden", false, 0, true, 950, 100, false, DetailedInfoCardWindow::Bottom, {1000, 700}},
        {"full screen card", true, 0, true, 950, 100, false, DetailedInfoCardWindow::TopCenter, {505, 20}},
        {"bounty card of the NPC screen", true, 1, true, 950, 100, false, DetailedInfoCardWindow::TopCenter, {505, 20}},
        {"full screen card crossing the edge", true, 0, true, 950, 495, false, DetailedInfoCardWindow::Bottom,
         {1000, 700}},
        {"bottom bar reaching the edge", true, 0, false, 950, 50, false, DetailedInfoCardWindow::BottomBar, {947, 696}},
        {"bounty card of the quick window", true, 1, false, 950, 50, false, DetailedInfoCardWindow::BottomBar,
         {947, 696}},
        {"room right of the bottom bar", true, 0, false, 800, 100, false, DetailedInfoCardWindow::Bottom, {1000, 700}},
        {"a full screen open", true, 0, false, 950, 100, true, DetailedInfoCardWindow::Bottom, {1000, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The qualified call runs Window's own SetVisible, whatever the HUD class may define
        // itself.
        hud.Window::SetVisible(c.isHUDVisible);
        // The bar's right edge is the varied value; its bottom stays at 700, the screen's edge.
        hud.GetChild(HUD::ChildBottom)->SetArea(Rectangle{50, 600, c.bottomRight, 700});
        if (c.isScreenOpen) {
            hud.ShowResearchScreen(-1);
        } else {
            // The HUD is kept for the whole loop, so a screen opened in an earlier case has to be
            // closed here.
            hud.CloseAllScreens(true);
        }
        card->GetLayout().minWidth = c.minWidth;
        RecordingCard callback;
        callback.isForFullScreen = c.isForFullScreen;
        if (c.kind == 0) {
            card->ShowContext(DetailedInfoCardContext(&callback));
        } else {
            // This card has no callback to ask, so the record's last field carries the full-screen
            // choice.
            const DetailedInfoCardContext::PlayerInfoCardInfo bounty{0, 3, -1, c.isForFullScreen};
            card->ShowContext(DetailedInfoCardContext(bounty));
        }
        PaintCard();
        EXPECT_EQ(card->GetLastPlacement(), c.placement);
        // Only the recording card has a known height and notes its passes, so the bounty cases
        // check the placement alone.
        if (c.kind == 0) {
            ASSERT_EQ(callback.passes.size(), 2u);
            EXPECT_EQ(callback.passes[1].x, c.anchor.x);
            EXPECT_EQ(callback.passes[1].y, c.anchor.y - 40);
        }
        // Clearing keeps the callback pointer but makes the type Invalid, so a later paint does
        // not call the recorder that ends with this round.
        card->ClearContext();
    }
    hud.CloseAllScreens(true);
}

class DetailedInfoCardBackdrops : public DetailedInfoCardPlacement {
protected:
    void SetUp() override {
        DetailedInfoCardPlacement::SetUp();
        // Each pair replaces a line of the sample player definition, so that the two backdrops
        // name the brushes added below.
        game.AddTestPlayerDefinition(
            "HeadlessPlayer",
            {{"InfoCardAttachedToBottomBackdrop \"\"", "InfoCardAttachedToBottomBackdrop \"CardBottom\""},
             {"InfoCardAttachedToScreenEdgeBackdrop \"HUDSkinTech_InfoCardAttachedToScreenEdgeBackdrop\"",
              "InfoCardAttachedToScreenEdgeBackdrop \"CardTop\""}});
        game.LoadRegistry();
        game.AddBrushes({"CardBottom", "CardTop"});
        for (const char* name : {"CardBottom", "CardTop"}) {
            Brush* brush = game.FindBrush(name);
            ASSERT_NE(brush, nullptr);
            // The four margins differ, so a mix-up of sides would show in the expected numbers.
            // Across they take 4 + 6 = 10, and down 3 + 2 = 5.
            brush->contentMargins.left = 4;
            brush->contentMargins.right = 6;
            brush->contentMargins.top = 3;
            brush->contentMargins.bottom = 2;
            // The box is 200 wide, leaving 190 for text. Its height of 80 does not set the card's
            // height, which is 40 + 5 = 45.
            brush->states[BrushState::Normal].pixelBox = Rectangle{10, 10, 210, 90};
        }
    }
    HeadlessGame game;
};

TEST_F(DetailedInfoCardBackdrops, OnlyATopCentreCardTakesTheMinimumWidthTheOthersTheBackdropsWidth) {
    // The bar ends at 800, which leaves room on its right and so sends the card that is not
    // full-screen to the corner.
    hud.GetChild(HUD::ChildBottom)->SetArea(Rectangle{50, 600, 800, 700});
    RecordingCard callback;
    callback.isForFullScreen = false;
    card->ShowContext(DetailedInfoCardContext(&callback));
    PaintCard();
    ASSERT_EQ(card->GetLastPlacement(), DetailedInfoCardWindow::Bottom);
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).brush, game.FindBrush("CardBottom"));
    // 200 wide, right-aligned to the corner: the text starts inside the margins.
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, (Rectangle{800, 655, 1000, 700}));
    // Right edge less right margin less text width gives 804, the same as the backdrop's left edge
    // 800 plus the left margin of 4.
    EXPECT_EQ(callback.passes[1].x, 1000 - 6 - 190);
    // The text starts at 658, which is the backdrop's top 655 plus the top margin of 3.
    EXPECT_EQ(callback.passes[1].y, 700 - 2 - 40);

    // The same recorder is used again; emptied, its second pass is once more the painting one.
    callback.passes.clear();
    callback.isForFullScreen = true;
    card->ShowContext(DetailedInfoCardContext(&callback));
    PaintCard();
    ASSERT_EQ(card->GetLastPlacement(), DetailedInfoCardWindow::TopCenter);
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).brush, game.FindBrush("CardTop"));
    // The card is the 60 measured widened to the minimum 100.
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, (Rectangle{495, -25, 595, 20}));
    // The backdrop starts at 505 - 10 = 495, and the left margin of 4 puts the text at 499.
    EXPECT_EQ(callback.passes[1].x, 505 - 6);
    card->ClearContext();
}

TEST_F(DetailedInfoCardBackdrops, ACardWiderThanItsBackdropGrowsTowardTheScreensLeftAndStaysOnTheScreen) {
    // Backdrop 200 wide, margins left 4 and right 6: a text width of 190.
    struct Case {
        const char* what;
        bool isForFullScreen;
        int width;
        DetailedInfoCardWindow::Placement placement;
        Rectangle backdrop;
        int textLeft;
    };
    // The backdrop is the text width plus 10. At 300 it is 310 wide and starts at 1000 - 310 =
    // 690. At 1200 it would start at -210, so it is held at 0 and runs past the right edge to
    // 1210. At the top centre it starts at 495: 310 ends at 805 and fits, while 610 would end at
    // 1105 and is moved left to 390. The text sits 4 inside the left edge each time.
    const Case cases[] = {
        {"a row as wide as the backdrop's text", false, 190, DetailedInfoCardWindow::Bottom,
         {800, 655, 1000, 700}, 804},
        {"a row 110 wider than the backdrop's text", false, 300, DetailedInfoCardWindow::Bottom,
         {690, 655, 1000, 700}, 694},
        {"a row wider than the screen", false, 1200, DetailedInfoCardWindow::Bottom,
         {0, 655, 1210, 700}, 4},
        {"a top-centre card with room to its right", true, 300, DetailedInfoCardWindow::TopCenter,
         {495, -25, 805, 20}, 499},
        {"a top-centre card too wide for the room to its right", true, 600, DetailedInfoCardWindow::TopCenter,
         {390, -25, 1000, 20}, 394},
    };
    hud.GetChild(HUD::ChildBottom)->SetArea(Rectangle{50, 600, 800, 700});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingCard callback;
        callback.isForFullScreen = c.isForFullScreen;
        callback.width = c.width;
        card->ShowContext(DetailedInfoCardContext(&callback));
        PaintCard();
        // Even the 600 wide card keeps the top-centre placement: the choice goes by the layout's
        // minimum width, 505 + 100 = 605, and the measured width then only shifts the card.
        ASSERT_EQ(card->GetLastPlacement(), c.placement);
        ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1);
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, c.backdrop);
        ASSERT_EQ(callback.passes.size(), 2u);
        EXPECT_EQ(callback.passes[1].x, c.textLeft);
        card->ClearContext();
    }
}

// Identifiers of the string table below.
const char kStrings[] =
    "TXT2\nVyreArchiveVersion 194\nNumStrings 12\n"
    "StringInfo\n\tID \"IDS_GameStat_UserActions\"\n\tValue \"Actions\"\n"
    "StringInfo\n\tID \"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING\"\n\tValue \"Unbound *VALUE0*\"\n"
    "StringInfo\n\tID \"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOATTACK\"\n\tValue \"AutoAttack\"\n"
    "StringInfo\n\tID \"IDS_INFOCARD_STRINGINFO_STATISTICSNAME\"\n\tValue \"Stat *VALUE0*\"\n"
    "StringInfo\n\tID \"IDS_INFOCARD_STRINGINFO_STATISTICSTIME\"\n\tValue \"Time *VALUE0*\"\n"
    "StringInfo\n\tID \"IDS_INFOCARD_STRINGINFO_STATISTICVALUE\"\n\tValue \"*VALUE0*=*VALUE1*\"\n"
    "StringInfo\n\tID \"IDS_INFOCARD_GAMEEVENTCATEGORYTITLEFORMAT\"\n\tValue \"Events of %s\"\n"
    "StringInfo\n\tID \"IDS_GAMEEVENTCATEGORY_PING\"\n\tValue \"Ping\"\n"
    "StringInfo\n\tID \"IDS_GAMEEVENTCATEGORY_DEFAULT\"\n\tValue \"Default\"\n"
    "StringInfo\n\tID \"IDS_GAMEEVENTCATEGORY_PRODUCTION\"\n\tValue \"Production\"\n"
    "StringInfo\n\tID \"IDS_GAMEEVENTCATEGORY_ALLIANCE\"\n\tValue \"Alliance\"\n"
    "StringInfo\n\tID \"IDS_GAMEEVENTCATEGORY_THREAT\"\n\tValue \"Threat\"\n";

class DetailedInfoCardContents : public DetailedInfoCard {
protected:
    void SetUp() override {
        DetailedInfoCard::SetUp();
        // Strings cached by an earlier test would be used in place of this table's.
        InfoCardStringInfo::ClearCache();
        game.WriteDataFile("String/English.str", kStrings);
        // The file has to be written before this, since StartUp loads the table.
        g_StringSystem->StartUp();
        // Three clearly different colours, so that a queued text's colour tells which of the three
        // roles it was painted with.
        g_HUDColor->highlight = Color{1.0f, 0.0f, 0.0f, 1.0f};
        g_HUDColor->subValue = Color{0.0f, 1.0f, 0.0f, 1.0f};
        g_HUDColor->normal = Color{0.0f, 0.0f, 1.0f, 1.0f};
    }
    void TearDown() override {
        g_HUDColor->highlight = Color{0.0f, 0.0f, 0.0f, 0.0f};
        g_HUDColor->subValue = Color{0.0f, 0.0f, 0.0f, 0.0f};
        g_HUDColor->normal = Color{0.0f, 0.0f, 0.0f, 0.0f};
        // The cache now holds strings of the table about to be shut down, so it is emptied again.
        InfoCardStringInfo::ClearCache();
        g_StringSystem->ShutDown();
        DetailedInfoCard::TearDown();
    }
    HeadlessGame game;
};

TEST_F(DetailedInfoCardContents, TheStatisticCardListsThePlayersHighestFirstAndEqualValuesInSlotOrder) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(11));
    game.CreateGlobalGamePlayers(6);
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    // The two sevens, in slots 2 and 5, test how ties are ordered. Slots 1 and 3 have zeros and
    // are taken out below, so a row for either would stand out.
    const float values[6] = {1.0f, 0.0f, 7.0f, 0.0f, 9.0f, 7.0f};
    for (int slot = 0; slot < 6; ++slot) {
        IPlayer* player = players.GetPlayer(slot)->GetIPlayerPtr();
        player->name.Format(u"P%d", slot);
        // This is the entry that the UserActions card reads back as its value.
        player->GetStats().playerMiscStats.values[47] = values[slot];
    }
    // Slots 1 and 3 hold no player.
    players.playerSetup.slots[1].status = PlayerSetupSlotStatus::Closed;
    // Available, like Closed, means no player and no row, while the AI in slot 5 keeps its row.
    players.playerSetup.slots[3].status = PlayerSetupSlotStatus::Available;
    players.playerSetup.slots[5].status = PlayerSetupSlotStatus::AI;
    game.SetGameTick(0);
    // Reset followed by one Update leaves exactly one sample, taken at tick 0. It is sample 0 of
    // the context below and gives the time "0:00:00".
    TheGame()->gameStats->Reset();
    TheGame()->gameStats->Update(g_Game->GetPlayerSystem());
    ASSERT_EQ(TheGame()->gameStats->GetSampleCount(), 1);

    DetailedInfoCardContext context;
    context.m_Type = Type::Statistic;
    context.statisticType = GameStatType::UserActions;
    context.statisticSample = 0;
    card->ShowContext(context);
    PaintCard();
    const std::vector<std::string> texts = QueuedTexts();
    // The checks below read the first four texts and start the rows at the fifth, so a shorter
    // list must stop the test here.
    ASSERT_GE(texts.size(), 4u);
    // A format is split around its values, so "Stat *VALUE0*" becomes two texts and a row of
    // "*VALUE0*=*VALUE1*" becomes three.
    EXPECT_EQ(texts[0], "Stat ");
    EXPECT_EQ(texts[1], "Actions") << "the statistic's display name";
    EXPECT_EQ(texts[2], "Time ");
    EXPECT_EQ(texts[3], "0:00:00");
    const std::vector<std::string> rows(texts.begin() + 4, texts.end());
    // Nine comes first, then the two sevens with slot 2 before slot 5, then one. P1 and P3 are
    // missing.
    EXPECT_EQ(rows, (std::vector<std::string>{"P4", "=", "9", "P2", "=", "7", "P5", "=", "7", "P0", "=", "1"}));

    // No statistic: an empty card.
    context.statisticType = -1;
    card->ShowContext(context);
    PaintCard();
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    // The context is dropped before the game and its players go away.
    card->ClearContext();
    game.StopGlobalGame();
}

TEST_F(DetailedInfoCardContents, AUserInputContextPaintsTheUserInputCard) {
    // With no key mapped the card takes the "Unbound" string, whose value is the action's label.
    g_UserInputSystem.ClearMappings(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK);
    card->ShowContext(DetailedInfoCardContext(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, -1));
    PaintCard();
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{"Unbound ", "AutoAttack"}));
    // An invalid id under the UserInput type must give an empty card, not a row without a name.
    card->ShowContext(DetailedInfoCardContext(UserInputID::Invalid, -1));
    PaintCard();
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
    card->ClearContext();
    // The mappings are global, so the defaults are restored for later tests.
    g_UserInputSystem.SetDefaultMappings();
}

TEST_F(DetailedInfoCardContents, TheCategoryCardListsItsEventsNewestFirstWithTheCurrentOnesDescription) {
    GameEventSystem& events = *TheGame()->gameEventSystem;
    auto& list = events.categories[GameEventCategory::Ping].gameEvents;
    // The category belongs to the game's own event system, so it may hold events already.
    list.Clear();
    DetailedInfoCardContext context;
    context.m_Type = Type::GameEventCategory;
    context.gameEventCategory = GameEventCategory::Ping;
    card->ShowContext(context);
    PaintCard();
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{"Events of Ping"})) << "no events: the title only";

    const char* const names[3] = {"old", "mid", "new"};
    for (int i = 0; i < 3; ++i) {
        GameEvent event;
        // The pointer pair widens the name character by character; the 3 is the length that all
        // three names share.
        event.contextString = std::u16string(names[i], names[i] + 3).c_str();
        event.instanceId = i + 1;
        // The middle event alone has a description, and it is also the one selected below.
        if (i == 1) event.detailsText = u"details";
        list.Add(event);
    }
    // Ids run from 1 to 3, so 2 selects "mid", which is neither the newest nor the oldest.
    events.categories[GameEventCategory::Ping].selection.instanceId = 2;
    card->ShowContext(context);
    PaintCard();
    // The events were added oldest first and are listed the other way round, with the description
    // directly under the selected event.
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{"Events of Ping", "new", "mid", "details", "old"}));
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 5);
    // Text 0 is the title and 1 is "new", so "mid" is 2 and its description 3.
    const auto& current = g_WindowPainter->GetFontTextInfo(2);
    const auto& details = g_WindowPainter->GetFontTextInfo(3);
    EXPECT_EQ(current.colour, g_HUDColor->highlight);
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).colour, g_HUDColor->subValue);
    EXPECT_EQ(details.colour, g_HUDColor->normal);
    // The description is indented by 16 from the event it belongs to.
    EXPECT_EQ(details.area.left, current.area.left + 16);

    list.Clear();
    // The selection is reset together with the list, so it does not name an event that is gone.
    events.categories[GameEventCategory::Ping].selection.instanceId = -1;
    card->ClearContext();
}

TEST_F(DetailedInfoCard, TheLayoutIsRegisteredAsInfoCardAndTheWindowJoinsTheTopLevel) {
    WindowDefs defs;
    Window topLevel(u"TopLevel");
    // SetUp has already registered the layout, so it is removed to show that Startup registers it.
    SetInfoCardLayout(nullptr);
    card->Startup(defs, &topLevel);
    EXPECT_EQ(GetInfoCardLayout(), &card->GetLayout());
    ASSERT_EQ(topLevel.GetChildren().Size(), 1);
    EXPECT_EQ(topLevel.GetChildren()[0], card);
    // Shutdown takes the shared card out of the local parent before that window is destroyed.
    card->Shutdown(defs);
    EXPECT_EQ(topLevel.GetChildren().Size(), 0);
}

TEST(DetailedInfoCardWindowLife, TheWindowStartsHiddenAndAssertsItDescribesNoEntityWhenDestroyed) {
    ReportRecorder reports;
    int stand = 0;
    {
        // The inner scope ends the window's life before the assertions are counted, as the one
        // expected comes from its destructor.
        DetailedInfoCardWindow window;
        EXPECT_FALSE(window.IsVisible());
        EXPECT_EQ(window.GetContext().m_Type, Type::Invalid);
        window.ShowContext(DetailedInfoCardContext(reinterpret_cast<Entity*>(&stand)));
        // The recorder's address differs from the shown target, so this release must change
        // nothing and the target is still set at destruction.
        window.OnEntityReleased(reinterpret_cast<Entity*>(&reports));
        EXPECT_TRUE(window.IsVisible()) << "another entity's release keeps the card";
    }
    EXPECT_EQ(reports.CountAsserts(u"context.m_pTarget == NULL"), 1);
}

// A group card (a fleet's, a pip cloud's) lets go of a member that leaves the game: the card
// closes and keeps no pointer to it.
TEST(DetailedInfoCardWindowLife, AGroupCardLetsGoOfAReleasedMember) {
    int first = 0, second = 0;
    // Two distinct addresses play the entities; the window has to compare them without following
    // them.
    Entity* const a = reinterpret_cast<Entity*>(&first);
    Entity* const b = reinterpret_cast<Entity*>(&second);
    DetailedInfoCardWindow window;
    List<Entity*> group;
    group.PushBack(a);
    group.PushBack(b);
    window.ShowContext(DetailedInfoCardContext(group));
    ASSERT_TRUE(window.IsVisible());
    window.OnEntityReleased(b);
    EXPECT_FALSE(window.IsVisible()) << "the card showed the released entity";
    EXPECT_FALSE(window.GetContext().entities.Contains(b));
    // The card closes, but only the released member is taken from the list; the other one stays in
    // it.
    EXPECT_TRUE(window.GetContext().entities.Contains(a));
}

}  // namespace
}  // namespace Zorv::Testing
