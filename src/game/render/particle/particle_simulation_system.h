// Runs the particle effects of the game: every running effect is one ParticleSimulation of a
// definition, driven by the controller its owner supplies. Particles and simulations come
// from two fixed pools sized at set-up; a full pool simply makes nothing. The simulations run
// on game time: each game tick whose number is a multiple of 5 adds 0.05 seconds, and the
// frame's update hands the whole pending time over as one step.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/pool.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

class ParticleSimulationDefinitionRef;

class ParticleSimulationSystem {
public:
    static constexpr int kMinParticles = 7200;
    static constexpr int kMinSimulations = 2400;
    // Seconds of game time added every fifth tick.
    static constexpr float kUpdateStep = 0.05f;

    ParticleSimulationSystem();
    ~ParticleSimulationSystem();
    ParticleSimulationSystem(const ParticleSimulationSystem&) = delete;
    ParticleSimulationSystem& operator=(const ParticleSimulationSystem&) = delete;

    // Gives both pools their storage: the settings "MaxParticleCount" and
    // "MaxParticleSimulationsCount", never fewer than 7200 particles and 2400 simulations.
    void Setup();
    // Destroys every running simulation and takes the pools' storage back.
    void Shutdown();

    // Starts a simulation of the referenced definition driven by the controller; the owner
    // learns of success through the controller's simulation pointer. Refused (reported)
    // while the update runs, because the update walks the list this changes.
    void CreateSimulation(const ParticleSimulationDefinitionRef& definition, ParticleSimulationController* controller);
    // Ends the simulation the controller drives, if any; refused (reported) during the update.
    void ReleaseSimulation(ParticleSimulationController* controller);

    // Advances every simulation by the pending time, then raises the definitions' peaks.
    void Update();
    // Called at the end of every game tick: tickNumber is the tick that just ran.
    void AddUpdateTime(int tickNumber);

    bool IsUpdating() const { return m_IsUpdating; }
    float GetPendingUpdateTime() const { return m_PendingUpdateTime; }
    int GetNumActiveSimulations() const { return m_ActiveSimulations.Size(); }
    ParticleSimulation* GetActiveSimulation(int index) const { return m_ActiveSimulations[index]; }
    uint32_t GetParticleCapacity() const { return m_ParticlePool.GetFixedElementMaxCount(); }
    uint32_t GetParticlesInUse() const { return m_ParticlePool.GetFixedElementCount(); }
    uint32_t GetSimulationCapacity() const { return m_SimulationPool.GetFixedElementMaxCount(); }
    uint32_t GetSimulationsInUse() const { return m_SimulationPool.GetFixedElementCount(); }
    // Particles handed to affectors during the last update, for the statistics.
    uint32_t GetParticlesAffectedLastUpdate() const { return m_ParticlesAffected; }
    uint32_t GetSimulationsUpdatedLastUpdate() const { return m_SimulationsUpdated; }

    // Takes a new particle from the pool, or null when the pool is full.
    Particle* NewParticle();
    void FreeParticle(Particle* particle);
    void CountAffectedParticles(uint32_t count) { m_ParticlesAffected += count; }

    // The scene camera's placement of every simulation for this frame: a simulation whose age
    // is above 0 and whose controller places it gets its basis and the camera-relative
    // transform; every other one is not drawn as billboards this frame.
    void UpdateRenderTransforms(const GalaxyPosition& cameraPosition);

private:
    void DestroySimulation(ParticleSimulation* simulation);
    void RemoveActiveAt(int index);

    Pool m_ParticlePool;
    Pool m_SimulationPool;
    DynamicVector<ParticleSimulation*> m_ActiveSimulations;
    bool m_IsUpdating = false;
    float m_PendingUpdateTime = 0.0f;
    uint32_t m_ParticlesAffected = 0;
    uint32_t m_SimulationsUpdated = 0;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern ParticleSimulationSystem* g_ParticleSimulationSystem;

}  // namespace Zorv
