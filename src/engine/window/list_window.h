// A window that shows a vertical list of items of one type, each with its own height,
// scrolled by an internal vertical scroll bar and painted through a clipping viewport;
// cursor presses, clicks and hovering go to the item under the cursor. At most 10000 items.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/viewport_change.h"
#include "engine/window/brush.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

// Supplies the one thing the list asks of an item: a height, read again on every walk, so it must
// match what was added to the total.
class ListWindowItem {
public:
    virtual ~ListWindowItem() = default;
    virtual int32_t GetHeight() const = 0;
};

// T has to offer GetHeight as ListWindowItem does. The list keeps the total of the heights and,
// for the item at the scroll position, its index and top. RefreshScrollRange derives the last two
// after a change of items or area, and HandleItems starts from them instead of from the head of
// the list.
template <class T>
class ListWindow : public Window, public ScrollBarCallback {
public:
    static constexpr int kMaxItems = 10000;

    enum class ItemAction { Paint, Press, Click, Hover };

    ListWindow(const Char* name, int hasScrollBar_, int paintsBackdrop_)
        : Window(name), hasScrollBar(hasScrollBar_ == 1), paintsBackdrop(paintsBackdrop_ == 1),
          scrollBar(u"InternalScrollBar", ScrollBar::kVertical) {
        scrollBar.callback = this;
        if (hasScrollBar) AddChild(&scrollBar);
        SetListLikeFlag();
    }
    ~ListWindow() override {
        // The bar is a member and is destroyed before the Window base, so it has to leave the
        // child list while it still exists.
        if (hasScrollBar) RemoveChild(&scrollBar);
    }

    virtual void OnItemPressed(int index, const Rectangle& area, const Point& point, int button) = 0;
    virtual void OnItemClicked(int index, const Rectangle& area, const Point& point, int button) = 0;
    virtual void OnItemCursorOver(int index, const Rectangle& area, const Point& point) = 0;
    virtual void PaintItem(int index, const Rectangle& area, const Point& cursor) = 0;
    virtual void OnItemRemoved(int) {}
    virtual void OnItemsCleared() {}
    // The result goes into the total while the scroll walk reads GetHeight, so an override must
    // leave the item reporting the height it returns.
    virtual int32_t ComputeItemHeight(int index, int width) = 0;
    virtual void AdjustItemsArea(Rectangle&) {}
    virtual Brush::Margins GetItemMargins() { return Brush::Margins(); }

    // Appends a copy; a full list first gives up its last item.
    T* AddItem(const T& item) {
        // At 10000 items the one at index 9999 goes. OnItemRemoved runs and the height is
        // subtracted first, while the item can still be read.
        if (items.Size() >= kMaxItems) {
            const int last = kMaxItems - 1;
            OnItemRemoved(last);
            totalItemHeight -= items[last].GetHeight();
            items.Erase(items.Begin() + last);
            RefreshScrollRange();
        }
        items.Add(item);
        const int index = items.Size() - 1;
        const int32_t height = ComputeItemHeight(index, GetAdjustedItemsWidth());
        totalItemHeight += height;
        RefreshScrollRange();
        // Points into the list's own storage, so it is not to be used once the item is removed.
        return &items[index];
    }
    void RemoveAllItems() {
        // Called before the clearing, so an override can still reach the items.
        OnItemsCleared();
        items.Clear();
        totalItemHeight = 0;
        RefreshScrollRange();
    }
    int GetItemCount() const { return items.Size(); }
    T& GetItem(int index) { return items[index]; }
    const T& GetItem(int index) const { return items[index]; }
    int32_t GetTotalItemHeight() const { return totalItemHeight; }
    int32_t GetScrollPosition() const { return scrollBar.position; }
    ScrollBar& GetScrollBar() { return scrollBar; }
    const Rectangle& GetItemsArea() const { return itemsArea; }
    Rectangle GetAdjustedItemsArea() {
        Rectangle area = itemsArea;
        AdjustItemsArea(area);
        return area;
    }
    int32_t GetFirstVisibleIndex() const { return firstVisibleIndex; }
    int32_t GetFirstVisibleTop() const { return firstVisibleTop; }
    bool HasScrollBar() const { return hasScrollBar; }

    void RefreshScrollRange() {
        ZV_ASSERT_MSG(totalItemHeight >= 0, u"m_TotalItemHeight >= 0");
        scrollBar.minimum = 0;
        scrollBar.maximum = totalItemHeight;
        scrollBar.position = std::clamp(scrollBar.position, 0, std::max(0, totalItemHeight));
        const Rectangle area = GetAdjustedItemsArea();
        // At most the total, so maximum - pageSize does not fall below 0: items of 80 in an area
        // of 100 give a page of 80 and leave only position 0.
        scrollBar.pageSize = std::min(totalItemHeight, area.bottom - area.top);
        OnScrollBarChanged(&scrollBar);
    }

    // Finds the item that holds the scroll position.
    void OnScrollBarChanged(ScrollBar*) override {
        // Heights of 20, 30 and 40 with position 50 give index 2 and top 50: an item ending
        // exactly at the position is passed over. An empty list gives 0 and 0; a position at the
        // very end gives the item count, from which HandleItems visits nothing.
        int index = 0;
        int32_t top = 0;
        while (index < items.Size() && !(scrollBar.position < top + items[index].GetHeight())) {
            top += items[index].GetHeight();
            ++index;
        }
        firstVisibleIndex = index;
        firstVisibleTop = top;
    }

    void MakeItemVisible(int index) {
        const Rectangle area = GetAdjustedItemsArea();
        const int h = area.bottom - area.top;
        if (h <= 0 || index < 0 || index >= items.Size()) return;
        int32_t t = 0;
        for (int i = 0; i < index; ++i) t += items[i].GetHeight();
        const int32_t r = h - items[index].GetHeight();
        // In an area of 100 with items of 20 and the first visible top at 0, r is 80: item 3 (top
        // 60) causes no move, while item 5 (top 100) sets position 20, which puts its bottom on
        // the area's bottom. An item above the view goes to the area's top.
        if (firstVisibleTop <= t && t < firstVisibleTop + r) return;
        scrollBar.position = t < firstVisibleTop ? t : t - r;
        if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
    }

    void OnAreaChanged() override {
        const Rectangle& area = GetArea();
        if (!hasScrollBar) {
            itemsArea = area;
        } else {
            const Brush::Margins m = GetItemMargins();
            const int width = ScaleByUIScale(scrollBar.thickness);
            scrollBar.SetArea({area.right - width - m.right, area.top + m.top, area.right - m.right,
                               area.bottom - m.bottom});
            // Taken from the bar's area, so the bar must be placed first.
            itemsArea = {area.left, area.top, scrollBar.GetArea().left + m.right, area.bottom};
        }
        // Heights may depend on the width, so each is computed again; without the reset the old
        // total would be counted too.
        totalItemHeight = 0;
        const int width = GetAdjustedItemsWidth();
        for (int i = 0; i < items.Size(); ++i) totalItemHeight += ComputeItemHeight(i, width);
        RefreshScrollRange();
    }

    void HandleItems(ItemAction action, const Point& point, int button) {
        // The index is -1 until the scroll range is first refreshed.
        if (firstVisibleIndex < 0) return;
        const Rectangle area = GetAdjustedItemsArea();
        // The first item may begin above the area: with its top at 40, the position at 50 and the
        // area at 100, it starts at 90.
        int top = firstVisibleTop - scrollBar.position + area.top;
        for (int index = firstVisibleIndex; index < items.Size(); ++index) {
            const int height = items[index].GetHeight();
            const Rectangle itemArea{area.left, top, area.right, std::min(top + height, area.bottom)};
            // Without clipping, an item that starts above the area would show outside it, so it is
            // neither painted nor hit.
            if (clipsItems || !(top < area.top)) {
                if (action == ItemAction::Paint) {
                    PaintItem(index, itemArea, point);
                } else if (itemArea.Contains(point)) {
                    if (action == ItemAction::Press) OnItemPressed(index, itemArea, point, button);
                    if (action == ItemAction::Click) OnItemClicked(index, itemArea, point, button);
                    if (action == ItemAction::Hover) OnItemCursorOver(index, itemArea, point);
                }
            }
            top += height;
            // The item's bottom was cut to the area's, so equality marks the last one in view.
            if (itemArea.bottom >= area.bottom) break;
        }
    }

    bool OnCursorButtonPressed(const Point& point, int button) override {
        HandleItems(ItemAction::Press, point, button);
        return true;
    }
    bool OnCursorButtonClicked(const Point& point, int button) override {
        HandleItems(ItemAction::Click, point, button);
        return true;
    }
    bool OnCursorOver(const Point& point) override {
        HandleItems(ItemAction::Hover, point, 0);
        return true;
    }
    bool OnCursorWheel(const Point&, float delta) override {
        // A positive delta scrolls towards the start: position 100, a wheel step of 30 and a delta
        // of 2 give 40.
        const int64_t value =
            static_cast<int64_t>(scrollBar.position) - static_cast<int64_t>(Math::FloatToInt(delta)) * scrollBar.wheelStep;
        const int64_t top = static_cast<int64_t>(scrollBar.maximum) - scrollBar.pageSize;
        scrollBar.position = static_cast<int32_t>(value < scrollBar.minimum ? scrollBar.minimum : std::min(value, top));
        if (scrollBar.callback != nullptr) scrollBar.callback->OnScrollBarChanged(&scrollBar);
        return true;
    }

    void PaintAfterChildren(const Point& cursor) override {
        const Rectangle area = GetAdjustedItemsArea();
        if (!clipsItems) {
            HandleItems(ItemAction::Paint, cursor, 0);
        } else {
            ViewportChange viewport(area, 0.0f, 1.0f);
            // What is already queued is flushed before the viewport changes, and the items before
            // it is restored; otherwise either could be painted with the wrong clipping.
            if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
            if (viewport.Start()) {
                HandleItems(ItemAction::Paint, cursor, 0);
                if (g_WindowPainter != nullptr) g_WindowPainter->Flush();
                viewport.Stop();
            }
        }
        if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
            g_WindowPainter->PaintRectangleBorder(area, Color(1.0f, 1.0f, 1.0f, 1.0f), 2);
        }
    }

    bool clipsItems = true;

protected:
    int GetAdjustedItemsWidth() {
        const Rectangle area = GetAdjustedItemsArea();
        return area.right - area.left;
    }

    const bool hasScrollBar;
    const bool paintsBackdrop;
    ScrollBar scrollBar;
    Rectangle itemsArea;
    DynamicVector<T> items;
    int32_t totalItemHeight = 0;
    int32_t firstVisibleIndex = -1;
    // Measured from the head of the list, not from the area.
    int32_t firstVisibleTop = -1;
};

}  // namespace Zorv
