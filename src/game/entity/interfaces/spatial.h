// The spatial part of an entity: where it is and how large it is.
#pragma once

#include <cstdint>

#include "engine/math/galaxy_position.h"

namespace Zorv {

// A copy of an entity's position and radius, taken from its basis just before it is read.
struct SpatialCache {
    GalaxyPosition position;
    float radius = 0.0f;
};

class ISpatial {
public:
    virtual ~ISpatial() = default;

    // Copies the current position and radius into the cache and returns it.
    const SpatialCache& RefreshCache() const;
    // The synchronisation checksum of the basis, the radius and the freshly refreshed cache.
    uint32_t GetCheckSum() const;

    GalaxyBasis basis;
    float radius = 0.0f;
    // Refreshed before every read, so it is never saved; a new entity's is all zero.
    mutable SpatialCache spatialCache;
    // The last ranged query of a gravity-well grid that looked at the entity (only the grids
    // read and write it).
    int queryStamp = 0;
    // The entity's place among the members of the overlap index that last filed it (only the
    // indices read and write it, and one checks it against its own members before use).
    int overlapMember = -1;
};

// The spatial-modification part of an entity: write access to the same basis that its spatial
// part reads (the movers, the physics and the push-outs write through it).
class ISpatialModification {
public:
    explicit ISpatialModification(ISpatial* spatial) : m_pSpatial(spatial) {}
    virtual ~ISpatialModification() = default;
    ISpatialModification(const ISpatialModification&) = delete;
    ISpatialModification& operator=(const ISpatialModification&) = delete;

    // The entity's basis, for writing.
    virtual GalaxyBasis& GetModifiableBasis() { return m_pSpatial->basis; }

private:
    ISpatial* m_pSpatial;
};

}  // namespace Zorv
