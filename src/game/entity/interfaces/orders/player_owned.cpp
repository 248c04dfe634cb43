#include "game/entity/interfaces/orders/player_owned.h"

#include "game/entity/entity.h"

namespace Zorv {

int IPlayerOwned::GetPlayerOwnerIndexKnownTo(int) const { return playerOwnerIndex; }

void IPlayerOwned::OnPlayerOwnerChanged(int, int) {}

void IPlayerOwned::UpdatePlayerColor() {}

void IPlayerOwned::SetPlayerOwner(int newOwnerIndex, int reason, bool setCreator) {
    const int previous = playerOwnerIndex;
    if (previous == -1 || setCreator) creatorPlayerIndex = newOwnerIndex;
    playerOwnerIndex = newOwnerIndex;
    if (ownerEntity == nullptr || ownerEntity->GetGalaxy() == nullptr) return;
    OnPlayerOwnerChanged(previous, reason);
    UpdatePlayerColor();
}

int IPlayerOwned::GetEntityPlayerOwnerIndex(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->playerOwnerIndex : -1;
}

}  // namespace Zorv
