// The hover card of a ship or technology button of the race selection dialog: the entity's
// header and the description of its capital-ship or research-subject definition. The dialog
// owns one card and sets the entity (a definition's dummy) before showing it.
#pragma once

#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class Entity;

class RaceSelectInfocard : public DetailedInfoCardContextCallback {
public:
    void PaintInfoCard(InfoCardPaintContext& context) override;
    // Always at the card window's fixed place.
    bool IsForFullScreenDialog() const override { return true; }

    // Borrowed: the entity described; nothing is painted without one.
    Entity* entity = nullptr;
};

}  // namespace Zorv
