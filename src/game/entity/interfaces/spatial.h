// The spatial part of an entity: where it is and how large it is.
#pragma once

#include "engine/math/galaxy_position.h"

namespace Zorv {

class ISpatial {
public:
    virtual ~ISpatial() = default;

    GalaxyBasis basis;
    float radius = 0.0f;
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
