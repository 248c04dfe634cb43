// List windows and text lists: the 10000-item limit, heights and scrolling, the walk of the
// visible items, selection by click, keys and directions, and double-click activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/focus_window.h"
#include "engine/window/text_list.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "support/draw_record.h"
#include "support/fake_clock.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Tells which items were removed and how often the selection changed.
class WatchedList : public TextList {
public:
    WatchedList() : TextList(u"List", 1) {}
    void OnItemRemoved(int index) override {
        // The index is noted before the base class handles the removal, so the record keeps it as
        // the list announced it.
        removed.push_back(index);
        TextList::OnItemRemoved(index);
    }
    std::vector<int> removed;
};

// Counts the notifications that a list sends up to its parent. Tests set selectionChanges back to
// 0 just before the step they measure, while activations runs on through a test.
class Parent : public Window {
public:
    Parent() : Window(u"Parent") {}
    void OnChildItemActivated(Window*) override { ++activations; }
    void OnChildSelectionChanged(Window*) override { ++selectionChanges; }
    int activations = 0;
    int selectionChanges = 0;
};

// Items are 17 high in the drawing record's font (16 and a pixel for the shadow).
class TextListTest : public testing::Test {
protected:
    // The list gets its parent first and then a view 100 high, so with items 17 high five fit
    // whole (85) and a sixth shows in part.
    TextListTest() {
        parent.AddChild(&list);
        list.SetArea({0, 0, 200, 100});
    }
    // Both windows are members of the fixture, so the list is taken out while both still exist. A
    // test that moves the list to another window puts it back before it ends.
    ~TextListTest() override { parent.RemoveChild(&list); }
    void Add(int count) {
        // The last letter runs from a to z and then starts again, so texts are unique for up to 26
        // items; the value is the item's index within this call.
        for (int i = 0; i < count; ++i) list.AddItem(TextListItem(0, (u"item" + std::u16string(1, u'a' + i % 26)).c_str(), i));
    }
    bool Click(int index) {
        // Turns an index into a point of the view: 3 pixels below the item's top, less the scroll
        // position. Unscrolled, item 2 starts at 34 and is clicked at y 37. This holds just for
        // items 17 high with no spacing.
        const int top = index * 17 - list.GetScrollPosition();
        return list.OnCursorButtonClicked({5, top + 3}, 0);
    }

    Testing::DrawRecord record;
    // Declared before the list, so this look is already installed when the list is built and is
    // still there when the list is destroyed.
    Testing::TestWindowImpl look;
    Parent parent;
    WatchedList list;
};

TEST_F(TextListTest, TheItemAfterTheTenThousandthReplacesTheLast) {
    ReportRecorder reports;
    // Values equal indices here, which lets the checks below tell which item went and which
    // stayed.
    for (int i = 0; i < TextList::kMaxItems; ++i) list.AddItem(TextListItem(0, u"x", i));
    list.SelectItem(3, true);
    // Drops what the selection above may have sent, so the count that follows belongs to the one
    // AddItem.
    parent.selectionChanges = 0;
    list.AddItem(TextListItem(0, u"new", -7));
    EXPECT_EQ(list.GetItemCount(), TextList::kMaxItems);
    EXPECT_EQ(list.removed, (std::vector<int>{9999}));
    EXPECT_EQ(list.GetItem(9999).value, -7);
    EXPECT_EQ(list.GetItem(9998).value, 9998);
    EXPECT_EQ(list.GetSelection().Size(), 0) << "a text list clears its selection when an item goes";
    EXPECT_EQ(parent.selectionChanges, 1);
    EXPECT_EQ(list.GetTotalItemHeight(), TextList::kMaxItems * 17);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(TextListTest, HeightsScrollRangeAndTheFirstVisibleItemFollowTheItems) {
    Add(10);
    EXPECT_EQ(list.GetTotalItemHeight(), 170);
    // The maximum is the full height of the items, not the furthest position: with a page of 100
    // the view can scroll to 170 - 100 = 70.
    EXPECT_EQ(list.GetScrollBar().maximum, 170);
    EXPECT_EQ(list.GetScrollBar().pageSize, 100);

    // A multi-line item is as high as its wrapped text (30 characters at 8 pixels in 200).
    list.AddItem(TextListItem(1, std::u16string(30, u'w').c_str()));
    // 30 characters of 8 pixels are 240 wide, so they wrap into two lines of 16.
    EXPECT_EQ(list.GetItem(10).height, 32);
    // The spacing counts as part of each item's height: 17 + 3 = 20. The heights are read after
    // SetArea has run again with the same area.
    list.itemSpacing = 3;
    list.SetArea({0, 0, 200, 100});
    EXPECT_EQ(list.GetItem(0).height, 20);

    // Making an item below the view visible puts its bottom at the area's bottom.
    list.itemSpacing = 0;
    list.SetArea({0, 0, 200, 100});
    list.MakeItemVisible(8);
    // Item 8 ends at 153, and 153 - 100 gives position 53. Item 3 runs from 51 to 68 and so is the
    // first one in view.
    EXPECT_EQ(list.GetScrollPosition(), 9 * 17 - 100);
    EXPECT_EQ(list.GetFirstVisibleIndex(), 3);
    // The top is measured from the start of the items, not from the view; relative to the view it
    // would be -2.
    EXPECT_EQ(list.GetFirstVisibleTop(), 51);
    list.MakeItemVisible(0);
    EXPECT_EQ(list.GetScrollPosition(), 0);

    // The wheel moves by the scroll bar's step, within the range.
    list.GetScrollBar().wheelStep = 40;
    EXPECT_TRUE(list.OnCursorWheel({0, 0}, -1.0f));
    EXPECT_EQ(list.GetScrollPosition(), 40);
    EXPECT_EQ(list.GetFirstVisibleIndex(), 2);
    EXPECT_TRUE(list.OnCursorWheel({0, 0}, -10.0f));
    // Ten steps of 40 from position 40 would reach 440, so the move stops at the end of the range.
    // The total of 202 is ten items of 17 and the wrapped one of 32.
    EXPECT_EQ(list.GetScrollPosition(), 202 - 100);
}

TEST_F(TextListTest, AnItemScrolledHalfOutIsPaintedOnlyWhenClipped) {
    Add(10);
    list.GetScrollBar().position = 8;  // item 0 runs from -8 to 9
    // The position is written straight into the scroll bar, so the list is told by hand, as the
    // bar's callback would do.
    list.OnScrollBarChanged(&list.GetScrollBar());
    list.clipsItems = false;
    list.PaintAfterChildren({0, 0});
    EXPECT_EQ(look.paintedItems, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "item 0 reaches above the area";
    // Item 6 starts at 6 * 17 - 8 = 94 and would end at 111; without clipping its area is
    // shortened to the view.
    EXPECT_EQ(look.paintedItemAreas.back(), (Rectangle{0, 94, 200, 100})) << "the last is cut at the bottom";

    // Clipped, through a viewport of the items area (which needs a device).
    look.paintedItems.clear();
    look.paintedItemAreas.clear();
    Testing::FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    list.clipsItems = true;
    list.PaintAfterChildren({0, 0});
    EXPECT_EQ(look.paintedItems, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // With clipping the item keeps its full area, even the part above the view, since the viewport
    // does the cutting.
    EXPECT_EQ(look.paintedItemAreas[0], (Rectangle{0, -8, 200, 9}));
}

TEST_F(TextListTest, ASecondClickWithinHalfASecondActivatesThroughTheParent) {
    Testing::ScopedFakeTime time(1000);
    Add(3);
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(list.GetFirstSelectedIndex(), 1);
    EXPECT_EQ(parent.activations, 0);
    // The clock counts milliseconds: 300 is inside the half second, 600 further down is outside
    // it.
    time.clock.Advance(300);
    EXPECT_TRUE(Click(1));
    EXPECT_EQ(parent.activations, 1);

    // Two different items in quick succession: no activation.
    time.clock.Advance(1000);
    EXPECT_TRUE(Click(0));
    time.clock.Advance(100);
    EXPECT_TRUE(Click(2));
    EXPECT_EQ(parent.activations, 1);
    EXPECT_EQ(list.GetFirstSelectedIndex(), 2);
    // Without multi-select a click replaces the selection, so item 0 is no longer in it.
    EXPECT_EQ(list.GetSelection().Size(), 1);

    // Too slow: the selected item is clicked again without activating.
    time.clock.Advance(600);
    EXPECT_TRUE(Click(2));
    EXPECT_EQ(parent.activations, 1);

    // Multi-select: a click on a selected item deselects it and still activates in time.
    list.isMultiSelect = true;
    time.clock.Advance(100);
    EXPECT_TRUE(Click(0));
    // Item 0 joins item 2. The click comes 100 ms after the last one but on another item, so it
    // does not activate.
    EXPECT_EQ(list.GetSelection().Size(), 2);
    time.clock.Advance(100);
    EXPECT_TRUE(Click(0));
    EXPECT_EQ(list.GetSelection().Size(), 1);
    // The second click on item 0 takes it out, leaving item 2, and adds one activation to the
    // earlier one.
    EXPECT_EQ(parent.activations, 2);
}

TEST_F(TextListTest, SelectionByTextKeysAndDirections) {
    list.SelectItemByText(u"anything");
    EXPECT_EQ(list.GetSelection().Size(), 0) << "an empty list only clears";
    Add(4);
    list.SelectItemByText(u"itemc");
    EXPECT_EQ(list.GetFirstSelectedIndex(), 2);
    EXPECT_EQ(std::u16string(list.GetSelectedText()), u"itemc");
    list.SelectItemByText(u"ITEMC");
    EXPECT_EQ(list.GetFirstSelectedIndex(), 0) << "no exact match selects the first item";

    EXPECT_FALSE(list.OnKeyboardEvent({KeyboardEventKind::Up, 0, 1})) << "at the top";
    EXPECT_TRUE(list.OnKeyboardEvent({KeyboardEventKind::Down, 0, 1}));
    EXPECT_EQ(list.GetFirstSelectedIndex(), 1);
    // The second argument keeps what is already selected, so items 1 and 3 are now both in the
    // selection; with false, as further down, the new item replaces the others.
    list.SelectItem(3, true);
    EXPECT_FALSE(list.OnKeyboardEvent({KeyboardEventKind::Down, 0, 1})) << "two selected";
    list.ClearSelection();
    EXPECT_FALSE(list.OnKeyboardEvent({KeyboardEventKind::Up, 0, 1})) << "none selected";

    GamepadEvent down;
    down.dy = 1;
    // Direction events are refused until the list is told to accept them, so the same event gives
    // false here and true after the switch.
    EXPECT_FALSE(list.OnDirectionEvent(down));
    list.SetAcceptsDirectionEvents(true);
    EXPECT_TRUE(list.OnDirectionEvent(down));
    EXPECT_EQ(list.GetFirstSelectedIndex(), 0) << "nothing was selected";
    list.SelectItem(0, false);
    list.SelectItem(3, true);
    parent.selectionChanges = 0;
    EXPECT_TRUE(list.OnDirectionEvent(down));
    // With items 0 and 3 selected, down leaves just item 3, which is the last of the four.
    EXPECT_EQ(list.GetFirstSelectedIndex(), 3);
    EXPECT_EQ(parent.selectionChanges, 2) << "cleared and selected again";

    // A limit on the selection keeps further selections out but still notifies.
    list.ClearSelection();
    list.SetMaximumSelectionCount(1);
    list.SelectItem(0, true);
    list.SelectItem(1, true);
    EXPECT_EQ(list.GetSelection().Size(), 1);
}

TEST_F(TextListTest, APressTakesTheFocusAndACallbackReplacesTheParent) {
    // The owner is set in the constructor's body, when both bases are already built.
    struct Dialog : FocusWindow, Window {
        Dialog() : Window(u"Dialog") { SetOwner(this); }
    } dialog;
    parent.RemoveChild(&list);
    Window decoy(u"Decoy");
    dialog.AddChild(&list);
    // Takes the focus away first, so the focus found after the press must come from the press.
    dialog.SetFocusIndex(-1);
    Add(2);
    EXPECT_TRUE(list.OnCursorButtonPressed({5, 5}, 0));
    EXPECT_EQ(dialog.GetFocused(), &list);

    struct Count : TextListCallback {
        void OnSelectionChanged(TextList*) override { ++count; }
        int count = 0;
    } callback;
    list.SetCallback(&callback);
    list.SelectItem(1, true);
    EXPECT_EQ(callback.count, 1);
    // The callback is a local that dies before the fixture's list, so the list must let go of it
    // here.
    list.SetCallback(nullptr);
    // The dialog also ends with this test. The list returns to the fixture's parent, from which
    // the fixture's destructor removes it.
    dialog.RemoveChild(&list);
    parent.AddChild(&list);
}

TEST(TextListLayout, TheInternalScrollBarSitsInsideTheMarginsAndTheBackdropCoversBoth) {
    Testing::DrawRecord record;
    Testing::TestWindowImpl look;
    look.listMargins.top = 4;
    look.listMargins.bottom = 6;
    look.listMargins.right = 3;
    Testing::ScopedUIScale scale(1.5f);
    // Margins and scale are in place before the list is built; being declared later, the list is
    // also destroyed before them.
    TextList list(u"Scrolled", 1, 1, 1);
    EXPECT_EQ(look.textListSetups, 1);
    list.GetScrollBar().thickness = 10;
    list.SetArea({0, 0, 200, 100});
    // The thickness is scaled, 10 * 1.5 = 15, but the margins are not: right is 200 - 3 = 197,
    // left 197 - 15 = 182, top 4 and bottom 100 - 6 = 94.
    EXPECT_EQ(list.GetScrollBar().GetArea(), (Rectangle{182, 4, 197, 94}));
    // The items give up just the bar's 15 pixels; the margins do not narrow their area.
    EXPECT_EQ(list.GetItemsArea(), (Rectangle{0, 0, 185, 100}));
    EXPECT_EQ(list.GetScrollBar().GetParent(), &list);
    list.Paint({0, 0});
    ASSERT_EQ(look.backdropAreas.size(), 1u);
    EXPECT_EQ(look.backdropAreas[0], (Rectangle{0, 0, 200, 100}));
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(TextListItem, AFadingItemLosesItsAlphaOverItsDuration) {
    Testing::ScopedFakeTime time;
    // Puts the clock at 10 seconds, the start time given to the item below: the clock is in
    // milliseconds, the item's times in seconds.
    time.clock.Advance(10000);
    TextListItem item(0, u"chat");
    EXPECT_EQ(item.GetFadeAlpha(), 1.0f);
    item.isFading = true;
    item.fadeStartTime = 10.0f;
    item.fadeDuration = 4.0f;
    time.clock.Advance(1000);
    // One of four seconds has passed: 1 - 1/4 = 0.75.
    EXPECT_FLOAT_EQ(item.GetFadeAlpha(), 0.75f);
    time.clock.Advance(5000);
    // At 16 seconds the formula gives 1 - 6/4 = -0.5, which is limited to 0.
    EXPECT_EQ(item.GetFadeAlpha(), 0.0f);
    item.fadeStartTime = 20.0f;
    // Four seconds before the start the formula would give 1 + 4/4 = 2.
    EXPECT_EQ(item.GetFadeAlpha(), 1.0f) << "limited to 1 before the start";
    item.fadeStartTime = 10.0f;
    item.fadeDuration = 0.0f;
    EXPECT_EQ(item.GetFadeAlpha(), 0.0f) << "a zero duration has faded";
    item.fadeStartTime = 16.0f;
    // Now and start are both 16, so dividing would mean 0 / 0; a duration of zero must be handled
    // before the division.
    EXPECT_EQ(item.GetFadeAlpha(), 0.0f) << "even at its very start (no number to divide)";
}

}  // namespace
}  // namespace Zorv
