// The spatial part of an entity: where it is and how large it is.
#pragma once

#include "engine/math/galaxy_position.h"

namespace Zorv {

class ISpatial {
public:
    virtual ~ISpatial() = default;

    GalaxyBasis basis;
    float radius = 0.0f;
};

}  // namespace Zorv
