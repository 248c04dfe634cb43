// The ability part of an entity: the abilities it holds (built with the abilities subsystem).
#pragma once

namespace Zorv {

class IAbilityContainer {
public:
    virtual ~IAbilityContainer() = default;
};

}  // namespace Zorv
