/*
 * Keeps a list of text items together with a selection of their indices, and turns clicks, Up and
 * Down keys and direction events into selection changes. The input handlers go through SelectItem
 * and ClearSelection, which change the selection first and notify afterwards, so a listener reads
 * the new state. WindowImpl supplies formats, offsets, margins and painting, while item heights
 * are measured here in the list's font and cached in the item.
 */
#include "engine/window/text_list.h"

#include "engine/window/draw_target.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_impl.h"

namespace Zorv {

namespace {

// A string without a buffer takes the text by appending (assignment expects a buffer).
void AssignText(DynamicString& target, const Char* source) {
    // Null counts as an empty text, so neither branch below receives a null pointer.
    if (source == nullptr) source = u"";
    if (target.GetCapacity() > 0) {
        target = source;
    } else {
        target.Append(source);
    }
}

}  // namespace

TextListItem::TextListItem(int kind, const Char* text_) : isMultiLine(kind == 1) { AssignText(text, text_); }

TextListItem::TextListItem(int kind, const Char* text_, const Color& colour_) : colour(colour_), isMultiLine(kind == 1) {
    AssignText(text, text_);
}

// The first argument is ignored here: an item built with a value stays single-line even when 1 is
// passed.
TextListItem::TextListItem(int, const Char* text_, int32_t value_) : value(value_) { AssignText(text, text_); }

TextListItem::TextListItem(int, const Char* text_, int32_t value_, int32_t secondValue_)
    : value(value_), secondValue(secondValue_) {
    AssignText(text, text_);
}

// Unlike the defaulted copy constructor this lists each field, so a field added to the class has
// to be added here too.
TextListItem& TextListItem::operator=(const TextListItem& other) {
    if (this == &other) return *this;
    AssignText(text, other.text.CStr());
    colour = other.colour;
    value = other.value;
    secondValue = other.secondValue;
    isMultiLine = other.isMultiLine;
    height = other.height;
    isFading = other.isFading;
    fadeStartTime = other.fadeStartTime;
    fadeDuration = other.fadeDuration;
    return *this;
}

// Falls linearly: with a start at 10.0 and a duration of 2.0, the alpha at 10.5 is 1 - 0.5 / 2.0 =
// 0.75.
float TextListItem::GetFadeAlpha() const {
    if (!isFading) return 1.0f;
    const float left = 1.0f - (WindowServices::Now() - fadeStartTime) / fadeDuration;
    // A zero duration gives no number: the item has faded.
    if (!(left > 0.0f)) return 0.0f;
    // A start time still ahead of the clock gives more than 1, which is cut to 1.
    return left < 1.0f ? left : 1.0f;
}

TextList::TextList(const Char* name, int32_t fontIndex_, int hasScrollBar_, int paintsBackdrop_)
    : ListWindow<TextListItem>(name, hasScrollBar_, paintsBackdrop_), fontIndex(fontIndex_) {
    if (WindowImpl* impl = WindowImpl::Get()) impl->SetupTextList(this);
    SetListLikeFlag();
}

// The sign is tested before the cast, since -1 would turn into 4294967295.
bool TextList::IsSelected(int index) const {
    return index >= 0 && selection.Contains(static_cast<uint32_t>(index));
}

bool TextList::AddToSelection(int index) {
    // A negative maximum means no limit, and 0 refuses every index. A refused index is not
    // scrolled into view either.
    if (maximumSelectionCount >= 0 && selection.Size() >= maximumSelectionCount) return false;
    selection.Add(static_cast<uint32_t>(index));
    MakeItemVisible(index);
    return true;
}

void TextList::NotifySelectionChanged() {
    if (callback != nullptr) {
        callback->OnSelectionChanged(this);
    } else if (GetParent() != nullptr) {
        GetParent()->OnChildSelectionChanged(this);
    }
}

void TextList::SelectItem(int index, bool select) {
    if (select) {
        AddToSelection(index);
    } else if (index >= 0) {
        selection.Remove(static_cast<uint32_t>(index));
    }
    // Sent even when the maximum refused the index, so a listener has to read the selection rather
    // than assume that it changed.
    NotifySelectionChanged();
}

void TextList::ClearSelection() {
    selection.Clear();
    NotifySelectionChanged();
}

void TextList::SelectItemByText(const Char* text) {
    ClearSelection();
    if (text == nullptr || items.Size() == 0) return;
    // Stays 0 when no text matches, so the first item is then selected. Among equal texts the
    // first one wins.
    int found = 0;
    for (int i = 0; i < items.Size(); ++i) {
        if (StringLibrary::Compare(items[i].text.CStr(), text) == 0) {
            found = i;
            break;
        }
    }
    SelectItem(found, true);
}

const Char* TextList::GetSelectedText() const {
    const int index = GetFirstSelectedIndex();
    if (index < 0 || index >= items.Size()) return u"";
    return items[index].text.CStr();
}

// The selection holds indices, not items: after a removal a kept index could name another item.
void TextList::OnItemRemoved(int) { ClearSelection(); }
void TextList::OnItemsCleared() { ClearSelection(); }

// The click time is kept per list, not per item. A click at 3.0 on an unselected item selects it
// and returns; a second one at 3.3 finds it selected, and as 0.3 is below 0.5 the parent is told
// of the activation. In a multi-select list that second click also deselects the item.
void TextList::OnItemClicked(int index, const Rectangle&, const Point&, int) {
    const float now = WindowServices::Now();
    const float sinceLast = now - lastClickTime;
    lastClickTime = now;
    if (!IsSelected(index)) {
        if (!isMultiSelect) ClearSelection();
        SelectItem(index, true);
        return;
    }
    if (isMultiSelect) SelectItem(index, false);
    if (sinceLast < kActivationTime && GetParent() != nullptr) GetParent()->OnChildItemActivated(this);
}

void TextList::PaintItem(int index, const Rectangle& area, const Point&) {
    if (WindowImpl* impl = WindowImpl::Get()) impl->PaintTextListItem(this, index, area);
}

int32_t TextList::ComputeItemHeight(int index, int width) {
    TextListItem& item = items[index];
    WindowImpl* impl = WindowImpl::Get();
    const TextDrawFormat format = impl != nullptr ? impl->GetTextListItemFormat(item) : TextDrawFormat();
    const DrawTarget& target = GetDrawTarget();
    int32_t height = 0;
    // An empty multi-line item takes the other branch and so keeps the height of one line.
    if (item.isMultiLine && item.text.CStr()[0] != 0) {
        const int offset = impl != nullptr ? impl->GetTextListItemTextOffset() : 0;
        height = target.GetTextHeight(fontIndex, item.text.CStr(), width - offset, format) + itemSpacing;
    } else {
        height = target.GetLineHeight(fontIndex) + (format.hasNoShadow == 0 ? 1 : 0) + itemSpacing;
    }
    item.height = height;
    return height;
}

void TextList::AdjustItemsArea(Rectangle& area) {
    if (isContentAreaFixed) return;
    if (WindowImpl* impl = WindowImpl::Get()) impl->GetTextListContentArea(area);
}

Brush::Margins TextList::GetItemMargins() {
    WindowImpl* impl = WindowImpl::Get();
    return impl != nullptr ? impl->GetTextListBackdropContentMargins() : Brush::Margins();
}

bool TextList::OnCursorButtonPressed(const Point& point, int button) {
    if (FocusWindow* focusWindow = GetFocusWindow()) focusWindow->SetFocusedWindow(this);
    return ListWindow<TextListItem>::OnCursorButtonPressed(point, button);
}

bool TextList::OnKeyboardEvent(const KeyboardEvent& event) {
    if (selection.Size() != 1) return false;
    const int index = static_cast<int>(selection[0]);
    if (event.kind == KeyboardEventKind::Up && index > 0) {
        // The old index has to go first: with a maximum of 1, AddToSelection would refuse the new
        // one while the old is still there. Listeners therefore hear of an empty selection in
        // between. At either end of the list the event is left unhandled.
        SelectItem(index, false);
        SelectItem(index - 1, true);
        return true;
    }
    if (event.kind == KeyboardEventKind::Down && index < items.Size() - 1) {
        SelectItem(index, false);
        SelectItem(index + 1, true);
        return true;
    }
    return false;
}

bool TextList::OnDirectionEvent(const GamepadEvent& event) {
    if (!AcceptsDirectionEvents() || event.type != 0) return false;
    if (items.Size() == 0) return true;
    int index = 0;
    if (selection.Size() > 0) {
        // Added in 64 bits so that a large step cannot overflow before the clamp. With 5 items,
        // index 3 and a step of 4 give 7, cut to 4. Without a selection the event selects item 0,
        // whatever its step.
        const int64_t moved = static_cast<int64_t>(selection[0]) + event.dy;
        index = static_cast<int>(std::clamp<int64_t>(moved, 0, items.Size() - 1));
    }
    ClearSelection();
    SelectItem(index, true);
    return true;
}

void TextList::Paint(const Point&) {
    if (!paintsBackdrop) return;
    Rectangle area = itemsArea;
    // The backdrop reaches under the scroll bar: an items area ending at 200 with a bar 16 wide is
    // painted up to 216.
    if (hasScrollBar) area.right += scrollBar.GetArea().right - scrollBar.GetArea().left;
    if (WindowImpl* impl = WindowImpl::Get()) impl->PaintTextListBackdrop(this, area);
}

}  // namespace Zorv
