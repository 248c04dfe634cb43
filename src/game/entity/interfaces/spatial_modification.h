// The spatial-modification part of an entity: write access to the same frame its spatial
// part reads (the place and orientation that moves and teleports change).
#pragma once

#include "engine/math/galaxy_position.h"

namespace Zorv {

class ISpatialModification {
public:
    virtual ~ISpatialModification() = default;

    // The entity's own basis, the one ISpatial::basis holds.
    virtual GalaxyBasis& GetModifiableBasis() = 0;
};

}  // namespace Zorv
