// Called when the galaxy releases the entity, before the entity is destroyed.
#pragma once

namespace Zorv {

class IRelease {
public:
    virtual ~IRelease() = default;
    virtual void OnReleased() = 0;
};

}  // namespace Zorv
