// The small screen widgets: labels, check boxes (one bound to a setting), the labelled scroll
// bar and text entry, the placed text list, and their definitions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/font/font_id.h"
#include "engine/window/button.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_test_scopes.h"
#include "game/window/support/screen_widgets.h"
#include "support/draw_record.h"
#include "support/fake_device.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// The parent's corner is at {100, 50}, so a child's expected area is its own rectangle moved by
// that much. The painter is shared, so its queue is emptied before and after each test to keep
// indexes and counts starting at zero.
class ScreenWidgetsTest : public testing::Test {
protected:
    ScreenWidgetsTest() {
        g_WindowPainter->Flush();
        parent.SetArea({100, 50, 700, 450});
    }
    ~ScreenWidgetsTest() override { g_WindowPainter->Flush(); }

    Testing::DrawRecord record;
    Window parent{u"Parent"};
};

class NullText : public ScreenLabelCallback {
public:
    const Char* GetText(ScreenLabel*) override { return text; }
    const Char* text = nullptr;
};

TEST_F(ScreenWidgetsTest, ALabelPaintsItsCallbacksTextAndNothingForNull) {
    Testing::TestSwitches switches;
    // This switch adds an outline to painted windows. It is on so that the zero count below proves
    // that a null text ends the paint before the outline, too.
    switches.windowAreas = true;
    NullText callback;
    ScreenLabel label(u"Label", &callback);
    label.internals.area = {10, 10, 110, 30};
    label.internals.fontId = FontID::Label;
    parent.AddChild(&label);
    EXPECT_EQ(label.GetArea(), (Rectangle{110, 60, 210, 80}));
    label.Paint({0, 0});
    EXPECT_EQ(g_WindowPainter->GetPaintItemCount(), 0) << "no text, not even the outline";

    callback.text = u"Hello";
    label.SetAlpha(0.5f);
    // The same label now has a text, and the paint queues one text and one outline. The alpha of
    // 0.5 scales the white text colour's alpha from 1.0 to 0.5.
    label.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetFontTextCount(), 1);
    const WindowPainter::FontTextInfo& info = g_WindowPainter->GetFontTextInfo(0);
    EXPECT_EQ(info.format, (TextDrawFormat{{0, 2, 1}, 0, 0}));
    EXPECT_EQ(info.colour, Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(info.fontIndex, FontID::Label);
    EXPECT_EQ(g_WindowPainter->GetRectangleBorderCount(), 1);

    // Placed once, it keeps its place when the parent moves.
    label.SetPosition({0, 0});
    parent.SetArea({0, 0, 10, 10});
    EXPECT_EQ(label.GetArea(), (Rectangle{10, 10, 110, 30}));
    // The label is local and dies before the fixture's parent, so it has to leave the parent's
    // child list first. The other tests that add locals to the parent do the same.
    parent.RemoveChild(&label);
}

TEST_F(ScreenWidgetsTest, ASettingCheckBoxClickedTwiceRestoresTheSettingAndSavesTwice) {
    Testing::TempFolder documents;
    // Each click writes the settings out. Pointing the documents folder at a temporary one keeps
    // those writes away from the real settings, and the variable is removed again at the end.
    setenv("REMAKER_DOCUMENTS_DIR", StringConvert::ToUtf8(documents.Wide()).c_str(), 1);
    const bool wasSetup = g_Settings->IsSetup();
    // The settings object is global, so its former setup state is kept above and put back once the
    // clicks are done.
    g_Settings->SetIsSetup(true);
    constexpr int kSetting = 33;  // "SoundStopWhenWindowLosesFocus"
    const bool before = g_Settings->GetBool(kSetting);
    ScreenCheckBoxDef def;
    BoolSettingCheckBox box(u"Box", &def, kSetting);
    ReportRecorder reports;
    EXPECT_TRUE(box.OnCursorButtonClicked({0, 0}, 0));
    EXPECT_EQ(g_Settings->GetBool(kSetting), !before);
    // The box keeps no checked state of its own that could drift: what it reports follows the
    // setting that the click has just changed.
    EXPECT_TRUE(box.GetIsChecked(&box) == !before);
    // Cursor button 2 toggles just as button 0 did. The second click also returns the global
    // setting to its value from before the test.
    EXPECT_TRUE(box.OnCursorButtonClicked({0, 0}, 2));
    EXPECT_EQ(g_Settings->GetBool(kSetting), before);
    int saves = 0;
    // A search with rfind from position 0 matches only at the start of the line. Each match adds
    // 1, so two clicks must give two saves.
    for (const std::u16string& line : reports.Logs()) saves += line.rfind(u"Settings Saved: ", 0) == 0;
    EXPECT_EQ(saves, 2);
    g_Settings->SetIsSetup(wasSetup);
    unsetenv("REMAKER_DOCUMENTS_DIR");
}

// The answer stays true whatever is pressed, because a press is only counted. The paint check
// below can therefore rely on a checked box after several presses.
class Checked : public ScreenCheckBoxCallback {
public:
    bool GetIsChecked(ScreenCheckBox*) override { return checked; }
    void OnCheckBoxPressed(ScreenCheckBox*) override { ++presses; }
    bool checked = true;
    int presses = 0;
};

TEST_F(ScreenWidgetsTest, ACheckBoxTakesKeysOnlyWhileFocusedAndDrawsBoxOverlayAndLabel) {
    // The dialog is both the window that holds the children and the object that tracks which of
    // them has the focus.
    struct Dialog : FocusWindow, Window {
        Dialog() : Window(u"Dialog") { SetOwner(this); }
    } dialog;
    dialog.SetArea({0, 0, 500, 500});
    ScreenCheckBoxDef def;
    def.boxWidth = 20;
    def.textLeftOffset = 25;
    def.textFontId = FontID::Label;
    Checked callback;
    ScreenCheckBox box(u"Box", &def, &callback);
    box.area = {10, 10, 210, 30};
    // The button is added ahead of the check box, and the box does not have the focus until
    // SetFocusedWindow names it. The first Enter is refused for that reason.
    Button first(u"First", 0, nullptr);
    dialog.AddChild(&first);
    dialog.AddChild(&box);
    EXPECT_EQ(box.GetArea(), (Rectangle{10, 10, 210, 30}));
    EXPECT_FALSE(box.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1})) << "not the focused window";
    EXPECT_EQ(callback.presses, 0);
    dialog.SetFocusedWindow(&box);
    EXPECT_TRUE(box.OnKeyboardEvent({KeyboardEventKind::Space, 0, 1}));
    EXPECT_TRUE(box.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}));
    // A key other than Space or Enter is not consumed even with the focus, so the return value
    // leaves it free for another handler. The press count stays at 2.
    EXPECT_FALSE(box.OnKeyboardEvent({KeyboardEventKind::Up, 0, 1}));
    EXPECT_EQ(callback.presses, 2);

    // Checked with an empty "on" brush: backdrop, an empty layer, the label (no text: no record).
    box.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
    const WindowPainter::LayeredItem& item = g_WindowPainter->GetLayeredItem(0);
    EXPECT_EQ(item.key, 4);
    ASSERT_EQ(item.entries.Size(), 3);
    EXPECT_EQ(item.entries[0].kind, LayerEntryKind::Brush);
    // The box takes boxWidth = 20 pixels from the left edge, 10 to 30, and the full height of the
    // row.
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(item.entries[0].index).area, (Rectangle{10, 10, 30, 30}));
    EXPECT_TRUE(g_WindowPainter->GetBrushInfo(item.entries[0].index).isFocused);
    EXPECT_EQ(item.entries[1].kind, LayerEntryKind::Empty);
    EXPECT_EQ(item.entries[2].kind, LayerEntryKind::FontText);
    // The label's entry has the kind FontText even without a record, so code that looks a text up
    // by this index must check for -1 first.
    EXPECT_EQ(item.entries[2].index, -1);
    dialog.RemoveChild(&first);
    dialog.RemoveChild(&box);
}

class RangeCount : public ScreenScrollBarCallback {
public:
    void OnScreenScrollBarChanged(ScreenScrollBar*) override { ++count; }
    int count = 0;
};

TEST_F(ScreenWidgetsTest, TheScrollBarsRangeClampsTheValueAndTellsTheOwnerOnce) {
    ScreenScrollBarDef def;
    def.labelWidth = 60;
    ScreenScrollBar bar(u"Volume", &def);
    RangeCount count;
    bar.callback = &count;
    bar.area = {0, 100, 300, 120};
    parent.AddChild(&bar);
    // The bar begins after the label and ends at the control's right edge: 100 + 60 = 160 and 100
    // + 300 = 400. Top and bottom are 50 + 100 = 150 and 50 + 120 = 170.
    EXPECT_EQ(bar.scrollBar.GetArea(), (Rectangle{160, 150, 400, 170})) << "right of the label";
    // The arguments are minimum, maximum and value. The value 150 is cut to the maximum of 100,
    // and the owner hears of the whole change once, not once for each number set.
    bar.SetRange(0, 100, 150);
    EXPECT_EQ(bar.scrollBar.position, 100);
    EXPECT_EQ(bar.scrollBar.pageSize, 0);
    EXPECT_EQ(count.count, 1);
    EXPECT_EQ(bar.scrollBar.orientation, ScrollBar::kHorizontal);

    ReportRecorder reports;
    ScrollBar stranger(u"Stranger", 0);
    // The control expects calls from its own inner bar only, and a call naming another bar is
    // reported.
    bar.OnScrollBarChanged(&stranger);
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"_scrollBar == &scrollBar"}));
    parent.RemoveChild(&bar);
}

TEST_F(ScreenWidgetsTest, TheTextEntryKeepsItsLengthPlacesItsEntryAndTakesTheFontEachFrame) {
    ScreenTextEntryDef def;
    def.textEntryFontId = FontID::ChatTextEntry;
    ScreenTextEntry entry(u"Name", &def, 16);
    entry.area = {0, 0, 200, 20};
    entry.labelWidth = 50;
    parent.AddChild(&entry);
    // The entry starts after the label at 100 + 50 = 150 and ends at the control's right edge, 100
    // + 200 = 300.
    EXPECT_EQ(entry.textEntry.GetArea(), (Rectangle{150, 50, 300, 70}));
    EXPECT_FALSE(entry.textEntry.HandlesCursorPresses());
    ReportRecorder reports;
    // Twenty characters are offered to an entry limited to 16. The surplus is dropped and the
    // first 16 places are filled.
    entry.textEntry.InsertCharacter(20, u'n');
    EXPECT_EQ(entry.textEntry.GetLength(), 16);
    // Cleared so that the check at the end covers the paint alone.
    reports.Clear();
    entry.Paint({0, 0});
    // The font comes from the definition during Paint, so a definition changed later takes effect
    // with the next frame.
    EXPECT_EQ(entry.textEntry.fontIndex, FontID::ChatTextEntry);
    EXPECT_EQ(g_WindowPainter->GetFontTextCount(), 0) << "no label text: nothing queued";
    EXPECT_TRUE(reports.IsEmpty());
    parent.RemoveChild(&entry);
}

TEST_F(ScreenWidgetsTest, ThePlacedTextListReadsItsGapAndFollowsItsParent) {
    ScreenTextList list(u"Games");
    EXPECT_EQ(list.GetFontIndex(), FontID::ListItem);
    EXPECT_TRUE(list.HasScrollBar());
    // The empty ChatFont tag picks the constructor that uses the chat font. It carries no value.
    ScreenTextList chat(u"Chat", ScreenTextList::ChatFont{});
    EXPECT_EQ(chat.GetFontIndex(), FontID::ChatListItem);
    ASSERT_TRUE(Testing::ReadRecordFromText(list, "area [ 5 , 6 , 100 , 50 ]\nitemGap 3\n"));
    EXPECT_EQ(list.itemSpacing, 3);
    parent.AddChild(&list);
    // The record gives left, top, width and height, so the list's own rectangle is {5, 6, 105,
    // 56}. The parent's {100, 50} is then added.
    EXPECT_EQ(list.GetArea(), (Rectangle{105, 56, 205, 106}));
    parent.RemoveChild(&list);
}

TEST(ScreenWidgetDefinitions, ReadTheirKeysInOrderAndOnlyTheWritableOnesWrite) {
    ReportRecorder reports;
    ScreenCheckBoxDef box;
    ASSERT_TRUE(Testing::ReadRecordFromText(box, "boxWidth 20\ntextFontId \"ButtonLabel\"\ntextLeftOffset 24\n"
                                                 "boxBackdrop \"Back\"\nboxOverlayWhenOn \"On\"\nboxOverlayWhenOff \"Off\"\n"));
    EXPECT_EQ(box.boxWidth, 20);
    EXPECT_EQ(box.textFontId, FontID::ButtonLabel);
    EXPECT_EQ(box.textLeftOffset, 24);
    EXPECT_EQ(std::u16string(box.boxOverlayWhenOff.GetName()), u"Off");

    ScreenScrollBarDef bar;
    ASSERT_TRUE(Testing::ReadRecordFromText(bar, "labelFontId \"Label\"\nlabelWidth 70\n"));
    // This definition writes back exactly the text it was read from, keys in the same order.
    EXPECT_EQ(Testing::TextOf(bar), "labelFontId \"Label\"\nlabelWidth 70\n");

    ScreenTextEntryDef entry;
    ASSERT_TRUE(Testing::ReadRecordFromText(entry, "labelFontId \"Label\"\ntextEntryFontId \"TextEntry\"\n"));
    EXPECT_EQ(entry.textEntryFontId, FontID::TextEntry);

    ScreenLabelInternals label;
    ASSERT_TRUE(Testing::ReadRecordFromText(label, "area [ 0 , 0 , 10 , 10 ]\nfontId \"Nonsense\"\n"));
    // An unknown font name does not make the read fail. The id becomes -1 and one error names the
    // text that could not be converted.
    EXPECT_EQ(label.fontId, -1);
    ASSERT_EQ(reports.Errors().size(), 1u);
    EXPECT_EQ(reports.Errors()[0].rfind(u"Failed to convert 'Nonsense'", 0), 0u);
    // The font error was expected. Without clearing it, the check that writing a check box reports
    // nothing would fail.
    reports.Clear();

    ScreenCheckBox checkBox(u"Box", &box, nullptr);
    checkBox.area = {1, 2, 3, 4};
    checkBox.textId = u"IDS_BOX";
    // Writing turns right and bottom back into a size: 3 - 1 = 2 and 4 - 2 = 2.
    EXPECT_EQ(Testing::TextOf(checkBox), "area [ 1 , 2 , 2 , 2 ]\ntext \"IDS_BOX\"\n");
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(Testing::TextOf(box), "");
    EXPECT_EQ(Testing::TextOf(entry), "");
    EXPECT_EQ(Testing::TextOf(label), "");
    // The three definitions written above give no text and one report each. The scroll bar
    // definition and the check box itself do write and add nothing to this count.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

}  // namespace
}  // namespace Zorv
