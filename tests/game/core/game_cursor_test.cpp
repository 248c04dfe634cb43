// Cursor buttons in the main view: clicks within the tolerance, band boxes and their minimum
// size, Shift's camera focus, windows that take the release, and the right button's cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_cursor.h"

namespace Zorv::Testing {
namespace {

// Plays the part of the windows, camera, selection and info cards around a GameCursor. A test sets
// the answers the cursor will get and then reads what it asked for. The calls list holds the hover
// steps in order, while events holds the kinds sent to the windows.
class RecordingCursorParts : public IGameCursorParts {
public:
    bool SendCursorEvent(int kind, Point, int) override {
        events.push_back(kind);
        // On kind 3 it calls back into the cursor, as a window does that finds one of its buttons
        // under the pointer. This happens while OnCursorQuery is still running.
        if (kind == 3 && pressButtonOnQuery != nullptr) pressButtonOnQuery->SetHoveredButton(buttonOnQuery);
        // The same answer goes to every kind, so a test that wants only the release taken sets the
        // flag after the press.
        return windowTakesEvents;
    }
    bool IsFrontEndScreenUp() const override { return frontEnd; }
    bool IsShiftDown() const override { return shift; }
    Entity* GetHoveredEntity() const override { return hovered; }
    bool IsCursorActionPending() const override { return false; }
    void HandleClick(int button, Point) override { clicks.push_back(button); }
    int GetBandBoxEntityCount() const override { return static_cast<int>(bandBox.size()); }
    // There is no range check, so the caller has to stay below GetBandBoxEntityCount.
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
    std::vector<std::string> calls;
    bool showInfoCards = true;
    bool sounds = true;
    Entity* carded = nullptr;
    int hoverSounds = 0;
    GameCursor* pressButtonOnQuery = nullptr;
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

TEST(GameCursor, AMoveOfFivePixelsIsAClickAndSixIsNot) {
    // The tolerance holds for each axis on its own: (5, 5) is about 7.1 pixels away and still a
    // click, while (6, 0) is nearer and is not.
    const struct {
        int dx, dy;
        bool click;
    } cases[] = {{0, 0, true}, {5, 5, true}, {-5, 5, true}, {6, 0, false}, {0, -6, false}};
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        Entity* hovered = reinterpret_cast<Entity*>(&parts);  // any non-null entity stands for one
        parts.hovered = hovered;
        GameCursor cursor;
        // Button 2 keeps band boxes out of this test, since button 0 starts one and button 1
        // cancels it.
        cursor.OnCursorDown(parts, 2, Point{100, 100});
        cursor.OnCursorUp(parts, 2, Point{100 + c.dx, 100 + c.dy});
        EXPECT_EQ(parts.clicks.size(), c.click ? 1u : 0u) << c.dx << " " << c.dy;
        // (-1, -1) marks that no press is held. The release restores it whether or not it counted
        // as a click.
        EXPECT_EQ(cursor.pressPositions[2], (Point{-1, -1}));
    }
}

TEST(GameCursor, ASmallBandBoxDoesNotSelectAndIsTakenAsAClick) {
    // Both sides must reach 3 pixels: 2 by 40 fails on its short side, while 3 by 3 is just
    // enough.
    const struct {
        int dx, dy;
        int selections;
    } cases[] = {{2, 40, 0}, {40, 2, 0}, {3, 3, 1}, {40, 40, 1}};
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        GameCursor cursor;
        cursor.OnCursorDown(parts, 0, Point{10, 10});
        // The box is on from the press itself, before any movement.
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
    // Only the first entry is a usable entity, so the expected focus can come from nowhere else.
    parts.bandBox = {first, nullptr};
    parts.shift = true;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{0, 0});
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.focused, first);
    // With Shift down the focus replaces the selection, though the box still counts as finished.
    EXPECT_EQ(parts.selections, 0);
    EXPECT_TRUE(cursor.isBandBoxJustFinished);
}

TEST(GameCursor, AWindowThatTakesTheReleaseKeepsThePressPosition) {
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 1, Point{7, 8});
    // Set after the press, which has to get past the windows for its position to be stored.
    parts.windowTakesEvents = true;
    cursor.OnCursorUp(parts, 1, Point{7, 8});
    EXPECT_TRUE(parts.clicks.empty());
    // The release never reached the view, so the position is not reset to (-1, -1). The button is
    // marked as up all the same.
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
    // A box of 50 by 50 would be large enough to select, so the missing selection is due to the
    // cancel alone.
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.selections, 0);
}

TEST(GameCursor, TheQueryClearsTheCardAsksTheWindowsThenShowsTheHoveredEntitysCard) {
    int dummy = 0;
    Entity* entity = reinterpret_cast<Entity*>(&dummy);  // any non-null entity stands for one
    // A card needs an info card setting that is on or Shift held down, and neither a window taking
    // the event nor a front end screen. Each of the last three rows breaks one of these
    // conditions.
    const struct {
        bool windowTakes, frontEnd, showInfoCards, shift;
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
        // Both kinds are sent even when the windows take the first, as the fourth case shows.
        EXPECT_EQ(parts.events, (std::vector<int>{2, 3}));
        ASSERT_FALSE(parts.calls.empty());
        EXPECT_EQ(parts.calls.front(), "clear");
        EXPECT_EQ(parts.carded, c.card ? entity : nullptr) << c.windowTakes << c.frontEnd << c.showInfoCards << c.shift;
        // The search is skipped only when a window takes the event; with a front end screen up it
        // still runs, but no card follows. The size check keeps the index in range.
        EXPECT_EQ(parts.calls.size() > 1 && parts.calls[1] == "find", !c.windowTakes);
    }

    // While a band box is dragged the windows are not asked.
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{10, 10});
    // Drops what the press itself sent, so only events from the query would show.
    parts.events.clear();
    cursor.OnCursorQuery(parts, Point{40, 40});
    EXPECT_TRUE(parts.events.empty());
    // The hovered entity is null here, so there is nothing to show a card for.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"clear", "find"}));
}

TEST(GameCursor, HoveringTheSameButtonOverSeveralFramesSoundsOnce) {
    RecordingCursorParts parts;
    GameCursor cursor;
    int first = 0, second = 0;
    parts.pressButtonOnQuery = &cursor;
    // A sound is due when the button differs from that of the frame before. The second button
    // sounds again after the null frame, since leaving it makes it new, and the last frame changes
    // button with sounds off, so the total stays 3.
    const struct {
        const void* button;
        bool sounds;
        int total;
    } frames[] = {{&first, true, 1}, {&first, true, 1}, {&first, true, 1}, {&second, true, 2},
                  {nullptr, true, 2}, {&second, true, 3}, {&first, false, 3}};
    for (const auto& f : frames) {
        parts.buttonOnQuery = f.button;
        parts.sounds = f.sounds;
        cursor.OnCursorQuery(parts, Point{5, 5});
        EXPECT_EQ(parts.hoverSounds, f.total);
        // Since the pointer is cleared after each query, the windows must set it again every frame
        // for a hover to last.
        EXPECT_EQ(cursor.hoveredButton, nullptr) << "cleared for the next frame";
    }
}

}  // namespace
}  // namespace Zorv::Testing
