// The hover card of the NPC screen's pirate tab: its mission windows (the raid offer button and
// the raid composition rows) fill its mission part and show it, docked.
#pragma once

#include "game/window/infocards/mission_info_card.h"

namespace Zorv {

class PirateScreenInfoCard : public MissionInfoCard {
public:
    ~PirateScreenInfoCard() override = default;
    bool IsInfoCardForFullScreen() const override { return IsDocked(); }
    bool IsDocked() const { return true; }
};

}  // namespace Zorv
