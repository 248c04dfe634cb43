// A list window of text items, as far as the engine's own lists need it: items with a text
// and two values, their total height, the scroll range, the selection and its notification.
// Painting and cursor handling are the window toolkit's.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "engine/window/window.h"

namespace Zorv {

class TextListItem {
public:
    TextListItem() = default;
    TextListItem(int kind, const Char* text);
    TextListItem(int unused, const Char* text, int32_t value);
    TextListItem(int unused, const Char* text, int32_t value, int32_t secondValue);
    virtual ~TextListItem() = default;
    TextListItem(const TextListItem&) = default;
    TextListItem& operator=(const TextListItem&) = default;

    virtual int32_t GetHeight() const { return height; }

    DynamicString text;
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t value = -1;
    int32_t secondValue = -1;
    bool isMultiLine = false;
    int32_t height = -1;
};

class TextList;

class TextListCallback {
public:
    virtual void OnSelectionChanged(TextList* list) = 0;

protected:
    ~TextListCallback() = default;
};

class TextList : public Window {
public:
    // A list keeps at most this many items.
    static constexpr int kMaxItems = 10000;

    TextList(const Char* name, int32_t fontIndex);

    // Appends a copy; a full list first drops its last item.
    TextListItem* AddItem(const TextListItem& item);
    void RemoveAllItems();
    int GetItemCount() const { return m_Items.Size(); }
    const TextListItem& GetItem(int index) const { return m_Items[index]; }
    int32_t GetTotalItemHeight() const { return m_TotalItemHeight; }

    void RefreshScrollRange();
    void MakeItemVisible(int index);
    int32_t GetScrollPosition() const { return m_ScrollPosition; }

    // Adds or removes the index from the selection, then tells the callback, or else the
    // parent, that the selection changed.
    void SelectItem(int index, bool select);
    // Appends the index when the list allows another selection (no notification).
    bool AddToSelection(int index);
    void NotifySelectionChanged();
    const DynamicVector<uint32_t>& GetSelection() const { return m_Selection; }
    int GetFirstSelectedIndex() const { return m_Selection.Size() > 0 ? static_cast<int>(m_Selection[0]) : -1; }
    int32_t GetMaximumSelectionCount() const { return m_MaximumSelectionCount; }
    void SetMaximumSelectionCount(int32_t count) { m_MaximumSelectionCount = count; }
    void SetCallback(TextListCallback* callback) { m_Callback = callback; }

    void OnAreaChanged() override;

private:
    int32_t ComputeItemHeight(int index);
    int32_t GetItemsAreaHeight() const { return GetArea().bottom - GetArea().top; }
    void FindFirstVisibleItem();

    int32_t m_FontIndex;
    DynamicVector<TextListItem> m_Items;
    int32_t m_TotalItemHeight = 0;
    int32_t m_ScrollPosition = 0;
    int32_t m_PageSize = 0;
    int32_t m_FirstVisibleIndex = -1;
    int32_t m_FirstVisibleTop = -1;
    TextListCallback* m_Callback = nullptr;
    DynamicVector<uint32_t> m_Selection;
    int32_t m_MaximumSelectionCount = -1;
};

}  // namespace Zorv
