// A player's diplomatic stance towards every player: per player and alliance type whether
// this player offers or keeps the alliance. An alliance holds when both players keep it.
// Offers, acceptance, revocation and breaks, the peace-treaty cooldown, the one-partner rule
// of pacts and their research bonus, and the derived lists of partners.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_array.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/list.h"
#include "game/entity/entity_def.h"
#include "game/player/player_constants.h"

namespace Zorv {

class Entity;
class IPlayer;

class PlayerAlliance : public Archivable {
public:
    using EntityList = List<Entity*>;
    static constexpr int kFirstPactType = AllianceType::ResearchPact;

    class AllianceStatus : public Archivable {
    public:
        bool GetValue(bool includePending) const {
            return includePending && !pending.IsEmpty() ? pending[pending.Size() - 1] : isAllied;
        }
        bool HasBrokenAlliance() const { return lastBrokenAllianceTime >= 0.0f; }
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Bool(u"isAllied", isAllied);
            io.Float(u"lastBrokenAllianceTime", lastBrokenAllianceTime);
            io.Bool(u"forceHandleAllianceChangedWhenTimeExpired", forceHandleAllianceChangedWhenTimeExpired);
        }

        bool isAllied = false;
        // The values the local machine has requested and not yet executed, oldest first.
        DynamicVector<bool> pending;
        bool forceHandleAllianceChangedWhenTimeExpired = false;
        float lastBrokenAllianceTime = -1.0f;
    };

    class PerPlayerInfo final : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        FixedArray<AllianceStatus, AllianceType::Count> statuses;
    };

    explicit PlayerAlliance(IPlayer* owner_ = nullptr) : owner(owner_) {}
    virtual ~PlayerAlliance() = default;
    PlayerAlliance(const PlayerAlliance&) = delete;
    PlayerAlliance& operator=(const PlayerAlliance&) = delete;

    // One entry per player index (the galaxy's creation sizes it to the number of players).
    void SetPlayerCount(int count);
    int GetPlayerCount() const { return perPlayer.Size(); }

    // The status towards a player; an index or type out of range is reported and answered
    // with a throw-away status that is off.
    AllianceStatus& GetAllianceStatus(int otherIndex, int type);
    const AllianceStatus& GetAllianceStatus(int otherIndex, int type) const;
    bool HasOfferedAlliance(int otherIndex, int type) const { return HasOfferedAllianceWithPending(otherIndex, type, false); }
    bool HasOfferedAllianceWithPending(int otherIndex, int type, bool includePending) const;
    // Both players keep it; never with oneself or a negative index.
    bool HasAlliance(int otherIndex, int type, bool includePending) const;
    bool IsFriendlyToPlayer(int otherIndex) const;
    bool IsFriendlyToOtherPlayer(int otherIndex) const;
    bool IsHostileToPlayer(int otherIndex) const;
    // A player entity: friendly to its index. A player-owned entity: friendly to its owner, or
    // under a trade alliance with the owner a cargo ship carrying a kind of cargo. Else false.
    bool IsFriendlyToEntity(const Entity* entity) const;
    // A player entity: its index is set and not friendly; an owned entity: owned (index not
    // -1) and not friendly; anything else, unowned entities included, is no enemy.
    bool IsEnemy(const Entity* entity) const;
    bool CanGoToWar(int otherIndex) const;
    bool IsPeaceTreatyCooldownRunning(int otherIndex) const;
    float GetPeaceTreatyCooldownLeft(int otherIndex) const;
    // 0 when this player may ask to change its status, else the reason (1 teams locked, 2 a
    // player has lost, 3 a peace treaty needs a cease-fire, 4 the truce already holds, 5 the
    // pact is locked by research, 7 this player keeps the pact with another, 8 the other
    // keeps it with another); with checkRelationship also 9 (the other's relationship towards
    // this player) and 10 (this player's towards the other) below this player's diplomacy
    // requirement for the type. The three-argument form checks no relationship.
    int GetAllianceChangeBlockReason(int otherIndex, int type, bool checkRelationship, bool includePending) const;
    int GetAllianceChangeBlockReason(int otherIndex, int type, bool includePending) const {
        return GetAllianceChangeBlockReason(otherIndex, type, false, includePending);
    }
    // A pact type that the player's research has not unlocked (never the types 0..4).
    static bool IsAllianceTypeLocked(const IPlayer* player, int type);

    // Sets this player's status towards the other (see the class comment): rebuilds both
    // players' lists, logs "DIPLOMACY: Player %d %s %s w/r to Player %d at %f\n", posts the
    // local player's message, keeps pacts to one partner and moves the pact research.
    void ChangeAlliance(int otherIndex, int type, bool newValue);
    // Every type off on both sides.
    void GoToWar(int otherIndex);
    // Clears the peace-treaty flags whose cooldown has ended.
    void UpdateAllianceCooldowns();
    void RebuildAllianceList(int type);

    // "playerCount", "player" per entry, then the four lists.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IPlayer* owner;
    EntityList tradePartnerPlayers;
    EntityList shareExternalVisionPlayers;
    EntityList shareInternalVisionPlayers;
    EntityList peaceTreatyPlayers;
    DynamicArray<PerPlayerInfo> perPlayer;
    // Per type, the players towards whom this player's status is on (kept for the pact rule).
    FixedArray<int, AllianceType::Count> allianceCounts{};

private:
    IPlayer* OtherPlayer(int index) const;
    // The galaxy's attackers and orbit bodies follow the new alliances.
    void RefreshGalaxyAlliances() const;
    int OwnIndex() const;
    EntityList* ListOfType(int type);
    void AdjustPactResearch(int type, const EntityDefName& name, bool gained);
    void PostMessage(int otherIndex, int type) const;
};

}  // namespace Zorv
