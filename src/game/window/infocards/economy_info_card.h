// The economy card of the top bar's summaries: which kind of economy text to show (0 a
// resource, 1 the supply, 2 the capital-ship slots) and for which resource. Its page is the
// card's own; until it is written the card paints nothing.
#pragma once

#include "game/window/infocards/detailed_info_card_window.h"

namespace Zorv {

class EconomyInfoCard : public DetailedInfoCardContextCallback {
public:
    struct Kind {
        enum Enum : int { Resource = 0, SupplySlots = 1, CapitalShipSlots = 2 };
    };

    void PaintInfoCard(InfoCardPaintContext&) override {}
    bool IsInfoCardForFullScreen() const override { return false; }

    int kind = Kind::Resource;
    int resource = -1;
    int value = 0;
};

}  // namespace Zorv
