// The engine scroll bar: an integer range, a page and a position, changed with the two
// arrows, the track, a draggable thumb, the wheel, the keyboard and the gamepad. Its callback
// is told after every change. The look is the game layer's.
#pragma once

#include <cstdint>

#include "engine/window/window.h"

namespace Zorv {

class ScrollBar;

class ScrollBarCallback {
public:
    virtual void OnScrollBarChanged(ScrollBar* scrollBar) = 0;

protected:
    ~ScrollBarCallback() = default;
};

struct ScrollBarPart {
    enum Enum : int { None = -1, BeginArrow = 0, EndArrow, Thumb, TrackBeforeThumb, TrackAfterThumb };
};

class ScrollBar : public Window {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.02f;
    static constexpr int kMaxRepeatsPerFrame = 11;

    ScrollBar(const Char* name, int orientation);
    ~ScrollBar() override = default;

    // Any cursor button: steps, pages or starts a drag by the part under the point.
    bool OnCursorButtonPressed(const Point& point, int button) override;
    // Ends a press and a drag.
    void OnCursorButtonReleased(const Point& point, int button) override;
    bool OnCursorWheel(const Point& point, float delta) override;
    // Up and Down page while focused.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    bool OnDirectionEvent(const GamepadEvent& event) override;
    // Drags or repeats the held part, then lets the look paint the bar.
    void Paint(const Point& cursor) override;
    void AttachToFocusWindow() override { AttachWindowToFocusWindow(GetParent(), this); }

    // The larger of 1 and 5% of the range.
    int GetSmallStep() const;
    // The page size, or the small step when it is 0.
    int GetPageStep() const;
    void StepBackward(bool byPage);
    void StepForward(bool byPage);
    int HitTest(const Point& point) const;
    Rectangle GetTrackArea() const;
    Rectangle GetBeginArrowArea() const;
    Rectangle GetEndArrowArea() const;
    Rectangle GetThumbArea() const;
    void DragBy(int distance);
    void AutoRepeat(int part);

    ScrollBarCallback* callback = nullptr;
    int32_t orientation;
    int32_t thickness = 0;
    int32_t wheelStep = 0;
    int32_t unusedValue = 1;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t position = 0;
    int32_t pageSize = 0;
    bool isDragging = false;
    Point dragPoint;
    float dragRemainder = 0.0f;
    int32_t pressedPart = ScrollBarPart::None;
    float pressTime = 0.0f;
    float lastRepeatTime = 0.0f;

private:
    void Notify();
    // The position moved to value, within [minimum, maximum - pageSize] (the minimum first).
    void MoveTo(int64_t value);
    int TrackStart(const Rectangle& track) const { return orientation == kVertical ? track.top : track.left; }
    int TrackEnd(const Rectangle& track) const { return orientation == kVertical ? track.bottom : track.right; }
};

}  // namespace Zorv
