/*
 * Fills and searches the shared table of planet type names and gives each planet the index of its
 * name's first entry.
 */
#include "game/entity/support/planets/planet_type_names.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/planet.h"

namespace Zorv {

DynamicVector<const Char*> g_PlanetTypeNames;

int FindPlanetTypeNameIndex(const Char* name) {
    for (int i = 0; i < g_PlanetTypeNames.Size(); ++i) {
        if (StringLibrary::Compare(g_PlanetTypeNames[i], name) == 0) return i;
    }
    return -1;
}

void AddPlanetTypeName(Entity* planet) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr) return;
    const Char* name = part->GetTypeNameStringID();
    if (name == nullptr) {
        part->typeNameIndex = -1;
        return;
    }
    if (FindPlanetTypeNameIndex(name) == -1) g_PlanetTypeNames.Add(name);
    // Searching again after the append serves new and known names alike: a new name added to two
    // others gets index 2.
    part->typeNameIndex = FindPlanetTypeNameIndex(name);
}

}  // namespace Zorv
