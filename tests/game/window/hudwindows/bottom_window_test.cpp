// The bottom bar: its centred placement, the category buttons' underlay, events and clicks,
// the event entity under the pointer, and the definition's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/window_painter.h"
#include "game/player/game_event_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/game_event_window.h"
#include "game/player/hud_color.h"
#include "support/headless_game.h"
#include "support/player_look_files.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Drives a bottom bar without a screen: tests lay out its parts by hand, put events into a shared
// event list, click or paint, and then read the queued brushes or the changed selection. The four
// category buttons point at the fixture's own event list, so a ping added there is at once visible
// to clicking, painting and hovering. The painter is global and keeps what was painted until it is
// flushed, so SetUp and TearDown flush it, and a test that paints twice must flush in between.
// Events are declared before the bar, so the bar that points at them is destroyed first.
class BottomWindowTest : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddBrushes({"PingUnderlay", "PingButton"});
        bar.categoryButtonDef.categoryUnderlayBrushes[GameEventCategory::Ping].SetName(u"PingUnderlay");
        for (BottomGameEventCategoryButton* button : {&bar.pingEventsButton, &bar.productionEventsButton,
                                                      &bar.allianceEventsButton, &bar.threatEventsButton}) {
            button->events = &events;
        }
        bar.pingEventsButton.SetArea({100, 700, 140, 740});
        // Starts the test with an empty queue; otherwise brushes queued earlier would show up in
        // the exact lists that Painted is compared with.
        g_WindowPainter->Flush();
    }
    void TearDown() override { g_WindowPainter->Flush(); }
    // Appends a ping, so callers add them oldest first. The type id is 0 for all of them; the
    // instance number is what tells them apart in a selection.
    void AddPing(int instance, float time) {
        GameEvent event;
        event.id = 0;
        event.instanceId = instance;
        event.gameTime = time;
        events.categories[GameEventCategory::Ping].gameEvents.push_back(event);
    }
    // Lists the queued brushes in painting order, lowest layer first. It does not flush, so a
    // second call returns the same brushes plus whatever was painted since. An entry can be null.
    std::vector<Brush*> Painted() {
        std::vector<Brush*> brushes;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) brushes.push_back(g_WindowPainter->GetBrushInfo(i).brush);
        return brushes;
    }

    GameEventSystem events;
    BottomWindow bar;
};

// Stands in for the action system and notes the id and origin of each action instead of performing
// it, so a test can compare the whole sequence. It reports each one as handled.
class RecordingGridActions : public UserActionSystem {
public:
    bool HandleInputAction(int id, bool fromKey) override {
        handled.emplace_back(id, fromKey);
        return true;
    }
    std::vector<std::pair<int, bool>> handled;
};

// A click on the grid performs the action of the slot strictly under the pointer for the first
// or second button; a slot without that button's action, an edge, another button or the unused
// third row does nothing; every click counts as handled.
TEST_F(BottomWindowTest, AGridClickPerformsTheSlotsActionForItsButtonOnly) {
    UserInputGrid& grid = bar.gridWindow.userInputGrid;
    // Slots are addressed column first, then row: {1, 0} is the second slot of the top row, and
    // {0, 2} below lies in the third row.
    UserInputGrid::SlotInfo& left = grid.GetSlot({1, 0});
    left.area = {10, 10, 50, 50};
    left.button0Action = 101;
    UserInputGrid::SlotInfo& both = grid.GetSlot({2, 1});
    both.area = {60, 60, 100, 100};
    both.button0Action = 102;
    both.button1Action = 103;
    UserInputGrid::SlotInfo& unused = grid.GetSlot({0, 2});
    unused.area = {200, 200, 240, 240};
    unused.button0Action = 104;
    RecordingGridActions recording;
    // The grid reaches the action system through the global pointer, so it is swapped for the
    // recorder. The recorder lives on this stack frame, so the old pointer must be back before the
    // test returns. The loop uses EXPECT and not ASSERT for that reason: a failure there does not
    // skip the restore.
    UserActionSystem* previous = g_UserActionSystem;
    g_UserActionSystem = &recording;
    struct Case {
        Point point;
        int button;
    };
    // In order: inside the left slot with the first button (101); the same with the second, for
    // which that slot has no action; on its left edge x = 10; on its bottom edge y = 50; inside
    // the other slot with the second button (103); the same with a third button; inside the
    // third-row slot.
    const Case clicks[] = {{{30, 30}, 0}, {{30, 30}, 1}, {{10, 30}, 0}, {{30, 50}, 0},
                           {{80, 80}, 1}, {{80, 80}, 2}, {{220, 220}, 0}};
    for (const Case& c : clicks) EXPECT_TRUE(bar.gridWindow.OnCursorButtonClicked(c.point, c.button));
    g_UserActionSystem = previous;
    // Two of the seven clicks act. The false says that the action did not come from a key.
    const std::vector<std::pair<int, bool>> expected = {{101, false}, {103, false}};
    EXPECT_EQ(recording.handled, expected);
}

// Half the parent and half the size are each cut to whole pixels before subtracting: 1024 / 2 -
// 301 / 2 = 512 - 150 = 362, where halving the difference of 723 would give 361. The second parent
// is narrower than the bar: its centre is 200, so the left edge is 200 - 150 = 50, outside the
// parent, and is not clamped.
TEST_F(BottomWindowTest, TheBarIsCentredOnItsParentsBottomEdge) {
    EXPECT_EQ(CalculateBottomCenteredArea({301, 150}, {0, 0, 1024, 768}), (Rectangle{362, 618, 663, 768}));
    EXPECT_EQ(CalculateBottomCenteredArea({300, 150}, {100, 50, 301, 450}), (Rectangle{50, 300, 350, 450}));
}

TEST_F(BottomWindowTest, ACategoryWithoutEventsShowsItsUnderlayAndLeftClicksWalkOlderEventsAndWrap) {
    bar.pingEventsButton.Paint({0, 0});
    EXPECT_EQ(Painted(), std::vector<Brush*>{game.FindBrush("PingUnderlay")});

    AddPing(3, 1.0f);
    AddPing(5, 2.0f);
    AddPing(8, 3.0f);
    std::vector<int> selected;
    // With nothing selected the first click takes the newest event, 8. The next two step back to 5
    // and 3, and the fourth passes the oldest and starts again at 8.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(bar.pingEventsButton.OnCursorButtonClicked({120, 720}, 0));
        selected.push_back(events.categories[GameEventCategory::Ping].selection.instanceId);
    }
    EXPECT_EQ(selected, (std::vector<int>{8, 5, 3, 8}));
    // The other button walks the other way.
    EXPECT_TRUE(bar.pingEventsButton.OnCursorButtonClicked({120, 720}, 1));
    // The walk stood on 8, the newest, so a step towards newer events wraps round to 3, the
    // oldest.
    EXPECT_EQ(events.categories[GameEventCategory::Ping].selection.instanceId, 3);

    // Under the pointer the selected event shows at full strength.
    float fade = 0.0f;
    // The fade comes back through the second argument; it starts at 0 so that the 1 expected below
    // must have been written by the call.
    const GameEvent* shown = bar.pingEventsButton.GetShownEvent({120, 720}, fade);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->instanceId, 3);
    EXPECT_FLOAT_EQ(fade, 1.0f);
}

TEST_F(BottomWindowTest, TheHoveredEventEntityIsTheFocusOfTheButtonUnderThePointerOrItsUnseenWell) {
    game.AddSampleDefinition("PlanetA", "Planet.entity");
    game.AddSampleDefinition("FrigateA", "Frigate.entity");
    game.LoadRegistry();
    Entity* planet = game.Create("PlanetA");
    Entity* ship = game.Create("FrigateA");
    // The child part is what later puts the ship into the planet's well, so the test stops here if
    // the sample ship has none.
    ASSERT_NE(ship->GetIChildPtr(), nullptr);
    // The bar gets its area first and the button afterwards, so the button's rectangle is the one
    // given here whatever the bar does to its children when it is moved.
    bar.SetArea({0, 600, 1024, 768});
    bar.pingEventsButton.SetArea({100, 700, 140, 740});
    AddPing(1, 1.0f);
    events.categories[GameEventCategory::Ping].gameEvents[0].focusEntity = ship;
    EXPECT_EQ(bar.GetHoveredGameEventEntity({120, 720}), ship);
    // The right edge, x = 140, no longer belongs to the button. The next point is well inside the
    // bar but beyond this button, and finds no entity either.
    EXPECT_EQ(bar.GetHoveredGameEventEntity({140, 720}), nullptr);
    EXPECT_EQ(bar.GetHoveredGameEventEntity({200, 720}), nullptr);
    // In the well of a planet the main camera does not show, the planet is pointed at.
    ASSERT_FALSE(planet->GetIMeshPtr()->IsMeshShown(0));
    // With the planet as parent the same event under the same pointer answers with the planet
    // instead of the ship.
    ship->GetIChildPtr()->SetParent(planet);
    EXPECT_EQ(bar.GetHoveredGameEventEntity({120, 720}), planet);
    // Undoes the link and clears the event's focus, so neither the planet nor the event list still
    // refers to the ship when the fixture is torn down.
    ship->GetIChildPtr()->SetParent(nullptr);
    events.categories[GameEventCategory::Ping].gameEvents[0].focusEntity = nullptr;
}

// Without a sub-selected entity the picture is the local player's theme picture in its display
// colour; the newest event's portrait (the local player's own while an event names no player)
// fades over it as the event ages, and the picture fades back in.
TEST_F(BottomWindowTest, ThePictureIsThePlayersThemeAndAFreshEventsPortraitFadesOverIt) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(1, 0);
    game.AttachCommandSystem();
    Testing::PlayerLookFiles looks(game, 3);
    // Theme 1 and picture 2 have different numbers on purpose: a window that used one index for
    // the other would paint a brush that is not expected.
    Testing::PlayerLookFiles::Use(game.NormalPlayer(0), 1, 2);
    Brush* theme = Testing::PlayerLookFiles::Theme(PlayerThemeType::Picture, 1);
    Brush* portrait = Testing::PlayerLookFiles::Picture(PlayerPictureType::BottomBarPicture, 2);
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(portrait, nullptr);
    // The picture window takes the event list and both message times from this strip, which it
    // holds by plain pointer. The strip dies with the test while the bar lives on in the fixture,
    // hence the reset to null at the end.
    GameEventWindow strip;
    strip.events = &events;
    strip.definition.messageVisibleTime = 5.0f;
    strip.definition.messageFadeTime = 2.0f;
    bar.pictureWindow.gameEventWindow = &strip;
    bar.pictureWindow.SetArea({10, 610, 90, 690});
    ASSERT_NE(g_HUDColor, nullptr);
    const Color display = g_HUDColor->GetPlayerDisplayColor(0, 1.0f);

    // No event has been added yet, so the theme is painted alone, over the whole area and in the
    // unfaded display colour.
    bar.pictureWindow.Paint({0, 0});
    ASSERT_EQ(Painted(), std::vector<Brush*>{theme});
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).colour, display);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, (Rectangle{10, 610, 90, 690}));

    struct Case {
        int tick;
        float fade;
    };
    AddPing(1, 1.0f);
    // A hundred ticks make a second here, and the ping happened at 1.0. At tick 100 its age is 0,
    // so it shows fully. At tick 700 its age is 6 seconds, one second into the two-second fade,
    // which gives 0.5. At tick 800 its age is 7 and the fade is complete.
    for (const Case& c : {Case{100, 1.0f}, Case{700, 0.5f}, Case{800, 0.0f}}) {
        game.SetGameTick(c.tick);
        g_WindowPainter->Flush();
        bar.pictureWindow.Paint({0, 0});
        // Both brushes are queued at each of the three ages, even when one has an alpha of 0, so
        // the strength shows in the colours and not in the list.
        ASSERT_EQ(Painted(), (std::vector<Brush*>{theme, portrait})) << c.tick;
        // The two alphas are complementary: at tick 700 the theme has half its own alpha and the
        // portrait 0.5. The theme keeps its display colour's alpha as a factor, while the portrait
        // is untinted white.
        EXPECT_FLOAT_EQ(g_WindowPainter->GetBrushInfo(0).colour.a, display.a * (1.0f - c.fade)) << c.tick;
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(1).colour, Color(1.0f, 1.0f, 1.0f, c.fade)) << c.tick;
    }
    bar.pictureWindow.gameEventWindow = nullptr;
    g_WindowPainter->Flush();
}

// An event about another player (its focus action names that player) shows that player's
// portrait, on the bar's picture and on its category button; an event naming a player the game
// does not have shows the local player's on the picture and none on the button.
TEST_F(BottomWindowTest, AnEventAboutAPlayerShowsThatPlayersPortrait) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(2, 0);
    game.AttachCommandSystem();
    Testing::PlayerLookFiles looks(game, 3);
    // Both players share theme 0 and differ in their picture, 1 against 2, so the portrait alone
    // shows whose look was painted.
    Testing::PlayerLookFiles::Use(game.NormalPlayer(0), 0, 1);
    Testing::PlayerLookFiles::Use(game.NormalPlayer(1), 0, 2);
    Brush* local = Testing::PlayerLookFiles::Picture(PlayerPictureType::BottomBarPicture, 1);
    Brush* other = Testing::PlayerLookFiles::Picture(PlayerPictureType::BottomBarPicture, 2);
    Brush* otherSmall = Testing::PlayerLookFiles::Picture(PlayerPictureType::SmallScreenPicture, 2);
    Brush* theme = Testing::PlayerLookFiles::Theme(PlayerThemeType::Picture, 0);
    // If both pictures resolved to the same brush, the cases below could not tell the players
    // apart.
    ASSERT_NE(local, other);
    GameEventWindow strip;
    strip.events = &events;
    strip.definition.messageVisibleTime = 5.0f;
    strip.definition.messageFadeTime = 2.0f;
    bar.pictureWindow.gameEventWindow = &strip;
    bar.pictureWindow.SetArea({10, 610, 90, 690});
    AddPing(1, 1.0f);
    // Refers to the event inside the list, so changing its player in the loop changes what both
    // windows paint.
    GameEvent& event = events.categories[GameEventCategory::Ping].gameEvents[0];
    // The player index counts through this action type; the loop checks that GetPlayerIndex hands
    // it back.
    event.focusAction.type = GameEventFocusActionType::OpenPlayerWindow;
    // Player 1 exists. -1 names nobody, and 12 is beyond the two players of this game. For the
    // last two, the picture window falls back to the local portrait and the button paints none.
    const struct {
        int player;
        Brush* picture;
        std::vector<Brush*> button;
    } cases[] = {
        {1, other, {otherSmall}},
        {-1, local, {}},
        {12, local, {}},
    };
    // One second of game time, the moment of the ping, so its portrait is at full strength.
    game.SetGameTick(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        event.focusAction.playerIndex = c.player;
        // The event returns 12 as it stands, so it is the windows that have to cope with an index
        // that has no player.
        EXPECT_EQ(event.GetPlayerIndex(), c.player);
        g_WindowPainter->Flush();
        bar.pictureWindow.Paint({0, 0});
        EXPECT_EQ(Painted(), (std::vector<Brush*>{theme, c.picture}));
        // Drops the picture window's brushes so that they are not counted as the button's.
        g_WindowPainter->Flush();
        bar.pingEventsButton.Paint({0, 0});
        std::vector<Brush*> portraits;
        for (Brush* brush : Painted()) {
            // The button also paints its underlay and may queue null brushes; what is left after
            // removing those is the portrait.
            if (brush != nullptr && brush != game.FindBrush("PingUnderlay")) portraits.push_back(brush);
        }
        EXPECT_EQ(portraits, c.button);
    }
    bar.pictureWindow.gameEventWindow = nullptr;
    g_WindowPainter->Flush();
}

TEST_F(BottomWindowTest, TheDefinitionReadsItsChildrenInOrderAndIsNeverWritten) {
    // Shared body of the six plain buttons. The tab makes each line a member of the record named
    // on the line before it.
    const std::string button = "\tarea [ 0 , 0 , 9 , 9 ]\n\tonBrush \"On\"\n\toffBrush \"Off\"\n";
    // The keys must stand in the order in which the bar reads them, so a key added to the bar
    // needs its line at the same place here.
    std::string body = "size [ 700 , 160 ]\n";
    body += "userInputGridWindow\n\tarea [ 10 , 20 , 200 , 80 ]\n\tslotSize [ 38 , 38 ]\n\tslotGap [ 2 , 2 ]\n"
            "\tbarOffsetFromTop 30\n\tbarWidthModifier -4\n\tactionInProgressIconOffsetFromCenter [ 1 , 1 ]\n"
            "\tautoCastIconOffsetFromCenter [ 2 , 2 ]\n\tactionInProgressBrushAnimation \"ActionInProgressOverlay\"\n"
            "\tautoCastBrushAnimation \"AutoCastEnabledOverlay\"\n\tpassiveAbilityOverlay \"Passive\"\n";
    body += "pictureWindow\n\tarea [ 300 , 10 , 80 , 80 ]\n";
    for (const char* key : {"openEntityDetailsButton", "toggleScuttleButton", "pingButton", "increaseGameSpeedButton",
                            "decreaseGameSpeedButton", "toggleIsAutoPlaceModuleActiveButton"}) {
        body += std::string(key) + "\n" + button;
    }
    body += "entityInfoWindow\n\tarea [ 400 , 10 , 200 , 100 ]\n";
    body += "gameEventCategoryButtonDef\n\tcategoryUnderlayBrush-Default \"U0\"\n\tcategoryUnderlayBrush-Ping \"U1\"\n"
            "\tcategoryUnderlayBrush-Production \"U2\"\n\tcategoryUnderlayBrush-Alliance \"U3\"\n"
            "\tcategoryUnderlayBrush-Threat \"U4\"\n\tachievementIconArea [ 1 , 2 , 3 , 4 ]\n";
    for (const char* key : {"pingGameEventsButton", "productionGameEventsButton", "allianceGameEventsButton",
                            "threatGameEventsButton"}) {
        body += std::string(key) + "\n\tarea [ 600 , 10 , 30 , 30 ]\n";
    }
    // A fresh bar, so nothing set up by the fixture can pass for a value that was read.
    BottomWindow read;
    ASSERT_TRUE(Testing::ReadRecordFromText(read, body));
    EXPECT_EQ(read.size.height, 160);
    EXPECT_EQ(read.gridWindow.gridDef.slotSize.width, 38);
    EXPECT_EQ(std::u16string(read.gridWindow.gridDef.passiveAbilityOverlay.GetName()), u"Passive");
    EXPECT_EQ(read.pictureWindow.area.left, 300);
    EXPECT_EQ(std::u16string(read.autoPlaceModuleButton.onBrush.GetName()), u"On");
    // The underlays are indexed by category with the default one at 0, so the threat brush, fifth
    // in the text, is at 4.
    EXPECT_EQ(std::u16string(read.categoryButtonDef.categoryUnderlayBrushes[4].GetName()), u"U4");
    // This is the last record in the text; its value arrives only if the records before it were
    // consumed in step.
    EXPECT_EQ(read.threatEventsButton.area.left, 600);
    Testing::ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(read), "");
    EXPECT_EQ(Testing::TextOf(read.gridWindow), "");
    EXPECT_EQ(Testing::TextOf(read.categoryButtonDef), "");
    // One assert for each of the three attempts to write: the bar, its grid and the category
    // button definition. Each leaves the text empty.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv
