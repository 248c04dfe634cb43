// The computer player's attack tests that the attack missions ask: whether a target can be
// reached, a staging planet off the path, whether a ship is already on its way to a target or
// someone scouts it, and whether a summary holds enough frigates of a role.
#pragma once

#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Entity;
class FleetInfo;

// The target lies in a gravity well the player's ships can fly to (an orbit body, or an
// entity inside one). The route itself is judged by the path search of each group.
bool IsAttackTargetReachable(const Entity* player, const Entity* target);
// A planet from which the player can stage an attack on the target when no planet of the path
// serves: among the player's own planets (with includeAllied also the planets of friendly
// players), those rated no threat (with acceptModerate also a moderate one) and not the target
// itself, the one nearest the target (the first of equal distances, in the owned-planet order).
// Null when none qualifies.
Entity* FindAlternativeStagingPlanet(const Entity* player, const Entity* target, const GalaxyEntityList& path,
                                     bool includeAllied, bool acceptModerate);
// The ship's move leads to the target, or the target of its last queued order is the target.
bool IsShipHeadingForTarget(const Entity* target, const Entity* ship);
// The player detects the target now, or one of its frigates or capital ships heads for it.
bool IsTargetAlreadyScouted(const Entity* target, const Entity* player);
// The summary holds a frigate of the role (its supply weight of the role is above 0).
bool HasEnoughFrigatesOfRole(const FleetInfo& summary, int frigateRole);

}  // namespace Zorv
