// The three emitter shapes a particle file can hold: a point, a sphere and a ring. Each adds
// its own keys after the base keys and places new particles in its own way.
#pragma once

#include "engine/math/math.h"
#include "game/render/particle/particle_emitter.h"

namespace Zorv {

// Declares a shape's constructor, its keys, its placing of a new particle and its settings copy.
#define ZV_PARTICLE_EMITTER_KIND(Kind)                                                                         \
public:                                                                                                        \
    explicit ParticleEmitter_##Kind(ParticleSimulationDefinition* definition)                                 \
        : ParticleEmitter(Type::Kind, definition) {}                                                           \
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }                            \
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }                          \
    template <class Io>                                                                                        \
    void Transfer(Io& io);                                                                                     \
    bool Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,               \
               int emittedCount) const override;                                                               \
    void CopyKindSettings(const ParticleEmitter& other) override;

// This shape adds a single setting, the width of the cone that Spawn passes to the random stream.
// The speed range comes from the base.
class ParticleEmitter_Point : public ParticleEmitter {
    // The argument is pasted into the class name and also picks the Type enumerator given to the
    // base, so it must match both. The macro opens the public section that the field below it
    // relies on.
    ZV_PARTICLE_EMITTER_KIND(Point)
    float m_AngleVariance = MathConst::Pi;
};

// With the defaults, each minimum equals its maximum and the angles cover everything, so particles
// start on a sphere of radius 10.
class ParticleEmitter_Sphere : public ParticleEmitter {
    ZV_PARTICLE_EMITTER_KIND(Sphere)
    float m_SphereRadiusXMax = 10.0f;
    float m_SphereRadiusXMin = 10.0f;
    float m_SphereRadiusYMax = 10.0f;
    float m_SphereRadiusYMin = 10.0f;
    float m_SphereRadiusZMax = 10.0f;
    float m_SphereRadiusZMin = 10.0f;
    // Both tangential speeds are applied as they stand, with no random draw, unlike the radial
    // speed.
    float m_ParticleMaxStartSpeedAzimuthalTangential = 0.0f;
    float m_ParticleMaxStartSpeedPolarTangential = 0.0f;
    bool m_ScaleStartSpeedsByRadius = false;
    // Radians from the forward axis: 0 is straight ahead, pi/2 the plane of the cross and up axes,
    // pi straight behind.
    float m_SpawnAngleLatitudinalStart = 0.0f;
    float m_SpawnAngleLatitudinalStop = MathConst::Pi;
    // Radians around the forward axis, from the cross axis at 0 towards the up axis at pi/2.
    float m_SpawnAngleLongitudinalStart = 0.0f;
    float m_SpawnAngleLongitudinalStop = MathConst::TwoPi;
};

class ParticleEmitter_Ring : public ParticleEmitter {
    ZV_PARTICLE_EMITTER_KIND(Ring)
    float m_RingRadiusXMin = 10.0f;
    float m_RingRadiusXMax = 10.0f;
    float m_RingRadiusYMin = 10.0f;
    float m_RingRadiusYMax = 10.0f;
    // A positive value moves particles towards growing angles, a negative one the other way.
    float m_ParticleMaxStartSpeedTangential = 0.0f;
    float m_ParticleMaxStartSpeedRingNormal = 0.0f;
    bool m_ScaleStartSpeedsByRadius = false;
    float m_SpawnAngleStart = 0.0f;
    float m_SpawnAngleStop = MathConst::TwoPi;
    float m_MinSpawnHeight = 0.0f;
    float m_MaxSpawnHeight = 0.0f;
    bool m_SpawnDirectionIsParallelToPlane = true;
    bool m_IsSpawnAngleRandom = true;
    // Read only when m_IsSpawnAngleRandom is false; zero or less puts every particle at
    // m_SpawnAngleStart.
    int m_NonRandomSpawnLoopEmittedParticleCount = 0;
};

#undef ZV_PARTICLE_EMITTER_KIND

}  // namespace Zorv
