#include "game/ai/build_ai.h"

#include <algorithm>

#include "engine/core/core.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"

namespace Zorv {

int BuildBountyAI::BidLimitOf(float draw, int weight) {
    const int w = std::max(weight, 1);
    return std::min(static_cast<int>(draw * static_cast<float>(w)) + 1, w);
}

void BuildBountyAI::PrepareBidLimit(const PlayerAI& playerAI) {
    const IPlayer* owner = playerAI.GetOwner();
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    const bool normal = index >= 0 && index < PlayerSetup::MaxNormalPlayerCount;
    const int weight = normal ? playerAI.GetSpendingWeight(PlayerAISpendingType::MaxBountyBidCount) : 1;
    const float draw = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    maxBidCount = BidLimitOf(draw, weight);
}

}  // namespace Zorv
