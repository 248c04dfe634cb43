// Cursor buttons in the main view: clicks within the tolerance, band boxes and their minimum
// size, Shift's camera focus, windows that take the release, and the right button's cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/window/main_window.h"
#include "engine/window/window.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/session/game_cursor.h"
#include "game/userinput/user_interface.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/userinput/cursor.h"
#include "game/userinput/selection.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/screen_button.h"
#include "support/headless_game.h"
#include "support/recording_sounds.h"

namespace Zorv::Testing {
namespace {

// Stands in for the windows, the user interface, the camera and the sounds that a GameCursor talks
// to, so the cursor's decisions can be checked without a started game. A test sets the plain
// fields as the answers the cursor will get, drives presses, releases and queries, then reads what
// was recorded. The later fixture runs the same logic through the game's real parts, where the
// press positions and the band box also live in the user interface and must stay in step with it.
class RecordingCursorParts : public IGameCursorParts {
public:
    // Records the event even when it is about to be refused, so a test can tell a window that was
    // asked from one that was skipped. One answer serves for all kinds of event.
    bool SendCursorEvent(int kind, Point, int) override {
        events.push_back(kind);
        // Calls back into the cursor while its query is still running, just as a button under the
        // pointer does. The cursor must therefore read the hovered button after this event
        // returns, not before.
        if (kind == 3 && pressButtonOnQuery != nullptr) pressButtonOnQuery->SetHoveredButton(buttonOnQuery);
        return windowTakesEvents;
    }
    bool IsFrontEndScreenUp() const override { return frontEnd; }
    bool IsShiftDown() const override { return shift; }
    Entity* GetHoveredEntity() const override { return hovered; }
    // Fixed at false, which leaves a left press free to start a band box in these tests.
    bool IsCursorActionPending() const override { return false; }
    void HandleClick(int button, Point) override { clicks.push_back(button); }
    int GetBandBoxEntityCount() const override { return static_cast<int>(bandBox.size()); }
    // Indexes without a range check, so the cursor has to stay below GetBandBoxEntityCount. The
    // game's own part is more lenient and gives null past the end.
    Entity* GetBandBoxEntity(int i) const override { return bandBox[i]; }
    void SelectBandBoxEntities() override { ++selections; }
    void FocusCamera(Entity* entity) override { focused = entity; }
    void ClearHoverInfoCard() override { calls.push_back("clear"); }
    void FindHoveredEntity() override { calls.push_back("find"); }
    bool IsShowInfoCardsOn() const override { return showInfoCards; }
    void ShowEntityInfoCard(Entity* entity) override {
        calls.push_back("card");
        carded = entity;
    }
    bool AreInterfaceSoundsOn() const override { return sounds; }
    void PlayHoverSound() override { ++hoverSounds; }

    std::vector<int> events;
    // Keeps only the card steps ("clear", "find", "card") in the order they happen; clicks,
    // selections and sounds are counted apart so that they don't disturb that order.
    std::vector<std::string> calls;
    bool showInfoCards = true;
    bool sounds = true;
    Entity* carded = nullptr;
    int hoverSounds = 0;
    GameCursor* pressButtonOnQuery = nullptr;
    // Compared by address alone, so any object can play the button.
    const void* buttonOnQuery = nullptr;

    bool windowTakesEvents = false;
    bool frontEnd = false;
    bool shift = false;
    Entity* hovered = nullptr;
    std::vector<Entity*> bandBox;
    std::vector<int> clicks;
    int selections = 0;
    Entity* focused = nullptr;
};

// The tolerance holds for each axis by itself: a move of (5, 5) is still a click although its
// straight length is about 7.1, while (6, 0) is not. The sign doesn't matter, as (-5, 5) and (0,
// -6) show.
TEST(GameCursor, AMoveOfFivePixelsIsAClickAndSixIsNot) {
    const struct {
        int dx, dy;
        bool click;
    } cases[] = {{0, 0, true}, {5, 5, true}, {-5, 5, true}, {6, 0, false}, {0, -6, false}};
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        // Holds only as long as the cursor compares this pointer or passes it on; reading through
        // it would treat the fake's memory as an Entity.
        Entity* hovered = reinterpret_cast<Entity*>(&parts);  // any non-null entity stands for one
        parts.hovered = hovered;
        GameCursor cursor;
        cursor.OnCursorDown(parts, 2, Point{100, 100});
        cursor.OnCursorUp(parts, 2, Point{100 + c.dx, 100 + c.dy});
        EXPECT_EQ(parts.clicks.size(), c.click ? 1u : 0u) << c.dx << " " << c.dy;
        // The press position goes back to (-1, -1) whether or not the release counted as a click,
        // so a drag leaves nothing behind for the next press.
        EXPECT_EQ(cursor.pressPositions[2], (Point{-1, -1}));
    }
}

// Both sides must reach 3 pixels: (2, 40) selects nothing despite its length, while (3, 3) does
// select. That last box is also inside the five-pixel click tolerance, so the two limits overlap
// and the box size decides for the left button. The box holds no entities here, and the selection
// is still asked for.
TEST(GameCursor, ASmallBandBoxDoesNotSelectAndIsTakenAsAClick) {
    const struct {
        int dx, dy;
        int selections;
    } cases[] = {{2, 40, 0}, {40, 2, 0}, {3, 3, 1}, {40, 40, 1}};
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        GameCursor cursor;
        cursor.OnCursorDown(parts, 0, Point{10, 10});
        EXPECT_TRUE(cursor.isBandBoxOn);
        cursor.OnCursorUp(parts, 0, Point{10 + c.dx, 10 + c.dy});
        EXPECT_EQ(parts.selections, c.selections) << c.dx << " " << c.dy;
        if (c.selections == 1) {
            EXPECT_FALSE(cursor.isBandBoxOn);
        }
    }
}

TEST(GameCursor, ShiftFocusesTheCameraOnTheBandBoxsFirstEntity) {
    RecordingCursorParts parts;
    Entity* first = reinterpret_cast<Entity*>(&parts);
    // The null second entry shows that only index 0 is used for the focus.
    parts.bandBox = {first, nullptr};
    parts.shift = true;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{0, 0});
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.focused, first);
    // With Shift the focus takes the place of the selection instead of adding to it.
    EXPECT_EQ(parts.selections, 0);
    EXPECT_TRUE(cursor.isBandBoxJustFinished);
}

TEST(GameCursor, AWindowThatTakesTheReleaseKeepsThePressPosition) {
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 1, Point{7, 8});
    // Turned on only after the press, so the cursor has recorded (7, 8) itself and only the
    // release goes to a window.
    parts.windowTakesEvents = true;
    cursor.OnCursorUp(parts, 1, Point{7, 8});
    EXPECT_TRUE(parts.clicks.empty());
    // A taken release ends before the step that resets the position to (-1, -1), and no click
    // follows although the pointer didn't move. The button is marked as up all the same; otherwise
    // it would seem held after the window has taken the release.
    EXPECT_EQ(cursor.pressPositions[1], (Point{7, 8}));
    EXPECT_TRUE(cursor.isButtonUp[1]);
}

TEST(GameCursor, TheRightButtonCancelsAStartingBandBox) {
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{0, 0});
    ASSERT_TRUE(cursor.isBandBoxOn);
    cursor.OnCursorDown(parts, 1, Point{0, 0});
    EXPECT_FALSE(cursor.isBandBoxOn);
    // The 50 by 50 box would be large enough to select, so the zero count comes from the cancel
    // and not from the size limit.
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.selections, 0);
}

TEST(GameCursor, TheQueryClearsTheCardAsksTheWindowsThenShowsTheHoveredEntitysCard) {
    int dummy = 0;
    Entity* entity = reinterpret_cast<Entity*>(&dummy);  // any non-null entity stands for one
    const struct {
        bool windowTakes, frontEnd, showInfoCards, shift;
        // A card needs that no window took the query, that no front end screen is up, and that
        // either the setting or Shift is on. The second row has the setting off and Shift held,
        // and still gets its card.
        bool card;
    } cases[] = {
        {false, false, true, false, true},  {false, false, false, true, true}, {false, false, false, false, false},
        {true, false, true, false, false},  {false, true, true, false, false},
    };
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        parts.hovered = entity;
        parts.windowTakesEvents = c.windowTakes;
        parts.frontEnd = c.frontEnd;
        parts.showInfoCards = c.showInfoCards;
        parts.shift = c.shift;
        GameCursor cursor;
        cursor.OnCursorQuery(parts, Point{50, 50});
        EXPECT_EQ(parts.events, (std::vector<int>{2, 3}));
        // Stops the test here on an empty list, since front() on an empty vector is undefined.
        ASSERT_FALSE(parts.calls.empty());
        EXPECT_EQ(parts.calls.front(), "clear");
        EXPECT_EQ(parts.carded, c.card ? entity : nullptr) << c.windowTakes << c.frontEnd << c.showInfoCards << c.shift;
        // A window that takes the query also stops the search for a hovered entity, whereas a
        // front end screen stops only the card: in the last row "find" still runs.
        EXPECT_EQ(parts.calls.size() > 1 && parts.calls[1] == "find", !c.windowTakes);
    }

    // While a band box is dragged the windows are not asked.
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{10, 10});
    // Drops what the press itself sent, so the empty list below speaks for the query alone.
    parts.events.clear();
    cursor.OnCursorQuery(parts, Point{40, 40});
    EXPECT_TRUE(parts.events.empty());
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"clear", "find"}));
}

TEST(GameCursor, HoveringTheSameButtonOverSeveralFramesSoundsOnce) {
    RecordingCursorParts parts;
    GameCursor cursor;
    int first = 0, second = 0;
    parts.pressButtonOnQuery = &cursor;
    const struct {
        const void* button;
        bool sounds;
        // Running total of sounds, not the number per frame. The null frame adds nothing but makes
        // the cursor forget the last button, so returning to the second one sounds again (2 to 3).
        // In the last frame the button is new, but interface sounds are off and the total stays at
        // 3.
        int total;
    } frames[] = {{&first, true, 1}, {&first, true, 1}, {&first, true, 1}, {&second, true, 2},
                  {nullptr, true, 2}, {&second, true, 3}, {&first, false, 3}};
    for (const auto& f : frames) {
        parts.buttonOnQuery = f.button;
        parts.sounds = f.sounds;
        cursor.OnCursorQuery(parts, Point{5, 5});
        EXPECT_EQ(parts.hoverSounds, f.total);
        // The cursor has to remember the previous frame's button apart from this field. It is
        // emptied after each query, so a button that no longer reports itself counts as left.
        EXPECT_EQ(cursor.hoveredButton, nullptr) << "cleared for the next frame";
    }
}

// The game's own parts in a started game: the user interface's hovered entity and band box, the
// selection, the main window's tree and the detailed info card.
class GameCursorInGame : public testing::Test {
protected:
    // A window over the whole main view that takes every cursor query.
    class Cover : public Window {
    public:
        Cover() : Window(u"Cover") {}
        bool OnCursorOver(const Point&) override { return true; }
    };

    // Definitions are added before LoadRegistry reads them, and players are created once the
    // global game runs. The main window gets a fixed area so that the tests' coordinates don't
    // depend on its former size, which is kept for TearDown.
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(2);
        ui = GetUserInterface();
        ASSERT_NE(ui, nullptr);
        card = g_DetailedInfoCardWindow;
        ASSERT_NE(card, nullptr);
        mainArea = g_MainWindow->GetArea();
        g_MainWindow->SetArea(Rectangle{0, 0, 1000, 700});
    }
    void TearDown() override {
        // The cover is a member of the fixture and may still be in the tree when a test ends, so
        // it is taken out before it is destroyed.
        if (cover.GetParent() != nullptr) g_MainWindow->RemoveChild(&cover);
        g_MainWindow->SetArea(mainArea);
        // The user interface, the selection and the card keep pointers to entities, so they are
        // cleared while the game still runs, before StopGlobalGame.
        ui->SetEntityUnderCursor(nullptr);
        ui->m_pEntityUnderCursorDown = nullptr;
        ui->bandBoxedEntities.entities.Clear();
        g_Selection.SelectOnly(nullptr);
        card->ClearContext();
        game.StopGlobalGame();
        g_WindowPainter->Flush();
    }
    // Returns null if the definition can't be created, so callers check the result before use. An
    // entity without the player-owned interface is returned without an owner.
    Entity* Make(const char* definition, int owner) {
        Entity* entity = game.CreateInGlobalGame(definition);
        if (entity != nullptr && entity->GetIPlayerOwnedPtr() != nullptr) entity->GetIPlayerOwnedPtr()->playerOwnerIndex = owner;
        return entity;
    }

    HeadlessGame game;
    UserInterface* ui = nullptr;
    DetailedInfoCardWindow* card = nullptr;
    Rectangle mainArea;
    Cover cover;
    GameCursorParts parts;
};

TEST_F(GameCursorInGame, TheFramesQueryPicksAgainAndAWindowTakesThePointerFromTheCard) {
    Entity* frigate = Make("FrigateA", 0);
    ASSERT_NE(frigate, nullptr);
    // A card shown by an earlier frame, over an entity the pick no longer finds (camera 0 has
    // drawn nothing): the query forgets both, and shows no card.
    parts.ShowEntityInfoCard(frigate);
    ui->SetEntityUnderCursor(frigate);
    ui->m_pEntityUnderCursorForHUD = frigate;
    ASSERT_TRUE(parts.IsShowInfoCardsOn()) << "the setting's default";
    TheGame()->OnCursorQuery();
    EXPECT_EQ(ui->GetEntityUnderCursor(), nullptr) << "the user interface picked again";
    EXPECT_EQ(card->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    EXPECT_EQ(ui->m_pEntityUnderCursorForHUD, nullptr) << "the HUD's pointed entity is forgotten each frame";

    parts.ShowEntityInfoCard(frigate);
    g_MainWindow->AddChild(&cover);
    cover.SetArea(Rectangle{0, 0, 1000, 700});
    TheGame()->OnCursorQuery();
    EXPECT_EQ(card->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid) << "the window took the pointer";
    EXPECT_FALSE(card->IsVisible());
}

// A screen button under the pointer records itself while the windows take the query; the
// frame's cursor pass plays "BUTTONHOVER" the first frame only, and again once the pointer has
// left the button and come back.
TEST_F(GameCursorInGame, AScreenButtonUnderThePointerSoundsOnceUntilThePointerLeavesIt) {
    ASSERT_NE(g_Cursor, nullptr);
    RecordingSounds sounds(game, {u"BUTTONHOVER"});
    FixedIconAndTextScreenButton button(u"HoverButton", nullptr);
    g_MainWindow->AddChild(&button);
    button.SetArea(Rectangle{100, 100, 200, 140});
    const Point saved = g_Cursor->position;
    const struct {
        Point at;
        int heard;
    } frames[] = {{{150, 120}, 1}, {{150, 120}, 1}, {{160, 125}, 1}, {{500, 500}, 1}, {{150, 120}, 2}, {{151, 120}, 2}};
    for (const auto& f : frames) {
        g_Cursor->position = f.at;
        TheGame()->OnCursorQuery();
        const std::vector<std::u16string> names = sounds.Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), u"BUTTONHOVER"), f.heard) << f.at.x << "," << f.at.y;
    }
    g_Cursor->position = saved;
    // The button is a local object: it leaves the tree first, and one more query without it makes
    // the cursor forget its address before the button goes out of scope.
    g_MainWindow->RemoveChild(&button);
    TheGame()->OnCursorQuery();
}

TEST_F(GameCursorInGame, AFleetShowsItsShipsAsAGroupAndABandBoxReplacesTheSelection) {
    Entity* first = Make("FrigateA", 0);
    Entity* second = Make("FrigateA", 0);
    Entity* other = Make("FrigateA", 0);
    Entity* fleetEntity = Make("FleetA", 0);
    ASSERT_NE(fleetEntity, nullptr);
    IFleet* fleet = fleetEntity->GetIFleetPtr();
    ASSERT_NE(fleet, nullptr);
    fleet->AddShip(first);
    fleet->AddShip(second);
    parts.ShowEntityInfoCard(fleetEntity);
    EXPECT_EQ(card->GetContext().m_Type, DetailedInfoCardContext::Type::EntityGroup);
    EXPECT_EQ(card->GetContext().entities.Size(), fleet->GetShips().Size());
    // The frigate belongs to the fleet, yet asking for it directly gives its own card and not the
    // group's.
    parts.ShowEntityInfoCard(first);
    EXPECT_EQ(card->GetContext().m_Type, DetailedInfoCardContext::Type::Entity);
    parts.ClearHoverInfoCard();
    EXPECT_EQ(card->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);

    // Selected beforehand so that the band box can be seen to replace the selection: this ship
    // must drop out when the other two come in.
    g_Selection.SelectOnly(other);
    ui->bandBoxedEntities.entities.PushBack(second);
    ui->bandBoxedEntities.entities.PushBack(first);
    ASSERT_EQ(parts.GetBandBoxEntityCount(), 2);
    EXPECT_EQ(parts.GetBandBoxEntity(0), second);
    EXPECT_EQ(parts.GetBandBoxEntity(1), first);
    EXPECT_EQ(parts.GetBandBoxEntity(2), nullptr);
    parts.SelectBandBoxEntities();
    EXPECT_TRUE(g_Selection.IsSelected(first));
    EXPECT_TRUE(g_Selection.IsSelected(second));
    EXPECT_FALSE(g_Selection.IsSelected(other));
    fleet->SetShips(nullptr, Galaxy::EntityList(), false);
}

TEST_F(GameCursorInGame, ThePressesAndTheBandBoxAreSharedWithTheUserInterfaceWhichForgetsAReleasedEntity) {
    // Nothing hovered, no action pending: the left press starts a band box at the cursor.
    ASSERT_EQ(ui->m_PendingCursorAction.m_State, PendingCursorActionState::None);
    g_Game->OnCursorDown(0);
    EXPECT_TRUE(ui->m_IsBandBoxOn);
    EXPECT_EQ(ui->m_ButtonDownPositions[0], WindowServices::GetCursorPosition());
    g_Game->OnCursorUp(0);
    EXPECT_FALSE(ui->m_IsBandBoxOn) << "released where pressed: a click";
    EXPECT_EQ(ui->m_ButtonDownPositions[0], (Point{-1, -1}));

    Entity* frigate = Make("FrigateA", 0);
    ui->SetEntityUnderCursor(frigate);
    g_Game->OnCursorDown(1);
    EXPECT_EQ(ui->m_pEntityUnderCursorDown, frigate);
    // Only the notice is given; the frigate itself still exists. The user interface clears its
    // pointer, while the cursor still holds the entity from the press. The next release must take
    // over the user interface's null rather than write the old pointer back.
    ui->OnEntityReleased(frigate);
    ui->SetEntityUnderCursor(nullptr);
    g_Game->OnCursorUp(1);
    EXPECT_EQ(ui->m_pEntityUnderCursorDown, nullptr) << "the cursor took the user interface's forgetting";
    EXPECT_EQ(TheGame()->cursor.pressedEntity, nullptr);
}

// A window's button may end the game while it takes the press or the release (the escape
// menu's quit releases every entity): the entity pressed on earlier is forgotten by the user
// interface then, and the cursor does not hand it back.
TEST_F(GameCursorInGame, AnEntityReleasedWhileAWindowTakesTheButtonIsNotHandedBack) {
    // Takes both buttons' events over the whole view; releases on the press or on the release.
    class Releaser : public Window {
    public:
        Releaser(bool onPress_, std::function<void()> release_)
            : Window(u"Releaser"), onPress(onPress_), release(std::move(release_)) {}
        bool OnCursorButtonPressed(const Point&, int) override { return Run(onPress); }
        bool OnCursorButtonClicked(const Point&, int) override { return Run(!onPress); }
        // Runs the release once, on the chosen event, then drops it, so a later event can't
        // release the same entity twice. Both events are reported as taken either way.
        bool Run(bool now) {
            if (now && release) {
                release();
                release = nullptr;
            }
            return true;
        }
        bool onPress;
        std::function<void()> release;
    };
    for (const bool onPress : {true, false}) {
        SCOPED_TRACE(onPress ? "the press" : "the release");
        Entity* frigate = Make("FrigateA", 0);
        ASSERT_NE(frigate, nullptr);
        ui->SetEntityUnderCursor(frigate);
        g_Game->OnCursorDown(1);
        g_Game->OnCursorUp(1);
        // The stored entity outlasts the button's own release, and so is still there to go stale
        // when a window later ends the game.
        ASSERT_EQ(ui->m_pEntityUnderCursorDown, frigate) << "the press stored it";
        Releaser releaser(onPress, [this, frigate] {
            ui->SetEntityUnderCursor(nullptr);
            g_Game->GetGalaxy().ReleaseEntity(frigate);
            // Processed inside the button call, so the entity is already released when control
            // returns to the cursor, which must not keep a copy made before the windows were
            // asked.
            g_Game->GetGalaxy().ProcessReleasedEntities();
        });
        g_MainWindow->AddChild(&releaser);
        releaser.SetArea(Rectangle{0, 0, 1000, 700});
        g_Game->OnCursorDown(0);
        // In the second pass the entity isn't released until the button comes up, so the pointer
        // is checked at this point only for the press.
        if (onPress) {
            EXPECT_EQ(ui->m_pEntityUnderCursorDown, nullptr);
        }
        g_Game->OnCursorUp(0);
        g_MainWindow->RemoveChild(&releaser);
        EXPECT_EQ(ui->m_pEntityUnderCursorDown, nullptr);
        EXPECT_EQ(TheGame()->cursor.pressedEntity, nullptr);
    }
}

}  // namespace
}  // namespace Zorv::Testing
