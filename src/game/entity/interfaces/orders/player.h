// The player part of a player entity: here its economy and the statistics the economy books
// into (the player's other parts come with the players subsystem).
#pragma once

#include "game/player/player_economy.h"

namespace Zorv {

class IPlayer : public PlayerEconomy {
public:
    IPlayer() : PlayerEconomy(&resourceChangeTotals) {}
    IPlayer(const IPlayer&) = delete;
    IPlayer& operator=(const IPlayer&) = delete;

    PlayerEconomy& GetEconomy() { return *this; }
    ResourceChangeTotals& GetResourceChangeTotals() { return resourceChangeTotals; }

private:
    ResourceChangeTotals resourceChangeTotals;
};

}  // namespace Zorv
