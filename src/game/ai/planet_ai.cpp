/*
 * Turns the state of one gravity well into attack and bomb orders, with one entry point for a
 * non-player faction and another for the planet's owner. Both start from a player's record of the
 * well and walk copies of its unit lists, since pushing orders may change the originals. On the
 * owner's side the modules come before the ships, and both end in the same per-unit step, which
 * checks the unit, picks a target and pushes the order. Nothing is remembered between calls: what
 * a unit is doing is read afresh from its own parts.
 */
#include "game/ai/planet_ai.h"

#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/order_type.h"
#include "game/player/player_orbit_body_info.h"

#include <vector>

namespace Zorv {

namespace {

template <class ListType>
std::vector<Entity*> Snapshot(const ListType& list) {
    // Copies the pointers only: the copy can still be walked when the source list changes, but it
    // does not keep the entities alive.
    return std::vector<Entity*>(list.begin(), list.end());
}

// A null entity or one without a damage part counts as not dead, so a false result does not prove
// that the pointer can be used.
bool IsDeadUnit(const Entity* entity) {
    const IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

// Goes by the frigate's role and needs a non-null entity, unlike the bomber test below, which
// takes null.
bool IsSiegeRoleFrigate(const Entity* entity) {
    const IFrigate* frigate = entity->GetIFrigatePtr();
    return frigate != nullptr && frigate->HasRole(FrigateRoleType::Siege);
}

// Null gives false, so an attacker's current target can be passed in unchecked.
bool IsBomberFrigate(const Entity* entity) { return entity != nullptr && IsSiegeFrigate(entity); }

// The orders a planet may take a unit away from: none, or an automatic one other than an
// automatic ability.
bool IsInterruptibleOrder(int type) {
    switch (type) {
        case OrderType::NONE:
        case OrderType::ATTACKAUTO:
        case OrderType::BOMBAUTO:
        case OrderType::MOVEARBITRARYAUTO:
        case OrderType::LAUNCH:
        case OrderType::AUTODOCK:
            return true;
        // An order type not listed above is protected, ATTACK and BOMB among them; a new type
        // stays so until it is added to the list.
        default:
            return false;
    }
}

// A unit that cannot attack gives null just like one without a target, so it never matches a real
// target.
Entity* CurrentTarget(const Entity* unit) {
    const IAttacker* attacker = unit->GetIAttackerPtr();
    return attacker != nullptr ? attacker->GetCurrentTarget() : nullptr;
}

// Replaces the unit's orders with one of the type on the target.
void PushReplacingOrder(Entity* unit, int type, Entity* target) {
    IOrder* order = unit->GetIOrderPtr();
    if (order == nullptr) return;
    IOrder::OrderSegment segment;
    segment.m_owner = unit;
    segment.m_order = type;
    segment.m_target = target;
    order->PushNewOrder(segment, true, 0);
}

// The player's record of the planet's well; null when there is none.
PlayerOrbitBodyInfo* WellRecord(Entity* planet, Entity* player) {
    IOrbitBody* body = planet != nullptr ? planet->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

// The planet's owning player entity; null when it has none or no player has its index.
Entity* OwnerPlayer(const Entity* planet) {
    const IPlayerOwned* owned = planet != nullptr ? planet->GetIPlayerOwnedPtr() : nullptr;
    if (owned == nullptr || owned->GetPlayerIndex() < 0) return nullptr;
    return owned->GetPlayerOwner();
}

}  // namespace

void PlanetAI::UpdateForNPCPlayer(Entity* npcPlayer) {
    if (npcPlayer == nullptr) return;
    Entity* planetOwner = OwnerPlayer(owner);
    if (planetOwner == nullptr) {
        GuardUnownedPlanet(npcPlayer);
    } else if (planetOwner != npcPlayer) {
        SiegeForeignPlanet(npcPlayer);
    }
}

void PlanetAI::GuardUnownedPlanet(Entity* npcPlayer) {
    const PlayerOrbitBodyInfo* record = WellRecord(owner, npcPlayer);
    // The test for colony ships also keeps the count used as divisor below from being 0.
    if (record == nullptr || record->ownedChildren.IsEmpty() || record->attackableEnemyColonyShips.IsEmpty()) return;
    const std::vector<Entity*> colonyShips = Snapshot(record->attackableEnemyColonyShips);
    // The guards may leave the list as they are ordered about: walk a copy.
    const std::vector<Entity*> guards = Snapshot(record->ownedChildren);
    for (Entity* unit : guards) {
        // The unit's current order is not looked at here: unless it is dead, on a mission or
        // without a usable attack, it can be redirected.
        if (IsDeadUnit(unit) || IsEntityInMission(unit) || !IAttacker::HasUsableAttack(unit)) continue;
        // With 3 colony ships, identifier 7 gives position 1 and identifier -1 gives (-1 + 3) % 3
        // = 2. A unit keeps its target between calls while the list keeps its size and order.
        const int id = unit->GetEntityID();
        const int count = static_cast<int>(colonyShips.size());
        // An identifier below 0 would give a negative remainder: its magnitude spreads the same.
        const int position = ((id % count) + count) % count;
        Entity* target = colonyShips[static_cast<size_t>(position)];
        // Comparing with the current target first keeps a repeated call from replacing an attack
        // that is already under way.
        if (target != nullptr && CurrentTarget(unit) != target) PushReplacingOrder(unit, OrderType::ATTACK, target);
    }
}

void PlanetAI::SiegeForeignPlanet(Entity* npcPlayer) {
    const PlayerOrbitBodyInfo* record = WellRecord(owner, npcPlayer);
    if (record == nullptr || record->ownedChildren.IsEmpty()) return;
    const std::vector<Entity*> units = Snapshot(record->ownedChildren);
    for (Entity* unit : units) {
        if (!IsSiegeRoleFrigate(unit) || IsDeadUnit(unit) || IsEntityInMission(unit) ||
            !IAttacker::HasUsableAttack(unit)) {
            continue;
        }
        const IBombPlanet* bomber = unit->GetIBombPlanetPtr();
        // A frigate already bombing this planet keeps its order, as a new one would replace it.
        if (bomber != nullptr && bomber->target == owner) continue;
        PushReplacingOrder(unit, OrderType::BOMB, owner);
    }
}

void PlanetAI::DefendAgainstSiegeShips() {
    Entity* planetOwner = OwnerPlayer(owner);
    if (planetOwner == nullptr) return;
    const PlayerOrbitBodyInfo* record = WellRecord(owner, planetOwner);
    if (record == nullptr || record->attackableEnemySiegeShips.IsEmpty()) return;
    // Orders may change the lists while the units are handled.
    const EntityList siegeShips = record->attackableEnemySiegeShips;
    // Both steps get the same copy of the siege ships, so orders given to the modules cannot
    // change what the ships are matched against.
    AssignPlanetDefences(siegeShips);
    CommitOwnedShips(siegeShips);
}

void PlanetAI::AssignPlanetDefences(const EntityList& siegeShips) {
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    if (planet == nullptr || planet->modules == nullptr) return;
    const std::vector<Entity*> modules = Snapshot(planet->modules->modulesOwnedByPlanet);
    for (Entity* module : modules) {
        if (module == nullptr) continue;
        // A module with weapons is ordered itself and its squads are not looked at; only an
        // unarmed one sends its squads. The results are ignored, so there is no firepower limit
        // here.
        if (GetWeaponCount(module) > 0) {
            AttackSiegeShips(module, siegeShips);
        } else if (ISquadOwner* squads = module->GetISquadOwnerPtr()) {
            for (Entity* squad : Snapshot(squads->squads)) AttackSiegeShips(squad, siegeShips);
        }
    }
}

void PlanetAI::CommitOwnedShips(const EntityList& siegeShips) {
    Entity* planetOwner = OwnerPlayer(owner);
    const PlayerOrbitBodyInfo* record = WellRecord(owner, planetOwner);
    const IPlanet* planet = owner != nullptr ? owner->GetIPlanetPtr() : nullptr;
    if (record == nullptr || planet == nullptr) return;
    const float ownDps = record->lastDetectedFleetInfoOfOwnedEntities.GetTotalDps();
    const float maxHealth = planet->GetMaxHealth();
    // A planet without maximum health counts as having none left, which asks for the full share of
    // firepower.
    const float healthFraction = maxHealth > 0.0f ? planet->health / maxHealth : 0.0f;
    // Starts at 0 on each call and leaves out what the modules already do; ships still engaged
    // from before are added again as the walk reaches them.
    float committed = 0.0f;
    const std::vector<Entity*> units = Snapshot(record->ownedChildren);
    for (Entity* unit : units) {
        if (unit == nullptr) continue;
        // The order is pushed before the firepower is looked at, so with a recorded total of 0 the
        // units are still sent, without a limit and without a division by 0.
        if (AttackSiegeShips(unit, siegeShips) && ownDps > 0.0f) {
            const IWeaponOwner* weapons = unit->GetIWeaponOwnerPtr();
            committed += weapons != nullptr ? weapons->GetTotalDPS() : 0.0f;
            // With 750 of 1000 health the limit is 0.25: of a recorded 400 DPS, a first ship of 60
            // gives 0.15 and the walk goes on, a second gives 0.3 and ends it. At full health the
            // limit is 0, so the first engaged ship ends it.
            if (committed / ownDps >= 1.0f - healthFraction) return;
        }
        if (ISquadOwner* squads = unit->GetISquadOwnerPtr()) {
            // Squads are sent along but add nothing to the committed sum.
            for (Entity* squad : Snapshot(squads->squads)) AttackSiegeShips(squad, siegeShips);
        }
    }
}

bool PlanetAI::AttackSiegeShips(Entity* unit, const EntityList& siegeShips) {
    if (unit == nullptr || IsDeadUnit(unit)) return false;
    const IBuildOverTime* build = unit->GetIBuildOverTimePtr();
    if (build != nullptr && build->GetFunctionalState() != IBuildOverTime::FunctionalState::Functional) return false;
    IAttacker* attacker = unit->GetIAttackerPtr();
    IOrder* order = unit->GetIOrderPtr();
    if (attacker == nullptr || order == nullptr || !IAttacker::HasUsableAttack(unit) || !attacker->IsAutoAttackEnabled()) {
        return false;
    }
    // Keeps orders such as a plain ATTACK or an ability from being overridden by the defence.
    if (!IsInterruptibleOrder(order->GetCurrentOrderType())) return false;
    if (!IsDefendingFriendlyPlanet(unit)) return false;
    // A unit already on a bomber keeps its target without a new search, and the true result lets
    // the caller count its firepower.
    if (IsBomberFrigate(attacker->GetCurrentTarget())) return true;
    const std::vector<Entity*> candidates(siegeShips.begin(), siegeShips.end());
    Entity* chosen = attacker->FindBestTarget(candidates, nullptr, false);
    if (chosen == nullptr) return false;
    // A unit already attacking the chosen target automatically keeps its order running.
    const IOrder::OrderSegment* head = order->GetFirstOrderSegment();
    // Only the head order counts, and only as ATTACKAUTO; the same target under another order type
    // does not match.
    const bool alreadyOrdered =
        head != nullptr && head->m_order == OrderType::ATTACKAUTO && head->m_target == chosen;
    if (!alreadyOrdered && attacker->IsTargetWithinRange(chosen, attacker->GetTargetingRange())) {
        order->PushAutoAttackOrder(chosen);
    }
    // False for a siege ship that is no bomber frigate, even when an order was just pushed, so
    // that attacker does not count towards the committed firepower.
    return IsBomberFrigate(chosen);
}

}  // namespace Zorv
