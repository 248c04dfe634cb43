// Small services of the planets that serve the picture rather than the rules: how many
// elevators a planet shows and how they are spread over the elevator kinds, and the random
// height at which resource asteroids and planet modules are placed around a planet.
#pragma once

#include "engine/math/vector.h"

namespace Zorv {

class Entity;

namespace PlanetPlacement {

constexpr int kElevatorKindCount = 7;
// A planet shows one elevator per 17.5 of population.
constexpr float kElevatorsPerPopulation = 0.057142857f;
// The placement heights lie in [kLowestHeight·s, kHighestHeight·s): a third of the range
// below the planet's plane and two thirds above it.
constexpr float kLowestHeight = -666.6666f;
constexpr float kHighestHeight = 1333.3334f;
// The kind for which the range is halved: the space mines.
constexpr int kHalfHeightKind = 18;
// What resource asteroids pass as their kind.
constexpr int kResourceAsteroidKind = -1;

// 0 for a planet without owner (or without the planet part); else its population / 17.5,
// truncated towards zero.
int GetElevatorCount(const Entity* planet);
// Elevator i of count adds 1 to counter i mod 7; the counters start at 0.
void GetElevatorCounters(int count, int (&counters)[kElevatorKindCount]);
// The entity's up axis (the second row of its orientation) scaled by one draw from the
// simulation stream in the height range, halved for space mines.
Vector3 GetRandomHeightOffset(const Entity* entity, int kind);

}  // namespace PlanetPlacement

}  // namespace Zorv
