/*
 * Copies an entity's position and radius into its mutable cache and adds up a checksum of its
 * spatial state. The checksum refreshes the cache before reading it, so a stale copy never enters
 * the sum.
 */
#include "game/entity/interfaces/spatial.h"

#include "engine/archive/checksum.h"
#include "game/core/checksum_functions.h"

namespace Zorv {

const SpatialCache& ISpatial::RefreshCache() const {
    spatialCache.position = basis.Pos;
    spatialCache.radius = radius;
    return spatialCache;
}

uint32_t ISpatial::GetCheckSum() const {
    uint32_t sum = CheckSum::FromGalaxyBasis(basis);
    // Unsigned addition wraps, so overflow is harmless. The radius counts twice, here and again
    // through the cache.
    sum += CheckSum::Fletcher32(radius);
    const SpatialCache& cache = RefreshCache();
    const GalaxyPosition& position = cache.position;
    sum += CheckSum::Fletcher32(cache.radius);
    sum += CheckSum::Fletcher32(position.SectorPosition.z);
    sum += CheckSum::Fletcher32(position.SectorPosition.y);
    sum += CheckSum::Fletcher32(position.SectorPosition.x);
    sum += static_cast<uint32_t>(position.SectorIndexX);
    sum += static_cast<uint32_t>(position.SectorIndexY);
    sum += static_cast<uint32_t>(position.SectorIndexZ);
    return sum;
}

}  // namespace Zorv
