#include "game/window/support/front_end_screen.h"

namespace Zorv {

void FrontEndScreen::Show() {
    if (IsVisible()) return;
    SetVisible(true);
    OnShow();
}

bool FrontEndScreen::Hide() {
    if (!IsVisible() || !isClosable) return false;
    SetVisible(false);
    OnHide();
    return true;
}

Rectangle FrontEndScreen::CalculateScreenArea(int mode, const Rectangle& parentArea) {
    const Size size = ScaleSizeByUIScale(Size{kScreenWidth, kScreenHeight});
    int left = parentArea.left;
    if (mode == 1) left = parentArea.left + (parentArea.right - parentArea.left - size.width) / 2;
    return Rectangle{left, parentArea.top, left + size.width, parentArea.top + size.height};
}

void FrontEndScreen::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(CalculateScreenArea(alignmentMode, GetParent()->GetArea()));
}

void FrontEndScreen::HideByUser() {
    if (!IsVisible() || !IsClosable()) return;
    Hide();
}

void FrontEndScreen::HideOnReleaseOutside(const Point& point, const Window* keep) {
    const auto strictlyInside = [&point](const Rectangle& area) {
        return point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
    };
    if (strictlyInside(GetArea())) return;
    if (keep != nullptr && strictlyInside(keep->GetArea())) return;
    HideByUser();
}

bool FrontEndScreen::OnCursorOver(const Point& point) {
    ShowInfoCardAt(point);
    return false;
}

}  // namespace Zorv
