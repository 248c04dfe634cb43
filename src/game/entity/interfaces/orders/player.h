// The player part of a player entity: its index, standing and kind, its economy (with the
// statistics the economy books into), its income rates and its research.
#pragma once

#include "game/player/player_alliance.h"
#include "game/player/player_economy.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_entities.h"
#include "game/research/player_research.h"

namespace Zorv {

class Entity;
class IPlayerDef;
class PlayerSystem;

// What an NPC player is; normal players have -1.
struct NPCType {
    enum Enum : int { Normal = -1, PirateRaider = 0, Rebel, OccupationVictory, MadQuorath, Militia, MinorFaction };
};

class IPlayer : public PlayerEconomy {
public:
    // A player's standing: playing, won, lost.
    static constexpr int kVictoryStatusLost = 2;

    IPlayer() : PlayerEconomy(&resourceChangeTotals, this), alliance(this), rates(this), research(this) {}
    // The player part of a player entity, built with its entity and its race definition.
    IPlayer(Entity* entity_, const IPlayerDef* def_)
        : PlayerEconomy(&resourceChangeTotals, this),
          alliance(this),
          rates(this),
          research(this),
          entity(entity_),
          def(def_) {}
    IPlayer(const IPlayer&) = delete;
    IPlayer& operator=(const IPlayer&) = delete;

    PlayerEconomy& GetEconomy() { return *this; }
    const PlayerEconomy& GetEconomy() const { return *this; }
    PlayerAlliance& GetAlliance() { return alliance; }
    const PlayerAlliance& GetAlliance() const { return alliance; }
    PlayerEconomyRates& GetRates() { return rates; }
    const PlayerEconomyRates& GetRates() const { return rates; }
    PlayerEntities& GetEntities() { return entities; }
    const PlayerEntities& GetEntities() const { return entities; }
    PlayerResearch& GetResearch() { return research; }
    const PlayerResearch& GetResearch() const { return research; }
    ResourceChangeTotals& GetResourceChangeTotals() { return resourceChangeTotals; }
    const ResourceChangeTotals& GetResourceChangeTotals() const { return resourceChangeTotals; }

    Entity* GetEntity() const { return entity; }
    const IPlayerDef* GetPlayerDef() const { return def; }

    // The player index (0..9 normal, 10 on NPC); -1 until the galaxy's creation sets it.
    int GetIndex() const { return index; }
    void SetIndex(int index_) { index = index_; }
    int GetVictoryStatus() const { return victoryStatus; }
    void SetVictoryStatus(int status) { victoryStatus = status; }
    // The kind of the win or loss (saved as "victoryType").
    int GetVictoryType() const { return victoryType; }
    void SetVictoryType(int type) { victoryType = type; }
    int GetNPCType() const { return npcType; }
    void SetNPCType(int type) { npcType = type; }
    // Whether the computer player controls this player.
    bool IsPlayerAIControlActive() const { return isPlayerAIControlActive; }
    void SetPlayerAIControlActive(bool active) { isPlayerAIControlActive = active; }
    // Whether the computer controls the player's units: for a computer player, and for a
    // player that has disconnected, whose units the computer takes over.
    bool IsUnitAIControlActive() const { return isUnitAIControlActive; }
    void SetUnitAIControlActive(bool active) { isUnitAIControlActive = active; }

    // The player system of the entity's galaxy, else the one set for a player without an
    // entity, else the game's; null when none exists.
    PlayerSystem* GetPlayerSystem() const;
    void SetPlayerSystem(PlayerSystem* system) { playerSystem = system; }

private:
    ResourceChangeTotals resourceChangeTotals;
    PlayerAlliance alliance;
    PlayerEconomyRates rates;
    PlayerResearch research;
    PlayerEntities entities;
    Entity* entity = nullptr;
    const IPlayerDef* def = nullptr;
    PlayerSystem* playerSystem = nullptr;
    int index = -1;
    int victoryStatus = 0;
    int victoryType = 0;
    int npcType = NPCType::Normal;
    bool isPlayerAIControlActive = false;
    bool isUnitAIControlActive = false;
};

}  // namespace Zorv
