// The computer player of one player: the two switches that say whether the computer plays the
// player and whether its units act on their own, the kind of non-player faction, and the
// planning parts (missions, sensor summary, diplomacy, building, quests). Every player, human
// or not, carries one as part of its player state, which saves it inside its own record.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_vector.h"

#include "game/ai/build_ai.h"
#include "game/ai/mission_management.h"
#include "game/ai/mission_planners.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/player/all_player_sensor_info.h"
#include "game/player/player_def_entities.h"

namespace Zorv {

class Archive;
class Entity;
class File;
class IPlayer;
class IsPlanetValid;

// How the player's forces fare where they meet enemies.
struct PlayerCombatState {
    enum Enum : int { NONE = 0, ENEMIESNEARBY, EVEN, LOSING, WINNING, Count };
    static const Char* ToString(int value);
};

// The order of two missions in the player's list: true when a goes first. The higher priority
// first; of equal ones a running mission before a done one, and attack-planet missions of one
// purpose by the order of their targets.
bool CompareMissions(const Entity* a, const Entity* b);

class PlayerAI {
    IPlayer* owner;

public:
    explicit PlayerAI(IPlayer* owner_);
    PlayerAI(const PlayerAI&) = delete;
    PlayerAI& operator=(const PlayerAI&) = delete;

    // Start-of-game preparation, once per player by the galaxy's creation (never for a loaded
    // game): the sensor and diplomacy records sized to the player system's list of all
    // players, the research lists sorted, the bounty bid limit drawn, the average ship speed
    // and the random style offset drawn, in this order.
    void Init();

    // The effective style, never Random: Aggressive outside the normal players and without a
    // slot; a Random slot plays Random plus the offset wrapped into 0..4, Random again being
    // Aggressive.
    int GetStyle() const;
    int GetNonRandomStyle() const { return GetStyle(); }
    // The style table's entry scaled by the slot's difficulty and truncated toward zero.
    // Outside the normal players the Aggressive entry unscaled.
    int GetSpendingWeight(int spendingType) const;
    // The scale of a setup difficulty; an unknown one is reported and scales by 1.
    static float GetDifficultyMultiplier(int aiDifficulty);

    // The mean top speed of the race's capital ships and frigates as this player builds them;
    // 0 without ships or when one of them has no physics definition.
    void ComputeAverageShipSpeed();

    // The saved keys, at the level of the player's record: the two switches, the speed, the
    // missions, the sensor summary, the build AI's, the diplomacy AI's keys, the style offset,
    // the quest AI and the faction kind. Saves before the minor factions kept four faction
    // flags instead of the kind; they are read into it and never written.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    template <class Io>
    void Transfer(Io& io);
    // The share of the player's checksum; while an older save is read, the sum of that form.
    uint32_t GetCheckSum() const;
    // The line of the checksum log ("PlayerAI: AI-%d:%d NPC[%d] …").
    void WriteDebugLine(File* file) const;

    // One step, in a fixed order: the sensor summary and combat state; a disabled or defeated
    // player loses its missions (and gets its ships' automatic attacks back while the computer
    // plays it); a computer player plans missions, attacks, builds and negotiates; a computer
    // player and the pirate raider then step their missions in priority order.
    void Update();
    // A departed human: the computer plays it on Hard, and every other player's relation is
    // refreshed.
    void TakeOverDisconnectedPlayer();
    // The normal players other than this one whose slot is taken, who have not lost and whom
    // this player has discovered, ascending.
    FixedVector<int, 10> GetDiscoveredOpponentIndices() const;

    // ---- Assessments and map queries ----
    // The state at the detected planet with the most strength on either side (the first of
    // equal ones).
    void UpdateCombatState();
    int GetCombatState() const { return combatState; }
    // Most owned planets ever at least planetCount (while none was ever owned: some normal
    // player's known count), or more than that many minutes of game time.
    bool IsGameStageReached(int planetCount, float minutes) const;
    // Some owned planet has a path there.
    bool IsReachableFromOwnedPlanets(Entity* orbitBody) const;
    // Of the owned planets other than the one where the entity is, the one with the shortest
    // path there (the first of equal ones), skipping planets where enemies were seen unless
    // asked for; the path is copied out when a list is given. Null when none reaches it.
    Entity* FindNearestOwnedPlanet(Entity* entity, GalaxyEntityList* path, bool allowEnemyPlanetsOnPath,
                                   bool includeThreatenedPlanets) const;
    // The accepted planets of the nearest ring around the owned planets that has any; without
    // spread only the owned planets' neighbours.
    void FindNearestPlanets(GalaxyEntityList& planets, const IsPlanetValid& predicate, bool spread) const;
    // The owned planets with attackable planets in reach, and those planets, each once.
    void GetFrontierPlanets(GalaxyEntityList& frontierPlanets, GalaxyEntityList& threats) const;
    // The fewest lane hops from an owned planet; 2147483647 when none reaches it.
    int GetHopDistance(Entity* orbitBody) const;
    int GetHopDistanceToPlayer(int playerIndex) const;
    int GetEmpireDistance(int playerIndex) const;

    // ---- Attack planning ----
    // The candidates of an attack purpose, valid targets only, in search order.
    void GetAttackTargets(GalaxyEntityList& targets, int attackType);
    // One attack-planet mission per target of the purpose, in target order; an existing
    // mission on the target is replaced only by a strictly higher priority (and never while
    // it holds the planet it bombed out); one of the same purpose hands its ships over.
    void UpdateAttackMissions(int attackType);
    // The opponent the conquests go for first: of the discovered opponents still in the game
    // that the player is not friendly to, the one it last saw own the fewest planets (one at
    // least), of equal counts the one whose planets it last saw the least defended (the enemy
    // damage per second of its records of them, summed), the lower index of equal ones; -1 with
    // none. Finishing off the weakest is what ends a game, and opponents who see the same
    // weakness go for the same player.
    int GetFocusEnemyIndex() const;
    // While one is open the focus enemy is worked out once and that answer is kept. Only a pass
    // that changes none of what it reads opens one: a sort of the missions or of attack targets
    // and a mission's recruiting pass, which read the detected bodies, the player's views of
    // them, the sensor summary, the players' standing, discovery and alliances, and write only
    // orders, rosters and attack ranges. The answer is dropped when the last one closes.
    class FocusEnemyKeep {
    public:
        explicit FocusEnemyKeep(const PlayerAI& ai_);
        ~FocusEnemyKeep();
        FocusEnemyKeep(const FocusEnemyKeep&) = delete;
        FocusEnemyKeep& operator=(const FocusEnemyKeep&) = delete;

    private:
        const PlayerAI& ai;
    };
    // How many more siege frigates the player's attacks want: four for each attack-planet
    // mission on a planet of a player it is at war with whose roster holds no siege frigate, at
    // most eight in all, less the siege frigates of the race's names it owns off every roster
    // or has queued, and never more than make eight owned and queued. The bombers take the
    // planets the fleets clear.
    int GetSiegeFrigatesWanted(const PlayerDefEntities::Page& siegeNames) const;
    void UpdateOccupationVictoryAttack();
    void UpdateResearchVictoryAttack();
    // Free frigates off every roster get the automatic attack range None; a free frigate that
    // is no combat ship retreats where enemies are known (or, away from planets, where it was
    // just damaged) and gives up a retreat where all is quiet.
    void UpdateIdleFrigates();
    // Owned frigates and capital ships whose automatic attack range is None get GravityWell.
    void RestoreAutoAttackRanges();

    // ---- The diplomacy AI's periodic step ----
    // The foster missions, the per-second relationship changes towards players 0..9, then the
    // timed passes: alliances (and surrender), quests, foster target, military presence and
    // the random quest. Each pass draws from the simulation stream only when it runs.
    void UpdateDiplomacy();
    // Only with surrender allowed: no friendly player left for a human slot, past the first
    // hour, far behind in alliance income and supply, and more than 30 % of the most planets
    // held lost.
    bool ShouldSurrender() const;
    // The supply the player's and its friends' ships use.
    static float GetAllianceSupplyUsed(const IPlayer* player);
    // The player's income rates plus those of its friends.
    static float GetAllianceIncome(const IPlayer* player);
    // How much faster computer players win the others' liking: 0 (Easy) to 1 (Impossible).
    static float GetAIBonusDifficultyFactor(int aiDifficulty);
    // One foster mission more on the target's planets while fewer than 8 run.
    void UpdateFosterMissions();
    // The current target while a treaty holds with it; else one of the best liked treaty
    // partners (peace treaties before cease-fires) not fostered by a partner already.
    void UpdateFosterTarget();
    // A new target finishes the running foster missions.
    void SetFosterTarget(int index);
    bool IsFosterTargetOfPartner(int index) const;
    // Both players hold the alliance type towards each other.
    bool IsMutualAlliance(int other, int allianceType) const;

    IPlayer* GetOwner() const { return owner; }
    Entity* GetOwnerEntity() const;

    ExploreMissionPlanner exploreMissionPlanner;
    CaptureResourcesMissionPlanner captureResourcesMissionPlanner;
    CaptureMinorFactionMissionPlanner captureMinorFactionMissionPlanner;
    ColonizeMissionPlanner colonizeMissionPlanner;
    BuildStarBaseMissionPlanner buildStarBaseMissionPlanner;
    BuildMinesMissionPlanner buildMinesMissionPlanner;

    bool isPlayerAIControlActive = false;
    bool isUnitAIControlActive = false;
    int npcType = -1;
    float averageShipSpeed = 0.0f;
    MissionManagement missionManagement;
    AllPlayerSensorInfo sensorInfo;
    PlayerDiplomacyAI diplomacyAI;
    BuildAI buildAI;
    MinorFactionAbilityAI minorFactionAbilityAI;
    PlayerQuestAI questAI;
    int aiStyleRandomOffset = 0;
    // The diplomacy step's own timers (game seconds).
    float nextTimeToUpdateMilitaryPresence = 300.0f;
    float nextTimeToOfferRandomQuest = 0.0f;
    float lastDiplomacyUpdateTime = 0.0f;

private:
    // Creates a mission of the definition named by the constants and starts it.
    Entity* CreateAndStartMission(Entity* target, const EntityDefName& defName, float priority);
    void StepMissions();
    // The focus enemy as GetFocusEnemyIndex describes it, worked out afresh.
    int FindFocusEnemyIndex() const;

    int combatState = PlayerCombatState::NONE;
    // The open keeps of the focus enemy and the answer kept while they are open.
    mutable int focusEnemyKeeps = 0;
    mutable bool hasKeptFocusEnemy = false;
    mutable int keptFocusEnemy = -1;
};

}  // namespace Zorv
