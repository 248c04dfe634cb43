// The NPC screen in a started game: its tab order and the HUD's tab choice, the raid
// countdown and strength, the bounty rows and their button, the market's price boxes, graph
// and trading buttons, the click-outside rule and the read-only layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/directx/direct_input.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/window_painter.h"
#include "game/command/command.h"
#include "game/command/command_system.h"
#include "game/command/types/diplomacy_commands.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market_def.h"
#include "game/galaxy/pirate_raid_def.h"
#include "game/galaxy/pirate_raid_system.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/market_screen_info_card.h"
#include "game/window/screens/npc_screen.h"
#include "game/window/screens/player_screen_fixture.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Nested and Area (rectangles as left, top, width, height) come with the player screen's layout helpers.

std::string Amount(const std::string& key, int small, int large) {
    // Each record line ends in a newline because callers join these pieces into one text. The
    // small amount applies to a plain press and the large one while Shift is held. The values are
    // written as whole numbers but read back as floats.
    return Nested(key, "smallAmount " + std::to_string(small) + "\nlargeAmount " + std::to_string(large) + "\n");
}

// Makes a button 40 wide and 20 high at the given left edge, so the market buttons at 0, 40, 80
// and 120 stand side by side without overlapping.
std::string Internals(const std::string& key, int left) {
    return Nested(key, Area("area", left, 0, 40, 20) +
                           "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\nunderlay \"\"\n"
                           "overlay \"\"\n");
}

// The text offset of 20 is read back in the definition test, so a change here must be made there
// too.
std::string IconAndText(const std::string& key, int left) {
    return Nested(key, Area("area", left, 0, 100, 20) + "textOffsetFromLeft 20\n");
}

// The brush is left empty, so painting a level adds its text and no brush that would upset a
// count.
std::string Level(const std::string& key, const std::string& text) {
    return Nested(key, "brush \"\"\ntext \"" + text + "\"\n");
}

std::string TabWindowBody() {
    // The same button internals serve the inactive, the active and the close button. The close
    // button puts its own area before them and its icon and text after them, in the order its
    // record is read.
    const std::string internals =
        "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\nunderlay \"\"\noverlay \"\"\n";
    return "topLeftOffset [ 1 , 2 ]\nbuttonTopLeftOffset [ 10 , 20 ]\nbuttonSize [ 100 , 30 ]\n"
           "buttonIndicatorArea [ 0 , 0 , 5 , 5 ]\nbuttonIndicatorBackdrop \"\"\ntitleStringId \"IDS_T\"\n"
           "titleFontId \"WindowTitle\"\ntitleArea [ 0 , 0 , 1 , 1 ]\ntitleOverlayArea [ 0 , 0 , 1 , 1 ]\n"
           "titleOverlay \"\"\nbuttonsBackdropArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdropDetailArea [ 0 , 0 , 1 , 1 ]\n"
           "contentArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdrop \"\"\nbuttonsBackdropDetail \"\"\ncontentBackdrop \"\"\n" +
           Nested("nonActiveButtonInternals", internals) + Nested("activeButtonInternals", internals) +
           Nested("closeButton", "area [ 1 , 1 , 10 , 10 ]\n" + internals + "icon \"\"\ntext \"IDS_CLOSE\"\n");
}

// The whole "NPCScreen" layout with recognisable values.
std::string LayoutBody() {
    // The strength record is put together in reading order: its areas, its font and brushes, the
    // five numbered levels and last the level for dead pirates.
    std::string strength = Area("area", 10, 20, 200, 40) + Area("textArea", 5, 5, 100, 20) +
                           "textFont \"ButtonLabel\"\nbackdrop \"\"\noverlay \"\"\n";
    const char* names[] = {"Weak", "Moderate", "Strong", "Massive", "Overwhelming"};
    // Builds "level-0" to "level-4" with the texts IDS_Weak to IDS_Overwhelming, so a level read
    // into the wrong slot shows by its text.
    for (int i = 0; i < 5; ++i) strength += Level("level-" + std::to_string(i), std::string("IDS_") + names[i]);
    strength += Level("levelDefWhenDead", "IDS_Dead");
    const std::string target = Area("area", 0, 0, 100, 100) + Area("wantedTextArea", 0, 0, 10, 10) +
                               IconAndText("bountyAmountAreas", 3) + IconAndText("playerNameAndIconAreas", 4) +
                               Area("playerPortraitArea", 0, 0, 10, 10) +
                               "backdrop \"\"\noverlay \"\"\nwantedTextString \"IDS_WANTED\"\n"
                               "bountyAmountFont \"ButtonLabel\"\nwantedTextFont \"ButtonLabel\"\n"
                               "playerNameFont \"ButtonLabel\"\n";
    // The format "+%d" with the amounts 25 and 250 gives the button texts "+25" and "+250". The
    // small amount 25 must stay the only "smallAmount 25" in the layout, since a later test finds
    // and replaces it by that text.
    const std::string row = Amount("changeBountyButtonPressAmount", 25, 250) + "underAttackIconId \"\"\n" +
                            Area("underAttackIconArea", 0, 0, 5, 5) + Area("playerIconArea", 0, 0, 5, 5) +
                            Area("playerNameArea", 0, 0, 5, 5) + Area("totalBountyArea", 0, 0, 5, 5) +
                            "changeBountyButtonIcon \"\"\nchangeBountyButtonTextFormat \"+%d\"\n" +
                            Internals("changeBountyButtonInternals", 60);
    // Rows begin 30 below the top of this window, which itself begins at 100, and follow each
    // other by 25. Row 0 is therefore at 130 and row 8 at 130 + 8 * 25 = 330.
    const std::string bounty = Area("area", 0, 100, 300, 300) + Area("activePlayerBountyWindowArea", 0, 0, 300, 20) +
                               Area("changeBountyWindowsFirstArea", 0, 30, 300, 20) +
                               "changeBountyWindowsStride [ 0 , 25 ]\nbackdrop \"\"\n" +
                               Nested("changeBountyWindowDef", row);
    // The bar is 200 wide, so one pixel stands for half a percent of the wait. The countdown tests
    // move its top from 30 to 0 and set their own colours, while the warning area of 5 by 5 is
    // used as it stands here.
    const std::string countdown = Area("area", 0, 0, 300, 50) + Area("timeArea", 0, 0, 50, 20) +
                                  Area("barArea", 0, 30, 200, 10) + Area("warningIndicatorArea", 0, 0, 5, 5) +
                                  "timeFont \"ButtonLabel\"\nbackdrop \"\"\noverlay \"\"\nendPiece \"\"\n"
                                  "barColor0 ffff0000\nbarColor1 ff00ff00\nbarColor2 ff0000ff\n";
    // The tab's own fields come first, then the four nested windows, then the mission fields from
    // the player screen's helper. The overlay name "Dead" is there to be read back.
    const std::string pirate = "tabButtonIcon \"\"\ntabButtonText \"IDS_PIRATES\"\n" +
                               Area("portraitFrameArea", 1, 2, 3, 4) + Area("portraitPictureArea", 0, 0, 1, 1) +
                               "portraitUnderlay \"\"\nportraitOverlay \"\"\nportraitOverlayWhenPiratesDead \"Dead\"\n" +
                               Nested("strengthWindowDef", strength) + Nested("targetWindowDef", target) +
                               Nested("bountyWindowDef", bounty) + Nested("countdownWindowDef", countdown) +
                               MissionDefBody(true);
    // The four small amounts 20, 1, 100 and 50 all differ, so a command that carries the wrong
    // button's amount is noticed.
    const std::string shared = Amount("bucketQuantityButtonPressAmount", 20, 200) +
                               Amount("bucketPriceButtonPressAmount", 1, 5) + Amount("buyButtonPressAmount", 100, 1000) +
                               Amount("sellButtonPressAmount", 50, 500) +
                               Internals("bucketQuantityButtonInternals", 0) + Internals("bucketPriceButtonInternals", 40) +
                               Internals("sellButtonInternals", 80) + Internals("buyButtonInternals", 120) +
                               "priceFont \"ButtonLabel\"\n";
    // Makes the layout of one resource window. The resource name enters only the buy format, which
    // is enough to tell from "Buy crystal 100" that the crystal window read its own record and not
    // the metal one.
    const auto specific = [](const std::string& resource) {
        return Area("area", 0, 0, 300, 100) + Area("backdropArea", 0, 0, 300, 100) +
               "backdropBrush \"\"\nbuyButtonIcon \"\"\nsellButtonIcon \"\"\nbucketQuantityButtonIcon \"\"\n"
               "bucketPriceButtonIcon \"\"\nbucketPriceButtonIconWhenLowest \"\"\npriceBackdrop \"\"\n"
               "priceOverlay \"\"\n" +
               Area("buyPriceArea", 10, 50, 40, 20) + Area("sellPriceArea", 60, 50, 40, 20) + "buyButtonFormat \"Buy " +
               resource + " %d\"\nsellButtonFormat \"Sell %d\"\nbucketQuantityButtonFormat \"Bucket %s\"\n"
                          "bucketPriceButtonFormat \"Price %s\"\n";
    };
    // Width and height turn into right and bottom when read: the graph area becomes (10, 10) to
    // (210, 110), the rectangle the graph test draws its points into.
    const std::string graph = Area("area", 0, 0, 220, 120) + Area("graphArea", 10, 10, 200, 100) +
                              "backdrop \"\"\noverlay \"\"\nmetalLineColor ffffffff\n"
                              "crystalLineColor ff0000ff\n";
    const std::string priceSpecific = Area("area", 0, 0, 100, 40) + Area("backdropArea", 0, 0, 100, 40) +
                                      "backdrop \"\"\noverlay \"\"\n";
    const std::string market =
        "tabButtonIcon \"\"\ntabButtonText \"IDS_MARKET\"\n" + Area("metalPictureArea", 0, 0, 1, 1) +
        Area("crystalPictureArea", 0, 0, 1, 1) + Area("titleArea", 0, 0, 1, 1) + Area("titleTextArea", 0, 0, 1, 1) +
        "metalPictureBrush \"\"\ncrystalPictureBrush \"\"\ntitleBackdrop \"\"\ntitleOverlay \"\"\n"
        "titleFont \"ButtonLabel\"\ntitleString \"IDS_TITLE\"\n" +
        Nested("sharedResourceWindowDef", shared) + Nested("metalWindowDef", specific("metal")) +
        Nested("crystalWindowDef", specific("crystal")) + Nested("graphWindowDef", graph) +
        Nested("sharedPriceWindowDef",
               Area("buyPriceArea", 0, 0, 50, 20) + Area("sellPriceArea", 50, 0, 50, 20) + "fontId \"ButtonLabel\"\n") +
        Nested("metalPriceWindowDef", priceSpecific) + Nested("crystalPriceWindowDef", priceSpecific) +
        Area("bucketDescArea", 0, 0, 1, 1) + "bucketDescText \"IDS_BUCKET\"\nbucketDescFont \"ButtonLabel\"\n";
    // The tab window must come before the two contents, and the pirates before the market, because
    // the screen reads its records in this order. The order of the tabs on screen is the other way
    // round.
    return Nested("tabWindow", TabWindowBody()) + Nested("pirateContentWindow", pirate) +
           Nested("marketContentWindow", market);
}

// Every test gets a started game with eight players, player 0 active, a command system that
// collects what the buttons send, and a hidden screen that has read the full layout. Tests call
// Paint and the button handlers directly and then look at the painter's lists and the pending
// commands.
class NPCScreenTest : public testing::Test {
protected:
    void SetUp() override {
        // Texts show their string ids.
        savedStrings = g_StringSystem;
        // This is a global pointer, so the old value is kept and put back in TearDown; otherwise
        // later tests would run without their strings.
        g_StringSystem = nullptr;
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(8);
        Players().SetActivePlayerIndex(0);
        commands = &game.AttachCommandSystem();
        commands->SetGalaxy(&g_Game->GetGalaxy());
        // The screen is made only once the game, its players and the command system exist, since
        // its windows read all three when they paint or are pressed.
        screen = std::make_unique<NPCScreen>();
        ASSERT_TRUE(ReadRecordFromText(*screen, LayoutBody()));
        screen->SetVisible(false);  // as the HUD makes it
        // Empties whatever earlier work left in the painter, so a test may count texts, brushes
        // and rectangles from zero at its first Paint.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // Commands left in the queue belong to the test, so those that no test took are deleted
        // here, while the command system still exists.
        for (Command* command : TakeSent()) delete command;
        // The key state is global and would otherwise make the next test send its large amounts.
        HoldShift(false);
        // The screen goes before the game is stopped, because its windows work on the galaxy and
        // the players.
        screen.reset();
        // Takes back the market definition that a test may have set from one of its own local
        // variables, before the game is shut down.
        Galaxy().m_Market.SetDef(nullptr);
        game.StopGlobalGame();
        g_WindowPainter->Flush();
        g_StringSystem = savedStrings;
    }

    static PlayerSystem& Players() { return *g_Game->GetPlayerSystem(); }
    static Zorv::Galaxy& Galaxy() { return g_Game->GetGalaxy(); }
    // Looks the player up without a null check, so the index must be one of the created players, 0
    // to 7.
    static IPlayer& Player(int index) { return *Players().GetPlayer(index)->GetIPlayerPtr(); }
    // Sets the left Shift key for all code that asks. The button texts, price boxes and press
    // handlers read it at the moment they are used, so no repaint or event is needed between a
    // change and a check.
    static void HoldShift(bool held) { g_DirectInput.SetKeyState(DirectInput::kLeftShift, held); }
    // Only the given slots hold players.
    static void OccupySlots(std::initializer_list<int> occupied) {
        // All slots are closed first, so the list given is the whole set and not an addition to an
        // earlier call. The player objects stay as they were; only the setup's slot states change.
        // Slot numbers serve as player indices in the bounty rows.
        for (auto& slot : Players().playerSetup.slots) slot.status = PlayerSetupSlotStatus::Closed;
        for (int slot : occupied) Players().playerSetup.slots[slot].status = PlayerSetupSlotStatus::Human;
    }

    // Empties the queue and hands the commands over to the caller, who must delete them. The
    // pointers are copied out before the queue is cleared.
    std::vector<Command*> TakeSent() {
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        std::vector<Command*> sent;
        for (int i = 0; i < pending.Size(); ++i) sent.push_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // Takes the one command a press should have sent, or returns null after recording a failure
    // when there is none or it has another id. Callers then stop with ASSERT_NE, which this
    // function cannot do itself, because gtest's fatal assertions need a function that returns
    // void.
    template <class C>
    std::unique_ptr<C> TakeOne(int id) {
        std::vector<Command*> sent = TakeSent();
        EXPECT_EQ(sent.size(), 1u);
        // Surplus commands are already out of the queue, so TearDown would not find them; they are
        // deleted here and the first one is still looked at.
        for (size_t i = 1; i < sent.size(); ++i) delete sent[i];
        if (sent.empty()) return nullptr;
        if (sent[0]->commandId != id) {
            ADD_FAILURE() << "command " << sent[0]->commandId;
            delete sent[0];
            return nullptr;
        }
        // The cast is unchecked and relies on the id compared just above, so C must be the class
        // that belongs to the id passed in.
        return std::unique_ptr<C>(static_cast<C*>(sent[0]));
    }

    // Copies the texts in the order they were painted, which lets a test check order and content
    // at once. It does not flush, so texts from an earlier Paint are still included unless the
    // caller flushed before.
    std::vector<std::u16string> PaintedTexts() {
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the recorder outlives both the game and the
    // screen and can still take reports made while they shut down.
    ReportRecorder reports;
    HeadlessGame game;
    StringSystem* savedStrings = nullptr;
    // Not owned: it points to the command system that the game attached.
    CommandSystem* commands = nullptr;
    // Declared after the game so that it is destroyed first, even when SetUp stops early.
    std::unique_ptr<NPCScreen> screen;
};

TEST_F(NPCScreenTest, TheMarketTabComesFirstAndTheHUDPicksTabsByNumber) {
    // Two numberings meet here. The tab buttons run market 0, pirates 1, while SelectTab takes 0
    // for the pirates and 1 for the market, so neither number may be used in place of the other.
    TabWindow& tabs = screen->GetTabWindow();
    ASSERT_EQ(tabs.GetTabCount(), 2);
    EXPECT_EQ(tabs.GetTabButton(0)->content, &screen->GetMarketTab());
    EXPECT_EQ(tabs.GetTabButton(1)->content, &screen->GetPirateTab());
    EXPECT_EQ(screen->GetAlignmentMode(), 1);

    screen->SelectTab(0);
    EXPECT_EQ(tabs.GetActiveContentWindow(), &screen->GetPirateTab());
    screen->SelectTab(1);
    EXPECT_EQ(tabs.GetActiveContentWindow(), &screen->GetMarketTab());
    // The market tab is active at this point, so a fallback to the pirate tab would be seen.
    screen->SelectTab(7);
    EXPECT_EQ(tabs.GetActiveContentWindow(), &screen->GetMarketTab()) << "an unknown tab leaves the active one";
}

TEST_F(NPCScreenTest, TheCountdownReadsTheWaitAndFillsItsBar) {
    PirateCountdownWindow& countdown = screen->GetPirateTab().countdownWindow;
    // Moves the bar to the window's top left corner. With the window placed at (100, 50) the bar
    // must then run from x = 100 and from y = 50 to 60.
    countdown.def->barArea = {0, 0, 200, 10};
    countdown.def->barColor0 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    countdown.def->barColor1 = Color(0.0f, 1.0f, 0.0f, 1.0f);
    countdown.def->barColor2 = Color(0.0f, 0.0f, 1.0f, 1.0f);
    // A Rectangle in code is left, top, right, bottom, unlike the layout text, which gives width
    // and height.
    countdown.SetArea({100, 50, 400, 100});
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;

    struct Case {
        int state;
        float remaining, total;
        const char16_t* time;
        // The filled width in pixels, cut off and not rounded. With 95 s of 300 left, 205 / 300 of
        // the wait is gone, and 200 * 0.6833 = 136.67 gives 136.
        int filled;
    };
    // Outside the waiting state the times play no part: the clock shows zero and the bar is full,
    // although the same 95 and 300 are set. 3725 s is 1 h 2 min 5 s and shows as 02:05, with 275 /
    // 4000 of the bar filled, which is 13 pixels.
    const Case cases[] = {
        {PirateRaidState::Waiting, 95.0f, 300.0f, u"01:35", 136},
        {PirateRaidState::Waiting, 3725.0f, 4000.0f, u"02:05", 13},  // hours are not shown
        {PirateRaidState::Waiting, 10.0f, 0.0f, u"00:10", 200},      // a wait of no length never divides
        {PirateRaidState::Inactive, 95.0f, 300.0f, u"00:00", 200},
        {PirateRaidState::RaidImminent, 95.0f, 300.0f, u"00:00", 200},
    };
    for (const Case& c : cases) {
        raids.state = c.state;
        raids.totalWaitingTime = c.total;
        // The raid system keeps the moment the wait ends, not the time left, so the remaining
        // seconds are added to the current game time. This works because the game clock is not
        // moved between here and Paint.
        raids.finishWaitingTime = static_cast<float>(g_TimeSystem->GetGameTime()) + c.remaining;
        g_WindowPainter->Flush();
        countdown.Paint({0, 0});
        // The difference of the two pointers is the index of the case, shown when a check fails.
        EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{c.time}) << (&c - cases);
        ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
        const auto& bar = g_WindowPainter->GetRectangleInfo(0);
        EXPECT_EQ(bar.area, (Rectangle{100, 50, 100 + c.filled, 60})) << (&c - cases);
    }
    // The colour runs from the first through the middle to the last colour.
    const Color middle = countdown.GetBarColor(0.5f);
    EXPECT_FLOAT_EQ(middle.g, 1.0f);
    const Color late = countdown.GetBarColor(0.75f);
    EXPECT_FLOAT_EQ(late.g, 0.5f);
    EXPECT_FLOAT_EQ(late.b, 0.5f);
    EXPECT_FLOAT_EQ(countdown.GetBarColor(1.0f).b, 1.0f);
    g_WindowPainter->Flush();
}

// The filled part of the bar takes its colour from where the wait stands: the first half from
// the first to the middle colour, the second from the middle to the last, at the window's alpha.
TEST_F(NPCScreenTest, TheCountdownBarIsColouredByHowFarTheWaitHasGone) {
    PirateCountdownWindow& countdown = screen->GetPirateTab().countdownWindow;
    countdown.def->barArea = {0, 0, 200, 10};
    countdown.def->barColor0 = Color(1.0f, 0.0f, 0.0f, 1.0f);
    countdown.def->barColor1 = Color(0.0f, 1.0f, 0.0f, 1.0f);
    // The last colour alone has an alpha below 1, which shows that alpha is blended like the other
    // channels and then multiplied by the window's: 0.8 * 0.5 = 0.4 for a full bar.
    countdown.def->barColor2 = Color(0.0f, 0.0f, 1.0f, 0.8f);
    countdown.SetArea({100, 50, 400, 100});
    countdown.SetAlpha(0.5f);
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    struct Case {
        int state;
        float remaining, total;
        int filled;
        float r, g, b, a;
    };
    // The colour comes from the exact share of the wait and not from the pixel width. With 250 s
    // left the width is cut from 33.33 to 33, while the colour still stands at 2 * 1/6 = 1/3 of
    // the first stretch. Past the middle the place is 2 * 0.6833 - 1 = 0.3667.
    const Case cases[] = {
        // 250 s of 300 left: 1/6 gone, a third of the way from red to green.
        {PirateRaidState::Waiting, 250.0f, 300.0f, 33, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 0.5f},
        // 95 s of 300 left: 0.6833 gone, 0.3667 of the way from green to blue (alpha 1 to 0.8).
        {PirateRaidState::Waiting, 95.0f, 300.0f, 136, 0.0f, 0.633333f, 0.366667f, (1.0f - 0.2f * 0.366667f) * 0.5f},
        // Halfway: the middle colour.
        {PirateRaidState::Waiting, 150.0f, 300.0f, 100, 0.0f, 1.0f, 0.0f, 0.5f},
        // Raids off and a raid under way: a full bar in the last colour.
        {PirateRaidState::Inactive, 95.0f, 300.0f, 200, 0.0f, 0.0f, 1.0f, 0.4f},
        {PirateRaidState::RaidImminent, 95.0f, 300.0f, 200, 0.0f, 0.0f, 1.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        raids.state = c.state;
        raids.totalWaitingTime = c.total;
        raids.finishWaitingTime = static_cast<float>(g_TimeSystem->GetGameTime()) + c.remaining;
        g_WindowPainter->Flush();
        countdown.Paint({0, 0});
        ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
        const auto& bar = g_WindowPainter->GetRectangleInfo(0);
        EXPECT_EQ(bar.area, (Rectangle{100, 50, 100 + c.filled, 60}));
        // The remaining time goes through a sum and a difference of floats with the game time, so
        // the colours are compared with a small tolerance.
        EXPECT_NEAR(bar.colour.r, c.r, 1e-4f);
        EXPECT_NEAR(bar.colour.g, c.g, 1e-4f);
        EXPECT_NEAR(bar.colour.b, c.b, 1e-4f);
        EXPECT_NEAR(bar.colour.a, c.a, 1e-4f);
    }
    g_WindowPainter->Flush();
}

// The strength level is the last of the thresholds, taken in order, that the strength reaches
// before the first it misses: a strength equal to a threshold reaches it.
TEST_F(NPCScreenTest, TheStrengthLevelClimbsTheThresholdsUntilTheFirstMissed) {
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    // Works on a copy of the current definition, so only the thresholds differ from what the game
    // would use.
    PirateRaidDef def = raids.GetDef();
    struct Case {
        float thresholds[5];
        float total;
        int level;
    };
    // Level 0 covers two situations: the first threshold was reached, or not even that one, as
    // with 0.05. A strength of 0.69 reaches 0.1, 0.3 and 0.5 and misses 0.7, which leaves index 2.
    // In the last case 0.5 misses 0.6 at index 1 and stays at 0, although 0.2, 0.3 and 0.4 follow.
    const Case cases[] = {
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 0.05f, 0},
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 0.1f, 0},
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 0.5f, 2},
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 0.69f, 2},
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 0.9f, 4},
        {{0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 1.0f, 4},
        // A missed threshold stops the climb though a later one would be reached.
        {{0.1f, 0.6f, 0.2f, 0.3f, 0.4f}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < PirateRaidDef::kLevelCount; ++i) def.raidStrengthThreshold[i] = c.thresholds[i];
        raids.SetDef(&def);
        PirateRaidStrength strength;
        // The whole strength under test is put into this one part, so the total equals the number
        // in the case.
        strength.ownedPlanetsPart = c.total;
        EXPECT_EQ(raids.GetRaidStrengthLevel(strength), c.level) << (&c - cases);
    }
    // The definition is a local of this test, so the raid system must let go of it before the test
    // returns.
    raids.SetDef(nullptr);
}

TEST_F(NPCScreenTest, TheStrengthWindowShowsTheDeadLevelWhileRaidsAreOff) {
    PirateStrengthWindow& strength = screen->GetPirateTab().strengthWindow;
    strength.def->levelDefWhenDead.text = u"IDS_PIRATES_DEAD";
    for (int i = 0; i < PirateStrengthWindow::kLevelCount; ++i) {
        // Gives each level a text that ends in its own digit, IDS_LEVEL0 to IDS_LEVEL4, so the
        // painted text tells which level was chosen.
        strength.def->levels[i].text = FixedString<256>((u"IDS_LEVEL" + std::u16string(1, u'0' + i)).c_str());
    }
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    raids.state = PirateRaidState::Inactive;
    strength.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{u"IDS_PIRATES_DEAD"});
    g_WindowPainter->Flush();
    raids.state = PirateRaidState::Waiting;
    // The expected level is asked of the game and not fixed, because it depends on the galaxy that
    // was started. The test is about the window showing that level, not about how it is worked
    // out.
    const int level = GetPirateRaidStrengthLevel();
    strength.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{u"IDS_LEVEL" + std::u16string(1, u'0' + level)});
    g_WindowPainter->Flush();
}

TEST_F(NPCScreenTest, BountyRowsListTheOtherOccupiedSlotsAtEachOpening) {
    // With slots 0, 2, 5 and 7 taken and player 2 active, the rows must close up to 0, 5, 7: the
    // active player is moved to a row of its own and free slots leave no gap.
    OccupySlots({0, 2, 5, 7});
    Players().SetActivePlayerIndex(2);
    PirateBountyWindow& bounty = screen->GetPirateTab().bountyWindow;
    screen->Show();
    EXPECT_EQ(bounty.GetActivePlayerRow().playerIndex, 2);
    EXPECT_TRUE(bounty.GetActivePlayerRow().IsVisible());
    EXPECT_FALSE(bounty.GetActivePlayerRow().button.IsVisible()) << "no bounty on oneself";
    const int expected[] = {0, 5, 7};
    for (int row = 0; row < PirateBountyWindow::kRowCount; ++row) {
        PirateChangeBountyWindow& window = bounty.GetRow(row);
        if (row < 3) {
            EXPECT_EQ(window.playerIndex, expected[row]) << row;
            EXPECT_TRUE(window.IsVisible()) << row;
            EXPECT_TRUE(window.button.IsVisible()) << row;
        } else {
            // Rows beyond the last player are given -1 and hidden, so a row kept from an earlier
            // opening cannot show a player who is no longer listed.
            EXPECT_EQ(window.playerIndex, -1) << row;
            EXPECT_FALSE(window.IsVisible()) << row;
        }
    }

    // A player who joins shows at the next opening; an observer sees every slot, unable to bid.
    screen->Hide();
    OccupySlots({0, 2, 3, 5, 7});
    // An active index of -1 means nobody plays here. No slot is then left out, so player 2 moves
    // from the separate row into the list.
    Players().SetActivePlayerIndex(-1);
    screen->Show();
    EXPECT_FALSE(bounty.GetActivePlayerRow().IsVisible());
    const int observed[] = {0, 2, 3, 5, 7};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(bounty.GetRow(row).playerIndex, observed[row]) << row;
        EXPECT_TRUE(bounty.GetRow(row).button.IsVisible()) << row;
        EXPECT_FALSE(bounty.GetRow(row).button.IsEnabled()) << row;
    }
}

TEST_F(NPCScreenTest, TheTargetWindowNamesTheFirstTargetWithItsBounty) {
    PirateTargetWindow& target = screen->GetPirateTab().targetWindow;
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    raids.currentTargetPlayers.Clear();
    target.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0) << "no target: backdrop and overlay only";
    g_WindowPainter->Flush();

    // The first entry of the list counts, not the lowest index: player 3 is added before player 1
    // and must be the one shown.
    raids.currentTargetPlayers.PushBack(Players().GetPlayer(3));
    raids.currentTargetPlayers.PushBack(Players().GetPlayer(1));
    // The bounty of 99.5 is painted as "100", so the amount is rounded and not cut off.
    Player(0).GetEconomy().IncreaseBounty(3, 99.5f, false);
    target.Paint({0, 0});
    // The order of the texts is the order of painting: amount, name, then the wanted line.
    EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{u"100", Player(3).name.CStr(), u"IDS_WANTED"}));
    // The list belongs to the galaxy and holds plain pointers to players, so it is emptied again.
    raids.currentTargetPlayers.Clear();
    g_WindowPainter->Flush();
}

TEST_F(NPCScreenTest, DuringARaidTheCountdownWarnsAndThePirateTabButtonCallsForAttention) {
    BrushAnimationSystem animations;
    // Both animations need a frame count, a speed and a brush for each frame. One frame is enough
    // here, as it is the same at any moment and the test does not depend on the clock.
    for (int type : {BrushAnimationType::PirateRaidWarning, BrushAnimationType::PirateTabButtonAttentionIndicator}) {
        animations.infos[type].numFrames = 1;
        animations.infos[type].framesPerSecond = 1;
        animations.frameBrushes[type].resize(1);
    }
    BrushAnimationSystem* previous = GetBrushAnimationSystem();
    // The system in use is a global pointer and now points to a local object, so the previous one
    // must be put back before the test ends.
    SetBrushAnimationSystem(&animations);
    PirateContentWindow& pirates = screen->GetPirateTab();
    PirateCountdownWindow& countdown = pirates.countdownWindow;
    countdown.SetArea({100, 50, 400, 100});
    const Rectangle button{10, 10, 60, 40};
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    for (int state : {PirateRaidState::Waiting, PirateRaidState::RaidImminent}) {
        raids.state = state;
        g_WindowPainter->Flush();
        countdown.Paint({0, 0});
        pirates.PaintTabIndicator(button);
        const bool raid = state == PirateRaidState::RaidImminent;
        // The layout's brushes are empty and add nothing to the list, so the count is that of the
        // animations: none while waiting, one from the countdown and one from the tab button
        // during a raid.
        ASSERT_EQ(g_WindowPainter->GetBrushCount(), raid ? 2 : 0) << state;
        if (raid) {
            // The warning area of 5 by 5 at the window's corner lands at (100, 50) to (105, 55);
            // the tab's indicator covers the whole button.
            EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, (Rectangle{100, 50, 105, 55})) << "the warning area";
            EXPECT_EQ(g_WindowPainter->GetBrushInfo(1).area, button);
        }
    }
    g_WindowPainter->Flush();
    SetBrushAnimationSystem(previous);
}

TEST_F(NPCScreenTest, BountyButtonsRaiseTheBountyByThePressAmount) {
    OccupySlots({0, 1, 2});
    PirateBountyWindow& bounty = screen->GetPirateTab().bountyWindow;
    screen->Show();
    PirateChangeBountyWindow::ChangeBountyButton& button = bounty.GetRow(0).button;
    // Player 0 is active and has the separate row, so the list starts with player 1.
    ASSERT_EQ(bounty.GetRow(0).playerIndex, 1);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(std::u16string(button.GetText()), u"+25");

    // Calls the handler directly and so tests only what a press does. The path from cursor events
    // to this handler is covered by the test with the negative amount.
    button.OnScreenButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_0);
    auto command = TakeOne<ChangePlayerBountyCommand>(CommandId::ChangePlayerBounty);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->playerChangingBounty, 0);
    EXPECT_EQ(command->bountyPlayerIndex, 1);
    EXPECT_FLOAT_EQ(command->delta, 25.0f);

    HoldShift(true);
    // The text follows Shift at once, so what the button shows is what the next press will send.
    EXPECT_EQ(std::u16string(button.GetText()), u"+250");
    button.OnScreenButtonPressed(&button, ButtonPressSource::ENTER_KEY);
    command = TakeOne<ChangePlayerBountyCommand>(CommandId::ChangePlayerBounty);
    ASSERT_NE(command, nullptr);
    EXPECT_FLOAT_EQ(command->delta, 250.0f);

    // The command of the press before has already been taken, so an empty queue proves that this
    // press sent nothing.
    button.OnScreenButtonPressed(&button, ButtonPressSource::CURSOR_BUTTON_1);
    EXPECT_TRUE(TakeSent().empty()) << "a right click does nothing";

    // A lost player keeps the row but cannot be bid on.
    Player(1).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    // The button looks up the player's state when it is asked, without a new opening of the
    // screen. Only the lost player's row is affected; row 1 with player 2 can still be bid on.
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_TRUE(bounty.GetRow(1).button.IsEnabled());
}

// A click on a row's button raises the bounty through the one bounty action, which reports a
// press amount below zero; the game then refuses the command and the bounty stays.
TEST_F(NPCScreenTest, ABountyClickWithANegativePressAmountIsReportedAndRefused) {
    std::string layout = LayoutBody();
    const std::string amount = "smallAmount 25\n";
    // Finds the first match, which is the bounty's small amount because no other record in the
    // layout uses 25. The check for npos catches a change of that value in the layout.
    const size_t at = layout.find(amount);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, amount.size(), "smallAmount -25\n");
    // The old screen is destroyed before the new one is made. A plain assignment would build the
    // new screen first and run the old destructor after it, and that destructor also ends the
    // registration of the press amounts.
    screen.reset();
    screen = std::make_unique<NPCScreen>();
    ASSERT_TRUE(ReadRecordFromText(*screen, layout));
    screen->SetVisible(false);  // as the HUD makes it
    OccupySlots({0, 1});
    screen->Show();
    PirateChangeBountyWindow& row = screen->GetPirateTab().bountyWindow.GetRow(0);
    ASSERT_EQ(row.playerIndex, 1);
    row.SetArea({0, 0, 300, 20});  // its button at (60, 0) to (100, 20)
    ASSERT_TRUE(row.button.IsEnabled());
    // Gives the player something to pay with, so a lack of resources cannot be what keeps the
    // bounty unchanged.
    Player(0).AddResources(Price(1000.0f, 0.0f, 0.0f));
    const float before = Players().GetTotalBountyOnPlayer(1, false);
    reports.Clear();
    const Point middle{80, 10};
    const int button = 0;
    // A click is a button down and a button up at the same place, both sent to the row, which must
    // find its button under the point (80, 10) by itself.
    row.DispatchCursorEvent(CursorEventKind::CursorDown, u"CursorDown", &middle, &button, nullptr);
    row.DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &middle, &button, nullptr);
    // The report does not stop the action: the command is still sent with -25, and the refusal
    // comes only when it is executed.
    EXPECT_EQ(reports.CountAsserts(u"delta >= 0.f"), 1);
    auto command = TakeOne<ChangePlayerBountyCommand>(CommandId::ChangePlayerBounty);
    ASSERT_NE(command, nullptr);
    EXPECT_FLOAT_EQ(command->delta, -25.0f);
    command->Execute(&Galaxy());
    int refusals = 0;
    for (const auto& report : reports.All()) {
        // Counts the reports that give the range as the reason, so a refusal for another cause
        // would not pass.
        refusals += report.text.find(u"refused: delta out of range") != std::u16string::npos ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_FLOAT_EQ(Players().GetTotalBountyOnPlayer(1, false), before);
}

// A row shows the under-attack icon while any current raid mission is aimed at its player.
class RaidMissionStandIn : public Entity, public IMissionRaid {
public:
    // The cast gives the address of the raid part inside this object, which need not be the
    // object's own address. Overriding one overload hides the others of the same name, and the
    // using declaration brings the base class's back.
    IMissionRaid* GetIMissionRaidPtr() override { return static_cast<IMissionRaid*>(this); }
    using Entity::GetIMissionRaidPtr;
    const Char* GetStateName() const override { return u"StandIn"; }
};

TEST_F(NPCScreenTest, ARowShowsTheUnderAttackIconWhileARaidIsAimedAtItsPlayer) {
    game.AddBrushes({"UnderAttack"});
    OccupySlots({0, 1, 2, 3});
    PirateBountyWindow& bounty = screen->GetPirateTab().bountyWindow;
    screen->Show();
    ASSERT_NE(bounty.GetRow(0).def, nullptr);
    // Set through row 0 alone, yet row 2 paints the icon as well: the rows share one definition,
    // so a change made through any of them reaches them all.
    bounty.GetRow(0).def->underAttackIconId.SetName(u"UnderAttack");
    const Brush* icon = game.FindBrush("UnderAttack");
    ASSERT_NE(icon, nullptr);
    PirateRaidSystem& raids = Galaxy().m_pirateRaidSystem;
    // Both missions live on the stack and the raid system holds only their addresses, so the list
    // is cleared below before they go out of scope.
    RaidMissionStandIn first, second;
    first.targetPlayerIndex = 3;
    second.targetPlayerIndex = 1;
    // The missions are added with player 3 first and player 1 second. A row that looked only at
    // the first mission would miss the icon for player 1.
    raids.currentRaidMissions.PushBack(&first);
    raids.currentRaidMissions.PushBack(&second);
    // Counts only the brushes that are this icon, so other brushes a row may paint do not matter.
    // It flushes first, so each call counts a single Paint.
    const auto iconsPainted = [&](PirateChangeBountyWindow& row) {
        g_WindowPainter->Flush();
        row.Paint({0, 0});
        int count = 0;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            if (g_WindowPainter->GetBrushInfo(i).brush == icon) ++count;
        }
        return count;
    };
    // Rows 0, 1, 2 show players 1, 2, 3.
    EXPECT_EQ(iconsPainted(bounty.GetRow(0)), 1);
    EXPECT_EQ(iconsPainted(bounty.GetRow(1)), 0);
    EXPECT_EQ(iconsPainted(bounty.GetRow(2)), 1);
    EXPECT_EQ(iconsPainted(bounty.GetActivePlayerRow()), 0);
    raids.currentRaidMissions.Clear();
    // With no missions left the icon is gone at the next Paint, which shows that the row asks the
    // raid system each time and keeps no state of its own.
    EXPECT_EQ(iconsPainted(bounty.GetRow(0)), 0);
    g_WindowPainter->Flush();
}

// Resting on a bounty button explains the bounty on the row's player: the player card of the
// bounty kind, full-screen, for that player.
TEST_F(NPCScreenTest, ABountyButtonExplainsTheBountyOnItsRowsPlayer) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    OccupySlots({0, 3, 6});
    PirateBountyWindow& bounty = screen->GetPirateTab().bountyWindow;
    screen->Show();
    // With slots 0, 3 and 6 taken and player 0 active, row 0 stands for player 3 and row 1 for
    // player 6. Two rows are tried so that a row number passed in place of a player index would
    // fail.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        PirateChangeBountyWindow& window = bounty.GetRow(row);
        // Without this the context filled for the first row would still be there when the second
        // is checked.
        g_DetailedInfoCardWindow->ClearContext();
        EXPECT_TRUE(window.button.OnCursorOver({0, 0}));
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::PlayerInfo);
        EXPECT_EQ(shown.playerInfo.type, 0);
        EXPECT_EQ(shown.playerInfo.playerIndex, row == 0 ? 3 : 6);
        EXPECT_EQ(shown.playerInfo.secondValue, -1);
        EXPECT_TRUE(shown.playerInfo.isForFullScreenDialog);
    }
    g_DetailedInfoCardWindow->ClearContext();
}

TEST_F(NPCScreenTest, BountyRowsShowNameAndTotalBountyAndFollowTheStride) {
    OccupySlots({0, 1, 2});
    PirateBountyWindow& bounty = screen->GetPirateTab().bountyWindow;
    // Puts the pirate tab at the origin, so the expected rectangles are the layout's offsets added
    // up: 100 for the bounty window plus 30 for the first row gives 130.
    screen->GetPirateTab().SetArea({0, 0, 1024, 768});
    // Works out the rows' areas anew from the parent's area. It is called before Show, so rows
    // that have no player yet must be placed as well.
    bounty.OnParentAreaChanged();
    EXPECT_EQ(bounty.GetRow(0).GetArea(), (Rectangle{0, 130, 300, 150}));
    EXPECT_EQ(bounty.GetRow(8).GetArea(), (Rectangle{0, 330, 300, 350})) << "hidden rows are laid out too";
    screen->Show();
    // Two players put a bounty on player 2, and the row shows the sum, 40.6 + 10.0 = 50.6, rounded
    // to 51. Rounding each part alone would also give 51, so this checks the sum and not the order
    // of rounding.
    Player(0).GetEconomy().IncreaseBounty(2, 40.6f, false);
    Player(1).GetEconomy().IncreaseBounty(2, 10.0f, false);
    PirateChangeBountyWindow& row = bounty.GetRow(1);
    ASSERT_EQ(row.playerIndex, 2);
    g_WindowPainter->Flush();
    row.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{Player(2).name.CStr(), u"51"}));
    g_WindowPainter->Flush();
    // A row without a player draws nothing.
    bounty.GetRow(5).Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0);
}

TEST_F(NPCScreenTest, PriceBoxesShowTheAdjustedTotalOfThePressAmount) {
    // These are unit prices. A box shows the unit price times the press amount, 2.5 * 100 = 250 to
    // buy and 1.0 * 50 = 50 to sell, before any adjustment.
    MarketDef def;
    def.buyPrice = 2.5f;
    def.sellPrice = 1.0f;
    Galaxy().m_Market.SetDef(&def);
    MarketResourceWindow& metal = screen->GetMarketTab().metalWindow;
    // Points straight at the stored modifier, so each case can set it without doing any research.
    float* buyAdjustment =
        &Player(0).GetResearch().GetModifiers(false).floatModifiers[ResearchFloatModifierType::BlackMarketBuyPriceAdjustment];
    struct Case {
        float modifier;
        bool shift;
        const char16_t* buy;
        const char16_t* sell;
    };
    // The two signs work differently. A positive modifier divides: 250 / 1.2 = 208.33, shown as
    // 208. A negative one multiplies: 250 * 1.1 = 275, where dividing by 0.9 would give 278. The
    // selling box stays at 50, as this modifier concerns buying alone.
    const Case cases[] = {
        {0.2f, false, u"208", u"50"},
        {-0.1f, false, u"275", u"50"},
        {0.0f, true, u"2500", u"500"},  // Shift switches both boxes to the large amounts
    };
    for (const Case& c : cases) {
        *buyAdjustment = c.modifier;
        HoldShift(c.shift);
        g_WindowPainter->Flush();
        metal.Paint({0, 0});
        EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{c.buy, c.sell})) << (&c - cases);
    }
    // Without an active player no adjustment applies.
    *buyAdjustment = 0.2f;
    HoldShift(false);
    // The modifier of player 0 is set to 0.2 again, so a price of 250 shows that it is not read
    // when nobody is active.
    Players().SetActivePlayerIndex(-1);
    g_WindowPainter->Flush();
    metal.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{u"250", u"50"}));
    // The price windows show the unit prices before the adjustment.
    Players().SetActivePlayerIndex(0);
    g_WindowPainter->Flush();
    // The modifier is still 0.2 here, yet the unit price stays 2.5. Unit prices are shown with one
    // decimal, totals without.
    screen->GetMarketTab().metalPriceWindow.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{u"2.5", u"1.0"}));
    g_WindowPainter->Flush();
}

TEST_F(NPCScreenTest, MarketButtonsSendTheMarketCommandsOfTheirActions) {
    MarketResourceWindow& crystal = screen->GetMarketTab().crystalWindow;
    struct Case {
        MarketResourceWindow::ResourceButton* button;
        int source;
        int action;
        float value;
    };
    // A right click on a bucket button takes the amount back, so its value is negative. On the
    // sell button the right click changes nothing and sells the same 50. Enter and the gamepad's
    // accept button count as a left click.
    const Case cases[] = {
        {&crystal.buyButton, ButtonPressSource::CURSOR_BUTTON_0, ChangeMarketCommand::kBuy, 100.0f},
        {&crystal.sellButton, ButtonPressSource::CURSOR_BUTTON_0, ChangeMarketCommand::kSell, 50.0f},
        {&crystal.sellButton, ButtonPressSource::CURSOR_BUTTON_1, ChangeMarketCommand::kSell, 50.0f},
        {&crystal.bucketQuantityButton, ButtonPressSource::ENTER_KEY, ChangeMarketCommand::kPutIntoBucket, 20.0f},
        {&crystal.bucketQuantityButton, ButtonPressSource::CURSOR_BUTTON_1, ChangeMarketCommand::kPutIntoBucket, -20.0f},
        {&crystal.bucketPriceButton, ButtonPressSource::GAMEPAD_ACCEPT, ChangeMarketCommand::kChangePricePerc, 1.0f},
        {&crystal.bucketPriceButton, ButtonPressSource::CURSOR_BUTTON_1, ChangeMarketCommand::kChangePricePerc, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.button->IsEnabled());
        c.button->OnScreenButtonPressed(c.button, c.source);
        auto command = TakeOne<ChangeMarketCommand>(CommandId::ChangeMarket);
        ASSERT_NE(command, nullptr) << (&c - cases);
        EXPECT_EQ(command->action, c.action) << (&c - cases);
        EXPECT_EQ(command->playerIndex, 0);
        // The number 2 stands for crystal, as in the graph's line generators, where 1 is metal.
        EXPECT_EQ(command->resource, 2);
        EXPECT_FLOAT_EQ(command->value, c.value) << (&c - cases);
    }
    EXPECT_EQ(std::u16string(crystal.buyButton.GetText()), u"Buy crystal 100");
    EXPECT_EQ(std::u16string(crystal.sellButton.GetText()), u"Sell 50");
    // The bucket text shows what is in the bucket, not the press amount. The commands above were
    // only queued and never executed, so it is still 0.
    EXPECT_EQ(std::u16string(crystal.bucketQuantityButton.GetText()), u"Bucket 0");
    HoldShift(true);
    EXPECT_EQ(std::u16string(crystal.buyButton.GetText()), u"Buy crystal 1000");
    HoldShift(false);

    Player(0).SetVictoryStatus(IPlayer::kVictoryStatusLost);
    EXPECT_FALSE(crystal.buyButton.IsEnabled());
    // Undoes the defeat first, so the next check can fail only for want of an active player.
    Player(0).SetVictoryStatus(0);
    Players().SetActivePlayerIndex(-1);
    EXPECT_FALSE(crystal.bucketPriceButton.IsEnabled());
}

// Resting on a trading button explains it in the market card: the bucket buttons with their own
// kind, the resource and their icon, without colours or amounts; buying and selling with the
// press amounts of the window's layout, docked.
TEST_F(NPCScreenTest, EachTradingButtonFillsTheMarketCardWithItsKindAndAmounts) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    MarketScreenInfoCard* previous = GetMarketScreenInfoCard();
    MarketScreenInfoCard card;
    // The card is a local object behind a global pointer, so the previous card must be back in
    // place before this one is destroyed.
    SetMarketScreenInfoCard(&card);
    MarketResourceWindow& crystal = screen->GetMarketTab().crystalWindow;
    using K = MarketScreenInfoCard::Kind;
    struct Case {
        MarketResourceWindow::ResourceButton* button;
        int kind;
        float small, large;
    };
    const Case cases[] = {
        {&crystal.bucketQuantityButton, K::BucketQuantityButton, 0.0f, 0.0f},
        {&crystal.bucketPriceButton, K::BucketPriceButton, 0.0f, 0.0f},
        {&crystal.sellButton, K::SellButton, 50.0f, 500.0f},
        {&crystal.buyButton, K::BuyButton, 100.0f, 1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        g_DetailedInfoCardWindow->ClearContext();
        // Every field is set to a value that no case expects, such as 7 for the amounts and opaque
        // white for the colours. A field that the button forgets to fill, or that is left from the
        // case before, is then noticed.
        card.kind = -1;
        card.resource = -1;
        card.docked = false;
        card.pressAmount.smallAmount = 7.0f;
        card.pressAmount.largeAmount = 7.0f;
        card.buyPriceColour = Color(1.0f, 1.0f, 1.0f, 1.0f);
        card.sellPriceColour = Color(1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_TRUE(c.button->OnCursorOver({0, 0}));
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Callback);
        // The card is shown through a callback, so the info window keeps its address. That is why
        // the context is cleared below before the card goes.
        EXPECT_EQ(shown.callback, &card);
        EXPECT_EQ(card.kind, c.kind);
        EXPECT_EQ(card.resource, 2);
        EXPECT_TRUE(card.docked);
        EXPECT_EQ(card.icon, c.button->GetIconBrush());
        EXPECT_FLOAT_EQ(card.pressAmount.smallAmount, c.small);
        EXPECT_FLOAT_EQ(card.pressAmount.largeAmount, c.large);
        // The colours are checked for the bucket kinds alone, which must clear them to zero; the
        // amounts of those kinds are zero as well, in the table above.
        if (c.kind == K::BucketQuantityButton || c.kind == K::BucketPriceButton) {
            EXPECT_FLOAT_EQ(card.buyPriceColour.a, 0.0f);
            EXPECT_FLOAT_EQ(card.sellPriceColour.r, 0.0f);
            EXPECT_FLOAT_EQ(card.sellPriceColour.a, 0.0f);
        }
    }
    g_DetailedInfoCardWindow->ClearContext();
    SetMarketScreenInfoCard(previous);
}

// The four buttons are the window's children: bucket quantity, bucket price, sell, buy.
TEST_F(NPCScreenTest, TheResourceWindowHoldsItsFourButtonsInOrder) {
    for (MarketResourceWindow* window : {&screen->GetMarketTab().metalWindow, &screen->GetMarketTab().crystalWindow}) {
        const auto& children = window->GetChildren();
        // The exact count comes first, because the four lines below index the list without a check
        // of their own.
        ASSERT_EQ(children.Size(), 4);
        EXPECT_EQ(children[0], &window->bucketQuantityButton);
        EXPECT_EQ(children[1], &window->bucketPriceButton);
        EXPECT_EQ(children[2], &window->sellButton);
        EXPECT_EQ(children[3], &window->buyButton);
        EXPECT_EQ(std::u16string(window->bucketQuantityButton.GetName()), u"BucketQuantityButton");
        EXPECT_EQ(std::u16string(window->buyButton.GetName()), u"BuyButton");
    }
    EXPECT_EQ(std::u16string(screen->GetMarketTab().metalWindow.GetName()), u"metalWindow");
    EXPECT_EQ(std::u16string(screen->GetMarketTab().crystalWindow.GetName()), u"crystalWindow");
}

// The market tab's title is centred both ways with its shadow, the bucket description centred
// both ways without one; both white with the tab's alpha.
TEST_F(NPCScreenTest, TheMarketTitleAndBucketTextAreCentredBothWays) {
    MarketContentWindow& market = screen->GetMarketTab();
    market.SetAlpha(0.5f);
    g_WindowPainter->Flush();
    market.Paint({0, 0});
    // Paint and the pass after the children are both run, so the texts are found whichever of the
    // two draws them.
    market.PaintAfterChildren({0, 0});
    struct Expected {
        const char16_t* text;
        int hasNoShadow;
    };
    for (const Expected& e : {Expected{u"IDS_TITLE", 0}, Expected{u"IDS_BUCKET", 1}}) {
        int found = 0;
        // Looks the text up by its content, so other texts and the painting order do not matter.
        // The count then makes sure that it is painted exactly once.
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(i);
            if (std::u16string(info.text.CStr()) != e.text) continue;
            ++found;
            EXPECT_EQ(info.format.alignment[0], 2);
            EXPECT_EQ(info.format.alignment[1], 2);
            EXPECT_EQ(info.format.alignment[2], 1);
            EXPECT_EQ(info.format.isWordWrapped, 0);
            EXPECT_EQ(info.format.hasNoShadow, e.hasNoShadow);
            EXPECT_EQ(info.colour, Color(1.0f, 1.0f, 1.0f, 0.5f));
        }
        EXPECT_EQ(found, 1);
    }
}

TEST_F(NPCScreenTest, TheBucketPriceTextRunsFromTheSellColourThroughWhiteToTheBuyColour) {
    ASSERT_NE(g_HUDColor, nullptr);
    const Color savedBuy = g_HUDColor->marketBuyPriceColor;
    const Color savedSell = g_HUDColor->marketSellPriceColor;
    // Pure red for selling and pure blue for buying, so each channel tells how far the mix has
    // gone. Both colours are global and are put back at the end.
    g_HUDColor->marketSellPriceColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    g_HUDColor->marketBuyPriceColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    MarketResourceWindow& metal = screen->GetMarketTab().metalWindow;
    // A reference to the active player's stored setting, so each assignment is seen by the next
    // call to the button.
    float& setting = Player(0).GetEconomy().marketBucket.metalResourceBucket.pricePerc;
    Color colour;
    // The setting runs from 0 for the sell colour over 0.5 for white to 1 for the buy colour. At
    // 0.25 the colour is half of the way from red to white, so green is 0.5 while red stays at 1.
    setting = 0.25f;
    metal.bucketPriceButton.GetTextColor(colour);
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f) << "halfway between the sell colour and white";
    setting = 1.0f;
    metal.bucketPriceButton.GetTextColor(colour);
    EXPECT_FLOAT_EQ(colour.r, 0.0f);
    EXPECT_FLOAT_EQ(colour.b, 1.0f);
    g_HUDColor->marketBuyPriceColor = savedBuy;
    g_HUDColor->marketSellPriceColor = savedSell;
}

TEST_F(NPCScreenTest, TheGraphReadsTheSampleRingOldestFirst) {
    MarketStats& stats = Galaxy().m_MarketStats;
    // Empties the ring, so the first check really runs without samples.
    stats.StartUp();
    const MarketGraphLineCoordGenerator metal(1);
    const MarketGraphLineCoordGenerator crystal(2);
    const Rectangle graph{10, 10, 210, 110};
    // The caller provides the points; GetPoints fills them and returns how many it used, so only
    // entries below that count may be read.
    Point points[MarketGraphWindow::kPointCount];
    // No samples: both lines along the bottom, one pixel above its edge.
    ASSERT_EQ(metal.GetPoints(graph, points), 2);
    EXPECT_EQ(points[0], (Point{10, 109}));
    EXPECT_EQ(points[1], (Point{208, 109}));

    // Ten samples from 0.1 to 1.0 are fewer than the graph's fifty places. Places before the first
    // sample repeat the oldest value, so the metal line stays at 0.1 up to t = 0.8.
    for (int i = 0; i < 10; ++i) stats.AddSample({0.1f * static_cast<float>(i + 1), 0.5f});
    for (float t : {0.0f, 0.4f, 0.8f}) EXPECT_FLOAT_EQ(metal.GetValue(t), 0.1f) << t << ": the oldest sample";
    EXPECT_FLOAT_EQ(metal.GetValue(0.99f), 1.0f) << "the newest";
    // A constant shift is a line of two points.
    ASSERT_EQ(crystal.GetPoints(graph, points), 2);
    EXPECT_EQ(points[0], (Point{10, 60}));
    EXPECT_EQ(points[1], (Point{208, 60}));

    // Fifty samples rising evenly from 0 to 1 start at the bottom and end at the top.
    stats.StartUp();
    // Dividing by 49 makes the last of the fifty samples exactly 1, so the line must reach the top
    // edge at y = 10.
    for (int i = 0; i < 50; ++i) stats.AddSample({static_cast<float>(i) / 49.0f, 0.0f});
    const int count = metal.GetPoints(graph, points);
    EXPECT_GT(count, 2);
    EXPECT_EQ(points[0].y, 109);
    EXPECT_EQ(points[count - 1].y, 10);
    stats.StartUp();
}

// The graph's reading of the sample ring at a place t: the k-th of the last fifty samples
// with k = trunc(50 (t - 1)) - 1 + n (at least 0), also once the ring has wrapped round.
TEST_F(NPCScreenTest, TheGraphReadsTheRingsSampleAtEachPlaceAlsoAfterItWraps) {
    MarketStats& stats = Galaxy().m_MarketStats;
    struct Case {
        int samples;
        float t;
        int sample;  // the sample read, counted from the first ever added
    };
    // Traced for 57 samples: only the last fifty count, so n is 50 and the first of them is sample
    // 7. At t = 0.21, 50 * -0.79 = -39.5 is cut towards zero to -39, k is -39 - 1 + 50 = 10, and
    // the sample read is 7 + 10 = 17. Rounding down to -40 would give 16.
    const Case cases[] = {
        {30, 0.0f, 0},    {30, 0.5f, 4},    {30, 0.97f, 28},  {30, 0.999f, 29},
        {50, 0.02f, 0},   {50, 0.021f, 1},  {50, 0.5f, 24},   {50, 0.99f, 49},
        {57, 0.0f, 7},    {57, 0.5f, 31},   {57, 0.99f, 56},  {57, 0.21f, 17},
        {120, 0.0f, 70},  {120, 0.99f, 119}, {120, 0.73f, 106},
    };
    const MarketGraphLineCoordGenerator metal(1);
    const MarketGraphLineCoordGenerator crystal(2);
    for (const Case& c : cases) {
        stats.StartUp();
        for (int i = 0; i < c.samples; ++i) {
            // The metal value is the sample's number divided by 1000, so a value read tells which
            // sample it came from. Crystal runs the other way, which shows up a mix of the two
            // resources.
            stats.AddSample({static_cast<float>(i) / 1000.0f, 1.0f - static_cast<float>(i) / 1000.0f});
        }
        EXPECT_FLOAT_EQ(metal.GetValue(c.t), static_cast<float>(c.sample) / 1000.0f) << c.samples << " at " << c.t;
        EXPECT_FLOAT_EQ(crystal.GetValue(c.t), 1.0f - static_cast<float>(c.sample) / 1000.0f)
            << c.samples << " at " << c.t;
    }
    stats.StartUp();
}

TEST_F(NPCScreenTest, AReleaseOutsideTheScreenHidesItUnlessItIsHeldOpen) {
    // The area runs from x = 100 to 900 and y = 0 to 600, so (500, 300) lies inside and (950, 700)
    // outside.
    screen->SetArea({100, 0, 900, 600});
    screen->Show();
    screen->OnCursorButtonReleased({500, 300}, 0);
    EXPECT_TRUE(screen->IsVisible()) << "inside";
    screen->SetClosable(false);
    // The same release is used twice, so only SetClosable can account for the different results.
    screen->OnCursorButtonReleased({950, 700}, 0);
    EXPECT_TRUE(screen->IsVisible()) << "held open";
    screen->SetClosable(true);
    screen->OnCursorButtonReleased({950, 700}, 0);
    EXPECT_FALSE(screen->IsVisible());
    screen->Show();
    // The close button of the tab window ends in this call, which must hide the screen without any
    // click outside.
    screen->OnTabWindowClose();
    EXPECT_FALSE(screen->IsVisible()) << "the close button";
}

TEST(NPCScreenDefinition, ReadsTheNestedLayoutInFileOrderAndNeverWrites) {
    // No game is started here: reading the layout has to work on the screen alone.
    NPCScreen screen;
    ReportRecorder reports;
    ASSERT_TRUE(ReadRecordFromText(screen, LayoutBody()));
    EXPECT_TRUE(reports.Asserts().empty());
    // Prints each error in its own failure. The narrowing copies character by character, which is
    // enough for plain ASCII messages.
    for (const std::u16string& error : reports.Errors()) ADD_FAILURE() << std::string(error.begin(), error.end());
    PirateContentWindow::Def& pirate = screen.GetPirateTab().def;
    EXPECT_EQ(screen.GetTabWindow().def.buttonSize, (Size{100, 30}));
    EXPECT_EQ(std::u16string(screen.GetPirateTab().textId.CStr()), u"IDS_PIRATES");
    // The layout gives 1, 2, 3, 4 as left, top, width and height, so right is 1 + 3 = 4 and bottom
    // 2 + 4 = 6.
    EXPECT_EQ(pirate.portraitFrameArea, (Rectangle{1, 2, 4, 6}));
    EXPECT_EQ(std::u16string(pirate.portraitOverlayWhenPiratesDead.GetName()), u"Dead");
    EXPECT_EQ(std::u16string(pirate.strengthWindowDef.levels[4].text.CStr()), u"IDS_Overwhelming");
    EXPECT_EQ(std::u16string(pirate.strengthWindowDef.levelDefWhenDead.text.CStr()), u"IDS_Dead");
    EXPECT_EQ(pirate.targetWindowDef.playerNameAndIconAreas.textOffsetFromLeft, 20);
    EXPECT_EQ(pirate.bountyWindowDef.changeBountyWindowsStride, (Point{0, 25}));
    EXPECT_EQ(pirate.bountyWindowDef.changeBountyWindowDef.changeBountyButtonInternals.area.left, 60);
    EXPECT_FLOAT_EQ(pirate.countdownWindowDef.barColor2.b, 1.0f);
    MarketContentWindow::Def& market = screen.GetMarketTab().def;
    EXPECT_EQ(std::u16string(screen.GetMarketTab().textId.CStr()), u"IDS_MARKET");
    EXPECT_EQ(market.metalWindowDef.buyPriceArea, (Rectangle{10, 50, 50, 70}));
    EXPECT_EQ(market.metalWindowDef.sellPriceArea, (Rectangle{60, 50, 100, 70}));
    EXPECT_EQ(std::u16string(market.crystalWindowDef.buyButtonFormat.CStr()), u"Buy crystal %d");
    EXPECT_EQ(market.graphWindowDef.graphArea, (Rectangle{10, 10, 210, 110}));
    EXPECT_EQ(market.sharedPriceWindowDef.sellPriceArea.left, 50);
    EXPECT_EQ(std::u16string(market.bucketDescText.CStr()), u"IDS_BUCKET");
    // The amounts the market and bounty actions read are the layout's.
    const ActionButtonAmounts& amounts = screen.GetPressAmounts();
    EXPECT_EQ(GetActionButtonAmounts(), &amounts);
    EXPECT_FLOAT_EQ(amounts.buyButtonPressAmount.largeAmount, 1000.0f);
    EXPECT_FLOAT_EQ(amounts.bucketPriceButtonPressAmount.smallAmount, 1.0f);
    EXPECT_FLOAT_EQ(amounts.changeBountyButtonPressAmount.largeAmount, 250.0f);

    // Drops the reports of the reading part, so the count below belongs to the writing alone.
    reports.Clear();
    // These classes can only be read. Each of the four calls must raise its own assertion, so the
    // expected count of four grows with every call added here.
    WriteRecordFile(false, [&](Archive& a) {
        screen.WriteContents(a);
        screen.GetPirateTab().WriteContents(a);
        screen.GetMarketTab().WriteContents(a);
        market.sharedResourceWindowDef.WriteContents(a);
    });
    EXPECT_EQ(reports.CountAsserts(u"false"), 4);
}

TEST(NPCScreenDefinition, PressAmountsOfZeroSendZero) {
    HeadlessGame game;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(3));
    game.CreateGlobalGamePlayers(2);
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
    game.AttachCommandSystem().SetGalaxy(&g_Game->GetGalaxy());
    {
        // This screen never reads a layout, so its formats are empty and its press amounts zero.
        // The inner block ends its life before the last check.
        NPCScreen screen;
        MarketResourceWindow& metal = screen.GetMarketTab().metalWindow;
        EXPECT_EQ(std::u16string(metal.buyButton.GetText()), u"") << "an empty format";
        // An amount of zero does not hold the press back: one command is still sent, with the
        // value 0.
        metal.buyButton.OnScreenButtonPressed(&metal.buyButton, ButtonPressSource::CURSOR_BUTTON_0);
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        ASSERT_EQ(pending.Size(), 1);
        EXPECT_FLOAT_EQ(static_cast<ChangeMarketCommand*>(pending[0])->value, 0.0f);
        // The queue holds plain pointers, so the command is deleted before the list is cleared.
        delete pending[0];
        pending.Clear();
    }
    EXPECT_EQ(GetActionButtonAmounts(), nullptr) << "the screen takes its amounts with it";
    game.StopGlobalGame();
}

TEST(NPCScreenHUD, TheHUDOpensTheScreenAtTheAskedTab) {
    HeadlessGame game;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(5));
    game.CreateGlobalGamePlayers(2);
    // The HUD creates this child through the registered function, so it must be set before
    // Startup.
    HUD::SetChildMaker(HUD::ChildNPCScreen, &NPCScreen::Make);
    {
        ReportRecorder reports;  // no layout file is found
        WindowDefs defs;
        HUD hud;
        hud.Startup(defs);
        // The cast is unchecked and holds because the maker set above creates an NPCScreen for
        // this slot.
        auto* screen = static_cast<NPCScreen*>(hud.GetScreen(HUD::ChildNPCScreen));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->IsVisible());
        // The HUD's own tab names must open the matching tab whatever the order of the buttons.
        // The second call comes while the screen is already open and has to switch the tab.
        hud.ShowNPCScreen(IHUDFocusScreens::PirateTab);
        EXPECT_TRUE(screen->IsVisible());
        EXPECT_EQ(screen->GetTabWindow().GetActiveContentWindow(), &screen->GetPirateTab());
        hud.ShowNPCScreen(IHUDFocusScreens::MarketTab);
        EXPECT_EQ(screen->GetTabWindow().GetActiveContentWindow(), &screen->GetMarketTab());
        // Toggling an open screen closes it.
        hud.ToggleNPCScreen(1);
        EXPECT_FALSE(screen->IsVisible());
        hud.Shutdown(defs);
    }
    // The maker is kept outside the HUD object and would otherwise still be used by HUDs that
    // later tests create.
    HUD::SetChildMaker(HUD::ChildNPCScreen, nullptr);
    game.StopGlobalGame();
}


}  // namespace
}  // namespace Zorv::Testing
