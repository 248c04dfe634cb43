/*
 * Keeps one resource-capturer frigate travelling to a planet for as long as that planet has an
 * extractor worth capturing, and finishes once none is left. The target is tested anew at the
 * start of a step, so a change of an extractor's owner is noticed without any event. The two
 * lookup functions at the top serve the minor-faction mission as well.
 */
#include "game/entity/types/orders/mission_capture_resources.h"

#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"

namespace Zorv {

// Goes from the entity through its galaxy to the player system. A null entity, an entity without a
// galaxy or system, and index -1 all end in null, so callers can pass the result on untested.
const Entity* FindPlayerOfIndex(const Entity* entity, int playerIndex) {
    const Galaxy* galaxy = entity != nullptr ? entity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr && playerIndex != -1 ? players->GetPlayer(playerIndex) : nullptr;
}

// Accepts null for both arguments, which lets it be chained directly after FindPlayerOfIndex.
const PlayerOrbitBodyInfo* FindPlayerView(const Entity* orbitBody, const Entity* player) {
    const IOrbitBody* body = orbitBody != nullptr ? orbitBody->GetIOrbitBodyPtr() : nullptr;
    return body != nullptr && player != nullptr ? body->GetPlayerOrbitBodyInfo(player) : nullptr;
}

Mission_CaptureResources::Mission_CaptureResources(const Mission_CaptureResourcesDef* def) : SupportShipMission(def) {}

int Mission_CaptureResources::GetFrigateRole() const { return FrigateRoleType::ResourceCapturer; }

bool Mission_CaptureResources::IsValidTarget(const Entity* target, int playerIndex) {
    const IPlanet* planet = target != nullptr ? const_cast<Entity*>(target)->GetIPlanetPtr() : nullptr;
    if (planet == nullptr) return false;
    const Entity* player = FindPlayerOfIndex(target, playerIndex);
    const PlayerOrbitBodyInfo* view = FindPlayerView(target, player);
    if (view == nullptr || !view->isExplored) return false;
    // The view above exists only for a non-null player, so the call on player is sound here.
    const IPlayer* part = const_cast<Entity*>(player)->GetIPlayerPtr();
    if (part == nullptr) return false;
    for (const Entity* asteroid : planet->resources.resourceAsteroids) {
        const IResourceAsteroid* resource = asteroid != nullptr ? const_cast<Entity*>(asteroid)->GetIResourceAsteroidPtr() : nullptr;
        Entity* extractor = resource != nullptr ? resource->extractor : nullptr;
        const IBuffContainer* buffs = extractor != nullptr ? extractor->GetIBuffContainerPtr() : nullptr;
        // Whether an extractor can be captured comes from its buffs, so one without a buff
        // container is passed over. One extractor that passes both tests is enough for the planet.
        if (buffs == nullptr || !buffs->GetBoolModifier(BuffEntityBoolModifierType::CanBeCaptured)) continue;
        if (!part->GetAlliance().IsFriendlyToEntity(::Zorv::GetPlayerOwner(extractor))) return true;
    }
    return false;
}

bool Mission_CaptureResources::IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const {
    if (ship == nullptr || target == nullptr) return false;
    Galaxy::EntityList path;
    FindPath(ship, avoidEnemyPlanets, path);
    for (const Entity* body : path) {
        if (body->GetIStarPtr() == nullptr && ShowsEnemyThreat(body, true)) return true;
    }
    return false;
}

void Mission_CaptureResources::UpdateMission(float) {
    if (!IsValidTarget(target, playerOwnerIndex)) {
        Finish();
        return;
    }
    if (roster.IsEmpty()) FindShip();
    if (roster.IsEmpty()) return;
    ProcessPathOfFirstShip();
    // Work on the path can end the mission, so the roster is not touched again before this test.
    if (IsDone()) return;
    Entity* ship = GetFirstShip();
    if (!HasSafePathOf(ship)) {
        HandleNoSafePath();
        return;
    }
    // The move order is for a ship still outside the well. After arrival the step changes nothing,
    // and the mission waits until IsValidTarget fails.
    if (GetShipGravityWell(ship) != target) MoveToTarget(ship, target);
}

}  // namespace Zorv
