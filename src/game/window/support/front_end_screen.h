// The base of every full screen: the front end's screens and the heads-up display's in-game
// screens. A screen is shown by making it visible, sending the visibility notification and
// calling OnShow, and hidden the same way with OnHide (only while it is hideable). Its area
// is the 1024 x 768 design size scaled by "UIScale", placed in the parent by the alignment
// mode. While no simulation runs it draws the build's version text over its children.
// The screen owns the keyboard focus list of the controls inside it (dialogs inside keep
// their own) and holds the keyboard while it is shown: the keys go to its focused text entry,
// then to the screen's own keyboard operation, and never to the windows below.
#pragma once

#include "engine/window/focus_window.h"
#include "engine/window/window.h"
#include "game/window/infocards/window_info_cards.h"

namespace Zorv {

class FrontEndScreen : public FocusWindow, public FocusWindowCallback, public Window, public WindowInfoCards {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;
    // The build's version, drawn while no simulation runs.
    static constexpr const Char* kVersionText = u"Mutinance v1.94 Dev";

    // The screen is the owner of its focus window and that window's callback.
    explicit FrontEndScreen(const Char* name);

    // "WINDOWOPEN" while interface sounds are on.
    virtual void PlayOpenSound();
    // The front end asks the current screen before it changes to another one.
    virtual void OnLeaveRequested() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Visible, visibility notification, then OnShow; nothing when already visible.
    void Show();
    // Hidden, visibility notification, then OnHide, when visible and hideable; whether it
    // was hidden.
    bool Hide();

    // The user's close: hidden when shown and closable.
    void HideByUser();
    // A release strictly outside both the screen and `keep` (a window that keeps it open; may
    // be null) closes it as the user's close does.
    void HideOnReleaseOutside(const Point& point, const Window* keep);

    bool IsClosable() const { return isClosable; }
    void SetClosable(bool closable) { isClosable = closable; }
    int GetAlignmentMode() const { return alignmentMode; }
    void SetAlignmentMode(int mode) { alignmentMode = mode; }

    // FocusWindowCallback: the screen holds the keyboard; a focused text entry takes the keys
    // before the screen, any other focused control (a button that joined first) gets none.
    bool OffersEveryKeyToFocused() override { return false; }
    // The screen's own keys (the Window operation and the callback's keyboard operation in
    // one): none by default.
    bool OnKeyboardEvent(const KeyboardEvent&) override { return false; }

    // The scaled design size in the parent's area: mode 0 centred (clamped at the parent's
    // origin, measured from 0), mode 1 centred horizontally at the parent's top, mode 2 the
    // parent area itself; any other mode gives an empty rectangle.
    static Rectangle CalculateScreenArea(int mode, const Rectangle& parentArea);
    // The area from the parent's (all zero without a parent), then the children's layout.
    void OnParentAreaChanged() override;
    // Shows the card of the registered window under the pointer; never handles the move.
    bool OnCursorOver(const Point& point) override;
    void PaintAfterChildren(const Point&) override { DrawVersionText(); }
    // The version text over the whole screen in White, unless a simulation runs.
    void DrawVersionText();

private:
    bool isClosable = true;
    int alignmentMode = 0;
};

}  // namespace Zorv
