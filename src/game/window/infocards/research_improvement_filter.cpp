/*
 * Decides whether an entity passes the one test a filter stands for. Matches switches on the
 * filter's type and looks for a part of the entity, in some cases together with a value of that
 * part or of its definition. The helpers before it fetch the deeper values and answer null,
 * Invalid or false as soon as a link is missing, so an entity without the part simply fails.
 * Nothing is stored between calls.
 */
#include "game/window/infocards/research_improvement_filter.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/abilities/antimatter_pool.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/combat/weapon_owner_definition.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/types/abilities/ability_def.h"

namespace Zorv {

namespace {

using Type = ResearchImprovementFilterType;

// Null both for an entity that is no planet module and for a module without a definition, so
// callers have one pointer to test.
const IPlanetModuleDefinition* ModuleDef(const Entity* entity) {
    const IPlanetModule* module = entity->GetIPlanetModulePtr();
    return module != nullptr ? module->GetDefinition() : nullptr;
}

// The cargo type of a cargo ship that carries some; Invalid otherwise.
int CargoTypeOf(const Entity* entity) {
    const ICargoShip* cargo = entity->GetICargoShipPtr();
    const int type = cargo != nullptr ? cargo->cargoType : CargoType::Invalid;
    // A type outside 0 to Count - 1 is folded into Invalid, so the cargo tests in Matches can
    // compare with single values instead of checking the range again.
    return type >= 0 && type < CargoType::Count ? type : CargoType::Invalid;
}

// One matching weapon is enough: with three weapons in the definition of which only the last has
// the class, the entity still passes. No weapon owner or no definition means no match.
bool HasWeaponOfClass(const Entity* entity, int weaponClass) {
    const IWeaponOwner* owner = entity->GetIWeaponOwnerPtr();
    const IWeaponOwnerDefinition* def = owner != nullptr ? owner->GetDefinition() : nullptr;
    if (def == nullptr) return false;
    for (const IWeaponDefinition& weapon : def->weapons) {
        if (weapon.damageEnums.GetWeaponClassType() == weaponClass) return true;
    }
    return false;
}

bool HasAbilityNeeding(const Entity* entity, const EntityDefName& subject) {
    const IAbilityContainer* container = entity->GetIAbilityContainerPtr();
    if (container == nullptr) return false;
    // A slot without an ability does not end the search, because a later slot may still hold one
    // that needs the subject.
    for (int slot = 0; slot < IAbilityContainer::MaxNumAbilities; ++slot) {
        const Entity* abilityEntity = container->GetAbility(slot);
        const IAbility* ability = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        const IAbilityDef* def = ability != nullptr ? ability->GetAbilityDef() : nullptr;
        // The subject is the filter's entityDefName: the ability counts when its own prerequisites
        // name that research, not when the entity as a whole depends on it.
        if (def != nullptr && def->m_researchPrerequisites.ContainsSubject(subject)) return true;
    }
    return false;
}

bool IsTacticalModule(const Entity* entity) {
    const IPlanetModuleDefinition* def = ModuleDef(entity);
    return def != nullptr && def->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Tactical;
}

}  // namespace

bool ResearchImprovementFilter::Matches(const Entity* entity) const {
    if (entity == nullptr) return false;
    switch (type) {
        // Damage and Hull share one test: having the damage part suffices, whatever its values
        // are.
        case Type::Damage:
        case Type::Hull: return entity->GetIDamagePtr() != nullptr;
        case Type::Shields: {
            const IDamage* damage = entity->GetIDamagePtr();
            // The part alone isn't enough here, since a damage part can have a shield maximum of 0
            // and then there is nothing to improve.
            return damage != nullptr && damage->GetMaxShieldPoints() > 0.0f;
        }
        case Type::AntiMatter: {
            const IAntiMatterPool* pool = entity->GetIAntiMatterPoolPtr();
            return pool != nullptr && pool->GetMaxAntiMatter(entity->GetPlayers()) > 0.0f;
        }
        case Type::Weapons: return entity->HasWeaponOwnerWithWeapons();
        case Type::WeaponClass: return HasWeaponOfClass(entity, weaponClass);
        case Type::PlanetBombing: return entity->HasBombPlanetThatCanBomb();
        // Both halves are needed: a hyperspace part on an entity that cannot move does not count.
        case Type::Hyperspace: return entity->GetIHyperspacePtr() != nullptr && IShipPhysics::CanEntityMove(entity);
        case Type::Ability: return HasAbilityNeeding(entity, entityDefName);
        case Type::PlanetModuleRoleTypes: {
            const IPlanetModuleDefinition* def = ModuleDef(entity);
            if (def == nullptr) return false;
            for (int role : planetModuleRoleTypes) {
                // Unused slots hold -1 and are skipped, so a definition whose role is itself -1
                // cannot match one of them. With {CULTURE, -1, -1, -1} only modules of the role
                // CULTURE pass.
                if (role != -1 && role == def->planetModuleRoleType) return true;
            }
            return false;
        }
        case Type::CapitalShips: return entity->GetICapitalShipPtr() != nullptr;
        case Type::CapitalShipsAndTitans:
            return entity->GetITitanPtr() != nullptr || entity->GetICapitalShipPtr() != nullptr;
        // Any valid cargo type passes, while RefineryShips and TradeShips each ask for one
        // particular type.
        case Type::CargoShips: return CargoTypeOf(entity) != CargoType::Invalid;
        case Type::RefineryShips: return CargoTypeOf(entity) == CargoType::RefineryResources;
        case Type::Titans: return entity->GetITitanPtr() != nullptr;
        case Type::TradeShips: return CargoTypeOf(entity) == CargoType::TradeCredits;
        case Type::Planets: return entity->GetIPlanetPtr() != nullptr;
        case Type::PlanetModules: return entity->GetIPlanetModulePtr() != nullptr;
        case Type::CultureModules: {
            const IPlanetModuleDefinition* def = ModuleDef(entity);
            return def != nullptr && def->cultureSpreadRate > 0.0f;
        }
        case Type::Scuttlable: return entity->GetIScuttlePtr() != nullptr;
        case Type::SimilarModuleCostModules: {
            const IPlanetModuleDefinition* def = ModuleDef(entity);
            return def != nullptr && def->isAffectedBySimilarModuleCostResearch;
        }
        case Type::StarBases: return entity->GetIStarBasePtr() != nullptr;
        case Type::TacticalModules: return IsTacticalModule(entity);
        case Type::TacticalModulesWithWeapons: return IsTacticalModule(entity) && entity->HasWeaponOwnerWithWeapons();
        case Type::SquadOwners: {
            const ISquadOwner* owner = entity->GetISquadOwnerPtr();
            return owner != nullptr && owner->CanHaveSquads();
        }
        case Type::CapitalShipsAndStarBases:
            return entity->GetICapitalShipPtr() != nullptr || entity->GetIStarBasePtr() != nullptr;
        case Type::Cannons: {
            const IPlanetModuleDefinition* def = ModuleDef(entity);
            return def != nullptr && def->planetModuleRoleType == PlanetModuleRoleType::CANNON;
        }
        // A default-constructed filter has type -1 and ends here, so a type must be set before
        // Matches is called.
        default: ZV_ASSERT_MSG(false, u"false"); return false;
    }
}

}  // namespace Zorv
