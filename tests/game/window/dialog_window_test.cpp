// Dialogs: centring, dimming, button modes and their definition sections, accept and cancel
// by button, key and gamepad, showing and closing, the text-list dialog and the message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/window/support/dialog_window.h"
#include "game/window/support/window_impl_for_kv.h"
#include "support/draw_record.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// A dialog whose answers the test sets, counting what it was told.
class TestDialog : public DialogWindow {
public:
    // With press sounds off, the presses made by the tests play nothing. The mode is passed on to
    // DialogWindow, which decides from it which of the two buttons show.
    explicit TestDialog(int mode = BothButtons) : DialogWindow(u"TestDialog", mode) {
        cancelButton.SetPlaysPressSound(false);
        acceptButton.SetPlaysPressSound(false);
    }
    const Char* GetTitle() override { return title; }
    bool GetIsAcceptButtonEnabled() override { return acceptEnabled; }
    // The count rises whatever the answer, so a test can tell a refused accept from one that was
    // not asked for.
    bool OnAccept() override {
        ++accepts;
        return acceptCloses;
    }
    // The gamepad's back button respects this answer; Escape asks too, but closes the dialog even
    // on false.
    bool OnCancel() override {
        ++cancels;
        return cancelCloses;
    }
    void OnShown() override { ++shown; }
    // Stays at zero through construction: while the DialogWindow constructor runs, the object is
    // not yet a TestDialog, so a virtual call made there cannot reach this override.
    void OnClosed() override { ++closed; }

    const Char* title = nullptr;
    bool acceptEnabled = true;
    bool acceptCloses = true;
    bool cancelCloses = true;
    int accepts = 0, cancels = 0, shown = 0, closed = 0;
};

class DialogWindowTest : public testing::Test {
protected:
    // The painter and the main window are globals shared between tests. The flush makes the draw
    // counts start at zero, and the old area must be read before SetArea overwrites it.
    DialogWindowTest() {
        g_WindowPainter->Flush();
        saved = g_MainWindow->GetArea();
        g_MainWindow->SetArea({0, 0, 1024, 768});
        screen.SetArea({0, 0, 1024, 768});
    }
    ~DialogWindowTest() override {
        g_WindowPainter->Flush();
        g_MainWindow->SetArea(saved);
    }

    // Declared first, so it is built before the constructor's flush and destroyed after the
    // destructor's.
    Testing::DrawRecord record;
    Window screen{u"Screen"};
    Rectangle saved;
};

TEST_F(DialogWindowTest, TheDialogCoversTheScreenAndCentresItsSizeInTheParent) {
    TestDialog dialog;
    EXPECT_FALSE(dialog.IsVisible()) << "built closed";
    EXPECT_EQ(dialog.closed, 0) << "the constructor's close runs the dialog's own hook";
    // The odd height brings out the rounding: (1024 - 400) / 2 is 312, while (768 - 301) / 2 is
    // 233.5 and comes out as 234.
    dialog.size = {400, 301};
    dialog.cancelButton.internals.area = {10, 250, 110, 280};
    dialog.acceptButton.internals.area = {290, 250, 390, 280};
    screen.AddChild(&dialog);
    EXPECT_EQ(dialog.GetArea(), (Rectangle{0, 0, 1024, 768}));
    EXPECT_EQ(dialog.GetCenteredPosition(), (Point{312, 234}));
    // Button areas are relative to the centred box, not to the full-screen area of the dialog: 312
    // + 290 = 602 and 234 + 250 = 484.
    EXPECT_EQ(dialog.acceptButton.GetArea(), (Rectangle{602, 484, 702, 514}));
    EXPECT_EQ(dialog.GetWindows().Size(), 2) << "its buttons join its own focus list";
    {
        // The scale enlarges the box to 800 x 602 before it is centred: (1024 - 800) / 2 = 112 and
        // (768 - 602) / 2 = 83.
        Testing::ScopedUIScale scale(2.0f);
        EXPECT_EQ(dialog.GetCenteredPosition(), (Point{112, 83}));
    }
    screen.RemoveChild(&dialog);
}

TEST_F(DialogWindowTest, PaintingDimsTheScreenDrawsTheTitleAndTheTitleOverlay) {
    TestDialog dialog;
    screen.AddChild(&dialog);
    dialog.backdropDimPercentage = 0.5f;
    dialog.SetAlpha(0.5f);
    dialog.size = {400, 300};
    dialog.titleRefArea = {0, 0, 400, 30};
    dialog.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).area, (Rectangle{0, 0, 1024, 768}));
    // The dimming is black, its opacity the dim fraction times the window's alpha: 0.5 * 0.5 =
    // 0.25.
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, Color(0.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0) << "no title";

    dialog.title = u"Title";
    // Draw records pile up from one paint to the next, so the first paint's rectangle has to go
    // before the counts can describe the second paint alone.
    g_WindowPainter->Flush();
    dialog.backdropDimPercentage = 0.0f;
    dialog.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetRectangleCount(), 0);
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& title = g_WindowPainter->GetFontTextInfo(0);
    // The 400 x 300 box starts at (312, 234), so the title ends at 312 + 400 = 712 and 234 + 30 =
    // 264.
    EXPECT_EQ(title.area, (Rectangle{312, 234, 712, 264}));
    EXPECT_EQ(title.format, (TextDrawFormat{{2, 2, 1}, 0, 0}));
    EXPECT_EQ(title.fontIndex, 4);
    screen.RemoveChild(&dialog);
}

TEST_F(DialogWindowTest, TheButtonModeDecidesWhichButtonsShowAndWhichSectionsAreRead) {
    TestDialog acceptOnly(DialogWindow::AcceptOnly);
    EXPECT_TRUE(acceptOnly.acceptButton.IsVisible());
    EXPECT_FALSE(acceptOnly.cancelButton.IsVisible());
    // There is no cancelButton section here, and the read still succeeds because AcceptOnly does
    // not look for one.
    const std::string body =
        "backdropDimPercentage 0.5\nbackdropBrush \"Back\"\ntitleOverlayBrush \"Over\"\nsize [ 400 , 300 ]\n"
        "contentRefArea [ 1 , 2 , 3 , 4 ]\ntitleRefArea [ 5 , 6 , 7 , 8 ]\ntitleOverlayRefArea [ 9 , 10 , 11 , 12 ]\n"
        "acceptButton\n\tarea [ 1 , 1 , 10 , 10 ]\n\tfontId \"ButtonLabel\"\n\ticonOffsetFromLeft 0\n"
        "\ttextOffsetFromLeft 0\n\tunderlay \"\"\n\toverlay \"\"\n\ticon \"\"\n\ttext \"IDS_OK\"\n";
    ASSERT_TRUE(Testing::ReadRecordFromText(acceptOnly, body));
    EXPECT_EQ(acceptOnly.backdropDimPercentage, 0.5f);
    EXPECT_EQ(acceptOnly.size, (Size{400, 300}));
    EXPECT_EQ(std::u16string(acceptOnly.titleOverlayBrush.GetName()), u"Over");
    EXPECT_EQ(std::u16string(acceptOnly.acceptButton.textId.CStr()), u"IDS_OK");

    // With both buttons, a file that lacks "cancelButton" is missing a key it reads.
    TestDialog cancelOnly(DialogWindow::CancelOnly);
    EXPECT_FALSE(cancelOnly.acceptButton.IsVisible());
    // 7 is none of the modes named in this test; such a value hides both buttons rather than
    // falling back to a usual pair.
    TestDialog neither(7);
    EXPECT_FALSE(neither.acceptButton.IsVisible());
    EXPECT_FALSE(neither.cancelButton.IsVisible());
    EXPECT_EQ(neither.GetFocused(), nullptr) << "hidden buttons cannot have the focus";

    ReportRecorder reports;
    // Definitions are read but not written: asking for the text gives an empty string and a failed
    // assert.
    EXPECT_EQ(Testing::TextOf(acceptOnly), "");
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"false"}));
}

TEST_F(DialogWindowTest, AcceptAndCancelThroughButtonsKeysAndTheGamepad) {
    TestDialog dialog;
    screen.AddChild(&dialog);
    dialog.Show();
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(dialog.shown, 1);

    dialog.acceptButton.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_EQ(dialog.accepts, 1);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(dialog.closed, 1);

    // Enter with the accept button disabled: nothing happens, and the key is consumed.
    dialog.Show();
    dialog.acceptEnabled = false;
    // The button follows GetIsAcceptButtonEnabled while the dialog is open, so a changed flag
    // counts at once.
    EXPECT_FALSE(dialog.acceptButton.IsEnabled());
    EXPECT_TRUE(dialog.cancelButton.IsEnabled());
    EXPECT_TRUE(dialog.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_EQ(dialog.accepts, 1);
    EXPECT_TRUE(dialog.IsVisible());

    // A press reported while disabled is reported and still asks.
    ReportRecorder reports;
    // Calling the handler directly goes past the button. The assert reports and execution carries
    // on into OnAccept, taking the count from 1 to 2.
    dialog.OnScreenButtonPressed(&dialog.acceptButton, 0);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"this->GetIsAcceptButtonEnabled()"}));
    EXPECT_EQ(dialog.accepts, 2);
    dialog.acceptEnabled = true;

    // Escape closes whatever the cancel answers; the gamepad's back only when it agrees.
    dialog.Show();
    dialog.cancelCloses = false;
    GamepadEvent back;
    back.button = 1;
    // Button 1 asks OnCancel, gets false and leaves the dialog open, yet the event counts as
    // handled. Escape then asks a second time, hence two cancels for one closing.
    EXPECT_TRUE(dialog.OnGamepadButtonEvent(back));
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(dialog.OnKeyboardEvent({KeyboardEventKind::Escape, 0, 1}));
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(dialog.cancels, 2);
    EXPECT_TRUE(dialog.OnKeyboardEvent({KeyboardEventKind::Character, u'x', 1}));
    GamepadEvent accept;
    EXPECT_TRUE(dialog.OnGamepadButtonEvent(accept));

    // Showing a visible dialog and closing a closed one still call the hooks.
    const int shownBefore = dialog.shown, closedBefore = dialog.closed;
    dialog.Close();
    dialog.Show();
    dialog.Show();
    EXPECT_EQ(dialog.shown, shownBefore + 2);
    EXPECT_EQ(dialog.closed, closedBefore + 1);
    screen.RemoveChild(&dialog);
}

TEST_F(DialogWindowTest, ADialogWithoutAcceptAnswersReportsFalse) {
    struct Plain : DialogWindow {
        Plain() : DialogWindow(u"Plain", BothButtons) {}
        const Char* GetTitle() override { return nullptr; }
    } plain;
    ReportRecorder reports;
    // Plain overrides no accept hook, so Enter ends in a base implementation that fails an assert;
    // the key is consumed all the same.
    EXPECT_TRUE(plain.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST_F(DialogWindowTest, TheTextListDialogPlacesItsListOverTheContentArea) {
    TextListDialogWindow dialog(u"Notice");
    dialog.size = {400, 300};
    dialog.contentRefArea = {20, 40, 380, 260};
    screen.AddChild(&dialog);
    // The content area is moved by the centred corner (312, 234): 20 + 312 = 332 and 40 + 234 =
    // 274.
    EXPECT_EQ(dialog.textList.GetArea(), (Rectangle{332, 274, 692, 494}));
    EXPECT_EQ(dialog.textList.GetFontIndex(), 3);
    EXPECT_TRUE(dialog.textList.HasScrollBar());
    screen.RemoveChild(&dialog);
}

TEST_F(DialogWindowTest, TheMessageBoxShowsOnlyInTheTreeAndKeepsTwoHundredFiftySixCharacters) {
    MessageWindow box;
    box.Show(u"Title", u"Text", 17);
    EXPECT_FALSE(box.IsVisible()) << "without a parent nothing happens";
    // The empty title shows that Show gives up before it copies any text, not merely before it
    // becomes visible.
    EXPECT_EQ(box.title.GetLength(), 0);
    screen.AddChild(&box);
    const std::u16string text(300, u'm');
    box.Show(u"Title", text.c_str(), 17);
    EXPECT_TRUE(box.IsVisible());
    // The 300 characters are cut to 256 without the call failing.
    EXPECT_EQ(box.text.GetLength(), 256);
    EXPECT_EQ(box.fontId, 17);
    EXPECT_EQ(std::u16string(box.GetTitle()), u"Title");
    box.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    // Index 0 is the title, queued first; index 1 is the message text.
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).format, (TextDrawFormat{{2, 0, 1}, 1, 1}));
    EXPECT_TRUE(box.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    EXPECT_FALSE(box.IsVisible());
    screen.RemoveChild(&box);
}

}  // namespace
}  // namespace Zorv
