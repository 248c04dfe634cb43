/*
 * Keeps the links between a focus window, its owner and its listed windows consistent, and works
 * out which listed window has the focus now.
 */
#include "engine/window/focus_window.h"

namespace Zorv {

FocusWindow::~FocusWindow() {
    for (Window* window : windows) {
        // A window that has since been linked to another focus window keeps that link.
        if (window->GetFocusWindow() == this) window->SetFocusWindow(nullptr);
    }
    if (owner != nullptr && owner->GetFocusWindow() == this) owner->SetFocusWindow(nullptr);
}

void FocusWindow::SetOwner(Window* owner_) {
    owner = owner_;
    if (owner != nullptr) owner->SetFocusWindow(this);
}

Window* FocusWindow::GetFocused() const {
    const int count = windows.Size();
    if (count == 0 || focusIndex < 0) return nullptr;
    // The index may run past the end and wraps: with 3 windows, index 4 picks windows[1].
    Window* candidate = windows[focusIndex % count];
    if (!candidate->IsEnabled() || !candidate->IsVisible()) return nullptr;
    const Window* parent = candidate->GetParent();
    if (parent != nullptr && (!parent->IsEnabledInTree() || !parent->IsVisibleInTree())) return nullptr;
    return candidate;
}

void FocusWindow::SetFocusedWindow(Window* window) {
    focusIndex = -1;
    for (int i = 0; i < windows.Size(); ++i) {
        if (windows[i] == window) {
            focusIndex = i;
            return;
        }
    }
}

}  // namespace Zorv
