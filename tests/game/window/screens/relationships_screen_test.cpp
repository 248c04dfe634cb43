// The relationships screen in a started game: a tab per occupied slot with a frame per other
// player, the tube colours, the relationship and diplomatic point texts, the click that opens
// the player screen and the read-only layout with its bounded frame list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_alliance.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/relationships_screen.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/layout_text.h"

namespace Zorv::Testing {
namespace {

// Builds the text of a tab layout, loads it into a relationships screen over a started six-slot
// game, and checks what the screen builds, paints and does when pressed or hovered. The text
// helpers feed the fixture, which occupies slots 0, 3 and 5 and makes player 3 the active one.
// Tests then change players, options or global objects, call Rebuild to get tabs, and read results
// from the shared window painter or info card window. Both of these outlive a single step, so they
// are flushed or cleared before each fresh look, and replaced globals are put back at the end.
std::string OtherFrame(int index) {
    return Nested("otherPlayerFrame",
                  Area("hoverArea", 100 * index, 300, 90, 90) + Area("portraitFrameArea", 0, 0, 90, 90) +
                      Area("portraitPictureArea", 0, 0, 90, 90) + Area("portraitDeadOverlayArea", 0, 0, 90, 90) +
                      "portraitUnderlay \"U" + std::to_string(index) + "\"\nportraitOverlay \"\"\n"
                      "portraitOverlayWhenDead \"\"\n" +
                      Area("iconArea", 0, 0, 10, 10) + Area("relationshipArea", 0, 70, 90, 20) +
                      "relationshipFont \"Label\"\n");
}

// Gives the layout of one tab with otherCount frames for other players. The frame count varies,
// but the tubes, their caps and the nine tube areas are written in full whatever otherCount is, so
// a test can tell whether reading carried on correctly past the frames.
std::string TabDefBody(int otherCount) {
    std::string body = Nested("currentPlayerFrame",
                              Area("hoverArea", 300, 0, 200, 200) + Area("portraitFrameArea", 0, 0, 200, 200) +
                                  Area("portraitPictureArea", 0, 0, 200, 200) +
                                  Area("portraitDeadOverlayArea", 0, 0, 200, 200) +
                                  Area("diplomaticPointsArea", 0, 150, 200, 20) +
                                  Area("diplomaticPointsLabelArea", 0, 170, 200, 20) +
                                  "portraitUnderlay \"\"\nportraitOverlay \"\"\nportraitOverlayWhenDead \"\"\n"
                                  "portraitBackdrop \"\"\n" +
                                  Area("portraitBackdropArea", 0, 0, 1, 1) + Area("iconArea", 0, 0, 1, 1) +
                                  Area("nameArea", 0, 0, 200, 20) +
                                  "nameFont \"Label\"\ndiplomacyPointsFont \"Label\"\ndiplomacyPointsLabelFont \"Label\"\n");
    // The count is written as asked and is followed by exactly that many frames, even above nine,
    // which is how the definition test produces a surplus frame.
    body += "otherPlayersCount " + std::to_string(otherCount) + "\n";
    for (int i = 0; i < otherCount; ++i) body += OtherFrame(i);
    for (const char* tube : {"leftUpTube", "rightUpTube", "sideTube", "leftDownTube", "rightDownTube", "downTube"}) {
        body += std::string(tube) + " \"\"\n";
    }
    for (const char* tube : {"leftUpTube", "rightUpTube", "sideTube", "leftDownTube", "rightDownTube", "downTube"}) {
        body += std::string(tube) + "Caps \"\"\n";
    }
    const char* numbers[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // Each area's left edge equals its index, so the ninth, at index 8, is recognised by a left of
    // 8.
    for (int i = 0; i < 9; ++i) body += Area(std::string("otherPlayer") + numbers[i] + "TubeArea", i, 0, 10, 10);
    return body + Area("legendArea", 0, 0, 100, 20) + "legendFont \"Label\"\n";
}

// Holds a running game and a hidden screen whose layout is loaded but whose tabs are not built
// yet. Each test calls Rebuild itself, after it has set up the players and brushes it needs.
class RelationshipsScreenTest : public testing::Test {
protected:
    void SetUp() override {
        savedStrings = g_StringSystem;
        g_StringSystem = nullptr;  // texts show their string ids
        game.AddPlayerDefinition();
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(17));
        game.CreateGlobalGamePlayers(6);
        PlayerSetup& setup = Players().playerSetup;
        // Closing every slot first leaves just the four set below in another state. AI and Human
        // count as occupied, Available does not, so players 0, 3 and 5 get tabs and player 1 gets
        // none.
        for (auto& slot : setup.slots) slot.status = PlayerSetupSlotStatus::Closed;
        setup.slots[0].status = PlayerSetupSlotStatus::AI;
        setup.slots[3].status = PlayerSetupSlotStatus::Human;
        setup.slots[5].status = PlayerSetupSlotStatus::Human;
        setup.slots[1].status = PlayerSetupSlotStatus::Available;
        Players().SetActivePlayerIndex(3);
        screen = std::make_unique<RelationshipsScreen>();
        // The layout must be loaded before a Rebuild, since the frames point at entries of this
        // definition. Nine frames are more than the two that three occupied slots need.
        ASSERT_TRUE(ReadRecordFromText(screen->GetTabDef(), TabDefBody(9)));
        screen->SetVisible(false);
        // Drops whatever setup left in the painter, so that the first PaintedTexts call sees the
        // test's own painting.
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        // The screen goes before the game is stopped, while the players its tabs stand for still
        // exist. The string system comes back last, so the teardown runs without one, as the setup
        // did.
        screen.reset();
        game.StopGlobalGame();
        g_WindowPainter->Flush();
        g_StringSystem = savedStrings;
    }
    static PlayerSystem& Players() { return *g_Game->GetPlayerSystem(); }
    static IPlayer& Player(int index) { return *Players().GetPlayer(index)->GetIPlayerPtr(); }
    // Sets the flags directly, without any offer or command. With both false, only a's side
    // towards b is set, which gives a one-sided offer. Nothing here clears a flag, so calls within
    // a test add up.
    static void Ally(int a, int b, int type, bool both = true) {
        Player(a).GetAlliance().GetAllianceStatus(b, type).isAllied = true;
        if (both) Player(b).GetAlliance().GetAllianceStatus(a, type).isAllied = true;
    }
    // Returns the texts gathered since the last Flush, in the order they were painted. A test that
    // paints twice without a Flush in between gets both sets.
    std::vector<std::u16string> PaintedTexts() {
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        return texts;
    }
    // Compares the raw components, because the tube colours go far above 1 and different values
    // can pack to the same ARGB number.
    static void ExpectColour(const Color& actual, const Color& expected, const char* what) {
        EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
        EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
        EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
        EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
    }

    ReportRecorder reports;
    HeadlessGame game;
    StringSystem* savedStrings = nullptr;
    std::unique_ptr<RelationshipsScreen> screen;
};

TEST_F(RelationshipsScreenTest, TabsAndFramesFollowTheOccupiedSlots) {
    screen->Rebuild();
    // The active player's tab comes first, then the others in slot order: 3, 0, 5.
    ASSERT_EQ(screen->GetTabCount(), 3);
    EXPECT_EQ(screen->GetTab(0)->GetPlayerIndex(), 3);
    EXPECT_EQ(screen->GetTab(1)->GetPlayerIndex(), 0);
    EXPECT_EQ(screen->GetTab(2)->GetPlayerIndex(), 5);
    EXPECT_EQ(screen->GetTabWindow().GetTabCount(), 3);
    // Player 0's tab leaves out player 0 and lists 3 and 5. Frames take their layout by position
    // in the list, not by player index, so player 5 uses entry 1.
    RelationshipTabContentWindow& zero = *screen->GetTab(1);
    ASSERT_EQ(zero.GetOtherPlayerFrameCount(), 2);
    EXPECT_EQ(zero.GetOtherPlayerFrame(0)->playerIndex, 3);
    EXPECT_EQ(zero.GetOtherPlayerFrame(1)->playerIndex, 5);
    EXPECT_EQ(zero.GetOtherPlayerFrame(0)->def, &screen->GetTabDef().otherPlayerFrames[0]);
    EXPECT_EQ(zero.GetOtherPlayerFrame(1)->def, &screen->GetTabDef().otherPlayerFrames[1]);
    EXPECT_EQ(std::u16string(zero.GetTabButtonText()), std::u16string(Player(0).name.CStr()));

    // Without an active player a Rebuild removes the existing tabs and builds none, both in the
    // screen's own list and in the tab window.
    Players().SetActivePlayerIndex(-1);
    screen->Rebuild();
    EXPECT_EQ(screen->GetTabCount(), 0);
    EXPECT_EQ(screen->GetTabWindow().GetTabCount(), 0);
    Players().SetActivePlayerIndex(3);
    screen->Rebuild();  // the destructor takes these down
}

// The tubes are painted opaque whatever the window's alpha: the HUD colours with their alpha
// scaled to 0..255 and the cease fire's (111, 133, 0, 255), which the painter's packing clamps
// to opaque yellow; the caps in (255, 255, 255, 255).
TEST_F(RelationshipsScreenTest, TubesShowPeaceBeforeCeaseFireAndNeedBothSides) {
    ASSERT_NE(g_HUDColor, nullptr);
    // The HUD colours are global and shared with other tests, so they are saved here and written
    // back at the end.
    const Color savedPositive = g_HUDColor->positive;
    const Color savedNegative = g_HUDColor->negative;
    // An alpha of 0.5 scales to 0.5 * 255 = 127.5, which packs to FF because anything above 1 is
    // clamped. Had the window's alpha of 0.5 been applied too, the result would be 63.75 and the
    // float comparison would fail.
    g_HUDColor->positive = Color(0.0f, 1.0f, 0.0f, 0.5f);
    g_HUDColor->negative = Color(1.0f, 0.0f, 0.0f, 0.5f);
    game.AddBrushes({"TubeLeftUp", "CapsLeftUp"});
    RelationshipTabContentWindowDef& def = screen->GetTabDef();
    // Index 0 belongs to the first other player, here player 0 on player 3's tab. Naming one tube
    // and one caps brush lets the lambda below pick out a single entry by its brush pointer.
    def.tubes[0].SetName(u"TubeLeftUp");
    def.tubeCaps[0].SetName(u"CapsLeftUp");
    screen->Rebuild();
    RelationshipTabContentWindow& own = *screen->GetTab(0);
    own.SetAlpha(0.5f);
    const Brush* tube = game.FindBrush("TubeLeftUp");
    const Brush* caps = game.FindBrush("CapsLeftUp");
    // The colours of the first other player's tube and caps as painted.
    const auto painted = [&](const Brush* brush) {
        // Flushing first means the count of one covers this PaintTubes call alone.
        g_WindowPainter->Flush();
        own.PaintTubes();
        std::vector<Color> colours;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            if (g_WindowPainter->GetBrushInfo(i).brush == brush) colours.push_back(g_WindowPainter->GetBrushInfo(i).colour);
        }
        EXPECT_EQ(colours.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty result must not be indexed.
        return colours.empty() ? Color() : colours[0];
    };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        Color colour;
        uint32_t argb;
    };
    // The order of the rows matters, as each adds to the alliances left by the ones before. The
    // second sets player 3's side only; the third completes the cease fire; the last adds the
    // treaty while the cease fire still holds, which is what proves that peace wins.
    const Case cases[] = {
        {"neither: negative", [] {}, Color(1.0f, 0.0f, 0.0f, 127.5f), 0xFFFF0000u},
        {"an offer one way counts as neither", [] { Ally(3, 0, AllianceType::CeaseFire, false); },
         Color(1.0f, 0.0f, 0.0f, 127.5f), 0xFFFF0000u},
        {"cease fire", [] { Ally(3, 0, AllianceType::CeaseFire); }, Color(111.0f, 133.0f, 0.0f, 255.0f), 0xFFFFFF00u},
        {"the peace treaty wins", [] { Ally(3, 0, AllianceType::PeaceTreaty); }, Color(0.0f, 1.0f, 0.0f, 127.5f),
         0xFF00FF00u},
    };
    for (const Case& c : cases) {
        c.setUp();
        const Color colour = painted(tube);
        ExpectColour(colour, c.colour, c.what);
        // The packed value shows what reaches the screen, while the floats above catch what
        // clamping hides: 111 and 133 both become FF, so the cease fire appears as FFFFFF00.
        EXPECT_EQ(colour.ToARGB(), c.argb) << c.what;
        const Color capsColour = painted(caps);
        ExpectColour(capsColour, Color(255.0f, 255.0f, 255.0f, 255.0f), c.what);
        EXPECT_EQ(capsColour.ToARGB(), 0xFFFFFFFFu) << c.what;
    }
    g_HUDColor->positive = savedPositive;
    g_HUDColor->negative = savedNegative;
    g_WindowPainter->Flush();
}

TEST_F(RelationshipsScreenTest, FramesShowTheRelationshipAndThePointsOnlyWithDiplomaticVictory) {
    // The players' diplomacy AIs are pointed at this local object, so it must be detached from
    // them before the test returns.
    PlayerDiplomacyAIDef aiDef;
    aiDef.maxRelationship = 20.0f;
    aiDef.diplomaticVictoryForPlayerCount[1] = 300.0f;  // three occupied slots
    Player(5).GetDiplomacyAI().SetDefinition(&aiDef);
    Player(3).GetDiplomacyAI().SetDefinition(&aiDef);
    Player(5).GetDiplomacyAI().SetPlayerCount(10);
    // This is player 5's record about player 3, not the reverse. Player 5's frame on player 3's
    // tab shows how 5 regards 3.
    auto* info = Player(5).GetDiplomacyAI().GetPlayerInfo(3);
    ASSERT_NE(info, nullptr);
    // This is the one modifier the test sets. Its 12.5 lies below the maximum of 20 and is shown
    // with two decimals as "12.50".
    info->relationshipMods[RelationshipModType::Aggressiveness] = 12.5f;
    // A copy, not a reference, so that the loop after the paint can notice a modifier changed by
    // painting.
    const auto modsBefore = info->relationshipMods;
    screen->Rebuild();
    RelationshipTabContentWindow& own = *screen->GetTab(0);
    ASSERT_EQ(own.GetOtherPlayerFrameCount(), 2);
    OtherPlayerRelationshipFrame& five = *own.GetOtherPlayerFrame(1);
    ASSERT_EQ(five.playerIndex, 5);
    five.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{u"12.50"});
    for (int k = 0; k < RelationshipModType::Count; ++k) {
        EXPECT_EQ(info->relationshipMods[k], modsBefore[k]) << k << ": a paint changes nothing";
    }
    g_WindowPainter->Flush();

    Player(3).GetDiplomacyAI().diplomaticPoints = 120.0f;
    // The galaxy hands out its setup as const, so the cast is what lets the test switch the option
    // in the live game.
    GalaxySetup& setup = const_cast<GalaxySetup&>(g_Game->GetGalaxy().GetGalaxySetup());
    setup.gameOptions.diplomaticVictoryEnabled = false;
    own.GetCurrentPlayerFrame().Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{Player(3).name.CStr()});
    g_WindowPainter->Flush();
    // There is no Rebuild between the two paints, so the frame has to look at the option each time
    // it paints. With it off, only the name appears.
    setup.gameOptions.diplomaticVictoryEnabled = true;
    own.GetCurrentPlayerFrame().Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), (std::vector<std::u16string>{Player(3).name.CStr(),
                                                           u"IDS_RELATIONSHIPSCREEN_DIPLOMATICVICTORYPOINTS",
                                                           u"IDS_DIPLOMACYPOINTS_LABEL"}))
        << "the id has no placeholders to fill";
    setup.gameOptions.diplomaticVictoryEnabled = false;
    // Detaches aiDef from both players before it goes out of scope; the players live on until
    // TearDown.
    Player(5).GetDiplomacyAI().SetDefinition(nullptr);
    Player(3).GetDiplomacyAI().SetDefinition(nullptr);
    g_WindowPainter->Flush();
}

// The diplomatic points line is the string table's format filled with the two real numbers,
// never a format of its own; a negative relationship shows with its sign.
TEST_F(RelationshipsScreenTest, ThePointsLineIsTheTablesFormatAndARelationshipKeepsItsSign) {
    // The fixture runs without a string system, which would show the bare ids, so this test brings
    // the real one back.
    g_StringSystem = savedStrings;
    ASSERT_NE(g_StringSystem, nullptr);
    const bool wereStarted = g_StringSystem->HasStartedUp();
    // A running system is shut down first so that the StartUp below reads the table written here.
    // The earlier state is remembered for the end of the test.
    if (wereStarted) g_StringSystem->ShutDown();
    game.WriteDataFile("String/English.str",
                       "TXT\nNumStrings 2\nStringInfo\n\tID \"IDS_RELATIONSHIPSCREEN_DIPLOMATICVICTORYPOINTS\"\n"
                       "\tValue \"%.1f of %.1f\"\nStringInfo\n\tID \"IDS_DIPLOMACYPOINTS_LABEL\"\n"
                       "\tValue \"Diplomatic points\"\n");
    ASSERT_TRUE(g_StringSystem->StartUp());

    PlayerDiplomacyAIDef aiDef;
    aiDef.maxRelationship = 20.0f;
    aiDef.diplomaticVictoryForPlayerCount[1] = 300.0f;  // three occupied slots
    Player(3).GetDiplomacyAI().SetDefinition(&aiDef);
    Player(5).GetDiplomacyAI().SetDefinition(&aiDef);
    Player(5).GetDiplomacyAI().SetPlayerCount(10);
    // The table's "%.1f of %.1f" takes the player's points and then the points needed for three
    // occupied slots: 120.5 and 300 give "120.5 of 300.0".
    Player(3).GetDiplomacyAI().diplomaticPoints = 120.5f;
    auto* info = Player(5).GetDiplomacyAI().GetPlayerInfo(3);
    ASSERT_NE(info, nullptr);
    info->relationshipMods[RelationshipModType::Aggressiveness] = -7.25f;
    GalaxySetup& setup = const_cast<GalaxySetup&>(g_Game->GetGalaxy().GetGalaxySetup());
    setup.gameOptions.diplomaticVictoryEnabled = true;
    screen->Rebuild();
    RelationshipTabContentWindow& own = *screen->GetTab(0);
    g_WindowPainter->Flush();
    own.GetCurrentPlayerFrame().Paint({0, 0});
    const std::vector<std::u16string> texts = PaintedTexts();
    // Searches the list instead of comparing it whole, since the same frame paints the player's
    // name as well.
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"120.5 of 300.0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Diplomatic points"), texts.end());
    g_WindowPainter->Flush();
    OtherPlayerRelationshipFrame& five = *own.GetOtherPlayerFrame(1);
    ASSERT_EQ(five.playerIndex, 5);
    five.Paint({0, 0});
    EXPECT_EQ(PaintedTexts(), std::vector<std::u16string>{u"-7.25"});

    setup.gameOptions.diplomaticVictoryEnabled = false;
    Player(5).GetDiplomacyAI().SetDefinition(nullptr);
    Player(3).GetDiplomacyAI().SetDefinition(nullptr);
    g_WindowPainter->Flush();
    // Unloads the test's table, restarts the system only if it was running before, and returns to
    // the null pointer the fixture set. TearDown then reinstates the saved pointer.
    g_StringSystem->ShutDown();
    if (wereStarted) g_StringSystem->StartUp();
    g_StringSystem = nullptr;
}

// Resting on another player's frame explains how that player regards the tab's player; the
// tab player's own frame explains its diplomatic points, and only with diplomatic victory on.
TEST_F(RelationshipsScreenTest, FramesExplainTheRelationshipAndThePointsWithTheTabsCard) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    GalaxySetup& setup = const_cast<GalaxySetup&>(g_Game->GetGalaxy().GetGalaxySetup());
    setup.gameOptions.diplomaticVictoryEnabled = false;
    screen->Rebuild();
    RelationshipTabContentWindow& zero = *screen->GetTab(1);
    ASSERT_EQ(zero.GetPlayerIndex(), 0);
    OtherPlayerRelationshipFrame& five = *zero.GetOtherPlayerFrame(1);
    ASSERT_EQ(five.playerIndex, 5);

    g_DetailedInfoCardWindow->ClearContext();
    // A leftover value on purpose: the -1 expected below can only come from the hover resetting
    // the card before filling it.
    zero.infoCard.resource = 2;
    EXPECT_TRUE(five.OnCursorOver({0, 0}));
    const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Callback);
    EXPECT_EQ(shown.callback, &zero.infoCard);
    EXPECT_EQ(zero.infoCard.kind, PlayerScreenInfoCard::Kind::Relationship);
    // The card's player is the one holding the opinion, 5, and the perspective is the tab's
    // player, 0. Swapping them would explain the relationship in the wrong direction.
    EXPECT_EQ(zero.infoCard.player, Players().GetPlayer(5));
    EXPECT_EQ(zero.infoCard.perspectivePlayerIndex, 0);
    EXPECT_EQ(zero.infoCard.resource, -1) << "reset first";

    struct Case {
        bool diplomaticVictory;
        bool shown;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.diplomaticVictory);
        setup.gameOptions.diplomaticVictoryEnabled = c.diplomaticVictory;
        g_DetailedInfoCardWindow->ClearContext();
        // Without this reset the first case would still see the Relationship card of the hover
        // above, and kind would not be -1. The hover returns true in both cases, so the return
        // value does not tell whether a card was shown.
        zero.infoCard.Reset();
        EXPECT_TRUE(zero.GetCurrentPlayerFrame().OnCursorOver({0, 0}));
        EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type == DetailedInfoCardContext::Type::Callback, c.shown);
        EXPECT_EQ(zero.infoCard.kind, c.shown ? PlayerScreenInfoCard::Kind::DiplomaticPoints : -1);
        EXPECT_EQ(zero.infoCard.player, c.shown ? Players().GetPlayer(0) : nullptr);
        EXPECT_EQ(zero.infoCard.perspectivePlayerIndex, c.shown ? 0 : -1);
    }
    setup.gameOptions.diplomaticVictoryEnabled = false;
    // The window's context points at an info card owned by the tab, so it is cleared before the
    // screen is destroyed.
    g_DetailedInfoCardWindow->ClearContext();
}

// A tab that calls for attention stops doing so once it is chosen or left.
TEST_F(RelationshipsScreenTest, ChoosingOrLeavingATabClearsItsCallForAttention) {
    screen->Rebuild();
    RelationshipTabContentWindow& own = *screen->GetTab(0);
    RelationshipTabContentWindow& zero = *screen->GetTab(1);
    // Selected before the flags are set, because choosing a tab clears its flag. The later switch
    // to zero then leaves one tab and chooses the other in a single step, covering both ways.
    screen->GetTabWindow().SelectTab(&own);
    zero.SetNeedsAttention(true);
    own.SetNeedsAttention(true);
    screen->GetTabWindow().SelectTab(&zero);
    EXPECT_FALSE(zero.NeedsAttention()) << "chosen";
    EXPECT_FALSE(own.NeedsAttention()) << "left";
}

// A tab that calls for attention marks its tab button with the player-tab attention frames.
TEST_F(RelationshipsScreenTest, ATabCallingForAttentionMarksItsButton) {
    // A local system with a single frame, so the painted brush is frame 0 whatever the time is.
    BrushAnimationSystem animations;
    const int type = BrushAnimationType::PlayerTabButtonAttentionIndicator;
    animations.infos[type].numFrames = 1;
    animations.infos[type].framesPerSecond = 1;
    animations.frameBrushes[type].resize(1);
    // The current system is kept to be put back, since the global pointer would otherwise outlive
    // the local object.
    BrushAnimationSystem* previous = GetBrushAnimationSystem();
    SetBrushAnimationSystem(&animations);
    screen->Rebuild();
    RelationshipTabContentWindow& zero = *screen->GetTab(1);
    const Rectangle button{10, 20, 110, 50};
    for (bool attention : {false, true}) {
        SCOPED_TRACE(attention);
        zero.SetNeedsAttention(attention);
        g_WindowPainter->Flush();
        // The indicator is painted over the very rectangle passed in, and nothing is painted while
        // the flag is off.
        zero.PaintTabIndicator(button);
        ASSERT_EQ(g_WindowPainter->GetBrushCount(), attention ? 1 : 0);
        if (attention) {
            const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(0);
            EXPECT_EQ(info.brush, &animations.frameBrushes[type][0]);
            EXPECT_EQ(info.area, button);
        }
    }
    // The painter's entry points at a brush owned by the local system, so it is dropped before
    // that system is destroyed.
    g_WindowPainter->Flush();
    SetBrushAnimationSystem(previous);
}

TEST_F(RelationshipsScreenTest, AClickOnAFrameOpensThatPlayersTabOfThePlayerScreen) {
    // The makers have to be registered before Startup for the HUD to have these two screens as
    // children.
    HUD::SetChildMaker(HUD::ChildPlayerScreen, &PlayerScreen::Make);
    HUD::SetChildMaker(HUD::ChildRelationshipsScreen, &RelationshipsScreen::Make);
    {
        WindowDefs defs;
        HUD hud;
        HUD* previous = g_HUD;
        // The global HUD is this local one for the length of the block. It is shut down first, and
        // the old pointer is restored before the local object goes away.
        g_HUD = &hud;
        hud.Startup(defs);
        // Builds the tabs of the HUD's screens; the three tabs checked below appear without a
        // direct Rebuild by the test.
        hud.RebuildPlayerScreens();
        auto* relationships = static_cast<RelationshipsScreen*>(hud.GetScreen(HUD::ChildRelationshipsScreen));
        auto* players = static_cast<PlayerScreen*>(hud.GetScreen(HUD::ChildPlayerScreen));
        ASSERT_NE(relationships, nullptr);
        ASSERT_EQ(relationships->GetTabCount(), 3);
        // The argument is a player index, not a tab position: player 0 has the second tab, so tab
        // 1 must become active.
        hud.ShowRelationshipsScreen(0);
        EXPECT_TRUE(relationships->IsVisible());
        EXPECT_EQ(relationships->GetTabWindow().GetActiveContentWindow(), relationships->GetTab(1));
        OtherPlayerRelationshipFrame& five = *relationships->GetTab(1)->GetOtherPlayerFrame(1);
        // Pressing player 5's frame on player 0's tab hides this screen and opens the player
        // screen at player 5's tab. That tab is looked up by player, as positions follow the
        // active player.
        five.OnScreenButtonPressed(&five, ButtonPressSource::CURSOR_BUTTON_0);
        EXPECT_FALSE(relationships->IsVisible());
        EXPECT_TRUE(players->IsVisible());
        EXPECT_EQ(players->GetTabWindow().GetActiveContentWindow(), players->FindTab(5));
        hud.Shutdown(defs);
        g_HUD = previous;
    }
    // Makers are set on the HUD class, not on an object, so they would stay in place for later
    // tests.
    HUD::SetChildMaker(HUD::ChildPlayerScreen, nullptr);
    HUD::SetChildMaker(HUD::ChildRelationshipsScreen, nullptr);
}

// Needs no started game, as the definition can be read and inspected without building tabs.
TEST(RelationshipsScreenDefinition, ReadsInFileOrderKeepsNineFramesAndNeverWrites) {
    ReportRecorder reports;
    {
        RelationshipsScreen screen;
        ASSERT_TRUE(ReadRecordFromText(screen.GetTabDef(), TabDefBody(3)));
        EXPECT_TRUE(reports.Errors().empty());
        const RelationshipTabContentWindowDef& def = screen.GetTabDef();
        EXPECT_EQ(def.otherPlayerFrameCount, 3);
        // The text gives left, top, width and height, while the rectangle holds edges: 0, 170,
        // 200, 20 becomes right 200 and bottom 170 + 20 = 190.
        EXPECT_EQ(def.currentPlayerFrame.diplomaticPointsLabelArea, (Rectangle{0, 170, 200, 190}));
        EXPECT_EQ(def.otherPlayerFrames[2].hoverArea.left, 200);
        EXPECT_EQ(std::u16string(def.otherPlayerFrames[2].portraitUnderlay.GetName()), u"U2");
        EXPECT_EQ(def.tubeAreas[8].left, 8);
        EXPECT_EQ(def.legendArea, (Rectangle{0, 0, 100, 20}));
    }
    {
        RelationshipsScreen screen;
        reports.Clear();
        // One frame above the limit. The read still succeeds and reports a single error, and the
        // count is cut from 10 to 9, so the last frame kept is the one at index 8, with underlay
        // "U8".
        ASSERT_TRUE(ReadRecordFromText(screen.GetTabDef(), TabDefBody(10)));
        ASSERT_EQ(reports.Errors().size(), 1u);
        EXPECT_EQ(reports.Errors()[0],
                  u"otherPlayersCount exceeds the maximum allowed. 10 requested but only 9 allowed. If a larger number "
                  u"is needed bug a programmer!\n");
        const RelationshipTabContentWindowDef& def = screen.GetTabDef();
        EXPECT_EQ(def.otherPlayerFrameCount, 9);
        EXPECT_EQ(std::u16string(def.otherPlayerFrames[8].portraitUnderlay.GetName()), u"U8");
        EXPECT_EQ(def.tubeAreas[8].left, 8) << "the keys after the surplus frame are still read";

        reports.Clear();
        // Writing is not supported for these types: the screen, the tab definition and the current
        // player's frame each raise one assert, which makes three.
        WriteRecordFile(false, [&](Archive& a) {
            screen.WriteContents(a);
            screen.GetTabDef().WriteContents(a);
            screen.GetTabDef().currentPlayerFrame.WriteContents(a);
        });
        EXPECT_EQ(reports.CountAsserts(u"false"), 3);
    }
}

}  // namespace
}  // namespace Zorv::Testing
