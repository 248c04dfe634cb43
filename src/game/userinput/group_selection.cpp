#include "game/userinput/group_selection.h"

#include <climits>

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

bool IsColonyFrigate(const Entity* entity) { return IsFrigateWithRole(entity, FrigateRoleType::Colony); }

namespace {

bool IsColonyOrEnvoyFrigate(const Entity* entity) { return IsColonyFrigate(entity) || IsEnvoyFrigate(entity); }

int GetRemainingKindGroupType(const Entity* entity) {
    if (IPlanetModule::IsPlanetModuleOfRole(entity, PlanetModuleRoleType::TITANFACTORY)) return 7;
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        const IPlanetModuleDefinition* def = module->GetDefinition();
        const int slot = def != nullptr ? def->planetUpgradeSlotType : PlanetUpgradeModuleSlotType::Invalid;
        if (slot == PlanetUpgradeModuleSlotType::Civilian) return 8;
        if (slot == PlanetUpgradeModuleSlotType::Tactical) return 11;
    }
    if (entity->GetIStarBasePtr() != nullptr) return 12;
    if (CanConstructModules(entity)) return 6;
    if (IsFrigateWithRole(entity, FrigateRoleType::StarBaseConstructor)) return 10;
    if (IsColonyOrEnvoyFrigate(entity)) return 9;
    return 0;
}

}  // namespace

int GroupSelection::GetGroupType(const Entity* entity) {
    if (entity == nullptr) return -1;
    if (entity->GetIOrbitBodyPtr() != nullptr) return 3;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* active = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* activePlayer = active != nullptr ? active->GetIPlayerPtr() : nullptr;
    if (activePlayer == nullptr) return -1;
    const IPlayerOwned* owned = entity->GetIPlayerOwnedPtr();
    const int owner = owned != nullptr ? owned->GetPlayerIndex() : -1;
    const bool friendly = activePlayer->GetAlliance().IsFriendlyToPlayer(owner);
    if (owner != activePlayer->GetIndex() && friendly) return 1;
    if (owner != -1 && !friendly) return 2;
    if (IsOutlaw(entity)) return 4;
    if (IsMinorFactionOwned(entity)) return 5;
    if (entity->GetISquadPtr() != nullptr) return 13;
    if (entity->GetITitanPtr() != nullptr || entity->GetICapitalShipPtr() != nullptr) return 14;
    if (entity->GetIFrigatePtr() != nullptr) {
        const ICargoShip* cargo = entity->GetICargoShipPtr();
        const bool special = (cargo != nullptr && cargo->cargoType != -1) || IsColonyOrEnvoyFrigate(entity) ||
                             CanConstructModules(entity) ||
                             IsFrigateWithRole(entity, FrigateRoleType::StarBaseConstructor);
        return special ? GetRemainingKindGroupType(entity) : 14;
    }
    if (entity->GetIStarBasePtr() != nullptr && IShipPhysics::CanEntityMove(entity)) return 14;
    return GetRemainingKindGroupType(entity);
}

int GroupSelection::GetLowestGroupType(const EntityList& list) {
    if (list.IsEmpty()) return -1;
    int lowest = INT_MAX;
    for (const Entity* entity : list) {
        const int type = GetGroupType(entity);
        if (type < lowest) lowest = type;
    }
    return lowest;
}

void GroupSelection::AddEntity(Entity* entity, int limit) {
    if (entity == nullptr || entities.Contains(entity)) return;
    const int type = GetGroupType(entity);
    const int first = entities.IsEmpty() ? -1 : GetGroupType(*entities.Begin());
    if (limit > 0 && type >= limit) return;
    if (type > first) {
        entities.Clear();
        entities.PushBack(entity);
    } else if (type == first) {
        entities.PushBack(entity);
    }
}

}  // namespace Zorv
