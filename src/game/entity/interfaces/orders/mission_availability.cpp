// Whether a mission may take a ship that may already serve another.
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Null stands both for no entity and for an entity without a mission part, so callers need one
// test.
const IMission* MissionOf(const Entity* entity) { return entity != nullptr ? entity->GetIMissionPtr() : nullptr; }

// The attack-planet part of another attack-planet mission, else null.
const IMissionAttackPlanet* OtherAttack(const Entity* mission, const Entity* self) {
    // A mission compared with itself gives null. A ship already on this mission's own roster
    // therefore has no "current attack" below, and neither the role rules nor the rule for an
    // attack under way applies to it.
    const IMission* m = MissionOf(mission);
    if (mission == self || m == nullptr || m->GetMissionType() != MissionType::AttackPlanet) return nullptr;
    return mission->GetIMissionAttackPlanetPtr();
}

// The pirates' player entity of the mission's galaxy, or null.
const Entity* PiratePlayer(const Entity* mission) {
    // Any missing link gives null, which BelongsToPirates answers with false, so the pirate rules
    // fall away in a galaxy without that player.
    const Galaxy* galaxy = mission != nullptr ? mission->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetNPCPlayer(0) : nullptr;
}

// Both null tests matter: without the second, a target with no owner would equal a missing pirate
// player and count as theirs.
bool BelongsToPirates(const Entity* target, const Entity* pirates) {
    return target != nullptr && pirates != nullptr && GetPlayerOwner(target) == pirates;
}

// Whether the mission defends an own planet where enemy siege ships or capital ships are seen.
bool DefendsThreatenedPlanet(const IMission& mission) {
    const IMissionAttackPlanet* attack = mission.GetOwner() != nullptr ? mission.GetOwner()->GetIMissionAttackPlanetPtr() : nullptr;
    if (attack == nullptr || attack->m_attackType != AttackMissionType::DefendPlanet) return false;
    // The index is tested first because GetPlayerOwner asserts that it is set.
    const Entity* player = mission.playerOwnerIndex != -1 ? mission.GetPlayerOwner() : nullptr;
    return player != nullptr && IsPlanetThreatened(player, mission.target);
}

// A capital ship or titan that its owner's threatened home cannot spare.
bool IsNeededForHomeDefence(const Entity* ship) {
    // Either part can hold the ship back. IsShipAvailable asks this before it looks at missions,
    // so even a ship that serves none is refused.
    if (const ICapitalShip* capital = ship->GetICapitalShipPtr(); capital != nullptr && capital->IsNeededForHomeDefence()) {
        return true;
    }
    const ITitan* titan = ship->GetITitanPtr();
    return titan != nullptr && titan->IsNeededForHomeDefence();
}

bool IsAttackPlanetMission(const Entity* mission) {
    const IMission* m = MissionOf(mission);
    return m != nullptr && m->GetMissionType() == MissionType::AttackPlanet;
}

}  // namespace

bool IMission::IsShipJumpingToDefendedTarget(const Entity* ship, const Entity* mission) {
    // Testing both missions here also guarantees that MissionOf(mission) is not null when its
    // target is read below.
    if (ship == nullptr || !IsAttackPlanetMission(GetRosterMission(ship)) || !IsAttackPlanetMission(mission)) return false;
    const IHyperspace* hyperspace = ship->GetIHyperspacePtr();
    const Entity* target = MissionOf(mission)->target;
    if (hyperspace == nullptr || target == nullptr || hyperspace->GetJumpDestination() != target) return false;
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    // The qualifier is needed: inside the class the plain name finds the member GetPlayerOwner,
    // which takes no ship.
    const Entity* player = Zorv::GetPlayerOwner(ship);
    const PlayerOrbitBodyInfo* view = body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
    return view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
}

bool IsSiegeFrigate(const Entity* ship) {
    // A ship without a frigate part is refused even if it can bomb, and the frigate's roles are
    // not consulted.
    if (ship == nullptr || ship->GetIFrigatePtr() == nullptr) return false;
    const IBombPlanet* bomb = ship->GetIBombPlanetPtr();
    return bomb != nullptr && bomb->GetDefinition() != nullptr && bomb->GetDefinition()->canBomb;
}

bool IMission::IsShipHeldByNPCAttack(const Entity* ship) const {
    const Entity* current = GetRosterMission(ship);
    const IMissionAttackPlanet* attack = OtherAttack(current, owner);
    // A non-null attack also proves that the current mission exists, so its target can be read
    // below without another test.
    if (attack == nullptr || AttackMissionType::IsAllyRequest(attack->m_attackType)) return false;
    const Entity* pirates = PiratePlayer(owner);
    if (!BelongsToPirates(MissionOf(current)->target, pirates)) return false;
    // A mission without a target counts as not being against the pirates.
    return target == nullptr || !BelongsToPirates(target, pirates);
}

// The answer comes in three stages: refusals that hold for any ship, reasons to take the ship over
// from its mission, and final vetoes. The first reason that holds sets takeOver and skips the
// rest, but the vetoes can still overturn it. A ship on no mission is accepted before the last two
// stages.
bool IMission::IsShipAvailable(const Entity* ship, bool wantsSiege, bool wantsScouts, bool wantsAntiModule,
                               bool wantsAntiMine) const {
    if (ship == nullptr) return false;
    const IDamage* damage = ship->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) return false;
    if (IsNeededForHomeDefence(ship)) return false;
    if (IsOutlaw(ship) || IsMinorFactionOwned(ship)) return false;
    const Entity* current = GetRosterMission(ship);
    const IMission* currentMission = MissionOf(current);
    if (currentMission == nullptr) return true;

    const IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr();
    // A ship without the roster part counts as not releasable.
    const bool releasable = member != nullptr && member->isReleasable;
    const IMissionAttackPlanet* currentAttack = OtherAttack(current, owner);
    const IMissionAttackPlanet* ownAttack = owner != nullptr ? owner->GetIMissionAttackPlanetPtr() : nullptr;

    bool takeOver = IsShipHeldByNPCAttack(ship);
    // The role rules look neither at priority, at roster readiness nor at isReleasable, and they
    // come before the protection of an attack under way. They apply only when the ship serves
    // another attack that no longer wants its role.
    if (!takeOver && wantsSiege && IsSiegeFrigate(ship) && currentAttack != nullptr && !currentAttack->WantsSiegeFrigates()) {
        takeOver = true;
    }
    if (!takeOver && wantsScouts && IsFrigateWithRole(ship, FrigateRoleType::Scout) && currentAttack != nullptr &&
        !currentAttack->WantsScouts()) {
        takeOver = true;
    }
    // This role, like the anti-mine one below, is also weighed by numbers: this attack must not
    // have enough yet, while the other either does not want the role or has enough. If both have
    // enough, the ship is not taken by this rule.
    if (!takeOver && wantsAntiModule && IsFrigateWithRole(ship, FrigateRoleType::AntiModule) &&
        (ownAttack == nullptr || !ownAttack->HasEnoughOfRole(FrigateRoleType::AntiModule)) && currentAttack != nullptr &&
        (!currentAttack->WantsAntiModuleFrigates() || currentAttack->HasEnoughOfRole(FrigateRoleType::AntiModule))) {
        takeOver = true;
    }
    if (!takeOver && wantsAntiMine && IsFrigateWithRole(ship, FrigateRoleType::AntiMine) &&
        (ownAttack == nullptr || !ownAttack->HasEnoughOfRole(FrigateRoleType::AntiMine)) && currentAttack != nullptr &&
        (!currentAttack->WantsAntiMineFrigates() || currentAttack->HasEnoughOfRole(FrigateRoleType::AntiMine))) {
        takeOver = true;
    }
    // A ship already on its way to this mission's embattled target may join it whatever the
    // priorities are.
    if (!takeOver && IsShipJumpingToDefendedTarget(ship, owner)) takeOver = true;
    if (!takeOver) {
        const bool ownReady = IsRosterReady();
        const bool currentReady = currentMission->IsRosterReady();
        // An attack under way keeps its ships from every mission that does not come before it:
        // a fleet that gives up ships on the way arrives piecemeal and is beaten in parts.
        if (currentAttack != nullptr && currentAttack->IsUnderWay() &&
            (!IsMissionHigherPriority(owner, current) || !DefendsThreatenedPlanet(*this))) {
            // Coming first is not sufficient: this mission must also defend a planet where enemy
            // siege or capital ships are seen. A higher-priority attack elsewhere is refused here.
            return false;
        }
        // When this mission comes first and its roster is not ready, it takes the ship even if
        // isReleasable is false. In the other cases the ship must be releasable and its current
        // roster ready, and a mission that does not come first must itself be unready. Two ready
        // rosters thus exchange ships only towards the higher priority.
        if (IsMissionHigherPriority(owner, current)) {
            takeOver = !ownReady || (currentReady && releasable);
        } else {
            takeOver = !ownReady && currentReady && releasable;
        }
        if (!takeOver) return false;
    }

    // The final checks.
    if (ownAttack != nullptr && GetMissionType() == MissionType::AttackPlanet) {
        // An attack on a pirate target that is no ally's request takes no ship from another
        // mission, whatever reason was found above; it can gain only ships that serve none.
        if (!AttackMissionType::IsAllyRequest(ownAttack->m_attackType) && BelongsToPirates(target, PiratePlayer(owner))) {
            return false;
        }
        if (AttackMissionType::IsAllyRequest(ownAttack->m_attackType) && currentAttack != nullptr &&
            (currentAttack->m_attackType == AttackMissionType::DefendPlanet ||
             currentAttack->m_attackType == AttackMissionType::AllyRequestDefendPlanet)) {
            return false;
        }
    }
    // The mirror of the earlier jump rule: a ship heading for its current mission's embattled
    // target stays there, even if a role rule had released it.
    return !IsShipJumpingToDefendedTarget(ship, current);
}

}  // namespace Zorv
