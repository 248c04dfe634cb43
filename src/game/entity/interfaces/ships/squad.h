// The squad part of an entity (built with the squads).
#pragma once

namespace Zorv {

class ISquad {
public:
    virtual ~ISquad() = default;
};

}  // namespace Zorv
