// The computer player's spending planner: its research part, which sorts the player's
// research subjects into the lists the build missions ask, its bounty part, which limits how
// many bounty bids the player places, its table of credits spent by category, and the
// frigates it queues at its factories.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/ai/build_research_ai.h"

namespace Zorv {

class Entity;
class EntityDefName;
class IPlayer;
class PlayerAI;

class BuildBountyAI {
public:
    // min(trunc(r × w) + 1, w) for one draw r of the simulation stream, w the player's
    // "MaxBountyBidCount" weight raised to at least 1; w is 1 for a non-player faction. The
    // draw is taken for every player.
    void PrepareBidLimit(const PlayerAI& playerAI);
    static int BidLimitOf(float draw, int weight);

    int maxBidCount = 0;
};

// The categories of the spending table, as the debug view names them; the market books its
// purchases under the last two.
struct BuildAISpendingCategory {
    enum Enum : int {
        PlanetModuleTactical = 0,
        PlanetModuleLogistics,
        CapitalShip,
        Frigate,
        Research,
        PlanetUpgrade,
        StarBaseUpgrade,
        Bounty,
        MetalPurchases,
        CrystalPurchases,
        Count
    };
};

class BuildAI {
public:
    // The frigate roles whose groups the planner builds from, in the order it tries them.
    static constexpr int kBuildRoleCount = 7;
    static const int kBuildRoles[kBuildRoleCount];

    // Books credits under a category; a category outside the table or an amount that is not
    // finite books nothing.
    void AddCreditsSpent(int category, float credits);
    // The first frigate of the race's role groups (in the build order of the roles) whose
    // price the owner can pay now, as the registry's stand-in entity; null when none.
    Entity* GetNextFrigateToBuild(const PlayerAI& playerAI) const;
    // The planner's step: while the owner has fewer frigates queued than its style's ship
    // weight (at least one), the next frigate is queued at the first owned planet whose
    // factories accept it, and its credits are booked.
    void Update(PlayerAI& playerAI);
    // The frigate requests the player has at its own planets.
    static int CountQueuedFrigates(const IPlayer& player);

    // The saved keys ("buildAISpendingCount" and one "buildAISpending" per category, then
    // "maxBountyBidCount"), at the level of the player AI's record.
    template <class Io>
    void Transfer(Io& io);
    uint32_t GetCheckSum() const;

    BuildResearchAI research;
    BuildBountyAI bounty;
    FixedArray<float, BuildAISpendingCategory::Count> creditsSpent{};
};

// The purchases of minor-faction buffs. No rule chooses a buff yet, so nothing is bought and
// the savings stay as they are; they are kept, saved and summed all the same.
class MinorFactionAbilityAI {
public:
    void Update() {}
    // The three savings keys, at the level of the player AI's record.
    template <class Io>
    void Transfer(Io& io);
    uint32_t GetCheckSum() const;

    float savingsCredits = 0.0f;
    float savingsMetal = 0.0f;
    float savingsCrystal = 0.0f;
};

template <class Io>
void BuildAI::Transfer(Io& io) {
    io.FixedArray(u"buildAISpendingCount", creditsSpent, [](auto& inner, float& v) { inner.Float(u"buildAISpending", v); });
    io.Int(u"maxBountyBidCount", bounty.maxBidCount);
}

template <class Io>
void MinorFactionAbilityAI::Transfer(Io& io) {
    io.Float(u"minorFactionAbilitySavingsCredits", savingsCredits);
    io.Float(u"minorFactionAbilitySavingsMetal", savingsMetal);
    io.Float(u"minorFactionAbilitySavingsCrystal", savingsCrystal);
}

}  // namespace Zorv
