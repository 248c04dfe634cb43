// Tab windows: button placement, the active page and its hooks, pages that may no longer be
// chosen, removal, the close button and the definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/window/support/tab_window.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using Log = std::vector<std::string>;

// These tests run a real TabWindow with small Page objects as its contents. Each Page writes its
// activation hooks, with its visibility at that moment, into a log shared by the whole fixture, so
// a test can check the order of hooks and visibility changes. Whether a page may be chosen is a
// plain flag that tests flip, and the tab window finds out by asking. Pages belong to the test,
// not to the tab window, so tabs have to be removed before either side is destroyed.
class Page : public TabContentWindow {
public:
    Page(const char* name_, Log& log_) : TabContentWindow(u"Page"), name(name_), log(log_) {}
    bool IsTabEnabled() override { return enabled; }
    Brush* GetTabButtonIcon() override { return nullptr; }
    const Char* GetTabButtonText() override { return u"tab"; }
    void OnTabActivated() override { log.push_back(name + ":activated(visible=" + (IsVisible() ? "1)" : "0)")); }
    void OnTabDeactivated() override { log.push_back(name + ":deactivated(visible=" + (IsVisible() ? "1)" : "0)")); }
    void PaintTabIndicator(const Rectangle&) override { ++indicatorPaints; }

    std::string name;
    // A reference, so the log must outlive the page; the fixture therefore declares log ahead of
    // its pages.
    Log& log;
    bool enabled = true;
    int indicatorPaints = 0;
};

class TabWindowTest : public testing::Test {
protected:
    // No callback and room for four tabs. The title string is loaded first, since painting looks
    // up the title by its id.
    TabWindowTest() : tabs(nullptr, 4), a("a", log), b("b", log), c("c", log) {
        data.StartStrings({{"IDS_TITLE", "Options"}});
        tabs.def.titleStringId = u"IDS_TITLE";
        g_WindowPainter->Flush();
        tabs.def.buttonTopLeftOffset = {10, 20};
        tabs.def.buttonSize = {100, 30};
        tabs.def.contentArea = {200, 0, 600, 400};
        screen.SetArea({0, 0, 800, 600});
        screen.AddChild(&tabs);
    }
    // The tabs must go first: a tab window destroyed while it still has some reports an assert,
    // and the pages, declared after tabs, are destroyed before it.
    ~TabWindowTest() override {
        tabs.RemoveAllTabs();
        screen.RemoveChild(&tabs);
        g_WindowPainter->Flush();
    }

    Testing::DataFolder data;
    Testing::DrawRecord record;
    Log log;
    Window screen{u"Screen"};
    TabWindow tabs;
    Page a, b, c;
};

TEST_F(TabWindowTest, ButtonsFormAColumnAndPagesFillTheContentArea) {
    // Rows are one button height apart: 20 + 2 * 30 gives a top of 80. The area is worked out from
    // the definition alone, before any tab exists.
    EXPECT_EQ(tabs.GetTabButtonArea(2), (Rectangle{10, 80, 110, 110}));
    EXPECT_FALSE(tabs.HandlesCursorPresses());
    tabs.AddTab(&a);
    tabs.AddTab(&b);
    tabs.AddTab(&c);
    EXPECT_EQ(tabs.GetTabButton(2)->GetArea(), (Rectangle{10, 80, 110, 110}));
    EXPECT_EQ(c.GetArea(), (Rectangle{200, 0, 600, 400}));
    // A parent that moves, with an offset of the tab window.
    tabs.def.topLeftOffset = {5, 5};
    // The offset takes effect when the parent's area changes. The window's left edge becomes 100 +
    // 5 = 105, the button's 105 + 10 = 115 and the page's 105 + 200 = 305, while sizes stay the
    // same.
    screen.SetArea({100, 100, 900, 700});
    EXPECT_EQ(tabs.GetArea(), (Rectangle{105, 105, 905, 705}));
    EXPECT_EQ(tabs.GetTabButton(0)->GetArea(), (Rectangle{115, 125, 215, 155}));
    EXPECT_EQ(a.GetArea(), (Rectangle{305, 105, 705, 505}));
}

TEST_F(TabWindowTest, TheFirstPageIsActiveAndPressingATabSwapsPagesAndLooks) {
    tabs.AddTab(&a);
    tabs.AddTab(&b);
    tabs.AddTab(&c);
    EXPECT_EQ(tabs.GetActiveContentWindow(), &a);
    EXPECT_TRUE(a.IsVisible());
    EXPECT_FALSE(b.IsVisible());
    // Every added page is first told it is inactive, while still visible. The first one is then
    // activated, and that hook runs before the page is shown.
    EXPECT_EQ(log, (Log{"a:deactivated(visible=1)", "a:activated(visible=0)", "b:deactivated(visible=1)",
                        "c:deactivated(visible=1)"}));
    log.clear();
    tabs.GetTabButton(2)->SetPlaysPressSound(false);
    // The point lies outside the button, yet the click counts, because the handler does not test
    // the position. Mouse button 1 selects a tab as well.
    tabs.GetTabButton(2)->OnCursorButtonClicked({0, 0}, 1);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 2);
    // Both hooks run before visibility changes: the old page is still shown and the new one still
    // hidden.
    EXPECT_EQ(log, (Log{"a:deactivated(visible=1)", "c:activated(visible=0)"}));
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(c.IsVisible());
    // The look is switched by pointing the button at one of two sets in the definition, so the
    // buttons share them.
    EXPECT_EQ(tabs.GetTabButton(2)->sharedInternals, &tabs.def.activeButtonInternals);
    EXPECT_EQ(tabs.GetTabButton(0)->sharedInternals, &tabs.def.nonActiveButtonInternals);

    Page stranger("s", log);
    // A page that was never added leaves the selection as it was.
    tabs.SelectTab(&stranger);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 2);
    tabs.SelectTab(&b);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
}

TEST_F(TabWindowTest, APageThatMayNoLongerBeChosenGivesWayAtTheNextPaint) {
    tabs.AddTab(&a);
    tabs.AddTab(&b);
    tabs.AddTab(&c);
    tabs.SetActiveTab(1);
    // Nothing tells the tab window about the flag. The button sees it at once because it asks the
    // page, but the active page changes only inside Paint.
    b.enabled = false;
    EXPECT_FALSE(tabs.GetTabButton(1)->IsEnabled());
    tabs.Paint({0, 0});
    EXPECT_EQ(tabs.GetActiveContentWindow(), &a);
    // The switch to a comes before the indicators are painted in the same Paint, so b already
    // counts as inactive and a does not.
    EXPECT_EQ(b.indicatorPaints, 1) << "pages whose tab is not active paint their indicator";
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    EXPECT_EQ(std::u16string(g_WindowPainter->GetFontTextInfo(0).text.CStr()), u"Options");
    EXPECT_EQ(a.indicatorPaints, 0);
    // With b already disabled no page is left to choose, so the index becomes -1 and every page is
    // hidden.
    a.enabled = false;
    c.enabled = false;
    tabs.Paint({0, 0});
    EXPECT_EQ(tabs.GetActiveContentWindow(), nullptr);
    EXPECT_EQ(tabs.GetActiveTabIndex(), -1);
    EXPECT_FALSE(a.IsVisible() || b.IsVisible() || c.IsVisible());
}

TEST_F(TabWindowTest, RemovingAllTabsKeepsThePagesButTakesThemOutOfTheTree) {
    tabs.AddTab(&a);
    tabs.AddTab(&b);
    tabs.RemoveAllTabs();
    EXPECT_EQ(tabs.GetTabCount(), 0);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), nullptr);
    EXPECT_EQ(tabs.GetActiveContentWindow(), nullptr);
    EXPECT_EQ(tabs.GetChildren().Size(), 1) << "only the close button";
}

TEST_F(TabWindowTest, TabsBeyondTheCapacityAndAStillFilledTabWindowAreReportedAndCleanedUp) {
    ReportRecorder reports;
    Page d("d", log), e("e", log);
    tabs.AddTab(&a);
    tabs.AddTab(&b);
    tabs.AddTab(&c);
    tabs.AddTab(&d);
    EXPECT_TRUE(reports.IsEmpty());
    // The fifth tab exceeds the capacity of 4. It is refused with an assert, and its page gets no
    // parent.
    tabs.AddTab(&e);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(tabs.GetTabCount(), 4);
    EXPECT_EQ(e.GetParent(), nullptr);
    reports.Clear();
    {
        Page f("f", log);
        // Declared after f, so it is destroyed first, with its tabs still in place and the page
        // alive. That destruction, at the end of the block, is what produces the assert checked
        // below.
        TabWindow filled(nullptr, 2);
        filled.def.titleStringId = u"IDS_TITLE";
        filled.AddTab(&f);
        filled.AddTab(nullptr);  // a tab without a page: not a child, never shown
        EXPECT_EQ(filled.GetChildren().Size(), 3);
        filled.Paint({0, 0});
    }
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"tabButtons.Size() == 0"}));
}

TEST_F(TabWindowTest, TheCloseButtonTellsTheCallback) {
    struct Closer : TabWindowCallback {
        void OnTabWindowClose() override { ++closes; }
        int closes = 0;
    } closer;
    TabWindow window(&closer, 2);
    window.closeButton.SetPlaysPressSound(false);
    window.closeButton.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_EQ(closer.closes, 1);
    ReportRecorder reports;
    FixedIconAndTextScreenButton other(u"Other", nullptr);
    window.OnScreenButtonPressed(&other, 0);
    // The assert only reports: a press from an unknown button still reaches the callback, which
    // brings the count to 2.
    EXPECT_EQ(reports.Asserts().front(), u"screenButton == &closeButton");
    EXPECT_EQ(closer.closes, 2);
}

TEST(TabWindowDefinition, ReadsItsKeysInOrderThenTheCloseButton) {
    TabWindow window(nullptr, 2);
    // Shared by both button looks and the close button, which adds its area before these keys and
    // its icon and text after them.
    const std::string internals =
        "\tfontId \"ButtonLabel\"\n\ticonOffsetFromLeft 1\n\ttextOffsetFromLeft 2\n\tunderlay \"\"\n\toverlay \"\"\n";
    const std::string body =
        "topLeftOffset [ 1 , 2 ]\nbuttonTopLeftOffset [ 10 , 20 ]\nbuttonSize [ 100 , 30 ]\n"
        "buttonIndicatorArea [ 0 , 0 , 5 , 5 ]\nbuttonIndicatorBackdrop \"\"\ntitleStringId \"IDS_T\"\n"
        "titleFontId \"WindowTitle\"\ntitleArea [ 0 , 0 , 1 , 1 ]\ntitleOverlayArea [ 0 , 0 , 1 , 1 ]\n"
        "titleOverlay \"\"\nbuttonsBackdropArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdropDetailArea [ 0 , 0 , 1 , 1 ]\n"
        "contentArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdrop \"\"\nbuttonsBackdropDetail \"\"\ncontentBackdrop \"\"\n"
        "nonActiveButtonInternals\n" + internals + "activeButtonInternals\n" + internals +
        "closeButton\n\tarea [ 1 , 1 , 10 , 10 ]\n" + internals + "\ticon \"\"\n\ttext \"IDS_CLOSE\"\n";
    ReportRecorder reports;
    ASSERT_TRUE(Testing::ReadRecordFromText(window, body));
    EXPECT_EQ(window.def.buttonSize, (Size{100, 30}));
    EXPECT_EQ(window.def.titleFontId, 4);
    EXPECT_EQ(window.def.activeButtonInternals.textOffsetFromLeft, 2);
    EXPECT_EQ(std::u16string(window.closeButton.textId.CStr()), u"IDS_CLOSE");
    // An empty recorder shows that each key was found where the reader expected it.
    EXPECT_TRUE(reports.IsEmpty());
}

}  // namespace
}  // namespace Zorv
