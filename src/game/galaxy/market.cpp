/*
 * Runs a market on which players trade metal and crystal for credits at prices that change over
 * time. Each resource has a state whose shift scales its prices, and Update moves that shift along
 * timed linear segments between random targets. Net trade builds up until it crosses a boom or
 * crash level, which then restricts the targets to a high or low range for a while. Purchases are
 * filled from other players' sale buckets first, and those sellers are paid. Random values come
 * from the synchronised stream, so the number and order of draws matter. A ring buffer samples
 * both shifts for statistics.
 */
#include "game/galaxy/market.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/ai/build_ai_spending.h"
#include "game/core/game_event_sink.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/player/game_event_system.h"
#include "game/player/player_market_bucket.h"
#include "game/player/player_system.h"
#include "game/player/ui_simulation_value.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

constexpr int kNormalPlayers = PlayerSetup::MaxNormalPlayerCount;

// Game time, narrowed to float; 0 while no time system exists, so a market can be constructed
// before one.
float Now() { return g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameTime()) : 0.0f; }

// A value in [lo, hi] from the synchronised stream (one draw).
float RandomIn(float lo, float hi) {
    // Without a core the low end is returned and nothing is drawn.
    if (g_Core == nullptr) return lo;
    return g_Core->GetRandomStream(0).GetRandomFloat(lo, hi);
}

// Covers the normal player slots only; an index outside them, an empty slot or a missing galaxy
// gives null.
IPlayer* PlayerAt(const Galaxy* galaxy, int index) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr || index < 0 || index >= kNormalPlayers) return nullptr;
    Entity* entity = players->normalPlayers[index];
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

bool HasLost(const IPlayer& player) { return player.GetVictoryStatus() == IPlayer::kVictoryStatusLost; }

// Only metal and crystal have buckets. Any other resource gives null, which callers must rule out
// before they dereference the result.
PlayerMarketBucket::ResourceBucket* BucketOf(PlayerMarketBucket& bucket, int resource) {
    if (resource == Resource::Metal) return &bucket.metalResourceBucket;
    if (resource == Resource::Crystal) return &bucket.crystalResourceBucket;
    return nullptr;
}

const PlayerMarketBucket::ResourceBucket* BucketOf(const PlayerMarketBucket& bucket, int resource) {
    // The cast lets both overloads share one lookup; the bucket is only read, and the result is
    // const again.
    return BucketOf(const_cast<PlayerMarketBucket&>(bucket), resource);
}

// "sellPrice" / "buyPrice", the share of the increase a seller gets; 0 for a buy price of 0
// (the ratio would divide by zero).
float SellRatio(const MarketDef& def) { return def.buyPrice != 0.0f ? def.sellPrice / def.buyPrice : 0.0f; }

// The shift adds a share of the maximum increase to the base price. With a base of 4, an increase
// of 6 and a shift of 0.5 the price is 7.
float BuyPriceAt(const MarketDef& def, float shift) { return def.buyPrice + def.priceIncreaseAtMaxShift * shift; }
float SellPriceAt(const MarketDef& def, float shift) {
    // Scaling the increase by the ratio keeps sell and buy prices in the same proportion at each
    // shift. With a sell base of 2, a buy base of 4, an increase of 6 and a shift of 0.5 this
    // gives 2 + 0.5 * 6 * 0.5 = 3.5, half the buy price of 7.
    return def.sellPrice + SellRatio(def) * def.priceIncreaseAtMaxShift * shift;
}

float ResearchAdjustment(const IPlayer* player, int modifier) {
    // The research modifier is negated: a modifier of 0.15 becomes an adjustment of -0.15. No
    // player means no adjustment.
    return player != nullptr ? -player->GetResearch().GetResearchFloatModifier(modifier) : 0.0f;
}

}  // namespace

// The unit price and the research adjustment are kept apart so that both can be read; this
// combines them.
float MarketPrice::GetEffectivePrice() const { return price * AdjustmentFactor(adjustment); }

const Char* Market::MarketState::ToString(int value) {
    switch (value) {
        case Invalid: return u"Invalid";
        case Normal: return u"Normal";
        case Boom: return u"Boom";
        case Crash: return u"Crash";
        // Values outside the enumeration give null, so a caller that prints the name needs a
        // fallback, as FormatStatus has.
        default: return nullptr;
    }
}

const EnumNames Market::MarketState::kNames = {&Market::MarketState::ToString, Market::MarketState::Count,
                                               "Market::MarketState"};

// ---------------------------------------------------------------------------------------------
// A resource's state

Market::ResourceState::ResourceState(Market* market_, int resource_) : resource(resource_), market(market_) {
    // The market passes its own address while it is still being constructed, so the pointer is
    // only stored here and nothing is read through it.
    timeOfLerpEnd = Now();
    stateStartTime = timeOfLerpEnd;
}

const MarketDef& Market::ResourceState::Def() const { return market->GetDef(); }

// Puts the resource in the middle of its range. Since the segment ends at the current time, the
// first Update opens a new segment straight away, starting from 0.5.
void Market::ResourceState::StartUp(float now) {
    totalAvailable = 0.0f;
    shift = 0.5f;
    shiftAtLerpStart = 0.5f;
    timeOfLerpStart = -1.0f;
    shiftAtLerpEnd = 0.5f;
    timeOfLerpEnd = now;
    netChange = 0.0f;
    stateStartTime = now;
    stateEndTime = -1.0f;
    marketState = MarketState::Normal;
    segmentAfterBoomOrCrash = false;
}

float Market::ResourceState::GetBuyUnitPrice() const { return BuyPriceAt(Def(), shift); }
float Market::ResourceState::GetSellUnitPrice() const { return SellPriceAt(Def(), shift); }

// The charge uses the unit price after the player's research adjustment, and the amount is cut to
// what the credits cover. With 300 credits, a unit price of 4 and 100 units wanted, the cost is
// 300 instead of 400 and the amount becomes 75.
void Market::ResourceState::Buy(IPlayer& player, float amount) {
    const float unit = GetBuyUnitPrice() * AdjustmentFactor(ResearchAdjustment(&player, ResearchFloatModifierType::BlackMarketBuyPriceAdjustment));
    PlayerEconomy& economy = player.GetEconomy();
    const float cost = std::min(economy.credits, unit * amount);
    // The player buys what it can pay for; a price that is not positive grants the amount.
    if (unit > 0.0f) amount = cost / unit;
    economy.AddResource(Resource::Credits, ResourceChangeContext::LostToStockMarketPurchase, -cost);
    economy.AddResource(resource, ResourceChangeContext::GainedFromStockMarketPurchase, amount);
    if (IBuildAISpending* spending = GetBuildAISpending()) {
        spending->AddCreditsSpent(player.GetIndex(),
                                  resource == Resource::Metal ? IBuildAISpending::kMetalPurchases
                                                              : IBuildAISpending::kCrystalPurchases,
                                  cost);
    }
    const float uncovered = FillFromBuckets(player.GetIndex(), amount);
    shift = std::clamp(shift + uncovered, 0.0f, 1.0f);
    // The whole amount counts towards a boom, including the part that came out of other players'
    // buckets.
    netChange += amount;
}

// Takes the goods from the other players' buckets and returns what they could not supply. The
// buyer has already paid in Buy, so credits are only added to the sellers here. With 100 units
// wanted and buckets of 30 and 50, both are emptied and 20 is returned.
float Market::ResourceState::FillFromBuckets(int buyerIndex, float amount) {
    struct Candidate {
        int index;
        IPlayer* player;
        float pricePerc;
    };
    // One entry per slot at most, so the fixed array cannot overflow.
    Candidate candidates[kNormalPlayers];
    int count = 0;
    for (int i = 0; i < kNormalPlayers; ++i) {
        if (i == buyerIndex) continue;
        IPlayer* seller = PlayerAt(market->GetGalaxy(), i);
        if (seller == nullptr || HasLost(*seller)) continue;
        const PlayerMarketBucket::ResourceBucket* bucket = BucketOf(seller->GetEconomy().marketBucket, resource);
        // The negated comparison also drops a bucket whose amount is not a number.
        if (bucket == nullptr || !(bucket->amount > 0.0f)) continue;
        candidates[count++] = {i, seller, bucket->pricePerc};
    }
    // Cheapest first; equal shares keep slot order.
    std::stable_sort(candidates, candidates + count,
                     [](const Candidate& a, const Candidate& b) { return a.pricePerc < b.pricePerc; });
    float remaining = amount;
    for (int c = 0; c < count && remaining > 0.0f; ++c) {
        IPlayer& seller = *candidates[c].player;
        PlayerEconomy& economy = seller.GetEconomy();
        PlayerMarketBucket& bucket = economy.marketBucket;
        // Limits the take to the bucket's content, so a bucket does not go below empty.
        const float take = std::min(remaining, BucketOf(bucket, resource)->amount);
        const float price = market->GetBucketPrice(bucket, resource);
        // The false flag marks goods that were sold, in contrast to Market::ChangeBucketAmount,
        // which passes true so that withdrawn units return to the owner's stock.
        bucket.ChangeBucketAmount(resource, -take, false, economy);
        const float income = price * take;
        // The income goes straight to the credits, and the booking below records it in the
        // seller's totals under its own context.
        economy.credits += income;
        seller.GetResourceChangeTotals().Book(Resource::Credits, ResourceChangeContext::GainedFromStockMarketBucketPurchase,
                                              income);
        remaining -= take;
    }
    return remaining;
}

void Market::ResourceState::Sell(IPlayer& player, float amount) {
    PlayerEconomy& economy = player.GetEconomy();
    // A player cannot sell more than it has in stock: asking for 500 with 200 in hand sells 200.
    amount = std::min(amount, economy.GetResource(resource));
    const float unit = GetSellUnitPrice() * AdjustmentFactor(ResearchAdjustment(&player, ResearchFloatModifierType::BlackMarketSellPriceAdjustment));
    economy.AddResource(Resource::Credits, ResourceChangeContext::GainedFromStockMarketPurchase, unit * amount);
    economy.AddResource(resource, ResourceChangeContext::LostToStockMarketPurchase, -amount);
    shift = std::clamp(shift + amount, 0.0f, 1.0f);
    // Sales pull the net change down, towards the crash level, as purchases push it up.
    netChange -= amount;
}

// Adds stock and bucket content over the occupied slots whose players have not lost. Goods put up
// for sale stay part of the total, so moving them into a bucket does not change the boom and crash
// levels.
float Market::ResourceState::TotalAvailable() const {
    const Galaxy* galaxy = market->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    if (players == nullptr) return 0.0f;
    float total = 0.0f;
    for (int i = 0; i < kNormalPlayers; ++i) {
        IPlayer* player = PlayerAt(galaxy, i);
        if (player == nullptr || !players->IsSlotOccupied(i) || HasLost(*player)) continue;
        const PlayerEconomy& economy = player->GetEconomy();
        total += economy.GetResource(resource) + BucketOf(economy.marketBucket, resource)->amount;
    }
    return total;
}

// The higher of two levels applies: a share of all goods in play, or a fixed amount per player in
// the game. With a share of 0.1, 50000 units, 500 per player and 4 players, the level is max(5000,
// 2000) = 5000. It reads the stored total, which Update refreshes first.
float Market::ResourceState::GetBoomLevel() const {
    const Galaxy* galaxy = market->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const float n = players != nullptr ? static_cast<float>(players->CountPlayersInGame()) : 0.0f;
    return std::max(Def().netChangeForBoom * totalAvailable, Def().boomThresholdPerPlayer * n);
}

// Mirrors the boom level with the lower of the two values. With settings of -0.1 and -500, 50000
// units and 4 players it is min(-5000, -2000) = -5000.
float Market::ResourceState::GetCrashLevel() const {
    const Galaxy* galaxy = market->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    const float n = players != nullptr ? static_cast<float>(players->CountPlayersInGame()) : 0.0f;
    return std::min(Def().netChangeForCrash * totalAvailable, Def().crashThresholdPerPlayer * n);
}

void Market::ResourceState::StartBoomOrCrash(int state, float now) {
    const MarketDef& def = Def();
    marketState = state;
    stateStartTime = now;
    stateEndTime = now + RandomIn(def.minLengthOfCrashOrBoom, def.maxLengthOfCrashOrBoom);
    // Trade starts counting from zero again; otherwise the same surplus would trigger a new boom
    // or crash on the next update.
    netChange = 0.0f;
    // Ending the current segment now makes Update open a new one in the same call, with the target
    // range of the new state.
    timeOfLerpEnd = now;
    // Tells that new segment to take its length from the boom and crash times; Update clears the
    // flag as soon as it has used it.
    segmentAfterBoomOrCrash = true;
    // The resource by its name; a click on the notice opens the market.
    PostGameEventWithAction(state == MarketState::Boom ? u"MarketBoom" : u"MarketCrash",
                            state == MarketState::Boom ? u"IDS_GAMEMESSAGE_MARKETBOOM" : u"IDS_GAMEMESSAGE_MARKETCRASH",
                            {GetLocalizedText(Resource::GetNameStringID(resource))},
                            GameEventFocusActionType::OpenMarketWindow, -1);
}

// The order matters: the total feeds the levels, the levels settle the state, the state selects
// the target range, and the shift is computed last from the segment.
void Market::ResourceState::Update(float now) {
    const MarketDef& def = Def();
    totalAvailable = TotalAvailable();
    const float boomLevel = GetBoomLevel();
    const float crashLevel = GetCrashLevel();
    // The comparisons are strict, so levels of 0 with no trade start neither a boom nor a crash.
    if (netChange > boomLevel) {
        StartBoomOrCrash(MarketState::Boom, now);
    } else if (netChange < crashLevel) {
        // A new boom or crash is tested before the running one may expire, so heavy trade can
        // restart or reverse the state before its end time.
        StartBoomOrCrash(MarketState::Crash, now);
    } else if (now > stateEndTime && (marketState == MarketState::Boom || marketState == MarketState::Crash)) {
        marketState = MarketState::Normal;
    }
    if (now >= timeOfLerpEnd) {
        // A boom draws targets from boomMinShift up to 1, a crash from 0 up to crashMaxShift. A
        // state that ends in the middle of a segment still lets that segment run to its target.
        float lo = def.normalMarketMinShift;
        float hi = def.normalMarketMaxShift;
        if (marketState == MarketState::Boom) {
            lo = def.boomMinShift;
            hi = 1.0f;
        } else if (marketState == MarketState::Crash) {
            lo = 0.0f;
            hi = def.crashMaxShift;
        }
        timeOfLerpStart = now;
        // The length is drawn here and the target further down. Swapping the two draws would give
        // each the other's random value and change the course of the market.
        timeOfLerpEnd = segmentAfterBoomOrCrash ? now + RandomIn(def.minTimeToCrashOrBoom, def.maxTimeToCrashOrBoom)
                                                : now + RandomIn(def.minTimeForMarketChange, def.maxTimeForMarketChange);
        segmentAfterBoomOrCrash = false;
        // The old target becomes the new start, so a segment that ran its full length joins the
        // next without a jump. This has to happen before the target is overwritten.
        shiftAtLerpStart = shiftAtLerpEnd;
        shiftAtLerpEnd = RandomIn(lo, hi);
    }
    // A segment of no length has reached its target (the slope would divide by zero).
    const float length = timeOfLerpEnd - timeOfLerpStart;
    // Interpolates backwards from the end. From 0.2 at time 100 to 0.6 at time 140, time 110 gives
    // 0.6 + (-30) * 0.4 / 40 = 0.3.
    shift = length != 0.0f ? shiftAtLerpEnd + (now - timeOfLerpEnd) * (shiftAtLerpEnd - shiftAtLerpStart) / length
                           : shiftAtLerpEnd;
}

// Adds up the checksums of the single values in unsigned arithmetic, which wraps on overflow
// without harm. A changed simulation value that belongs in the comparison has to be added to this
// list.
uint32_t Market::ResourceState::GetCheckSum() const {
    uint32_t sum = 0;
    for (float value : {shift, shiftAtLerpStart, timeOfLerpStart, shiftAtLerpEnd, timeOfLerpEnd, netChange, totalAvailable,
                        stateStartTime, stateEndTime}) {
        sum += CheckSum::Fletcher32(value);
    }
    return sum + static_cast<uint32_t>(marketState);
}

// ---------------------------------------------------------------------------------------------
// The market

Market::Market(Galaxy* galaxy) : metalState(this, Resource::Metal), crystalState(this, Resource::Crystal), m_Galaxy(galaxy) {}

// A definition set on the market itself takes precedence over the shared gameplay constants. With
// neither, a default-constructed one is returned, so the reference is valid in each case.
const MarketDef& Market::GetDef() const {
    static const MarketDef kZero;
    if (m_Def != nullptr) return *m_Def;
    return g_GameplayConstants != nullptr ? g_GameplayConstants->marketDef : kZero;
}

void Market::StartUp() {
    const float now = Now();
    metalState.StartUp(now);
    crystalState.StartUp(now);
}

// Resources other than metal and crystal assert and give null; the public methods check for that
// before going on.
Market::ResourceState* Market::GetState(int resource) {
    if (resource == Resource::Metal) return &metalState;
    if (resource == Resource::Crystal) return &crystalState;
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const Market::ResourceState* Market::GetState(int resource) const {
    return const_cast<Market*>(this)->GetState(resource);
}

// Returns the plain unit price and keeps the player's adjustment separate. A negative player index
// asks for the general price without any research.
MarketPrice Market::GetBuyPrice(int resource, int playerIndex) const {
    MarketPrice result;
    const ResourceState* state = GetState(resource);
    if (state == nullptr) return result;
    result.price = state->GetBuyUnitPrice();
    if (playerIndex >= 0) {
        result.adjustment = ResearchAdjustment(PlayerAt(m_Galaxy, playerIndex), ResearchFloatModifierType::BlackMarketBuyPriceAdjustment);
    }
    return result;
}

MarketPrice Market::GetSellPrice(int resource, int playerIndex) const {
    MarketPrice result;
    const ResourceState* state = GetState(resource);
    if (state == nullptr) return result;
    result.price = state->GetSellUnitPrice();
    if (playerIndex >= 0) {
        result.adjustment =
            ResearchAdjustment(PlayerAt(m_Galaxy, playerIndex), ResearchFloatModifierType::BlackMarketSellPriceAdjustment);
    }
    return result;
}

// The common gate for Buy and Sell: an unknown player or one who has lost raises an assertion and
// then yields null, so the trade is dropped even where assertions do not stop the program.
IPlayer* Market::TradingPlayer(int playerIndex) const {
    IPlayer* player = PlayerAt(m_Galaxy, playerIndex);
    ZV_ASSERT_MSG(player != nullptr, u"galaxy->GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL");
    if (player == nullptr) return nullptr;
    ZV_ASSERT_MSG(!HasLost(*player), u"!galaxy->GetPlayerSystem().GetAnyPlayer(playerIndex)->GetIPlayerPtr()->HasLost()");
    return HasLost(*player) ? nullptr : player;
}

void Market::Buy(int resource, int playerIndex, float amount) {
    ResourceState* state = GetState(resource);
    IPlayer* player = state != nullptr ? TradingPlayer(playerIndex) : nullptr;
    if (player == nullptr) return;
    ZV_ASSERT_MSG(amount >= 0.0f && std::isfinite(amount), u"amount >= 0.f");
    // The negated comparison also rejects a value that is not a number. Zero is allowed and trades
    // nothing.
    if (!(amount >= 0.0f) || !std::isfinite(amount)) return;
    state->Buy(*player, amount);
}

void Market::Sell(int resource, int playerIndex, float amount) {
    ResourceState* state = GetState(resource);
    IPlayer* player = state != nullptr ? TradingPlayer(playerIndex) : nullptr;
    if (player == nullptr) return;
    ZV_ASSERT_MSG(amount >= 0.0f && std::isfinite(amount), u"amount >= 0.f");
    if (!(amount >= 0.0f) || !std::isfinite(amount)) return;
    state->Sell(*player, amount);
}

void Market::ChangeBucketAmount(int resource, int playerIndex, float amount) {
    IPlayer* player = PlayerAt(m_Galaxy, playerIndex);
    ZV_ASSERT_MSG(player != nullptr, u"galaxy->GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL");
    if (player == nullptr) return;
    PlayerEconomy& economy = player->GetEconomy();
    // Units taken out go back to the player's stock.
    economy.marketBucket.ChangeBucketAmount(resource, amount, true, economy);
}

// The owner's share places the price between the market's sell and buy price. With 3 and 5 and a
// share of 0.25 the price is 3.5; 0 gives the sell price and 1 the buy price.
float Market::GetBucketPrice(const PlayerMarketBucket& bucket, int resource) const {
    const ResourceState* state = GetState(resource);
    if (state == nullptr) return 0.0f;
    const float perc = BucketOf(bucket, resource)->pricePerc;
    ZV_ASSERT_MSG(perc >= 0.0f, u"perc >= 0.f");
    const float buy = BuyPriceAt(GetDef(), state->shift);
    const float sell = SellPriceAt(GetDef(), state->shift);
    return sell + (buy - sell) * perc;
}

Entity* Market::GetCheapestBucketOwner(int resource) const {
    if (GetState(resource) == nullptr) return nullptr;
    Entity* best = nullptr;
    float bestPrice = 0.0f;
    for (int i = 0; i < kNormalPlayers; ++i) {
        IPlayer* player = PlayerAt(m_Galaxy, i);
        if (player == nullptr) continue;
        const PlayerMarketBucket& bucket = player->GetEconomy().marketBucket;
        // An empty bucket has nothing to offer, however low its share is set.
        if (BucketOf(bucket, resource)->amount == 0.0f) continue;
        const float price = GetBucketPrice(bucket, resource);
        // The strict comparison keeps the lowest slot when prices are equal.
        if (best == nullptr || price < bestPrice) {
            // The galaxy and its player system exist at this point, because PlayerAt found a
            // player through them.
            best = m_Galaxy->GetPlayerSystem()->normalPlayers[i];
            bestPrice = price;
        }
    }
    return best;
}

void Market::Update(ResourceState& state) { state.Update(Now()); }

void Market::Update() {
    Update(metalState);
    Update(crystalState);
}

uint32_t Market::GetCheckSum() const { return metalState.GetCheckSum() + crystalState.GetCheckSum(); }

// Writes the metal block and then the crystal block as text. The buffer is emptied first because
// each block is appended to what is there.
void Market::FormatStatus(Char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return;
    buffer[0] = 0;
    const float now = Now();
    for (const ResourceState* state : {&metalState, &crystalState}) {
        // Remaining times are plain differences and go negative once the end has passed: before
        // any boom or crash the state end is -1, so at time 60 it prints -61.00.
        FixedString<512> lines;
        const Char* name = MarketState::ToString(state->marketState);
        lines.Format(u"Resource: %s State: %s Shift: %.2f\n"
                     u"NetChange: %.2f TotalAvailable: %.2f RemainingTimeInState: %.2f\n"
                     u"Boom Threshold: %.2f Crash Threshold: %.2f\n"
                     u"RemainingTime: %.2f ShiftAtLerpStart: %.2f ShiftAtLerpEnd: %.2f\n",
                     state->resource == Resource::Metal ? u"Metal" : u"Crystal", name != nullptr ? name : u"",
                     static_cast<double>(state->shift), static_cast<double>(state->netChange),
                     static_cast<double>(state->totalAvailable), static_cast<double>(state->stateEndTime - now),
                     static_cast<double>(state->GetBoomLevel()), static_cast<double>(state->GetCrashLevel()),
                     static_cast<double>(state->timeOfLerpEnd - now), static_cast<double>(state->shiftAtLerpStart),
                     static_cast<double>(state->shiftAtLerpEnd));
        StringLibrary::Concatenate(StringLibrary::Buffer{buffer, size}, lines.CStr());
    }
}

void Market::ReadContents(Archive& archive) {
    archive.ReadObject(u"metalState", metalState);
    archive.ReadObject(u"crystalState", crystalState);
}

void Market::WriteContents(Archive& archive) {
    archive.WriteObject(u"metalState", metalState);
    archive.WriteObject(u"crystalState", crystalState);
}

// ---------------------------------------------------------------------------------------------
// Statistics

void MarketStats::StartUp() {
    firstSampleTime = 0.0f;
    beginIndex = 0;
    // The size alone decides which slots are valid, so the old ring contents need no clearing.
    currentSize = 0;
    maxSize = kMaxSamples;
}

void MarketStats::Update(int tick) {
    // Samples are taken on multiples of the period, tick 0 included.
    if (tick % kSamplePeriod != 0 || m_Galaxy == nullptr) return;
    AddSample({m_Galaxy->m_Market.metalState.shift, m_Galaxy->m_Market.crystalState.shift});
}

// The ring has one slot more than it may hold, so a new sample goes into the spare slot before the
// oldest is given up. With a capacity of 50 there are 51 slots: when full from index 0, the sample
// goes to slot 50 and the start moves to 1; the next goes to slot 0.
void MarketStats::AddSample(const StatValues& values) {
    const int slots = maxSize + 1;
    ring[(beginIndex + currentSize) % slots] = values;
    if (currentSize < maxSize) {
        ++currentSize;
    } else {
        // Full: the oldest sample goes.
        beginIndex = (beginIndex + 1) % slots;
        // Keeps the recorded time in step with the oldest sample still held.
        firstSampleTime += kSampleInterval;
    }
}

// Index 0 is the oldest sample. The reference points into the ring, so a later AddSample may
// overwrite what it shows; an index out of range refers to a shared default value.
const MarketStats::StatValues& MarketStats::GetSample(int i) const {
    static const StatValues kNone;
    ZV_ASSERT_MSG(i >= 0 && i < currentSize, u"IsIndexValid(i)");
    if (i < 0 || i >= currentSize) return kNone;
    return ring[(beginIndex + i) % (maxSize + 1)];
}

namespace {

// One kept sample: both shifts under the same key, metal first.
class StatValuesRecord : public Archivable {
public:
    explicit StatValuesRecord(MarketStats::StatValues& values_) : values(values_) {}
    void ReadContents(Archive& archive) override {
        archive.ReadFloat(u"marketStat", values.metalShift);
        archive.ReadFloat(u"marketStat", values.crystalShift);
    }
    void WriteContents(Archive& archive) override {
        archive.WriteFloat(u"marketStat", values.metalShift);
        archive.WriteFloat(u"marketStat", values.crystalShift);
    }
    MarketStats::StatValues& values;
};

}  // namespace

// Archives the ring as a nested object of its own while working directly on the owner's fields, so
// it must not outlive the MarketStats it refers to.
class MarketStats::SampledStats : public Archivable {
public:
    explicit SampledStats(MarketStats& stats_) : stats(stats_) {}
    void ReadContents(Archive& archive) override {
        ArchiveReader io(archive);
        int begin = 0, size = 0, max = kMaxSamples;
        archive.ReadInt(u"beginIndex", begin);
        io.Count(u"currentSize", size);
        archive.ReadInt(u"maxSize", max);
        // The ring has room for 50 samples: a larger capacity, or a size or start outside it,
        // from a damaged file is reported and brought inside; surplus samples are read past.
        ZV_ASSERT_MSG(max >= 1 && max <= kMaxSamples, u"maxSize <= MAX_SIZE");
        stats.maxSize = std::clamp(max, 1, kMaxSamples);
        ZV_ASSERT_MSG(size <= stats.maxSize, u"currentSize <= maxSize");
        const int slots = stats.maxSize + 1;
        // Brings any start, negative ones included, into the ring. With 51 slots, -1 becomes 50
        // and 51 becomes 0.
        stats.beginIndex = ((begin % slots) + slots) % slots;
        stats.currentSize = 0;
        // Stops when the archive fails, so a huge count in a short file does not keep the loop
        // running.
        for (int i = 0; i < size && !archive.HasFailed(); ++i) {
            StatValues values;
            StatValuesRecord record(values);
            archive.ReadObject(u"value", record);
            // When there are more samples than fit, the first ones, which are the oldest, are
            // kept.
            if (i < stats.maxSize) {
                stats.ring[(stats.beginIndex + i) % slots] = values;
                stats.currentSize = i + 1;
            }
        }
    }
    void WriteContents(Archive& archive) override {
        archive.WriteInt(u"beginIndex", stats.beginIndex);
        archive.WriteInt(u"currentSize", stats.currentSize);
        archive.WriteInt(u"maxSize", stats.maxSize);
        // Samples are written from the oldest on, not in slot order, which is the order the reader
        // puts them back in from beginIndex.
        for (int i = 0; i < stats.currentSize; ++i) {
            StatValuesRecord record(stats.ring[(stats.beginIndex + i) % (stats.maxSize + 1)]);
            archive.WriteObject(u"value", record);
        }
    }
    MarketStats& stats;
};

void MarketStats::ReadContents(Archive& archive) {
    archive.ReadFloat(u"firstSampleTime", firstSampleTime);
    SampledStats sampled(*this);
    archive.ReadObject(u"sampledStats", sampled);
}

void MarketStats::WriteContents(Archive& archive) {
    archive.WriteFloat(u"firstSampleTime", firstSampleTime);
    SampledStats sampled(*this);
    archive.WriteObject(u"sampledStats", sampled);
}

// Cuts the status text into lines in place, ending each one where its newline stood. The two
// resources give four lines each.
void Market::AppendDebugStatus(DebugTextRender::StringInfoVector& lines) const {
    Char text[4096];
    FormatStatus(text, 4096);
    Char* start = text;
    for (Char* c = text;; ++c) {
        // Has to be read before the character is overwritten with 0, or each newline would look
        // like the end of the text.
        const bool end = *c == 0;
        if (*c != u'\n' && !end) continue;
        *c = 0;
        // Empty pieces are skipped, so the newline that closes the text adds no blank line.
        if (c > start) AddTextLine(lines, u"%s", start);
        if (end) break;
        start = c + 1;
    }
}

}  // namespace Zorv
