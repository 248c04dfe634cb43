// The planet part of an entity as the orbit bodies read it: the allegiance that weights the
// colour of its gravity well (built with the planets).
#pragma once

namespace Zorv {

class PlanetUpgrade;

class IPlanet {
public:
    virtual ~IPlanet() = default;

    // 0 to 1; the gravity-well colour is the default colour at 0 and the owner's at 1.
    float allegiance = 1.0f;
    // The planet's upgrade paths (held by the planet; null until it builds them).
    PlanetUpgrade* planetUpgrade = nullptr;
};

}  // namespace Zorv
