// The player part of a player entity: the aggregate of the player's state (alliances,
// economy, income rates, research, the computer player's flags, destroyed ships' levels,
// statistics, owned entities, trade chain and rankings) with its own identity: index, names,
// victory state, theme and picture, and the race and faction relations values it drew. It
// holds the player's one saved record and its synchronisation checksum.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/datastructures/dynamic_array.h"
#include "engine/string/string_library.h"
#include "game/ai/build_research_ai.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/all_player_sensor_info.h"
#include "game/player/player_alliance.h"
#include "game/player/player_client_info.h"
#include "game/player/player_economy.h"
#include "game/player/player_economy_rates.h"
#include "game/player/player_entities.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_themes.h"
#include "game/research/player_research.h"

namespace Zorv {

class Entity;
class IPlayerDef;
class PlayerAI;
class PlayerSetupSlot;
class PlayerSystem;

// What an NPC player is; normal players have -1.
struct NPCType {
    enum Enum : int { Normal = -1, PirateRaider = 0, Rebel, OccupationVictory, MadQuorath, Militia, MinorFaction };
};

class IPlayer : public PlayerEconomy {
public:
    // A player's standing: playing, won, lost.
    static constexpr int kVictoryStatusPlaying = 0;
    static constexpr int kVictoryStatusWon = 1;
    static constexpr int kVictoryStatusLost = 2;
    // Saved games before this version hold no minor-faction definition index.
    static constexpr int kMinorFactionDefIndexVersion = 193;
    // Older saves hold the "isMadQuorath" flag from this version on.
    static constexpr int kMadQuorathFlagVersion = 37;
    static constexpr int kNameSize = 256;

    IPlayer() : IPlayer(nullptr, nullptr) {}
    // The player part of a player entity, built with its entity and its race definition.
    IPlayer(Entity* entity_, const IPlayerDef* def_);
    ~IPlayer() override;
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
    PlayerShipResurrection& GetShipResurrection() { return shipResurrection; }
    PlayerStats& GetStats() { return stats; }
    PlayerTradeNetwork& GetTradeNetwork() { return tradeNetwork; }
    const PlayerTradeNetwork& GetTradeNetwork() const { return tradeNetwork; }
    PlayerRanking& GetRanking() { return ranking; }
    // The computer player's parts that quests and missions use: its relations towards the
    // other players, what it remembers of its quests, and its missions (kept with the
    // computer player's own record, not with this one).
    PlayerDiplomacyAI& GetDiplomacyAI();
    const PlayerDiplomacyAI& GetDiplomacyAI() const;
    PlayerQuestAI& GetQuestAI();
    // What the computer player's sensors know of every player (saved with its part).
    AllPlayerSensorInfo& GetSensorInfo();
    const AllPlayerSensorInfo& GetSensorInfo() const;
    MissionManagement& GetMissionManagement();
    const MissionManagement& GetMissionManagement() const;
    // The computer player of this player, which holds all of the above.
    PlayerAI& GetPlayerAI() { return *playerAI; }
    const PlayerAI& GetPlayerAI() const { return *playerAI; }
    // The player's place in the lock step and its client's figures (not saved).
    PlayerSimulation& GetSimulation() { return simulation; }
    const PlayerSimulation& GetSimulation() const { return simulation; }

    Entity* GetEntity() const { return entity; }
    const IPlayerDef* GetPlayerDef() const { return def; }
    // A scenario's race override at the galaxy's creation.
    void SetPlayerDef(const IPlayerDef* def_) { def = def_; }

    // The player index (0..9 normal, 10 on NPC); -1 until the galaxy's creation sets it.
    int GetIndex() const { return index; }
    void SetIndex(int index_) { index = index_; }
    int GetVictoryStatus() const { return victoryStatus; }
    void SetVictoryStatus(int status) { victoryStatus = status; }
    // The kind of the win or loss (saved as "victoryType").
    int GetVictoryType() const { return victoryType; }
    void SetVictoryType(int type) { victoryType = type; }
    int GetNPCType() const;
    void SetNPCType(int type);
    // Whether the computer player controls this player.
    bool IsPlayerAIControlActive() const;
    void SetPlayerAIControlActive(bool active);
    // Whether the computer controls the player's units: for a computer player, and for a
    // player that has disconnected, whose units the computer takes over.
    bool IsUnitAIControlActive() const;
    void SetUnitAIControlActive(bool active);

    // The player system of the entity's galaxy, else the one set for a player without an
    // entity, else the game's; null when none exists.
    PlayerSystem* GetPlayerSystem() const;
    void SetPlayerSystem(PlayerSystem* system) { playerSystem = system; }

    // A normal player of a generated galaxy: names, the race's theme and picture groups with
    // the given indexes, not self-coloured, no NPC. The index must be set ("index != -1").
    void SetupFromRace(const Char* name_, const Char* scenarioName_, int themeIndex, int pictureIndex);
    // An NPC player: names and the given groups and indexes, self-coloured; the NPC type stays.
    void SetupWithThemeGroups(const Char* name_, const Char* scenarioName_, const Char* themeGroupName,
                              int themeIndex, const Char* pictureGroupName, int pictureIndex);
    // The player system's active index is 0..9 and its normal player there is this player.
    bool IsActivePlayer() const;
    // True outside 0..9; otherwise whether the setup slot of the index is Human or AI.
    bool HasOccupiedSlot() const;
    // The setup slot of the index (asserted 0..9; null outside or without a player system).
    const PlayerSetupSlot* GetPlayerSetupSlot() const;
    // The computer player's effective style, never Random: Aggressive outside 0..9 and without
    // a slot; else the slot's style, where Random becomes Random plus aiStyleRandomOffset
    // wrapped into 0..4, and a result of Random again Aggressive.
    int GetNonRandomStyle() const;
    // The research lists of the computer player's build planning.
    BuildResearchAI& GetBuildResearchAI();
    const BuildResearchAI& GetBuildResearchAI() const;
    // The name of the research part's faction, else of the race's default faction; the empty
    // text (reported) when neither lies in the faction table.
    const Char* GetFactionName() const;

    // Lost with the victory type: the owned titans', capital ships' and frigates' orders are
    // cleared (leaving their formations), the scenario triggers hear "ON_PLAYER_DEFEATED", the
    // heads-up display rebuilds its action grid when the player is the local one, and the
    // player's diplomacy breaks what it holds with each other normal player.
    void SetDefeated(int victoryType_);

    // The race definition's range for a pair of factions towards the race of the index; (0, 0)
    // when the race or the pair is absent.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    Range GetFactionRelationsModifierRange(int raceIndex, int factionIndex, int otherFactionIndex) const;
    // Draws the relations values once per player from the race's ranges, faction pairs of a
    // race first (a outer, b inner), then the race value, from the simulation stream.
    void CacheRaceFactionRelations();
    // One value of a range in whole increments: min itself (no draw) when min equals max.
    static float DrawRelationsValue(float minV, float maxV, float increment);

    // The saved record, from "index" to "victoryType".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;
    // The computer player's share of the checksum, and its line of the checksum log
    // ("PlayerAI: AI-%d:%d NPC[%d] …").
    uint32_t GetPlayerAICheckSum() const;
    void WriteAIDebugLine(File* file) const;

    FixedString<kNameSize> name;
    FixedString<kNameSize> scenarioName;
    int victoryType = 0;
    bool isThemeSelfColored = false;
    PlayerThemeRef themeRef;
    PlayerPictureRef pictureRef;
    int nextFleetIconIndex = -1;
    bool hasBeenVictimOfEnvoyEspionage = false;
    int minorFactionPlayerDefIndex = -1;
    DynamicArray<RaceFactionRelationsModifier> raceFactionRelationsMod;
    bool raceFactionRelationsCached = false;

    template <class Io>
    void Transfer(Io& io);

private:
    ResourceChangeTotals resourceChangeTotals;
    PlayerAlliance alliance;
    PlayerEconomyRates rates;
    PlayerResearch research;
    PlayerShipResurrection shipResurrection;
    PlayerStats stats;
    PlayerEntities entities;
    PlayerTradeNetwork tradeNetwork;
    PlayerRanking ranking;
    PlayerSimulation simulation;
    std::unique_ptr<PlayerAI> playerAI;
    Entity* entity = nullptr;
    const IPlayerDef* def = nullptr;
    PlayerSystem* playerSystem = nullptr;
    int index = -1;
    int victoryStatus = 0;
};

// The index of the entity's player part; -1 for null or an entity without one.
int GetPlayerIndex(const Entity* entity);
// "%d-%-20s" of the index and the player's name ("???" for -1), from the game's player system.
const Char* GetPlayerDebugName(StringLibrary::Buffer buffer, int playerIndex);

}  // namespace Zorv
