// The two request keepers of a player's diplomacy part: the quest manager, which holds the
// quests the player sent with one time stamp per player, and the ally request manager, which
// holds the mission answering an ally's request. Both are saved inline in the diplomacy keys.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class IPlayer;
class QuestInfo;

class QuestManager {
public:
    // One time stamp per player index the quests are stamped for.
    static constexpr int kTimeStampCount = 11;
    // The receiver's statistic of quests received.
    static constexpr int kMiscStatQuestsReceived = 44;

    // The owner is the player whose diplomacy part holds the manager (null: none yet).
    explicit QuestManager(IPlayer* owner = nullptr);
    // The quests must have been released by now ("sentQuests.Size() == 0").
    ~QuestManager();
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // "sentQuests" (entity references), "questTimeStampCount" (11) and "questTimeStamp" each;
    // a count other than 11 is reported, extra values are read and dropped.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    // The quests' identifiers and the Fletcher-32 of each time stamp.
    uint32_t ComputeCheckSum() const;
    // Every time stamp becomes the time (at the end of a game).
    void StampAll(float gameSeconds);
    // The killer's player destroyed the entity, whose kill category (ship, civilian or
    // tactical structure, planet, starbase; -1 for none) the caller gives: each running kill
    // quest of this manager that the killer was sent against the entity's owner, and whose
    // kind the entity is, has one fewer to destroy; one with nothing left is completed.
    void OnEntityDestroyed(int killerPlayerIndex, const Entity* destroyed, int killCategory);

    // A new quest entity in the owner's galaxy from the description, which a player composed
    // with its own duration and reward: the owner's quest definition of the description's
    // type and level, started for its sender and receiver, aimed at its target player and
    // planet, asking its price and kill value. Null, after a report, when the description
    // names players or a type the game does not have, or the definition is missing.
    Entity* CreateQuest(const QuestInfo& info);
    // A quest the owner composes on its own for the receiver, or null when it may not offer
    // one (see CanOfferQuest, and, unless forced, not within "timeBetweenQuests" of its last
    // quest to the receiver) or has none to offer. Each quest type with levels
    // gives one candidate: the level of the sender's relationship level towards the
    // receiver (scaled to the type's levels), else the nearest affordable one; a definition
    // of weight above 0; for a type aimed at a player, the target the sender likes least
    // among the players the target test and both constraint lists let through (a
    // give-resources quest is aimed at nobody). One draw of the simulation stream picks a
    // candidate by weight; the quest is started for sender and receiver, asks the
    // definition's price and kill value, and is not sent yet.
    Entity* CreateQuest(int receiverIndex, bool isForced);
    // Whether the owner may offer quests at all: 0, else 3 no player system, 12 the owner
    // has lost, 1 the teams are locked (not for a pirate raid), 11 no quest definitions.
    int CanOfferQuests(bool isPirateQuest) const;
    // The send test of a composed quest: CanOfferQuest's answer, then for a quest aimed at a
    // player CheckQuestTarget's, then kTooSoonForQuest within "timeBetweenQuests" of the
    // last quest sent to the receiver; 0 when it may go.
    int CanSendQuest(int receiverIndex, int targetIndex, int questType, bool isPirateQuest) const;
    static constexpr int kTooSoonForQuest = 18;
    bool IsTooSoonForQuest(int receiverIndex) const;
    // A composed quest that passes the send test is sent (AddSentQuest); any other is
    // released from the galaxy. True when sent.
    bool SendOrRelease(Entity* quest);
    // A quest composed for a human player still in the game (not the owner), the one at
    // the draw's place among them, and sent when it passes; nothing without one.
    void TrySendRandomQuest(int draw);
    // The sent quests past their deadline fail; ended ones leave the list and the galaxy.
    void UpdateSentQuests();
    // Keeps a newly sent quest: appended to the sent quests, its receiver's time stamp set to
    // now, one more quest received in the receiver's statistics, and a receiver at this
    // machine is told (the quest-added event, the player screen's tab of the sender flagged).
    void AddSentQuest(Entity* quest);

    // Whether the owner may offer a quest to the receiver (as a pirate raid when asked): 0
    // when it may, else the reason: 1 the teams are locked, 2 the receiver has lost, 3 the
    // receiver is no other player in the game, 10 a quest offered to it still runs, 11 no quest type has a
    // target, 12 the owner has lost, 13 the owner cannot pay the cheapest raid, 14 the pirates
    // run the owner's raid already, 16 the pirates have lost, 17 no quest type's first level
    // is affordable.
    int CanOfferQuest(int receiverIndex, bool isPirateQuest) const;
    // A quest type (-1 any) that has a definition and some player it may be aimed at.
    bool CanOfferQuestType(int receiverIndex, int questType, bool isPirateQuest) const;
    // 0 when the target player is valid for a quest of the type offered to the receiver: a
    // player that is neither the owner nor the receiver and is still playing (else 7), and,
    // for a bombing, owns a planet (else 15).
    int CheckQuestTarget(int receiverIndex, int targetIndex, int questType, bool isPirateQuest) const;
    // The running sent quest whose receiver is that player, or null.
    Entity* GetSentQuest(int receiverIndex) const;

    // The payment pool: per resource, what the owner paid toward quest rewards that no sent
    // quest has taken yet. The quest's reward travels apart from its payment, so a quest
    // keeps only what was paid and its refund never exceeds it. Every machine runs the same
    // payments and sends in the same order, so the pool agrees everywhere without being
    // saved or summed; it starts at 0 with each game and each load.
    // Adds a paid amount (a resource outside the three, or an amount that is not finite and
    // above 0, adds nothing).
    void AddQuestPayment(int resource, float paid);
    // Per resource, the named amount but at most the pool's (an amount that is not finite or
    // is below 0 stays as named, for the quest's own checks to refuse).
    Price GetPaidReward(const Price& named) const;
    // The reward a created quest keeps leaves the pool (never below 0).
    void SpendQuestPayment(const Price& kept);
    float GetQuestPayment(int resource) const { return questPayments.Get(resource); }
    void ClearQuestPayments() { questPayments = Price(); }

    GalaxyEntityList sentQuests;
    FixedArray<float, kTimeStampCount> questTimeStamps;

private:
    IPlayer* owner = nullptr;
    Price questPayments;
};

class AllyRequestManager {
public:
    // The owner is the requestee: the player whose diplomacy part holds the manager.
    explicit AllyRequestManager(IPlayer* owner_ = nullptr) : owner(owner_) {}
    // The request's mission must have been dropped by now ("mission == NULL").
    ~AllyRequestManager();
    AllyRequestManager(const AllyRequestManager&) = delete;
    AllyRequestManager& operator=(const AllyRequestManager&) = delete;

    // "allyRequestMission" (an entity reference).
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    // The mission's identifier, 0 without one.
    uint32_t ComputeCheckSum() const;

    // Whether the owner takes on the request (0 attack, 1 defend) of the requester for the
    // target: the requester is another player the owner counts friendly, the owner is still
    // playing, the target is an orbit body, and the owner would not attack a friend's or
    // defend an enemy's. Anything else (a cancel included) is not accepted.
    bool AcceptsRequest(int requesterIndex, int requestType, const Entity* target) const;
    // The player the current mission works for; -1 without a mission.
    int GetMissionRequester() const;
    // The current mission is finished (its player's mission step removes it) and forgotten.
    void FinishMission();

    Entity* mission = nullptr;

private:
    IPlayer* owner = nullptr;
};

}  // namespace Zorv
