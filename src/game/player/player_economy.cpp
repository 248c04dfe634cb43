#include "game/player/player_economy.h"

#include <cmath>

#include "engine/debug/assert.h"

namespace Zorv {

void ResourceChangeTotals::Book(int resource, int context, float amount) {
    if (resource < 0 || resource >= Resource::Count) return;
    ZV_ASSERT_MSG(context >= 0 && context < kContextCount, u"i < MAX_SIZE");
    if (context < 0 || context >= kContextCount) return;
    perContext[resource][context] += std::fabs(amount);
    if (amount > 0.0f) {
        totalGained[resource] += std::fabs(amount);
    } else {
        totalLost[resource] += std::fabs(amount);
    }
}

void PlayerEconomy::AddResource(int resource, int context, float amount) {
    if (resource < 0 || resource >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    stock.Set(resource, stock.Get(resource) + amount);
    if (context != -1 && statistics != nullptr) statistics->Book(resource, context, amount);
}

void PlayerEconomy::AddResources(Price price) {
    AddResource(Resource::Credits, kSavingsContext, price.credits);
    AddResource(Resource::Metal, kSavingsContext, price.metal);
    AddResource(Resource::Crystal, kSavingsContext, price.crystal);
}

float PlayerEconomy::GetResource(int resource) const { return stock.Get(resource); }

}  // namespace Zorv
