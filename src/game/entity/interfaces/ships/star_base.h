// The starbase part of an entity (built with the starbases).
#pragma once

namespace Zorv {

class IStarBase {
public:
    virtual ~IStarBase() = default;
};

}  // namespace Zorv
