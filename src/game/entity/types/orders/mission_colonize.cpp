/*
 * Picks one ship that can colonize, guards its way and gives it a colonize-ability order on the
 * target planet. A step tests the target, fills an empty roster, lets the base class work on the
 * path, and only then looks up the ability and pushes the order. Colony capital ships offer
 * themselves through AddCapitalShipCandidates, which applies stricter tests than the frigate role.
 * Both places find the ability through FindRegistryAbility, so they agree on what counts as
 * colonizing.
 */
#include "game/entity/types/orders/mission_colonize.h"

#include "engine/debug/assert.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Ratio of allied to own strength above which a computer player leaves the planet to its allies:
// 130 against 100 is 1.3 and too much, 120 against 100 is 1.2 and still accepted.
constexpr float kAlliedAdvantageThreshold = 1.25f;
// The largest finite float. UpdateMission passes it for all three coordinates of the ability
// order, a value far outside any real offset.
constexpr float kNoOffset = 3.4028235e38f;

const Entity* PlayerOfIndex(const Entity* target, int playerIndex) {
    const Galaxy* galaxy = target != nullptr ? target->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr && playerIndex != -1 ? players->GetPlayer(playerIndex) : nullptr;
}

}  // namespace

// The list is chosen by a pointer to member, so one function serves any ability list of the
// registry, as with &AbilityDefNameEntitySystemHelper::colonizeAbilityDefNames below. Callers must
// test the result with IsValid.
EntityDefName FindRegistryAbility(const EntityDefNameList AbilityDefNameEntitySystemHelper::*list, const Entity* entity) {
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return EntityDefName();
    return AbilityDefNameEntitySystemHelper::FindEntityAbility(registry->GetAbilityDefNames().*list, entity);
}

Mission_Colonize::Mission_Colonize(const Mission_ColonizeDef* def) : SupportShipMission(def) {}

int Mission_Colonize::GetFrigateRole() const { return FrigateRoleType::Colony; }

bool Mission_Colonize::IsValidTarget(const Entity* target, int playerIndex) {
    if (target == nullptr) return false;
    const IPlanet* planet = const_cast<Entity*>(target)->GetIPlanetPtr();
    if (planet == nullptr) return false;
    const Entity* player = PlayerOfIndex(target, playerIndex);
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    const PlayerOrbitBodyInfo* view = body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
    if (view == nullptr || !view->isExplored) return false;
    const bool valid = planet->CanColonize(playerIndex, true) == ColonizeStatus::Ok;
    // The player cannot be null here, because without one there would be no view.
    const IPlayer* part = const_cast<Entity*>(player)->GetIPlayerPtr();
    // This extra test is for computer players; a human may colonize next to strong allies. Without
    // allied damage in view the comparison is skipped and the plain answer stands.
    if (part != nullptr && part->IsPlayerAIControlActive() && valid && view->lastDetectedFleetInfoOfAlliedEntities.HasAnyDps()) {
        return !view->lastDetectedFleetInfoOfAlliedEntities.IsStrongerThan(view->lastDetectedFleetInfoOfOwnedEntities,
                                                                           kAlliedAdvantageThreshold);
    }
    return valid;
}

bool Mission_Colonize::IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const {
    if (ship == nullptr || target == nullptr) return false;
    Galaxy::EntityList path;
    FindPath(ship, avoidEnemyPlanets, path);
    for (const Entity* body : path) {
        // The false leaves mines out of the test, unlike in the capture missions, so a mined well
        // without enemy damage does not block the way.
        if (body->GetIStarPtr() == nullptr && ShowsEnemyThreat(body, false)) return true;
    }
    return false;
}

void Mission_Colonize::AddCapitalShipCandidates(Galaxy::EntityList& candidates) const {
    const IPlayer* owner = GetOwnerPlayer();
    if (owner == nullptr) return;
    for (Entity* ship : owner->GetEntities().ownedCapitalShips) {
        const ICapitalShip* capital = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
        const ICapitalShipDefinition* def = capital != nullptr ? capital->GetCapitalShipDefinition() : nullptr;
        if (def == nullptr || def->roleType != CapitalShipRoleType::COLONY) continue;
        if (!IsShipAvailable(ship, false, false, false, false)) continue;
        const EntityDefName ability = FindRegistryAbility(&AbilityDefNameEntitySystemHelper::colonizeAbilityDefNames, ship);
        if (!ability.IsValid()) continue;
        const IAbilityContainer* abilities = ship->GetIAbilityContainerPtr();
        Entity* abilityEntity = abilities != nullptr ? abilities->GetAbilityByDefName(ability) : nullptr;
        const IAbility* part = abilityEntity != nullptr ? abilityEntity->GetIAbilityPtr() : nullptr;
        // Having the ability is not enough: a level below 0 rules the ship out, while level 0
        // passes.
        if (part == nullptr || part->GetLevel(UISimulationContext::Simulation) < 0) continue;
        // A colonizing capital ship goes only while its way is safe.
        if (!HasSafePathOf(ship)) continue;
        candidates.PushBack(ship);
    }
}

void Mission_Colonize::UpdateMission(float) {
    if (!IsValidTarget(target, playerOwnerIndex)) {
        Finish();
        return;
    }
    if (roster.IsEmpty()) FindShip();
    // FindShip may come back with nothing; the mission then stays open and searches again in the
    // next step.
    if (roster.IsEmpty()) return;
    ProcessPathOfFirstShip();
    if (IsDone()) return;
    Entity* ship = GetFirstShip();
    if (!HasSafePathOf(ship)) {
        HandleNoSafePath();
        return;
    }
    const EntityDefName ability = FindRegistryAbility(&AbilityDefNameEntitySystemHelper::colonizeAbilityDefNames, ship);
    ZV_ASSERT_MSG(ability.IsValid(), u"colonizeAbility.IsValid()");
    // Dropping the ship empties the roster, so the next step looks for another one instead of
    // stopping at this ship again.
    if (!ability.IsValid()) {
        ClearRoster();
        return;
    }
    IOrder* order = ship->GetIOrderPtr();
    // The order is pushed only while the ship is not already using this ability; otherwise it
    // would be given anew in every step. It names the planet as its target, so no separate move
    // order is given here.
    if (order != nullptr && !IsSameDefName(order->GetCurrentAbilityDefName(), ability)) {
        order->PushUseTargetAbilityOrder(ability, target, Vector3(kNoOffset, kNoOffset, kNoOffset), true, 0);
    }
}

}  // namespace Zorv
