// A player's stock of credits, metal and crystal, and the statistics that book every change of
// it under the context that caused it; paying, refunds, gifts, bounties and the fleet supply.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/time/time_system.h"
#include "game/entity/support/price.h"
#include "game/player/per_player_arrays.h"
#include "game/player/player_economy_ship_slots.h"
#include "game/player/player_market_bucket.h"
#include "game/player/ui_simulation_value.h"

namespace Zorv {

class Entity;
class File;
class IPlayer;

// Why a resource amount changed; the statistics keep one total per resource and context.
struct ResourceChangeContext {
    enum Enum : int {
        Invalid = -1,
        GainedFromDebug = 0,
        GainedFromPlayerTransfer,
        GainedFromPlanetIncome,
        GainedFromBuff,
        GainedFromStealing,
        GainedFromBountyRewarded,
        GainedFromRefund,
        GainedFromCargoShip,
        GainedFromCargoShipKilling,
        GainedFromSalvage,
        GainedFromResourceAsteroid,
        GainedFromCreditTransferDerivatives,
        GainedFromStockMarketPurchase,
        GainedFromStockMarketBucketPurchase,
        GainedFromGameSetup,
        GainedFromTutorial,
        GainedFromQuest,
        GainedFromFailedQuestRefund,
        LostToPlanetIncome,
        LostToPlayerTransfer,
        LostToBountyIncrease,
        LostToStealing,
        LostToStockMarketPurchase,
        LostToStockMarketBucket,
        LostToCapitalShipLevelPurchase,
        LostToResearchSubjectPurchase,
        LostToShipPurchase,
        LostToModulePurchase,
        LostToPlanetUpgradePurchase,
        LostToStarBaseUpgradePurchase,
        LostToPayForQuestReward,
        // The computer players' savings; it has no name.
        AISavings,
        Count
    };
    // "Invalid" for -1, the name for 0..30; any other value (31 too) reports "false" and
    // gives null.
    static const Char* ToString(int value);
};

// Per resource, the magnitude of every change booked under each of the 32 contexts (0 to 30
// are named; 31 is the computer players' savings), and the totals gained and lost.
class ResourceChangeTotals {
public:
    static constexpr int kContextCount = 32;
    using FloatPerResourceChangeContext = FixedArray<float, kContextCount>;

    // The contexts in which resources are gained (0..17) and lost (18..30); 31, the computer
    // players' savings, moves resources both ways and counts as neither.
    static constexpr int kFirstLossContext = 18;
    static constexpr int kLastLossContext = 30;
    using ContextList = FixedVector<int, kContextCount>;

    // Books the magnitude of a change; a context outside 0..31 is reported and books nothing.
    void Book(int resource, int context, float amount);

    // Every value of the other added to this one (a team's sum).
    void Add(const ResourceChangeTotals& other);
    // The total of a resource under a context; out of range reported, 0.
    float GetValue(int resource, int context) const;
    // The total gained (or lost) of a resource; out of range reported, 0.
    float GetTotal(int resource, bool gained) const;
    // The gain contexts (or the loss contexts) in which some resource has a total above 0,
    // ascending.
    void GetContextsWithGains(bool gained, ContextList& contexts) const;
    // The debug dump's cell: "%-10s (%s)" of the value ("%.0f") and its share of the
    // resource's total gained or lost ("%.0f%%"), or "-" without a value.
    void FormatCell(FixedString<256>& cell, int resource, int context) const;

    FixedArray<FloatPerResourceChangeContext, Resource::Count> perContext;
    FixedArray<float, Resource::Count> totalGained;
    FixedArray<float, Resource::Count> totalLost;
};

// The bounty a player has placed on each normal player slot: "amountOnPlayers".
class Bounty : public Archivable {
public:
    void ReadContents(Archive& archive) override { archive.ReadObject(u"amountOnPlayers", amountOnPlayers); }
    void WriteContents(Archive& archive) override { archive.WriteObject(u"amountOnPlayers", amountOnPlayers); }
    FloatPerNormalPlayerArray amountOnPlayers;
};

class PlayerEconomy : public Archivable {
public:
    // The context under which the computer players' savings move.
    static constexpr int kSavingsContext = ResourceChangeContext::AISavings;

    explicit PlayerEconomy(ResourceChangeTotals* statistics_, IPlayer* owner_ = nullptr);
    virtual ~PlayerEconomy() = default;
    PlayerEconomy(const PlayerEconomy&) = delete;
    PlayerEconomy& operator=(const PlayerEconomy&) = delete;

    // Adds the signed amount (a resource outside the three is reported and changes nothing),
    // then books it under the context unless that is -1.
    void AddResource(int resource, int context, float amount);
    // Credits, metal and crystal in that order, under the savings context.
    void AddResources(Price price);

    // View 0 the simulation's amount, view 1 with the queued changes; another resource
    // reports "false" and gives -1.
    float GetResource(int resource, int view = 0) const;
    UISimulationValue<float>& GetResourceUIValue(int resource);

    // The price in credits: its metal and crystal at the market's buy prices for this player.
    float GetPriceValue(const Price& price) const;
    // The seconds of income until the price can be paid (the slowest resource); a resource
    // without income counts as soon when the others' surplus would buy it at the market, else
    // never (the largest float).
    float GetTimeToAfford(const Price& price) const;

    // Every component above 0 is available in the view. With postMessage the first short
    // resource (credits, metal, crystal) posts its "BuyNo..." event and the test stops.
    bool CanAfford(const Price& price, bool postMessage, int view) const;
    // Pays the price under the context (no affordability test), then hands the other players
    // their derivative share of the credits.
    void SpendPrice(const Price& price, int context);
    // The unbuilt part in full, and of the built part the refund fraction (scuttle value plus
    // the base fraction, within 0..1).
    Price GetRefundPrice(const Price& price, float completion, const Entity* entity, float baseRefundFraction) const;
    // Adds the refund under "GainedFromRefund" and takes the derivative credits back.
    void Refund(const Price& price, const Entity* entity, float baseRefundFraction, float completion);
    // Gives at most what is held to the player of the index, who receives it less its income
    // loss. False (nothing moves) when there is no such player or the resource is invalid.
    bool GiveResources(int receiverIndex, int resource, float amount);
    // Each component less the player's income loss.
    Price GetPriceAfterIncomeLoss(const Price& price) const;
    // The base price for this player: credits divided by the factor of its credit cost
    // adjustment, metal and crystal by that of its resource cost adjustment.
    Price GetCostAdjustedPrice(const Price& base) const;

    // The bounty this player has placed on a slot (0..9), in a view.
    float GetBountyOnPlayer(int slot, int view) const;
    UISimulationValue<float>& GetBountyUIValue(int slot);
    bool CanPlaceBountyOnPlayer(int targetIndex) const;
    // Raises the bounty on another player, paying at most the credits held when pay is set.
    // Returns the bounty added.
    float IncreaseBounty(int targetIndex, float amount, bool pay);
    // The bounty on this player grew (or, negative, was collected) by the amount.
    void OnBountyIncreasedOnSelf(float amount);
    // Posts the bounty-increased notice when it is due.
    void UpdateBounty();

    // Recomputes the supply limits from the research of both tables, then adds the requests
    // queued at every planet's and star's ship builder and the ships that exist.
    void UpdateShipSlots();
    // At the galaxy's creation, over the race's buildable entities (capital ships, titans,
    // the frigates of both pages and the modules of both pages), the definitions found for
    // this player: the highest base price per resource (capital ships, frigates, modules) and
    // of frigates alone, from 0.
    void ComputeHighestPurchasePrices();
    // The same walk: the highest supply slot cost of titans, capital ships and frigates, and
    // per module slot type the highest "planetUpgradeSlotCount", from 0.
    void ComputeHighestSlotCosts();
    // The recount a ship builder asks for after its queue changed: the same recomputation.
    void RecountShipSlots() { UpdateShipSlots(); }
    // What scuttling or cancelling returns and its payment, under the names ship production
    // uses for the refund above.
    Price ComputeScuttleRefund(const Price& value, float constructionPerc, const Entity* entity,
                               float salvagePercent) const {
        return GetRefundPrice(value, constructionPerc, entity, salvagePercent);
    }
    void AddScuttleRefund(const Price& price, float constructionPerc, const Entity* entity, float salvagePercent) {
        Refund(price, entity, salvagePercent, constructionPerc);
    }

    uint32_t GetCheckSum() const;
    // "PlayerEconomy%d Cr%d Me%d Cr%d Ss%d Bo%d Hp%d Hfp%d LS%d LM%d Po%d\n".
    void WriteDebugLine(File* file) const;

    // "credits", "metal", "crystal", "shipSlots", "bounty", "highestPurchasePrice",
    // "highestFrigatePrice", the three slot costs, "type" and "HighestModuleSlotCostArray",
    // "population", "marketBucket", "hasBuiltFirstCapitalShip", "hasTitan".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IPlayer* GetOwner() const { return owner; }

    float credits = 0.0f;
    float metal = 0.0f;
    float crystal = 0.0f;
    FixedArray<UISimulationValue<float>, Resource::Count> resourceQueues;
    Bounty bounty;
    FixedArray<UISimulationValue<float>, kNormalPlayerCount> bountyQueues;
    Timer<0> bountyNoticeTimer;
    Timer<0> bountyQuietTimer;
    float bountyIncreaseSinceNotice = 0.0f;
    bool isBountyNoticePending = false;
    Price highestPurchasePrice;
    Price highestFrigatePrice;
    float highestTitanSlotCost = 0.0f;
    float highestCapitalShipSlotCost = 0.0f;
    float highestFrigateSlotCost = 0.0f;
    FixedArray<float, 2> HighestModuleSlotCostArray;
    float population = 0.0f;
    PlayerEconomyShipSlots shipSlots;
    bool hasBuiltFirstCapitalShip = false;
    bool hasTitan = false;
    float buffCreditsThisMinute = 0.0f;
    float minuteTimer = 0.0f;
    PlayerMarketBucket marketBucket;

private:
    // The steps of UpdateShipSlots after the limits: queued requests, then existing ships.
    void AddQueuedRequestsAndShips();
    // Whether the player's allies (those it holds a peace treaty with) are at least one and all
    // of its own race: the same-race alliance supply bonus then applies.
    bool IsOnlyAlliedWithOwnRace() const;
    float& Amount(int resource);
    float ResearchModifier(int type, bool useQueued = false) const;
    int OwnIndex() const;

    ResourceChangeTotals* statistics;
    IPlayer* owner;
};

}  // namespace Zorv
