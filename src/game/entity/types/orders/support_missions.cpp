/*
 * Finds a ship for a support mission, judges its way to the target and reacts to danger on that
 * way. FindShip puts a ship on the roster, and the later steps work on the first roster member:
 * ProcessPathOfFirstShip walks the bodies from FindPath and requests attack missions or finishes
 * the mission, while HandleNoSafePath retreats or halts the ship. Threats and owners are read from
 * what a player last detected, not from the real state of a body. The virtual methods supply what
 * differs between the mission kinds.
 */
#include "game/entity/types/orders/support_missions.h"

#include "engine/debug/assert.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/galaxy/path_finder.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

namespace {

// One copy serves the whole process, so installed services stay until SetAttackClearingServices is
// called again; a default-constructed value brings the real functions back.
AttackClearingServices g_AttackClearing;

IOrder* OrderOf(Entity* ship) { return ship != nullptr ? ship->GetIOrderPtr() : nullptr; }

}  // namespace

void SetAttackClearingServices(const AttackClearingServices& services) { g_AttackClearing = services; }
const AttackClearingServices& GetAttackClearingServices() { return g_AttackClearing; }

const IMissionSupportShipKind* GetSupportShipKind(const Entity* mission) {
    Entity* entity = const_cast<Entity*>(mission);
    const IMission* part = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
    if (part == nullptr) return nullptr;
    // The mission type decides which part is asked for, so an entity that lacks the part matching
    // its type also gives null.
    switch (part->GetMissionType()) {
        case MissionType::Colonize: return entity->GetIMissionColonizePtr();
        case MissionType::BuildStarBase: return entity->GetIMissionBuildStarBasePtr();
        case MissionType::BuildMines: return entity->GetIMissionBuildMinesPtr();
        case MissionType::CaptureResources: return entity->GetIMissionCaptureResourcesPtr();
        case MissionType::CaptureMinorFaction: return entity->GetIMissionCaptureMinorFactionPtr();
        default: return nullptr;
    }
}

IPlayer* SupportShipMission::GetOwnerPlayer() const {
    // -1 means no owner and is ruled out before the player is looked up.
    if (playerOwnerIndex == -1) return nullptr;
    Entity* player = GetPlayerOwner();
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

const PlayerOrbitBodyInfo* SupportShipMission::GetOwnersView(const Entity* orbitBody) const {
    if (orbitBody == nullptr || playerOwnerIndex == -1) return nullptr;
    const IOrbitBody* body = orbitBody->GetIOrbitBodyPtr();
    const Entity* player = GetPlayerOwner();
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

bool SupportShipMission::ShowsEnemyThreat(const Entity* orbitBody, bool withMines) const {
    const PlayerOrbitBodyInfo* view = GetOwnersView(orbitBody);
    // Without a view nothing is known of the body, and the unknown counts as no threat.
    if (view == nullptr) return false;
    const FleetInfo& enemy = view->lastDetectedFleetInfoOfEnemyEntities;
    return enemy.HasAnyDps() || (withMines && enemy.HasMines());
}

void SupportShipMission::OnMissionFinish() {
    // The ship is reached through the roster, so its orders must be cleared before ClearRoster
    // empties it.
    if (IOrder* order = OrderOf(GetFirstShip())) order->ClearOrders(0, true);
    ClearRoster();
}

void SupportShipMission::FindPath(const Entity* ship, bool avoidEnemyPlanets, Galaxy::EntityList& path) const {
    // Emptied before the checks, so that an early return gives no way instead of the result of an
    // earlier search.
    path.Clear();
    Galaxy* galaxy = GetGalaxy();
    if (galaxy == nullptr || ship == nullptr || target == nullptr) return;
    // A ship between wells, in the middle of a jump, has no well to search from: no way yet.
    const IChild* at = ship->GetIChildPtr();
    if (at == nullptr || at->GetParentOfKind(ParentKind::OrbitBody, true) == nullptr) return;
    PathFinder::Params params(const_cast<Entity*>(ship), target);
    params.costType = 2;
    params.usePhaseGates = true;
    params.useTravelledWormHoles = true;
    params.failIfUnexplored = true;
    params.failIfStarTravelResearchNeeded = true;
    params.failIfStarbaseCannotReach = true;
    params.failIfAssemblyStateRetreatPlanetFound = false;
    params.failIfTradePortNotFound = false;
    params.reportFailure = false;
    // The two flags go together: refusing enemy planets alone would leave no way at all where each
    // route passes one.
    params.failIfEnemyPlanetFound = avoidEnemyPlanets;
    params.retryWithoutEnemyPlanetTest = avoidEnemyPlanets;
    // The result code is not used: an empty list is no way.
    galaxy->GetPathFinder().FindPath(&path, params);
}

bool SupportShipMission::HasSafePathOf(const Entity* ship) const {
    const IMissionSupportShipKind& kind = GetSupportKind();
    return !kind.IsPathThreatened(ship, false) || !kind.IsPathThreatened(ship, true);
}

void SupportShipMission::FindShip() {
    IPlayer* owner = GetOwnerPlayer();
    if (owner == nullptr) return;
    const EntityDefNameList* abilities = GetNeededAbilities();
    Galaxy::EntityList candidates;
    // First pass: collect candidates from the frigates. Distance and the ability to move are left
    // to the second loop, which also covers the capital ships.
    for (Entity* ship : owner->GetEntities().ownedFrigates) {
        if (!IsFrigateWithRole(ship, GetFrigateRole())) continue;
        if (abilities != nullptr && !AbilityDefNameEntitySystemHelper::FindEntityAbility(*abilities, ship).IsValid()) continue;
        bool candidate = IsShipAvailable(ship, false, false, false, false);
        if (!candidate) {
            // A ship a same-kind mission cannot use safely is taken over when this one can.
            const Entity* other = GetRosterMission(ship);
            const IMission* otherMission = other != nullptr ? const_cast<Entity*>(other)->GetIMissionPtr() : nullptr;
            const IMissionSupportShipKind* otherKind = GetSupportShipKind(other);
            // The ship changes missions only if this way is safe and the other mission's is not.
            // When both are safe or both threatened it stays where it is, which keeps two missions
            // from taking it from each other in turn.
            candidate = otherMission != nullptr && other != this && otherMission->GetMissionType() == GetMissionType() &&
                        otherKind != nullptr && HasSafePathOf(ship) && !otherKind->HasSafePath(ship);
        }
        if (candidate) candidates.PushBack(ship);
    }
    // Added after the frigates, so with the strict comparison below a frigate at distance 500 wins
    // over a capital ship at 500.
    AddCapitalShipCandidates(candidates);
    Entity* best = nullptr;
    float bestDistance = 0.0f;
    for (Entity* ship : candidates) {
        const IMove* mover = ship->GetIMovePtr();
        if (mover == nullptr || mover->CheckMoveToTarget(target, false, true) != 0) continue;
        const float distance = GetDistanceBetweenEntities(target, ship, true);
        // The null test lets the first ship that can move in at whatever distance; the starting 0
        // of bestDistance is never compared.
        if (best == nullptr || distance < bestDistance) {
            best = ship;
            bestDistance = distance;
        }
    }
    if (best != nullptr) AssignToRoster(best);
    ZV_ASSERT_MSG(roster.Size() <= 1, u"GetRoster().Size() <= 1");
}

bool SupportShipMission::IsDangerAtWell(const Entity* ship, const Entity* well) const {
    // The qualified name is needed because the member GetPlayerOwner hides the free function. The
    // danger is judged by what the ship's owner has detected.
    const Entity* shipOwner = ::Zorv::GetPlayerOwner(ship);
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const PlayerOrbitBodyInfo* view = body != nullptr && shipOwner != nullptr ? body->GetPlayerOrbitBodyInfo(shipOwner) : nullptr;
    return view != nullptr && view->lastDetectedFleetInfoOfEnemyEntities.HasAnyDps();
}

void SupportShipMission::HandleNoSafePath() {
    Entity* ship = GetFirstShip();
    if (ship == nullptr) return;
    Entity* well = GetShipGravityWell(ship);
    if (well != nullptr && WaitsAtTargetWithoutSafePath() && well == target) return;
    IOrder* order = ship->GetIOrderPtr();
    // A ship in the middle of a jump has no well and gets no new orders here, but the roster
    // release at the end still applies to it.
    if (well != nullptr && ::Zorv::GetPlayerOwner(ship) != nullptr && order != nullptr) {
        if (IsDangerAtWell(ship, well)) {
            const IOrder::OrderSegment* last = order->GetLastOrderSegmentWithTarget();
            // Retreats only if its last targeted order ends in this dangerous well; a ship whose
            // last order already leads out is left to go.
            if (last != nullptr && GetShipGravityWell(last->m_target) == well) order->PushRetreatOrder();
        } else {
            const IOrder::OrderSegment* first = order->GetFirstOrderSegment();
            const Entity* firstTarget = first != nullptr ? first->m_target : nullptr;
            // This well is calm, so a ship about to leave it for another one is stopped and waits
            // here.
            if (firstTarget != nullptr && firstTarget->GetIChildPtr() != nullptr && GetShipGravityWell(firstTarget) != well) {
                order->ClearOrders(0, true);
            }
        }
    }
    if (ReleasesCapitalShipsWithoutSafePath() && (ship->GetICapitalShipPtr() != nullptr || ship->GetITitanPtr() != nullptr)) {
        ClearRoster();
    }
}

// Returns true only for a body that blocks the way. Stars, bodies not worth attacking and bodies
// without a known owner give false, the last of these after an attack mission has been requested
// or updated.
bool SupportShipMission::ProcessOrbitOnPath(Entity* body) {
    if (body == nullptr || body->GetIStarPtr() != nullptr) return false;
    IPlayer* owner = GetOwnerPlayer();
    Entity* ownerEntity = owner != nullptr ? owner->GetEntity() : nullptr;
    const int attackType = GetClearingAttackType();
    const AttackClearingServices& services = GetAttackClearingServices();
    if (owner == nullptr) return false;
    const bool valid = services.isAttackTargetValid != nullptr ? services.isAttackTargetValid(body, ownerEntity, attackType)
                                                               : IsAttackTargetValid(body, ownerEntity, attackType);
    if (!valid) return false;
    const PlayerOrbitBodyInfo* view = GetOwnersView(body);
    // No view and a view without a detected owner both become -1 and take the attack mission
    // branch below.
    const int knownOwner = view != nullptr ? view->lastDetectedPlayerOwnerIndex : -1;
    if (knownOwner != -1) {
        // A kind that accepts an unfriendly target passes it here; no attack mission is requested
        // for it either.
        if (body == target && !TargetBlocksAsUnfriendly()) return false;
        return !owner->GetAlliance().IsFriendlyToPlayer(knownOwner);
    }
    MissionManagement& missions = owner->GetMissionManagement();
    Entity* existing = missions.FindMission(body, MissionType::AttackPlanet);
    // A new mission keeps the priority it was created with; the values below are set only when a
    // later call finds it.
    if (existing == nullptr) {
        if (services.createAttackMission != nullptr) {
            services.createAttackMission(*owner, body, attackType, owner->GetIndex(), false);
        } else {
            missions.CreateMission(body, attackType, owner->GetIndex(), false, owner->GetSensorInfo().starWithMostShips);
        }
        return false;
    }
    IMission* mission = existing->GetIMissionPtr();
    if (IMissionAttackPlanet* attack = existing->GetIMissionAttackPlanetPtr()) attack->m_attackType = attackType;
    const IPlanet* planet = body->GetIPlanetPtr();
    const IChild* child = body->GetIChildPtr();
    const Entity* star = child != nullptr ? child->GetStar() : nullptr;
    // The victory planet is tested first: at the star with most ships it still gets 22, not 13. A
    // body without a star gets 12.
    if (planet != nullptr && planet->isOccupationVictoryPlanet) {
        mission->priority = 22.0f;
    } else if (star != nullptr && star == owner->GetSensorInfo().starWithMostShips) {
        mission->priority = 13.0f;
    } else {
        mission->priority = 12.0f;
    }
    return false;
}

void SupportShipMission::ProcessPathOfFirstShip() {
    Entity* ship = GetFirstShip();
    if (ship == nullptr || target == nullptr) return;
    Galaxy::EntityList path;
    FindPath(ship, false, path);
    for (Entity* body : path) {
        // Bodies before the blocking one have already had their requests made. With an unclaimed
        // A, a hostile B and then C, A gets its attack mission, B finishes this one and C is not
        // looked at.
        if (ProcessOrbitOnPath(body)) {
            Finish();
            return;
        }
    }
    const IChild* child = ship->GetIChildPtr();
    Entity* here = child != nullptr ? child->GetOrbitBody() : nullptr;
    // The result is ignored: the ship is already here, so the call serves only to request the
    // attack mission. This step also runs when the path is empty.
    if (here != nullptr && here != target) ProcessOrbitOnPath(here);
}

void SupportShipMission::MoveToTarget(Entity* ship, Entity* target) {
    IOrder* order = OrderOf(ship);
    // Without the last-order test, repeated calls would stack up the same move order.
    if (order == nullptr || target == nullptr || order->GetLastOrderTarget() == target) return;
    const IMove* mover = ship->GetIMovePtr();
    order->PushMoveToleranceOrder(target, true, 0, false, mover != nullptr ? mover->GetArrivalDistance(target) : 0.0f);
}

}  // namespace Zorv
