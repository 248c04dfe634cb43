// Counting entities into a strength summary.
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/player/fleet_info.h"

#include "game/entity/interfaces/ships/fighter.h"

namespace Zorv {

namespace {

bool IsMineModule(const Entity* entity) {
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    const IPlanetModuleDefinition* def = module != nullptr ? module->GetDefinition() : nullptr;
    return def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::SPACEMINE;
}

// A frigate fights when one of its roles is a fighting one (with none of the optional roles
// asked for): a carrier always, the gun roles with a usable attack.
bool IsFightingFrigate(const Entity* entity) {
    using R = FrigateRoleType;
    if (IsFrigateWithRole(entity, R::Carrier)) return true;
    for (int role : {R::Light, R::Lrm, R::AntiFighter, R::Heavy, R::Support, R::Raider, R::Corvette, R::AbilityCreated}) {
        if (IsFrigateWithRole(entity, role)) return IAttacker::HasUsableAttack(entity);
    }
    return false;
}

// The target category of a frigate role of the same name, or -1.
int TargetTypeOfRole(int role) {
    using R = FrigateRoleType;
    using T = FleetTargetType;
    switch (role) {
        case R::Light: return T::Light;
        case R::Lrm: return T::Lrm;
        case R::AntiFighter: return T::AntiFighter;
        case R::Carrier: return T::Carrier;
        case R::Support: return T::Support;
        case R::Heavy: return T::Heavy;
        case R::Siege: return T::Siege;
        case R::Corvette: return T::Corvette;
        case R::AbilityCreated: return T::AbilityCreated;
        default: return -1;
    }
}

}  // namespace

float FleetInfo::GetEntityWeight(const Entity* entity) {
    if (entity == nullptr) return 1.0f;
    if (const ITitan* titan = entity->GetITitanPtr()) {
        if (titan->GetTitanDefinition() != nullptr) return titan->GetTitanDefinition()->slotCount;
    }
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        if (frigate->frigateDefinition != nullptr) return frigate->frigateDefinition->slotCount;
    }
    if (const ICapitalShip* ship = entity->GetICapitalShipPtr()) {
        if (ship->GetCapitalShipDefinition() != nullptr) return ship->GetCapitalShipDefinition()->slotCount;
    }
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        if (module->GetDefinition() != nullptr && !IsMineModule(entity)) return module->GetDefinition()->planetUpgradeSlotCount * 2.5f;
    }
    if (entity->GetIStarBasePtr() != nullptr) return 40.0f;
    return 1.0f;
}

void FleetInfo::AddEntity(const Entity* entity, int, bool, const Entity* player, bool skipUnfinished) {
    if (entity == nullptr) return;
    const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
    if (skipUnfinished && build != nullptr && build->GetFunctionalState() == IBuildOverTime::FunctionalState::UnderConstruction) {
        return;
    }
    const IDamage* damage = entity->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return;
    // A fighter in its carrier's hangar neither fights nor can be fought where it is listed.
    if (const IFighter* fighter = const_cast<Entity*>(entity)->GetIFighterPtr(); fighter != nullptr && fighter->isDocked) return;
    const int playerIndex = GetPlayerIndex(player);
    bool listed = false;
    for (int index : playerIndexes) listed = listed || index == playerIndex;
    if (!listed) playerIndexes.push_back(playerIndex);

    const bool isMine = entity->GetISpaceMinePtr() != nullptr || IsMineModule(entity);
    bool combat = entity->GetIAttackerPtr() != nullptr || isMine;
    if (combat && entity->GetIFrigatePtr() != nullptr && !IsFightingFrigate(entity)) combat = false;
    const int armor = GetEntityArmorType(entity);
    const float hitPoints = damage != nullptr ? damage->GetEffectiveHitPoints() : 0.0f;
    const float weight = GetEntityWeight(entity);
    if (!combat) {
        if (armor >= 0 && armor < ArmorType::Count) nonCombatHitPoints[armor] += hitPoints;
        if (entity->GetIPlanetModulePtr() != nullptr) targetTypeWeights[FleetTargetType::Structure] += weight;
        return;
    }
    if (const IAttacker* attacker = entity->GetIAttackerPtr()) {
        const int type = attacker->GetAttackType();
        const IWeaponOwner* weapons = entity->GetIWeaponOwnerPtr();
        if (type >= 0 && type < AttackType::Count) dps[type] += weapons != nullptr ? weapons->GetTotalDPS() : 0.0f;
    }
    if (armor >= 0 && armor < ArmorType::Count) combatHitPoints[armor] += hitPoints;
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        if (frigate->frigateDefinition != nullptr) {
            for (int role : frigate->frigateDefinition->roleTypes) {
                if (role < 0 || role >= FrigateRoleType::Count) continue;
                frigateRoleWeights[role] += weight;
                ++unitCount;
                const int category = TargetTypeOfRole(role);
                if (category != -1) targetTypeWeights[category] += weight;
            }
        }
    } else if (entity->GetICapitalShipPtr() != nullptr) {
        targetTypeWeights[FleetTargetType::CapitalShip] += weight;
        ++unitCount;
    } else if (entity->GetIPlanetModulePtr() != nullptr) {
        targetTypeWeights[isMine ? FleetTargetType::Mine : FleetTargetType::Turret] += weight;
    } else if (entity->GetISpaceMinePtr() != nullptr) {
        targetTypeWeights[FleetTargetType::Mine] += weight;
    } else if (entity->GetIStarBasePtr() != nullptr) {
        targetTypeWeights[FleetTargetType::StarBase] += weight;
    } else if (entity->GetITitanPtr() != nullptr) {
        ++unitCount;
    }
}

}  // namespace Zorv
