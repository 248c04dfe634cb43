// The minor-faction ownership part of an entity: the index of the minor-faction player that
// holds it, as it is and as a player knows it.
#pragma once

namespace Zorv {

class Entity;

class IMinorFactionOwned {
public:
    virtual ~IMinorFactionOwned() = default;

    // The minor-faction owner index as the given player knows it; by default the index itself.
    virtual int GetMinorFactionPlayerIndexKnownTo(int playerIndex) const {
        (void)playerIndex;
        return minorFactionPlayerIndex;
    }

    // -1 when no minor faction holds the entity.
    int minorFactionPlayerIndex = -1;
};

// Both entities have a minor-faction ownership part with the same index other than -1.
bool IsSameMinorFaction(const Entity* a, const Entity* b);

}  // namespace Zorv
