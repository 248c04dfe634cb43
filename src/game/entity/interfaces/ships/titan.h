// The titan part of an entity (built with the titans).
#pragma once

namespace Zorv {

class ITitan {
public:
    virtual ~ITitan() = default;
};

}  // namespace Zorv
