// The player card of the detailed info card: for a bounty button, the bounty on a player, how
// much of it the active player placed, and what one press of the button adds (with the bounty
// bonus when the game has it). Built by the detailed info-card window for each pass from the
// pass's paint context and the shown bounty record.
#pragma once

#include "engine/render/color.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

struct PlayerInfoCard {
    struct Kind {
        enum Enum : int { BountyAgainstPlayer = 0 };
    };

    // The whole bounty card into the context.
    void PaintBountyAgainstPlayer();
    // The player's name between two pairs of gaps; nothing for no player.
    void PaintPlayerNameHeader();

    InfoCardPaintContext* context = nullptr;
    float alpha = 1.0f;
    int kind = -1;
    // The player whose bounty is explained (0 to 9), or -1.
    int playerIndex = -1;

private:
    Color Named(Color HUDColor::*member) const;
};

}  // namespace Zorv
