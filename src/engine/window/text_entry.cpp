/*
 * Edits a text through two indexes, the caret and the selection anchor: the characters between
 * them are selected, and equal indexes mean no selection. Keys that move the caret end in
 * ScrollToCaret, which picks the first visible character. ComputeLayout cuts the visible text into
 * four runs for painting, and GetCharacterIndexAt uses the same layout to turn a cursor point into
 * an index. A masked entry takes the same path, with GetDisplayText putting the mask in place of
 * the characters. The callback hears of edits by the user, but not of SetText or SetMaximumLength.
 */
#include "engine/window/text_entry.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/game_window.h"
#include "engine/window/draw_target.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_impl.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

constexpr int kMaxClipboardCharacters = 511;

// Decides where the word jumps of Left and Right stop. The last range holds accented Latin
// letters; 0xD7 and 0xF7 are the multiplication and division signs among them. Letters of other
// scripts count as not alphanumeric.
bool IsAlphanumeric(Char c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c <= 0x24F);
}

bool IsDecimalDigit(Char c) { return c >= u'0' && c <= u'9'; }

// The nine characters Windows refuses in file names, and three control codes.
bool IsFileNameUnsafe(Char c) {
    switch (c) {
        case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
        case 0: case 8: case 9:
            return true;
        default:
            return false;
    }
}

uint32_t GetApplicationWindowHandle() {
    const D3D9* layer = GetD3D9();
    const Platform::GameWindow* window = layer != nullptr ? layer->GetWindow() : nullptr;
    return window != nullptr ? window->GetHandle() : 0;
}

// A copy of at most 511 characters into a run's buffer.
void SetRunText(FixedString<512>& target, const std::u16string& text) {
    const int count = std::min<int>(static_cast<int>(text.size()), 511);
    StringLibrary::CopySubString(target.GetBuffer(), text.c_str(), 0, count);
}

}  // namespace

void SetClipboardText(const Char* text) {
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    if (!clipboard.Open(GetApplicationWindowHandle())) {
        ZV_LOG(u"OpenClipboard() failed.\n");
        return;
    }
    // The clipboard is emptied even when the text is empty, and after a successful Open each path
    // reaches Close.
    clipboard.Empty();
    const int length = StringLibrary::GetLength(text);
    if (length > 0 && !clipboard.SetUnicodeText(std::u16string(text, static_cast<size_t>(length)))) {
        ZV_LOG(u"GlobalAlloc() failed.\n");
    }
    clipboard.Close();
}

TextEntry::TextEntry(const Char* name) : Window(name), textColour(NamedColor::White, 1.0f) {
    SetHandlesCursorPresses(true);
}

void TextEntry::SetMaximumLength(int length) {
    maximumLength = std::clamp(length, 0, kTextCapacity);
    if (GetLength() > maximumLength) text.resize(static_cast<size_t>(maximumLength));
    // The indexes may point past the text that was just cut.
    ClampPositions();
}

// Length itself is allowed, as the place after the last character. The inserting and erasing code
// relies on these bounds.
void TextEntry::ClampPositions() {
    const int length = GetLength();
    caretPosition = std::clamp(caretPosition, 0, length);
    selectionAnchor = std::clamp(selectionAnchor, 0, length);
    firstVisibleCharacter = std::clamp(firstVisibleCharacter, 0, length);
}

// Null gives an empty text. The character tests are not applied here, only the maximum length.
void TextEntry::SetText(const Char* newText) {
    std::u16string value = newText != nullptr ? std::u16string(newText) : std::u16string();
    if (static_cast<int>(value.size()) > maximumLength) {
        ZV_LOG(u"Text is too large for TextEntry.");
        value.resize(static_cast<size_t>(maximumLength));
    }
    text = value;
    caretPosition = GetLength();
    selectionAnchor = caretPosition;
    if (firstVisibleCharacter > caretPosition) firstVisibleCharacter = caretPosition;
    ScrollToCaret();
}

std::u16string TextEntry::GetDisplayText(int from, int to) const {
    from = std::clamp(from, 0, GetLength());
    // Clamped from below by from, so a reversed range gives an empty string; ComputeLayout counts
    // on this when the selection lies before the view.
    to = std::clamp(to, from, GetLength());
    if (!isMasked) return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    WindowImpl* impl = WindowImpl::Get();
    const Char* mask = impl != nullptr ? impl->GetPasswordMaskText() : u"*";
    std::u16string shown;
    // The mask is repeated once for each character, so its width, not that of the real text, is
    // what gets measured. A null mask shows nothing.
    for (int i = from; i < to && static_cast<int>(shown.size()) < 511; ++i) shown += mask != nullptr ? mask : u"";
    return shown;
}

int TextEntry::MeasureWidth(const std::u16string& shown) const {
    return GetDrawTarget().GetTextWidth(fontIndex, shown.c_str());
}

Rectangle TextEntry::GetContentArea() const {
    WindowImpl* impl = WindowImpl::Get();
    return impl != nullptr ? impl->GetTextEntryContentArea(GetArea()) : GetArea();
}

int TextEntry::GetWidthToCaret() const {
    if (caretPosition <= firstVisibleCharacter) return 0;
    return MeasureWidth(GetDisplayText(firstVisibleCharacter, caretPosition));
}

namespace {

// The longest prefix of the text narrower than the maximum width, placed at the point.
void FitText(const TextEntry& entry, const std::u16string& shown, int maximumWidth, const Point& topLeft,
             int height, TextEntry::Run& run) {
    int count = static_cast<int>(shown.size());
    int width = 0;
    // Shortens from the full length until the prefix is strictly narrower: with characters 8 wide
    // and room for 20, 3 take 24 and fail, 2 take 16 and fit.
    for (; count >= 0; --count) {
        width = GetDrawTarget().GetPrefixWidth(entry.fontIndex, shown.c_str(), count);
        if (width < maximumWidth) break;
    }
    // With no room at all even the empty prefix fails the test, and the run stays empty.
    if (count < 0) {
        count = 0;
        width = 0;
    }
    SetRunText(run.text, shown.substr(0, static_cast<size_t>(count)));
    run.area = {topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height};
}

}  // namespace

TextEntry::Layout TextEntry::ComputeLayout() const {
    Layout layout;
    const Rectangle content = GetContentArea();
    const int w = content.right - content.left;
    const int h = content.bottom - content.top;
    // Run 0 is the prefix; the others are the visible text before, inside and after the selection.
    // For "abcdef" with first visible character 1, caret 4 and anchor 2 they are "b", "cd" and
    // "ef". Each run starts where the one before ends and gets the room that is left.
    const int s = std::min(caretPosition, selectionAnchor);
    const int e = std::max(caretPosition, selectionAnchor);
    const int v = std::max(0, firstVisibleCharacter);
    const std::u16string prefix = prefixText.CStr();
    FitText(*this, prefix, w, {content.left, content.top}, h, layout.runs[0]);
    int room = w - (layout.runs[0].area.right - layout.runs[0].area.left);
    FitText(*this, s > v ? GetDisplayText(v, s) : std::u16string(), room,
            {layout.runs[0].area.right, layout.runs[0].area.top}, h, layout.runs[1]);
    room -= layout.runs[1].area.right - layout.runs[1].area.left;
    FitText(*this, GetDisplayText(std::max(s, v), e), room, {layout.runs[1].area.right, layout.runs[1].area.top}, h,
            layout.runs[2]);
    room -= layout.runs[2].area.right - layout.runs[2].area.left;
    FitText(*this, GetDisplayText(std::max(e, v), GetLength()), room,
            {layout.runs[2].area.right, layout.runs[2].area.top}, h, layout.runs[3]);
    // The last run's area reaches the content's edge however short its text is.
    layout.runs[3].area.right = content.right;
    layout.isCaretShown = IsEnabled() && IsFocused();
    WindowImpl* impl = WindowImpl::Get();
    // Run 1 starts at the first visible character even when it is empty, so the caret is measured
    // from there, after the prefix.
    const int caretLeft = layout.runs[1].area.left + GetWidthToCaret();
    const int caretWidth = impl != nullptr ? impl->GetTextEntryCaretWidth() : 0;
    layout.caretArea = {caretLeft, content.top, caretLeft + caretWidth, content.bottom};
    layout.caretAlpha = caretFade.value;
    return layout;
}

void TextEntry::ScrollToCaret() {
    ClampPositions();
    if (caretPosition < firstVisibleCharacter) {
        firstVisibleCharacter = caretPosition;
        return;
    }
    const Rectangle content = GetContentArea();
    const int w = content.right - content.left;
    // Drops characters on the left only until the caret fits, so the view moves no more than it
    // must: with a width of 50, characters 10 wide, caret 8 and first visible 0, it stops at 3.
    while (firstVisibleCharacter < GetLength() - 1 &&
           MeasureWidth(GetDisplayText(firstVisibleCharacter, caretPosition)) > w) {
        ++firstVisibleCharacter;
    }
}

int TextEntry::GetCharacterIndexAt(const Point& point) const {
    const Layout layout = ComputeLayout();
    const int x0 = layout.runs[1].area.left;
    const int length = GetLength();
    for (int i = firstVisibleCharacter; i < length; ++i) {
        const int a = MeasureWidth(GetDisplayText(firstVisibleCharacter, i));
        const int b = MeasureWidth(GetDisplayText(firstVisibleCharacter, i + 1));
        // The middle of a character is the border: with characters 10 wide starting at 100, x 104
        // gives index 0 and 105 gives 1. A point beyond the text gives the length.
        if (point.x < x0 + a + (b - a) / 2) return i;
    }
    return firstVisibleCharacter < length ? length : firstVisibleCharacter;
}

void TextEntry::TextChanged() {
    if (callback != nullptr) callback->OnTextChanged(this);
}

void TextEntry::DeleteSelection() {
    const int s = std::min(caretPosition, selectionAnchor);
    const int e = std::max(caretPosition, selectionAnchor);
    if (s == e) return;
    text.erase(static_cast<size_t>(s), static_cast<size_t>(e - s));
    // Both indexes are put at the gap before the callback runs, so it sees a consistent entry.
    caretPosition = s;
    selectionAnchor = s;
    ScrollToCaret();
    TextChanged();
}

// The space key skips the control-code and file-name tests, but the digit test and the callback
// still apply. The callback comes last and is asked only about characters that passed the rest.
bool TextEntry::IsAllowed(Char c, Filter filter) {
    if (filter == Filter::Typing) {
        if (c < 0x20) return false;
        if (isFileNameSafe && IsFileNameUnsafe(c)) return false;
    }
    if (isDigitsOnly && !IsDecimalDigit(c)) return false;
    if (callback != nullptr && !callback->AllowCharacter(this, c)) return false;
    return true;
}

void TextEntry::InsertChecked(int repeatCount, Char c, Filter filter) {
    // Typing replaces the selection, which goes even when the character is then refused. The
    // character is tested once, but each repeat that is inserted tells the callback.
    DeleteSelection();
    if (!IsAllowed(c, filter)) return;
    for (int i = 0; i < repeatCount; ++i) {
        if (GetLength() < maximumLength) {
            text.insert(text.begin() + caretPosition, c);
            if (caretPosition == selectionAnchor && caretPosition < GetLength()) {
                ++caretPosition;
                selectionAnchor = caretPosition;
                ScrollToCaret();
            } else {
                selectionAnchor = caretPosition;
            }
            TextChanged();
        } else {
            ZV_LOG(u"TextEntry (%s): Max text length reached while adding character.\n", GetName());
        }
    }
}

void TextEntry::InsertCharacter(int repeatCount, Char character) { InsertChecked(repeatCount, character, Filter::Typing); }

void TextEntry::MoveCaretLeft(int count, bool extend) {
    for (int i = 0; i < count; ++i) {
        if (!extend && caretPosition != selectionAnchor) {
            // With a selection, the first step only drops it, at the caret. Caret 5, anchor 2 and
            // count 2 leave both at 4: one step to drop, one to move.
            selectionAnchor = caretPosition;
            continue;
        }
        if (caretPosition > 0) --caretPosition;
        if (!extend) selectionAnchor = caretPosition;
        ScrollToCaret();
    }
}

void TextEntry::MoveCaretRight(int count, bool extend) {
    for (int i = 0; i < count; ++i) {
        if (!extend && caretPosition != selectionAnchor) {
            selectionAnchor = caretPosition;
            continue;
        }
        if (caretPosition < GetLength()) ++caretPosition;
        if (!extend) selectionAnchor = caretPosition;
        ScrollToCaret();
    }
}

// Copies the real text and not the mask, so callers must test isMasked first.
void TextEntry::CopySelection() {
    const int s = std::min(caretPosition, selectionAnchor);
    const int e = std::max(caretPosition, selectionAnchor);
    SetClipboardText(text.substr(static_cast<size_t>(s), static_cast<size_t>(e - s)).c_str());
}

void TextEntry::Paste() {
    Platform::Clipboard& clipboard = Platform::GetClipboard();
    if (!clipboard.Open(GetApplicationWindowHandle())) {
        ZV_LOG(u"OpenClipboard() failed.\n");
        return;
    }
    std::u16string pasted;
    if (!clipboard.GetUnicodeText(pasted)) pasted.clear();
    clipboard.Close();
    const size_t end = pasted.find(u'\0');
    if (end != std::u16string::npos) pasted.resize(end);
    if (pasted.size() > static_cast<size_t>(kMaxClipboardCharacters)) pasted.resize(kMaxClipboardCharacters);
    // Done before the length is tested, so that the replaced characters make room for the pasted
    // ones.
    DeleteSelection();
    // Pasted characters pass the same tests as typed ones; refused ones are dropped.
    int inserted = 0;
    bool reachedMaximum = false;
    for (Char c : pasted) {
        if (GetLength() >= maximumLength) {
            reachedMaximum = true;
            break;
        }
        if (!IsAllowed(c, Filter::Typing)) continue;
        // The caret stands still during the loop, so the offset keeps the order: with caret 2,
        // "ab" goes in at 2 and 3, and the move below takes the caret to 4. The indexes are equal
        // by then, so no step is spent on dropping a selection.
        text.insert(text.begin() + caretPosition + inserted, c);
        ++inserted;
    }
    MoveCaretRight(inserted, false);
    if (inserted > 0) {
        // One notice for the whole paste, where typing gives one per character.
        TextChanged();
    } else if (!pasted.empty() && reachedMaximum) {
        ZV_LOG(u"TextEntry (%s): Max text length reached while pasting text.", GetName());
    }
}

bool TextEntry::OnKeyboardEvent(const KeyboardEvent& event) {
    const int n = event.repeatCount;
    const bool modifier = WindowServices::IsModifierHeld();
    switch (event.kind) {
        case KeyboardEventKind::Character: InsertCharacter(n, event.character); return true;
        case KeyboardEventKind::Backspace:
            for (int i = 0; i < n; ++i) {
                // A selection counts as one repeat; those that remain delete single characters
                // before the caret.
                if (caretPosition == selectionAnchor) {
                    if (caretPosition > 0 && GetLength() > 0) {
                        text.erase(static_cast<size_t>(caretPosition - 1), 1);
                        --caretPosition;
                        selectionAnchor = caretPosition;
                        ScrollToCaret();
                        TextChanged();
                    }
                } else {
                    DeleteSelection();
                }
            }
            return true;
        case KeyboardEventKind::Left:
            if (!modifier) {
                MoveCaretLeft(n, false);
            } else {
                // Indexes outside the text count as not alphanumeric, so the caret may stand at
                // either end.
                auto classAt = [this](int i) { return i >= 0 && i < GetLength() && IsAlphanumeric(text[i]); };
                const bool k = classAt(caretPosition - 1);
                int position = 0;
                // Looks back for the change of class. In "one two" with caret 7 the space at 3
                // differs from the letters, so the caret goes to 4. If nothing differs it goes to
                // 0.
                for (int i = caretPosition - 2; i >= 0; --i) {
                    if (classAt(i) != k) {
                        position = i + 1;
                        break;
                    }
                }
                // The anchor is left alone, so the jump extends the selection; the repeat count is
                // not used.
                caretPosition = position;
                ScrollToCaret();
            }
            return true;
        case KeyboardEventKind::Right:
            if (!modifier) {
                MoveCaretRight(n, false);
            } else {
                auto classAt = [this](int i) { return i >= 0 && i < GetLength() && IsAlphanumeric(text[i]); };
                const bool k = classAt(caretPosition + 1);
                int position = caretPosition + 2;
                while (position < GetLength() && classAt(position) == k) ++position;
                // The search begins two places on, which near the end is past the text: caret 7 of
                // 7 gives 9, cut back to 7.
                caretPosition = std::min(position, GetLength());
                ScrollToCaret();
            }
            return true;
        case KeyboardEventKind::Delete:
            for (int i = 0; i < n; ++i) {
                if (caretPosition == selectionAnchor) {
                    if (caretPosition < GetLength()) {
                        // The caret keeps its index, as the following text moves up to it.
                        text.erase(static_cast<size_t>(caretPosition), 1);
                        TextChanged();
                    }
                } else {
                    DeleteSelection();
                }
            }
            return true;
        case KeyboardEventKind::Home:
            caretPosition = 0;
            // With the modifier held the anchor stays, which selects from it to the start.
            if (!modifier) selectionAnchor = caretPosition;
            ScrollToCaret();
            return true;
        case KeyboardEventKind::End:
            caretPosition = GetLength();
            if (!modifier) selectionAnchor = caretPosition;
            ScrollToCaret();
            return true;
        case KeyboardEventKind::Space: InsertChecked(n, u' ', Filter::SpaceKey); return true;
        case KeyboardEventKind::Cut:
            // A password never leaves its entry.
            if (isMasked) return true;
            // Copied first, because deleting clears the selection.
            CopySelection();
            DeleteSelection();
            return true;
        case KeyboardEventKind::Copy:
            if (!isMasked) CopySelection();
            return true;
        case KeyboardEventKind::Paste: Paste(); return true;
        // False offers the other keys, such as Enter and Escape, to the next window.
        default: return false;
    }
}

bool TextEntry::OnCursorButtonPressed(const Point& point, int) {
    bool wasFocused = false;
    if (FocusWindow* focusWindow = GetFocusWindow()) {
        // Read before the focus is set, or it would be true on each press.
        wasFocused = focusWindow->GetFocused() == this;
        focusWindow->SetFocusedWindow(this);
    }
    caretPosition = GetCharacterIndexAt(point);
    if (!WindowServices::IsModifierHeld()) {
        selectionAnchor = caretPosition;
        // A press that brings the focus and lands at the end of the text selects all of it; a
        // press inside the text only places the caret.
        if (!wasFocused && caretPosition == GetLength()) selectionAnchor = 0;
    }
    // From here Paint moves the caret with the cursor while the anchor stays, which stretches the
    // selection.
    isSelectingWithCursor = true;
    return HandlesCursorPresses();
}

void TextEntry::Paint(const Point& cursor) {
    WindowImpl* impl = WindowImpl::Get();
    caretFade.Update(impl != nullptr ? impl->GetCaretBlinkRate() : 1.0f, true);
    if (impl != nullptr) impl->PaintTextEntry(this);
    // Follows the painting, so a changed selection shows at the next paint.
    if (isSelectingWithCursor) caretPosition = GetCharacterIndexAt(cursor);
}

}  // namespace Zorv
