// A player's stock of credits, metal and crystal, and the statistics that book every change of
// it under the context that caused it.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/price.h"

namespace Zorv {

// Per resource, the magnitude of every change booked under each of the 32 contexts (0 to 30
// are named; 31 is the computer players' savings), and the totals gained and lost.
class ResourceChangeTotals {
public:
    static constexpr int kContextCount = 32;
    using FloatPerResourceChangeContext = FixedArray<float, kContextCount>;

    // Books the magnitude of a change; a context outside 0..31 is reported and books nothing.
    void Book(int resource, int context, float amount);

    FixedArray<FloatPerResourceChangeContext, Resource::Count> perContext;
    FixedArray<float, Resource::Count> totalGained;
    FixedArray<float, Resource::Count> totalLost;
};

class PlayerEconomy {
public:
    // The context under which the computer players' savings move.
    static constexpr int kSavingsContext = 31;

    explicit PlayerEconomy(ResourceChangeTotals* statistics_) : statistics(statistics_) {}
    virtual ~PlayerEconomy() = default;

    // Adds the signed amount (a resource outside the three is reported and changes nothing),
    // then books it under the context unless that is -1.
    void AddResource(int resource, int context, float amount);
    // Credits, metal and crystal in that order, under the savings context.
    void AddResources(Price price);

    float GetResource(int resource) const;

private:
    Price stock;
    ResourceChangeTotals* statistics;
};

}  // namespace Zorv
