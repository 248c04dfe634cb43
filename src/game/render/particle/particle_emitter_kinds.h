// The three emitter shapes a particle file can hold: a point, a sphere and a ring. Each adds
// its own keys after the base keys and places new particles in its own way.
#pragma once

#include "engine/math/math.h"
#include "game/render/particle/particle_emitter.h"

namespace Zorv {

class ParticleEmitter_Point : public ParticleEmitter {
public:
    explicit ParticleEmitter_Point(ParticleSimulationDefinition* definition)
        : ParticleEmitter(Type::Point, definition) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    bool Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
               int emittedCount) const override;
    void CopyKindSettings(const ParticleEmitter& other) override;

    float m_AngleVariance = MathConst::Pi;
};

class ParticleEmitter_Sphere : public ParticleEmitter {
public:
    explicit ParticleEmitter_Sphere(ParticleSimulationDefinition* definition)
        : ParticleEmitter(Type::Sphere, definition) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    bool Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
               int emittedCount) const override;
    void CopyKindSettings(const ParticleEmitter& other) override;

    float m_SphereRadiusXMax = 10.0f;
    float m_SphereRadiusXMin = 10.0f;
    float m_SphereRadiusYMax = 10.0f;
    float m_SphereRadiusYMin = 10.0f;
    float m_SphereRadiusZMax = 10.0f;
    float m_SphereRadiusZMin = 10.0f;
    float m_ParticleMaxStartSpeedAzimuthalTangential = 0.0f;
    float m_ParticleMaxStartSpeedPolarTangential = 0.0f;
    bool m_ScaleStartSpeedsByRadius = false;
    float m_SpawnAngleLatitudinalStart = 0.0f;
    float m_SpawnAngleLatitudinalStop = MathConst::Pi;
    float m_SpawnAngleLongitudinalStart = 0.0f;
    float m_SpawnAngleLongitudinalStop = MathConst::TwoPi;
};

class ParticleEmitter_Ring : public ParticleEmitter {
public:
    explicit ParticleEmitter_Ring(ParticleSimulationDefinition* definition)
        : ParticleEmitter(Type::Ring, definition) {}

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    bool Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
               int emittedCount) const override;
    void CopyKindSettings(const ParticleEmitter& other) override;

    float m_RingRadiusXMin = 10.0f;
    float m_RingRadiusXMax = 10.0f;
    float m_RingRadiusYMin = 10.0f;
    float m_RingRadiusYMax = 10.0f;
    float m_ParticleMaxStartSpeedTangential = 0.0f;
    float m_ParticleMaxStartSpeedRingNormal = 0.0f;
    bool m_ScaleStartSpeedsByRadius = false;
    float m_SpawnAngleStart = 0.0f;
    float m_SpawnAngleStop = MathConst::TwoPi;
    float m_MinSpawnHeight = 0.0f;
    float m_MaxSpawnHeight = 0.0f;
    bool m_SpawnDirectionIsParallelToPlane = true;
    bool m_IsSpawnAngleRandom = true;
    int m_NonRandomSpawnLoopEmittedParticleCount = 0;
};

}  // namespace Zorv
