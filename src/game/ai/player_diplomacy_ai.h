// The diplomacy part of a player's computer player as far as quests and missions use it: one
// record per other player (relationship modifiers, quest modifiers, mission rejections,
// empire distance), the relationship sum over the stored modifiers, the relationship level,
// and the relationship changes the quest code applies. Every player has one, human players
// too: the relationship a player holds towards another is what that player's quests change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/render/color.h"
#include "engine/render/debug_text_render.h"
#include "game/ai/quest_manager.h"
#include "game/ai/taunt_type.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class IPlayer;
class PlayerAI;
class PlayerDiplomacyAIDef;
class PlayerSystem;

struct RelationshipModType {
    enum Enum : int {
        Aggressiveness = 0,
        RaceRelations,
        FactionRelations,
        AdjacentTerritory,
        Missions,
        MissionRejections,
        MilitaryPresence,
        MilitaryActions,
        DiplomaticActions,
        ResourceGiven,
        TradeBonus,
        EnvoyBonus,
        ResearchBonus,
        AIBonus,
        Count
    };
    // Whether the modifier belongs to the bonus group (its sum is not capped).
    static bool IsBonus(int type) { return type == Missions || type == EnvoyBonus || type == ResearchBonus || type == AIBonus; }
};

struct RelationshipChangeType {
    enum Enum : int {
        Refresh = -1,
        SetAggressiveness = 0,
        RefreshFactionRelations,
        RefreshMissions,
        MilitaryAction,
        MilitaryActionsDecay,
        SetMilitaryPresence,
        SetDiplomaticActions,
        DiplomaticAction,
        SetAdjacentTerritory,
        AIControlChanged,
        ResourceGiven,
        EnvoyBonus,
        ClearMissionRejections,
        MissionRejected,
        MaximizeRelationship,
        AIBonus,
        TradeTrip,
        TradeBonusDecay,
        Count
    };
};

// What a computer player does about one alliance type towards another player.
struct AllianceAction {
    enum Enum : int { Reject = 0, Accept, Offer, Break, Count };
};

class PlayerDiplomacyAI {
public:
    // What the player keeps of one other player.
    class PlayerInfo final : public Archivable {
    public:
        // A decaying relationship bonus from a completed quest.
        class QuestMod final : public Archivable {
        public:
            QuestMod() = default;
            QuestMod(float amount, float decay) : ModifierAmount(amount), DecayRate(decay) {}
            void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
            void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
            template <class Io>
            void Transfer(Io& io) {
                io.Float(u"ModifierAmount", ModifierAmount);
                io.Float(u"DecayRate", DecayRate);
            }
            float ModifierAmount = 0.0f;
            float DecayRate = 0.0f;
        };

        PlayerInfo() = default;

        // "lastOfferTime" … "diplomaticPointsRate"; reading empties the quest modifiers first.
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        // Every modifier loses its decay rate times the seconds (never below 0); the total is
        // the sum of what is left, and the spent modifiers go. 0 seconds only re-totals.
        void UpdateQuestMods(float elapsedSeconds);
        uint32_t ComputeCheckSum() const;

        float lastOfferTime = 0.0f;
        FixedArray<float, RelationshipModType::Count> relationshipMods;
        int missionRejectCount = 0;
        int missionOfferDelayCount = 0;
        int pactCount = 0;
        int highestAlliance = -1;
        float diplomaticModifierActionsMod = 0.0f;
        std::vector<QuestMod> questMods;
        float questModTotal = 0.0f;
        float failedQuestModTotal = 0.0f;
        float oldRelationship = 0.0f;
        int empireDistance = 0;
        float diplomaticPointsRate = 0.0f;
    };

    // The largest list of players a diplomacy part keeps records for.
    static constexpr int kMaxPlayerInfoCount = 64;

    explicit PlayerDiplomacyAI(IPlayer* owner_) : questManager(owner_), allyRequestManager(owner_), owner(owner_) {}
    PlayerDiplomacyAI(const PlayerDiplomacyAI&) = delete;
    PlayerDiplomacyAI& operator=(const PlayerDiplomacyAI&) = delete;

    // One record per player of the player system's list of all players; records that exist
    // keep their values. A count outside 0..64 is reported and clamped.
    void SetPlayerCount(int count);
    int GetPlayerCount() const { return static_cast<int>(playerInfo.size()); }
    // The record of a player index, or null outside the records.
    PlayerInfo* GetPlayerInfo(int other);
    const PlayerInfo* GetPlayerInfo(int other) const;

    // The tuning values: the one set here, else the gameplay constants' (null when neither).
    const PlayerDiplomacyAIDef* GetDefinition() const;
    void SetDefinition(const PlayerDiplomacyAIDef* def) { definition = def; }

    // The value of one modifier towards a player (-1: the capped total); 0 outside the
    // records. The adjacency modifier reads 0 while a peace treaty holds; the research bonus
    // is the other's "RelationshipBonus" plus this player's "SelfRelationshipBonus".
    float GetRelationshipMod(int other, int modType) const;
    // Teams are locked and a peace treaty holds with the other player.
    bool IsLockedTeammate(int other) const;
    // The base modifiers capped at "maxRelationship" plus the bonus modifiers; at most twice
    // "maxRelationship", and not below 0 unless allowNegative.
    float GetRelationship(int other, bool allowNegative) const;
    // The highest of the ten levels whose "flavorTextLevel" the value reaches (0 below all).
    static int GetRelationshipLevel(const PlayerDiplomacyAIDef& def, float relationship);
    // The display text of that level ("IDS_RELATIONSHIPINFOCARD_" and the level's name in
    // capitals, looked up in the string system; the identifier itself without one).
    static const Char* GetRelationshipLevelText(const PlayerDiplomacyAIDef& def, float relationship);
    static const Char* GetRelationshipLevelStringId(int level);
    // The colour of a relationship value, opaque: over four equal quarters of twice
    // "maxRelationship", a blend from red to yellow, yellow to green, green to aquamarine,
    // then aquamarine to white (the table's named colours).
    static Color GetRelationshipColor(const PlayerDiplomacyAIDef& def, float relationship);

    // One change towards a player; nothing for an index outside the records, the own index
    // or a player without player state. The quest kinds (refresh, missions, rejections) are
    // built; the kinds that need the rest of the diplomacy computer player are reported and
    // change nothing. While the simulation runs, every kind but the aggressiveness setting
    // ends with EnforceBreakThresholds.
    void ChangeRelationship(int other, int changeType, float amount);
    // The other player's pacts and treaties with third players as this player sees them: the
    // pact counts and highest alliances of the other's records, taken as ally or enemy values
    // by whether this player holds a peace treaty with each third player.
    void UpdateDiplomaticActions(int other);
    // The faction relation towards the other player's race and faction (own faction × faction
    // count + other faction of this player's table), 0 outside the table.
    void UpdateFactionRelations(int other);
    // Every pair of occupied normal slots of a new game: the hop distance of the first
    // player's empire to the second's, kept by both.
    static void InitializeEmpireDistances(const PlayerSystem& players);
    // After a planet of this player changed hands, while the simulation runs: every other
    // occupied player's distance to this empire, its adjacency modifier towards this player
    // and both records' distance.
    void UpdateEmpireDistances();
    // The highest mutual alliance with the player: PeaceTreaty, then ExternalVision,
    // InternalVision, CeaseFire, Trade; -1 for none.
    void UpdateHighestAlliance(int other);
    // Diplomatic points per second from the player: the relationship points of every basic
    // alliance and of the first pactCount pacts, only while a peace treaty is the highest.
    void UpdateDiplomaticPointsRate(int other);
    // The accrual step, every tick of a game with the diplomatic victory while the owner can
    // still win: once every 30 game seconds the points grow by the peace-treaty partners'
    // rates and the mission and envoy modifiers over the time since the last accrual, scaled
    // by the victory speed and never below 0; crossing half of the goal and the goal itself
    // raises the owner's, an ally's or an enemy's victory event for the local player.
    void UpdateDiplomaticPoints();
    // The diplomatic-victory step of the galaxy update: the accrual above.
    void UpdateDiplomaticVictory() { UpdateDiplomaticPoints(); }
    // "diplomaticVictoryForPlayerCount" for the number of occupied setup slots (2 to 10);
    // another count is reported and gives 0.
    float GetDiplomaticVictoryGoal() const;

    // Told by the owner's alliance part after each change of its status towards the other
    // player: the per-type count, the victory checks, and on a formed or broken alliance the
    // pact counts, highest alliances, points rates and the diplomatic actions of both sides
    // and of every third player.
    void OnAllianceChanged(int other, int allianceType, bool withdrawn, bool broken, bool nowMutual);
    // What a kill of the military-action type changes in this player's view of the attacker:
    // 0 when this player is the attacker; structures, planets and starbases give the
    // definition's ally or enemy amount, a ship its "slotCount" / 100, negated when the victim
    // is this player or its peace-treaty partner. An unknown type gives 0.
    float GetMilitaryActionChange(int militaryActionType, const Entity* killed, int attacker, int victim) const;
    // Breaks at once every alliance with a player (both players' statuses) whose break
    // threshold either relationship has fallen below, every pact neither player's research
    // allows, and everything once either player has lost; warns the local player when a pact
    // partner's view of this player has just dropped to within 2 of the threshold. Only
    // between normal players (indices 0..9).
    void EnforceBreakThresholds(int other);

    // ---- Treaty decisions ----
    // Whether to accept, offer or break the alliance type towards the player. Towards a human:
    // by the relationship against the type's requirement (or break threshold), and never
    // while only two players are left (then every alliance breaks). Between computer players
    // the cease-fire follows the balance of alliance incomes, and every other type but the
    // peace treaty follows the cease-fire. Another action is reported and answers false.
    bool ShouldChangeAlliance(int action, int allianceType, int other) const;
    // "relationshipRequirement" for accepting and offering, "breakRelationshipThreshold" for
    // breaking; -1 (reported) for another action.
    float GetAllianceThreshold(int action, int allianceType) const;
    // The alliance pass: towards every player and type this player may change, the answer to
    // a standing offer, then the break of a mutual alliance that no longer suits.
    void UpdateAlliances();
    // Accepts the other's standing offer, or rejects it, which withdraws it on the other's
    // side.
    void RespondToAllianceOffer(int other, int allianceType);
    // An offer of its own, at most once per "timeBetweenTreatyOffers" towards a player, with
    // more than two players in the game, and for trade only while it owns a trade port.
    void TryOfferAlliance(int other, int allianceType);
    // The players 0..9 besides this one who have not lost and are friendly to it.
    int CountFriendlyPlayers() const;
    // On the breaker's side after a command broke a mutual alliance: the broken-pact taunt
    // for a pact, the victim's penalty towards the breaker and the log line.
    void OnRelationshipBroken(int target, int allianceType);
    // The alliance taunt for the action and type, only towards the local player.
    void SendAllianceTaunt(int other, int allianceType, int allianceAction);
    // The taunt of the alliance table (Invalid for a type or action outside it).
    static int GetAllianceTauntType(int allianceType, int allianceAction);

    // ---- Queries ----
    // The points against the goal; 0 without a goal.
    float GetDiplomaticVictoryProgress() const;
    int GetEmpireDistance(int other) const;
    // The quest definition of the type's level; an empty name outside the table.
    const EntityDefName& GetQuestLevelDefName(int questType, int level) const;
    // The owner holds at least the credits, metal and crystal of the level's quest price.
    bool CanAffordQuestLevel(int questType, int level) const;
    // The highest affordable level below the asked one, else the highest above it, else the
    // asked level.
    int FindAffordableQuestLevel(int questType, int level) const;
    // The debug overlay's lines: each occupied other player's relationship in its colour, the
    // sent quests and one line per quest.
    void AddDebugText(DebugTextRender::StringInfoVector& lines) const;

    // The diplomacy keys the player's record holds inline: "playerInfoCount" and the records,
    // the taunt times, the timers, "fosterTargetIndex", the quest and ally request managers'
    // keys, the owner's per-type alliance counts
    // ("alliancesCounts"; a longer list is reported, the rest read into scratch) and the
    // points. A "playerInfoCount" outside 0..64 is reported and reads no records.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    template <class Io>
    void Transfer(Io& io);

    uint32_t ComputeCheckSum() const;

    // ---- Taunts to the local player ----
    // The minimum game seconds between two taunts of the type received by one player, and
    // whether the sender's one-minute throttle applies; -1 (reported) for an unlisted type.
    static float GetTauntInterval(int tauntType, bool& throttled);
    // From this (the sending) player to the local player: only from a computer player or the
    // pirates, neither having lost, to a human local player this sender has discovered, and
    // as the receiver's throttle allows. True when a text was shown.
    bool TrySendTaunt(int tauntType, const Char* formatArgument);
    // The sender's TrySendTaunt; false for -1 or a player the system does not hold.
    static bool TrySendTauntFromPlayer(const PlayerSystem* players, int senderIndex, int tauntType,
                                       const Char* formatArgument);
    // On the receiver: more than the type's interval since its last taunt of the type, and for
    // a throttled type more than 60 s since the sender's last throttled taunt; agreeing stamps
    // the type's time, and for a throttled type the sender's.
    bool CanReceiveTaunt(float* senderLastTauntTime, int tauntType);
    // One of the race's texts for the type, drawn from the second random stream, shown as the
    // sender's chat message (context 5); "%s" takes the argument. False when no text is found.
    bool SendTaunt(int tauntType, const Char* formatArgument);

    std::vector<PlayerInfo> playerInfo;
    FixedArray<float, TauntType::Count> tauntTime{};
    float lastTauntTime = 0.0f;
    float nextTimeToUpdateAlliances = 0.0f;
    float nextTimeToUpdateQuestsAndTaunts = 0.0f;
    float nextTimeToUpdateFosterTarget = 0.0f;
    float nextTimeToUpdateDiplomaticPoints = 0.0f;
    float lastUpdateDiplomaticPointsTime = 0.0f;
    int fosterTargetIndex = -1;
    float diplomaticPoints = 0.0f;
    float diplomaticRate = 0.0f;
    float aiBonusRelationship = 0.0f;
    // The quests this player sent, and the mission answering an ally's request.
    QuestManager questManager;
    AllyRequestManager allyRequestManager;

private:
    void AddMissionRejections(int other, float amount);
    void AddMilitaryAction(int other, float amount);
    void AddTradeBonus(int other, float amount);
    // The sum of the fourteen modifiers less the AI bonus, the adjacency counting as it reads.
    float GetModifierSumWithoutAIBonus(int other) const;
    PlayerDiplomacyAI* OtherDiplomacyAI(int other) const;
    IPlayer* OtherPlayer(int other) const;

    IPlayer* owner = nullptr;
    const PlayerDiplomacyAIDef* definition = nullptr;
};

template <class Io>
void PlayerDiplomacyAI::PlayerInfo::Transfer(Io& io) {
    io.Float(u"lastOfferTime", lastOfferTime);
    io.FixedArray(u"RelationshipModCount", relationshipMods, [](auto& inner, float& v) { inner.Float(u"RelationshipMod", v); });
    io.Int(u"missionRejectCount", missionRejectCount);
    io.Int(u"missionOfferDelayCount", missionOfferDelayCount);
    io.Int(u"pactCount", pactCount);
    io.Int(u"highestAlliance", highestAlliance);
    io.Float(u"diplomaticModifierActionsMod", diplomaticModifierActionsMod);
    io.List(u"questModCount", questMods, [](auto& inner, QuestMod& mod) { inner.Object(u"questMod", mod); });
    io.Float(u"questModTotal", questModTotal);
    io.Float(u"failedQuestModTotal", failedQuestModTotal);
    io.Float(u"oldRelationship", oldRelationship);
    io.Int(u"empireDistance", empireDistance);
    io.Float(u"diplomaticPointsRate", diplomaticPointsRate);
}

// What a computer player remembers of the quests it works on. Its record ("playerQuestAI")
// holds the attack-mission flag and sender; the quest list is the quest manager's.
struct PlayerQuestAI : Archivable {
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Bool(u"doingAttackMission", doingAttackMission);
        io.Int(u"attackMissionSenderIndex", attackMissionSenderIndex);
    }
    uint32_t ComputeCheckSum() const {
        return (doingAttackMission ? 1u : 0u) + static_cast<uint32_t>(attackMissionSenderIndex);
    }
    // A computer player's answer to the quests other players sent it. A quest seen for the
    // first time gets its roll (one draw of the simulation stream, kept in the quest), and
    // is taken on when the roll is below the chance of the owner's relationship towards the
    // sender (0.5 + 0.5 × relationship / "maxRelationship", within 0.1..0.9), else rejected
    // (a local sender hears a friendly, neutral or hateful rejection taunt by the level of
    // that relationship: from "Peaceful", from "Neutral", below).
    // Taking on an envoy quest makes its target the foster target; a give-resources quest
    // taken on is paid, resource by resource, as soon as the owner holds what is still owed.
    // Kill and bombing quests are left to the owner's fights.
    void Update(PlayerAI& playerAI, IPlayer& owner);
    static float GetAcceptChance(float relationship, float maxRelationship);

    // Whether it runs an attack mission for a quest, and for whom.
    bool doingAttackMission = false;
    int attackMissionSenderIndex = -1;
};

}  // namespace Zorv
