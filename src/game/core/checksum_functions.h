// The checksums of the game's shared records: placements and lists of entities. Sums wrap as
// unsigned 32-bit values; floats enter by their bit patterns.
#pragma once

#include <cstdint>

#include "engine/archive/checksum.h"
#include "engine/math/galaxy_position.h"

namespace Zorv::CheckSum {

// Fletcher-32 of each position component inside the sector (one 32-bit value each), plus the
// three sector indices as plain integers, plus Fletcher-32 of each orientation row (three
// 32-bit values each).
uint32_t FromGalaxyBasis(const GalaxyBasis& basis);

// The sum of the listed entities' identifiers; 0 for an empty list. Any list of entity
// pointers (the galaxy's, a player's, a mission's); the caller sees the entity's class.
template <class EntityList>
uint32_t FromEntityList(const EntityList& entities) {
    uint32_t sum = 0;
    for (const auto* entity : entities) {
        if (entity != nullptr) sum += static_cast<uint32_t>(entity->GetEntityID());
    }
    return sum;
}

}  // namespace Zorv::CheckSum
