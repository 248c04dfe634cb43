// The base of every full screen, as the heads-up display shows and hides them: a window
// shown by making it visible and then calling OnShow, hidden by clearing the flag and then
// calling OnHide, and only when its closable flag is set. Its area is the 1024 x 768 screen,
// scaled, placed in the parent by the alignment mode.
#pragma once

#include "engine/window/window.h"
#include "game/window/infocards/window_info_cards.h"

namespace Zorv {

class FrontEndScreen : public Window, public WindowInfoCards {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    explicit FrontEndScreen(const Char* name) : Window(name) {}

    virtual void OnShow() {}
    virtual void OnHide() {}

    // Visible, then OnShow; nothing when already visible.
    void Show();
    // Hidden, then OnHide, when visible and closable; whether it was hidden.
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

    // The scaled screen area in the parent's area: mode 1 centres it horizontally at the
    // parent's top; any other mode places it at the parent's top-left.
    static Rectangle CalculateScreenArea(int mode, const Rectangle& parentArea);
    void OnParentAreaChanged() override;
    // Shows the card of the registered window under the pointer; never handles the move.
    bool OnCursorOver(const Point& point) override;

private:
    bool isClosable = true;
    int alignmentMode = 0;
};

}  // namespace Zorv
