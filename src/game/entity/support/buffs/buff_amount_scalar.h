// The multiplier of an amount by the owner of an action (its size in supply slots, or the
// population of its planet), and the action that hands a resource to the owner's player.
#pragma once

namespace Zorv {

class BuffInstantAction;
struct BuffInstantActionParams;

// Flat: 1. PerOwnerShipSlot: the owner's "slotCount" from its frigate, capital-ship or titan
// definition (1 without an owner; another kind of owner is reported and gives 1).
// PerOwnerPlanetPopulation: the population of the planet the owner is or orbits (0 without
// one). Any other value is reported and gives 1.
float GetBuffAmountScalar(int scalarType, const BuffInstantActionParams& params);

// The owner's player receives "resourceAmount" at the level, scaled by the action's scalar
// type, as its "resourceType" (a gain from a buff). Without an owner player nothing happens
// after the report.
void PerformGiveResourceToPlayer(const BuffInstantAction& action, const BuffInstantActionParams& params);

}  // namespace Zorv
