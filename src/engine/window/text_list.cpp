#include "engine/window/text_list.h"

#include "engine/debug/assert.h"
#include "engine/render/font/font_system.h"

namespace Zorv {

TextListItem::TextListItem(int kind, const Char* text_) : isMultiLine(kind == 1) { text = text_ != nullptr ? text_ : u""; }

TextListItem::TextListItem(int, const Char* text_, int32_t value_) : value(value_) {
    text = text_ != nullptr ? text_ : u"";
}

TextListItem::TextListItem(int, const Char* text_, int32_t value_, int32_t secondValue_)
    : value(value_), secondValue(secondValue_) {
    text = text_ != nullptr ? text_ : u"";
}

TextList::TextList(const Char* name, int32_t fontIndex) : Window(name), m_FontIndex(fontIndex) {}

TextListItem* TextList::AddItem(const TextListItem& item) {
    if (m_Items.Size() >= kMaxItems) {
        const int last = m_Items.Size() - 1;
        m_Selection.Clear();
        NotifySelectionChanged();
        m_TotalItemHeight -= m_Items[last].GetHeight();
        m_Items.Erase(m_Items.Begin() + last);
        RefreshScrollRange();
    }
    TextListItem* stored = m_Items.Add(item);
    m_TotalItemHeight += ComputeItemHeight(m_Items.Size() - 1);
    RefreshScrollRange();
    return stored;
}

void TextList::RemoveAllItems() {
    m_Items.Clear();
    m_TotalItemHeight = 0;
    m_Selection.Clear();
    NotifySelectionChanged();
    RefreshScrollRange();
}

int32_t TextList::ComputeItemHeight(int index) {
    int32_t height = 0;
    if (g_FontSystem != nullptr && m_FontIndex >= 0 && m_FontIndex < FontSystem::kFontCount) {
        const int32_t lineHeight = g_FontSystem->GetFont(m_FontIndex).GetCachedMaxCharHeight();
        height = lineHeight > 0 ? lineHeight : 0;
    }
    m_Items[index].height = height;
    return height;
}

void TextList::RefreshScrollRange() {
    ZV_ASSERT_MSG(m_TotalItemHeight >= 0, u"m_TotalItemHeight >= 0");
    if (m_ScrollPosition > m_TotalItemHeight) m_ScrollPosition = m_TotalItemHeight;
    if (m_ScrollPosition < 0) m_ScrollPosition = 0;
    const int32_t areaHeight = GetItemsAreaHeight();
    m_PageSize = m_TotalItemHeight < areaHeight ? m_TotalItemHeight : areaHeight;
    FindFirstVisibleItem();
}

void TextList::FindFirstVisibleItem() {
    int index = 0;
    int32_t top = 0;
    while (index < m_Items.Size() && !(m_ScrollPosition < top + m_Items[index].GetHeight())) {
        top += m_Items[index].GetHeight();
        ++index;
    }
    m_FirstVisibleIndex = index;
    m_FirstVisibleTop = top;
}

void TextList::MakeItemVisible(int index) {
    const int32_t h = GetItemsAreaHeight();
    if (h <= 0 || index < 0 || index >= m_Items.Size()) return;
    int32_t t = 0;
    for (int i = 0; i < index; ++i) t += m_Items[i].GetHeight();
    const int32_t r = h - m_Items[index].GetHeight();
    if (m_FirstVisibleTop <= t && t < m_FirstVisibleTop + r) return;
    m_ScrollPosition = t < m_FirstVisibleTop ? t : t - r;
    FindFirstVisibleItem();
}

bool TextList::AddToSelection(int index) {
    if (m_MaximumSelectionCount >= 0 && m_Selection.Size() >= m_MaximumSelectionCount) return false;
    m_Selection.Add(static_cast<uint32_t>(index));
    MakeItemVisible(index);
    return true;
}

void TextList::NotifySelectionChanged() {
    if (m_Callback != nullptr) {
        m_Callback->OnSelectionChanged(this);
    } else if (GetParent() != nullptr) {
        GetParent()->OnChildSelectionChanged(this);
    }
}

void TextList::SelectItem(int index, bool select) {
    if (select) {
        AddToSelection(index);
    } else {
        m_Selection.Remove(static_cast<uint32_t>(index));
    }
    NotifySelectionChanged();
}

void TextList::OnAreaChanged() {
    m_TotalItemHeight = 0;
    for (int i = 0; i < m_Items.Size(); ++i) m_TotalItemHeight += ComputeItemHeight(i);
    RefreshScrollRange();
}

}  // namespace Zorv
