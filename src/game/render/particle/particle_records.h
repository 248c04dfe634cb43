// The records a running particle simulation is made of, and the interface through which
// the owner of a running effect drives it.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"

namespace Zorv {

class Entity;
class RandomStream;
class ParticleAffector;
class ParticleEmitter;
class ParticleSimulation;
class ParticleSimulationDefinition;

// The stream that every particle draw takes from: the core's second stream, which serves
// presentation only and never the simulation.
RandomStream& GetParticleRandomStream();

// One particle. The values are those of a newly made particle, before its emitter
// initialises it.
struct Particle {
    float m_Age = 0.0f;
    float m_LifeTime = 0.0f;
    bool m_IsDead = false;
    // In the simulation's own frame for an emitter with attached particles, else in the galaxy.
    GalaxyPosition m_Position;
    Matrix33 m_Orientation;
    Vector3 m_LinearVelocity;
    // Accumulated by the affectors during one update, integrated and cleared by the update.
    Vector3 m_LinearAcceleration;
    float m_Mass = -1.0f;
    Color m_Color;
    // (u, v) of the corners top-left, top-right, bottom-right, bottom-left of the particle's
    // texture-animation frame.
    Vector2 m_TextureCoordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    float m_Width = -1.0f;
    float m_Height = -1.0f;
    Vector3 m_RotationAxis;
    float m_Rotation = 0.0f;
    float m_AngularSpeed = 0.0f;
    int m_TextureFrame = -1;
    ParticleSimulation* m_pSimulation = nullptr;
    const ParticleEmitter* m_pEmitter = nullptr;
};

// Separates the particle lists' node pool from the other pooled lists.
struct ParticleConst {};
using ParticleList = List<Particle*, ListNodeFactory_Pool<Particle*, 160800, ParticleConst, true>>;

// The particles of one emitter inside one simulation.
struct EmitterParticles {
    const ParticleEmitter* m_pEmitter = nullptr;
    ParticleSimulation* m_pSimulation = nullptr;
    // Particles this record has spawned in this simulation, dead ones included.
    int m_NumEmitted = 0;
    // The live particles, oldest first.
    ParticleList m_Particles;
    bool m_IsEmitting = true;
    float m_EmitIntervalTimer = 0.0f;
    int m_LastSpawnFrame = 0;
    float m_TextureAnimationTimer = 0.0f;
};

class ParticleSimulationController;

// One running simulation of a definition.
class ParticleSimulation {
public:
    // One step of dt seconds; finished tells whether the simulation has ended.
    void Update(float dt, bool& finished);
    // The step of record index: affectors, texture animation, ageing and motion.
    void UpdateEmitterParticles(int index, const GalaxyBasis& identity, const GalaxyBasis& frame, float dt);
    // The live particles of every record.
    int GetParticleCount() const;

    const ParticleSimulationDefinition* m_pDefinition = nullptr;
    ParticleSimulationController* m_pController = nullptr;
    float m_LastUpdateTime = 0.0f;
    // Record i serves the definition's emitter i.
    FixedVector<EmitterParticles, 32> m_EmitterParticles;
    float m_Age = 0.0f;
    bool m_HasEmitLimit = false;
    int m_EmitLimit = -1;
    // Set when the owner lets the effect run out: no emitter spawns new particles and the
    // live ones age out as usual.
    bool m_IsFinishing = false;
    bool m_HasRenderTransform = false;
    GalaxyBasis m_RenderBasis;
    Matrix44 m_RenderTransform;
};

// The owner of a running effect derives from this to place and steer its simulation.
class ParticleSimulationController {
public:
    ParticleSimulationController() = default;
    ParticleSimulationController(const ParticleSimulationController&) = delete;
    ParticleSimulationController& operator=(const ParticleSimulationController&) = delete;
    // The owner releases its simulation before the controller goes.
    virtual ~ParticleSimulationController();

    // Fills the frame the simulation is placed in for this frame; false: not placed now.
    virtual bool GetBasis(GalaxyBasis& basis) = 0;
    virtual int GetNumExposedAffectors() { return 0; }
    virtual ParticleAffector* GetExposedAffector(int index);
    virtual const ParticleAffector* GetExposedAffector(int index) const;
    // A controller sets the flag to end its simulation.
    virtual void CheckIsFinished(bool& finished) { (void)finished; }
    // The strength that some affectors interpolate with.
    virtual float GetIntensity() { return 1.0f; }
    // The star that lights the particles.
    virtual Entity* GetStar() = 0;

    // Links the controller to its running simulation (only when unlinked) or unlinks it
    // (null, only when linked).
    void SetParticleSimulation(ParticleSimulation* simulation);
    ParticleSimulation* GetParticleSimulation() const { return m_pParticleSimulation; }

    ParticleSimulation* m_pParticleSimulation = nullptr;
    bool m_NeedsToBindExposedAffectors = true;
};

}  // namespace Zorv
