// The ship-physics part of a moving entity. Here: its state's current deceleration, the
// stopping distance the fighter routines compare with the distance to their target, and the
// movement goal (a position to stop at or pass through, or an up direction to turn to) that
// the ship-physics update works toward.
#pragma once

#include "engine/math/galaxy_position.h"
#include "engine/math/vector.h"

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

        // The goal: 0 none, 1 stop at the position, 2 pass through it, 4 turn to a direction.
        struct DestinationState {
            int goal = 0;
            GalaxyPosition position;
            Vector3 forward;
            float angleTolerance = 0.017453292f;
        };

        // Both the linear and the angular part of the goal are done.
        bool IsDestinationReached() const { return m_DoneLinear && m_DoneAngular; }
        // Goal 1 (stop at) or 2 (pass through) at the position; both done flags and the speed
        // restriction are cleared, the direction and tolerance kept.
        void SetDestinationStopAt(const GalaxyPosition& position) { SetDestinationPosition(1, position); }
        void SetDestinationPassThrough(const GalaxyPosition& position) { SetDestinationPosition(2, position); }
        // Goal 4: turn the up direction to the direction (not normalised) within the tolerance;
        // the linear part counts as done. A zero direction takes the owner's forward axis with
        // the part along its orbit body's up axis removed (the forward axis as it is without
        // an orbit body).
        void SetDesiredUp(const Vector3& direction, float tolerance);

        DestinationState destination;
        bool m_DoneLinear = true;
        bool m_DoneAngular = true;
        bool m_RestrictMaxSpeedLinear = false;
        // Set by the ship-physics update's safety test.
        bool isSafe = false;

    private:
        void SetDestinationPosition(int goal, const GalaxyPosition& position) {
            m_DoneLinear = m_DoneAngular = m_RestrictMaxSpeedLinear = false;
            destination.goal = goal;
            destination.position = position;
        }

        Entity* owner;
        const IShipPhysicsDefinition* definition;
    };

    virtual ~IShipPhysics() = default;
};

}  // namespace Zorv
