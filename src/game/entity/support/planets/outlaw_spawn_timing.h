// When the outlaw planets spawn their next ships: an interval on the straight line from
// (fleetSupplyMin, time at the minimum) to (fleetSupplyMax, time at the maximum), taken at the
// strongest player's fleet supply, kept between the two times and varied by a simulation
// draw; and the filter that picks the entities of one minor faction out of a list.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Entity;

namespace OutlawSpawnTiming {

// The outlaw section of the gameplay constants, as far as the timing reads it.
struct Data {
    float fleetSupplyMin = 0.0f;
    float fleetSupplyMax = 0.0f;
    float timeBetweenSpawnShipsAtMinFleetSupply = 0.0f;
    float timeBetweenSpawnShipsAtMaxFleetSupply = 0.0f;
    float timeBetweenSpawnShipsVariancePercent = 0.0f;
};

// y at x on the line through (x1, y1) and (x2, y2). Two equal x have no line: y1 is taken,
// and the first such call of the program is reported.
float LineThroughPoints(float x1, float y1, float x2, float y2, float x);
// The interval before variance: the line's value at the strongest fleet supply, clamped into
// [min(tMin, tMax), max(tMin, tMax)].
float GetSpawnInterval(const Data& data, float strongestFleetSupply);
// The delay to add to the next spawn time: one draw in [t − v, t + v] with v = variance
// percent × t, never below 0.
float DrawNextSpawnDelay(const Data& data, float strongestFleetSupply);

// Appends every listed entity of the reference's minor faction (both with a minor-faction
// part of the same index other than -1).
void GatherSameMinorFaction(const Galaxy::EntityList& entities, Galaxy::EntityList& out, const Entity* reference);

}  // namespace OutlawSpawnTiming

}  // namespace Zorv
