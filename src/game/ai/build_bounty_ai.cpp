// The build AI's bounty bids: a computer player with credits to spare puts a bounty on its
// strongest enemy, up to its bid limit of players.
#include "game/ai/build_ai.h"
#include "game/ai/player_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/all_player_sensor_info.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

int BuildAI::FindBountyTarget(const IPlayer& owner) {
    const PlayerSystem* players = owner.GetPlayerSystem();
    if (players == nullptr) return -1;
    const AllPlayerSensorInfo& sensors = owner.GetSensorInfo();
    int best = -1;
    int bestPlanets = -1;
    // Only players it has met, by the planets it last saw them own.
    for (int i : owner.GetPlayerAI().GetDiscoveredOpponentIndices()) {
        if (owner.GetAlliance().IsFriendlyToPlayer(i)) continue;
        if (!owner.GetEconomy().CanPlaceBountyOnPlayer(i) || owner.GetEconomy().bounty.amountOnPlayers[i] > 0.0f) continue;
        const int planets = i < sensors.GetPlayerCount() ? sensors.playerSensorInfo[static_cast<size_t>(i)].ownedPlanetCount : 0;
        if (planets > bestPlanets) {
            best = i;
            bestPlanets = planets;
        }
    }
    return best;
}

void BuildAI::UpdateBounties(PlayerAI& playerAI) {
    IPlayer* owner = playerAI.GetOwner();
    if (owner == nullptr || !playerAI.isPlayerAIControlActive) return;
    const int self = owner->GetIndex();
    if (self < 0 || self >= PlayerSetup::MaxNormalPlayerCount) return;
    PlayerEconomy& economy = owner->GetEconomy();
    int placed = 0;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (economy.bounty.amountOnPlayers[i] > 0.0f) ++placed;
    }
    if (placed >= bounty.maxBidCount || economy.GetResource(Resource::Credits, 0) < kBountyCreditReserve) return;
    const int target = FindBountyTarget(*owner);
    if (target == -1) return;
    if (!LeavesTitanReserve(*owner, Price(kBountyBid, 0.0f, 0.0f))) return;
    const float before = economy.GetResource(Resource::Credits, 0);
    economy.IncreaseBounty(target, kBountyBid, true);
    AddCreditsSpent(BuildAISpendingCategory::Bounty, before - economy.GetResource(Resource::Credits, 0));
}

}  // namespace Zorv
