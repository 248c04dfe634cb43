// The computer player of one player: the two switches that say whether the computer plays the
// player and whether its units act on their own, the kind of non-player faction, and the
// planning parts (missions, sensor summary, diplomacy, building, quests). Every player, human
// or not, carries one as part of its player state, which saves it inside its own record.
#pragma once

#include <cstdint>

#include "game/ai/build_ai.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/player/all_player_sensor_info.h"

namespace Zorv {

class Archive;
class Entity;
class File;
class IPlayer;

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

    IPlayer* GetOwner() const { return owner; }

    bool isPlayerAIControlActive = false;
    bool isUnitAIControlActive = false;
    int npcType = -1;
    float averageShipSpeed = 0.0f;
    MissionManagement missionManagement;
    AllPlayerSensorInfo sensorInfo;
    PlayerDiplomacyAI diplomacyAI;
    BuildAI buildAI;
    PlayerQuestAI questAI;
    int aiStyleRandomOffset = 0;
};

}  // namespace Zorv
