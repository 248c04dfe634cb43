// The window tree: areas passed down, cursor events travelling to the window that handles
// them, painting order, the tree listing, focus lists, the interface scale and fading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/window/button.h"
#include "engine/window/focus_window.h"
#include "engine/window/main_window.h"
#include "engine/window/text_entry.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "support/fake_clock.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Log = std::vector<std::string>;

// A window that writes what reaches it into a shared log.
class LogWindow : public Window {
public:
    // The window keeps a reference to the log, so the log has to be declared before the windows
    // that use it and outlive them.
    LogWindow(const Char* name, Log& log_, bool handles = true) : Window(name), log(log_), answer(handles) {}

    // The answer counts only for press, click, over and wheel. The release, pre-query and paint
    // handlers return nothing, so their Note result is dropped and they cannot stop an event.
    bool OnCursorButtonPressed(const Point&, int) override { return Note("press"); }
    bool OnCursorButtonClicked(const Point&, int) override { return Note("click"); }
    void OnCursorButtonReleased(const Point&, int) override { Note("release"); }
    void OnPreCursorQuery() override { Note("pre"); }
    bool OnCursorOver(const Point&) override { return Note("over"); }
    bool OnCursorWheel(const Point&, float) override { return Note("wheel"); }
    void Paint(const Point&) override { Note("paint"); }
    void PaintAfterChildren(const Point&) override { Note("after"); }
    // Off unless followsParent is set, so windows that are given an area of their own keep it when
    // their parent's area changes. The null test covers a call that comes while there is no
    // parent.
    void OnParentAreaChanged() override {
        if (followsParent && GetParent() != nullptr) SetArea(GetParent()->GetArea());
    }

    // Adds one "name:what" entry, for example "below:press", and returns the preset answer, so a
    // handler can log and reply in one expression.
    bool Note(const std::string& what) {
        log.push_back(StringConvert::ToUtf8(GetName()) + ":" + what);
        return answer;
    }

    // Shared by all the windows of a test: the order of the entries shows the order in which
    // different windows were reached.
    Log& log;
    // Read at each call, so a test can change it between two dispatches.
    bool answer;
    bool followsParent = false;
};

// Says no for whichever window it is asked about, so it takes effect just where it is installed
// with SetEnabledCallback.
class Refuses : public IsWindowEnabledCallback {
public:
    bool IsWindowEnabled(const Window*) const override { return false; }
};

// The point and button are copies whose addresses are valid only during the call. No wheel delta
// is passed, so wheel events have to be sent with DispatchCursorEvent directly.
bool Dispatch(Window& root, int kind, Point p, int button = 0) {
    return root.DispatchCursorEvent(kind, u"", &p, &button, nullptr);
}

TEST(WindowTree, EdgesAreInsideAndTheLastAddedChildIsAskedFirst) {
    Log log;
    LogWindow root(u"root", log, false);
    LogWindow below(u"below", log), above(u"above", log, false);
    root.SetArea({0, 0, 100, 100});
    root.AddChild(&below);
    root.AddChild(&above);
    below.SetArea({10, 10, 50, 50});
    above.SetArea({10, 10, 50, 50});

    // On the right and bottom edge: the point is inside. The upper window answers not
    // handled, so the one below is asked and takes it; the root is not asked.
    EXPECT_TRUE(Dispatch(root, CursorEventKind::CursorDown, {50, 50}));
    EXPECT_EQ(log, (Log{"above:press", "below:press"}));
    // No fake clock runs here, so only the sign can be checked: a window that handled the event
    // has a time of 0 or more, and one that was asked but declined stays at -1.
    EXPECT_GE(below.GetLastHandledTime(CursorEventKind::CursorDown), 0.0f);
    EXPECT_EQ(above.GetLastHandledTime(CursorEventKind::CursorDown), -1.0f);

    // Just outside: only the root is asked, and it does not handle it.
    log.clear();
    // The areas are left, top, right, bottom: x = 51 is one past the right edge at 50, while y =
    // 50 is still on the bottom edge.
    EXPECT_FALSE(Dispatch(root, CursorEventKind::CursorDown, {51, 50}));
    EXPECT_EQ(log, (Log{"root:press"}));

    // A window that no longer handles presses lets them fall through to the parent.
    log.clear();
    // Now all three windows decline, so the event passes through the whole chain and the dispatch
    // itself returns false.
    below.answer = false;
    EXPECT_FALSE(Dispatch(root, CursorEventKind::CursorDown, {20, 20}));
    EXPECT_EQ(log, (Log{"above:press", "below:press", "root:press"}));
    root.RemoveChild(&above);
    root.RemoveChild(&below);
}

TEST(WindowTree, ADisabledWindowGetsOnlyTheCursorQueryAndAHiddenOneNothing) {
    Log log;
    LogWindow root(u"root", log, false);
    LogWindow panel(u"panel", log, false), child(u"child", log);
    root.SetArea({0, 0, 100, 100});
    panel.SetArea({0, 0, 100, 100});
    child.SetArea({0, 0, 100, 100});
    root.AddChild(&panel);
    panel.AddChild(&child);
    Refuses refuses;
    panel.SetEnabledCallback(&refuses);

    // The event is sent without the Dispatch helper because the wheel kind needs a delta as well.
    for (int kind : {CursorEventKind::CursorDown, CursorEventKind::CursorUp, CursorEventKind::ScrollWheelMoved}) {
        log.clear();
        Point p{5, 5};
        int button = 0;
        float delta = 1.0f;
        root.DispatchCursorEvent(kind, u"", &p, &button, &delta);
        // Releases are broadcast to every visible window; nothing else reaches the panel.
        for (const std::string& line : log) {
            if (line.find(":release") == std::string::npos) {
                // rfind with position 0 can match only at the start of the string, so this tests
                // that the line begins with "root:".
                EXPECT_EQ(line.rfind("root:", 0), 0u) << line << " for kind " << kind;
            }
        }
    }
    log.clear();
    EXPECT_TRUE(Dispatch(root, CursorEventKind::CursorQuery, {5, 5}));
    // The child under the disabled panel still gets the query and accepts it, so neither the panel
    // nor the root is asked.
    EXPECT_EQ(log, (Log{"child:over"}));
    // IsEnabledInTree takes the ancestors into account: the child has no callback of its own and
    // is still disabled through the panel.
    EXPECT_FALSE(panel.IsEnabledInTree());
    EXPECT_FALSE(child.IsEnabledInTree());
    EXPECT_TRUE(child.IsEnabled()) << "the one-level test asks the panel, which answers true";

    // Hidden: neither dispatched to nor painted, and not visible in the tree.
    panel.SetEnabledCallback(nullptr);
    // The callback is already cleared, so being hidden is the only thing left that can keep the
    // panel and its child out of the log.
    panel.SetVisible(false);
    log.clear();
    EXPECT_FALSE(Dispatch(root, CursorEventKind::CursorQuery, {5, 5}));
    root.PaintTree({5, 5});
    // The first entry comes from the dispatch and the other two from PaintTree. The child is
    // visible itself but is skipped together with its hidden parent.
    EXPECT_EQ(log, (Log{"root:over", "root:paint", "root:after"}));
    EXPECT_FALSE(child.IsVisibleInTree());
    panel.RemoveChild(&child);
    root.RemoveChild(&panel);
}

TEST(WindowTree, PreQueryReachesEveryWindowAndReleasesAreBroadcastFromEachWindowOnThePath) {
    Log log;
    LogWindow root(u"root", log, false);
    LogWindow a(u"a", log, false), b(u"b", log, false), off(u"off", log, false);
    root.SetArea({0, 0, 100, 100});
    root.AddChild(&a);
    root.AddChild(&off);
    a.AddChild(&b);
    a.SetArea({0, 0, 50, 50});
    b.SetArea({0, 0, 50, 50});
    off.SetArea({60, 60, 90, 90});

    int button = 0;
    // The pre-query goes out without a point, since it does not depend on where the cursor is.
    EXPECT_FALSE(root.DispatchCursorEvent(CursorEventKind::PreCursorQuery, u"PreCursorQuery", nullptr, &button, nullptr));
    // Last added child first, and children before their parent: off was added after a, and b is
    // inside a.
    EXPECT_EQ(log, (Log{"off:pre", "b:pre", "a:pre", "root:pre"}));

    log.clear();
    EXPECT_FALSE(Dispatch(root, CursorEventKind::CursorUp, {10, 10}));
    // Each comparison adds 0 or 1, so these count the exact entries and leave out the clicks.
    int releasesOfB = 0, releasesOfOff = 0;
    for (const std::string& line : log) {
        releasesOfB += line == "b:release";
        releasesOfOff += line == "off:release";
    }
    // b is released by itself, by a and by the root; the window off the path by the root.
    EXPECT_EQ(releasesOfB, 3);
    // All windows decline, so the event climbs from b through a to the root, and each of them
    // releases its own subtree. b lies in three of those subtrees, off only in the root's.
    EXPECT_EQ(releasesOfOff, 1);
    // The click is offered to the deepest window under the cursor before any release is sent.
    EXPECT_EQ(log.front(), "b:click");
    a.RemoveChild(&b);
    root.RemoveChild(&a);
    root.RemoveChild(&off);
}

TEST(WindowTree, PaintingIsDepthFirstAndTheFocusedWindowIsOutlinedOnRequest) {
    Log log;
    LogWindow root(u"root", log);
    LogWindow a(u"a", log), b(u"b", log), c(u"c", log);
    root.AddChild(&a);
    a.AddChild(&b);
    root.AddChild(&c);
    root.PaintTree({0, 0});
    // Children are painted in the order they were added, the reverse of the order in which they
    // are asked about events. The window painted last, on top, is therefore the one asked first.
    // Each "after" comes once the window's whole subtree is painted.
    EXPECT_EQ(log, (Log{"root:paint", "a:paint", "b:paint", "b:after", "a:after", "c:paint", "c:after", "root:after"}));
    a.RemoveChild(&b);
    root.RemoveChild(&a);
    root.RemoveChild(&c);

    // The outline of the focused window, even while it is hidden.
    struct Dialog : FocusWindow, Window {
        // FocusWindow and Window are separate bases, so the focus list has to be told which window
        // it belongs to.
        Dialog() : Window(u"Dialog") { SetOwner(this); }
    } dialog;
    Testing::TestWindowImpl look;
    Button ok(u"OK", 0, nullptr);
    ok.SetArea({1, 2, 3, 4});
    dialog.AddChild(&ok);
    Testing::TestSwitches switches;
    // The painter is global. Flushing first keeps rectangles queued earlier out of the counts
    // below.
    g_WindowPainter->Flush();
    dialog.PaintTree({0, 0});
    // The button is focused already, but the switch is still off, so nothing is outlined.
    EXPECT_EQ(g_WindowPainter->GetRectangleBorderCount(), 0);
    switches.windowAreas = true;
    // Hiding the only widget leaves the dialog without a focused window, so there is nothing to
    // outline until it is shown again.
    ok.SetVisible(false);
    dialog.PaintTree({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleBorderCount(), 0) << "a hidden window is not the focused one";
    ok.SetVisible(true);
    dialog.PaintTree({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleBorderCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleBorder(0).area, (Rectangle{1, 2, 3, 4}));
    EXPECT_EQ(g_WindowPainter->GetRectangleBorder(0).lineWidth, 4);
    // Leaves no queued rectangle behind for whatever uses the painter next.
    g_WindowPainter->Flush();
    dialog.RemoveChild(&ok);
}

TEST(WindowTree, AnEmptyPartOfTheScreenIsNotHandledByTheMainWindow) {
    MainWindow main;
    main.SetArea({0, 0, 800, 600});
    EXPECT_EQ(main.GetProxyTopLevelChild().GetArea(), (Rectangle{0, 0, 800, 600}));
    Log log;
    LogWindow screen(u"screen", log, false);
    // Set before AddChild: joining the parent is what gives the screen its area here, as the main
    // window's area is not set again before the check.
    screen.followsParent = true;
    main.GetProxyTopLevelChild().AddChild(&screen);
    EXPECT_EQ(screen.GetArea(), (Rectangle{0, 0, 800, 600}));
    // The screen covers the point but declines, so this also shows that neither the proxy nor the
    // main window claims the event for itself.
    EXPECT_FALSE(Dispatch(main, CursorEventKind::CursorDown, {400, 300}));
    EXPECT_FALSE(Dispatch(main, CursorEventKind::CursorUp, {400, 300}));

    // A new back buffer size reaches every window that follows its parent in one SetArea.
    main.SetArea({0, 0, 1280, 720});
    EXPECT_EQ(screen.GetArea(), (Rectangle{0, 0, 1280, 720}));
    main.GetProxyTopLevelChild().RemoveChild(&screen);
}

TEST(WindowTree, RemovingAChildThatIsNotThereChangesNothingAndDestroyedWindowsLeaveTheirParent) {
    Log log;
    LogWindow root(u"root", log), a(u"a", log);
    root.AddChild(&a);
    LogWindow stranger(u"stranger", log);
    root.RemoveChild(&stranger);
    EXPECT_EQ(root.GetChildren().Size(), 1);
    {
        // Destroyed at the end of the block while still a child of the root. Its destructor has to
        // take it out of the list, or the root would keep a pointer to a dead window.
        LogWindow shortLived(u"short", log);
        root.AddChild(&shortLived);
        EXPECT_EQ(root.GetChildren().Size(), 2);
    }
    ASSERT_EQ(root.GetChildren().Size(), 1);
    EXPECT_EQ(root.GetChildren()[0], &a);
    root.RemoveChild(&a);
}

TEST(WindowTree, TheListingShowsStateNameAndAlphaAndCountsHiddenChildren) {
    Testing::TestCursor cursor;
    // Outside the root's area of 0 to 10, so the first listing shows the colour used when the
    // cursor is elsewhere.
    cursor.position = {-5, -5};
    Log log;
    LogWindow root(u"Root", log), shown(u"Shown", log), hidden1(u"H1", log), hidden2(u"H2", log);
    root.SetArea({0, 0, 10, 10});
    root.AddChild(&shown);
    root.AddChild(&hidden1);
    root.AddChild(&hidden2);
    hidden1.SetVisible(false);
    hidden2.SetVisible(false);
    shown.SetAlpha(0.5f);
    DebugTextRender::StringInfoVector lines;
    // The second argument is the depth: the root is listed at 0 without indent and its children
    // two spaces further in.
    root.Dump(lines, 0);
    // One line for the root, one for the shown child and a single line for both hidden ones.
    ASSERT_EQ(lines.Size(), 3);
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"[E][.]:Root (A=1.00)");
    EXPECT_EQ(std::u16string(lines[1].text.CStr()), u"  [E][.]:Shown (A=0.50)");
    EXPECT_EQ(std::u16string(lines[2].text.CStr()), u"  Hidden Children x2");
    EXPECT_EQ(lines[0].textColor, Color(NamedColor::White));
    EXPECT_EQ(lines[0].backgroundColor, Color(NamedColor::Black, 1.0f));

    // Strictly inside: yellow-green.
    cursor.position = {5, 5};
    lines.Clear();
    root.Dump(lines, 0);
    EXPECT_EQ(lines[0].textColor, Color(138));
    root.RemoveChild(&shown);
    root.RemoveChild(&hidden1);
    root.RemoveChild(&hidden2);
}

// ---------------------------------------------------------------------------------------------
// Focus windows

struct Dialog : FocusWindow, Window {
    explicit Dialog(const Char* name = u"Dialog") : Window(name) { SetOwner(this); }
};

TEST(FocusWindows, TheIndexWrapsAroundAndANegativeIndexFocusesNone) {
    Dialog dialog;
    Button a(u"A", 0, nullptr), b(u"B", 0, nullptr), c(u"C", 0, nullptr);
    dialog.AddChild(&a);
    dialog.AddChild(&b);
    dialog.AddChild(&c);
    ASSERT_EQ(dialog.GetWindows().Size(), 3);
    EXPECT_EQ(dialog.GetFocused(), &a) << "the first window to join is focused at start";
    // Three windows are in the list, so 4 wraps to 4 - 3 = 1, which is the second one.
    dialog.SetFocusIndex(4);
    EXPECT_EQ(dialog.GetFocused(), &b);
    dialog.SetFocusIndex(-1);
    EXPECT_EQ(dialog.GetFocused(), nullptr);
    dialog.SetFocusedWindow(&c);
    EXPECT_EQ(dialog.GetFocusIndex(), 2);
    Button stranger(u"S", 0, nullptr);
    dialog.SetFocusedWindow(&stranger);
    // A window that is not in the list clears the focus, giving the same index as focusing none,
    // and does not keep the previous one.
    EXPECT_EQ(dialog.GetFocusIndex(), -1);
    dialog.RemoveChild(&a);
    dialog.RemoveChild(&b);
    dialog.RemoveChild(&c);
}

TEST(FocusWindows, WidgetsJoinTheClosestOwnerDepthFirst) {
    Dialog screen(u"Screen"), dialog(u"Dialog");
    Window panel(u"Panel"), inner(u"Inner");
    Button first(u"First", 0, nullptr), second(u"Second", 0, nullptr);
    TextEntry entry(u"Entry");
    // The panel's subtree is built before any owner is above it, so the widgets can only be
    // collected later, when the panel is added to the dialog.
    panel.AddChild(&first);
    panel.AddChild(&inner);
    inner.AddChild(&entry);
    panel.AddChild(&second);
    EXPECT_EQ(first.GetFocusWindow(), nullptr) << "a panel with no owner above it joins nothing";
    // Both owners are above the panel by the time it is added, so the lists below show that the
    // nearer one takes the widgets and the outer one gets none.
    screen.AddChild(&dialog);
    dialog.AddChild(&panel);
    ASSERT_EQ(dialog.GetWindows().Size(), 3);
    EXPECT_EQ(dialog.GetWindows()[0], &first);
    // The entry sits one level deeper, in inner, yet comes before second: a nested window's
    // widgets are collected before the next sibling.
    EXPECT_EQ(dialog.GetWindows()[1], &entry);
    EXPECT_EQ(dialog.GetWindows()[2], &second);
    EXPECT_EQ(screen.GetWindows().Size(), 0);

    // A focused button under a hidden parent is not focused and ignores Enter.
    ReportRecorder reports;
    panel.SetVisible(false);
    EXPECT_EQ(dialog.GetFocused(), nullptr);
    EXPECT_FALSE(first.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_TRUE(reports.IsEmpty());
    panel.SetVisible(true);

    dialog.RemoveChild(&panel);
    screen.RemoveChild(&dialog);
    inner.RemoveChild(&entry);
    panel.RemoveChild(&first);
    panel.RemoveChild(&inner);
    panel.RemoveChild(&second);
}

TEST(FocusWindows, RemovalDetachesTheSubtreeSoThatAReAddedEntryCanBeFocusedAgain) {
    Dialog dialog;
    Window panel(u"Panel");
    TextEntry entry(u"Entry");
    Button button(u"Button", 0, nullptr);
    panel.AddChild(&entry);
    panel.AddChild(&button);
    dialog.AddChild(&panel);
    ASSERT_EQ(dialog.GetWindows().Size(), 2);

    dialog.RemoveChild(&panel);
    EXPECT_EQ(dialog.GetWindows().Size(), 0) << "the removed panel's widgets leave the list";
    EXPECT_EQ(entry.GetFocusWindow(), nullptr);
    EXPECT_EQ(button.GetFocusWindow(), nullptr);

    dialog.AddChild(&panel);
    ASSERT_EQ(dialog.GetWindows().Size(), 2);
    // Focus is put on the button first, so that the press on the entry has to move it.
    dialog.SetFocusIndex(1);
    // The handler is called directly, without a dispatch. It can move the focus only if the
    // entry's link to the dialog was restored when the panel was added again.
    entry.OnCursorButtonPressed({0, 0}, 0);
    EXPECT_EQ(dialog.GetFocusIndex(), 0);
    EXPECT_EQ(dialog.GetFocused(), &entry);

    // A dialog removed from its screen keeps its own widgets.
    Dialog screen(u"Screen");
    dialog.RemoveChild(&panel);
    screen.AddChild(&dialog);
    dialog.AddChild(&panel);
    screen.RemoveChild(&dialog);
    // Detaching stops at a window that is itself an owner: the widgets belong to the dialog, not
    // to the screen it left.
    EXPECT_EQ(dialog.GetWindows().Size(), 2);
    EXPECT_EQ(entry.GetFocusWindow(), &dialog);
    dialog.RemoveChild(&panel);
    panel.RemoveChild(&entry);
    panel.RemoveChild(&button);
}

TEST(FocusWindows, DestroyedWindowsLeaveTheListAndAGoneOwnerLeavesNoLinks) {
    // Declared outside the block so that it outlives the dialog, whose end has to clear the links
    // held here.
    Button survivor(u"Survivor", 0, nullptr);
    {
        Dialog dialog;
        {
            // First in the list, so when it goes the survivor moves from index 1 to index 0.
            Button shortLived(u"Short", 0, nullptr);
            dialog.AddChild(&shortLived);
            dialog.AddChild(&survivor);
            EXPECT_EQ(dialog.GetWindows().Size(), 2);
        }
        ASSERT_EQ(dialog.GetWindows().Size(), 1);
        EXPECT_EQ(dialog.GetWindows()[0], &survivor);
    }
    // Both the focus link and the parent link are cleared by the dialog's destruction. Either one
    // left set would point at a dead object.
    EXPECT_EQ(survivor.GetFocusWindow(), nullptr);
    EXPECT_EQ(survivor.GetParent(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Interface scale and fading

TEST(UIScale, ValuesAreScaledAndTruncatedOnlyWhileTheSettingsAreSetUp) {
    {
        Testing::ScopedUIScale scale(1.5f);
        // 101 * 1.5 = 151.5 becomes 151, and 33 * 1.5 = 49.5 becomes 49.
        EXPECT_EQ(ScaleAreaByUIScale({0, 0, 101, 33}), (Rectangle{0, 0, 151, 49}));
        // Truncation is towards zero: -3 * 1.5 = -4.5 becomes -4, where rounding down would give
        // -5.
        EXPECT_EQ(ScaleSizeByUIScale({-3, 7}), (Size{-4, 10}));
    }
    // The settings are global, so their state is remembered and put back for the tests that
    // follow.
    const bool wasSetup = g_Settings->IsSetup();
    g_Settings->SetIsSetup(false);
    EXPECT_EQ(ScaleAreaByUIScale({0, 0, 101, 33}), (Rectangle{0, 0, 101, 33}));
    g_Settings->SetIsSetup(wasSetup);
}

class SetUIScaleTest : public testing::Test {
protected:
    // Points the documents folder at a temporary one, because SetUIScale saves the settings when
    // the value changes.
    void SetUp() override {
        setenv("REMAKER_DOCUMENTS_DIR", StringConvert::ToUtf8(documents.Wide()).c_str(), 1);
    }
    // Runs before the documents member is destroyed, so the variable is gone before the folder it
    // names.
    void TearDown() override { unsetenv("REMAKER_DOCUMENTS_DIR"); }

    Testing::TempFolder documents;
};

TEST_F(SetUIScaleTest, TheScaleIsAtLeastOneAndAtMostWhatTheBackBufferAllows) {
    Testing::ScopedUIScale scope(1.0f);
    ReportRecorder reports;
    // 0.5 is raised to 1.0, which is the value already stored.
    SetUIScale(0.5f);
    EXPECT_EQ(g_Settings->GetFloat(Window::kUIScaleSetting), 1.0f);
    EXPECT_TRUE(reports.Logs().empty()) << "an equal value saves nothing";

    Testing::FakeDevice device;
    ASSERT_TRUE(device.Create(1280, 720));
    // Puts the stored value at 1.0, so that the limited result below is a change and has to be
    // saved.
    g_Settings->SetFloat(Window::kUIScaleSetting, 1.0f);
    reports.Clear();
    SetUIScale(2.0f);
    // The limit for a 1280 x 720 back buffer is below 1.0 and wins here: a request above 1.0 can
    // end up lower than the minimum that applies to small requests.
    EXPECT_EQ(g_Settings->GetFloat(Window::kUIScaleSetting), 0.9375f);
    int saves = 0;
    // Counts only the log lines that start with the save message, so other logging does not
    // matter.
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    EXPECT_EQ(saves, 1);

    // The same result again saves nothing.
    reports.Clear();
    // 3.0 is limited to the same 0.9375 that is already stored.
    SetUIScale(3.0f);
    EXPECT_TRUE(reports.Logs().empty());

    // Below 1.0 gives 1.0 even where the back buffer would allow less.
    SetUIScale(0.9375f);
    EXPECT_EQ(g_Settings->GetFloat(Window::kUIScaleSetting), 1.0f);
}

TEST(FadeValue, RunsUpAndDownWithAutoReverse) {
    Testing::ScopedFakeTime time;
    FadeValue fade;
    fade.target = true;
    EXPECT_TRUE(fade.Update(2.0f, true)) << "the first call starts the timer and moves by nothing";
    EXPECT_EQ(fade.value, 0.0f);
    // The speed is per second: 0.25 s * 2.0 = 0.5.
    time.clock.Advance(250);
    fade.Update(2.0f, true);
    EXPECT_FLOAT_EQ(fade.value, 0.5f);
    // 0.5 + 0.5 s * 2.0 would be 1.5. The value is held at exactly 1.0, and auto-reverse flips the
    // target so that the next update goes down.
    time.clock.Advance(500);
    fade.Update(2.0f, true);
    EXPECT_EQ(fade.value, 1.0f);
    EXPECT_FALSE(fade.target) << "turned at the top";
    time.clock.Advance(250);
    fade.Update(2.0f, true);
    EXPECT_FLOAT_EQ(fade.value, 0.5f);

    FadeValue still;
    EXPECT_FALSE(still.Update(1.0f, false)) << "at 0 and fading down: no change";
    // Makes one update report a change although the value stays the same. That update also clears
    // the flag, so it works once.
    still.isForcedChanged = true;
    EXPECT_TRUE(still.Update(1.0f, false));
    EXPECT_FALSE(still.isForcedChanged);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(WindowTree, AWindowThatHandledAReleaseIsListedInRedFadingBackWithinASecond) {
    Testing::ScopedFakeTime time;
    // Moves the clock to 5 s, so that the handled time checked below differs from both 0 and the
    // -1 of a window that handled nothing.
    time.clock.Advance(5000);
    Testing::TestCursor cursor;
    // Outside the button, so that the cursor colour does not replace the fading one.
    cursor.position = {-1, -1};
    Button button(u"Button", 0, nullptr);
    button.SetPlaysPressSound(false);
    button.SetArea({0, 0, 10, 10});
    ReportRecorder reports;
    Point p{5, 5};
    int b = 2;
    ASSERT_TRUE(button.DispatchCursorEvent(CursorEventKind::CursorUp, u"CursorUp", &p, &b, nullptr));
    EXPECT_EQ(button.GetLastHandledTime(CursorEventKind::CursorUp), 5.0f);
    DebugTextRender::StringInfoVector lines;
    button.Dump(lines, 0);
    EXPECT_EQ(lines[0].textColor, Color(NamedColor::Red)) << "just handled";
    // Half a second is half of the fade: red stays at 1 while green and blue have risen to 0.5 on
    // the way to white.
    time.clock.Advance(500);
    lines.Clear();
    button.Dump(lines, 0);
    EXPECT_FLOAT_EQ(lines[0].textColor.r, 1.0f);
    EXPECT_FLOAT_EQ(lines[0].textColor.g, 0.5f);
    EXPECT_FLOAT_EQ(lines[0].textColor.b, 0.5f);
    // 2.5 s after the release, well past the one-second fade, the colour has stopped at plain
    // white.
    time.clock.Advance(2000);
    lines.Clear();
    button.Dump(lines, 0);
    EXPECT_EQ(lines[0].textColor, Color(NamedColor::White));
}

}  // namespace
}  // namespace Zorv
