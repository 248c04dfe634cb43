/*
 * Answers the questions missions ask while planning: which ships can fight, how threatened a
 * planet is, whether a target still suits an attack, where to gather, and how to group the ships.
 * Threats are judged from the player's own record of an orbit body, and a missing record counts as
 * no threat. Staging builds on those ratings, walking a path until a planet stops it and trying
 * another start if nothing was found. The functions keep no state of their own; results go into
 * the caller's lists or onto the ships.
 */
#include "game/entity/interfaces/orders/mission_operations.h"

#include <cstdint>
#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/ai/attack_ai_queries.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

namespace {

// Null covers a missing player, a missing body and an entity that is no orbit body, so callers
// test only the result.
const PlayerOrbitBodyInfo* ViewOf(const Entity* player, const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

}  // namespace

// Narrows step by step: the ship must be able to move to attack and must not be its owner's
// flagship. Capital ships and titans are then judged by their weapons alone, and everything else
// must be a frigate with a suitable role.
bool IsShipUsableForAttack(const Entity* ship, bool siege, bool scout, bool antiModule, bool antiMine) {
    const IAttacker* attacker = ship != nullptr ? ship->GetIAttackerPtr() : nullptr;
    if (attacker == nullptr || !attacker->CanMoveToAttack()) return false;
    const Entity* ownerEntity = GetPlayerOwner(ship);
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner != nullptr && owner->GetEntities().m_pFlagship == ship) return false;
    if (ship->GetICapitalShipPtr() != nullptr || ship->GetITitanPtr() != nullptr) return IAttacker::HasUsableAttack(ship);
    const IFrigate* frigate = ship->GetIFrigatePtr();
    if (frigate == nullptr) return false;
    const ICargoShip* cargo = ship->GetICargoShipPtr();
    // A cargo type of -1 lets the ship through; any other value rules it out, whatever its roles.
    if (cargo != nullptr && cargo->cargoType != -1) return false;
    // The frigate's roles, looked up once.
    static_assert(FrigateRoleType::Count <= 32, "one bit per role");
    // One bit per role lets each later test be a single mask; role 3, for example, sets the value
    // 8. Values outside the range are dropped, since shifting by a negative count or by 32 or more
    // is undefined.
    uint32_t roles = 0;
    if (frigate->frigateDefinition != nullptr) {
        for (int role : frigate->frigateDefinition->roleTypes) {
            if (role >= 0 && role < FrigateRoleType::Count) roles |= 1u << role;
        }
    }
    using R = FrigateRoleType;
    const auto has = [roles](int role) { return (roles & (1u << role)) != 0; };
    // These roles qualify without a usable attack. The first four need the caller's flag, while a
    // carrier qualifies regardless. A siege frigate that was not asked for falls through and can
    // still qualify by a role in the list below.
    if ((scout && has(R::Scout)) || (antiModule && has(R::AntiModule)) || (antiMine && has(R::AntiMine)) ||
        (siege && has(R::Siege)) || has(R::Carrier)) {
        return true;
    }
    for (int role : {R::Light, R::Lrm, R::AntiFighter, R::Heavy, R::Support, R::Raider, R::Corvette, R::AbilityCreated}) {
        if (has(role)) return IAttacker::HasUsableAttack(ship);
    }
    return false;
}

// The bounds belong to the milder rating: 0.1 is None, 4.0 is still Moderate and 4.1 is Severe.
int GetThreatOfStrengthRatio(float ratio) {
    if (ratio <= 0.1f) return ThreatRating::None;
    return ratio > 4.0f ? ThreatRating::Severe : ThreatRating::Moderate;
}

// NotApplicable differs from None: it marks places where no staging is wanted, namely the
// mission's own target and stars, and FindStagingPlanetOnPath stops there. None means that no
// enemy damage is recorded or that the enemy's strength ratio is at most 0.1.
int RateThreatAtPlanet(const Entity* planet, const Entity* missionTarget, const Entity* player) {
    if (player == nullptr || planet == nullptr || planet == missionTarget || planet->GetIStarPtr() != nullptr) {
        return ThreatRating::NotApplicable;
    }
    ZV_ASSERT_MSG(player->GetIPlayerPtr() != nullptr, u"player->GetIPlayerPtr() != NULL");
    const PlayerOrbitBodyInfo* view = ViewOf(player, planet);
    if (view == nullptr || !view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps()) return ThreatRating::None;
    return GetThreatOfStrengthRatio(
        view->lastDetectedFleetInfoOfEnemyEntities.GetStrengthRatio(view->lastDetectedFleetInfoOfOwnedEntities));
}

// Counts only siege ships and capital ships. Other enemy ships, however strong, do not make a
// planet threatened here, though RateThreatAtPlanet may rate them.
bool IsPlanetThreatened(const Entity* player, const Entity* planet) {
    const PlayerOrbitBodyInfo* view = ViewOf(player, planet);
    return view != nullptr && (!view->attackableEnemySiegeShips.IsEmpty() || !view->enemyCapitalShips.IsEmpty());
}

bool IsThreatenedLastPlanet(const Entity* player, const Entity* planet) {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr || planet == nullptr || planet->GetIPlanetPtr() == nullptr) return false;
    const auto& planets = part->GetEntities().ownedPlanets;
    // The size is tested first, so Begin is read only when there is one element.
    return planets.Size() == 1 && *planets.Begin() == planet && IsPlanetThreatened(player, planet);
}

// Both output lists are appended to, not emptied first. Each entry lands in exactly one of them:
// siege frigates elsewhere go to the others, and so does a null entry.
void CollectSiegeFrigates(const Galaxy::EntityList& ships, const Entity* gravityWell, Galaxy::EntityList& siege,
                          Galaxy::EntityList& others) {
    for (Entity* ship : ships) {
        const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
        const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        (IsSiegeFrigate(ship) && well == gravityWell ? siege : others).PushBack(ship);
    }
}

// A null target means ships anywhere; otherwise only those in orbit at the target are changed.
// Ships in combat keep their range unless evenInCombat is set.
void SetRosterAutoAttackRange(const Galaxy::EntityList& ships, const Entity* target, int range, bool evenInCombat) {
    for (Entity* ship : ships) {
        IAttacker* attacker = ship != nullptr ? ship->GetIAttackerPtr() : nullptr;
        if (attacker == nullptr) continue;
        if (target != nullptr) {
            const IChild* child = ship->GetIChildPtr();
            if (child == nullptr || child->GetOrbitBody() != target) continue;
        }
        if (attacker->IsInCombat() && !evenInCombat) continue;
        attacker->SetAutoAttackRange(range);
    }
}

// Stricter than IsPlanetThreatened: the planet must also be under attack and be the player's
// recorded home.
bool IsThreatenedHomePlanet(const Entity* player, const Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    const IPlayer* owner = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr || owner == nullptr || !part->IsUnderAttack()) return false;
    return owner->GetEntities().homePlanet == planet && IsPlanetThreatened(player, planet);
}

bool IsThreatenedOnlyPlanet(const Entity* player, const Entity* planet) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr && part->IsUnderAttack() && IsThreatenedLastPlanet(player, planet);
}

namespace {

// The player owns one of the planet's modules.
bool OwnsModuleOf(const Entity* planet, int playerIndex) {
    const IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    // Index -1 is turned away before the comparison, so an unset player can match no module.
    if (part == nullptr || part->modules == nullptr || playerIndex == -1) return false;
    for (const Entity* module : part->modules->allModules) {
        if (GetPlayerOwnerIndex(module) == playerIndex) return true;
    }
    return false;
}

// The mission kind an attack of the type clears the way for, or -1.
int ClearedMissionType(int attackType) {
    switch (attackType) {
        case AttackMissionType::ClearOrbitForCaptureResources:
            return MissionType::CaptureResources;
        case AttackMissionType::ClearOrbitForColonize:
            return MissionType::Colonize;
        case AttackMissionType::ClearOrbitForCaptureMinorFaction:
            return MissionType::CaptureMinorFaction;
        default:
            return MissionType::Invalid;
    }
}

}  // namespace

bool IsAttackTargetValid(const Entity* target, const Entity* player, int attackType) {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (target == nullptr || part == nullptr) return false;
    // The letters feed the table below. E and F say whether the target is an enemy's or friendly,
    // N counts attackable enemies there, and M and X tell minor-faction ownership from other
    // ownership. R means the ally request aims at this target, and K that the player already has
    // the mission this attack would clear the way for.
    const bool E = part->GetAlliance().IsEnemy(target);
    const bool F = part->GetAlliance().IsFriendlyToEntity(target);
    const PlayerOrbitBodyInfo* view = ViewOf(player, target);
    const int N = view != nullptr ? view->attackableEnemyChildren.Size() : 0;
    const bool M = IsMinorFactionOwned(target);
    const bool X = IsOwnedByOtherThanMinorFaction(target, part->GetIndex());
    const Entity* requested = part->GetDiplomacyAI().allyRequestManager.mission;
    const IMission* request = requested != nullptr ? requested->GetIMissionPtr() : nullptr;
    const bool R = request != nullptr && request->target == target;
    const int cleared = ClearedMissionType(attackType);
    const bool K = cleared != MissionType::Invalid &&
                   part->GetMissionManagement().FindMission(target, cleared) != nullptr;
    bool valid = false;
    using T = AttackMissionType;
    switch (attackType) {
        case T::AttackPlanet:
            // An enemy target fails only if M holds without X. Any other target passes once
            // enemies are there; without them it must not be friendly, and M again needs X. A
            // neutral target with N = 0 and M false is therefore valid.
            valid = E ? !(M && !X) : (N > 0 || (!F && (!M || X)));
            break;
        case T::DefendPlanet:
            // A friendly planet needs enemies present, so N = 0 with F fails. A planet that is not
            // friendly but holds one of the player's modules is valid even with N = 0.
            valid = !E && target->GetIPlanetPtr() != nullptr && (F || OwnsModuleOf(target, part->GetIndex())) &&
                    !(N == 0 && F);
            break;
        case T::ClearOrbit:
            valid = N > 0 && (!M || X);
            break;
        case T::ClearOrbitForCaptureResources:
            valid = E ? N > 0 : (K && N > 0);
            break;
        case T::ClearOrbitForColonize:
            // K alone is enough for a target that is not friendly, even with N = 0; a friendly one
            // needs enemies present.
            valid = !E && (K || F) && !(N == 0 && F);
            break;
        case T::AllyRequestAttackPlanet:
            // An enemy target depends on the ally's request, while another target needs only
            // enemies present and no friendly owner.
            valid = E ? R : (!F && N > 0);
            break;
        case T::AllyRequestDefendPlanet:
            valid = !E && R;
            break;
        case T::ClearOrbitForCaptureMinorFaction:
            valid = E ? (N > 0 && X) : (K && N > 0 && X);
            break;
        default:
            valid = false;
            break;
    }
    // Reachability is asked only when the rule of the type already holds.
    return valid && IsAttackTargetReachable(player, target);
}

// Returns the last planet before the first one that is NotApplicable or Severe; Moderate does not
// stop the walk. Ratings of None, Moderate, Severe give the second planet. An empty path, or one
// blocked at its first planet, gives null.
Entity* FindStagingPlanetOnPath(const Galaxy::EntityList& path, const Entity* missionTarget, const Entity* player) {
    Entity* previous = nullptr;
    for (Entity* planet : path) {
        const int threat = RateThreatAtPlanet(planet, missionTarget, player);
        if (threat == ThreatRating::NotApplicable || threat == ThreatRating::Severe) return previous;
        previous = planet;
    }
    return previous;
}

// Does nothing once staging is set, so several calls with looser conditions can follow one
// another. The planet found is put at the front of the caller's path and the walk is repeated. If
// that walk fails, staging stays null but the path keeps the added planet.
void TryAlternativeStagingPath(Entity*& staging, const Entity* player, const Entity* target, Galaxy::EntityList& path,
                               bool includeAllied, bool acceptModerate) {
    if (staging != nullptr) return;
    Entity* planet = FindAlternativeStagingPlanet(player, target, path, includeAllied, acceptModerate);
    if (planet == nullptr) return;
    path.PushFront(planet);
    staging = FindStagingPlanetOnPath(path, target, player);
}

namespace {

Entity* GravityWellOf(const Entity* ship) {
    const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
    return child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
}

}  // namespace

// A group of none or one counts as formed. For more, each ship's fleet must be led by a member of
// the group, so a fleet led from outside does not count.
bool IsOwnFleet(const Galaxy::EntityList& group) {
    if (group.Size() < 2) return true;
    for (const Entity* ship : group) {
        const IFleetMember* member = ship->GetIFleetMemberPtr();
        const Entity* fleet = member != nullptr ? member->GetFleet() : nullptr;
        if (fleet == nullptr) return false;
        const IFleet* part = fleet->GetIFleetPtr();
        if (part == nullptr || !group.Contains(part->GetLeader())) return false;
    }
    // The loop alone would accept two fleets that are both led from within the group; this
    // requires a single one.
    return IFleet::AreAllInOneFleet(group);
}

// Works in two passes: first it checks whether the ships of each gravity well already form their
// own fleet, then, if any group does not, it creates a fleet at every well. Ships at different
// wells are not joined, and ships without a well are left alone.
void FormUpShips(const Galaxy::EntityList& ships) {
    // Each ship's well, asked once (forming fleets moves no ship).
    std::vector<Entity*> shipWells;
    shipWells.reserve(static_cast<size_t>(ships.Size()));
    for (Entity* ship : ships) shipWells.push_back(GravityWellOf(ship));
    // The wells in the order their first ship appears, each with its ships in list order.
    Galaxy::EntityList wells;
    for (Entity* well : shipWells) {
        if (well != nullptr && !wells.Contains(well)) wells.PushBack(well);
    }
    // Matches ships to wells by position, so shipWells must stay in step with the ships list.
    const auto groupAt = [&](Galaxy::EntityList& group, const Entity* well) {
        size_t i = 0;
        for (Entity* ship : ships) {
            if (shipWells[i++] == well) group.PushBack(ship);
        }
    };
    bool formed = true;
    for (Entity* well : wells) {
        Galaxy::EntityList group;
        groupAt(group, well);
        formed = formed && IsOwnFleet(group);
    }
    // Repeated calls leave fleets alone once every group is formed. One unformed group, however,
    // makes the loop below regroup all wells, including those already in order.
    if (formed) return;
    for (Entity* well : wells) {
        Galaxy::EntityList group;
        groupAt(group, well);
        IFleet::CreateFleetAtOrbitBody(well, group);
    }
}

}  // namespace Zorv
