#include "game/entity/interfaces/orders/mission_operations.h"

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
#include "game/entity/support/entity_enums.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

namespace {

const PlayerOrbitBodyInfo* ViewOf(const Entity* player, const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

}  // namespace

bool IsShipUsableForAttack(const Entity* ship, bool siege, bool scout, bool antiModule, bool antiMine) {
    const IAttacker* attacker = ship != nullptr ? ship->GetIAttackerPtr() : nullptr;
    if (attacker == nullptr || !attacker->CanMoveToAttack()) return false;
    const Entity* ownerEntity = GetPlayerOwner(ship);
    const IPlayer* owner = ownerEntity != nullptr ? ownerEntity->GetIPlayerPtr() : nullptr;
    if (owner != nullptr && owner->GetEntities().m_pFlagship == ship) return false;
    if (ship->GetICapitalShipPtr() != nullptr || ship->GetITitanPtr() != nullptr) return IAttacker::HasUsableAttack(ship);
    if (ship->GetIFrigatePtr() == nullptr) return false;
    const ICargoShip* cargo = ship->GetICargoShipPtr();
    if (cargo != nullptr && cargo->cargoType != -1) return false;
    using R = FrigateRoleType;
    if ((scout && IsFrigateWithRole(ship, R::Scout)) || (antiModule && IsFrigateWithRole(ship, R::AntiModule)) ||
        (antiMine && IsFrigateWithRole(ship, R::AntiMine)) || (siege && IsFrigateWithRole(ship, R::Siege)) ||
        IsFrigateWithRole(ship, R::Carrier)) {
        return true;
    }
    for (int role : {R::Light, R::Lrm, R::AntiFighter, R::Heavy, R::Support, R::Raider, R::Corvette, R::AbilityCreated}) {
        if (IsFrigateWithRole(ship, role)) return IAttacker::HasUsableAttack(ship);
    }
    return false;
}

int GetThreatOfStrengthRatio(float ratio) {
    if (ratio <= 0.1f) return ThreatRating::None;
    return ratio > 4.0f ? ThreatRating::Severe : ThreatRating::Moderate;
}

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

bool IsPlanetThreatened(const Entity* player, const Entity* planet) {
    const PlayerOrbitBodyInfo* view = ViewOf(player, planet);
    return view != nullptr && (!view->attackableEnemySiegeShips.IsEmpty() || !view->enemyCapitalShips.IsEmpty());
}

bool IsThreatenedLastPlanet(const Entity* player, const Entity* planet) {
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    if (part == nullptr || planet == nullptr || planet->GetIPlanetPtr() == nullptr) return false;
    const auto& planets = part->GetEntities().ownedPlanets;
    return planets.Size() == 1 && *planets.Begin() == planet && IsPlanetThreatened(player, planet);
}

void CollectSiegeFrigates(const Galaxy::EntityList& ships, const Entity* gravityWell, Galaxy::EntityList& siege,
                          Galaxy::EntityList& others) {
    for (Entity* ship : ships) {
        const IChild* child = ship != nullptr ? ship->GetIChildPtr() : nullptr;
        const Entity* well = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
        (IsSiegeFrigate(ship) && well == gravityWell ? siege : others).PushBack(ship);
    }
}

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

}  // namespace Zorv
