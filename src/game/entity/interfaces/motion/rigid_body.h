// The rigid-body part of a moving entity: a momentum integrator with isotropic inertia. The
// steering adds forces and torques during a tick; Update turns them into momenta and
// velocities and moves and turns the entity's basis; ClearForces empties them afterwards.
// The effective mass is the definition's mass reduced by the owner player's research.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/vector.h"

namespace Zorv {

class Archive;
class Entity;
class IRigidBodyDefinition;
class IPlayerResearchLookup;

class IRigidBody {
public:
    // The inverse inertia is fixed from the mass of this moment: the definition's, as the
    // entity being built has no player yet.
    explicit IRigidBody(Entity* owner = nullptr, const IRigidBodyDefinition* definition = nullptr);
    virtual ~IRigidBody() = default;

    // The definition's mass times 1 - "MassReduction" of the owner player, kept within
    // 0.01 and 1; the full mass without a player.
    float GetEffectiveMass() const;

    // Every player's "MassReduction" of one research lookup, asked once when the pass opens
    // and read by GetEffectiveMass (on any thread) while it is open. Opened on the
    // simulation thread around the physics and collision passes, which change no research.
    // One pass is open at a time; the bodies of another lookup's players meanwhile ask their
    // research themselves.
    class MassReductionPass {
    public:
        explicit MassReductionPass(const IPlayerResearchLookup* players);
        ~MassReductionPass();
        MassReductionPass(const MassReductionPass&) = delete;
        MassReductionPass& operator=(const MassReductionPass&) = delete;

    private:
        bool open = false;
    };
    // How much harder a push drives the body: 5 for a capital ship or a titan, 1 for any other
    // owner.
    float GetMassReduction() const;
    // The momentum becomes (velocity + impulse / mass) x mass; the velocity follows at the
    // next Update.
    void ApplyImpulse(const Vector3& impulse);
    // One semi-implicit Euler step of dt seconds.
    void Update(float dt) { Update(dt, GetEffectiveMass()); }
    // The same for a caller that asked GetEffectiveMass already (mass is its answer).
    void Update(float dt, float mass);
    // Whether Update(dt) followed by ClearForces would leave the body and its owner's basis
    // exactly as they are, to the bit: the body stands still (StandsStill) and its mass is
    // positive. False whenever in doubt.
    bool StaysAtRest(float dt) const { return StandsStill(dt) && GetEffectiveMass() > 0.0f; }
    // StaysAtRest but for the mass: velocities, force, torque and momenta all +0, dt positive
    // and finite, the position inside its sector (not -0), and the last Update's world inertia
    // still the one of the orientation and one that turns a spin of +0 into +0.
    bool StandsStill(float dt) const;
    void ClearForces() {
        force = Vector3();
        torque = Vector3();
    }

    // "linearVelocity", "angularVelocity", "force", "torque", "linearMomentum",
    // "angularMomentum", "inertiaTensorInverse".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;

    Entity* GetOwner() const { return owner; }

    Vector3 linearVelocity{0.0f, 0.0f, 0.0f};
    Vector3 angularVelocity;
    Vector3 force;
    Vector3 torque;
    Vector3 linearMomentum;
    Vector3 angularMomentum;
    Matrix33 inertiaTensorInverse;

private:
    // The inverse inertia in world axes of the last Update and the orientation and body
    // inertia it was made from (compared bit for bit): most bodies do not turn in a tick, and
    // those take it again.
    struct WorldInertia {
        Matrix33 rotation;
        Matrix33 inertia;
        Matrix33 world;
        bool made = false;
        // Every element of world is finite and no row is negative (or -0) throughout, so
        // world times a momentum of +0 is +0.
        bool keepsRestAtRest = false;
    };

    Entity* owner;
    const IRigidBodyDefinition* definition;
    WorldInertia worldInertia;
};

}  // namespace Zorv
