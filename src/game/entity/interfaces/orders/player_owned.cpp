/*
 * Changes an entity's owner, carries that change to fleets, galaxy records and the interface, and
 * answers who owns an entity and which minor faction it is linked to. SetPlayerOwner stores the
 * new index first and then calls out, so the services and virtual hooks it reaches already read
 * the new owner and get the old one as an argument. Lookups turn an index into a player through a
 * galaxy's player system, or through the running game's when the entity is in no galaxy. An index
 * of -1 means no owner or no link throughout, and the comparisons guard against two such values
 * matching.
 */
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/game_ownership_services.h"

#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Null means the game's own services answer. The pointer is not owned here, so an installed object
// must outlive its use, and installing null brings the game's own back.
OwnershipServices* g_OwnershipServices = nullptr;

const PlayerSystem* GlobalPlayerSystem() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// The first galaxy found decides: if its player system is null, null is returned and the later
// choices are not tried.
const PlayerSystem* PlayersOf(const Entity* entity, const Galaxy* galaxy) {
    const Galaxy* own = entity != nullptr ? entity->GetGalaxy() : nullptr;
    if (own != nullptr) return own->GetPlayerSystem();
    if (galaxy != nullptr) return galaxy->GetPlayerSystem();
    return GlobalPlayerSystem();
}

}  // namespace

OwnershipServices* OwnershipServices::Get() {
    static GameOwnershipServices game;
    return g_OwnershipServices != nullptr ? g_OwnershipServices : &game;
}
void OwnershipServices::Install(OwnershipServices* services) { g_OwnershipServices = services; }

int IPlayerOwned::GetPlayerOwnerIndexKnownTo(int) const { return playerOwnerIndex; }

void IPlayerOwned::OnPlayerOwnerChanged(int, int) {}

void IPlayerOwned::UpdatePlayerColor() {}

void IPlayerOwned::SetPlayerOwner(int newOwnerIndex, int reason, bool setCreator) {
    const int previous = playerOwnerIndex;
    // The old owner must be read before it is overwritten. An unowned entity given to player 2
    // gets creator 2; passing on to player 5 without setCreator leaves creator 2; but if it drops
    // to -1 and then goes to player 3, the creator becomes 3.
    if (previous == -1 || setCreator) creatorPlayerIndex = newOwnerIndex;
    playerOwnerIndex = newOwnerIndex;
    OwnershipServices* services = OwnershipServices::Get();
    if (ownerEntity != nullptr) services->RemoveFromFleet(ownerEntity);
    Galaxy* galaxy = ownerEntity != nullptr ? ownerEntity->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return;
    // Attackers, the players' owned lists and the records of the orbit body the entity is at
    // follow the change.
    services->UpdateOwnerBookkeeping(galaxy, ownerEntity, previous);
    // Runs after the bookkeeping, so an override finds the galaxy's records already updated.
    OnPlayerOwnerChanged(previous, reason);
    UpdatePlayerColor();
    // A galaxy was found through ownerEntity, so the pointer cannot be null from here on.
    const IUserInterface* ui = ownerEntity->GetIUserInterfacePtr();
    if (ui != nullptr && ui->m_IsSelected) {
        services->ValidateUserActionStates();
        services->RebuildActionGrid();
        // The first pass ran while the rename window could still be open, so both steps are
        // repeated once it has been closed.
        if (services->CloseRenameWindow()) {
            services->ValidateUserActionStates();
            services->RebuildActionGrid();
        }
        services->RefreshEmpireWindow();
    }
    // The galaxy's player system is the game's own in a running game.
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    // Independent of selection: an entity the local player has just gained rebuilds the grid even
    // when it is not selected.
    if (players != nullptr && playerOwnerIndex == players->GetActivePlayerIndex()) services->RebuildActionGrid();
}

Entity* IPlayerOwned::GetPlayerOwner() const { return GetPlayerOwner(nullptr); }

Entity* IPlayerOwned::GetPlayerOwner(const Galaxy* galaxy) const {
    if (playerOwnerIndex == -1) return nullptr;
    // A galaxy passed in takes precedence over the entity's own; without one the entity's galaxy,
    // then the running game, supplies the players.
    const PlayerSystem* players =
        galaxy != nullptr ? galaxy->GetPlayerSystem() : PlayersOf(ownerEntity, nullptr);
    return players != nullptr ? players->GetPlayer(playerOwnerIndex) : nullptr;
}

int IPlayerOwned::GetPlayerOwnerIndexKnownToActivePlayer() const {
    const Galaxy* galaxy = ownerEntity != nullptr ? ownerEntity->GetGalaxy() : nullptr;
    if (galaxy == nullptr) return playerOwnerIndex;
    // Checked before the local player is looked up, so a full view gives the real owner even when
    // there is no local player.
    if (OwnershipServices::Get()->ShowsEverything(galaxy)) return playerOwnerIndex;
    const PlayerSystem* players = galaxy->GetPlayerSystem();
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    if (active == -1) return -1;
    return GetPlayerOwnerIndexKnownTo(active);
}

int IPlayerOwned::GetEntityPlayerOwnerIndex(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->playerOwnerIndex : -1;
}

int IMinorFactionOwned::GetMinorFactionOwnerIndexKnownTo(int) const { return minorFactionPlayerIndex; }

// Reads the owner from the entity's IPlayerOwned part, so that index must already be updated when
// this is called. Example: minor faction 9 takes an unlinked entity and the link becomes 9; player
// 2 then takes it with reason 1 and the link stays 9; with reason 3 it would become -1.
void IMinorFactionOwned::OnPlayerOwnerChanged(int reason) {
    const IPlayerOwned* owned = ownerEntity != nullptr ? ownerEntity->GetIPlayerOwnedPtr() : nullptr;
    const int ownerIndex = owned != nullptr ? owned->playerOwnerIndex : -1;
    const PlayerSystem* players = PlayersOf(ownerEntity, nullptr);
    Entity* owner = ownerIndex != -1 && players != nullptr ? players->GetPlayer(ownerIndex) : nullptr;
    const IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    if (player == nullptr) {
        minorFactionPlayerIndex = -1;
        return;
    }
    if (player->GetNPCType() == NPCType::MinorFaction) {
        if (minorFactionPlayerIndex == -1) {
            minorFactionPlayerIndex = player->GetIndex();
        } else {
            // An existing link is not overwritten by a minor-faction owner; it is expected to name
            // that same faction already.
            ZV_ASSERT_MSG(minorFactionPlayerIndex == player->GetIndex(),
                          u"minorFactionPlayerIndex == currentOwner->GetIPlayerPtr()->GetIndex()");
        }
        return;
    }
    if (reason == IPlayerOwned::kReasonBuffAction) minorFactionPlayerIndex = -1;
}

Entity* GetPlayerOwner(const Entity* entity) {
    const IPlayerOwned* owned = entity != nullptr ? entity->GetIPlayerOwnedPtr() : nullptr;
    return owned != nullptr ? owned->GetPlayerOwner() : nullptr;
}

bool IsOwnedByActivePlayer(const Entity* entity) {
    if (entity == nullptr) return false;
    const PlayerSystem* players = GlobalPlayerSystem();
    // Without the -1 test, an unowned entity would count as the local player's whenever there is
    // no local player.
    if (players == nullptr || players->GetActivePlayerIndex() == -1) return false;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    return owned != nullptr && owned->playerOwnerIndex == players->GetActivePlayerIndex();
}

bool IsOutlawOrMinorFactionOwned(const Entity* entity) { return IsOutlaw(entity) || IsMinorFactionOwned(entity); }

bool IsOutlaw(const Entity* entity) {
    const IOutlaw* outlaw = entity != nullptr ? entity->GetIOutlawPtr() : nullptr;
    return outlaw != nullptr && outlaw->isOutlaw;
}

bool IsMinorFactionOwned(const Entity* entity) {
    const IMinorFactionOwned* minor = entity != nullptr ? entity->GetIMinorFactionOwnedPtr() : nullptr;
    return minor != nullptr && minor->minorFactionPlayerIndex != -1;
}

// Both indices are taken as the given player knows them, not as they really are. With faction 9, a
// known owner of 2 or -1 gives true and a known owner of 9 gives false.
bool IsOwnedByOtherThanMinorFaction(const Entity* entity, int playerIndex) {
    const IMinorFactionOwned* minor = entity != nullptr ? entity->GetIMinorFactionOwnedPtr() : nullptr;
    if (minor == nullptr) return false;
    const int faction = minor->GetMinorFactionOwnerIndexKnownTo(playerIndex);
    if (faction == -1) return false;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    if (owned == nullptr) return false;
    return owned->GetPlayerOwnerIndexKnownTo(playerIndex) != faction;
}

bool AreOwnedBySameMinorFaction(const Entity* a, const Entity* b) {
    const IMinorFactionOwned* ma = a != nullptr ? a->GetIMinorFactionOwnedPtr() : nullptr;
    const IMinorFactionOwned* mb = b != nullptr ? b->GetIMinorFactionOwnedPtr() : nullptr;
    // Two entities without a link both hold -1, which must not count as sharing a faction.
    return ma != nullptr && mb != nullptr && ma->minorFactionPlayerIndex != -1 &&
           ma->minorFactionPlayerIndex == mb->minorFactionPlayerIndex;
}

}  // namespace Zorv
