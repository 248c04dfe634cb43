/*
 * Answers questions about an entity from its interface queries, so a class that overrides a query
 * changes the answers here too. A missing part gives false or -1 rather than an error. Player
 * lookup tries the entity's galaxy first, then one pointer shared by all entities.
 */
#include "game/entity/entity.h"

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

namespace {

// Held, not owned: whoever installs it must replace or null it before the lookup is destroyed.
const IPlayerResearchLookup* g_GamePlayers = nullptr;

}  // namespace

const Char* Entity::GetDebugName(FixedString<256>& destination) const {
    destination.Format(u"%s:%d", m_pDef != nullptr ? m_pDef->name.GetName() : u"", m_EntityID);
    // Points into the caller's buffer, so it is valid only while destination lives and is
    // unchanged.
    return destination.CStr();
}

// The details of these parts belong to their classes; without the part the answer is no.
bool Entity::HasWeaponOwnerWithWeapons() const { return GetWeaponCount(this) > 0; }
bool Entity::HasBombPlanetThatCanBomb() const { return IsBomber(this); }
bool Entity::HasSquadOwnerThatCanCarrySquads() const { return CanHaveFightersEntity(this); }

bool Entity::HasPlanetModule() const { return GetIPlanetModulePtr() != nullptr; }
bool Entity::HasHyperspace() const { return GetIHyperspacePtr() != nullptr; }
bool Entity::HasShipPhysics() const { return GetIShipPhysicsPtr() != nullptr; }
bool Entity::HasDamage() const { return GetIDamagePtr() != nullptr; }
bool Entity::HasAntiMatterPool() const { return GetIAntiMatterPoolPtr() != nullptr; }

int Entity::GetPlayerOwnerIndex() const {
    const IPlayerOwned* owned = GetIPlayerOwnedPtr();
    return owned != nullptr ? owned->GetPlayerIndex() : -1;
}

const IPlayerResearchLookup* Entity::GetGalaxyPlayers() const {
    return m_pGalaxy != nullptr ? m_pGalaxy->GetPlayerResearchLookup() : nullptr;
}

const IPlayerResearchLookup* Entity::GetPlayers() const {
    const IPlayerResearchLookup* players = GetGalaxyPlayers();
    // The fallback also covers a galaxy whose own lookup is null, not just an entity without a
    // galaxy; GetGalaxyPlayers returns that null as it is.
    return players != nullptr ? players : g_GamePlayers;
}

int GetPlayerOwnerIndex(const Entity* entity) { return entity != nullptr ? entity->GetPlayerOwnerIndex() : -1; }

void SetGamePlayerResearchLookup(const IPlayerResearchLookup* players) { g_GamePlayers = players; }
const IPlayerResearchLookup* GetGamePlayerResearchLookup() { return g_GamePlayers; }

}  // namespace Zorv
