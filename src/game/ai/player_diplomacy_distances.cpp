// The distances between the players' empires as each player's diplomacy part keeps them: set
// for every pair once a new game's players own their start planets, and again for the owner
// of a planet that changes hands, with the adjacency modifier that follows from them.
#include <algorithm>

#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

IPlayer* PlayerPart(const PlayerSystem& players, int index) {
    Entity* entity = players.GetPlayer(index);
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

void StoreDistance(IPlayer& a, IPlayer& b, int distance) {
    if (PlayerDiplomacyAI::PlayerInfo* info = a.GetDiplomacyAI().GetPlayerInfo(b.GetIndex())) info->empireDistance = distance;
    if (PlayerDiplomacyAI::PlayerInfo* info = b.GetDiplomacyAI().GetPlayerInfo(a.GetIndex())) info->empireDistance = distance;
}

}  // namespace

void PlayerDiplomacyAI::InitializeEmpireDistances(const PlayerSystem& players) {
    const int count = std::min(players.allPlayers.Size(), static_cast<int>(PlayerSetup::MaxNormalPlayerCount));
    for (int i = 0; i < count; ++i) {
        IPlayer* a = PlayerPart(players, i);
        if (a == nullptr || !players.IsSlotOccupied(i)) continue;
        for (int j = i + 1; j < count; ++j) {
            IPlayer* b = PlayerPart(players, j);
            if (b == nullptr || !players.IsSlotOccupied(j)) continue;
            StoreDistance(*a, *b, a->GetPlayerAI().GetHopDistanceToPlayer(j));
        }
    }
}

void PlayerDiplomacyAI::UpdateEmpireDistances() {
    if (owner == nullptr || g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    const PlayerSystem* players = owner->GetPlayerSystem();
    if (players == nullptr) return;
    const int self = owner->GetIndex();
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        IPlayer* other = PlayerPart(*players, i);
        if (i == self || other == nullptr || !players->IsSlotOccupied(i)) continue;
        const int distance = other->GetPlayerAI().GetHopDistanceToPlayer(self);
        other->GetDiplomacyAI().ChangeRelationship(self, RelationshipChangeType::SetAdjacentTerritory,
                                                   static_cast<float>(distance));
        StoreDistance(*owner, *other, distance);
    }
}

}  // namespace Zorv
