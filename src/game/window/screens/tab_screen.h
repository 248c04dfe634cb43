// What the in-game screens of tabs share (the NPC screen and the player screen): a screen
// aligned to the HUD's centre that holds one tab window, hidden by the tab window's close
// button and by a cursor release outside it (a release over the quick market keeps it open).
// Enter opens the HUD's chat entry even while the screen has the focus. The layout is the
// screen's window definition, which is read only.
#pragma once

#include "game/window/screens/screen_layout.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class TabScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    TabWindow& GetTabWindow() { return tabWindow; }

    bool OnKeyboardEvent(const KeyboardEvent& event) override {
        return ScreenLayout::PassKeyboardEventToHUD(*this, event);
    }
    void OnCursorButtonReleased(const Point& point, int) override {
        HideOnReleaseOutside(point, g_HUD != nullptr ? g_HUD->GetChild(HUD::ChildQuickMarket) : nullptr);
    }
    void OnTabWindowClose() override { HideByUser(); }
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

protected:
    TabScreen(const Char* name, int tabCapacity) : FrontEndScreen(name), tabWindow(this, tabCapacity) {
        SetAlignmentMode(1);
        AddChild(&tabWindow);
    }
    ~TabScreen() override = default;

    // The parts the HUD's start-up takes of a new screen, hidden: the screen is its window,
    // its definition and its screen; the maker adds what names its kind.
    static HUD::ChildParts HiddenParts(TabScreen* screen) {
        screen->SetVisible(false);
        HUD::ChildParts parts;
        parts.window = screen;
        parts.definition = screen;
        parts.screen = screen;
        return parts;
    }

    TabWindow tabWindow;
};

}  // namespace Zorv
