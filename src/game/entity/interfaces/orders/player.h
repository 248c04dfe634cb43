// The player part of a player entity: here its economy and the statistics the economy books
// into (the player's other parts come with the players subsystem).
#pragma once

#include "game/player/player_economy.h"

namespace Zorv {

class Entity;
class IPlayerDef;

class IPlayer : public PlayerEconomy {
public:
    IPlayer() : PlayerEconomy(&resourceChangeTotals) {}
    // The player part of a player entity, built with its entity and its race definition.
    IPlayer(Entity* entity, const IPlayerDef* def) : PlayerEconomy(&resourceChangeTotals), entity(entity), def(def) {}
    IPlayer(const IPlayer&) = delete;
    IPlayer& operator=(const IPlayer&) = delete;

    PlayerEconomy& GetEconomy() { return *this; }
    ResourceChangeTotals& GetResourceChangeTotals() { return resourceChangeTotals; }

    Entity* GetEntity() const { return entity; }
    const IPlayerDef* GetPlayerDef() const { return def; }

private:
    ResourceChangeTotals resourceChangeTotals;
    Entity* entity = nullptr;
    const IPlayerDef* def = nullptr;
};

}  // namespace Zorv
