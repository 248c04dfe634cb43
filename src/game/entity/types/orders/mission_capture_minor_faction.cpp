/*
 * Keeps one frigate of the capturer role travelling until it is in the target's gravity well, and
 * from then on gives it no move order. A step tests the target first, then fills an empty roster
 * through the support-ship base, lets the base work on the path, and moves the ship last. The
 * target test borrows its player and view lookups from the resource-capturing mission.
 */
#include "game/entity/types/orders/mission_capture_minor_faction.h"

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_orbit_body_info.h"

namespace Zorv {

Mission_CaptureMinorFaction::Mission_CaptureMinorFaction(const Mission_CaptureMinorFactionDef* def) : SupportShipMission(def) {}

int Mission_CaptureMinorFaction::GetFrigateRole() const { return FrigateRoleType::MinorFactionCapturer; }

bool Mission_CaptureMinorFaction::IsValidTarget(const Entity* target, int playerIndex) {
    if (target == nullptr || const_cast<Entity*>(target)->GetIPlanetPtr() == nullptr) return false;
    const Entity* player = FindPlayerOfIndex(target, playerIndex);
    const PlayerOrbitBodyInfo* view = FindPlayerView(target, player);
    if (view == nullptr || !view->isExplored) return false;
    // FindPlayerView gives null for a null player, so once a view was found the player needs no
    // null test of its own.
    const IPlayer* part = const_cast<Entity*>(player)->GetIPlayerPtr();
    if (part == nullptr || part->GetAlliance().IsFriendlyToEntity(::Zorv::GetPlayerOwner(target))) return false;
    return IsMinorFactionOwned(target);
}

bool Mission_CaptureMinorFaction::IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const {
    if (ship == nullptr || target == nullptr) return false;
    Galaxy::EntityList path;
    FindPath(ship, avoidEnemyPlanets, path);
    for (const Entity* body : path) {
        // The target is judged by its owner alone, so damage or mines seen there do not count as a
        // threat. If another player takes the planet first, the way counts as threatened.
        if (body == target) {
            if (IsOwnedByOtherThanMinorFaction(target, playerOwnerIndex)) return true;
        } else if (body->GetIStarPtr() == nullptr && ShowsEnemyThreat(body, true)) {
            return true;
        }
    }
    return false;
}

void Mission_CaptureMinorFaction::UpdateMission(float) {
    if (!IsValidTarget(target, playerOwnerIndex)) {
        // A captured planet of the mission's own player leaves the mission idle until the
        // computer player removes it.
        if (target == nullptr || ::Zorv::GetPlayerOwnerIndex(target) != playerOwnerIndex) Finish();
        return;
    }
    if (roster.IsEmpty()) FindShip();
    if (roster.IsEmpty()) return;
    ProcessPathOfFirstShip();
    if (IsDone()) return;
    Entity* ship = GetFirstShip();
    if (!HasSafePathOf(ship)) {
        HandleNoSafePath();
        return;
    }
    // Inside the target's well no order is pushed, so a ship that has arrived is left alone.
    if (GetShipGravityWell(ship) != target) MoveToTarget(ship, target);
}

}  // namespace Zorv
