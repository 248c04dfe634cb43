// The resource-asteroid part of an entity (built with the asteroids).
#pragma once

namespace Zorv {

class IResourceAsteroid {
public:
    virtual ~IResourceAsteroid() = default;
};

}  // namespace Zorv
