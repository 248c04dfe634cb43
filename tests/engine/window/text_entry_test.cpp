// The text entry: length limits, typing filters, caret and word steps, selection by cursor,
// layout and hit testing (8 pixels a character in the drawing record), masking and the
// clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/focus_window.h"
#include "engine/window/text_entry.h"
#include "engine/window/window_test_scopes.h"
#include "support/draw_record.h"
#include "support/memory_clipboard.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Gives the entry a focus window to belong to. The tests that need no focus leave it out, and the
// entry still takes keys sent to it directly.
struct Dialog : FocusWindow, Window {
    Dialog() : Window(u"Dialog") { SetOwner(this); }
};

// Refuses one chosen character and counts the changes it is told of. The default of 0 refuses no
// character that the tests type.
class EntryEvents : public TextEntryCallback {
public:
    bool AllowCharacter(TextEntry*, Char c) override { return c != refused; }
    void OnTextChanged(TextEntry*) override { ++changes; }
    Char refused = 0;
    int changes = 0;
};

// The drawing record, the look and the modifier are declared before the entry, so they are in
// place when it is constructed and are destroyed after it. Members added here should keep that
// order.
class TextEntryTest : public testing::Test {
protected:
    TextEntryTest() : entry(u"Entry") {
        entry.SetArea({0, 0, 400, 20});
        entry.callback = &events;
    }
    // Copies into a string so that comparisons go by content and not by pointer.
    std::u16string Text() const { return entry.GetText(); }
    // Sends a single event that carries the repeat count, whereas Type sends one event per
    // character. The argument order differs from the event's: the character comes last here.
    bool Key(int kind, int repeat = 1, Char c = 0) { return entry.OnKeyboardEvent({kind, c, repeat}); }
    void Type(const std::u16string& text) {
        for (Char c : text) entry.OnKeyboardEvent({KeyboardEventKind::Character, c, 1});
    }

    Testing::DrawRecord record;
    Testing::TestWindowImpl look;
    Testing::TestModifier modifier;
    EntryEvents events;
    TextEntry entry;
};

TEST_F(TextEntryTest, SetTextCutsToTheMaximumWithOneLogAndPutsTheCaretAtTheEnd) {
    ReportRecorder reports;
    const std::u16string text(600, u'a');
    entry.SetText(text.c_str());
    // 600 characters are cut to the 511 the entry can hold, with one log for the whole cut and not
    // one per lost character.
    EXPECT_EQ(entry.GetLength(), 511);
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"Text is too large for TextEntry."}));
    EXPECT_EQ(entry.caretPosition, 511);
    EXPECT_EQ(entry.selectionAnchor, 511);
    EXPECT_EQ(events.changes, 0) << "the callback is not told";

    // A maximum above the buffer's room is cut to it.
    entry.SetMaximumLength(100000);
    EXPECT_EQ(entry.GetMaximumLength(), 511);
}

TEST_F(TextEntryTest, RepeatedCharactersStopAtTheMaximumWithOneLogPerRefusal) {
    ReportRecorder reports;
    entry.SetMaximumLength(2);
    // One event asks for three characters: two fit and are each reported as a change, the third is
    // refused and logged. The key counts as handled all the same.
    EXPECT_TRUE(Key(KeyboardEventKind::Character, 3, u'x'));
    EXPECT_EQ(Text(), u"xx");
    EXPECT_EQ(entry.caretPosition, 2);
    EXPECT_EQ(events.changes, 2);
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{u"TextEntry (Entry): Max text length reached while adding character.\n"}));
}

TEST_F(TextEntryTest, FiltersAndTheCallbackRefuseCharacters) {
    struct Case {
        bool fileNameSafe, digitsOnly;
        int kind;
        Char c;
        bool accepted;
    };
    const Case cases[] = {
        {true, false, KeyboardEventKind::Character, u':', false},
        {true, false, KeyboardEventKind::Character, u'?', false},
        {true, false, KeyboardEventKind::Character, u'|', false},
        {true, false, KeyboardEventKind::Character, u'a', true},
        {false, false, KeyboardEventKind::Character, u'\t', false},  // below 32
        {false, true, KeyboardEventKind::Character, u'7', true},
        {false, true, KeyboardEventKind::Character, u'a', false},
        {false, true, KeyboardEventKind::Space, 0, false},
        {true, false, KeyboardEventKind::Space, 0, true},
        {false, false, KeyboardEventKind::Character, u'q', false},  // refused by the callback
    };
    // Set for the whole table, but only the last case types a q, so the other refusals come from
    // the filters.
    events.refused = u'q';
    for (const Case& c : cases) {
        // Each case starts empty, so that the length afterwards is 1 or 0 for this character
        // alone.
        entry.SetText(u"");
        entry.isFileNameSafe = c.fileNameSafe;
        entry.isDigitsOnly = c.digitsOnly;
        // A refused character is still a handled key; only the length shows the refusal. Space
        // comes as a kind of its own with character 0 and goes through the same filters, so the
        // digits filter stops it.
        EXPECT_TRUE(Key(c.kind, 1, c.c));
        EXPECT_EQ(entry.GetLength(), c.accepted ? 1 : 0) << static_cast<int>(c.c) << " kind " << c.kind;
    }
}

TEST_F(TextEntryTest, BackspaceDeleteAndCaretMovesWithoutTheModifier) {
    EXPECT_TRUE(Key(KeyboardEventKind::Backspace));
    EXPECT_EQ(events.changes, 0) << "nothing before the caret";
    Type(u"hello");
    events.changes = 0;
    // A repeat count of 2 deletes two characters and tells the callback twice.
    EXPECT_TRUE(Key(KeyboardEventKind::Backspace, 2));
    EXPECT_EQ(Text(), u"hel");
    EXPECT_EQ(events.changes, 2);
    EXPECT_TRUE(Key(KeyboardEventKind::Home));
    // Delete takes the character after the caret: with the caret at 0, "hel" becomes "el".
    EXPECT_TRUE(Key(KeyboardEventKind::Delete));
    EXPECT_EQ(Text(), u"el");
    EXPECT_TRUE(Key(KeyboardEventKind::End));
    EXPECT_EQ(entry.caretPosition, 2);

    // A selection: Left only collapses it, a second Left moves the caret.
    entry.selectionAnchor = 0;
    EXPECT_TRUE(Key(KeyboardEventKind::Left));
    // The selection ran from 0 to 2 and collapses onto the caret, not onto its left end.
    EXPECT_EQ(entry.caretPosition, 2);
    EXPECT_EQ(entry.selectionAnchor, 2);
    EXPECT_TRUE(Key(KeyboardEventKind::Left));
    EXPECT_EQ(entry.caretPosition, 1);
    EXPECT_EQ(entry.selectionAnchor, 1);

    // Kinds the entry does not handle.
    for (int kind : {2, 3, 4, 5, 6, 7, 13, 18}) EXPECT_FALSE(Key(kind)) << kind;
}

TEST_F(TextEntryTest, WithTheModifierArrowsStepByWordsAndExtendTheSelection) {
    // The modifier is read from this shared object and not from the event, so it holds for every
    // key in the test.
    modifier.held = true;
    entry.SetText(u"hello world");
    EXPECT_TRUE(Key(KeyboardEventKind::Left));
    // From the end at 11 the caret goes to the start of "world", at 6.
    EXPECT_EQ(entry.caretPosition, 6);
    EXPECT_EQ(entry.selectionAnchor, 11) << "the anchor stays";

    entry.SetText(u"ab cd");
    // SetText leaves both ends at 5. Moving both to 2 starts the step from the gap between the
    // words with nothing selected.
    entry.caretPosition = 2;
    entry.selectionAnchor = 2;
    EXPECT_TRUE(Key(KeyboardEventKind::Right));
    // From the space at 2 the step passes over the gap and all of "cd", to the end at 5.
    EXPECT_EQ(entry.caretPosition, 5);
    EXPECT_EQ(entry.selectionAnchor, 2);

    // Home with the modifier extends as well.
    EXPECT_TRUE(Key(KeyboardEventKind::Home));
    // The caret crosses the anchor, which stays at 2, so the selection is now "ab" with its caret
    // on the left. That is the part the typed Z replaces.
    EXPECT_EQ(entry.caretPosition, 0);
    EXPECT_EQ(entry.selectionAnchor, 2);
    // Typing replaces the selection.
    Type(u"Z");
    EXPECT_EQ(Text(), u"Z cd");
}

TEST_F(TextEntryTest, TheFirstClickPastTheEndOfAnUnfocusedEntrySelectsAll) {
    Dialog dialog;
    Window other(u"Other");
    dialog.AddChild(&entry);
    // Joining gave the entry the focus; it is taken away again so that the next click is a first
    // click.
    dialog.SetFocusIndex(-1);
    entry.SetText(u"hello");
    EXPECT_TRUE(entry.OnCursorButtonPressed({300, 5}, 0));
    EXPECT_EQ(dialog.GetFocused(), &entry);
    // The text ends at 5 * 8 = 40, far left of 300. Caret at 5 and anchor at 0 select all of it.
    EXPECT_EQ(entry.caretPosition, 5);
    EXPECT_EQ(entry.selectionAnchor, 0);
    entry.OnCursorButtonReleased({300, 5}, 0);
    // The same click on an entry that already has the focus only places the caret and drops the
    // selection.
    EXPECT_TRUE(entry.OnCursorButtonPressed({300, 5}, 0));
    EXPECT_EQ(entry.caretPosition, 5);
    EXPECT_EQ(entry.selectionAnchor, 5);

    // A click between characters: the nearer boundary (each character 8 pixels wide).
    EXPECT_TRUE(entry.OnCursorButtonPressed({11, 5}, 0));
    // The second character covers 8 to 16 with its middle at 12: 11 goes to the boundary before
    // it, and 12 itself already to the one after.
    EXPECT_EQ(entry.caretPosition, 1);
    EXPECT_TRUE(entry.OnCursorButtonPressed({12, 5}, 0));
    EXPECT_EQ(entry.caretPosition, 2);
    // Dragging while the button is held extends the selection when painting.
    entry.Paint({27, 5});
    EXPECT_EQ(entry.caretPosition, 3);
    EXPECT_EQ(entry.selectionAnchor, 2);
    EXPECT_EQ(look.textEntryPaints, 1);
    dialog.RemoveChild(&entry);
}

TEST_F(TextEntryTest, TheLayoutSplitsTheTextAroundTheSelectionAndShowsTheCaretOnlyWhenFocused) {
    entry.SetText(u"hello");
    entry.caretPosition = 3;
    entry.selectionAnchor = 1;
    TextEntry::Layout layout = entry.ComputeLayout();
    // Run 1 is the text before the selection, run 2 the selection and run 3 the text after it; run
    // 0 is empty here. The caret at 3 lies right of the anchor at 1, so the selection is put in
    // order first.
    EXPECT_EQ(std::u16string(layout.runs[0].text.CStr()), u"");
    EXPECT_EQ(std::u16string(layout.runs[1].text.CStr()), u"h");
    EXPECT_EQ(std::u16string(layout.runs[2].text.CStr()), u"el");
    EXPECT_EQ(std::u16string(layout.runs[3].text.CStr()), u"lo");
    EXPECT_EQ(layout.runs[1].area, (Rectangle{0, 0, 8, 20}));
    EXPECT_EQ(layout.runs[2].area, (Rectangle{8, 0, 24, 20}));
    EXPECT_EQ(layout.runs[3].area, (Rectangle{24, 0, 400, 20})) << "the last run reaches the right edge";
    EXPECT_FALSE(layout.isCaretShown) << "no focus window";
    // The caret's place is worked out even while it is not shown: x = 3 * 8 = 24, two pixels wide.
    EXPECT_EQ(layout.caretArea, (Rectangle{24, 0, 26, 20}));

    Dialog dialog;
    dialog.AddChild(&entry);
    EXPECT_TRUE(entry.ComputeLayout().isCaretShown);
    dialog.RemoveChild(&entry);
}

TEST_F(TextEntryTest, ALongTextScrollsToTheCaret) {
    entry.SetArea({0, 0, 40, 20});  // room for five characters
    entry.SetText(u"abcdefghij");
    // SetText puts the caret at 10, and with room for five characters the view has to start at 10
    // - 5 = 5.
    EXPECT_EQ(entry.firstVisibleCharacter, 5);
    // A run must be narrower than its room: four of the five characters are shown.
    EXPECT_EQ(std::u16string(entry.ComputeLayout().runs[1].text.CStr()), u"fghi");
    EXPECT_TRUE(Key(KeyboardEventKind::Home));
    // Moving the caret left of the view scrolls back to it.
    EXPECT_EQ(entry.firstVisibleCharacter, 0);
}

TEST_F(TextEntryTest, AMaskedEntryShowsTheMaskAndHitTestsByItsWidth) {
    look.mask = u"##";
    entry.isMasked = true;
    entry.SetText(u"abcd");
    // The mask is put in once per character, so a mask of two signs turns four characters into
    // eight signs.
    EXPECT_EQ(entry.GetDisplayText(0, 4), u"########");
    entry.caretPosition = 0;
    entry.selectionAnchor = 0;
    // With the caret and the anchor both at 0 nothing lies before or in the selection, and all the
    // text falls into run 3.
    EXPECT_EQ(std::u16string(entry.ComputeLayout().runs[3].text.CStr()), u"########");
    // Each shown character is 16 pixels wide: 20 lies before the middle of the second.
    EXPECT_EQ(entry.GetCharacterIndexAt({20, 5}), 1);
    // The second character covers 16 to 32 with its middle at 24, so 25 already belongs to the
    // boundary after it. The index counts characters of the text, not signs of the mask.
    EXPECT_EQ(entry.GetCharacterIndexAt({25, 5}), 2);
}

TEST_F(TextEntryTest, CopyCutAndPasteGoThroughTheClipboard) {
    ReportRecorder reports;
    Testing::MemoryClipboard clipboard;
    entry.SetText(u"hello");
    entry.selectionAnchor = 1;  // "ello"
    EXPECT_TRUE(Key(KeyboardEventKind::Copy));
    EXPECT_EQ(clipboard.text, u"ello");
    EXPECT_TRUE(Key(KeyboardEventKind::Cut));
    EXPECT_EQ(Text(), u"h");
    EXPECT_EQ(clipboard.text, u"ello");
    // Each operation has to close the clipboard it opened.
    EXPECT_FALSE(clipboard.isOpen);

    events.changes = 0;
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    EXPECT_EQ(Text(), u"hello");
    EXPECT_EQ(entry.caretPosition, 5);
    // A paste reports one change for all its characters, where typing reports each of them.
    EXPECT_EQ(events.changes, 1);

    // Copying nothing empties the clipboard.
    EXPECT_TRUE(Key(KeyboardEventKind::Copy));
    EXPECT_FALSE(clipboard.hasText);
    EXPECT_TRUE(reports.IsEmpty());

    // A clipboard that cannot be opened: logged, nothing changes (cut still deletes).
    clipboard.Put(u"zz");
    clipboard.failOpen = true;
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    // Selects all of "hello" so that the cut has something to delete; its failed opening gives the
    // second of the two logs.
    entry.selectionAnchor = 0;
    EXPECT_TRUE(Key(KeyboardEventKind::Cut));
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"OpenClipboard() failed.\n", u"OpenClipboard() failed.\n"}));
    // Opening must work again, so that the log checked next can only come from the failed
    // allocation.
    clipboard.failOpen = false;
    reports.Clear();
    clipboard.failAllocation = true;
    entry.SetText(u"ab");
    entry.selectionAnchor = 0;
    EXPECT_TRUE(Key(KeyboardEventKind::Copy));
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"GlobalAlloc() failed.\n"}));
}

TEST_F(TextEntryTest, PastedTextPassesTheTypingTestsAndStopsAtTheMaximum) {
    ReportRecorder reports;
    Testing::MemoryClipboard clipboard;
    entry.isDigitsOnly = true;
    clipboard.Put(u"1a2 3\t4");
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    // The filter works on each character by itself: the letter, the space and the tab drop out,
    // and the digits around them stay.
    EXPECT_EQ(Text(), u"1234") << "refused characters are dropped";
    EXPECT_EQ(entry.caretPosition, 4);

    entry.isDigitsOnly = false;
    entry.SetMaximumLength(6);
    clipboard.Put(u"56789");
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    // Only two places are left of the six, so "56" goes in and the rest is cut without a log. The
    // log comes with the next paste, when there is no room at all.
    EXPECT_EQ(Text(), u"123456");
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    EXPECT_EQ(reports.Logs(),
              (std::vector<std::u16string>{u"TextEntry (Entry): Max text length reached while pasting text."}));

    // More than 511 characters on the clipboard: only 511 are taken.
    entry.SetText(u"");
    entry.SetMaximumLength(511);
    clipboard.Put(std::u16string(700, u'k'));
    EXPECT_TRUE(Key(KeyboardEventKind::Paste));
    EXPECT_EQ(entry.GetLength(), 511);
}

TEST_F(TextEntryTest, AMaskedEntryNeitherCopiesNorCuts) {
    Testing::MemoryClipboard clipboard;
    clipboard.Put(u"before");
    entry.isMasked = true;
    entry.SetText(u"secret");
    // Selects the whole text, so that it is the mask and not an empty selection that stops both
    // keys.
    entry.selectionAnchor = 0;
    EXPECT_TRUE(Key(KeyboardEventKind::Copy));
    // Cut is handled but must not delete: the text could not be pasted back, since nothing was
    // copied.
    EXPECT_TRUE(Key(KeyboardEventKind::Cut));
    EXPECT_EQ(clipboard.text, u"before");
    EXPECT_EQ(Text(), u"secret");
    // The clipboard is not even opened, so what another copy left there survives.
    EXPECT_EQ(clipboard.openCount, 0);
}

}  // namespace
}  // namespace Zorv
