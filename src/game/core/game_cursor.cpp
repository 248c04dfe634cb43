/*
 * Turns button presses, releases and cursor queries into window events, band-box selection, clicks
 * and hover feedback. Windows are offered an event first, except for a release that completes a
 * band box. OnCursorDown records the press position and may start a box; OnCursorUp compares the
 * release with that position to choose between box and click. Everything outside this state is
 * reached through IGameCursorParts.
 */
#include "game/core/game_cursor.h"

#include <cstdlib>

#include "engine/debug/assert.h"

namespace Zorv {

namespace {
// These values must agree with CursorEventKind, against which the user interface's parts compare
// them.
constexpr int kCursorUpEvent = 0;
constexpr int kCursorDownEvent = 1;
constexpr int kPreCursorQueryEvent = 2;
constexpr int kCursorQueryEvent = 3;
const Point kNotPressed{-1, -1};
}  // namespace

GameCursor::GameCursor() {
    for (bool& up : isButtonUp) up = true;
    for (Point& p : pressPositions) p = kNotPressed;
}

// The drag must exceed the minimum on both axes, so a long but flat drag is no box yet.
bool GameCursor::IsBandBoxActive(Point position) const {
    if (!isBandBoxOn) return false;
    const Point start = pressPositions[0];
    return std::abs(position.x - start.x) > kMinBandBoxSize && std::abs(position.y - start.y) > kMinBandBoxSize;
}

void GameCursor::OnCursorDown(IGameCursorParts& parts, int button, Point position) {
    ZV_ASSERT_MSG(button >= 0 && button < kButtonCount, u"i < MAX_SIZE");
    if (button < 0 || button >= kButtonCount) return;
    isButtonUp[button] = false;
    // A press taken by a window returns before the press position is recorded or a band box
    // begins.
    if (parts.SendCursorEvent(kCursorDownEvent, position, button)) return;
    pressedEntity = nullptr;
    if (!parts.IsFrontEndScreenUp()) {
        pressedEntity = parts.GetHoveredEntity();
        // A box starts only on empty space with no action waiting for a target. Pressing button 1
        // while button 0 is held cancels it.
        if (button == 0 && pressedEntity == nullptr && isButtonUp[1] && !parts.IsCursorActionPending()) {
            isBandBoxOn = true;
        } else if (button == 1 && !isButtonUp[0]) {
            isBandBoxOn = false;
            pressedEntity = nullptr;
        }
    }
    pressPositions[button] = position;
}

void GameCursor::OnCursorUp(IGameCursorParts& parts, int button, Point position) {
    ZV_ASSERT_MSG(button >= 0 && button < kButtonCount, u"i < MAX_SIZE");
    if (button < 0 || button >= kButtonCount) return;
    isButtonUp[button] = true;
    const bool frontEnd = parts.IsFrontEndScreenUp();
    if (!frontEnd && button == 0 && IsBandBoxActive(position)) {
        isBandBoxOn = false;
        isBandBoxJustFinished = true;
        if (parts.IsShiftDown()) {
            if (parts.GetBandBoxEntityCount() > 0) parts.FocusCamera(parts.GetBandBoxEntity(0));
        } else {
            parts.SelectBandBoxEntities();
        }
    } else if (parts.SendCursorEvent(kCursorUpEvent, position, button)) {
        return;
    }
    if (!frontEnd) {
        const Point press = pressPositions[button];
        if (std::abs(press.x - position.x) <= kClickTolerance && std::abs(press.y - position.y) <= kClickTolerance) {
            parts.HandleClick(button, position);
            // A release this close to its press was a click, so the box begun by the press is
            // dropped.
            if (button == 0) isBandBoxOn = isBandBoxJustFinished = false;
        }
    }
    pressPositions[button] = kNotPressed;
}

void GameCursor::OnCursorQuery(IGameCursorParts& parts, Point position) {
    parts.ClearHoverInfoCard();
    bool handled = false;
    if (!IsBandBoxActive(position)) {
        parts.SendCursorEvent(kPreCursorQueryEvent, position, 0);
        handled = parts.SendCursorEvent(kCursorQueryEvent, position, 0);
    }
    if (!handled) {
        parts.FindHoveredEntity();
        Entity* hovered = parts.GetHoveredEntity();
        if (!parts.IsFrontEndScreenUp() && hovered != nullptr && (parts.IsShowInfoCardsOn() || parts.IsShiftDown())) {
            parts.ShowEntityInfoCard(hovered);
        }
    }
    // The sound plays on a change only: the same button in two successive queries sounds once, but
    // after a query without a button it sounds again.
    if (hoveredButton != nullptr && hoveredButton != previousHoveredButton && parts.AreInterfaceSoundsOn()) {
        parts.PlayHoverSound();
    }
    previousHoveredButton = hoveredButton;
    // Cleared after each query, so a button must be set again before the next one to remain
    // hovered.
    hoveredButton = nullptr;
}

}  // namespace Zorv
