// The computer player's spending planner: its research part, which sorts the player's
// research subjects into the lists the build missions ask, its bounty part, which limits how
// many bounty bids the player places, its table of credits spent by category, and what it
// buys: ships at its factories, modules, research, planet and starbase upgrades.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "game/ai/build_research_ai.h"
#include "game/entity/support/price.h"
#include "game/player/player_def_entities.h"

namespace Zorv {

class Entity;
class EntityDefName;
class IPlanetModuleDefinition;
class IShipBuilder;
class IPlayer;
class PlanetModules;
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
    // The frigate the planner stands for a role by: the first of the race's group of that
    // role, as the registry's stand-in entity (read only, so strength summaries measured side
    // by side may ask); null when the race has none. The strength summaries weigh squads by
    // the Carrier one and mines by the AntiMine one.
    static const Entity* GetRepresentativeFrigate(const IPlayer& player, int role);
    // The planner's step, kPurchasesPerStep purchases at most. The kinds of spending the style
    // weighs (frigates, capital ships, tactical, civilian and research modules, research,
    // planet upgrades, titans, starbase upgrades) are tried in the order of the credits booked
    // under each per point of its weight, the least served first (ties in the order listed; a
    // kind of weight 0 never). The first kind that buys something makes the step's purchase;
    // the order is then taken anew (the ship slots recounted) for the next one. The first kind
    // that could buy but lacks the resources is saved towards: a shortfall of metal or crystal
    // is bought at the market when the credits allow, and its price (savedFor) is held back
    // from the kinds after it, which still buy what leaves it; a kind with nothing to buy passes
    // to the next, and a pass in which no kind buys ends the step.
    static constexpr int kPurchasesPerStep = 4;
    void Update(PlayerAI& playerAI);
    // The frigate requests the player has at its own planets.
    static int CountQueuedFrigates(const IPlayer& player);
    static int CountQueuedCapitalShips(const IPlayer& player);
    static int CountQueuedTitans(const IPlayer& player);

    // What one kind's try came to.
    enum class Outcome { Bought, Saving, Nothing };
    // The kinds of spending of the step, in the order of its ties.
    enum class Kind {
        Frigate,
        CapitalShip,
        ModuleCivilian,
        ModuleTactical,
        ModuleResearch,
        Research,
        PlanetUpgrade,
        Titan,
        StarBaseUpgrade,
        Count
    };
    // The kind's weight for the player and the category its credits are booked under.
    static int WeightOf(const PlayerAI& playerAI, Kind kind);
    static int CategoryOf(Kind kind);
    // The kinds in the step's order for the weights and the credits booked so far.
    static FixedVector<Kind, static_cast<int>(Kind::Count)> OrderKinds(const int (&weights)[static_cast<int>(Kind::Count)],
                                                                       const FixedArray<float, BuildAISpendingCategory::Count>& spent);
    Outcome TryKind(PlayerAI& playerAI, Kind kind);
    // Frigates: a scout first while the player has none and an explore mission waits for a
    // ship; else a colony frigate while more colonize missions wait for a ship than the player
    // has free or queued colony frigates, then the same for starbase constructors and build-
    // starbase missions and (while "BuildMines" weighs above 0) mine layers and build-mines
    // missions; then, while fewer are queued than the ship weight (at least one; no limit but
    // the fleet supply while the player holds kRichFrigateCount heavy frigates' price, see
    // AffordsManyOf), the first of the role groups the player can pay, at the first owned
    // planet whose factories take it.
    // The frigate goes to the planet, of those whose factories take it, with the fewest of the
    // player's frigates queued (the first of equal ones).
    Outcome TryFrigate(PlayerAI& playerAI);
    // Refineries and trade ports send out cargo ships, which take the fleet supply: a player
    // holding kCargoModuleCreditLimit credits or more, which has one of the role, builds no more
    // of it (the supply goes to warships; the market turns its credits into metal and crystal).
    static constexpr float kCargoModuleCreditLimit = 20000.0f;
    static bool WantsAnotherCargoModule(const IPlayer& owner, int role);
    // Whether the player holds the price of kRichFrigateCount of the first frigate of the names
    // in each resource: then its heavy frigates come before the light ones.
    static constexpr int kRichFrigateCount = 10;
    static bool AffordsManyOf(const IPlayer& player, const PlayerDefEntities::Page& names);
    // The player's frigate requests queued at the builder (both pages).
    static int CountQueuedFrigatesAt(const IShipBuilder& builder, int playerIndex);
    // Capital ships: one at a time (up to the capital-ship slots while the player holds
    // kRichFrigateCount heavy frigates' price, CapitalShipQueueLimit), the first of the race's
    // list a capital-ship factory takes.
    Outcome TryCapitalShip(PlayerAI& playerAI);
    static int CapitalShipQueueLimit(const IPlayer& owner);
    // A capital ship the capital-ship step would queue, or the titan the titan step would, can
    // be requested now: the frigates leave the supply to it. A lost capital ship frees its
    // supply and its slot at once; frigates queued into that supply first left the next capital
    // ship waiting for supply that only comes back as further ships are lost.
    static bool LargeShipTakesSupply(const PlayerAI& playerAI);
    // A titan while the player owns and queues none: the first of the race's list a titan
    // factory takes (weighed by "BuildShip", booked as a capital ship).
    Outcome TryTitan(PlayerAI& playerAI);
    // The first of the names (capital ships, or titans) that a factory of an owned planet
    // takes, at the first such planet; with no such factory on any owned planet, the factory
    // module (booked as a civilian module).
    Outcome TryLargeShip(PlayerAI& playerAI, const PlayerDefEntities::Page& names, bool titan);
    // The race's capital-ship types, those the player owns and has requested fewest of first
    // (a tie in the race's order).
    static PlayerDefEntities::Page CapitalShipsInTurn(const IPlayer& owner, const PlayerDefEntities::Page& names);
    // The next stage of a starbase's upgrade tracks ("UpgradeStarBase"): one queued stage at a
    // time per starbase, the starbases and their tracks in list order.
    Outcome TryStarBaseUpgrade(PlayerAI& playerAI);
    // The starbase upgrade stages the player has queued and not finished (the debug view's
    // "StarBaseUpgrade Count").
    static int CountQueuedStarBaseUpgrades(const IPlayer& player);
    // For a purchase (what the step saves towards, or the fleet resources below) that lacks
    // credits, metal the purchase does not take, beyond kMarketResourceReserve, is sold at the
    // market for the credits it lacks, then crystal the same way; a purchase that lacks metal or
    // crystal has the shortfall bought at the market when the player's credits pay for it and
    // still for the purchase.
    void BuyShortfallAtMarket(PlayerAI& playerAI, const Price& wanted);
    static constexpr float kMarketResourceReserve = 2000.0f;
    // A player holding kCargoModuleCreditLimit credits or more, with fleet supply left for a
    // heavy frigate, buys at the market the metal and crystal that kRichFrigateCount of its
    // race's first heavy frigate cost, while its credits still pay for their credits: the
    // credits the trade brings in become ships instead of waiting for the asteroids.
    void BuyFleetResourcesAtMarket(PlayerAI& playerAI);
    // The price that purchase is made for: kRichFrigateCount times that of the first frigate of
    // the names; nothing (all 0) below the credit limit or without supply for one of them.
    static Price FleetResourcesWanted(const IPlayer& owner, const PlayerDefEntities::Page& heavy);
    // A module of the roles at the first owned planet that can build one, placed by the
    // planet AI's placement search: a role the player owns no module of before the others,
    // else the roles in the order given.
    Outcome TryModule(PlayerAI& playerAI, const int* roles, int roleCount);
    // An extractor on a free resource asteroid of an owned planet, the resource the player
    // holds less of first, the race's modules in their role order, planets in list order.
    Outcome TryExtractor(PlayerAI& playerAI);
    // The research subject to raise next: one at a time (two for the Research style); a
    // subject raising the ship slots first while the next frigate or a capital ship waits for
    // slots, then the
    // cheapest of the style's field, then the cheapest of all.
    static bool WaitsForShipSlots(const PlayerAI& playerAI);
    // A factory of an owned planet would take a capital ship but for the ship slots (with
    // supplyOnly, the fleet supply alone, not the capital-ship slots), and none is queued: the
    // frigates leave the supply to it, and research raises either kind of slots.
    static bool CapitalShipWaitsForShipSlots(const PlayerAI& playerAI, bool supplyOnly);
    // The titan factory's slots: while the race has a titan and a titan factory and the player
    // owns no titan factory, the owned planet of the most civilian slots (queued upgrades
    // counted, the first of equal ones) keeps the factory's slot count free (slots); none
    // otherwise.
    static const Entity* FindTitanFactoryPlanet(const IPlayer& owner, float& slots);
    // A player that owns no frigate factory (built or building) and whose owned planets all
    // refuse one for want of civilian slots gives up a module: at the owned planet of the most
    // civilian slots that can hold the factory (the first of equal ones), the civilian module,
    // not a capital-ship or titan factory, whose slots make the room with the fewest slots, else
    // (none makes it alone; the next step gives up another) the one of the most slots, the
    // first of equal ones; none while one of its modules is being given up.
    static Entity* FindModuleToGiveUpForFrigateFactory(const IPlayer& owner);
    // While the player owns no frigate factory, the civilian slots the race's first one takes
    // (0 once it owns one): no civilian module of another role is placed where it would leave
    // fewer free (LeavesTitanFactorySlots), so the room a module gave up goes to the factory.
    static float FrigateFactorySlotsKept(const IPlayer& owner);
    // Starts the scuttle of that module, if any.
    static void MakeRoomForFrigateFactory(PlayerAI& playerAI);
    // A module of the role is held back by that reserve: every civilian role but the titan
    // factory itself and the player's first frigate and capital-ship factories.
    static bool IsHeldBackForTitanFactory(const IPlayer& owner, int role);
    // The module leaves the planet the reserved civilian slots (modules of other slot types do).
    static bool LeavesTitanFactorySlots(const PlanetModules& modules, const IPlanetModuleDefinition& def, float slots);
    // A titan factory of an owned planet would take the race's first titan but for the fleet
    // supply, and the player owns and queues no titan: the frigates leave the supply to it.
    static bool TitanWaitsForShipSlots(const PlayerAI& playerAI);
    Outcome TryResearch(PlayerAI& playerAI);
    // The next stage of the planet-upgrade path of the highest weight that a planet without a
    // queued stage can take, planets in list order.
    Outcome TryPlanetUpgrade(PlayerAI& playerAI);
    // The bounty bids of a computer player (one per step at most): while it has placed a
    // bounty on fewer players than its bid limit and holds at least kBountyCreditReserve
    // credits, it pays kBountyBid on the enemy it last saw own the most planets (ties to the
    // lower index) among the opponents it has discovered, is not friendly to, may place a
    // bounty on and has none on yet; booked under the bounty category.
    static constexpr float kBountyCreditReserve = 2000.0f;
    static constexpr float kBountyBid = 250.0f;
    void UpdateBounties(PlayerAI& playerAI);
    static int FindBountyTarget(const IPlayer& owner);

    // The saved keys ("buildAISpendingCount" and one "buildAISpending" per category, then
    // "maxBountyBidCount"), at the level of the player AI's record.
    template <class Io>
    void Transfer(Io& io);
    uint32_t GetCheckSum() const;

    // The price of what the step saves towards (the first purchase that lacked resources);
    // set and used within one step only.
    Price wanted;
    bool hasWanted = false;
    void NoteWanted(const Price& price) {
        if (hasWanted) return;
        wanted = price;
        hasWanted = true;
    }

    // The starbase upgrade stages queued and not finished at the last step, for the debug view
    // (recounted by every step; not saved).
    int starBaseUpgradeCount = 0;
    // The titan reserve: while the player owns and queues no titan and a titan factory of an
    // owned planet would take the race's first titan but for the resources, its price; else
    // nothing. Recounted at the start of every step from the game's state (so not saved): no
    // other purchase of the step, nor a bounty bid, may leave the player below it, and one that
    // would makes the step save towards the titan instead.
    Price titanSavings;
    // The price of the purchase the step saves towards (the first it could not pay), held back
    // like the titan reserve from the purchases after it in the step and from its bounty bid;
    // nothing when the step saves for nothing. Set anew by every step (not saved).
    Price savedFor;
    static Price ComputeTitanReserve(const PlayerAI& playerAI);
    // The capital-ship slots a titan takes.
    static constexpr int kTitanCapitalShipSlots = 2;
    // Whether the capital-ship step leaves the last slots to the titan: while the race has a
    // titan, the player owns and queues none and its research allows it, no capital ship is
    // queued that would leave fewer than kTitanCapitalShipSlots capital-ship slots free where
    // the titan still fits (and the frigates do not keep the supply for that capital ship).
    static bool KeepsCapitalShipSlotsForTitan(const IPlayer& owner);
    bool LeavesTitanReserve(const IPlayer& owner, const Price& price) const;
    Outcome SaveForTitan();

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
