/*
 * Runs a column of tab buttons and shows the page that belongs to the active one. AddTab creates a
 * button for each page and the window owns it, while the pages are only attached and detached,
 * never deleted. Every later change of activeTabIndex goes through SetActiveTab, which switches
 * button look and page visibility together; tab presses, SelectTab and Paint all end there.
 * Placement is computed from the definition in AddTab and again in OnParentAreaChanged, so the
 * definition has to be read before one of them runs.
 */
#include "game/window/support/tab_window.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/focus_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

// Shared by all tab windows. Only the pointer is kept, so the installed object must stay alive
// until another one or null replaces it.
TabIndicatorAnimation* g_TabIndicatorAnimation = nullptr;

Rectangle Moved(const Rectangle& area, const Point& by) {
    return {area.left + by.x, area.top + by.y, area.right + by.x, area.bottom + by.y};
}

// The flag changes before the notification, so a handler that asks for the visibility sees the new
// state; Reveal keeps the same order.
void Hide(Window& window) {
    window.SetVisible(false);
    window.OnVisibilityChanged();
}

void Reveal(Window& window) {
    window.SetVisible(true);
    window.OnVisibilityChanged();
}

}  // namespace

void SetTabIndicatorAnimation(TabIndicatorAnimation* animation) { g_TabIndicatorAnimation = animation; }

// ---------------------------------------------------------------------------------------------
// Pages

Color& TabContentWindow::GetTabButtonIconColor(Color& colour) {
    // The alpha is the page's own, so the tab's icon fades together with its page and not with the
    // tab window.
    colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

Color& TabContentWindow::GetTabButtonTextColor(Color& colour) {
    colour = Color(1.0f, 1.0f, 1.0f, GetAlpha());
    return colour;
}

const Char* FixedIconAndTextTabContentWindow::GetTabButtonText() {
    // A page without a text id gives null and skips the lookup; while no string table exists the
    // id itself is the text.
    if (textId.IsEmpty()) return nullptr;
    return g_StringSystem != nullptr ? g_StringSystem->GetString(textId.CStr()) : textId.CStr();
}

void FixedIconAndTextTabContentWindow::ReadContents(Archive& archive) {
    archive.ReadSingleLine(u"tabButtonIcon", icon);
    archive.ReadString(u"tabButtonText", textId.Data(), 256);
}

// ---------------------------------------------------------------------------------------------
// Tab buttons

TabWindowButton::TabWindowButton(TabWindow* owner, int index_, TabContentWindow* content_)
    : ScreenButton(u"TabWindowButton", this), tabWindow(owner), index(index_), content(content_) {
    // The look is borrowed from the owner's definition, not copied. SetActiveTab changes it by
    // swapping this pointer, and the button must not outlive its tab window.
    sharedInternals = &owner->def.nonActiveButtonInternals;
    followsParentArea = false;
    SetEnabledCallback(this);
}

// The page is asked on each call and nothing is stored, so its answer may change at any time. A
// tab without a page is disabled.
bool TabWindowButton::IsWindowEnabled(const Window*) const { return content != nullptr && content->IsTabEnabled(); }

Color& TabWindowButton::GetTextColor(Color& colour) {
    return content != nullptr ? content->GetTabButtonTextColor(colour) : ScreenButton::GetTextColor(colour);
}

Color& TabWindowButton::GetIconColor(Color& colour) {
    return content != nullptr ? content->GetTabButtonIconColor(colour) : ScreenButton::GetIconColor(colour);
}

void TabWindowButton::OnScreenButtonPressed(ScreenButton*, int) {
    // The index stays valid because tabs are only appended, and removed all together.
    if (tabWindow != nullptr) tabWindow->SetActiveTab(index);
}

// ---------------------------------------------------------------------------------------------
// Tab window

TabWindow::TabWindow(TabWindowCallback* callback_, int tabCapacity)
    : Window(u"tabWindow"), callback(callback_), closeButton(u"closeButton", this) {
    SetHandlesCursorPresses(false);
    // This is the limit AddTab checks against before adding; a negative capacity counts as zero.
    tabButtons.Reserve(tabCapacity > 0 ? tabCapacity : 0, false);
    AddChild(&closeButton);
}

TabWindow::~TabWindow() {
    // Owners should call RemoveAllTabs while their pages are still alive, because the removal
    // below calls into each remaining page.
    ZV_ASSERT_MSG(tabButtons.Size() == 0, u"tabButtons.Size() == 0");
    RemoveAllTabs();
    RemoveChild(&closeButton);
}

Rectangle TabWindow::Placed(const Rectangle& area) const {
    // The window's corner is already in screen units, so only the definition's area is scaled: at
    // a scale of 2, a left edge of 10 in a window at 300 lands on 320.
    return Moved(ScaleAreaByUIScale(area), {GetArea().left, GetArea().top});
}

Rectangle TabWindow::GetTabButtonArea(int index) const {
    const Point& offset = def.buttonTopLeftOffset;
    const Rectangle button = Placed({offset.x, offset.y, offset.x + def.buttonSize.width, offset.y + def.buttonSize.height});
    // Buttons stack without gaps: with a scaled height of 40, button 3 starts 120 below button 0.
    // The height is scaled before multiplying, so all steps are equal.
    const int step = index * ScaleByUIScale(def.buttonSize.height);
    return {button.left, button.top + step, button.right, button.bottom + step};
}

void TabWindow::AddTab(TabContentWindow* content) {
    const int index = tabButtons.Size();
    TabWindowButton* button = new TabWindowButton(this, index, content);
    if (content != nullptr) {
        content->OnTabDeactivated();
        Hide(*content);
    }
    button->SetArea(GetTabButtonArea(index));
    button->followsParentArea = false;
    // By this point a refused page has been deactivated and hidden, but neither it nor the button
    // has become a child, so deleting the button is enough.
    if (tabButtons.Size() >= tabButtons.MaxSize()) {
        // More tabs than the capacity the owner asked for: reported and not kept.
        ZV_ASSERT_MSG(false, u"false");
        delete button;
        return;
    }
    tabButtons.Add(button);
    // A tab without a page keeps its slot, leaving a gap in the column, but its button never
    // becomes a child. RemoveAllTabs relies on the same distinction.
    if (content == nullptr) return;
    AddChild(button);
    AddChild(content);
    content->SetArea(Placed(def.contentArea));
    Hide(*content);
    if (activeTabIndex == -1) SetActiveTab(0);
}

void TabWindow::RemoveAllTabs() {
    // Done while the buttons still exist, so the active page is deactivated and hidden before it
    // is detached. It also resets the index to -1, which lets a later AddTab choose a first tab
    // again.
    SetActiveTab(-1);
    for (TabWindowButton* button : tabButtons) {
        if (button->content != nullptr) {
            RemoveChild(button->content);
            RemoveChild(button);
        }
        delete button;
    }
    tabButtons.Clear();
}

void TabWindow::SetActiveTab(int index) {
    // The old page is put away before the new one comes up, so the two are not shown together.
    // Choosing the tab that is already active therefore deactivates and reactivates its page.
    if (activeTabIndex >= 0 && activeTabIndex < tabButtons.Size()) {
        TabWindowButton* old = tabButtons[activeTabIndex];
        old->sharedInternals = &def.nonActiveButtonInternals;
        if (old->content != nullptr) {
            old->content->OnTabDeactivated();
            Hide(*old->content);
        }
    }
    // Set between the two callbacks: OnTabDeactivated still sees the old index, OnTabActivated
    // already sees the new one. An index outside the list, such as -1 or 7 with five tabs, ends as
    // -1 with no page shown.
    activeTabIndex = index;
    if (index < 0 || index >= tabButtons.Size()) {
        activeTabIndex = -1;
        return;
    }
    TabWindowButton* button = tabButtons[index];
    // Keyboard focus follows the selection, provided the button currently has a focus window.
    if (FocusWindow* focusWindow = button->GetFocusWindow()) focusWindow->SetFocusedWindow(button);
    button->sharedInternals = &def.activeButtonInternals;
    if (button->content != nullptr) {
        button->content->OnTabActivated();
        Reveal(*button->content);
    }
}

// Activates and reveals the current page again without deactivating it first and without moving
// the focus, unlike SetActiveTab.
void TabWindow::ShowActiveTab() {
    if (activeTabIndex < 0 || activeTabIndex >= tabButtons.Size()) return;
    TabWindowButton* button = tabButtons[activeTabIndex];
    button->sharedInternals = &def.activeButtonInternals;
    if (button->content != nullptr) {
        button->content->OnTabActivated();
        Reveal(*button->content);
    }
}

void TabWindow::SelectTab(TabContentWindow* content) {
    for (int i = 0; i < tabButtons.Size(); ++i) {
        // The first match wins, and a page that is not in the list leaves the selection as it was.
        if (tabButtons[i]->content == content) {
            SetActiveTab(i);
            return;
        }
    }
}

TabContentWindow* TabWindow::GetActiveContentWindow() const {
    if (activeTabIndex < 0 || activeTabIndex >= tabButtons.Size()) return nullptr;
    return tabButtons[activeTabIndex]->content;
}

void TabWindow::OnParentAreaChanged() {
    if (GetParent() == nullptr) return;
    const Point offset{ScaleByUIScale(def.topLeftOffset.x), ScaleByUIScale(def.topLeftOffset.y)};
    // Must come before the loop, since the button and page areas are computed from this window's
    // new corner. The parent's area is shifted, not shrunk: a parent spanning 0 to 1920 with a
    // scaled offset of 100 gives 100 to 2100 minus 80, that is 2020.
    SetArea(Moved(GetParent()->GetArea(), offset));
    for (int i = 0; i < tabButtons.Size(); ++i) {
        tabButtons[i]->SetArea(GetTabButtonArea(i));
        if (tabButtons[i]->content != nullptr) tabButtons[i]->content->SetArea(Placed(def.contentArea));
    }
}

void TabWindow::Paint(const Point&) {
    // A page that may no longer be chosen gives way to the first one that may (tabs without
    // a page are skipped), or to none.
    TabContentWindow* active = GetActiveContentWindow();
    // Checked at each paint because pages do not announce a change of their answer. It precedes
    // all drawing, so the backdrop and indicators below use the new selection, and it runs even
    // without a painter. Once no page is left, this check does not pick one again by itself.
    if (active != nullptr && !active->IsTabEnabled()) {
        int next = -1;
        for (int i = 0; i < tabButtons.Size(); ++i) {
            if (tabButtons[i]->content != nullptr && tabButtons[i]->content->IsTabEnabled()) {
                next = i;
                break;
            }
        }
        SetActiveTab(next);
    }
    if (g_WindowPainter == nullptr) return;
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    const Rectangle backdropArea = Placed(def.buttonsBackdropArea);
    g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(def.buttonsBackdrop.GetBrush(), backdropArea, white, 5));
    const Rectangle detailArea = Placed(def.buttonsBackdropDetailArea);
    if (Brush* detail = def.buttonsBackdropDetail.GetBrush()) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(detail, detailArea, white, 5));
    }
    const Rectangle titleArea = Placed(def.titleArea);
    WindowPainter::FontTextInfo title;
    title.SetText(g_StringSystem != nullptr ? g_StringSystem->GetString(def.titleStringId.CStr()) : def.titleStringId.CStr());
    title.area = titleArea;
    title.colour = white;
    title.fontIndex = def.titleFontId;
    title.format.alignment[0] = 2;
    title.format.alignment[1] = 2;
    title.format.alignment[2] = 1;
    g_WindowPainter->PaintFontText(title);
    const Rectangle overlayArea = Placed(def.titleOverlayArea);
    PaintBrushInArea(def.titleOverlay.GetBrush(), overlayArea);
    // Asked again because the selection may have changed above. The backdrop takes the page's area
    // and alpha, so it fades with the page.
    if (TabContentWindow* page = GetActiveContentWindow()) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(def.contentBackdrop.GetBrush(), page->GetArea(),
                                                             Color(1.0f, 1.0f, 1.0f, page->GetAlpha()), 5));
    }
    const bool showAreas = WindowServices::ShowWindowAreas();
    for (int i = 0; i < tabButtons.Size(); ++i) {
        TabWindowButton* button = tabButtons[i];
        if (button->content == nullptr) continue;
        // The indicator's area is relative to its own button, not to the tab window, so Placed
        // does not fit here.
        const Rectangle indicator =
            Moved(ScaleAreaByUIScale(def.buttonIndicatorArea), {button->GetArea().left, button->GetArea().top});
        PaintBrushInArea(def.buttonIndicatorBackdrop.GetBrush(), indicator);
        if (i == activeTabIndex) {
            PaintBrushInArea(g_TabIndicatorAnimation != nullptr ? g_TabIndicatorAnimation->GetCurrentFrameBrush() : nullptr,
                             indicator);
        } else {
            // Inactive pages draw their own mark over the indicator's backdrop; the active tab
            // gets the shared animation in the same place.
            button->content->PaintTabIndicator(indicator);
        }
        if (showAreas) g_WindowPainter->PaintRectangleBorder(indicator, Color(1.0f, 0.0f, 0.0f, 1.0f), 1);
    }
    // The outlines come last so that they lie over the window's own brushes and title.
    if (showAreas) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(1.0f, 1.0f, 1.0f, 1.0f), 2);
        g_WindowPainter->PaintRectangleBorder(backdropArea, Color(1.0f, 0.0f, 0.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(detailArea, Color(1.0f, 1.0f, 0.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(titleArea, Color(0.0f, 0.5f, 0.0f, 1.0f), 1);
        g_WindowPainter->PaintRectangleBorder(overlayArea, Color(0.6f, 0.8f, 0.2f, 1.0f), 1);
    }
}

void TabWindow::OnScreenButtonPressed(ScreenButton* button, int) {
    ZV_ASSERT_MSG(button == &closeButton, u"screenButton == &closeButton");
    // Nothing is hidden or removed here; closing is left entirely to the owner.
    if (callback != nullptr) callback->OnTabWindowClose();
}

void TabWindow::ReadContents(Archive& archive) {
    // The definition is read straight from this archive and not as a nested object, so its keys
    // sit beside "closeButton". Reading moves nothing; existing tabs take new areas at the next
    // OnParentAreaChanged.
    def.ReadContents(archive);
    archive.ReadObject(u"closeButton", closeButton);
}

void TabWindow::WriteContents(Archive& archive) {
    def.WriteContents(archive);
    archive.WriteObject(u"closeButton", closeButton);
}

}  // namespace Zorv
