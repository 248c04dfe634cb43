// Cursor buttons in the main view: clicks within the tolerance, band boxes and their minimum
// size, Shift's camera focus, windows that take the release, and the right button's cancel.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/game_cursor.h"

namespace Zorv::Testing {
namespace {

class RecordingCursorParts : public IGameCursorParts {
public:
    bool SendCursorEvent(int, Point, int) override { return windowTakesEvents; }
    bool IsFrontEndScreenUp() const override { return frontEnd; }
    bool IsShiftDown() const override { return shift; }
    Entity* GetHoveredEntity() const override { return hovered; }
    bool IsCursorActionPending() const override { return false; }
    void HandleClick(int button, Point) override { clicks.push_back(button); }
    int GetBandBoxEntityCount() const override { return static_cast<int>(bandBox.size()); }
    Entity* GetBandBoxEntity(int i) const override { return bandBox[i]; }
    void SelectBandBoxEntities() override { ++selections; }
    void FocusCamera(Entity* entity) override { focused = entity; }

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
    const struct {
        int dx, dy;
        bool click;
    } cases[] = {{0, 0, true}, {5, 5, true}, {-5, 5, true}, {6, 0, false}, {0, -6, false}};
    for (const auto& c : cases) {
        RecordingCursorParts parts;
        Entity* hovered = reinterpret_cast<Entity*>(&parts);  // any non-null entity stands for one
        parts.hovered = hovered;
        GameCursor cursor;
        cursor.OnCursorDown(parts, 2, Point{100, 100});
        cursor.OnCursorUp(parts, 2, Point{100 + c.dx, 100 + c.dy});
        EXPECT_EQ(parts.clicks.size(), c.click ? 1u : 0u) << c.dx << " " << c.dy;
        EXPECT_EQ(cursor.pressPositions[2], (Point{-1, -1}));
    }
}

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
    parts.bandBox = {first, nullptr};
    parts.shift = true;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 0, Point{0, 0});
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.focused, first);
    EXPECT_EQ(parts.selections, 0);
    EXPECT_TRUE(cursor.isBandBoxJustFinished);
}

TEST(GameCursor, AWindowThatTakesTheReleaseKeepsThePressPosition) {
    RecordingCursorParts parts;
    GameCursor cursor;
    cursor.OnCursorDown(parts, 1, Point{7, 8});
    parts.windowTakesEvents = true;
    cursor.OnCursorUp(parts, 1, Point{7, 8});
    EXPECT_TRUE(parts.clicks.empty());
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
    cursor.OnCursorUp(parts, 0, Point{50, 50});
    EXPECT_EQ(parts.selections, 0);
}

}  // namespace
}  // namespace Zorv::Testing
