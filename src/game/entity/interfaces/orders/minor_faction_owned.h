// The minor-faction part of an entity: the minor faction's player index when a minor faction
// holds it, -1 otherwise.
#pragma once

namespace Zorv {

class IMinorFactionOwned {
public:
    virtual ~IMinorFactionOwned() = default;
    // Called after the entity's owner changed; by default nothing happens.
    virtual void OnPlayerOwnerChanged() {}

    int minorFactionPlayerIndex = -1;
};

}  // namespace Zorv
