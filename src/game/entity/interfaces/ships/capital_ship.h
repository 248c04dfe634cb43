// The capital-ship part of an entity (built with the capital ships).
#pragma once

namespace Zorv {

class ICapitalShip {
public:
    virtual ~ICapitalShip() = default;
};

}  // namespace Zorv
