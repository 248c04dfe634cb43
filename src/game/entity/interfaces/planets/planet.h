// The planet part of an entity as the orbit bodies and the target tests read it: the
// allegiance that weights the colour of its gravity well, the population of its resources
// record, its ruin countdown and whether it counts for the occupation victory (built with the
// planets).
#pragma once

namespace Zorv {

class IPlanetDefinition;
class PlanetUpgrade;

class IPlanet {
public:
    // The planet's ruin record: whether the countdown has started and the time it has left.
    struct Ruin {
        bool isStarted = false;
        float timeRemaining = 0.0f;
    };

    virtual ~IPlanet() = default;

    // Not ruined yet and not about to be: the countdown has not started and its remaining
    // time is not negative.
    bool IsRuinable() const { return !ruin.isStarted && !(ruin.timeRemaining < 0.0f); }
    // The planet part of the entity's definition; set by the holding entity class.
    const IPlanetDefinition* planetDefinition = nullptr;

    // 0 to 1; the gravity-well colour is the default colour at 0 and the owner's at 1.
    float allegiance = 1.0f;
    // The current population of the planet's resources record.
    float population = 0.0f;
    Ruin ruin;
    bool isOccupationVictoryPlanet = false;
    // The planet's upgrade paths (held by the planet; null until it builds them).
    PlanetUpgrade* planetUpgrade = nullptr;
};

}  // namespace Zorv
