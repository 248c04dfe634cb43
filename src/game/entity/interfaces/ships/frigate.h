// The frigate part of an entity (built with the frigates).
#pragma once

namespace Zorv {

class IFrigate {
public:
    virtual ~IFrigate() = default;
};

}  // namespace Zorv
