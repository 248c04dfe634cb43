// The shared steps of the instant actions that hand buffs on, and the dispatch of those kinds
// for the performer.
#pragma once

#include <vector>

#include "game/entity/support/buffs/buff_effect_info.h"
#include "game/galaxy/galaxy_frame.h"

namespace Zorv {

class BuffInstantAction;
class Entity;
struct BuffInstantActionParams;
struct BuffInstantActionRunState;

// The definition's buff to the owner, with the params' target, range 0 and no delay.
void ApplyBuffToOwner(const BuffInstantActionParams& params, const BuffInstantAction& def);
// The definition's buff to the target without a filter test, with the range at the level.
void ApplyBuffToTargetUnfiltered(const BuffInstantActionParams& params, Entity* lastSpawner, Entity* target,
                                 float startDelay, const BuffInstantAction& def);
// Where a weapon effect between the two starts: an attach point of the targetter, or a point
// around the target; the entity's own frame (space 0) unless the point was turned from the
// up axis of the target's orbit body (space 1). The default without weapon effects.
// The frame of the point (when asked for) is the attach point's, or faces the target's centre
// from a point around it; the identity in galaxy axes by default.
GalaxyPositionOffset ComputeWeaponEffectPoint(const Entity* targetter, const Entity* target,
                                                    const BuffInstantAction& def, bool useSimulationRandom,
                                                    GalaxyOrientation* orientation = nullptr);
// The time a travelling buff takes to the receiver: the gap between owner and receiver (or
// between the weapon effect's start point and the receiver's edge) over the travel speed.
// The point of the weapon effect is handed back when asked for.
float ComputeTravelStartDelay(const BuffInstantActionParams& params, const Entity* receiver, const BuffInstantAction& def,
                              GalaxyPositionOffset* point = nullptr, GalaxyOrientation* pointOrientation = nullptr);
// The definition's buff to the receiver, starting when the shot would arrive, and the visible
// shot (staggered on the presentation stream when asked).
void ApplyBuffWithTravel(const BuffInstantActionParams& params, Entity* receiver, const BuffInstantAction& def,
                         bool staggerEffect);
// Moves the owner along the line to its target until it stands the stop offset from the
// target's edge; nothing across gravity wells or toward a target in a jump.
void PerformTeleportTowardsTarget(const BuffInstantActionParams& params, const BuffInstantAction& def);

// The attached effect of the effect description on the entity, at the first attach point of
// the owner when it has one; a persistent effect is kept in the state (an earlier one stopped).
// A fighter owner shows nothing.
void PlayAttachedEffect(BuffInstantActionRunState& state, const BuffInstantActionParams& params,
                        const BuffInstantActionState::BuffEffectInfo& effectInfo, Entity* entity, bool persistent);
// numEffects effects around the owner, relative to its orbit body, one delay step apart.
void PlayDetachedEffectsInRadius(const BuffInstantActionParams& params, const BuffInstantAction& def);
// The kinds after which the performer plays the definition's effect on the owner.
bool HasClosingEffect(int kind);
bool PerformEffectKind(const BuffInstantAction& def, BuffInstantActionRunState& state,
                       const BuffInstantActionParams& params);

bool PerformBuffGrantingKind(const BuffInstantAction& def, BuffInstantActionRunState& state,
                             const BuffInstantActionParams& params);
// The kinds whose receivers the action's target filter tests or searches for; false for any other.
bool PerformTargetSearchKind(const BuffInstantAction& def, const BuffInstantActionParams& params);

}  // namespace Zorv

namespace Zorv {

// The kinds that create frigates and space mines next to the owner, dismantle a frigate into
// resources, draw in and consume debris, give a carrier illusion fighters or fire a cannon
// shell at a planet; false for any other.
bool PerformUnitCreationKind(const BuffInstantAction& def, const BuffInstantActionParams& params);

// Hands the entity to the player of the index: the previous owner's statistics lose it and
// the new owner's gain it, its orders are emptied, a planet that now has a player receives
// that player's research buffs for its planets, and a ship may join a fleet of its new player
// by that player's rule. countLoss false leaves the loss to the caller, which has counted it.
void HandOverToPlayer(Entity* owner, int newOwnerIndex, int reason, bool setCreator, bool countLoss = true);

// The kind that brings back a ship's level; false for any other.
bool PerformResurrectionKind(const BuffInstantAction& def, const BuffInstantActionParams& params);

// The kinds that record damage, kill, set up a buff's motion, tilt, steer attacks, explore,
// give experience, scuttle, place bounties, act on planets and restore a minor faction's
// ownership; false for any other.
bool PerformControlKind(const BuffInstantAction& def, const BuffInstantActionParams& params);
// Entry vehicles of the definition from the owner down to the target planet: the count at the
// level (truncated), each after one unused simulation draw, landing at its own point of the
// surface within 55 degrees of the line to the owner, launched from the first attach point of
// the launch description (the owner's centre without one).
void LaunchEntryVehicles(const BuffInstantActionParams& params, const BuffInstantActionState::BuffEffectInfo& launchInfo,
                         const BuffInstantAction& def);

// The kinds that call in a group of ships from the definition's spawn record of the level;
// false for any other.
bool PerformSpawnShipsKind(const BuffInstantAction& def, const BuffInstantActionParams& params);
// The minor faction spawned ships take: the first spawner's, when the definition adopts it.
int GetSpawnShipsMinorFactionIndex(const BuffInstantActionParams& params, const BuffInstantAction& def);
// Unless both starting-hull fractions are 1 or more, each ship in order draws its fraction of
// its maximum hull from the simulation stream; a ship left with none dies at once.
void ApplySpawnShipsStartingHull(const std::vector<Entity*>& ships, const BuffInstantAction& def);

}  // namespace Zorv
