// The paged window of the game's full screens: a column of tab buttons, one per content page,
// exactly one page shown at a time, a title, backdrops and a close button. Pages decide their
// tab's icon, text, colours and whether it may be chosen; the tab window decides placement,
// the visible page and which button looks active.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/support/screen_button.h"

namespace Zorv {

class TabWindow;

struct TabWindowDef : public Archivable {
    TabWindowDef() : nonActiveButtonInternals(false), activeButtonInternals(false) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    template <class Io>
    void Transfer(Io& io) {
        io.Pt(u"topLeftOffset", topLeftOffset);
        io.Pt(u"buttonTopLeftOffset", buttonTopLeftOffset);
        io.Sz(u"buttonSize", buttonSize);
        io.Rect(u"buttonIndicatorArea", buttonIndicatorArea);
        io.SingleLine(u"buttonIndicatorBackdrop", buttonIndicatorBackdrop);
        io.String(u"titleStringId", titleStringId);
        io.Enum(u"titleFontId", titleFontId, ScreenButtonInternals::FontIDNames());
        io.Rect(u"titleArea", titleArea);
        io.Rect(u"titleOverlayArea", titleOverlayArea);
        io.SingleLine(u"titleOverlay", titleOverlay);
        io.Rect(u"buttonsBackdropArea", buttonsBackdropArea);
        io.Rect(u"buttonsBackdropDetailArea", buttonsBackdropDetailArea);
        io.Rect(u"contentArea", contentArea);
        io.SingleLine(u"buttonsBackdrop", buttonsBackdrop);
        io.SingleLine(u"buttonsBackdropDetail", buttonsBackdropDetail);
        io.SingleLine(u"contentBackdrop", contentBackdrop);
        io.Object(u"nonActiveButtonInternals", nonActiveButtonInternals);
        io.Object(u"activeButtonInternals", activeButtonInternals);
    }

    Point topLeftOffset;
    Point buttonTopLeftOffset;
    Size buttonSize;
    Rectangle buttonIndicatorArea;
    BrushRef buttonIndicatorBackdrop;
    FixedString<256> titleStringId;
    int titleFontId = -1;
    Rectangle titleArea;
    Rectangle titleOverlayArea;
    BrushRef titleOverlay;
    Rectangle buttonsBackdropArea;
    Rectangle buttonsBackdropDetailArea;
    Rectangle contentArea;
    BrushRef buttonsBackdrop;
    BrushRef buttonsBackdropDetail;
    BrushRef contentBackdrop;
    ScreenButtonInternals nonActiveButtonInternals;
    ScreenButtonInternals activeButtonInternals;
};

class TabWindowCallback {
public:
    virtual void OnTabWindowClose() = 0;

protected:
    ~TabWindowCallback() = default;
};

// The current picture of the animated indicator on the active tab. The heads-up display's
// brush animations provide it; without one installed the active tab shows only its backdrop.
class TabIndicatorAnimation {
public:
    virtual Brush* GetCurrentFrameBrush() = 0;

protected:
    ~TabIndicatorAnimation() = default;
};
void SetTabIndicatorAnimation(TabIndicatorAnimation* animation);

class TabContentWindow : public Window {
public:
    explicit TabContentWindow(const Char* name) : Window(name) {}

    virtual bool IsTabEnabled() { return true; }
    virtual Brush* GetTabButtonIcon() = 0;
    virtual const Char* GetTabButtonText() = 0;
    virtual Color& GetTabButtonIconColor(Color& colour);
    virtual Color& GetTabButtonTextColor(Color& colour);
    // Before the page is shown as the active page.
    virtual void OnTabActivated() {}
    // Before the page is hidden, and once when it is added.
    virtual void OnTabDeactivated() {}
    // Every frame for the pages whose tab is not active.
    virtual void PaintTabIndicator(const Rectangle&) {}
};

class FixedIconAndTextTabContentWindow : public TabContentWindow, public Archivable {
public:
    explicit FixedIconAndTextTabContentWindow(const Char* name) : TabContentWindow(name) {}

    Brush* GetTabButtonIcon() override { return icon.GetBrush(); }
    const Char* GetTabButtonText() override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    BrushRef icon;
    FixedString<256> textId;
};

class TabWindowButton : public ScreenButton, public ScreenButtonCallback {
public:
    TabWindowButton(TabWindow* owner, int index, TabContentWindow* content);

    // Enabled while its page's tab may be chosen.
    bool IsWindowEnabled(const Window* window) const override;
    const Char* GetText() override { return content != nullptr ? content->GetTabButtonText() : nullptr; }
    Brush* GetIconBrush() override { return content != nullptr ? content->GetTabButtonIcon() : nullptr; }
    Color& GetTextColor(Color& colour) override;
    Color& GetIconColor(Color& colour) override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;

    TabWindow* tabWindow;
    int index;
    TabContentWindow* content;
};

class TabWindow : public Window, public Archivable, public ScreenButtonCallback {
public:
    TabWindow(TabWindowCallback* callback, int tabCapacity);
    // A tab window still holding tabs reports it and removes them as RemoveAllTabs does.
    ~TabWindow() override;

    // A tab beyond the capacity is reported and not kept.
    void AddTab(TabContentWindow* content);
    void RemoveAllTabs();
    void SetActiveTab(int index);
    void ShowActiveTab();
    void SelectTab(TabContentWindow* content);
    TabContentWindow* GetActiveContentWindow() const;
    Rectangle GetTabButtonArea(int index) const;
    int GetActiveTabIndex() const { return activeTabIndex; }
    int GetTabCount() const { return tabButtons.Size(); }
    TabWindowButton* GetTabButton(int index) { return tabButtons[index]; }

    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    TabWindowCallback* callback;
    TabWindowDef def;
    FixedIconAndTextScreenButton closeButton;

private:
    // A definition area relative to the tab window, scaled and moved by its top-left corner.
    Rectangle Placed(const Rectangle& area) const;

    DynamicVector<TabWindowButton*, 0> tabButtons;
    int activeTabIndex = -1;
};

}  // namespace Zorv
