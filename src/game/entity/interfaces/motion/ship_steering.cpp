// The steering laws of ship physics and the physics pass that runs them: turning and
// braking, the straight jump step, travel-time estimates, the steering of ships and of
// fighters, and the update that chooses between them, with the motion of wrecks.
#include <limits>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/spatial.h"

namespace Zorv {

namespace {

// One degree in radians. TurnToOrientation uses it both as the angle at which a turn counts as
// finished and, per second, as the spin below which the body counts as not spinning.
constexpr float kOneDegree = 0.0174532924f;
constexpr float kLargest = std::numeric_limits<float>::max();

// An entity with a child part gets its orbit-body parent or null, and never falls back on itself.
// Only an entity without a child part can be its own orbit body. Callers must handle null.
Entity* OrbitBodyOf(const Entity* entity) {
    const IChild* child = entity != nullptr ? entity->GetIChildPtr() : nullptr;
    if (child != nullptr) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return entity != nullptr && entity->GetIOrbitBodyPtr() != nullptr ? const_cast<Entity*>(entity) : nullptr;
}

// Row 1 of the orientation of the entity's spatial part.
bool UpOf(const Entity* entity, Vector3& up) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    if (spatial == nullptr) return false;
    up = spatial->basis.Rot.GetUp();
    return true;
}

float RadiusOf(const Entity* entity) {
    const ISpatial* spatial = entity != nullptr ? entity->GetISpatialPtr() : nullptr;
    return spatial != nullptr ? spatial->radius : 0.0f;
}

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

Matrix33 Rotation(const Vector3& axis, float angle) {
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis, angle);
    return rotation;
}

Matrix33 FromForwardAndUp(const Vector3& forward, const Vector3& up) {
    Matrix33 orientation;
    orientation.SetOrientation(forward, up);
    return orientation;
}

// The pass's wanted linear acceleration as a force (mass the body's effective mass): only
// while the linear engines are on.
void AddAcceleration(IRigidBody& body, const Vector3& acceleration, bool linearOn, float mass) {
    // Forces add up over a pass and are cleared at the end of Update, so several calls in one pass
    // combine.
    if (linearOn) body.force += acceleration * mass;
}

float EffectiveMassOf(const Entity* owner) {
    const IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    return body != nullptr ? body->GetEffectiveMass() : 0.0f;
}

// The angular acceleration that turns a body spinning at `spin` through `angle` about `axis`:
// a full brake when stopping now would still reach the angle, else a turn towards the axis
// (capped at maxAcceleration) plus a brake of the spin off the axis (capped at
// maxDeceleration). A spin of `spinThreshold` or less counts as none.
Vector3 ComputeTurnAcceleration(const Vector3& axis, float angle, const Vector3& spin, float spinThreshold,
                                float maxDeceleration, float maxAcceleration, float dt) {
    // The test below sums to 1.5 * w * w / maxDeceleration, three times the exact stopping angle,
    // so the brake starts early. With w = 1 and maxDeceleration = 2, t is 0.5 and the sum is 0.5 +
    // 0.25 = 0.75 rad, while the exact angle is 0.25 rad.
    const float w = spin.GetLength();
    const Vector3 spinDirection = w > spinThreshold ? spin / w : Vector3();
    const float t = w / maxDeceleration;
    const bool mustBrake = w * t + 0.5f * maxDeceleration * t * t >= angle;
    // Cosine between the spin and the wanted axis. Without a noticeable spin it is 1, which makes
    // k zero in the turning branch, so nothing is braked.
    const float share = w > spinThreshold ? Clamp(Vector3::Dot(axis, spinDirection), -1.0f, 1.0f) : 1.0f;
    const float towards = Max(0.0f, share);
    Vector3 turning;
    float k = 0.0f;
    Vector3 brakeDirection;
    if (mustBrake) {
        k = -w / dt;
        brakeDirection = spinDirection;
    } else {
        // The spin that would cover the angle in one step, less the part already turning that way,
        // divided by dt. With angle 0.5, dt 0.1 and a spin of 1 along the axis this is (5 - 1) /
        // 0.1 = 40, which the cap then cuts to maxAcceleration.
        turning = axis * ((angle / dt - towards * w) / dt);
        turning.ClampLength(maxAcceleration);
        // k is negative, so the push goes against the spin and towards the axis. A spin at right
        // angles to the axis has towards = 0 and is braked by its whole w / dt; one along the axis
        // gives k = 0.
        k = -(1.0f - towards) * w / dt;
        brakeDirection = (spinDirection - axis).Normalize();
    }
    Vector3 braking = brakeDirection * k;
    braking.ClampLength(maxDeceleration);
    return turning + braking;
}

}  // namespace

// Caches the safety and the speed scalars for one steering call, so that the limits asked for
// agree with each other. It holds a reference to the state and must not outlive it.
class IShipPhysics::Limits {
public:
    explicit Limits(const State& state) : state(state) {}

    bool Safe() {
        if (!safetyKnown) SetSafety(state.IsSafe());
        return safe;
    }
    // Puts in an answer found elsewhere. It has to come before the first limit is asked, because
    // that call would otherwise fetch and keep the plain IsSafe answer.
    void SetSafety(bool value) {
        safe = value;
        safetyKnown = true;
    }
    float MaxSpeed() { return state.GetMaxSpeedLinear(Safe(), Scalars()); }
    float MaxAcceleration() { return state.GetMaxAccelerationLinear(Safe(), Scalars()); }
    float MaxDeceleration() { return state.GetMaxDecelerationLinear(Safe(), Scalars()); }

private:
    const SpeedScalars& Scalars() {
        if (!scalarsKnown) {
            scalars = state.GetSpeedScalars();
            scalarsKnown = true;
        }
        return scalars;
    }

    const State& state;
    bool safetyKnown = false;
    bool safe = false;
    bool scalarsKnown = false;
    SpeedScalars scalars;
};

// ---- Turning and braking ----

void IShipPhysics::TurnTowardDirection(const Vector3& direction, GalaxyBasis& basis, float dt) {
    // The overloads without a mass ask the body for it. Update already holds the mass and calls
    // the longer ones directly.
    TurnTowardDirection(direction, basis, dt, EffectiveMassOf(state.GetOwner()));
}

// The orbit body supplies the up vector. Without one the call does nothing at all: no torque is
// added and m_DoneAngular stays as it was, so the turn remains pending.
void IShipPhysics::TurnTowardDirection(const Vector3& direction, GalaxyBasis& basis, float dt, float mass) {
    const Entity* body = OrbitBodyOf(state.GetOwner());
    Vector3 up;
    if (body == nullptr || !UpOf(body, up)) return;
    TurnToOrientation(FromForwardAndUp(direction, up), basis, dt, mass);
}

void IShipPhysics::TurnToOrientation(const Matrix33& target, GalaxyBasis& basis, float dt) {
    TurnToOrientation(target, basis, dt, EffectiveMassOf(state.GetOwner()));
}

// Adds torque for one step of the turn and only reads the basis; the orientation changes later,
// when the rigid body is integrated. Within one degree it sets m_DoneAngular and adds no torque,
// leaving the remaining spin to BrakeAngular in later passes.
void IShipPhysics::TurnToOrientation(const Matrix33& target, GalaxyBasis& basis, float dt, float mass) {
    IRigidBody* body = state.GetOwner() != nullptr ? state.GetOwner()->GetIRigidBodyPtr() : nullptr;
    // The rotation that takes the present orientation to the target, since basis.Rot times it
    // gives target. Its rotation vector has the angle as length and the axis as direction, so a
    // quarter turn has length 1.57.
    const Matrix33 remaining = basis.Rot.GetInverse() * target;
    Vector3 rotation;
    remaining.GetRotationVector(rotation);
    const float angle = rotation.GetLength();
    // Returning here also keeps the division by angle below away from zero.
    if (!(angle > kOneDegree)) {
        state.m_DoneAngular = true;
        state.m_AngularAcceleration = rotation;
        return;
    }
    state.m_AngleToTarget = angle;
    if (body != nullptr) {
        const Vector3 axis = rotation / angle;
        const IShipPhysicsDefinition* definition = state.GetDefinition();
        const float maxDeceleration = definition != nullptr ? definition->maxDecelerationAngular : 0.0f;
        const Vector3 acceleration = ComputeTurnAcceleration(axis, angle, body->angularVelocity, kOneDegree,
                                                             maxDeceleration, state.GetMaxAccelerationAngular(), dt);
        body->torque += acceleration * mass;
    }
    // The field receives the rotation still to go, not the acceleration computed above.
    // BrakeAngular stores a real acceleration in the same field.
    state.m_AngularAcceleration = rotation;
}

void IShipPhysics::BrakeLinear(float dt) { BrakeLinear(dt, nullptr, EffectiveMassOf(state.GetOwner())); }

// A null limits makes the state work out the deceleration limit on its own; UpdateSteering and
// UpdateFighterSteering pass theirs to reuse the cached answers.
void IShipPhysics::BrakeLinear(float dt, Limits* limits, float mass) {
    IRigidBody* body = state.GetOwner() != nullptr ? state.GetOwner()->GetIRigidBodyPtr() : nullptr;
    if (body == nullptr) return;
    const Vector3 v = body->linearVelocity;
    const float squared = v.GetLengthSquared();
    if (squared < 1.0f) {
        body->force += -v / dt;
        return;
    }
    const float speed = Math::SqrtChecked(squared);
    // The safety is asked only of a ship that brakes by its limit.
    const float deceleration = limits != nullptr ? limits->MaxDeceleration() : state.GetMaxDecelerationLinear();
    // speed / dt would stop the ship in exactly one step, so taking the smaller value keeps the
    // brake from reversing it. With dt = 0.1 and a limit of 200, a speed of 50 needs 500 and gets
    // 200, while a speed of 10 needs 100 and stops.
    const float braking = Min(deceleration, speed / dt);
    state.m_LinearAcceleration = -(v / speed) * braking;
    body->force += state.m_LinearAcceleration * mass;
}

void IShipPhysics::BrakeAngular(float dt) { BrakeAngular(dt, EffectiveMassOf(state.GetOwner())); }

void IShipPhysics::BrakeAngular(float dt, float mass) {
    IRigidBody* body = state.GetOwner() != nullptr ? state.GetOwner()->GetIRigidBodyPtr() : nullptr;
    if (body == nullptr) return;
    const Vector3 spin = body->angularVelocity;
    const float squared = spin.GetLengthSquared();
    // The bound is the square of one degree per second in radians. Below it the momentum is zeroed
    // directly instead of through a torque, so the spin ends at exactly zero.
    if (squared < 0.000304617f) {
        body->angularMomentum = Vector3();
        return;
    }
    const float w = Math::SqrtChecked(squared);
    const IShipPhysicsDefinition* definition = state.GetDefinition();
    // Without a definition the limit is 0 and no torque results.
    const float braking = Min(definition != nullptr ? definition->maxDecelerationAngular : 0.0f, w / dt);
    state.m_AngularAcceleration = -(spin / w) * braking;
    body->torque += state.m_AngularAcceleration * mass;
}

// The speed a fighter may still have at its destination. The largest float for PassThrough means
// that no speed exceeds it, so UpdateFighterSteering never brakes for the arrival; goals other
// than the two listed end at rest.
float IShipPhysics::GetDesiredArrivalSpeed() const {
    switch (state.m_DestinationState.goal) {
        case Goal::PassThrough:
            return kLargest;
        case Goal::ArriveWithSpeed:
            return state.m_DestinationState.speed;
        default:
            return 0.0f;
    }
}

// Moves the basis itself in a straight line, without forces or the rigid body. The ship faces its
// way at once, so m_DoneAngular is set on every path.
void IShipPhysics::UpdateHyperspaceTravel(GalaxyBasis& basis, float dt) {
    GalaxyPosition position = basis.Pos;
    const Vector3 way = position.GetVectorTo(state.m_DestinationState.position);
    const float distance = way.GetLength();
    // At the destination there is no direction to fly or face, so the basis stays untouched and
    // the division below is avoided.
    if (!(distance > 0.0f)) {
        state.m_DoneLinear = true;
        state.m_DoneAngular = true;
        return;
    }
    const Vector3 direction = way / distance;
    const Vector3 step = direction * state.GetHyperspaceSpeed() * dt;
    // A step that would reach or pass the target lands exactly on it. With 100 units left, speed
    // 600 and dt 0.25 the step is 150, so the ship is placed at the destination.
    if (step.GetLength() >= distance) {
        state.m_DoneLinear = true;
        position = state.m_DestinationState.position;
    } else {
        state.m_DoneLinear = false;
        position += step;
    }
    basis.SetPosition(position);
    basis.Rot = FromForwardAndUp(direction, basis.Rot.GetUp());
    basis.Rot.Orthonormalize();
    state.m_DoneAngular = true;
}

// Distance over top speed, without time for turning, speeding up or braking: 9000 units at 300
// give 30. Within the arrival distance the answer is 0, and a ship that cannot move gets the
// largest float.
float IShipPhysics::GetEstimatedTravelTime(const GalaxyPosition& target) const {
    const Entity* owner = state.GetOwner();
    const ISpatial* spatial = owner != nullptr ? owner->GetISpatialPtr() : nullptr;
    const GalaxyPosition here = spatial != nullptr ? spatial->basis.Pos : GalaxyPosition();
    const float distance = here.GetVectorTo(target).GetLength();
    if (!(distance > GetArrivalDistance())) return 0.0f;
    const float topSpeed = state.GetMaxSpeedLinear();
    return topSpeed > 0.0f ? distance / topSpeed : kLargest;
}

// ---- Steering of ships ----

void IShipPhysics::UpdateSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt) {
    UpdateSteering(basis, linearOn, angularOn, dt, EffectiveMassOf(state.GetOwner()));
}

// Plans one step of a ship's flight: it measures the way, settles whether the ship has arrived,
// picks a target velocity, banks, then turns. The results go into the body as force and torque,
// while the bank is written straight into basis. The Done flags set on the way already count for
// the brakes at the end of the same call.
void IShipPhysics::UpdateSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt, float mass) {
    State& s = state;
    Entity* owner = s.GetOwner();
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    const IShipPhysicsDefinition* definition = s.GetDefinition();
    if (body == nullptr || definition == nullptr) return;
    State::DestinationState& destination = s.m_DestinationState;
    const int goal = destination.goal;
    // The ship's safety and speed scalars, asked at most once.
    Limits limits(s);

    // A ship that has arrived and turned still comes through here until its bank has levelled out
    // to under 0.01 rad.
    if (!(s.m_DoneLinear && s.m_DoneAngular && Math::Abs(s.m_Roll) < 0.01f)) {
        Vector3 up = basis.Rot.GetUp();
        // The body the ship turns level with; for a ship with a child part it is also the well
        // its safety is asked of.
        const Entity* level = OrbitBodyOf(owner);
        // UpOf writes up only on success, so the ship's own up stays in use when the body has no
        // spatial part.
        if (level != nullptr) UpOf(level, up);
        const Entity* well = owner->GetIChildPtr() != nullptr ? level : nullptr;

        // m_TimeForRotation is still the value from the previous pass, as it is renewed further
        // down. When it is 0, nothing is taken off and the time runs on.
        s.m_TimeInCycle += dt;
        if (s.m_TimeInCycle > s.m_TimeForRotation) s.m_TimeInCycle -= s.m_TimeForRotation;

        const Vector3 toDestination = basis.Pos.GetAbsoluteVectorTo(destination.position);
        const float distance = toDestination.GetLength();
        const Vector3 dirToDestination = distance > 0.1f ? toDestination / distance : Vector3();

        const Vector3 v = body->linearVelocity;
        const float speed = v.GetLength();
        const Vector3 forward = basis.Rot.GetForward();
        const Vector3 right = basis.Rot.GetCross();
        s.m_ForwardVelocity = forward * Vector3::Dot(forward, v);
        s.m_LateralVelocity = right * Vector3::Dot(right, v);
        // Must precede MaxSpeed and MaxAcceleration, so that they and the final BrakeLinear use
        // the answer for this well.
        limits.SetSafety(s.IsSafeInWell(well));
        const float topSpeed = limits.MaxSpeed();
        const Vector3 velocityDirection = v.GetNormalized();

        // The acceleration limit, not the deceleration limit, decides when to stop. A ship
        // that cannot accelerate never stops in time (0 while it stands still).
        const float acceleration = limits.MaxAcceleration();
        if (acceleration > 0.0f) {
            // The sum comes to 1.5 * speed * speed / acceleration. Speed 100 and acceleration 50
            // give tStop = 2 and 100 + 200 = 300 units, against the 100 an even brake needs, so
            // ships begin to slow well ahead.
            const float tStop = speed / acceleration;
            s.m_StoppingDistance = 0.5f * acceleration * tStop * tStop + tStop * speed;
        } else {
            s.m_StoppingDistance = speed > 0.0f ? kLargest : 0.0f;
        }

        const float arrival = GetArrivalDistance();
        const float radius = RadiusOf(owner);
        const float angle = s.m_DoneLinear ? 0.0f : Math::ArcCosClamped(Vector3::Dot(forward, dirToDestination));

        const Vector3 spin = body->angularVelocity;
        const float w = spin.GetLength();
        s.m_TimeForRotation = w > 0.01f ? MathConst::TwoPi / w : 0.0f;

        // For small w * dt this is close to w * speed, the sideways acceleration of the turn, so
        // the radius below is about 2.5 * speed / w. Speed 100 and spin 0.5 give 10000 / 50 * 2.5
        // = 500. Flying straight or standing still falls back to 1, which also avoids dividing by
        // zero.
        const float lateral = Math::Sin(w * dt) * speed / dt;
        s.m_TurnRadius = (speed * speed > lateral && speed > 0.001f && lateral > 0.001f)
                             ? 2.5f * speed * speed / lateral
                             : 1.0f;

        const float step = acceleration * dt;
        bool crawl = false;
        // On the way the nose aims at the destination; once there it aims at the requested facing.
        const Vector3 aim = (!s.m_DoneLinear && distance >= 0.1f) ? toDestination.GetNormalized() : destination.forward;
        s.m_DotToDestination = Vector3::Dot(aim, forward);

        bool arrived = false;
        if (s.m_DoneLinear) {
            // Goals other than FaceDirection take the present heading as the wanted one, so an
            // arrived ship has no turn left to make. Only FaceDirection keeps its own facing and
            // goes on turning until it is within the tolerance.
            if (goal != Goal::FaceDirection) destination.forward = forward;
            if (Vector3::Dot(forward, destination.forward) > Math::Cos(destination.angleTolerance)) s.m_DoneAngular = true;
            arrived = true;
        } else if (arrival > distance) {
            s.m_DoneLinear = true;
            if (goal != Goal::FaceDirection) destination.forward = forward;
            // In the pass of arrival the facing must match to about 1.8 degrees, the angle whose
            // cosine is 0.9995. From the next pass on, the destination's own tolerance decides.
            if (Vector3::Dot(forward, destination.forward) > 0.9995f) s.m_DoneAngular = true;
            arrived = true;
        }

        if (!arrived) {
            if (goal == Goal::StopAt || goal == Goal::ArriveWithSpeed) {
                s.m_IsTimeToStop = s.m_StoppingDistance >= distance;
            } else if (goal == Goal::PassThrough) {
                s.m_IsTimeToStop = false;
                // The next step would carry the ship past the point, so it counts as reached. At
                // speed 300 and dt 0.1 this happens within 30 units, even when the arrival
                // distance is smaller.
                if (speed * dt > distance) s.m_DoneLinear = true;
            } else if (goal == Goal::FaceDirection) {
                s.m_IsTimeToStop = true;
            }

            const float limit = s.m_RestrictMaxSpeedLinear ? Min(topSpeed, s.m_MaxSpeedLinearRestriction) : topSpeed;
            // Only speed along the nose counts as forward speed: flying backwards gives 0. Near
            // standstill the velocity has no useful direction, so it is taken as aligned.
            const float align = speed < 0.01f ? 1.0f : Clamp(Vector3::Dot(forward, velocityDirection), -1.0f, 1.0f);
            const float forwardSpeed = Max(0.0f, align) * speed;

            const Vector3 axis = Vector3::Cross(v, dirToDestination).GetNormalized();
            s.m_TurnCenterOffset = axis.GetLengthSquared() > 0.0f
                                       ? (forward * s.m_TurnRadius) * Rotation(axis, MathConst::Pi * 0.5f)
                                       : Vector3();
            GalaxyPosition centre = basis.Pos;
            centre += s.m_TurnCenterOffset;
            const float centreDistance = destination.position.GetVectorTo(centre).GetLength();
            // Radius of the circle that leaves along the nose and passes through the destination:
            // half the distance over the sine of the angle. At 100 units and 30 degrees it is 50 /
            // 0.5 = 100. Angles over 90 degrees count as 90.
            s.m_RequiredTurnRadius =
                (0.5f * distance) / Math::Cos(1.57079637f - Min(1.57079637f, angle));
            // The target can be reached if it lies outside the present turning circle, or if
            // flying straight on would miss it by less than the arrival distance. At 500 units and
            // 0.1 rad the miss is about 50, so an arrival distance of 60 is enough. Otherwise the
            // ship slows down, which tightens its turn.
            const bool canReach = centreDistance > s.m_TurnRadius || arrival > Math::Sin(angle) * distance;
            s.m_CanReachTargetAtCurrentSpeed = canReach;
            const float desired = (!s.m_IsTimeToStop && canReach) ? forwardSpeed + step : forwardSpeed - step;
            s.m_DesiredSpeed = desired < 0.0f ? 0.0f : Min(limit, desired);

            Vector3 targetVelocity;
            // A target over 60 degrees off the nose and closer than 1.3 radii is not worth a turn.
            // The ship slides straight to it at a tenth of its top speed, and m_DoneAngular holds
            // the heading meanwhile.
            if (angle > 1.04719758f && 1.3f * radius > distance && (speed < 0.1f || w < 0.1f)) {
                targetVelocity = dirToDestination * topSpeed * 0.1f;
                s.m_DoneAngular = true;
                crawl = true;
            } else if (angle > 1.57079637f) {
                // With the target behind, the ship stops and turns before it flies on.
                targetVelocity = Vector3();
            } else {
                targetVelocity = forward * s.m_DesiredSpeed;
            }
            // The velocity change wanted within this one step, cut to what the ship can do. The
            // field then holds the result already multiplied by the mass, so it goes into the
            // force as it is.
            Vector3 wanted = (targetVelocity - v) / dt;
            wanted.ClampLength(acceleration);
            s.m_LinearAcceleration = wanted * mass;
            if (linearOn) body->force += s.m_LinearAcceleration;
        }

        s.m_DesiredOrientation = FromForwardAndUp(aim, up);

        float targetRoll = 0.0f;
        if (distance > 0.1f && !crawl) {
            const float side = Math::Sign(Vector3::Dot(right, dirToDestination));
            const float most = definition->maxRollAngle;
            const float growth = most / 1.39626348f;
            // The bank grows evenly from 0 at 10 degrees off course to maxRollAngle at 90 degrees:
            // the divisor is 80 degrees in radians, so 50 degrees gives half. Min and Max keep the
            // range in order even for a negative maxRollAngle.
            const float roll = Clamp(most + growth * (angle - 1.57079637f), Min(0.0f, most), Max(0.0f, most));
            targetRoll = -side * roll;
        }
        const float delta = targetRoll - s.m_Roll;
        // Moves at most one step of the roll rate and never past the target. When the target is
        // reached the step is 0 and the block below is skipped.
        const float rollStep = Math::Sign(delta) * Min(definition->maxRollRate * dt, Math::Abs(delta));
        if (rollStep != 0.0f) {
            s.m_Roll += rollStep;
            const Matrix33 bank = Rotation(forward.GetNormalized(), s.m_Roll);
            if (angularOn) {
                // m_Roll is the whole bank, not the change, so it is applied to a level
                // orientation built afresh. Applying it to the already banked basis would add the
                // roll up pass after pass.
                basis.Rot = FromForwardAndUp(forward, up) * bank;
                basis.Rot.Orthonormalize();
            }
            // The turn target gets the same bank; otherwise the turn below would work against the
            // roll.
            s.m_DesiredOrientation =
                s.m_DesiredOrientation * Rotation(s.m_DesiredOrientation.GetForward().GetNormalized(), s.m_Roll);
        }

        if (!s.m_DoneAngular) {
            Vector3 rotation;
            // With the target straight behind, every axis across the nose is equally short and the
            // computed one is unreliable. Half a turn about up settles the choice.
            if (Math::Abs(s.m_DotToDestination + 1.0f) < 0.001f) {
                rotation = up * MathConst::Pi;
            } else {
                (basis.Rot.GetInverse() * s.m_DesiredOrientation).GetRotationVector(rotation);
            }
            const float remaining = rotation.GetLength();
            s.m_AngleToTarget = remaining;
            s.m_AngularAcceleration = rotation;
            // Turning goes on to half the tolerance, although m_DoneAngular is already set at the
            // full one. The same value is handed on as the spin threshold.
            const float threshold = 0.5f * destination.angleTolerance;
            if (!(remaining > threshold)) {
                BrakeAngular(dt, mass);
            } else {
                const Vector3 axis = rotation / remaining;
                const float maxDeceleration = definition->maxDecelerationAngular;
                const Vector3 acceleration = ComputeTurnAcceleration(axis, remaining, spin, threshold, maxDeceleration,
                                                                     s.GetMaxAccelerationAngular(), dt);
                if (angularOn) body->torque += acceleration * mass;
            }
        }
    }

    // A ship passing through keeps its speed and spin for its next order. For other goals this
    // runs even when the block above was skipped, so a push on a parked ship is damped.
    if (goal != Goal::PassThrough) {
        if (s.m_DoneLinear) BrakeLinear(dt, &limits, mass);
        if (s.m_DoneAngular) BrakeAngular(dt, mass);
    }
}

// ---- Steering of fighters ----

void IShipPhysics::UpdateFighterSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt) {
    UpdateFighterSteering(basis, linearOn, angularOn, dt, EffectiveMassOf(state.GetOwner()));
}

// Fighters steer by their velocity rather than by their nose and have no bank. The call handles
// arrival first, then a standing start, then flight within 10 degrees of the course, and finally a
// curve towards the target.
void IShipPhysics::UpdateFighterSteering(GalaxyBasis& basis, bool linearOn, bool angularOn, float dt, float mass) {
    State& s = state;
    Entity* owner = s.GetOwner();
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    if (body == nullptr) return;
    const State::DestinationState& destination = s.m_DestinationState;
    const Vector3 v = body->linearVelocity;
    const float speed = v.GetLength();
    Limits limits(s);

    if (s.m_DoneLinear) {
        if (s.m_DoneAngular) {
            BrakeAngular(dt, mass);
        } else if (angularOn) {
            TurnTowardDirection(destination.forward, basis, dt, mass);
        }
        if (destination.goal == Goal::PassThrough) return;
        // A fighter that should arrive with speed keeps its velocity after arrival, as with
        // PassThrough.
        if (destination.goal == Goal::ArriveWithSpeed && destination.speed > 0.0f) return;
        BrakeLinear(dt, &limits, mass);
        return;
    }

    const float maxAcceleration = limits.MaxAcceleration();
    const Vector3 way = basis.Pos.GetVectorTo(destination.position);
    const float distance = way.GetLength();
    const Vector3 direction = distance > 0.0f ? way / distance : Vector3();

    // For PassThrough the bound is the way flown in one second: at speed 200 the point counts as
    // reached from under 200 units.
    const float threshold = destination.goal == Goal::PassThrough ? speed : GetArrivalDistance();
    if (threshold > distance) {
        s.m_DoneLinear = true;
        s.m_DoneAngular = true;
        return;
    }

    // At such a low speed the velocity gives no dependable heading, so the fighter first pushes
    // off along its nose.
    if (!(speed > 1.0f)) {
        AddAcceleration(*body, basis.Rot.GetForward() * Min(distance / (dt * dt), maxAcceleration), linearOn, mass);
        return;
    }

    const Vector3 heading = v / speed;
    const float cosine = Vector3::Dot(heading, direction);
    const float headingAngle = Math::ArcCosClamped(cosine);
    if (headingAngle < 0.17453292f) {
        const float arrivalSpeed = GetDesiredArrivalSpeed();
        // A lead fighter that waits for its squad flies under a speed restriction.
        const float topSpeed =
            s.m_RestrictMaxSpeedLinear ? Min(limits.MaxSpeed(), s.m_MaxSpeedLinearRestriction) : limits.MaxSpeed();
        const float deceleration = limits.MaxDeceleration();
        // Negative means no braking. Otherwise it holds the speed to lose, either for the arrival
        // or, failing that, down to the top speed.
        float brakeBy = -1.0f;
        if (speed > arrivalSpeed) {
            const float excess = speed - arrivalSpeed;
            // Same form as the ships' stopping distance. Speed 150, arrival speed 50 and
            // deceleration 100 give an excess of 100 and t = 1, so braking starts within 50 + 100
            // = 150 units.
            const float t = excess / deceleration;
            if (0.5f * deceleration * t * t + t * excess >= distance) brakeBy = excess;
        }
        if (brakeBy < 0.0f && speed > topSpeed) brakeBy = speed - topSpeed;
        if (brakeBy >= 0.0f) {
            AddAcceleration(*body, -heading * Min(brakeBy / dt, deceleration), linearOn, mass);
        } else {
            Vector3 wanted = direction * Min((topSpeed - speed) / dt, maxAcceleration);
            // Points from the present heading towards the course and so bends the velocity onto
            // it. It is zero when both agree, and then no correction is added.
            const Vector3 drift = (direction - heading).GetNormalized();
            if (drift.GetLengthSquared() > 0.0f) wanted += drift * Vector3::GetProjectionOnto(v, drift).GetLength();
            AddAcceleration(*body, wanted, linearOn, mass);
        }
        if (s.m_DoneAngular) {
            BrakeAngular(dt, mass);
        } else if (angularOn) {
            TurnTowardDirection(direction, basis, dt, mass);
        }
        return;
    }

    const Vector3 normal = Vector3::Cross(v, way).GetNormalized();
    // The part of the way at right angles to the velocity, as a unit vector on the target's side.
    // It is zero when the target lies exactly behind, which makes the turn radius and turn speed 0
    // and leads to braking.
    const Vector3 across = Vector3::Cross(normal, v).GetNormalized();
    const float acrossShare = Vector3::Dot(across, direction);
    // acrossShare is the sine of the heading angle, so this is the circle that touches the
    // velocity and passes through the target. At 400 units and 30 degrees it is 200 / 0.5 = 400.
    float turnRadius = across.GetLengthSquared() > 0.0f ? (distance * 0.5f) / acrossShare : 0.0f;
    if (turnRadius > 500.0f) turnRadius = 500.0f;
    // The highest speed at which maxAcceleration still holds that circle, from v * v / r = a.
    // Radius 400 and acceleration 25 give 100.
    const float turnSpeed = Math::SqrtChecked(turnRadius * maxAcceleration);
    if (linearOn) {
        if (turnSpeed > speed) {
            AddAcceleration(*body, basis.Rot.GetForward() * Min((turnSpeed - speed) / dt, maxAcceleration), true, mass);
        } else {
            AddAcceleration(*body, -heading * Min((speed - turnSpeed) / dt, limits.MaxDeceleration()), true, mass);
        }
    }
    GalaxyPosition centre = basis.Pos;
    // Centre of the circle flown at the present speed, not at turnSpeed: speed 100 and
    // acceleration 50 put it 200 units to the side.
    centre += across * (speed * speed / maxAcceleration);
    s.m_TurnCenter = centre;
    AddAcceleration(*body, across * Min(distance / (dt * dt), maxAcceleration), linearOn, mass);
    if (s.m_DoneAngular) {
        BrakeAngular(dt, mass);
    } else if (angularOn) {
        // In a curve the nose is set along the velocity at once, without torque.
        basis.Rot = FromForwardAndUp(v, basis.Rot.GetUp());
        basis.Rot.Orthonormalize();
    }
}

// ---- The physics pass ----

void IShipPhysics::Update(GalaxyBasis& basis, float dt) {
    Entity* owner = state.GetOwner();
    if (owner == nullptr) return;
    const int hyperspaceState = IHyperspace::GetState(owner);
    if (hyperspaceState == HyperspaceState::Hyperspace) {
        UpdateHyperspaceTravel(basis, dt);
        return;
    }
    if (hyperspaceState == HyperspaceState::Wormhole) {
        basis.SetPosition(state.m_DestinationState.position);
        return;
    }
    // A fighter rides along with its jumping carrier at its squad's last known position.
    const IFighter* fighter = owner->GetIFighterPtr();
    Entity* squadEntity = fighter != nullptr ? fighter->squad : nullptr;
    const ISquad* squad = squadEntity != nullptr ? squadEntity->GetISquadPtr() : nullptr;
    if (squad != nullptr) {
        const Entity* carrier = squad->m_owner != nullptr ? squad->m_owner : squad->illusionOwner;
        const int carrierState = IHyperspace::GetState(carrier);
        if (carrierState == HyperspaceState::Hyperspace || carrierState == HyperspaceState::Wormhole) {
            basis.SetPosition(squad->lastKnownBasis.Pos);
            return;
        }
    }
    IRigidBody* body = owner->GetIRigidBodyPtr();
    // The body's effective mass, asked once: nothing in the pass changes the owner's player or
    // research.
    const float mass = body != nullptr ? body->GetEffectiveMass() : 0.0f;
    bool buffMotion = false;
    const IDamage* damage = owner->GetIDamagePtr();
    if (damage != nullptr && damage->IsDead) {
        // Only capital ships and titans sink. Other wrecks drift on with the momentum they have,
        // as the dead get neither steering nor brakes.
        if (owner->GetICapitalShipPtr() != nullptr || owner->GetITitanPtr() != nullptr) UpdateDeathSink();
    } else {
        // Has to come before the engine choice, since a moving buff replaces steering and
        // integration for the pass.
        buffMotion = ApplyBuffMotion(basis, dt);
        // A ship that stands still with its steering done comes out of the steering, the brakes
        // (which then add -0 to a force of +0 and set a spin of +0) and the integration exactly
        // as it went in, whichever engines are on.
        if (!buffMotion && body != nullptr && state.m_DoneLinear && state.m_DoneAngular &&
            (fighter != nullptr || Math::Abs(state.m_Roll) < 0.01f) && body->StandsStill(dt) && mass > 0.0f) {
            return;
        }
        // The engine queries only read, so they may follow the buffs' motion.
        bool linearOn = true;
        bool angularOn = true;
        if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr()) {
            linearOn = !buffs->AreLinearEnginesDisabled();
            angularOn = !buffs->AreAngularEnginesDisabled();
        }
        if (buffMotion) linearOn = angularOn = false;
        // One working engine kind is enough to steer; the flags hold back the pushes of the other,
        // which is braked afterwards.
        if (linearOn || angularOn) {
            if (fighter != nullptr) {
                UpdateFighterSteering(basis, linearOn, angularOn, dt, mass);
            } else {
                UpdateSteering(basis, linearOn, angularOn, dt, mass);
            }
        }
        if (!linearOn) BrakeLinear(dt, nullptr, mass);
        if (!angularOn) BrakeAngular(dt, mass);
    }
    if (body == nullptr) return;
    // A buff moves the basis itself: the rigid body is not integrated, and the brakes' forces
    // are cleared without effect.
    if (!buffMotion) body->Update(dt, mass);
    // Forces are summed with +=, so without this the next pass would apply them again.
    body->ClearForces();
}

bool IShipPhysics::ApplyBuffMotion(GalaxyBasis& basis, float dt) const {
    Entity* owner = state.GetOwner();
    const IBuffContainer* buffs = owner != nullptr ? owner->GetIBuffContainerPtr() : nullptr;
    if (buffs == nullptr) return false;
    // The first buff with physics values decides velocity and axis; later ones are ignored for
    // these.
    const IBuff* moving = nullptr;
    for (Entity* entity : buffs->GetBuffs()) {
        const IBuff* buff = entity != nullptr ? entity->GetIBuffPtr() : nullptr;
        if (buff != nullptr && buff->hasPhysicsValues) {
            moving = buff;
            break;
        }
    }
    if (moving == nullptr) return false;
    basis.SetPosition(GalaxyPosition(basis.Pos, moving->physicsVelocity * dt));
    float angularSpeed = 0.0f;
    const bool hasSpeed = buffs->GetBuffPhysicsAngularSpeed(angularSpeed);
    ZV_ASSERT_MSG(hasSpeed, u"m_pOwnerEntity->GetIBuffContainerPtr()->GetPhysicsAngularSpeed(&buffAngularSpeed)");
    Matrix33 turn;
    turn.SetRotationAxisAngle(moving->physicsRotationAxis, angularSpeed * dt);
    Matrix33 orientation = basis.Rot * turn;
    // Repeated products of rotations collect rounding errors, and this brings the axes back to
    // unit length and right angles.
    orientation.Orthonormalize();
    basis.Rot = orientation;
    return true;
}

// Gives a dying ship its drift: each velocity component keeps 50 to 70 percent, the x and y spin 5
// to 15 percent, and the z spin is replaced by a random one.
void IShipPhysics::StartDeathDrift() {
    Entity* owner = state.GetOwner();
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    const float topSpeed = state.GetMaxSpeedLinear();
    if (body == nullptr || !(topSpeed > 0.0f) || g_Core == nullptr) return;
    RandomStream& random = g_Core->GetRandomStream(0);
    // These draws come from a shared stream, so their number and order matter: a change shifts the
    // values here and for later users of the stream.
    const float fz = random.GetRandomFloat(0.5f, 0.7f);
    const float fy = random.GetRandomFloat(0.5f, 0.7f);
    const float fx = random.GetRandomFloat(0.5f, 0.7f);
    const Vector3 v = body->linearVelocity;
    const float s = Max(v.GetLength(), topSpeed / 3.0f);
    // The spin range grows with speed, counted as at least a third of the top speed. A top speed
    // of 300 and a speed of 60 give s = 100 and a range of about -0.083 to 0.083; at full speed it
    // is -0.25 to 0.25.
    const float low = -0.25f * s / topSpeed;
    const float high = 0.25f * s / topSpeed;
    const float spin = random.GetRandomFloat(low, high);
    const float gy = random.GetRandomFloat(0.05f, 0.15f);
    const float gx = random.GetRandomFloat(0.05f, 0.15f);
    const float mass = body->GetEffectiveMass();
    const Vector3 w = body->angularVelocity;
    body->linearMomentum = Vector3(v.x * fx, v.y * fy, v.z * fz) * mass;
    body->angularMomentum = Vector3(w.x * gx, w.y * gy, spin) * mass;
}

void IShipPhysics::UpdateDeathSink() {
    Entity* owner = state.GetOwner();
    IRigidBody* body = owner != nullptr ? owner->GetIRigidBodyPtr() : nullptr;
    const Entity* well = OrbitBodyOf(owner);
    Vector3 up;
    if (body == nullptr || well == nullptr || !UpOf(well, up)) return;
    // A type that cannot move has no sink (the sink's share is relative to the top speed).
    const float topSpeed = state.GetMaxSpeedLinear();
    if (!(topSpeed > 0.0f)) return;
    const Vector3 v = body->linearVelocity;
    const float s = Max(v.GetLength(), topSpeed / 3.0f);
    RandomStream local;
    // Seeding with the entity's ID gives the same r in every pass, so a wreck sinks by a steady
    // share of its own and the shared stream is left alone.
    local.Seed(owner->GetEntityID());
    const float r = local.GetRandomFloat(0.0f, 4.0f);
    // Takes r * s / topSpeed off the velocity along up. With r = 2 this is 2 per pass at top speed
    // and about 0.67 at a third of it or less.
    body->linearMomentum = (v - up * (r * s / topSpeed)) * body->GetEffectiveMass();
}

}  // namespace Zorv
