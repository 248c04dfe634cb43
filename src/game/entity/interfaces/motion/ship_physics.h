// The ship-physics part of a moving entity. Here: its state's current deceleration and the
// stopping distance the fighter routines compare with the distance to their target.
#pragma once

namespace Zorv {

class Entity;
class IShipPhysicsDefinition;

class IShipPhysics {
public:
    // The two deceleration scalars of the gameplay constants: the one of the owner's galaxy's
    // ship-physics speed option, and the one that applies while the ship counts as safe.
    struct DecelerationScalars {
        float gameSpeedScalar = 0.0f;
        float whileSafeScalar = 0.0f;
    };
    // Where the scalars come from (the game session's gameplay constants); without a source
    // both are 0, which scales by 1.
    using DecelerationScalarSource = DecelerationScalars (*)(const Entity* owner);
    static void SetDecelerationScalarSource(DecelerationScalarSource source);

    // The scale of a scalar s: 1 + s for s >= 0, 1 / (1 - s) below.
    static float ScaleOf(float scalar);

    class State {
    public:
        State(Entity* owner_, const IShipPhysicsDefinition* definition_) : owner(owner_), definition(definition_) {}
        virtual ~State() = default;

        // The definition's maximum linear deceleration, scaled by the game-speed scalar (not for
        // fighters) and, while the ship counts as safe, by the while-safe scalar.
        float GetMaxDecelerationLinear() const;
        // 0.5 a t^2 + v t with t = v / a: three times the braking distance v^2 / 2a, as the
        // fighter routines expect. A ship that cannot decelerate never stops (the largest float).
        float GetStoppingDistance() const;

        Entity* GetOwner() const { return owner; }
        const IShipPhysicsDefinition* GetDefinition() const { return definition; }

        // Set by the ship-physics update's safety test.
        bool isSafe = false;

    private:
        Entity* owner;
        const IShipPhysicsDefinition* definition;
    };

    virtual ~IShipPhysics() = default;
};

}  // namespace Zorv
