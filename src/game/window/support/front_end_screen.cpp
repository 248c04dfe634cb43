/*
 * Gives every full screen its show and hide sequence, its placement in the parent and its version
 * text. Show and Hide change the visibility, send the notification and then call the virtual hook,
 * and both user closes end in Hide, so OnHide runs once per closing.
 */
#include "game/window/support/front_end_screen.h"

#include "engine/render/color.h"
#include "engine/sound/sound_system.h"
#include "engine/window/window_painter.h"
#include "game/core/game_session.h"

namespace Zorv {

FrontEndScreen::FrontEndScreen(const Char* name) : Window(name) {
    SetOwner(this);
    SetCallback(this);
}

void FrontEndScreen::PlayOpenSound() {
    if (g_SoundSystem != nullptr && g_SoundSystem->AreInterfaceSoundsEnabled()) {
        g_SoundSystem->CreateStereoSound(u"WINDOWOPEN");
    }
}

void FrontEndScreen::Show() {
    // Keeps OnShow from running twice for one showing.
    if (IsVisible()) return;
    SetVisible(true);
    OnVisibilityChanged();
    OnShow();
}

bool FrontEndScreen::Hide() {
    // A refused hide changes nothing and calls no hook.
    if (!IsVisible() || !isClosable) return false;
    SetVisible(false);
    OnVisibilityChanged();
    OnHide();
    return true;
}

Rectangle FrontEndScreen::CalculateScreenArea(int mode, const Rectangle& parentArea) {
    const Size size = ScaleSizeByUIScale(Size{kScreenWidth, kScreenHeight});
    const int parentWidth = parentArea.right - parentArea.left;
    const int parentHeight = parentArea.bottom - parentArea.top;
    switch (mode) {
        case 0: {
            // In a 1920 x 1080 parent at scale 1 this gives left 448 and top 156. A smaller parent
            // gives 0, keeping the top left corner in view.
            const int left = parentWidth > size.width ? (parentWidth - size.width) / 2 : 0;
            const int top = parentHeight > size.height ? (parentHeight - size.height) / 2 : 0;
            return Rectangle{left, top, left + size.width, top + size.height};
        }
        case 1: {
            // Not clamped: an 800 wide parent starting at 0 gives 400 - 512 = -112.
            const int left = parentWidth / 2 - size.width / 2 + parentArea.left;
            return Rectangle{left, parentArea.top, left + size.width, parentArea.top + size.height};
        }
        case 2: return parentArea;
        default: return Rectangle{0, 0, 0, 0};
    }
}

void FrontEndScreen::OnParentAreaChanged() {
    SetArea(GetParent() != nullptr ? CalculateScreenArea(alignmentMode, GetParent()->GetArea()) : Rectangle{0, 0, 0, 0});
}

void FrontEndScreen::DrawVersionText() {
    if (g_WindowPainter == nullptr) return;
    if (g_Game != nullptr && g_Game->IsSimulationStarted()) return;
    const Window* root = this;
    while (root->GetParent() != nullptr) root = root->GetParent();
    // Uses the topmost window's area, so the text's place does not depend on the screen's
    // alignment.
    g_WindowPainter->PaintText(kVersionText, root->GetArea(), 0, 1, 1, Color(NamedColor::White));
}

void FrontEndScreen::HideByUser() {
    if (!IsVisible() || !IsClosable()) return;
    Hide();
}

void FrontEndScreen::HideOnReleaseOutside(const Point& point, const Window* keep) {
    const auto strictlyInside = [&point](const Rectangle& area) {
        // The edges count as outside: with a left edge at 448, x = 448 fails and 449 passes.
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
