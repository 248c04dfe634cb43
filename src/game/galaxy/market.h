// The galaxy's market for metal and crystal: prices set by a shift between 0 and 1 that drifts
// towards random targets inside a band, booms and crashes when the players' net trading passes
// a threshold, players' buckets filled cheapest first, and the statistics ring of both shifts.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/render/debug_text_render.h"
#include "game/galaxy/market_def.h"

namespace Zorv {

class Entity;
class Galaxy;
class IPlayer;
class PlayerMarketBucket;

// A unit price and the research adjustment that scales it (0 without a player): the effective
// price is price x (1 + a) for a >= 0 and price / (1 - a) below.
struct MarketPrice {
    float price = 0.0f;
    float adjustment = 0.0f;
    float GetEffectivePrice() const;
};

class Market : public Archivable {
public:
    struct MarketState {
        enum Enum : int { Invalid = -1, Normal = 0, Boom, Crash, Count };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    class ResourceState : public Archivable {
    public:
        ResourceState(Market* market, int resource);
        // The start-up values: shift 0.5, no boom or crash, a drift segment ending now.
        void StartUp(float now);
        void Buy(IPlayer& player, float amount);
        void Sell(IPlayer& player, float amount);
        // One galaxy update at game time now.
        void Update(float now);
        float GetBuyUnitPrice() const;
        float GetSellUnitPrice() const;
        uint32_t GetCheckSum() const;
        // The two levels of the last update's thresholds, for the status overlay.
        float GetBoomLevel() const;
        float GetCrashLevel() const;

        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"shift", shift);
            io.Float(u"shiftAtLerpStart", shiftAtLerpStart);
            io.Float(u"timeOfLerpStart", timeOfLerpStart);
            io.Float(u"shiftAtLerpEnd", shiftAtLerpEnd);
            io.Float(u"timeOfLerpEnd", timeOfLerpEnd);
            io.Float(u"netChange", netChange);
            io.Float(u"totalAvailable", totalAvailable);
            io.Float(u"stateStartTime", stateStartTime);
            io.Float(u"stateEndTime", stateEndTime);
            io.Enum(u"marketState", marketState, MarketState::kNames);
        }

        int resource;
        float totalAvailable = 0.0f;
        float shift = 0.0f;
        float shiftAtLerpStart = 0.0f;
        float timeOfLerpStart = -1.0f;
        float shiftAtLerpEnd = 0.0f;
        float timeOfLerpEnd = 0.0f;
        float netChange = 0.0f;
        float stateStartTime = 0.0f;
        float stateEndTime = -1.0f;
        int marketState = MarketState::Normal;

    private:
        const MarketDef& Def() const;
        // Fills a purchase of the buyer from the other players' buckets, cheapest first;
        // returns the part no bucket covered.
        float FillFromBuckets(int buyerIndex, float amount);
        float TotalAvailable() const;
        void StartBoomOrCrash(int state, float now);

        Market* market;
        bool segmentAfterBoomOrCrash = false;
    };

    explicit Market(Galaxy* galaxy);

    // The tuning record: the gameplay constants' "marketDef" unless one is set.
    const MarketDef& GetDef() const;
    void SetDef(const MarketDef* def) { m_Def = def; }
    Galaxy* GetGalaxy() const { return m_Galaxy; }

    // Both states' start-up values (the galaxy's start-up).
    void StartUp();
    MarketPrice GetBuyPrice(int resource, int playerIndex) const;
    MarketPrice GetSellPrice(int resource, int playerIndex) const;
    // A trade of the normal player of the index: refused after a report for a resource other
    // than metal or crystal, a player that does not exist or has lost, and an amount that is
    // negative or not finite.
    void Buy(int resource, int playerIndex, float amount);
    void Sell(int resource, int playerIndex, float amount);
    // The player's bucket of the resource takes the amount from the player's stock, or (a
    // negative amount) gives back to the player at most what it holds. A resource other than
    // metal or crystal is reported and changes nothing.
    void ChangeBucketAmount(int resource, int playerIndex, float amount);
    // The player whose non-empty bucket of the resource asks the lowest price (ties to the
    // lower index); null when every bucket is empty.
    Entity* GetCheapestBucketOwner(int resource) const;
    // One galaxy update of a state (metal first, then crystal, every tick).
    void Update(ResourceState& state);
    void Update();
    uint32_t GetCheckSum() const;
    // The four status lines of each resource for the debug overlay, one text.
    void FormatStatus(Char* buffer, int size) const;
    // The same lines appended one by one, white, for a debug text block.
    void AppendDebugStatus(DebugTextRender::StringInfoVector& lines) const;

    // The state of metal (1) or crystal (2); null, reported, for another resource.
    ResourceState* GetState(int resource);
    const ResourceState* GetState(int resource) const;
    // The player's bucket price of a resource at the market's current shift.
    float GetBucketPrice(const PlayerMarketBucket& bucket, int resource) const;

    // "metalState", then "crystalState".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    ResourceState metalState;
    ResourceState crystalState;

private:
    // The normal player of the index that may trade; null, after its report, otherwise.
    IPlayer* TradingPlayer(int playerIndex) const;

    Galaxy* m_Galaxy;
    const MarketDef* m_Def = nullptr;
};

// The recent history of both shifts for the market graph: one sample every 500 ticks, at most
// 50 kept in a ring of 51 slots.
class MarketStats : public Archivable {
public:
    static constexpr int kMaxSamples = 50;
    static constexpr int kSamplePeriod = 500;
    static constexpr float kSampleInterval = 5.0f;

    struct StatValues {
        float metalShift = 0.0f;
        float crystalShift = 0.0f;
    };

    explicit MarketStats(Galaxy* galaxy) : m_Galaxy(galaxy) {}
    // Empties the ring and starts the time at 0.
    void StartUp();
    // At a tick that is a multiple of 500: a sample of both shifts.
    void Update(int tick);
    void AddSample(const StatValues& values);
    int GetSampleCount() const { return currentSize; }
    // The sample i (0 the oldest).
    const StatValues& GetSample(int i) const;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    float firstSampleTime = 0.0f;

private:
    class SampledStats;
    Galaxy* m_Galaxy;
    int beginIndex = 0;
    int currentSize = 0;
    int maxSize = kMaxSamples;
    StatValues ring[kMaxSamples + 1];
};

}  // namespace Zorv
