// The damage part of an entity as the effects read it: its shield points.
#pragma once

namespace Zorv {

class IDamage {
public:
    virtual ~IDamage() = default;

    // The shield points as a fraction of the maximum (0 without any maximum).
    float GetShieldPointsFraction() const { return maxShieldPoints > 0.0f ? shieldPoints / maxShieldPoints : 0.0f; }

    float shieldPoints = 0.0f;
    float maxShieldPoints = 0.0f;
};

}  // namespace Zorv
