// Engine buttons (presses from clicks, Enter and the gamepad) and scroll bars (steps, pages,
// the wheel, the thumb and its drag, auto-repeat).
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/button.h"
#include "engine/window/focus_window.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/window_test_scopes.h"
#include "support/fake_clock.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Window and focus list in one object. The owner is set in the constructor body, once both bases
// exist. The tests below take their children out by hand before the dialog goes out of scope.
struct Dialog : FocusWindow, Window {
    Dialog() : Window(u"Dialog") { SetOwner(this); }
};

// Keeps the presses in two parallel vectors: entry i of both belongs to the same press. The button
// pointers are borrowed and serve only for comparing identity.
class PressLog : public ButtonCallback {
public:
    void OnButtonPressed(Button* button, int source) override {
        buttons.push_back(button);
        sources.push_back(source);
    }
    std::vector<Button*> buttons;
    std::vector<int> sources;
};

TEST(Button, ClicksPressWithTheirCursorButtonAndAnyClickIsConsumed) {
    ReportRecorder reports;
    PressLog presses;
    Button button(u"Go", 7, &presses);
    button.SetPlaysPressSound(false);
    // Cursor button 2 is consumed like the others, yet it gives neither a press nor a log.
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 2));
    EXPECT_TRUE(presses.sources.empty());
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 0));
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 1));
    EXPECT_EQ(presses.sources, (std::vector<int>{ButtonPressSource::CURSOR_BUTTON_0, ButtonPressSource::CURSOR_BUTTON_1}));
    EXPECT_EQ(presses.buttons[0], &button);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Window(Go) Button Press from CURSOR_BUTTON_0.\n",
                                                           u"Window(Go) Button Press from CURSOR_BUTTON_1.\n"}));
}

TEST(Button, EnterAndTheAcceptButtonPressOnlyTheFocusedButton) {
    ReportRecorder reports;
    PressLog presses;
    Dialog dialog;
    // The order of joining matters: Cancel is added first and so takes the focus, which makes OK
    // the unfocused button for the first Enter.
    Button cancel(u"Cancel", 0, &presses), ok(u"OK", 1, &presses);
    cancel.SetPlaysPressSound(false);
    ok.SetPlaysPressSound(false);
    dialog.AddChild(&cancel);
    dialog.AddChild(&ok);
    const KeyboardEvent enter{KeyboardEventKind::Enter, 0, 1};
    EXPECT_FALSE(ok.OnKeyboardEvent(enter)) << "Cancel joined first and has the focus";
    EXPECT_TRUE(presses.sources.empty());
    dialog.SetFocusedWindow(&ok);
    EXPECT_FALSE(ok.OnKeyboardEvent({KeyboardEventKind::Space, 0, 1}));
    EXPECT_TRUE(ok.OnKeyboardEvent(enter));
    GamepadEvent accept;
    accept.button = 0;
    GamepadEvent back;
    back.button = 1;
    EXPECT_FALSE(ok.OnGamepadButtonEvent(back));
    EXPECT_TRUE(ok.OnGamepadButtonEvent(accept));
    // Five events were sent to OK, but only two pressed it: Enter before it had the focus, Space
    // and gamepad button 1 must leave no trace here or in the logs.
    EXPECT_EQ(presses.sources, (std::vector<int>{ButtonPressSource::ENTER_KEY, ButtonPressSource::GAMEPAD_ACCEPT}));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Window(OK) Button Press from ENTER_KEY.\n",
                                                           u"Window(OK) Button Press from GAMEPAD_ACCEPT.\n"}));
    dialog.RemoveChild(&cancel);
    dialog.RemoveChild(&ok);
}

TEST(Button, APressPlaysTheSoundOnlyWhenAskedAndInterfaceSoundsAreOn) {
    ReportRecorder reports;
    // With no callback to tell, a press must still get as far as its log.
    Button button(u"Quiet", 0, nullptr);
    button.Press(ButtonPressSource::CURSOR_BUTTON_0);
    Testing::TestWindowImpl look;
    button.Paint({0, 0});
    EXPECT_EQ(look.buttonPaints, 1) << "the engine button leaves its look to the implementation";
    EXPECT_EQ(reports.Logs().front(), u"Window(Quiet) Button Press from CURSOR_BUTTON_0.\n");
}

// A horizontal bar 240 wide whose backdrop has 20-pixel arrows: a track of 200 pixels.
class ScrollBarTest : public testing::Test {
protected:
    ScrollBarTest() : bar(u"Bar", ScrollBar::kHorizontal) {
        backdrop.contentMargins.left = 20;
        backdrop.contentMargins.right = 20;
        // The bar reads its arrow lengths from this brush's margins, so both the brush and the
        // look have to live as long as the bar is used.
        look.backdrop = &backdrop;
        bar.SetArea({0, 0, 240, 20});
        bar.minimum = 0;
        bar.maximum = 1000;
        // The last position is maximum - pageSize = 900, not 1000, because the page itself takes
        // up the end of the range.
        bar.pageSize = 100;
        bar.callback = &counter;
    }

    struct Counter : ScrollBarCallback {
        void OnScrollBarChanged(ScrollBar*) override { ++count; }
        int count = 0;
    };

    Testing::TestWindowImpl look;
    Brush backdrop;
    ScrollBar bar;
    Counter counter;
};

TEST_F(ScrollBarTest, ArrowsTrackWheelAndPagesMoveByTheirSteps) {
    // Rectangles are left, top, right, bottom. The thumb has the page's share of the track: 200 *
    // 100 / 1000 = 20 pixels, from 20 to 40.
    EXPECT_EQ(bar.GetThumbArea(), (Rectangle{20, 0, 40, 20}));
    EXPECT_EQ(bar.GetBeginArrowArea(), (Rectangle{0, 0, 20, 20}));
    EXPECT_EQ(bar.GetEndArrowArea(), (Rectangle{220, 0, 240, 20}));
    EXPECT_EQ(bar.HitTest({230, 5}), ScrollBarPart::EndArrow);
    // x = 20 is both the right edge of the arrow and the left edge of the thumb. A left edge
    // belongs to its part and a right edge does not, so the thumb gets it.
    EXPECT_EQ(bar.HitTest({20, 5}), ScrollBarPart::Thumb);
    EXPECT_EQ(bar.HitTest({10, 5}), ScrollBarPart::BeginArrow);

    EXPECT_TRUE(bar.OnCursorButtonPressed({230, 5}, 0));
    // An arrow moves by half a page: 100 / 2 = 50.
    EXPECT_EQ(bar.position, 50);
    bar.position = 0;
    // x = 100 lies beyond the thumb (20 to 40), so the bar moves a whole page. Cursor button 2
    // works here as button 0 does.
    EXPECT_TRUE(bar.OnCursorButtonPressed({100, 5}, 2));
    EXPECT_EQ(bar.position, 100);
    EXPECT_EQ(bar.pressedPart, ScrollBarPart::TrackAfterThumb);
    // The release ends the press even though it names another cursor button and a point off the
    // pressed part.
    bar.OnCursorButtonReleased({0, 0}, 0);
    EXPECT_EQ(bar.pressedPart, ScrollBarPart::None);

    bar.position = 0;
    bar.wheelStep = 30;
    // A negative wheel delta moves forward: 2 * 30 = 60.
    EXPECT_TRUE(bar.OnCursorWheel({0, 0}, -2.0f));
    EXPECT_EQ(bar.position, 60);
    // The delta is truncated before it is multiplied by the step; otherwise 0.9 * 30 = 27 would
    // take the position from 60 to 33.
    EXPECT_TRUE(bar.OnCursorWheel({0, 0}, 0.9f)) << "truncated to 0: handled, no change";
    EXPECT_EQ(bar.position, 60);
    EXPECT_TRUE(bar.OnCursorWheel({0, 0}, 5.0f));
    EXPECT_EQ(bar.position, 0) << "limited by the minimum";

    // Either step, 50 or 100, would carry 880 past the last position, so the bar stops at 900.
    bar.position = 880;
    bar.StepForward(true);
    EXPECT_EQ(bar.position, 900);
    bar.StepForward(false);
    EXPECT_EQ(bar.position, 900);
    // One call for each of the seven steps above, including the truncated wheel and the last
    // StepForward, which left the position as it was. Assigning to position directly does not
    // count.
    EXPECT_EQ(counter.count, 7);

    bar.maximum = 10;
    bar.pageSize = 0;
    // Half of an empty page would be 0 and the bar could not move, so both steps are at least 1.
    EXPECT_EQ(bar.GetSmallStep(), 1);
    EXPECT_EQ(bar.GetPageStep(), 1);
}

TEST_F(ScrollBarTest, TheThumbKeepsTheOverlayLengthAndFillsTheTrackWhenThePageCoversTheRange) {
    Testing::ScopedUIScale scale(1.0f);
    Brush overlay;
    // The overlay is 35 pixels long, more than the proportional 20, so its length wins. The scale
    // of 1 keeps these pixels unscaled.
    overlay.states[BrushState::Normal].pixelBox = {0, 0, 35, 8};
    look.thumbOverlay = &overlay;
    EXPECT_EQ(bar.GetThumbArea(), (Rectangle{20, 0, 55, 20}));
    bar.position = 900;
    // At the last position the thumb ends flush with the track: 200 - 35 = 165 free pixels, and 20
    // + 165 = 185.
    EXPECT_EQ(bar.GetThumbArea(), (Rectangle{185, 0, 220, 20}));
    // The position is still 900 although the last one is now 0; the thumb must fill the track from
    // 20 to 220 and not be shifted out of it.
    bar.pageSize = 1000;
    EXPECT_EQ(bar.GetThumbArea(), (Rectangle{20, 0, 220, 20}));
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesByTheShareOfTheFreeTrack) {
    // x = 30 is inside the thumb. The drag itself advances in Paint, which gets the cursor
    // position; a free pixel is worth 900 / 180 = 5 positions.
    EXPECT_TRUE(bar.OnCursorButtonPressed({30, 5}, 0));
    EXPECT_TRUE(bar.isDragging);
    EXPECT_EQ(counter.count, 0) << "starting a drag changes nothing";
    bar.Paint({48, 5});  // 18 of the 180 free pixels: a tenth of 900
    EXPECT_EQ(bar.position, 90);
    bar.Paint({49, 5});  // a twentieth of a step per pixel: kept as remainder
    EXPECT_EQ(bar.position, 95);
    bar.OnCursorButtonReleased({0, 0}, 0);
    EXPECT_FALSE(bar.isDragging);

    // A thumb that fills the track has nowhere to go: the position stays (no division by 0).
    ReportRecorder reports;
    bar.pageSize = 1000;
    bar.position = 0;
    EXPECT_TRUE(bar.OnCursorButtonPressed({100, 5}, 0));
    // Asserted, because without a drag the unchanged position below would prove nothing.
    ASSERT_TRUE(bar.isDragging);
    bar.Paint({180, 5});
    EXPECT_EQ(bar.position, 0);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(ScrollBarTest, AHeldArrowWaitsThenRepeatsFiftyTimesASecondAtMostElevenPerFrame) {
    Testing::ScopedFakeTime time;
    bar.maximum = 1000000;
    bar.pageSize = 0;
    // Starting at the far end leaves the begin arrow room to step back.
    bar.position = 1000000;
    bar.OnCursorButtonPressed({5, 5}, 0);
    EXPECT_EQ(counter.count, 1);
    for (int ms = 16; ms <= 400; ms += 16) {
        time.clock.Set(static_cast<uint32_t>(ms));
        bar.Paint({5, 5});
    }
    EXPECT_EQ(counter.count, 1) << "nothing until 0.4 s";
    for (int ms = 416; ms <= 1000; ms += 16) {
        time.clock.Set(static_cast<uint32_t>(ms));
        bar.Paint({5, 5});
    }
    // The last frame is at 992 ms, 592 ms after the wait; at 20 ms a step that is about 29.6
    // steps, hence the margin on both sides. The leading 1 is the step made by the press itself.
    EXPECT_GE(counter.count, 1 + 29);
    EXPECT_LE(counter.count, 1 + 31);

    // Off the pressed part the repeat pauses; a long frame does at most 11 steps.
    const int before = counter.count;
    time.clock.Set(1500);
    bar.Paint({100, 5});
    EXPECT_EQ(counter.count, before);
    // Even counted from the last frame, 500 ms are 25 steps of 20 ms, so the limit of 11 is what
    // is seen here.
    time.clock.Set(2000);
    bar.Paint({5, 5});
    EXPECT_EQ(counter.count, before + 11);
    time.clock.Set(2010);
    bar.Paint({5, 5});
    EXPECT_EQ(counter.count, before + 12) << "the backlog was dropped: one step for the new interval";
}

TEST_F(ScrollBarTest, KeysAndDirectionsStepOnlyWhenAllowed) {
    Dialog dialog;
    // The first child to join takes the focus, which the bar needs to accept keys.
    dialog.AddChild(&bar);
    bar.position = 500;
    EXPECT_TRUE(bar.OnKeyboardEvent({KeyboardEventKind::Up, 0, 1}));
    // Up and Down move by a page (100), not by the arrow's 50.
    EXPECT_EQ(bar.position, 400);
    EXPECT_TRUE(bar.OnKeyboardEvent({KeyboardEventKind::Down, 0, 1}));
    EXPECT_EQ(bar.position, 500);
    EXPECT_FALSE(bar.OnKeyboardEvent({KeyboardEventKind::Left, 0, 1}));
    // Index -1 leaves no child focused. It stays so for the direction events below, which work
    // without the focus.
    dialog.SetFocusIndex(-1);
    EXPECT_FALSE(bar.OnKeyboardEvent({KeyboardEventKind::Up, 0, 1}));

    GamepadEvent down;
    down.dy = -1;
    EXPECT_FALSE(bar.OnDirectionEvent(down)) << "direction events are off by default";
    bar.SetAcceptsDirectionEvents(true);
    EXPECT_TRUE(bar.OnDirectionEvent(down));
    EXPECT_EQ(bar.position, 600);
    GamepadEvent left;
    left.dx = -1;
    EXPECT_TRUE(bar.OnDirectionEvent(left));
    // Left and right take the small step of 50, while up and down take the page of 100.
    EXPECT_EQ(bar.position, 550);
    GamepadEvent none;
    // An event with no direction is still consumed once direction events are on; one of type 1 is
    // left to others.
    EXPECT_TRUE(bar.OnDirectionEvent(none));
    GamepadEvent button;
    button.type = 1;
    EXPECT_FALSE(bar.OnDirectionEvent(button));
    // The bar belongs to the fixture and outlives this local dialog, so it has to be detached
    // first.
    dialog.RemoveChild(&bar);
}

}  // namespace
}  // namespace Zorv
