// What a price is worth in credits at the market, and how long the player's income takes to
// pay it.
#include <algorithm>
#include <limits>

#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/market.h"
#include "game/player/player_economy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Each step up from the owner may be null, and the first null ends the chain, so callers have one
// pointer to test.
const Market* MarketOf(const IPlayer* owner) {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const Galaxy* galaxy = players != nullptr ? players->GetGalaxy() : nullptr;
    return galaxy != nullptr ? &galaxy->m_Market : nullptr;
}

int IndexOf(const IPlayer* owner) { return owner != nullptr ? owner->GetIndex() : -1; }

// Without a market the price is 0, so GetPriceValue then counts the credits alone.
float BuyPrice(const IPlayer* owner, int resource) {
    const Market* market = MarketOf(owner);
    return market != nullptr ? market->GetBuyPrice(resource, IndexOf(owner)).GetEffectivePrice() : 0.0f;
}

// Without a market the price is 0, so GetTimeToAfford finds no credit shortfall covered by
// selling.
float SellPrice(const IPlayer* owner, int resource) {
    const Market* market = MarketOf(owner);
    return market != nullptr ? market->GetSellPrice(resource, IndexOf(owner)).GetEffectivePrice() : 0.0f;
}

}  // namespace

// With buy prices of 2 for metal and 3 for crystal, a price of 500 credits, 100 metal and 50
// crystal is worth 500 + 200 + 150 = 850.
float PlayerEconomy::GetPriceValue(const Price& price) const {
    return price.credits + price.metal * BuyPrice(owner, Resource::Metal) +
           price.crystal * BuyPrice(owner, Resource::Crystal);
}

float PlayerEconomy::GetTimeToAfford(const Price& price) const {
    constexpr float kNever = std::numeric_limits<float>::max();
    float shortfall[Resource::Count];
    for (int r = 0; r < Resource::Count; ++r) shortfall[r] = std::max(0.0f, price.Get(r) - GetResource(r, 0));
    // What is left of a resource once its own shortfall is met (nothing while it is short).
    const auto surplus = [&](int r) { return std::max(0.0f, GetResource(r, 0) - price.Get(r)); };
    // Incomes run side by side, so the slowest resource sets the answer: 100 credits short at rate
    // 5 and 60 metal short at rate 2 take 20 and 30, which gives 30.
    float result = 0.0f;
    for (int r = 0; r < Resource::Count; ++r) {
        const float rate = owner != nullptr ? owner->GetRates().GetIncomeRate(r, true) : 0.0f;
        float t = 0.0f;
        if (rate > 0.0f) {
            t = shortfall[r] / rate;
        } else if (shortfall[r] > 0.0f) {
            // The market is asked only for a resource that is short and has no income.
            bool coveredAtMarket = false;
            if (r == Resource::Credits) {
                // Metal or crystal alone has to bring in the whole shortfall; the two are not
                // added up. 200 spare metal at a sell price of 0.5 makes 100 credits, enough for a
                // shortfall of 80.
                coveredAtMarket = surplus(Resource::Metal) * SellPrice(owner, Resource::Metal) >= shortfall[r] ||
                                  surplus(Resource::Crystal) * SellPrice(owner, Resource::Crystal) >= shortfall[r];
            } else {
                coveredAtMarket = surplus(Resource::Credits) >= shortfall[r] * BuyPrice(owner, r);
            }
            t = coveredAtMarket ? 0.0f : kNever;
        }
        result = std::max(result, t);
    }
    return result;
}

}  // namespace Zorv
