// The galaxy's registry of players: the ten normal players (one per setup slot, used or
// not), the NPC players a scenario adds, every player by player index, and the active
// (local) player. Normal players have the indices 0..9; NPC players follow from 10 in the
// order of their creation; -1 names no player. The race and faction name registries that
// definitions refer to are reached through it too.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "game/player/player_setup.h"

namespace Zorv {

class Entity;
class File;
class Galaxy;
class IPlayer;

// The game options and gameplay constants the economy reads; the game's creation sets them
// from the game options, the defaults are a normal game's.
struct PlayerEconomyOptions {
    // "fleetSupplyScalar" of the chosen fleet supply setting.
    float fleetSupplyScalar = 1.0f;
    // "incomeRateGameSpeedScalar" of the chosen income speed: an adjustment, 0 for normal speed.
    float incomeRateGameSpeedScalar = 0.0f;
    bool areTeamsLocked = false;
    bool driftmarchDLCEnabled = false;
    bool hollowreachDLCEnabled = false;
    bool homeworldVictoryEnabled = false;
    float pirateBountyBonusScalar = 1.0f;
    // The galaxy's pirate raid warning has been given.
    bool isPirateRaidImminent = false;
    // "timeForPeaceTreatyCooldown": game seconds a broken peace treaty keeps its breaker friendly.
    float timeForPeaceTreatyCooldown = 0.0f;
    // "raceRelationsIncrement" and "factionRelationsIncrement" of the diplomacy computer
    // player's constants: the steps in which relations values are drawn.
    float raceRelationsIncrement = 0.25f;
    // "DefaultSalvageRefundPercent" of the economy constants: the share of a built part that
    // a cancellation returns.
    float defaultSalvageRefundPercent = 0.0f;
    // "researchRateGameSpeedScalar" of the chosen research speed: an adjustment, 0 for normal.
    float researchRateGameSpeedScalar = 0.0f;
    // "shipBuildRateGameSpeedScalar" of the chosen build speed: an adjustment, 0 for normal.
    float shipBuildRateGameSpeedScalar = 0.0f;
    bool researchVictoryEnabled = false;
    bool alliedVictoryEnabled = false;
    float factionRelationsIncrement = 0.25f;
};

// After a load: each ship a mission's roster names and that has no mission of its own is
// linked to that mission again (a frigate's stored form does not hold its mission).
void RelinkMissionRosters(IPlayer& player);

class PlayerSystem : public Archivable {
public:
    using EntityList = List<Entity*>;

    explicit PlayerSystem(Galaxy* galaxy);
    virtual ~PlayerSystem();
    PlayerSystem(const PlayerSystem&) = delete;
    PlayerSystem& operator=(const PlayerSystem&) = delete;

    // The saved references: "NormalPlayer0".."NormalPlayer9", "npcPlayers",
    // "allPlayersCount", then "Player%d" per entry. The setups, the trigger bounties, the
    // active player and the name registries are not part of it. Reading queues each
    // reference for the saved game's fix-ups, so it runs inside a saved-game read.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The player of that index; null for an index outside the players (also -1).
    Entity* GetPlayer(int playerIndex) const;
    // The normal player at the active index; null when that index is not 0..9.
    Entity* GetActivePlayer() const;
    int GetActivePlayerIndex() const { return activePlayerIndex; }
    // Logs "SetActivePlayerIndex:%d\n", stores the index and has the heads-up display
    // rebuild its per-player screens.
    void SetActivePlayerIndex(int playerIndex);

    // False for a slot of 10 or more; otherwise whether the slot is Human or AI. A negative
    // slot is a caller error ("i >= 0") and answers false.
    bool IsSlotOccupied(int slot) const;
    // A Human slot with a network player.
    bool IsSlotConnectedHuman(int slot) const;
    int CountOccupiedSlots() const;

    // Files the galaxy's newly created players and lists every Player entity of the galaxy
    // in the order of the galaxy's player list (the order of their player indices); a player
    // whose index differs from its position is reported ("player->GetIPlayerPtr()->GetIndex()
    // == playerIndex") and listed all the same.
    void BuildAllPlayers();

    // The first NPC player of the type; null when none.
    Entity* GetNPCPlayer(int npcType) const;
    // A militia player chosen by shuffling a copy of the NPC players with the simulation's
    // random stream; null when there is none.
    Entity* GetRandomMilitiaPlayer() const;
    // Normal players that exist in an occupied slot and have not lost.
    int CountUndefeatedPlayers() const;
    // The players still in the game, as the market and the pirate raids count them.
    int CountPlayersInGame() const { return CountUndefeatedPlayers(); }

    // The market value in credits of the player's three income rates (with their losses), plus
    // that of every other normal player it is friendly to, each with its own rates and economy.
    float GetTeamIncomeValue(const Entity* player) const;
    // The largest team income value of the ten normal players, at least 0.
    float GetHighestTeamIncomeValue(const Entity* player) const;

    // The bounty every normal player has placed on the slot (with the local player's queued
    // changes when includePending), plus the trigger bounty; 0 outside 0..9.
    float GetTotalBountyOnPlayer(int playerIndex, bool includePending) const;
    // For the user interface, with the local changes not yet executed: 0 when the active
    // player and the other both keep the alliance, 1 only the active player, 2 only the
    // other, 3 neither or no active player.
    int GetAllianceButtonState(int otherIndex, int allianceType) const;
    // Every other occupied slot with DerivativeCreditsFromPurchasesPercent above 0 gains that
    // share of the amount less its income loss.
    void ApplyCreditTransferDerivatives(int playerIndex, float amount);
    // The bounty the kill of a victim of the owner is worth: rate per experience point (from
    // the total bounty on the owner between the two thresholds) times the experience times
    // the killer's collection factor, at most the pool the other normal players placed.
    struct BountyConstants {
        float bountyPerExperiencePointMin = 0.0f;
        float bountyPerExperiencePointMax = 0.0f;
        float bountyThresholdMin = 0.0f;
        float bountyThresholdMax = 1.0f;
    };
    float ComputeBountyReward(int killerIndex, int victimOwner, float experience, const BountyConstants& constants) const;
    // What the player would collect for destroying the entity now: a planet is priced by the
    // experience a destroyed planet gives, anything else by its own; 0 for no player.
    float GetBountyForDestroying(int playerIndex, const Entity* entity) const;
    // Pays the reward to the killer, logs it, and drains it from the bounties placed on the
    // victim's owner in slot order; "BountyAllDepleted" when nothing is left on the owner.
    void AwardBounty(int killerIndex, int victimOwner, const Char* victimName, float reward);

    // The galaxy drops an entity: every player forgets it (on the release itself, phase 1);
    // first its missions do: a roster member leaves the roster, a target is cleared.
    void OnEntityReleased(const Entity* entity, int phase);
    // Every player of the galaxy files the entity under its new owner (PlayerEntities).
    void OnEntityOwnerChanged(Entity* entity, int previousOwnerIndex);
    // Every mission of every player aimed at the entity loses its target.
    void ClearMissionTargets(const Entity* entity);
    // A planet is attacked: every quest of every player hears of it (a bombing quest ends).
    void NotifyQuestsOfPlanetAttack(int attackerIndex, const Entity* planet);
    // A planet was bombed down: every quest of every player hears of it (one aimed at the
    // planet ends).
    void NotifyQuestsOfPlanetBombedDown(int bomberIndex, const Entity* planet);
    // An envoy of the receiver arrived for the sender: their envoy quests are completed.
    void NotifyQuestsOfEnvoyArrival(int senderIndex, int receiverIndex);
    // Every player's economy upkeep for the elapsed seconds, in the order of the player list.
    void Update(float elapsedSeconds);
    // "PlayerSystem:%d\n" with 0, then each player's economy line.
    void WriteCheckSumLog(File* file) const;
    // Drops the players' missions, releases their quests and research subjects, clears the
    // active player, releases every player and empties the lists; first, when asked, writes
    // the economy details file.
    void ShutDown(bool writeEconomyDetails = false);
    // With "SavePlayerEconomyDetails" on and a slot occupied: the summed and the per-player
    // resource tables into "PlayerEconomy-MMDDhhmm.statsvyx" in the "Stats" folder. False
    // when nothing was written.
    bool WriteEconomyDetails() const;
    // "%s%s%02d%02d%02d%02d%s" of "PlayerEconomy", "-", the time and ".statsvyx".
    static void FormatEconomyDetailsFileName(FixedString<64>& name, int month, int day, int hour, int minute);

    PlayerEconomyOptions economyOptions;

    // The race and faction name registries (one copy for the whole program, so that the
    // definition readers find them before any game exists).
    int FindRaceIndex(const Char* name) const;
    int FindFactionIndex(const Char* name) const;
    const Char* GetFactionName(int factionNameIndex) const;

    Galaxy* GetGalaxy() const { return galaxy; }
    PlayerSetup& GetPlayerSetup() { return playerSetup; }
    const PlayerSetup& GetPlayerSetup() const { return playerSetup; }

    PlayerSetup playerSetup;
    // The copy a saved game stores under its own "playerSetup" key.
    PlayerSetup startPlayerSetup;
    FixedArray<Entity*, PlayerSetup::MaxNormalPlayerCount> normalPlayers;
    // Extra bounty on normal player i raised by scenario triggers.
    FixedArray<float, PlayerSetup::MaxNormalPlayerCount> triggerBounties;
    EntityList npcPlayers;
    DynamicVector<Entity*> allPlayers;

private:
    Galaxy* galaxy;
    int activePlayerIndex = -1;
};

}  // namespace Zorv
