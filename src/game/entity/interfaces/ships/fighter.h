// The fighter part of an entity (built with the fighters).
#pragma once

namespace Zorv {

class IFighter {
public:
    virtual ~IFighter() = default;
};

}  // namespace Zorv
