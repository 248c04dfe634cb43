/*
 * Turns cursor, wheel, keyboard and gamepad input into a position between the minimum and the
 * maximum less one page. A press finds the part under the cursor and remembers it; each Paint then
 * drags the thumb or repeats the held part until the release clears it, so holding a button has
 * effect only while the bar is painted. The track, arrow and thumb areas are not stored but
 * computed from the current range and the game layer's brushes. Sums with the position use 64
 * bits, so a range near the integer limits does not overflow.
 */
#include "engine/window/scroll_bar.h"

#include <cmath>

#include "engine/math/math.h"
#include "engine/window/window_impl.h"
#include "engine/window/window_services.h"

namespace Zorv {

ScrollBar::ScrollBar(const Char* name, int orientation_) : Window(name), orientation(orientation_) {
    SetListLikeFlag();
}

void ScrollBar::Notify() {
    if (callback != nullptr) callback->OnScrollBarChanged(this);
}

int ScrollBar::GetSmallStep() const {
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    const int step = Math::FloatToInt(static_cast<float>(range) * 0.05f);
    // A range of 200 gives 10; a very short range still gives 1, so that an arrow is never without
    // effect for want of a step.
    return step > 1 ? step : 1;
}

int ScrollBar::GetPageStep() const { return pageSize != 0 ? pageSize : GetSmallStep(); }

void ScrollBar::MoveTo(int64_t value) {
    // The last position leaves a full page showing: 0 to 300 with a page of 100 ends at 200.
    const int64_t top = static_cast<int64_t>(maximum) - pageSize;
    if (value < minimum) {
        value = minimum;
    } else if (value > top) {
        value = top;
    }
    position = static_cast<int32_t>(value);
}

void ScrollBar::StepBackward(bool byPage) {
    const int64_t value = static_cast<int64_t>(position) - (byPage ? GetPageStep() : GetSmallStep());
    // Only the minimum needs testing, as a step back cannot pass the far end. The callback is told
    // even if the position was already there.
    position = static_cast<int32_t>(value > minimum ? value : minimum);
    Notify();
}

void ScrollBar::StepForward(bool byPage) {
    const int64_t value = static_cast<int64_t>(position) + (byPage ? GetPageStep() : GetSmallStep());
    const int64_t top = static_cast<int64_t>(maximum) - pageSize;
    position = static_cast<int32_t>(value < top ? value : top);
    Notify();
}

Rectangle ScrollBar::GetTrackArea() const {
    WindowImpl* impl = WindowImpl::Get();
    Brush* backdrop = impl != nullptr ? impl->GetScrollBarBackdropBrush(orientation == kVertical) : nullptr;
    return backdrop != nullptr ? backdrop->GetContentArea(GetArea()) : GetArea();
}

namespace {

// The arrows lie in the margins that the backdrop keeps around its content, and GetTrackArea takes
// that content as the track, so one brush sets both.
Brush::Margins GetBackdropMargins(int orientation) {
    WindowImpl* impl = WindowImpl::Get();
    Brush* backdrop = impl != nullptr ? impl->GetScrollBarBackdropBrush(orientation == ScrollBar::kVertical) : nullptr;
    return backdrop != nullptr ? backdrop->contentMargins : Brush::Margins();
}

}  // namespace

Rectangle ScrollBar::GetBeginArrowArea() const {
    const Rectangle& area = GetArea();
    const Brush::Margins margins = GetBackdropMargins(orientation);
    if (orientation == kVertical) return {area.left, area.top, area.right, area.top + ScaleByUIScale(margins.top)};
    return {area.left, area.top, area.left + ScaleByUIScale(margins.left), area.bottom};
}

Rectangle ScrollBar::GetEndArrowArea() const {
    const Rectangle& area = GetArea();
    const Brush::Margins margins = GetBackdropMargins(orientation);
    if (orientation == kVertical) {
        return {area.left, area.bottom - ScaleByUIScale(margins.bottom), area.right, area.bottom};
    }
    return {area.right - ScaleByUIScale(margins.right), area.top, area.right, area.bottom};
}

Rectangle ScrollBar::GetThumbArea() const {
    const Rectangle track = GetTrackArea();
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    // Beyond this test range - pageSize is above 0, which the division for the start relies on.
    if (pageSize >= range) return track;
    const int trackStart = TrackStart(track);
    const int trackEnd = TrackEnd(track);
    const int64_t trackLength = static_cast<int64_t>(trackEnd) - trackStart;
    WindowImpl* impl = WindowImpl::Get();
    Brush* overlay = impl != nullptr ? impl->GetScrollBarThumbOverlayBrush(orientation == kVertical, false) : nullptr;
    int minimumLength = 0;
    if (overlay != nullptr) {
        const Rectangle& box = overlay->states[BrushState::Normal].pixelBox;
        // Keeps the thumb from becoming shorter than the overlay picture painted on it.
        minimumLength = ScaleByUIScale(orientation == kVertical ? box.bottom - box.top : box.right - box.left);
    }
    int64_t length = static_cast<int64_t>(
        std::ceil(static_cast<double>(trackLength) * static_cast<double>(pageSize) / static_cast<double>(range)));
    if (length < minimumLength) length = minimumLength;
    // A track from 0 to 200, a range of 1000, a page of 250 and position 375 give length 50 and
    // start 150 * 375 / 750 = 75. The room is taken after the minimum length is applied, so at the
    // last position the thumb still ends at the track's end.
    const int64_t start = trackStart + ((trackEnd - length) - trackStart) * (static_cast<int64_t>(position) - minimum) /
                                           (range - pageSize);
    Rectangle thumb = track;
    if (orientation == kVertical) {
        thumb.top = static_cast<int>(start);
        thumb.bottom = static_cast<int>(start + length);
    } else {
        thumb.left = static_cast<int>(start);
        thumb.right = static_cast<int>(start + length);
    }
    return thumb;
}

int ScrollBar::HitTest(const Point& point) const {
    const Rectangle thumb = GetThumbArea();
    // Only the coordinate along the bar counts, so a held part keeps repeating when the cursor
    // slips off sideways. The thumb is tested first and wins where areas touch.
    const int c = orientation == kVertical ? point.y : point.x;
    const int thumbStart = orientation == kVertical ? thumb.top : thumb.left;
    const int thumbEnd = orientation == kVertical ? thumb.bottom : thumb.right;
    if (c >= thumbStart && c <= thumbEnd) return ScrollBarPart::Thumb;
    if (c > thumbEnd) {
        const Rectangle end = GetEndArrowArea();
        const int endStart = orientation == kVertical ? end.top : end.left;
        return c >= endStart ? ScrollBarPart::EndArrow : ScrollBarPart::TrackAfterThumb;
    }
    const Rectangle begin = GetBeginArrowArea();
    const int beginEnd = orientation == kVertical ? begin.bottom : begin.right;
    return c <= beginEnd ? ScrollBarPart::BeginArrow : ScrollBarPart::TrackBeforeThumb;
}

bool ScrollBar::OnCursorButtonPressed(const Point& point, int) {
    pressedPart = HitTest(point);
    pressTime = WindowServices::Now();
    // The press itself makes the first step; AutoRepeat counts from these times.
    lastRepeatTime = pressTime;
    switch (pressedPart) {
        case ScrollBarPart::BeginArrow: StepBackward(false); break;
        case ScrollBarPart::EndArrow: StepForward(false); break;
        case ScrollBarPart::Thumb:
            isDragging = true;
            dragPoint = point;
            dragRemainder = 0.0f;
            break;
        case ScrollBarPart::TrackBeforeThumb: StepBackward(true); break;
        case ScrollBarPart::TrackAfterThumb: StepForward(true); break;
        default: break;
    }
    return true;
}

void ScrollBar::OnCursorButtonReleased(const Point&, int) {
    pressedPart = ScrollBarPart::None;
    isDragging = false;
}

bool ScrollBar::OnCursorWheel(const Point&, float delta) {
    const int d = Math::FloatToInt(delta);
    MoveTo(static_cast<int64_t>(position) - static_cast<int64_t>(d) * wheelStep);
    Notify();
    return true;
}

bool ScrollBar::OnKeyboardEvent(const KeyboardEvent& event) {
    if (!IsFocused()) return false;
    if (event.kind == KeyboardEventKind::Up) {
        StepBackward(true);
        return true;
    }
    if (event.kind == KeyboardEventKind::Down) {
        StepForward(true);
        return true;
    }
    return false;
}

bool ScrollBar::OnDirectionEvent(const GamepadEvent& event) {
    // The vertical direction is tested first and moves by pages, the horizontal one by small
    // steps. An event with neither is still taken.
    if (!AcceptsDirectionEvents() || event.type != 0) return false;
    if (event.dy < 0) {
        StepForward(true);
    } else if (event.dy > 0) {
        StepBackward(true);
    } else if (event.dx < 0) {
        StepBackward(false);
    } else if (event.dx > 0) {
        StepForward(false);
    }
    return true;
}

void ScrollBar::DragBy(int distance) {
    const Rectangle track = GetTrackArea();
    const Rectangle thumb = GetThumbArea();
    const int64_t trackLength = static_cast<int64_t>(TrackEnd(track)) - TrackStart(track);
    const int64_t thumbLength = static_cast<int64_t>(TrackEnd(thumb)) - TrackStart(thumb);
    // A thumb that fills the track has no room to move: the position stays.
    if (trackLength - thumbLength == 0) return;
    // With 64 pixels of room and a span of 32, one pixel is worth half a position: it floors to 0
    // and 1/64 is carried. The next pixel makes 2/64, which moves the position by 1 and leaves no
    // carry. Without the carry a slow drag would not move at all.
    const int64_t span = static_cast<int64_t>(maximum) - minimum - pageSize;
    const float f = static_cast<float>(distance) / static_cast<float>(trackLength - thumbLength);
    const float g = f + dragRemainder;
    const int k = Math::FloorToInt(static_cast<float>(span) * g);
    MoveTo(static_cast<int64_t>(position) + k);
    Notify();
    // Also keeps a span of 0 out of the division below.
    if (k == 0 || span == 0) {
        dragRemainder = g;
    } else {
        dragRemainder = g - static_cast<float>(k) / static_cast<float>(span);
    }
}

void ScrollBar::AutoRepeat(int part) {
    const float now = WindowServices::Now();
    if (now - pressTime <= kRepeatDelay) {
        // Moves along during the delay, so that the delay itself is not paid out as a burst of
        // steps when it ends.
        lastRepeatTime = now;
        return;
    }
    if (!(now > lastRepeatTime)) return;
    int steps = 0;
    // One step for each interval begun: 0.05 seconds since the last repeat give 3 steps, at 0.02
    // each.
    do {
        switch (part) {
            case ScrollBarPart::BeginArrow: StepBackward(false); break;
            case ScrollBarPart::EndArrow: StepForward(false); break;
            case ScrollBarPart::TrackBeforeThumb: StepBackward(true); break;
            case ScrollBarPart::TrackAfterThumb: StepForward(true); break;
            default: break;
        }
        lastRepeatTime += kRepeatInterval;
        ++steps;
    } while (now > lastRepeatTime && steps < kMaxRepeatsPerFrame);
    // After a long frame the time still owed is dropped, or the bar would run on in the frames
    // that follow.
    if (steps == kMaxRepeatsPerFrame) lastRepeatTime = now;
}

void ScrollBar::Paint(const Point& cursor) {
    const Rectangle& area = GetArea();
    if (isDragging) {
        if (area.bottom - area.top > 0 && static_cast<int64_t>(maximum) - minimum > 0) {
            DragBy(orientation == kVertical ? cursor.y - dragPoint.y : cursor.x - dragPoint.x);
            // Moved up to the cursor so that the next paint drags only by the new distance.
            dragPoint = cursor;
        }
    } else if (pressedPart != ScrollBarPart::None && pressedPart != ScrollBarPart::Thumb &&
               HitTest(cursor) == pressedPart) {
        AutoRepeat(pressedPart);
    }
    // Painted last, with areas computed after the drag or repeat has moved the position.
    if (WindowImpl* impl = WindowImpl::Get()) {
        impl->PaintScrollBar(this, isDragging, GetThumbArea(), GetBeginArrowArea(), GetEndArrowArea());
    }
}

}  // namespace Zorv
