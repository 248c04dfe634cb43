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
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/player/fleet_info.h"

#include <utility>

#include "engine/debug/assert.h"
#include "game/ai/build_ai.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/combat/space_mine.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"

namespace Zorv {

namespace {

// A mine can be a planet module with this role as well as an entity with the space mine interface,
// so callers test for both.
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
        // The first role that matches settles it, because the attack test does not depend on the
        // role.
        if (IsFrigateWithRole(entity, role)) return IAttacker::HasUsableAttack(entity);
    }
    // A frigate whose roles are all outside the list, Siege alone for instance, ends here and is
    // counted as non-combat.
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
        // Raider has no category of the same name, so its weight reaches the role table only.
        default: return -1;
    }
}

}  // namespace

// Ships with a definition are answered from it before the player is looked at, so a null player
// matters only to squads, modules, mines, starbases and whatever is left. A ship without a
// definition falls through to those later cases.
float FleetInfo::GetEntityWeight(const Entity* entity, const Entity* player) {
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
    const IPlayer* owner = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    ZV_ASSERT_MSG(owner != nullptr, u"player != 0");
    if (owner == nullptr) return 1.0f;
    if (entity->GetISquadPtr() != nullptr) {
        // A squad weighs a third of the carrier the player would build, shared by its squads.
        const Entity* carrier = BuildAI::GetRepresentativeFrigate(*owner, FrigateRoleType::Carrier);
        if (carrier == nullptr) return 1.0f;
        const ISquadOwner* hangars = carrier->GetISquadOwnerPtr();
        const int squads = hangars != nullptr ? hangars->GetMaxNumSquads() : 0;
        const IFrigateDefinition* def = carrier->GetIFrigatePtr()->frigateDefinition;
        float weight = def != nullptr ? def->slotCount : 0.0f;
        // A carrier of 12 slots with 3 squads gives 12 / 3 = 4, and a third of that is about 1.33
        // for each squad. With no squads the division is skipped and the result is 4.
        if (squads > 0) weight /= static_cast<float>(squads);
        return weight / 3.0f;
    }
    // Settled before the module case, because a mine module would otherwise be weighed by its
    // upgrade slots instead of by the frigate that clears it.
    const bool isMine = entity->GetISpaceMinePtr() != nullptr || IsMineModule(entity);
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr(); module != nullptr && !isMine) {
        // A module of 4 upgrade slots weighs 10.
        return module->GetDefinition() != nullptr ? module->GetDefinition()->planetUpgradeSlotCount * 2.5f : 1.0f;
    }
    if (isMine) {
        // A mine weighs a fifth of the anti-mine frigate the player would build to clear it.
        const Entity* sweeper = BuildAI::GetRepresentativeFrigate(*owner, FrigateRoleType::AntiMine);
        const IFrigateDefinition* def = sweeper != nullptr ? sweeper->GetIFrigatePtr()->frigateDefinition : nullptr;
        // An anti-mine frigate of 5 slots makes each mine weigh 1.
        return def != nullptr ? def->slotCount / 5.0f : 1.0f;
    }
    if (const IStarBase* starBase = entity->GetIStarBasePtr()) {
        // Three held upgrade stages give 10 * 3 + 40 = 70; a starbase without upgrades weighs 40.
        return 10.0f * static_cast<float>(starBase->GetUpgradeLevelCount(false, UISimulationContext::Simulation)) + 40.0f;
    }
    return 1.0f;
}

void FleetInfo::AddEntity(const Entity* entity, int, bool, const Entity* player, bool skipUnfinished) {
    const EntityMeasure measure = MeasureEntity(entity, player, skipUnfinished);
    if (measure.counted) AddMeasure(measure, player);
}

namespace {

// Declared ahead because the two functions call each other: a unit measures its carried fighters,
// and each fighter is measured as a unit.
FleetInfo::EntityMeasure MeasureUnit(const Entity* entity, const Entity* player, bool skipUnfinished, bool throughCarrier);

// A carrier counts every fighter of its squads, in the hangar or out, from current values.
void MeasureCarriedFighters(const Entity* carrier, const Entity* player, FleetInfo::EntityMeasure& measure) {
    const ISquadOwner* hangars = carrier->GetISquadOwnerPtr();
    if (hangars == nullptr) return;
    for (const Entity* squad : hangars->squads) {
        const ISquad* part = squad != nullptr ? squad->GetISquadPtr() : nullptr;
        if (part == nullptr) continue;
        for (const Entity* fighter : part->fighters) {
            // The two flags differ from a top-level call: a fighter is taken even if unfinished,
            // and the filter that keeps carried fighters out of the plain list is lifted. Without
            // the second flag docked fighters and those with a squad owner would be lost
            // altogether.
            FleetInfo::EntityMeasure carried = MeasureUnit(fighter, player, false, true);
            // Dead fighters come back uncounted and are left out. Moving hands over the nested
            // list instead of copying it.
            if (carried.counted) measure.fighters.push_back(std::move(carried));
        }
    }
}

// Collects what AddMeasure needs without touching a summary. The filters come first and return a
// measure whose counted flag is still false, which AddMeasure ignores. After them the unit is
// split into combat and non-combat, and only a combat unit gets damage, fighters, roles and its
// full kind.
FleetInfo::EntityMeasure MeasureUnit(const Entity* entity, const Entity* player, bool skipUnfinished, bool throughCarrier) {
    using EntityMeasure = FleetInfo::EntityMeasure;
    EntityMeasure measure;
    if (entity == nullptr) return measure;
    const IBuildOverTime* build = entity->GetIBuildOverTimePtr();
    if (skipUnfinished && build != nullptr && build->GetFunctionalState() == IBuildOverTime::FunctionalState::UnderConstruction) {
        return measure;
    }
    const IDamage* damage = entity->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return measure;
    if (const IFighter* fighter = entity->GetIFighterPtr(); fighter != nullptr && !throughCarrier) {
        // A fighter of a carrier is counted with its carrier, wherever it flies; one in a
        // hangar without a carrier neither fights nor can be fought where it is listed.
        if (fighter->isDocked || fighter->GetSquadOwner() != nullptr) return measure;
    }
    // Past this point the unit is counted, even if it turns out to have no hit points, weight or
    // damage.
    measure.counted = true;
    measure.isMine = entity->GetISpaceMinePtr() != nullptr || IsMineModule(entity);
    bool combat = entity->GetIAttackerPtr() != nullptr || measure.isMine;
    // Having the attacker interface is not enough for a frigate: without a fighting role, or with
    // a gun role but no usable attack, its hit points belong in the non-combat table.
    if (combat && entity->GetIFrigatePtr() != nullptr && !IsFightingFrigate(entity)) combat = false;
    measure.combat = combat;
    measure.armor = GetEntityArmorType(entity);
    measure.hitPoints = damage == nullptr ? 0.0f : damage->GetEffectiveHitPoints();
    using Kind = EntityMeasure::Kind;
    // A non-combat unit needs a weight only if it is a module, for the Structure category. Other
    // units return with kind Other and add hit points alone.
    if (!combat) {
        if (entity->GetIPlanetModulePtr() != nullptr) {
            measure.kind = Kind::Module;
            measure.weight = FleetInfo::GetEntityWeight(entity, player);
        }
        return measure;
    }
    // A mine may be in combat without this interface; attacks then stays false and AddMeasure
    // leaves the damage table alone.
    if (const IAttacker* attacker = entity->GetIAttackerPtr()) {
        measure.attacks = true;
        measure.attackType = attacker->GetAttackType();
        const IWeaponOwner* weapons = entity->GetIWeaponOwnerPtr();
        measure.dps = weapons == nullptr ? 0.0f : weapons->GetTotalDPS();
    }
    MeasureCarriedFighters(entity, player, measure);
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        measure.kind = Kind::Frigate;
        // Points into the frigate's definition and copies nothing, so the definition must outlive
        // the measure.
        if (frigate->frigateDefinition != nullptr) measure.roles = &frigate->frigateDefinition->roleTypes;
    } else if (entity->GetICapitalShipPtr() != nullptr) {
        measure.kind = Kind::CapitalShip;
    } else if (const ISquad* squad = entity->GetISquadPtr()) {
        measure.kind = Kind::Squad;
        // Without a definition the role is -1, which matches neither squad category, so the
        // squad's weight is not added to a table.
        measure.squadRole = squad->GetSquadDefinition() != nullptr ? squad->GetSquadDefinition()->role : -1;
    } else if (entity->GetIPlanetModulePtr() != nullptr) {
        // Tested before the mine interface, so a mine that is a module has this kind; isMine is
        // what later files it under Mine.
        measure.kind = Kind::Module;
    } else if (entity->GetISpaceMinePtr() != nullptr) {
        measure.kind = Kind::Mine;
    } else if (entity->GetIStarBasePtr() != nullptr) {
        measure.kind = Kind::StarBase;
    } else if (entity->GetITitanPtr() != nullptr) {
        measure.kind = Kind::Titan;
    }
    // Titans add only to the unit count, and fighters have no category of their own.
    if (measure.kind != Kind::Titan && measure.kind != Kind::Other) measure.weight = FleetInfo::GetEntityWeight(entity, player);
    return measure;
}

}  // namespace

FleetInfo::EntityMeasure FleetInfo::MeasureEntity(const Entity* entity, const Entity* player, bool skipUnfinished) {
    // False marks the entity as listed on its own, so a fighter that belongs to a carrier is
    // filtered out here and not counted twice.
    return MeasureUnit(entity, player, skipUnfinished, false);
}

// Does the writing half of AddEntity. It reads the measure and the player but not the entity, so
// measures can be taken beforehand and counted afterwards, one at a time, since each call changes
// the shared tables.
void FleetInfo::AddMeasure(const EntityMeasure& measure, const Entity* player) {
    if (!measure.counted) return;
    const int playerIndex = GetPlayerIndex(player);
    bool listed = false;
    // Keeps playerIndexes free of duplicates, however many units of one player are counted.
    for (int index : playerIndexes) listed = listed || index == playerIndex;
    if (!listed) playerIndexes.push_back(playerIndex);

    using Kind = EntityMeasure::Kind;
    const int armor = measure.armor;
    const float weight = measure.weight;
    if (!measure.combat) {
        // An armour type of -1 or beyond the table has no entry to write to, so those hit points
        // are left out.
        if (armor >= 0 && armor < ArmorType::Count) nonCombatHitPoints[armor] += measure.hitPoints;
        if (measure.kind == Kind::Module) targetTypeWeights[FleetTargetType::Structure] += weight;
        return;
    }
    if (measure.attacks) {
        const int type = measure.attackType;
        if (type >= 0 && type < AttackType::Count) dps[type] += measure.dps;
    }
    if (armor >= 0 && armor < ArmorType::Count) combatHitPoints[armor] += measure.hitPoints;
    // Each fighter goes through the same steps and adds its damage and hit points. Its kind is
    // Other, so it adds no weight and does not raise unitCount; the player is already listed by
    // then.
    for (const EntityMeasure& fighter : measure.fighters) AddMeasure(fighter, player);
    switch (measure.kind) {
        case Kind::Frigate:
            if (measure.roles != nullptr) {
                // The full weight goes to each role and is not shared between them. A frigate of
                // weight 6 with the roles Light and Support adds 6 to both roles and both
                // categories, and raises unitCount by 2.
                for (int role : *measure.roles) {
                    if (role < 0 || role >= FrigateRoleType::Count) continue;
                    frigateRoleWeights[role] += weight;
                    ++unitCount;
                    const int category = TargetTypeOfRole(role);
                    if (category != -1) targetTypeWeights[category] += weight;
                }
            }
            break;
        case Kind::CapitalShip:
            targetTypeWeights[FleetTargetType::CapitalShip] += weight;
            ++unitCount;
            break;
        case Kind::Module:
            // Modules in this branch can attack or are mines, which makes the others turrets;
            // unarmed modules went to Structure above.
            targetTypeWeights[measure.isMine ? FleetTargetType::Mine : FleetTargetType::Turret] += weight;
            break;
        case Kind::Mine:
            targetTypeWeights[FleetTargetType::Mine] += weight;
            break;
        case Kind::StarBase:
            targetTypeWeights[FleetTargetType::StarBase] += weight;
            break;
        case Kind::Titan:
            ++unitCount;
            break;
        case Kind::Squad:
            // Only the squad's weight is filed here; its fighters' damage and hit points arrive
            // through the carrier's measure.
            if (measure.squadRole == SquadRole::Bomber) targetTypeWeights[FleetTargetType::BomberSquad] += weight;
            if (measure.squadRole == SquadRole::Combat) targetTypeWeights[FleetTargetType::FighterSquad] += weight;
            break;
        case Kind::Other:
            break;
    }
}

}  // namespace Zorv
