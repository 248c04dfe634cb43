/*
 * Runs two build missions, one that has a constructor ship create a starbase at a planet and one
 * that brings a mine layer there, on top of a few threat and reachability checks they share. Each
 * UpdateMission is a step that can be repeated: it finishes the mission when research, target or
 * reachability no longer fits, finds a ship if the roster is empty, tests the path, and then
 * either moves the ship or lets it work. State carries over between steps in the roster and in the
 * ship's own orders, so a step that cannot act simply returns and a later one tries again.
 */
#include "game/entity/types/orders/mission_build_star_base.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/ai/build_planet_modules_ai.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_colonize.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_setup.h"

namespace Zorv {

namespace {

// Gives null for a null entity as well as for one without an orbit body part, so callers need a
// single test.
const IOrbitBodyDefinition* BodyDefinition(const Entity* orbitBody) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr ? body->GetDefinition() : nullptr;
}

// The cast is there only to call GetIPlayerPtr; the result is handed out as const again.
const IPlayer* PlayerPart(const Entity* player) {
    return player != nullptr ? const_cast<Entity*>(player)->GetIPlayerPtr() : nullptr;
}

EntityDefName StarBaseAbilityOf(const Entity* ship) {
    return FindRegistryAbility(&AbilityDefNameEntitySystemHelper::createStarBaseAbilityDefNames, ship);
}

}  // namespace

// ---- What both build missions share ----

bool BuildStructureMission::IsOrbitBodyThreatening(const Entity* orbitBody) const {
    // Stars and the target itself never count as threatening, so enemies at the destination do not
    // by themselves make a path to it threatened.
    if (orbitBody == nullptr || orbitBody->GetIStarPtr() != nullptr || orbitBody == target) return false;
    return ShowsEnemyThreat(orbitBody, true);
}

// One threatening body on the path is enough. An empty path gives false, as do a null ship or
// target, so false does not prove that a route exists.
bool BuildStructureMission::IsBuildPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const {
    if (ship == nullptr || target == nullptr) return false;
    Galaxy::EntityList path;
    FindPath(ship, avoidEnemyPlanets, path);
    for (const Entity* body : path) {
        if (IsOrbitBodyThreatening(body)) return true;
    }
    return false;
}

// The ship plays no part: the answer depends on the well alone.
bool BuildStructureMission::IsDangerAtWell(const Entity*, const Entity* well) const { return IsOrbitBodyThreatening(well); }

// Only whether a planet can be reached matters here; the list is scratch space and is dropped. A
// mission without an owner index gets false, which makes both UpdateMission methods finish.
bool BuildStructureMission::CanReachAttackablePlanetFromTarget() const {
    Galaxy::EntityList planets;
    return playerOwnerIndex != -1 && CanReachAttackablePlanet(planets, target, playerOwnerIndex);
}

// ---- Build a starbase ----

Mission_BuildStarBase::Mission_BuildStarBase(const Mission_BuildStarBaseDef* def) : BuildStructureMission(def) {}

int Mission_BuildStarBase::GetFrigateRole() const { return FrigateRoleType::StarBaseConstructor; }

const EntityDefNameList* Mission_BuildStarBase::GetNeededAbilities() const {
    // Without a registry no ship has a CreateStarBase ability: the empty list admits none.
    static const EntityDefNameList kNone;
    const EntitySystem* registry = GetGameEntitySystem();
    return registry != nullptr ? &registry->GetAbilityDefNames().createStarBaseAbilityDefNames : &kNone;
}

// The count comes from the player's own view of the planet, which must be explored. The limit is
// exclusive: with a maximum of 2, one owned starbase still leaves the target valid and two do not.
// UpdateMission repeats this test, so reaching the limit ends the mission.
bool Mission_BuildStarBase::IsValidTarget(const Entity* target, int playerIndex) {
    const IOrbitBodyDefinition* def = BodyDefinition(target);
    if (def == nullptr) return false;
    const PlayerOrbitBodyInfo* view = FindPlayerView(target, FindPlayerOfIndex(target, playerIndex));
    if (view == nullptr || !view->isExplored) return false;
    return view->ownedStarBases.Size() < def->maxStarBaseCountPerPlayer;
}

// Reads the range from the registry's dummy ability entity for the owner, at that ability's level.
// A ship without the ability, or an ability that cannot be looked up, gives kDefaultBuildRange,
// while a negative level gives 0.
float Mission_BuildStarBase::GetBuildAbilityRange(const Entity* ship) const {
    const EntityDefName name = StarBaseAbilityOf(ship);
    ZV_ASSERT_MSG(name.IsValid(), u"buildStarBaseAbility.IsValid()");
    if (!name.IsValid()) return kDefaultBuildRange;
    const EntitySystem* registry = GetGameEntitySystem();
    Entity* ability = registry != nullptr ? registry->GetDummyEntity(name, playerOwnerIndex) : nullptr;
    const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
    const IAbilityDef* def = part != nullptr ? part->GetAbilityDef() : nullptr;
    ZV_ASSERT_MSG(def != nullptr && def->m_buffApplyAction.buffInstantActionType == BuffInstantActionType::CreateStarBase,
                  u"abilityRef->GetIAbilityPtr()->GetDef()->m_buffApplyAction.buffInstantActionType == "
                  u"BuffInstantActionType::CreateStarBase");
    if (def == nullptr) return kDefaultBuildRange;
    const int level = part->GetLevel(UISimulationContext::Simulation);
    return level < 0 ? 0.0f : def->m_buffApplyAction.range.GetValue(level);
}

// At an enemy's planet the ship builds where it stands; elsewhere a spot is searched for around
// the planet. On false the offset is left unwritten, so the caller must not use it.
bool Mission_BuildStarBase::ChooseBuildPosition(Vector3& offset) const {
    const Entity* ship = GetFirstShip();
    const IPlayer* owner = GetOwnerPlayer();
    GalaxyPosition position;
    if (owner != nullptr && owner->GetAlliance().IsEnemy(target)) {
        const ISpatial* spatial = ship != nullptr ? ship->GetISpatialPtr() : nullptr;
        if (spatial != nullptr) position = spatial->basis.Pos;
    } else {
        const IOrbitBody* body = target != nullptr ? target->GetIOrbitBodyPtr() : nullptr;
        const ISpatial* spatial = target != nullptr ? target->GetISpatialPtr() : nullptr;
        if (body == nullptr || spatial == nullptr || g_Core == nullptr) return false;
        RandomStream& stream = g_Core->GetRandomStream(0);
        const float range = GetBuildAbilityRange(ship);
        const float margin = stream.GetRandomFloat(0.0f, kMaxExitMargin);
        const float minDistance = spatial->radius;
        // The max keeps the outer limit from falling below the planet's radius. With an exit
        // radius of 20000, a margin of 100 and a planet radius of 3000, the search runs from 3000
        // to 19900.
        const float maxDistance = std::max(minDistance, body->GetHyperspaceExitRadius() - margin);
        // This position is only a hint for the search below; the spot used is the one
        // FindPlacement writes.
        const GalaxyPosition hint = BuildPlanetModulesAI::FindModulePosition(
            PlanetModuleRoleType::WEAPONDEFENSE, target, owner != nullptr ? owner->GetEntity() : nullptr, minDistance,
            maxDistance, false);
        // No free spot: no order aimed at the galaxy's zero position; the next step tries again.
        if (!body->FindPlacement(position, stream, minDistance, maxDistance, 2.0f * range, 4.0f * range, hint, range)) {
            return false;
        }
    }
    // The offset is relative to the target, which fits the order in UpdateMission: it is pushed
    // only when the ship's well is the target.
    offset = GetVectorFromEntityToPosition(target, position);
    return true;
}

// Tests again, on each step at the target, whether the spot of a running ability order is still
// clear, since it may have been taken since the order was given. The ship and the target must not
// be null.
void Mission_BuildStarBase::CheckBuildSpot(Entity* ship) {
    IOrder* order = ship->GetIOrderPtr();
    if (order == nullptr || order->GetCurrentOrderType() != OrderType::USETARGETABILITY) return;
    const IOrder::SegmentList& segments = order->GetSegments();
    const IOrder::OrderSegment* last = nullptr;
    // Walks the whole list to end on the final segment, whose destination is the build spot; an
    // empty list leaves null.
    for (const IOrder::OrderSegment& segment : segments) last = &segment;
    ZV_ASSERT_MSG(last != nullptr, u"orderSegment != 0");
    const IOrbitBody* body = target->GetIOrbitBodyPtr();
    if (last != nullptr && body != nullptr) {
        const GalaxyPosition spot = last->GetMoveSegment(last->m_target).GetDestinationPosition(false);
        if (body->IsPlacementClear(spot, ship, true, GetBuildAbilityRange(ship))) return;
    }
    // Reached when the spot is blocked, and also when there is no segment or orbit body to check
    // it with. Dropping the orders lets a new spot be chosen.
    order->ClearOrders(0, true);
}

void Mission_BuildStarBase::UpdateMission(float) {
    if (!IsDone()) {
        const IPlayer* owner = GetOwnerPlayer();
        // A mission without an owner counts as researched here, whereas the mine mission finishes
        // in that case.
        const bool researched = owner == nullptr || owner->GetBuildResearchAI().IsStarBaseResearchComplete();
        if (!researched || !IsValidTarget(target, playerOwnerIndex)) Finish();
    }
    if (!IsDone() && !CanReachAttackablePlanetFromTarget()) Finish();
    if (IsDone()) return;
    if (roster.IsEmpty()) FindShip();
    // FindShip may leave the roster empty or end the mission, so both are tested again before the
    // first ship is used.
    if (roster.IsEmpty() || IsDone()) return;
    Entity* ship = GetFirstShip();
    if (!HasSafePathOf(ship)) {
        HandleNoSafePath();
        return;
    }
    Entity* well = GetShipGravityWell(ship);
    if (well != target) {
        MoveToTarget(ship, target);
        return;
    }
    CheckBuildSpot(ship);
    IOrder* order = ship->GetIOrderPtr();
    // A running ability order is left alone; without this return each step would draw another
    // random spot for a ship already on its way to build.
    if (order == nullptr || order->GetCurrentOrderType() == OrderType::USETARGETABILITY) return;
    Vector3 offset;
    const bool placed = ChooseBuildPosition(offset);
    const EntityDefName name = StarBaseAbilityOf(ship);
    ZV_ASSERT_MSG(name.IsValid(), u"buildStarBaseAbility.IsValid()");
    if (!name.IsValid()) {
        // A ship without the ability is no use to the mission; with the roster emptied, the next
        // step looks for another.
        ClearRoster();
        return;
    }
    // Without a spot nothing is pushed and the next step searches again. The name comparison
    // avoids giving the same ability order twice.
    if (placed && !IsSameDefName(order->GetCurrentAbilityDefName(), name)) {
        order->PushUseTargetAbilityOrder(name, well, offset, true, 0);
    }
}

// ---- Build mines ----

Mission_BuildMines::Mission_BuildMines(const Mission_BuildMinesDef* def) : BuildStructureMission(def) {}

int Mission_BuildMines::GetFrigateRole() const { return FrigateRoleType::MineLayer; }

bool Mission_BuildMines::IsValidTarget(const Entity* target, int playerIndex) {
    const IOrbitBodyDefinition* def = BodyDefinition(target);
    if (def == nullptr || playerIndex == -1) return false;
    const Entity* player = FindPlayerOfIndex(target, playerIndex);
    const PlayerOrbitBodyInfo* view = FindPlayerView(target, player);
    if (view == nullptr || !view->isExplored) return false;
    const IPlayer* part = PlayerPart(player);
    const bool defensive = part != nullptr && part->GetNonRandomStyle() == PlayerAIStyle::Defensive;
    // Defensive players lay mines up to a third of the maximum, others up to a quarter: with a
    // maximum of 60, the target stays valid below 20 mines or below 15.
    return view->spaceMineCount < def->maxSpaceMineCountPerPlayer / (defensive ? 3 : 4);
}

// Has no build order to wait for: the mission keeps its ship at the target until one of the
// opening checks fails, for instance when the mine count reaches the share set in IsValidTarget.
// One completed mine research is enough, but an owner is required.
void Mission_BuildMines::UpdateMission(float) {
    if (!IsDone()) {
        const IPlayer* owner = GetOwnerPlayer();
        const bool researched = owner != nullptr && owner->GetBuildResearchAI().IsAnyMineResearchComplete();
        if (!researched || !IsValidTarget(target, playerOwnerIndex)) Finish();
    }
    if (!IsDone() && !CanReachAttackablePlanetFromTarget()) Finish();
    if (IsDone()) return;
    if (roster.IsEmpty()) FindShip();
    if (roster.IsEmpty() || IsDone()) return;
    Entity* ship = GetFirstShip();
    // Tested before any move order, so a ship is not sent on along a path that has become unsafe;
    // HandleNoSafePath settles what happens to the mission.
    if (!HasSafePathOf(ship)) {
        HandleNoSafePath();
        return;
    }
    if (GetShipGravityWell(ship) == target) {
        // The mine layer stays where it is in the well; laying the mines is its own work.
        if (IOrder* order = ship->GetIOrderPtr()) order->RememberPreAutoActionPosition();
    } else {
        MoveToTarget(ship, target);
    }
}

}  // namespace Zorv
