// The planet part of an entity (built with the planets).
#pragma once

namespace Zorv {

class IPlanet {
public:
    virtual ~IPlanet() = default;
};

}  // namespace Zorv
