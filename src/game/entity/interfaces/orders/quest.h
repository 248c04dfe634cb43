// The run-time state of a quest: who offered it to whom, since when, what is still owed and
// how it ended. The quest entity saves and checksums it.
#pragma once

#include "engine/string/string_library.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Entity;
class IPlayer;
class IQuestDefinition;

// How a quest ends. A defeat ends the quests of the defeated player (SenderDefeated), those
// aimed at it (TargetDefeated) and those it received (Cancelled).
struct QuestEndReason {
    enum Enum : int { Failed = 0, Completed = 1, Rejected = 2, TargetDefeated = 3, SenderDefeated = 4, Cancelled = 5 };
};

class IQuest {
public:
    IQuest(Entity* ownerEntity, const IQuestDefinition* definition) : ownerEntity(ownerEntity), definition(definition) {}
    virtual ~IQuest() = default;
    IQuest(const IQuest&) = delete;
    IQuest& operator=(const IQuest&) = delete;

    const IQuestDefinition* GetDefinition() const { return definition; }

    // Gives the quest its sender and receiver and starts its clock at the current game time.
    // A quest started before is reported and takes the new players.
    void Start(int sender, int receiver);
    // Seconds left before the deadline (0 or less: passed). A player-created quest runs for
    // its own duration; any other for the definition's, scaled by the receiver's research
    // deadline adjustment (never below 0).
    float GetTimeRemaining() const;
    // The relationship change a failure gives: none for a player-created quest, else the
    // definition's, scaled by the receiver's research failure adjustment (never below 0).
    float GetFailureHappinessChange() const;
    // The relationship change a success gives: the definition's, scaled by the receiver's
    // research reward adjustment (never below 0) and by the sender's mission bonus for the
    // level of its relationship towards the receiver. Player-created quests use it too.
    float GetSuccessHappinessChange() const;
    // The player-created quest's own reward, else the definition's.
    Price GetReward() const;
    // The label of the quest's type for a player-created quest, else the text of the
    // definition's title; empty when there is none (an unknown type is reported).
    const Char* GetTitle() const;
    // The remaining amount as text: of the resource (0 credits, 1 metal, 2 crystal) still to
    // be handed over, or with -1 what the quest type counts (the first demanded resource of a
    // GiveResources quest, the value still to destroy of the bomb and kill quests). Null when
    // the type counts nothing or nothing is demanded (reported); another resource index is
    // reported and gives "0". A SendEnvoy quest answers its target player's name. A number is
    // the formatter's buffer, kept until its next call.
    const Char* GetStatusText(int resourceIndex) const;
    // The name of the HUD skin brush beside a status line: the resource's icon (0 credits,
    // 1 metal, 2 crystal; none for another index), or with -1 the icon of what the type
    // counts (for a GiveResources quest the last demanded resource's). Null when the type
    // has none or nothing is demanded (reported). The windows look the brush up.
    const Char* GetStatusIconBrushName(int resourceIndex) const;

    // Ends the quest once with the outcome: the receiver's quest attack for the sender stops
    // (each time); then, the first time only, the messages to the local sender or receiver,
    // the sender's relations towards the receiver, the statistics, and the payment of the
    // reward (completion) or its refund to the sender of a player-created quest.
    void EndQuest(int outcome);
    // A bombing quest ends when a planet of the target player is bombed: completed by the
    // receiver, failed by anyone else.
    void OnPlanetBombed(int bomberPlayerIndex, const Entity* planet);
    // The planet was bombed down by the player: an open quest aimed at that planet completes
    // when the player is its receiver and fails otherwise.
    void NotifyPlanetBombedDown(const Entity* planet, int bomberPlayerIndex);

    // The player of an index in the quest's galaxy, or null.
    IPlayer* GetPlayerOfIndex(int playerIndex) const;

    Entity* ownerEntity = nullptr;
    const IQuestDefinition* definition = nullptr;
    bool isDone = false;
    bool isSuccess = false;
    int senderPlayerIndex = -1;
    int receiverPlayerIndex = -1;
    float startTime = 0.0f;
    bool isPlayerCreatedQuest = false;
    float overrideDuration = 0.0f;
    Price overrideReward;
    int targetPlayerIndex = -1;
    Price priceRemaining;
    float valueToKillRemaining = 0.0f;
    bool isPirateQuest = false;
    int planetId = -1;
    float cachedAIRoll = -1.0f;
};

}  // namespace Zorv
