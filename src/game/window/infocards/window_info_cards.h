// The cards a window shows for its child windows: each registration pairs a card painter with
// the window it describes, and on a pointer move the window shows, in the global detailed
// info-card window, the card of every visible registered window that strictly contains the
// pointer (the last one shown stays).
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Window;

// One registration; shown as the detailed card's callback, so it forwards to its painter.
class WindowInfoCard : public DetailedInfoCardContextCallback {
public:
    WindowInfoCard() = default;
    WindowInfoCard(DetailedInfoCardContextCallback* card_, Window* window_) : card(card_), window(window_) {}
    WindowInfoCard(const WindowInfoCard&) = default;
    WindowInfoCard& operator=(const WindowInfoCard&) = default;
    ~WindowInfoCard() = default;

    void PaintInfoCard(InfoCardPaintContext& context) override;
    bool IsForFullScreenDialog() const override;

    // The painter (not owned) and the window it describes (not owned).
    DetailedInfoCardContextCallback* card = nullptr;
    Window* window = nullptr;
};

class WindowInfoCards {
public:
    virtual ~WindowInfoCards();

    // Appends a registration.
    void AddWindowInfoCard(DetailedInfoCardContextCallback* card, Window* window);
    // Shows the card of each registration whose window is visible and strictly contains the
    // point (left < x < right, top < y < bottom); whether any matched.
    bool ShowInfoCardAt(const Point& point);

    DynamicVector<WindowInfoCard>& GetWindowInfoCards() { return windowInfoCards; }

private:
    DynamicVector<WindowInfoCard> windowInfoCards;
};

}  // namespace Zorv
