// The ship-physics part of a moving entity: its state (where it is to go and how, the
// steering's working values, the saved flags), the destination setters the mover and the
// jump travel use, the stopping distance the fighter routines compare with the distance to
// their target, and the test whether an entity can move at all.
#pragma once

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/math/galaxy_position.h"
#include "engine/render/debug_text_render.h"
#include "engine/math/matrix.h"

namespace Zorv {

class Entity;
class File;
class Galaxy;
class IShipPhysicsDefinition;

class IShipPhysics {
public:
    // The game-speed and while-safe scalars of the gameplay constants for the top speed, the
    // linear acceleration and the linear deceleration: the entry of the owner's galaxy's
    // ship-physics speed option, and the values that apply while the ship counts as safe.
    struct SpeedScalars {
        float maxSpeedGameSpeedScalar = 0.0f;
        float accelerationGameSpeedScalar = 0.0f;
        float decelerationGameSpeedScalar = 0.0f;
        float maxSpeedWhileSafeScalar = 0.0f;
        float accelerationWhileSafeScalar = 0.0f;
        float decelerationWhileSafeScalar = 0.0f;
    };
    // Where the scalars come from (the game session's gameplay constants); without a source
    // every scalar is 0, which scales by 1.
    using SpeedScalarSource = SpeedScalars (*)(const Entity* owner);
    static void SetSpeedScalarSource(SpeedScalarSource source);

    // The scale of a scalar s: 1 + s for s >= 0, 1 / (1 - s) below.
    static float ScaleOf(float scalar);

    // While one is open, the galaxy's ships in a phase jump share their player's speed for
    // the jump: the speed before the ship's own buff and game-speed scalars is worked out once
    // per player and pair of ends and remembered (by each worker for itself), and so is the
    // scale of the galaxy's game-speed scalar; each worker also remembers the last safety it
    // worked out (IsSafe), for its well and player. Opened around the physics pass, which
    // moves ships only: the research, the relationships, the owners of the bodies, what the
    // players know of the wells and the bodies' buffs that speed reads stay as they are while
    // it runs.
    // One pass is open at a time; another galaxy's pass meanwhile works each speed out.
    class HyperspaceSpeedPass {
    public:
        explicit HyperspaceSpeedPass(const Galaxy* galaxy);
        ~HyperspaceSpeedPass();
        HyperspaceSpeedPass(const HyperspaceSpeedPass&) = delete;
        HyperspaceSpeedPass& operator=(const HyperspaceSpeedPass&) = delete;

    private:
        bool open = false;
    };

    // What a destination asks for.
    struct Goal {
        enum Enum : int { None = 0, StopAt = 1, PassThrough = 2, ArriveWithSpeed = 3, FaceDirection = 4 };
    };

    class State : public Archivable {
    public:
        class DestinationState : public Archivable {
        public:
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive& archive) override;
            // forward (3 words), angleTolerance, speed, the position's checksum and goal.
            uint32_t GetCheckSum() const;

            int goal = Goal::None;
            GalaxyPosition position;
            Vector3 forward;
            float angleTolerance = 0.017453292f;
            float speed = 0.0f;
        };

        State(Entity* owner_, const IShipPhysicsDefinition* definition_) : owner(owner_), definition(definition_) {
            m_DesiredOrientation = Matrix33();
        }
        State(const State&) = default;
        State& operator=(const State&) = default;

        // "DestinationState", "DoneLinear", "DoneAngular", "RestrictMaxSpeedLinear",
        // "MaxSpeedLinearRestriction", "Roll"; nothing else is saved.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        // The state's terms of its entity's checksum: the destination's checksum, the speed
        // restriction (1 word) and the three flags.
        uint32_t GetCheckSum() const;
        // The "SP:", "DS:" and "GEN:" lines of the synchronisation log.
        void PrintStateCheckSum(File* file) const;

        bool IsDestinationDone() const { return m_DoneLinear && m_DoneAngular; }
        // Goal 1 (stop at the position) or goal 2 (pass through it); both done flags and the
        // speed restriction are cleared.
        void SetDestinationGoal1(const GalaxyPosition& position);
        void SetDestinationGoal2(const GalaxyPosition& position);
        // Goal 3 at the position with the given arrival speed (not negative).
        void SetDestinationArriveWithSpeed(const GalaxyPosition& position, float speed);
        // Goal 4: turn to the direction within the tolerance (radians). A zero direction
        // means the owner's present forward axis, flattened onto its gravity well's plane.
        void SetDesiredUp(const Vector3& direction, float angleTolerance);
        // Stands still: goal 0, both done flags set, no speed restriction.
        void Stop();

        // The effective limits: the definition's value, times the buff scalar (none for
        // braking), the game-speed scalar (not for fighters, whose values hold at every game
        // speed) and, while the ship counts as safe, the while-safe scalar.
        float GetMaxSpeedLinear() const;
        float GetMaxAccelerationLinear() const;
        float GetMaxDecelerationLinear() const;
        // The same for a caller that asked IsSafe already.
        float GetMaxSpeedLinear(bool safe) const;
        float GetMaxAccelerationLinear(bool safe) const;
        float GetMaxDecelerationLinear(bool safe) const;
        // The same again for a caller that also took the owner's speed scalars (GetSpeedScalars)
        // already: they depend on the owner's galaxy alone.
        SpeedScalars GetSpeedScalars() const;
        float GetMaxSpeedLinear(bool safe, const SpeedScalars& scalars) const { return MaxSpeedLinear(safe, scalars); }
        float GetMaxAccelerationLinear(bool safe, const SpeedScalars& scalars) const;
        float GetMaxDecelerationLinear(bool safe, const SpeedScalars& scalars) const;
        // Whether the ships read one after another, with nothing changed in between, are safe:
        // that depends on the ship's well and player alone, so the answer for the last well and
        // player asked is kept (a formation reads all its members' top speeds at once). The well
        // of a ship that is no orbit body is the first one up the chain from its parent: that of
        // the last parent searched from is kept. The speed scalars depend on the galaxy alone:
        // those of the last galaxy asked are kept too.
        struct SafetyMemo {
            const Galaxy* galaxy = nullptr;
            const Entity* well = nullptr;
            int player = -1;
            bool known = false;
            bool safe = false;
            const Entity* wellParent = nullptr;
            const Entity* parentWell = nullptr;
            bool parentSearched = false;
            const Galaxy* scalarsGalaxy = nullptr;
            bool scalarsKnown = false;
            SpeedScalars scalars;
        };
        // GetMaxSpeedLinear() with the safety taken from the memo when this ship shares the
        // well and player of the last one asked, and the scalars when it shares the galaxy.
        float GetMaxSpeedLinear(SafetyMemo& memo) const;
        // The definition's angular acceleration times the research terms of titans and
        // capital ships (1 without a player) and the buff scalar of AngularThrust.
        float GetMaxAccelerationAngular() const;
        // The travel speed of a phase jump: the owner player's race speed and research for a
        // jump between stars or within one, through phase gates or not, to a friendly body or
        // not (between stars, no gate, not friendly while the owner is not in hyperspace on a
        // segment with both ends), times the buff and the game-speed scalars. 0 for an owner
        // without a player, whose race gives no speed.
        float GetHyperspaceSpeed() const;
        // The ship is in a gravity well that is unowned or friendly to its player (one of the
        // ten player slots), where that player last saw no armed enemy.
        bool IsSafe() const;
        // The same for a caller that found the ship's well already (the orbit body up its
        // chain, itself included; none without a child part).
        bool IsSafeInWell(const Entity* well) const;

        // 0.5 a t^2 + v t with t = v / a: three times the braking distance v^2 / 2a, as the
        // fighter routines expect. A ship that cannot decelerate never stops (the largest float).
        float GetStoppingDistance() const;

        Entity* GetOwner() const { return owner; }
        const IShipPhysicsDefinition* GetDefinition() const { return definition; }

        DestinationState m_DestinationState;
        Vector3 m_LinearAcceleration;
        Vector3 m_AngularAcceleration;
        float m_AngleToTarget = 0.0f;
        GalaxyPosition m_TurnCenter;
        Vector3 m_TurnCenterOffset;
        float m_TurnRadius = 0.0f;
        float m_RequiredTurnRadius = 0.0f;
        float m_DesiredSpeed = 0.0f;
        bool m_CanReachTargetAtCurrentSpeed = false;
        Matrix33 m_DesiredOrientation;
        Vector3 m_ForwardVelocity;
        Vector3 m_LateralVelocity;
        float m_TimeForRotation = 0.0f;
        float m_TimeInCycle = 0.0f;
        float m_StoppingDistance = 0.0f;
        bool m_IsTimeToStop = true;
        float m_DotToDestination = 0.0f;
        float m_Roll = 0.0f;
        bool m_DoneLinear = true;
        bool m_DoneAngular = true;
        bool m_RestrictMaxSpeedLinear = false;
        float m_MaxSpeedLinearRestriction = 0.0f;

    private:
        float MaxSpeedLinear(bool safe, const SpeedScalars& scalars) const;

        Entity* owner;
        const IShipPhysicsDefinition* definition;
    };

    // How near the ship must come to its destination (each entity class has its own).
    // The debug overlay's views (drawing only, relative to the camera's position): the steering
    // text lines and the velocity and acceleration fan, the way to the destination, and the
    // turning circles and arrival distance.
    void AddDebugVelocityText(DebugTextRender::StringInfoVector& lines) const;
    void DrawDebugVelocity(const GalaxyPosition& cameraPosition) const;
    void DrawDebugDestination(const GalaxyPosition& cameraPosition) const;
    void DrawDebugOther(const GalaxyPosition& cameraPosition) const;

    virtual float GetArrivalDistance() const = 0;

    explicit IShipPhysics(Entity* owner = nullptr, const IShipPhysicsDefinition* definition = nullptr)
        : state(owner, definition) {}
    virtual ~IShipPhysics() = default;

    // ---- Turning and braking ----
    // Turns toward the direction with the up axis of the orbit body the owner is at; an
    // owner at no orbit body does not turn.
    void TurnTowardDirection(const Vector3& direction, GalaxyBasis& basis, float dt);
    // Torques toward the orientation: the spin that covers the remaining angle in one pass,
    // less the spin already pointing there; the spin across is damped, and once the spin's
    // stopping angle reaches the remaining angle the ship only brakes. Within one degree the
    // orientation counts as reached.
    void TurnToOrientation(const Matrix33& target, GalaxyBasis& basis, float dt);
    // Below 1 unit per second the force -v / dt (not scaled by the mass); else braking by
    // the deceleration limit, at most to a stop in this pass.
    void BrakeLinear(float dt);
    // Below one degree per second the spin is cleared; else braked by the definition's
    // angular deceleration, at most to a stop in this pass.
    void BrakeAngular(float dt);
    // 0 for a stop or a face-direction goal, the largest float to pass through, the
    // destination's speed to arrive with it.
    float GetDesiredArrivalSpeed() const;
    // One straight step of the jump at the hyperspace speed, nose along the way; lands on
    // the destination exactly when the step would pass it.
    void UpdateHyperspaceTravel(GalaxyBasis& basis, float dt);
    // The distance over the top speed; 0 within the arrival distance, the largest float for
    // a ship that cannot move.
    float GetEstimatedTravelTime(const GalaxyPosition& target) const;

    // ---- Steering ----
    // The steering of every ship but fighters: speed and turning circle, thrust, the wanted
    // orientation with the roll into turns, torques, and braking once arrived.
    void UpdateSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt);
    // The steering of fighters: thrust along the nose from near rest, straight flight with
    // drift correction inside 10 degrees of the destination (at most at the speed restriction
    // when one is set), else a turning circle.
    void UpdateFighterSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt);
    // One physics pass: the jump step alone in hyperspace, the destination in a wormhole, a
    // wreck's sinking, else the steering with the engines the buffs leave on, the brakes
    // for the engines that are off, the integration, and the forces cleared.
    void Update(GalaxyBasis& basis, float dt);
    // The first buff of the owner with physics values moves the basis by its velocity and turns
    // it about its axis at the buffs' angular speed; false when no buff does.
    bool ApplyBuffMotion(GalaxyBasis& basis, float dt) const;
    // At death: six draws of the simulation stream keep 50-70 % of the momentum per axis,
    // 5-15 % of the spin about x and y and give a random spin about z.
    void StartDeathDrift();
    // A dead ship sinks toward the down side of its gravity well, by a share drawn from a
    // stream seeded with its identifier (the same every pass).
    void UpdateDeathSink();

    // The four lines of the synchronisation log: the state's three, then the effective
    // limits and the basis checksum of the fighter's squad (a default basis without one).
    void PrintCheckSum(File* file) const;
    // The effective mass times the angular acceleration limit.
    float GetMaxTorque() const;

    // The drifting test of the debug menu: the ship is marked as under test and its steering
    // starts over as if it had just arrived (nothing else reads the mark).
    void StartDriftingTestBed() {
        isInDriftingTestBed = true;
        state.m_DoneLinear = true;
        state.m_DoneAngular = true;
        state.m_CanReachTargetAtCurrentSpeed = false;
    }
    bool isInDriftingTestBed = false;

    State& GetState() { return state; }
    const State& GetState() const { return state; }

    // A squad can always move; otherwise an entity with ship physics whose definition can
    // accelerate forwards or sideways.
    static bool CanEntityMove(const Entity* entity);

    State state;

private:
    // The linear limits of one steering pass: the safety and the speed scalars are asked once,
    // at the first limit read (or the safety given), as nothing the steering does moves the
    // ship to another well, changes what its player knows or the galaxy's speed option.
    class Limits;
    // BrakeLinear with the limits of the pass, or the limits asked afresh when null.
    void BrakeLinearWithLimits(float dt, Limits* limits);
    void UpdateSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt, float mass);
    void UpdateFighterSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt, float mass);
    void TurnTowardDirection(const Vector3& direction, GalaxyBasis& basis, float dt, float mass);
    void TurnToOrientation(const Matrix33& target, GalaxyBasis& basis, float dt, float mass);
    void BrakeAngular(float dt, float mass);
    void BrakeLinear(float dt, Limits* limits, float mass);
};

// The checksum of a position: Fletcher-32 of each offset component plus the three cells.
uint32_t PositionCheckSum(const GalaxyPosition& position);

}  // namespace Zorv
