// The distance between two entities' galaxy positions.
#pragma once

namespace Zorv {

class Entity;

// 0 for the same entity; with subtractRadii, minus both entities' spatial radii.
float GetDistanceBetweenEntities(const Entity* a, const Entity* b, bool subtractRadii);

}  // namespace Zorv
