// The game's look of the engine widgets: the "Common" definition, the brushes and draw modes
// of scroll bars, text entries and text list items, sizes and formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/focus_window.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/text_entry.h"
#include "engine/window/text_list.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/player/hud_color.h"
#include "game/window/support/window_defs.h"
#include "game/window/support/window_impl_for_kv.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The four list margins are 1, 2, 3 and 4 and each brush has a name of its own, so a value read
// into the wrong field shows up in the checks.
const char* const kCommon =
    "TXT2\nVyreArchiveVersion 194\n"
    "textEntryDef\n\tcaretWidth 3\n\tselectionAreaShrinkWidth -2\n\tbackdropBrush \"EntryBack\"\n"
    "textListDef\n\titemTextOffsetFromLeft 5\n\tcontentMarginTop 1\n\tcontentMarginBottom 2\n"
    "\tcontentMarginLeft 3\n\tcontentMarginRight 4\n\tscrollBarWidth 12\n\tscrollWheelPositionMovement 30\n"
    "\tbackdropBrush \"ListBack\"\n\titemSelectedBackdropBrush \"ListSelected\"\n"
    "screenButtonDef\n\toffsetWhenPressed [ 2 , 3 ]\n\ttextColorWhenDisabled ff804020\n"
    "horizontalScrollBarDef\n\tbackdrop \"HBack\"\n\tthumb \"HThumb\"\n\tthumbDragging \"HThumbDrag\"\n"
    "\tthumbOverlay \"HOver\"\n\tthumbOverlayDragging \"HOverDrag\"\n\tbeginArrow \"HBegin\"\n\tendArrow \"HEnd\"\n"
    "verticalScrollBarDef\n\tbackdrop \"VBack\"\n\tthumb \"VThumb\"\n\tthumbDragging \"VThumbDrag\"\n"
    "\tthumbOverlay \"VOver\"\n\tthumbOverlayDragging \"VOverDrag\"\n\tbeginArrow \"VBegin\"\n\tendArrow \"VEnd\"\n";

// A look of its own, installed for the test, with the painter emptied before and after.
class WindowImplForKVTest : public testing::Test {
protected:
    // The member previous is declared after impl, so impl is already built when its address is
    // installed. The flush then drops whatever an earlier test left queued, since the tests count
    // queued items from zero.
    WindowImplForKVTest() : previous(WindowImpl::Install(&impl)) { g_WindowPainter->Flush(); }
    // The queue is emptied while impl is still installed, and the earlier look is put back before
    // impl is destroyed, so the global pointer does not outlive its object.
    ~WindowImplForKVTest() override {
        g_WindowPainter->Flush();
        WindowImpl::Install(previous);
    }

    Testing::DrawRecord record;
    WindowImplForKV impl;
    WindowImpl* previous;
};

TEST_F(WindowImplForKVTest, CommonIsRegisteredWithoutAWindowAndFillsEveryRecord) {
    Testing::DataFolder data;
    data.Folder().WriteBytes("Window/Common.window", kCommon);
    WindowDefs defs;
    // Registration reads the file at once, so Common.window has to be written before this call.
    impl.RegisterDefs(defs);
    ASSERT_EQ(defs.GetFileCount(), 1);
    EXPECT_EQ(std::u16string(defs.GetFile(0).name.CStr()), u"Common");
    // The definition belongs to no window, so reading it has no window to lay out again.
    EXPECT_EQ(defs.GetFile(0).refs[0].window, nullptr);

    const WindowImplForKV::ImplDef& def = impl.implDef;
    EXPECT_EQ(def.textEntryDef.caretWidth, 3);
    EXPECT_EQ(def.textEntryDef.selectionAreaShrinkWidth, -2);
    EXPECT_EQ(std::u16string(def.textEntryDef.backdropBrush.GetName()), u"EntryBack");
    EXPECT_EQ(def.textListDef.itemTextOffsetFromLeft, 5);
    EXPECT_EQ(def.textListDef.contentMarginRight, 4);
    EXPECT_EQ(def.textListDef.scrollWheelPositionMovement, 30);
    EXPECT_EQ(std::u16string(def.textListDef.itemSelectedBackdropBrush.GetName()), u"ListSelected");
    EXPECT_EQ(impl.GetScreenButtonDef()->offsetWhenPressed, (Point{2, 3}));
    // The file gives the colour as eight hex digits in the order alpha, red, green, blue: ff, 80,
    // 40, 20.
    EXPECT_EQ(impl.GetScreenButtonDef()->textColorWhenDisabled, Color::FromARGB(0xFF804020u));
    EXPECT_EQ(std::u16string(def.horizontalScrollBarDef.endArrow.GetName()), u"HEnd");
    EXPECT_EQ(std::u16string(def.verticalScrollBarDef.thumbOverlayDragging.GetName()), u"VOverDrag");

    EXPECT_EQ(impl.GetTextEntryCaretWidth(), 3);
    Rectangle area{0, 0, 100, 50};
    impl.GetTextListContentArea(area);
    // Left 0 + 3, top 0 + 1, right 100 - 4, bottom 50 - 2: the margins move each edge inwards.
    EXPECT_EQ(area, (Rectangle{3, 1, 96, 48}));
    TextList list(u"List", 1, 1, 0);
    EXPECT_EQ(list.GetScrollBar().thickness, 12) << "a list built after the read takes the values at once";
    EXPECT_EQ(list.GetScrollBar().wheelStep, 30);
    // defs is a local and goes before impl does; emptying it here keeps its destructor from
    // reporting a leftover entry.
    impl.UnregisterDefs(defs);
    EXPECT_EQ(defs.GetFileCount(), 0);
}

TEST_F(WindowImplForKVTest, BeforeCommonIsReadEveryBrushIsAbsentAndOnlyTextsArePainted) {
    ReportRecorder reports;
    for (bool vertical : {false, true}) {
        EXPECT_EQ(impl.GetScrollBarBackdropBrush(vertical), nullptr);
        EXPECT_EQ(impl.GetScrollBarThumbBrush(vertical, true), nullptr);
        EXPECT_EQ(impl.GetScrollBarThumbOverlayBrush(vertical, false), nullptr);
    }
    // With the margins still zero the content area equals the area passed in.
    EXPECT_EQ(impl.GetTextEntryContentArea({1, 2, 3, 4}), (Rectangle{1, 2, 3, 4}));
    EXPECT_TRUE(impl.GetTextListBackdropContentMargins().IsZero());
    EXPECT_EQ(std::u16string(impl.GetPasswordMaskText()), u"*");
    EXPECT_EQ(impl.GetCaretBlinkRate(), 1.0f);

    TextEntry entry(u"Entry");
    entry.SetArea({0, 0, 100, 20});
    entry.SetText(u"abc");
    entry.Paint({0, 0});
    // Paint only queues; the record sees the drawing once the painter is flushed, so the checks
    // come after this line.
    g_WindowPainter->Flush();
    // A rectangle here would be a backdrop or a caret, and this entry, outside any focus window,
    // shows neither.
    EXPECT_TRUE(record.Of(Testing::DrawRecord::Kind::Rectangle).empty());
    EXPECT_EQ(record.Texts(), (std::vector<std::u16string>{u"abc"}));
    EXPECT_TRUE(reports.IsEmpty()) << "empty references resolve to nothing silently";
}

TEST_F(WindowImplForKVTest, ScrollBarsDrawBackdropAndThumbAlongTheBarAndTheRestCentred) {
    struct Case {
        int orientation;
        int alongMode;
    };
    for (const Case& c : {Case{ScrollBar::kHorizontal, 1}, Case{ScrollBar::kVertical, 2}}) {
        ScrollBar bar(u"Bar", c.orientation);
        bar.SetArea({0, 0, 100, 100});
        bar.SetAlpha(0.5f);
        // Drops the items of the previous pass, so that exactly one layered item is counted after
        // the paint.
        g_WindowPainter->Flush();
        // No file was read into impl, so its brush references are empty, yet all five layers are
        // still queued with their areas and modes.
        impl.PaintScrollBar(&bar, false, {10, 10, 20, 20}, {0, 0, 5, 5}, {95, 95, 100, 100});
        ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
        const WindowPainter::LayeredItem& item = g_WindowPainter->GetLayeredItem(0);
        EXPECT_EQ(item.key, 2);
        ASSERT_EQ(item.entries.Size(), 5);
        // Layers 0 and 1 are the backdrop and the thumb, which take the mode of the bar's
        // direction, 1 when horizontal and 2 when vertical. The other three use 5 in both
        // directions.
        const int modes[5] = {c.alongMode, c.alongMode, 5, 5, 5};
        for (int i = 0; i < 5; ++i) {
            const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(item.entries[i].index);
            EXPECT_EQ(info.drawMode, modes[i]) << "orientation " << c.orientation << " layer " << i;
            // The brushes are tinted plain white, so the bar's alpha of 0.5 is the only change to
            // their colour.
            EXPECT_EQ(info.colour, Color(1.0f, 1.0f, 1.0f, 0.5f));
            EXPECT_TRUE(info.isEnabled);
        }
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[0].index).area, (Rectangle{0, 0, 100, 100}));
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[4].index).area, (Rectangle{95, 95, 100, 100}));
    }

    // The outlines and the range text while the window areas are shown.
    Testing::TestSwitches switches;
    switches.windowAreas = true;
    ScrollBar bar(u"Bar", ScrollBar::kHorizontal);
    bar.maximum = 9;
    bar.position = 4;
    // Clears what the last pass of the loop queued, as the border and text counts below start from
    // nothing.
    g_WindowPainter->Flush();
    impl.PaintScrollBar(&bar, true, {}, {}, {});
    // The four outlines are queued even though the three rectangles passed in are empty.
    EXPECT_EQ(g_WindowPainter->GetRectangleBorderCount(), 4);
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    // The text ends with the position 4 and the maximum 9 set above; the leading 0 is the value
    // the bar starts with.
    EXPECT_EQ(std::u16string(g_WindowPainter->GetFontTextInfo(0).text.CStr()), u"0:4:9");
}

TEST_F(WindowImplForKVTest, TheTextEntrySelectionIsWidenedByTheShrinkWidthAndColouredByTheHUD) {
    // The global is pointed at a local object for this test, so the old pointer is kept and put
    // back at the end.
    HUDColor* savedColors = g_HUDColor;
    HUDColor colors;
    colors.textListSelectionBackdropColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
    colors.textListSelectionBorderColor = Color(0.6f, 0.7f, 0.8f, 0.5f);
    g_HUDColor = &colors;
    impl.implDef.textEntryDef.selectionAreaShrinkWidth = -2;
    // The dialog is both the parent window of the entry and, through SetOwner, the owner of its
    // own focus record. The caret counted below depends on the entry sitting under such a window.
    struct Dialog : FocusWindow, Window {
        Dialog() : Window(u"Dialog") { SetOwner(this); }
    } dialog;
    TextEntry entry(u"Entry");
    dialog.AddChild(&entry);
    entry.SetArea({0, 0, 200, 20});
    entry.SetText(u"hello");
    entry.selectionAnchor = 1;  // "ello": 8 to 40 in the record's font
    entry.SetAlpha(0.5f);
    impl.PaintTextEntry(&entry);
    ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 2) << "the selection and the caret";
    // The selected text runs from 8 to 40. A width of -2 moves each end inwards by two, to 10 and
    // 38, while top and bottom stay those of the entry.
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).area, (Rectangle{10, 0, 38, 20}));
    // The entry's alpha scales only the alpha of the HUD colour: 1.0 times 0.5 is 0.5 here, and
    // 0.5 times 0.5 gives 0.25 for the border.
    EXPECT_EQ(g_WindowPainter->GetRectangleInfo(0).colour, Color(0.2f, 0.3f, 0.4f, 0.5f));
    ASSERT_EQ(g_WindowPainter->GetRectangleBorderCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetRectangleBorder(0).colour, Color(0.6f, 0.7f, 0.8f, 0.25f));
    EXPECT_EQ(g_WindowPainter->GetRectangleBorder(0).lineWidth, 1);
    // Four runs, of which the empty prefix is not queued.
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    // The anchor at 1 splits "hello" into "h", queued first, and the selected "ello", queued
    // second.
    EXPECT_EQ(std::u16string(g_WindowPainter->GetFontTextInfo(1).text.CStr()), u"ello");
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).format.alignment[1], 2);
    EXPECT_EQ(g_WindowPainter->GetFontTextInfo(1).colour, Color(1.0f, 1.0f, 1.0f, 0.5f));
    g_WindowPainter->Flush();
    // The entry is declared after the dialog and is destroyed first, so it is taken out of the
    // dialog's children while both still exist.
    dialog.RemoveChild(&entry);
    // colors ends with this test, so the global must stop pointing at it before the function
    // returns.
    g_HUDColor = savedColors;
}

TEST_F(WindowImplForKVTest, ListItemsFadeWithTheSquareOfTheirAlphaAndIndentByTheScaledOffset) {
    HUDColor* savedColors = g_HUDColor;
    HUDColor colors;
    colors.highlight = Color(1.0f, 0.9f, 0.0f, 0.8f);
    g_HUDColor = &colors;
    impl.implDef.textListDef.itemTextOffsetFromLeft = 5;
    Testing::ScopedUIScale scale(1.5f);
    TextList list(u"List", 2);
    list.SetArea({0, 0, 200, 100});
    // The alpha of 0.5 is given so that squaring shows: the item is expected at 0.25, while an
    // alpha of 1 would look the same either way.
    list.AddItem(TextListItem(0, u"half", Color(0.1f, 0.2f, 0.3f, 0.5f)));
    list.AddItem(TextListItem(1, u"chosen"));
    list.SelectItem(1, true);
    impl.PaintTextListItem(&list, 0, {10, 0, 200, 17});
    impl.PaintTextListItem(&list, 1, {10, 17, 200, 34});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 2);
    const WindowPainter::FontTextInfo& half = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(half.colour, Color(0.1f, 0.2f, 0.3f, 0.25f));
    // 5 times 1.5 is 7.5, cut to 7, and added to the left edge of 10 gives 17.
    // GetTextListItemTextOffset returns the same 7 below.
    EXPECT_EQ(half.area.left, 17) << "5 scaled by 1.5";
    // The font index is the 2 handed to the list's constructor.
    EXPECT_EQ(half.fontIndex, 2);
    EXPECT_EQ(half.format, impl.GetTextListItemFormat(list.GetItem(0)));
    const WindowPainter::FontTextInfo& chosen = g_WindowPainter->GetFontTextInfo(1);
    // The selected item takes the highlight colour in place of its own, and the highlight's alpha
    // of 0.8 is kept as it is; squaring it would give 0.64.
    EXPECT_EQ(chosen.colour, Color(1.0f, 0.9f, 0.0f, 0.8f));
    // Two items were painted but only the selected one queues a backdrop, even with its brush
    // reference still empty.
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1) << "the selected item's backdrop";
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).drawMode, 0);

    // The items were built with first arguments 0 and 1. Their formats differ in the second
    // alignment, 2 against 0, and in the value after the alignments, 0 against 1.
    const TextDrawFormat single = impl.GetTextListItemFormat(list.GetItem(0));
    const TextDrawFormat multi = impl.GetTextListItemFormat(list.GetItem(1));
    EXPECT_EQ(single, (TextDrawFormat{{0, 2, 1}, 0, 0}));
    EXPECT_EQ(multi, (TextDrawFormat{{0, 0, 1}, 1, 0}));
    EXPECT_EQ(impl.GetTextListItemTextOffset(), 7);
    // Empties the queue after the last reference into it, half and chosen, has been used.
    g_WindowPainter->Flush();
    g_HUDColor = savedColors;
}

TEST_F(WindowImplForKVTest, TheUnsupportedButtonPaintAndEveryDefinitionWriteReportFalse) {
    ReportRecorder reports;
    // No button is needed, as the call is expected to do no more than report.
    impl.PaintButton(nullptr);
    EXPECT_EQ(Testing::TextOf(impl.implDef), "");
    EXPECT_EQ(Testing::TextOf(impl.implDef.textEntryDef), "");
    EXPECT_EQ(Testing::TextOf(impl.implDef.textListDef), "");
    EXPECT_EQ(Testing::TextOf(impl.implDef.horizontalScrollBarDef), "");
    EXPECT_EQ(Testing::TextOf(*impl.GetScreenButtonDef()), "");
    // One report from PaintButton and one from each of the five definition writes.
    EXPECT_EQ(reports.CountAsserts(u"false"), 6);
    // The total equals the count of failed assertions, so no report of another kind came along.
    EXPECT_EQ(reports.All().size(), 6u);
}

// Runs without the fixture, so no test look is installed here. It also holds only if each fixture
// before it has put the earlier look back.
TEST(WindowImplForKVInstance, IsOneObjectAndTheProgramInstallsIt) {
    EXPECT_EQ(&WindowImplForKV::GetInstance(), &WindowImplForKV::GetInstance());
    EXPECT_EQ(WindowImpl::Get(), &WindowImplForKV::GetInstance());
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST(HUDColor, EveryColourIsTransparentBlackUntilTheFileIsRead) {
    HUDColor colors;
    // The braces copy the three colours into a temporary list that lives as long as the loop, so
    // the reference stays valid.
    for (const Color& c : {colors.highlight, colors.textListSelectionBackdropColor, colors.textListSelectionBorderColor}) {
        EXPECT_EQ(c, Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // Tests that swap in a HUDColor of their own restore the pointer, so this reaches the
    // program's own object whichever tests ran earlier.
    ASSERT_NE(g_HUDColor, nullptr);
    EXPECT_EQ(g_HUDColor->highlight, Color(0.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace Zorv
