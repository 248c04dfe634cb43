// The damage part of an entity as the effects and the galaxy tree read it: its shield points
// and its death flags.
#pragma once

namespace Zorv {

class IDamage {
public:
    virtual ~IDamage() = default;

    // The shield points as a fraction of the maximum (0 without any maximum).
    float GetShieldPointsFraction() const { return maxShieldPoints > 0.0f ? shieldPoints / maxShieldPoints : 0.0f; }

    float shieldPoints = 0.0f;
    float maxShieldPoints = 0.0f;
    // Set when the entity has died (saved as "IsDead" by the damage part's owner).
    bool IsDead = false;
    // Set when the entity is killed in a way that shows its death effects.
    bool shouldPlayDeathEffects = false;
};

}  // namespace Zorv
