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
};

}  // namespace Zorv
