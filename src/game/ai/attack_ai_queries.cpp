/*
 * Answers the attack missions' questions from the current state of players, planets and ships, and
 * keeps nothing between calls. A missing player, target or ship gives false or null instead of
 * being followed. The staging search gathers candidate planets, filters them by path and threat
 * with the helper at the top and keeps the nearest; the scouting test falls back on the heading
 * test for the player's own ships.
 */
#include "game/ai/attack_ai_queries.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/mission_operations.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/galaxy/galaxy.h"
#include "game/player/fleet_info.h"

namespace Zorv {

namespace {

const IPlayer* PlayerPart(const Entity* player) { return player != nullptr ? player->GetIPlayerPtr() : nullptr; }

bool IsStagingCandidate(const Entity* planet, const Entity* player, const Entity* target, const GalaxyEntityList& path,
                        bool acceptModerate) {
    if (planet == nullptr || planet == target || path.Contains(const_cast<Entity*>(planet))) return false;
    const int threat = RateThreatAtPlanet(planet, target, player);
    // With acceptModerate a moderate planet ranks equal to one without threat; distance alone then
    // decides between them.
    return threat == ThreatRating::None || (acceptModerate && threat == ThreatRating::Moderate);
}

}  // namespace

bool IsAttackTargetReachable(const Entity* player, const Entity* target) {
    if (player == nullptr || target == nullptr) return false;
    if (target->GetIOrbitBodyPtr() != nullptr) return true;
    const IChild* child = target->GetIChildPtr();
    return child != nullptr && child->GetParentOfKind(ParentKind::OrbitBody, true) != nullptr;
}

Entity* FindAlternativeStagingPlanet(const Entity* player, const Entity* target, const GalaxyEntityList& path,
                                     bool includeAllied, bool acceptModerate) {
    const IPlayer* part = PlayerPart(player);
    if (part == nullptr || target == nullptr) return nullptr;
    GalaxyEntityList candidates;
    for (Entity* planet : part->GetEntities().ownedPlanets) candidates.PushBack(planet);
    if (includeAllied) {
        if (const Galaxy* galaxy = player->GetGalaxy()) {
            for (Entity* planet : galaxy->GetEntityListOfType(EntityType::Planet)) {
                const int owner = GetPlayerOwnerIndex(planet);
                // An unowned planet (-1) is left out, and so are the player's own, which the first
                // loop has added already.
                if (owner != -1 && owner != part->GetIndex() && part->GetAlliance().IsFriendlyToPlayer(owner)) {
                    candidates.PushBack(planet);
                }
            }
        }
    }
    Entity* best = nullptr;
    float bestDistance = 0.0f;
    for (Entity* planet : candidates) {
        if (!IsStagingCandidate(planet, player, target, path, acceptModerate)) continue;
        const float distance = GetDistanceBetweenEntities(planet, target, false);
        // Strictly nearer, so of two planets at distance 500 the one added first stays, and the
        // player's own come before allied ones.
        if (best == nullptr || distance < bestDistance) {
            best = planet;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsShipHeadingForTarget(const Entity* target, const Entity* ship) {
    if (target == nullptr || ship == nullptr) return false;
    const IMove* move = ship->GetIMovePtr();
    // The final target of the move is tested first; a ship whose order queue ends at the target
    // counts too, even while it flies elsewhere.
    if (move != nullptr && move->GetFinalTarget() == target) return true;
    const IOrder* order = ship->GetIOrderPtr();
    return order != nullptr && order->GetLastOrderTarget() == target;
}

bool IsTargetAlreadyScouted(const Entity* target, const Entity* player) {
    const IPlayer* part = PlayerPart(player);
    if (part == nullptr || target == nullptr) return false;
    if (part->GetEntities().IsEntityDetected(target, part->GetIndex())) return true;
    // The braces hold pointers to the two lists, so neither list is copied for the walk.
    for (const auto* list : {&part->GetEntities().ownedFrigates, &part->GetEntities().ownedCapitalShips}) {
        for (const Entity* ship : *list) {
            if (IsShipHeadingForTarget(target, ship)) return true;
        }
    }
    return false;
}

bool HasEnoughFrigatesOfRole(const FleetInfo& summary, int frigateRole) {
    // The role indexes a fixed table of weights, so one outside it is answered before the read.
    if (frigateRole < 0 || frigateRole >= FrigateRoleType::Count) return false;
    return summary.frigateRoleWeights[frigateRole] > 0.0f;
}

}  // namespace Zorv
