// The distinct planet type names of the running game, in the order in which the galaxy's
// planets first show them. The entries point at the planet definitions' own texts.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Entity;

extern DynamicVector<const Char*> g_PlanetTypeNames;

// The index of the first entry equal to the name (exactly, letter case included); -1 when
// there is none.
int FindPlanetTypeNameIndex(const Char* name);

// Appends the planet's type name when the table does not hold it yet and gives the planet the
// index of its name; a planet without a type name gets -1. Nothing for an entity that is not
// a planet.
void AddPlanetTypeName(Entity* planet);

// Empties the table and adds the planets' type names in the range's order.
template <class Range>
void FillPlanetTypeNames(const Range& planets) {
    g_PlanetTypeNames.Clear();
    for (Entity* planet : planets) AddPlanetTypeName(planet);
}

}  // namespace Zorv
