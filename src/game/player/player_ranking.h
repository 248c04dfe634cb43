// The players' rankings: sixteen ranking types, twelve of them detail rankings and four
// group rankings built from three details each, recomputed by a short-lived PlayerRankings
// over the normal players whose slots are occupied.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;
class IPlayer;
class PlayerSystem;

struct PlayerRankingType {
    enum Enum : int {
        Invalid = -1,
        Military = 0,
        Civilian,
        Economy,
        Diplomacy,
        CapitalShip,
        Fleet,
        TacticalModule,
        Culture,
        PlanetsOwned,
        Research,
        CreditIncome,
        MetalIncome,
        CrystalIncome,
        Relationship,
        DiplomaticPoints,
        EnvoyBonuses,
        Count
    };
    static constexpr int kFirstDetail = CapitalShip;
    static constexpr int kGroupCount = 4;
    using SubTypes = FixedVector<int, 3>;

    // "IDSPlayerRankingName…"; null for other values.
    static const Char* GetStringID(int type);
    // The three detail types of a group, in their order; other values report "false" and
    // give none.
    static void GetSubTypes(int type, SubTypes& subTypes);
};

// What the rankings read of the players' diplomacy: the relationship of one player towards
// another, and a player's diplomatic points. Unless another is set (tests), the players' own
// diplomacy parts answer.
class IPlayerRankingDiplomacy {
public:
    virtual float GetRelationship(const IPlayer& from, int towardsPlayerIndex) const = 0;
    virtual float GetDiplomaticPoints(const IPlayer& player) const = 0;

protected:
    ~IPlayerRankingDiplomacy() = default;
};
void SetPlayerRankingDiplomacy(const IPlayerRankingDiplomacy* diplomacy);
// The diplomacy the rankings read: the one set, else the players' own.
const IPlayerRankingDiplomacy& GetPlayerRankingDiplomacy();

class PlayerRankings {
public:
    struct PlayerRankingValueCache {
        int possibleLevels = 0;
        int reachedLevels = 0;
    };

    // Takes the normal players of occupied slots, in slot order.
    explicit PlayerRankings(PlayerSystem& players);

    // Every ranked player's sixteen entries.
    void Update();
    // Ranks the players by their value of the type, highest first (stable): equal values
    // share a number, numbers have no gaps; lowestNumber is the number given last.
    void AssignNumbers(int type);

    const List<Entity*>& GetPlayers() const { return players; }

private:
    void FillResearchCache(IPlayer& player);
    float ComputeDetailValue(IPlayer& player, int type) const;

    PlayerSystem& playerSystem;
    List<Entity*> players;
    FixedArray<PlayerRankingValueCache, 10> researchCache;
};

}  // namespace Zorv
