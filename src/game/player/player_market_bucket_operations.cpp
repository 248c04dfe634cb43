/*
 * Moves metal and crystal between a player's economy and its market bucket. ChangeBucketAmount
 * picks the bucket through GetBucket and limits the move to what the giving side has.
 */
#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "game/entity/support/price.h"
#include "game/player/player_economy.h"
#include "game/player/player_market_bucket.h"

namespace Zorv {

PlayerMarketBucket::ResourceBucket* PlayerMarketBucket::GetBucket(int resource) {
    if (resource == Resource::Metal) return &metalResourceBucket;
    if (resource == Resource::Crystal) return &crystalResourceBucket;
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

void PlayerMarketBucket::ChangeBucketAmount(int resource, float amount, bool returnToEconomy, PlayerEconomy& economy) {
    ResourceBucket* bucket = GetBucket(resource);
    // A command's value that is not a number moves nothing.
    if (bucket == nullptr || !std::isfinite(amount)) return;
    if (amount > 0.0f) {
        // With a stock of 200, a request for 500 moves 200.
        const float take = std::min(amount, economy.GetResource(resource));
        bucket->amount += take;
        economy.AddResource(resource, ResourceChangeContext::LostToStockMarketBucket, -take);
    } else {
        // The request is negative here, so -300 on a bucket holding 120 takes out 120 and leaves
        // 0. An amount of zero also lands here and moves nothing.
        const float take = std::min(-amount, bucket->amount);
        bucket->amount -= take;
        if (returnToEconomy) economy.AddResource(resource, ResourceChangeContext::LostToStockMarketBucket, take);
    }
}

}  // namespace Zorv
