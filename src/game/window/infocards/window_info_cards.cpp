/*
 * Finds the registrations whose window lies under a point and hands them to the global detailed
 * card window, which paints through the registration back to its card.
 */
#include "game/window/infocards/window_info_cards.h"

#include "engine/window/window.h"

namespace Zorv {

void WindowInfoCard::PaintInfoCard(InfoCardPaintContext& context) {
    if (card != nullptr) card->PaintInfoCard(context);
}

bool WindowInfoCard::IsForFullScreenDialog() const { return card != nullptr && card->IsForFullScreenDialog(); }

WindowInfoCards::~WindowInfoCards() { windowInfoCards.Clear(); }

void WindowInfoCards::AddWindowInfoCard(DetailedInfoCardContextCallback* card, Window* window) {
    windowInfoCards.Add(WindowInfoCard(card, window));
}

bool WindowInfoCards::ShowInfoCardAt(const Point& point) {
    bool shown = false;
    for (WindowInfoCard& registration : windowInfoCards) {
        const Window* window = registration.window;
        if (window == nullptr || !window->IsVisible()) continue;
        const Rectangle& area = window->GetArea();
        if (!(area.left < point.x && point.x < area.right && area.top < point.y && point.y < area.bottom)) continue;
        if (g_DetailedInfoCardWindow != nullptr) {
            // The context gets the address of the element inside the vector, not of a copy, so the
            // registration has to stay in place while that context is in use.
            g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(&registration));
        }
        shown = true;
    }
    return shown;
}

}  // namespace Zorv
