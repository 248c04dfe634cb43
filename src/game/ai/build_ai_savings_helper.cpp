/*
 * Returns a saved reserve to the player's economy through the player part, then empties the
 * savings by the same amounts.
 */
#include "game/ai/build_ai_savings_helper.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"

namespace Zorv {

void BuildAISavingsHelper::ReleaseSavings(Entity* player) {
    const Price price(savings.credits, savings.metal, savings.crystal);
    IPlayer* playerPart = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    // Without a player part the savings stay where they are.
    ZV_ASSERT(playerPart != nullptr);
    if (playerPart == nullptr) return;
    playerPart->AddResources(price);
    // Subtracting the copy taken above leaves zero: 300 credits saved means 300 added and 300 -
    // 300 left.
    savings.credits -= price.credits;
    savings.metal -= price.metal;
    savings.crystal -= price.crystal;
}

}  // namespace Zorv
