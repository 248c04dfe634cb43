// The hover card of the pirate tab of the NPC screen: its mission part paints the offer card
// or a composition row's card; in its reset state (card and row kind -1) it paints nothing.
// The pirate tab owns one and its mission windows fill it before they show it.
#pragma once

#include "game/window/infocards/mission_info_card.h"

namespace Zorv {

class PirateScreenInfoCard : public MissionInfoCard {
public:
    PirateScreenInfoCard() { Reset(); }
    ~PirateScreenInfoCard() override = default;

    // Card and row kind -1, every other field of the mission part empty.
    void Reset() override { MissionInfoCard::Reset(); }

    // The mission part's card; false (nothing painted) for any other card kind.
    bool Fill(InfoCardPaintContext& context) { return Paint(context); }
    void PaintInfoCard(InfoCardPaintContext& context) override { Fill(context); }
    // Docked at the detailed window's fixed place.
    bool IsForFullScreenDialog() const override { return true; }
};

}  // namespace Zorv
