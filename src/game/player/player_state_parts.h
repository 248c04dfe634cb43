// The smaller parts of a player's state that its saved record holds beside the economy,
// research and owned entities: the levels of destroyed ships by type, the statistics, the
// longest trade chain and the rankings.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/render/color.h"
#include "game/entity/entity_def.h"
#include "game/player/player_economy.h"
#include "game/player/player_entity_count_type.h"
#include "game/player/player_trade_network_def.h"

namespace Zorv {

class Entity;
class Galaxy;
class IPlayer;

// Per ship type, the highest level and experience any destroyed capital ship or titan of the
// player had.
class PlayerShipResurrection : public Archivable {
public:
    static constexpr int kMaxDeadShipTypes = 9;

    class DeadShipLevelInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"shipType", shipType);
            io.Int(u"level", level);
            io.Float(u"experiencePoints", experiencePoints);
        }

        EntityDefName shipType;
        int level = 0;
        float experiencePoints = 0.0f;
    };

    virtual ~PlayerShipResurrection() = default;

    // The entry of the ship type, or null: cached registry indexes decide when both are
    // known, the names (case-sensitive) otherwise.
    DeadShipLevelInfo* FindDeadShipLevelInfo(const EntityDefName& shipType);
    // Raises the entry of the type to the level and experience (each the larger), appending
    // an entry when the type is new and there is room. False when nothing was recorded.
    bool RecordDeadShipLevel(const EntityDefName& shipType, int level, float experiencePoints);
    // For a released entity: a dead capital ship or titan of this part's player raises the
    // entry of its type to its level and experience. Nothing when skip is set.
    void RecordDeadShip(const Entity* entity, bool skip);
    void SetPlayer(const IPlayer* player_) { player = player_; }

    // "deadShipLevelInfoCount", then one "deadShipLevelInfo" per entry; a count above nine
    // is reported, the first nine are kept and the rest read into scratch.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedList(u"deadShipLevelInfoCount", deadShipLevelInfo, kMaxDeadShipTypes,
                     [](auto& inner, DeadShipLevelInfo& info) { inner.Object(u"deadShipLevelInfo", info); });
    }

    FixedVector<DeadShipLevelInfo, kMaxDeadShipTypes> deadShipLevelInfo;

private:
    const IPlayer* player = nullptr;
};

// How many entities of each count type the player has now, has created, has lost and has
// destroyed.
class PlayerEntityCounts : public Archivable {
public:
    using PlayerEntityCountTypeArray = FixedArray<int, PlayerEntityCountType::Count>;
    static constexpr int kCurrent = 0;
    static constexpr int kCreated = 1;
    static constexpr int kLost = 2;
    static constexpr int kKilled = 3;

    // Each array as "entityCountTypeCount" (57) and that many "entityTypeCount".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        for (PlayerEntityCountTypeArray& array : counts) {
            io.FixedArray(u"entityCountTypeCount", array,
                          [](auto& inner, int& v) { inner.Int(u"entityTypeCount", v); });
        }
    }

    FixedArray<PlayerEntityCountTypeArray, 4> counts{};
};

// The 48 further figures of the statistics (damage, planets, research and the like).
class PlayerMiscStats : public Archivable {
public:
    static constexpr int kCount = 48;

    // "miscStatCount" (48) and that many "miscStat".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.FixedArray(u"miscStatCount", values, [](auto& inner, float& v) { inner.Float(u"miscStat", v); });
    }

    FixedArray<float, kCount> values{};
};

// What the statistics keep of a player: the resource changes by reason (booked by the
// economy), the entity counts and the further figures.
class PlayerStats : public Archivable {
public:
    explicit PlayerStats(ResourceChangeTotals* totals_) : totals(totals_) {}
    virtual ~PlayerStats() = default;
    PlayerStats(const PlayerStats&) = delete;
    PlayerStats& operator=(const PlayerStats&) = delete;

    // Adds to a figure of the player, once the game's simulation has started; an index outside
    // 0..47 is reported.
    void AddMiscStatForPlayer(int miscStatIndex, float amount);
    void SetPlayer(const IPlayer* player_) { player = player_; }
    // Refreshes the figures that are snapshots of the player's state (planets, population,
    // highest levels, slots, income rates, resources held, bounty), before a sample.
    void UpdateMiscStats();

    // The figures of the pirate raider's entities destroyed.
    static constexpr int kMiscStatPirateKills = 12;
    using CountTypes = FixedArray<int, 3>;
    // Whether the entity takes part in the statistics: not minor-faction owned, no outlaw.
    static bool IsCounted(const Entity* entity);
    // The entity's three count types (specific, group, module group), each -1 for none.
    static CountTypes GetCountTypes(const Entity* entity);
    // A ship, squad, fighter, starbase, titan, mine or module came into being for its owner:
    // created and current rise under each count type.
    static void OnEntityCreated(const Entity* entity);
    // It died: the owner's lost rises and current falls, the killer owner's killed rises
    // (and its pirate kills for a victim of the pirate raider). An owner change is a death
    // without killer followed by a creation.
    static void OnEntityDestroyed(const Entity* victim, const Entity* killer);
    // Told of every counted entity that came into being for its owner (created true) and of
    // every one that died or changed hands (false), after the books; a program's tally by
    // definition (the benchmark's table of what each player built and lost). Local: it never
    // changes the game. Null for none.
    using EntityCountObserver = void (*)(const Entity* entity, bool created);
    static void SetEntityCountObserver(EntityCountObserver observer);
    // Books for the entity's owner, once the game's simulation has started, unless the entity
    // belongs to a minor faction or is an outlaw.
    static void AddMiscStat(const Entity* entity, int miscStatIndex, float amount);
    // Every normal player's culture share (figure 29): the mean of its culture points over
    // the galaxy's planet connections, both directions of each summed, per hundred; without
    // a connection the shares stay as they are.
    static void UpdateCultureShares(const Galaxy& galaxy);
    static constexpr int kMiscStatCultureShare = 29;

    // "resourceChangeTotals", "playerEntityCounts", "playerMiscStats".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    // The registry indexes of the capital ship types whose construction the player's builders
    // finished, one per ship until 15 are kept (for the end-of-game report; not saved).
    static constexpr int kMaxBuiltCapitalShipTypes = 15;
    void AddBuiltCapitalShipType(int definitionIndex) { builtCapitalShipTypes.AddIfNotFull(definitionIndex); }
    FixedVector<int, kMaxBuiltCapitalShipTypes> builtCapitalShipTypes;
    // The registry indexes of the abilities whose level the player's capital ships raised, in
    // the order of the raises until 20 are kept (-1 for an ability of no known definition;
    // for the end-of-game report; not saved).
    static constexpr int kMaxUpgradedAbilities = 20;
    void AddUpgradedAbility(int definitionIndex) { upgradedAbilities.AddIfNotFull(definitionIndex); }
    FixedVector<int, kMaxUpgradedAbilities> upgradedAbilities;

    ResourceChangeTotals* totals;
    PlayerEntityCounts playerEntityCounts;
    PlayerMiscStats playerMiscStats;

private:
    const IPlayer* player = nullptr;
};

// The gravity wells of the player's longest trade chain, from its start.
class PlayerTradeNetwork : public Archivable {
public:
    using EntityList = List<Entity*>;
    virtual ~PlayerTradeNetwork() = default;
    void SetPlayer(const IPlayer* player_) { player = player_; }
    // The gameplay constants install their section; without one the chains add nothing.
    static void SetDefinition(const PlayerTradeNetworkDef* definition);
    // "incomeRateBonusPerLongestNodeDistanceNode" of the installed section; 0 without one.
    static float GetIncomeRateBonusPerLongestNode();
    // The bonus on trade income from the trade partners' chains: per partner, one step per
    // well of its chain beyond the first, and the research modifier for a partner without a
    // peace treaty towards this player.
    float GetTradeIncomeRateBonus() const;
    // For each gravity well of the candidates but the start: the travel-time route from the
    // start through the player's own trade-port wells (explored, no phase gates); a route of n
    // wells replaces the chain only when the chain holds fewer than n + 1 (the first of equal
    // length stays). The chain is the start followed by the route.
    void UpdateLongestPath(Entity* start, const EntityList& candidates);
    // Empties the chain and tries every trade-port well of the player as start against all
    // of them.
    void RefreshLongestPath();
    // "longestPath".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    uint32_t GetCheckSum() const;

    EntityList longestPath;

private:
    const IPlayer* player = nullptr;
};

// The player's value, rank and the largest rank given, for each of the 16 ranking types.
class PlayerRanking : public Archivable {
public:
    static constexpr int kTypeCount = 16;

    class PlayerRankingInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"value", value);
            io.Int(u"number", number);
            io.Int(u"lowestNumber", lowestNumber);
        }
        float value = 0.0f;
        int number = 0;
        int lowestNumber = 0;
    };

    // "rankingInfo" sixteen times, in type order.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        for (PlayerRankingInfo& info : rankingInfo) io.Object(u"rankingInfo", info);
    }
    uint32_t GetCheckSum() const;
    // The rank of the type as text: its number, or "IDSPlayerRankingNumberInvalid" when
    // every ranked player shares the first place (lowestNumber 1).
    void GetNumberText(FixedString<64>& text, int type) const;
    // The rank's colour: the interface's hull colour at 1 for the first place down to 0 for
    // the last; "subValue" (alpha scaled) when every ranked player shares the first place.
    Color GetNumberColor(int type, float alpha) const;

    FixedArray<PlayerRankingInfo, kTypeCount> rankingInfo;
};

}  // namespace Zorv
