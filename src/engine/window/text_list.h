// The text form of the list window: text items with a colour and two values, selection by
// click, keyboard and direction events, activation by a second click within 0.5 s, word-
// wrapped multi-line items, fading items, and the callback or the parent told about
// selection changes. The look is the game layer's.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "engine/window/list_window.h"

namespace Zorv {

class TextListItem : public ListWindowItem {
public:
    TextListItem() = default;
    // Kind 1 is a multi-line item.
    TextListItem(int kind, const Char* text);
    TextListItem(int kind, const Char* text, const Color& colour);
    TextListItem(int unused, const Char* text, int32_t value);
    TextListItem(int unused, const Char* text, int32_t value, int32_t secondValue);
    TextListItem(const TextListItem&) = default;
    // Copies the text into a string that may not hold a buffer yet (a new slot of the list).
    TextListItem& operator=(const TextListItem& other);

    int32_t GetHeight() const override { return height; }
    // 1 while not fading; else what is left of the fade, within [0, 1].
    float GetFadeAlpha() const;

    DynamicString text;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t value = -1;
    int32_t secondValue = -1;
    bool isMultiLine = false;
    int32_t height = -1;
    bool isFading = false;
    float fadeStartTime = -1.0f;
    float fadeDuration = -1.0f;
};

class TextList;

class TextListCallback {
public:
    virtual void OnSelectionChanged(TextList* list) = 0;

protected:
    ~TextListCallback() = default;
};

class TextList : public ListWindow<TextListItem> {
public:
    static constexpr float kActivationTime = 0.5f;

    // The look sets the internal scroll bar's thickness and wheel step.
    TextList(const Char* name, int32_t fontIndex, int hasScrollBar = 0, int paintsBackdrop = 0);

    void OnItemPressed(int, const Rectangle&, const Point&, int) override {}
    void OnItemClicked(int index, const Rectangle& area, const Point& point, int button) override;
    void OnItemCursorOver(int, const Rectangle&, const Point&) override {}
    void PaintItem(int index, const Rectangle& area, const Point& cursor) override;
    void OnItemRemoved(int index) override;
    void OnItemsCleared() override;
    int32_t ComputeItemHeight(int index, int width) override;
    void AdjustItemsArea(Rectangle& area) override;
    Brush::Margins GetItemMargins() override;

    // The list takes the focus, then the item under the point is pressed.
    bool OnCursorButtonPressed(const Point& point, int button) override;
    // Up and Down move a single selection.
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    bool OnDirectionEvent(const GamepadEvent& event) override;
    void Paint(const Point& cursor) override;
    void AttachToFocusWindow() override { AttachWindowToFocusWindow(GetParent(), this); }

    // Adds or removes the index, then tells the callback, or else the parent.
    void SelectItem(int index, bool select);
    void ClearSelection();
    // Appends the index when the list allows another selection (no notification).
    bool AddToSelection(int index);
    void NotifySelectionChanged();
    void SelectItemByText(const Char* text);
    bool IsSelected(int index) const;
    const DynamicVector<uint32_t>& GetSelection() const { return selection; }
    int GetFirstSelectedIndex() const { return selection.Size() > 0 ? static_cast<int>(selection[0]) : -1; }
    const Char* GetSelectedText() const;
    int32_t GetMaximumSelectionCount() const { return maximumSelectionCount; }
    void SetMaximumSelectionCount(int32_t count) { maximumSelectionCount = count; }
    void SetCallback(TextListCallback* callback_) { callback = callback_; }
    int32_t GetFontIndex() const { return fontIndex; }

    bool isMultiSelect = false;
    bool isContentAreaFixed = false;
    float lastClickTime = 0.0f;
    int32_t itemSpacing = 0;

private:
    TextListCallback* callback = nullptr;
    int32_t fontIndex;
    DynamicVector<uint32_t> selection;
    int32_t maximumSelectionCount = -1;
};

}  // namespace Zorv
