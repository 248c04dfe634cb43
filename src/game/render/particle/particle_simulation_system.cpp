/*
 * Steps the running particle simulations and manages their lifetime. CreateSimulation links a
 * pooled simulation to its controller and makes one record per emitter; Update then passes the
 * pending time to the simulations, which emit particles, let the affectors act on them, move them
 * and free the expired ones. The records hold pointers into the system's shared particle pool, so
 * simulations must be destroyed before the pools are released. Setup has to run first, since it
 * gives the pools their storage, and the list of active simulations must not be changed from
 * outside while m_IsUpdating is set.
 */
#include "game/render/particle/particle_simulation_system.h"

#include <cmath>

#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "engine/time/time_system.h"
#include "game/render/particle/particle_renderer.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

ParticleSimulationSystem* g_ParticleSimulationSystem = nullptr;

namespace {

// Setup passes these numbers to GetInt and raises a smaller result to the class minimum.
constexpr int kMaxParticleCountSetting = 115;
constexpr int kMaxParticleSimulationsCountSetting = 116;

// The active window includes its start and excludes its end: with a start of 2 and a lifetime of
// 3, the affector works at age 2 but no longer at age 5.
bool AffectorIsActive(const ParticleAffector& affector, int emitterIndex, float age) {
    return affector.IsAttachedToEmitter(emitterIndex) && affector.m_Enabled && age >= affector.m_StartTime &&
           (affector.m_HasInfiniteLifeTime || age < affector.m_StartTime + affector.m_TotalLifeTime);
}

}  // namespace

// ---- ParticleSimulation ----

int ParticleSimulation::GetParticleCount() const {
    int count = 0;
    for (const EmitterParticles& record : m_EmitterParticles) count += record.m_Particles.Size();
    return count;
}

// Runs one step: emission first, then the update of each record's particles, then the age and the
// end check. If the controller gives no basis, nothing is emitted and the existing particles stand
// still without ageing, yet the simulation itself still ages and can finish.
void ParticleSimulation::Update(float dt, bool& finished) {
    // A simulation whose controller went away ends.
    if (m_pController == nullptr) {
        finished = true;
        return;
    }
    Timer<0> timer;
    timer.Start();
    const GalaxyBasis identity;
    GalaxyBasis frame;
    const bool placed = m_pController->GetBasis(frame);
    const ParticleSimulationDefinition& definition = *m_pDefinition;
    if (placed) {
        // The records were made from the emitters present at creation, so the loop stops at the
        // shorter of the two lists.
        for (int i = 0; i < definition.GetNumEmitters() && i < m_EmitterParticles.Size(); ++i) {
            const ParticleEmitter& emitter = *definition.GetEmitter(i);
            EmitterParticles& record = m_EmitterParticles[i];
            // The timer switches between running and waiting and restarts from zero, dropping any
            // overshoot. With a run duration of 0.12 and steps of 0.05, the emitter pauses at 0.15
            // and the extra 0.03 is not carried into the wait.
            if (m_Age > emitter.m_StartTime && emitter.m_HasEmitIntervals) {
                record.m_EmitIntervalTimer += dt;
                if (record.m_IsEmitting && record.m_EmitIntervalTimer > emitter.m_EmitIntervalRunDuration) {
                    record.m_IsEmitting = false;
                    record.m_EmitIntervalTimer = 0.0f;
                } else if (!record.m_IsEmitting && record.m_EmitIntervalTimer > emitter.m_EmitIntervalWaitDuration) {
                    record.m_IsEmitting = true;
                    record.m_EmitIntervalTimer = 0.0f;
                }
            }
            int count = 0;
            if (emitter.m_Enabled && record.m_IsEmitting && !m_IsFinishing &&
                (emitter.m_HasInfiniteEmitCount || record.m_NumEmitted < emitter.m_MaxEmitCount) &&
                m_Age >= emitter.m_StartTime &&
                (emitter.m_HasInfiniteLifeTime || m_Age <= emitter.m_StartTime + emitter.m_TotalLifeTime)) {
                // The multiples of 1/EmitRate that the emitter's running time crosses in this
                // step: emission follows the running time, not the number of steps.
                const float running = m_Age - emitter.m_StartTime > 0.0f ? m_Age - emitter.m_StartTime : 0.0f;
                const float x = running * emitter.m_EmitRate;
                // The fraction of x is the part of the next particle already earned. At a rate of
                // 30 and steps of 0.05, each step earns about 1.5: the first gives floor(0 + 1.5)
                // = 1 and the second floor(0.5 + 1.5) = 2, so three particles appear in 0.1
                // seconds.
                const double spawn = std::floor(static_cast<double>((x - std::floor(x)) + emitter.m_EmitRate * dt));
                // The cap comes before the cast because converting a double that does not fit an
                // int is undefined.
                count = spawn > 1.0e9 ? 1000000000 : static_cast<int>(spawn);
                // A slow emitter shows its first particle at once: at a rate of 2 and a step of
                // 0.05 the floor is 0, and without this line the first particle would wait about
                // half a second.
                if (count <= 0 && record.m_NumEmitted == 0 && emitter.m_EmitRate > 0.0f) count = 1;
                if (!emitter.m_HasInfiniteEmitCount && count > emitter.m_MaxEmitCount - record.m_NumEmitted) {
                    count = emitter.m_MaxEmitCount - record.m_NumEmitted;
                }
                // This limit is compared with the record's own count, so it applies to each
                // emitter separately. If the limit is already exceeded, count turns negative and
                // the loop below makes nothing.
                if (m_HasEmitLimit && count > m_EmitLimit - record.m_NumEmitted) count = m_EmitLimit - record.m_NumEmitted;
            }
            // Attached particles are initialised against the identity frame instead of the
            // controller's placement; the affectors choose between the same two frames by their
            // own flag.
            const GalaxyBasis& spawnFrame = emitter.m_AreParticlesAttached ? identity : frame;
            for (int n = 0; n < count; ++n) {
                Particle* particle = g_ParticleSimulationSystem->NewParticle();
                // A particle the full pool refuses is not added to m_NumEmitted, so it does not
                // use up the emitter's maximum.
                if (particle == nullptr) continue;
                if (!emitter.InitializeParticle(this, *particle, record.m_LastSpawnFrame, spawnFrame,
                                                record.m_NumEmitted)) {
                    // A particle that fails to initialise goes straight back to the pool; it is in
                    // no record yet, so nothing else would free it.
                    g_ParticleSimulationSystem->FreeParticle(particle);
                    continue;
                }
                record.m_Particles.PushBack(particle);
                ++record.m_NumEmitted;
            }
        }
        // This covers the records of disabled or exhausted emitters too, so their remaining
        // particles still move and expire. Particles emitted above already age by dt in this same
        // step.
        for (int i = 0; i < m_EmitterParticles.Size(); ++i) UpdateEmitterParticles(i, identity, frame, dt);
    }
    // The age advances only now, so emission and affectors both worked with the age at the start
    // of the step.
    m_Age += dt;
    finished = false;
    m_pController->CheckIsFinished(finished);
    // The definition's lifetime is consulted only when the controller has not already ended the
    // simulation.
    if (!finished) finished = !definition.HasInfiniteLifeTime() && m_Age > definition.GetTotalLifeTime();
    m_LastUpdateTime = timer.GetElapsedTime();
}

// Affectors run before the movement because the loop at the end consumes the acceleration they
// leave on the particles and then clears it.
void ParticleSimulation::UpdateEmitterParticles(int index, const GalaxyBasis& identity, const GalaxyBasis& frame,
                                                float dt) {
    EmitterParticles& record = m_EmitterParticles[index];
    const ParticleEmitter& emitter = *record.m_pEmitter;
    const ParticleSimulationDefinition& definition = *m_pDefinition;
    ParticleSimulationController& controller = *m_pController;

    // The affectors belong to the definition, so all its simulations share the same objects; the
    // age, frame and controller are passed in on each call.
    for (int a = 0; a < definition.GetNumAffectors(); ++a) {
        ParticleAffector& affector = *definition.GetAffector(a);
        if (!AffectorIsActive(affector, index, m_Age)) continue;
        // Particles are counted once per active affector: 100 particles under 3 affectors add 300.
        g_ParticleSimulationSystem->CountAffectedParticles(static_cast<uint32_t>(record.m_Particles.Size()));
        affector.Affect(record.m_Particles, affector.m_AffectAttachedParticles ? identity : frame, dt, m_Age,
                        controller);
    }
    // The controller's own affectors act after those of the definition, and a slot may be null.
    for (int j = 0; j < controller.GetNumExposedAffectors(); ++j) {
        ParticleAffector* affector = controller.GetExposedAffector(j);
        if (affector == nullptr || !AffectorIsActive(*affector, index, m_Age)) continue;
        g_ParticleSimulationSystem->CountAffectedParticles(static_cast<uint32_t>(record.m_Particles.Size()));
        affector->Affect(record.m_Particles, affector->m_AffectAttachedParticles ? identity : frame, dt, m_Age,
                         controller);
    }

    const TextureAnimation& animation = emitter.m_TextureAnimation;
    const int frameCount = animation.GetNumFrames();
    if (emitter.m_TextureAnimationOnParticleFPS > 0.0f && animation.GetTexture() != nullptr && frameCount > 0) {
        // One timer serves the whole record, so its particles change frame in the same step. At 16
        // frames per second and steps of 0.05 it grows by 0.8: the second step reaches 1.6,
        // changes the frame and carries 0.6 over.
        record.m_TextureAnimationTimer += emitter.m_TextureAnimationOnParticleFPS * dt;
        if (record.m_TextureAnimationTimer > 1.0f) {
            record.m_TextureAnimationTimer -= 1.0f;
            const auto& frames = animation.GetFrameTextureCoords();
            for (Particle* particle : record.m_Particles) {
                int next;
                if (emitter.m_TextureAnimationSpawnType == ParticleEmitter::TextureAnimationSpawnType::RandomFrames) {
                    next = GetParticleRandomStream().GetRandomIndex(frameCount);
                } else {
                    // Past the last frame the sequence starts again: with 8 frames, frame 7 leads
                    // to 8, which wraps to 0.
                    next = particle->m_TextureFrame + 1;
                    while (next >= frameCount) next -= frameCount;
                    while (next < 0) next += frameCount;
                }
                particle->m_TextureFrame = next;
                // Without an entry for the new frame, the particle keeps its previous texture
                // coordinates.
                if (next < frames.Size()) {
                    for (int c = 0; c < 4; ++c) particle->m_TextureCoordinates[c] = frames[next].corners[c];
                }
            }
        }
    }

    for (auto it = record.m_Particles.Begin(); it != record.m_Particles.End();) {
        Particle* particle = *it;
        particle->m_Age += dt;
        if (particle->m_IsDead || particle->m_Age > particle->m_LifeTime) {
            g_ParticleSimulationSystem->FreeParticle(particle);
            // Erase returns the following element, so the iterator must not be advanced as well,
            // or a particle would be skipped.
            it = record.m_Particles.Erase(it);
            continue;
        }
        // Velocity changes before position, so the move uses the new velocity: from rest, an
        // acceleration of 10 over 0.05 gives a velocity of 0.5 and a move of 0.025. Clearing the
        // acceleration afterwards means a lasting force must be applied again in each step.
        particle->m_LinearVelocity += particle->m_LinearAcceleration * dt;
        particle->m_LinearAcceleration = Vector3();
        // Only the position inside the spawn sector moves; the renderer and the affectors
        // read positions the same way.
        particle->m_Position.SectorPosition += particle->m_LinearVelocity * dt;
        particle->m_Rotation += particle->m_AngularSpeed * dt;
        ++it;
    }
}

// ---- ParticleSimulationSystem ----

ParticleSimulationSystem::ParticleSimulationSystem()
    : m_ParticlePool(sizeof(Particle)), m_SimulationPool(sizeof(ParticleSimulation)) {}

ParticleSimulationSystem::~ParticleSimulationSystem() { Shutdown(); }

// Without settings both counts fall back to the minimums. The active list is reserved for the same
// number of simulations as their pool.
void ParticleSimulationSystem::Setup() {
    int particles = g_Settings != nullptr ? g_Settings->GetInt(kMaxParticleCountSetting) : kMinParticles;
    int simulations =
        g_Settings != nullptr ? g_Settings->GetInt(kMaxParticleSimulationsCountSetting) : kMinSimulations;
    if (particles < kMinParticles) particles = kMinParticles;
    if (simulations < kMinSimulations) simulations = kMinSimulations;
    m_ParticlePool.Reserve(static_cast<uint32_t>(particles));
    m_SimulationPool.Reserve(static_cast<uint32_t>(simulations));
    if (m_ActiveSimulations.MaxSize() < simulations) m_ActiveSimulations.Reserve(simulations, true);
}

// The simulations go first, because destroying them returns particles to the pools and unlinks the
// controllers. DestroySimulation leaves the list alone, which allows this loop to walk it and
// clear it afterwards.
void ParticleSimulationSystem::Shutdown() {
    for (ParticleSimulation* simulation : m_ActiveSimulations) DestroySimulation(simulation);
    m_ActiveSimulations.Clear();
    m_ParticlePool.Release();
    m_SimulationPool.Release();
    m_PendingUpdateTime = 0.0f;
}

// The count is compared with the fixed maximum first, so New is called only while a fixed element
// is free.
Particle* ParticleSimulationSystem::NewParticle() {
    if (m_ParticlePool.GetFixedElementCount() >= m_ParticlePool.GetFixedElementMaxCount()) return nullptr;
    return m_ParticlePool.New<Particle>();
}

void ParticleSimulationSystem::FreeParticle(Particle* particle) { m_ParticlePool.Delete(particle); }

// The reference is resolved before the other checks, so even a call that is then refused may have
// loaded the definition into the cache. Apart from that, a refused call changes nothing, since all
// checks come before the simulation is taken from the pool.
void ParticleSimulationSystem::CreateSimulation(const ParticleSimulationDefinitionRef& reference,
                                                ParticleSimulationController* controller) {
    ParticleSimulationDefinition* definition = reference.GetDefinition();
    if (definition == nullptr) return;
    // The update walks the list this would change: a creation from inside it is refused.
    ZV_ASSERT_MSG(!m_IsUpdating, u"!m_IsUpdating");
    if (m_IsUpdating || controller == nullptr) return;
    // One simulation per controller: a linked controller already has its simulation.
    if (controller->m_pParticleSimulation != nullptr) return;
    if (m_SimulationPool.GetFixedElementCount() >= m_SimulationPool.GetFixedElementMaxCount()) return;

    auto* simulation = m_SimulationPool.New<ParticleSimulation>();
    simulation->m_pDefinition = definition;
    simulation->m_pController = controller;
    controller->SetParticleSimulation(simulation);
    for (int i = 0; i < definition->GetNumEmitters(); ++i) {
        EmitterParticles* record = simulation->m_EmitterParticles.Add();
        record->m_pEmitter = definition->GetEmitter(i);
        record->m_pSimulation = simulation;
        if (g_ParticleRenderer != nullptr) g_ParticleRenderer->AddEmitterParticles(record);
    }
    // DestroySimulation takes this count back, so the two must stay paired.
    definition->IncrementRunningSimulations();
    m_ActiveSimulations.Add(simulation);

    // Binding happens on the first simulation the controller gets; a later one skips it unless the
    // flag has been set again.
    if (controller->m_NeedsToBindExposedAffectors) {
        controller->m_NeedsToBindExposedAffectors = false;
        for (int j = 0; j < controller->GetNumExposedAffectors(); ++j) {
            ParticleAffector* affector = controller->GetExposedAffector(j);
            if (affector == nullptr) continue;
            affector->SetDefinition(definition);
            affector->AttachToAllEmitters(definition->GetNumEmitters());
        }
    }
}

// Looks the simulation up by its controller and does nothing if there is none. Stopping at the
// first match is enough because CreateSimulation refuses a controller that is already linked.
void ParticleSimulationSystem::ReleaseSimulation(ParticleSimulationController* controller) {
    ZV_ASSERT_MSG(!m_IsUpdating, u"! m_IsUpdating");
    if (m_IsUpdating) return;
    for (int i = 0; i < m_ActiveSimulations.Size(); ++i) {
        if (m_ActiveSimulations[i]->m_pController != controller) continue;
        DestroySimulation(m_ActiveSimulations[i]);
        RemoveActiveAt(i);
        return;
    }
}

// Fills the gap with the last entry instead of shifting the rest, so the order is not kept:
// removing index 1 from A, B, C, D leaves A, D, C. The simulation itself must already have been
// destroyed.
void ParticleSimulationSystem::RemoveActiveAt(int index) {
    ZV_ASSERT_MSG(m_ActiveSimulations.Size() > 0, u"m_CurrentSize > 0");
    const int last = m_ActiveSimulations.Size() - 1;
    m_ActiveSimulations[index] = m_ActiveSimulations[last];
    m_ActiveSimulations.Erase(m_ActiveSimulations.Begin() + last);
}

// Undoes CreateSimulation and deletes the simulation last, since the records and the controller
// link are read from it. The pointer stays in m_ActiveSimulations, so the caller must remove it
// there.
void ParticleSimulationSystem::DestroySimulation(ParticleSimulation* simulation) {
    const_cast<ParticleSimulationDefinition*>(simulation->m_pDefinition)->DecrementRunningSimulations();
    for (EmitterParticles& record : simulation->m_EmitterParticles) {
        for (Particle* particle : record.m_Particles) FreeParticle(particle);
        record.m_Particles.Clear();
        if (g_ParticleRenderer != nullptr) g_ParticleRenderer->RemoveEmitterParticles(&record);
    }
    if (simulation->m_pController != nullptr) simulation->m_pController->SetParticleSimulation(nullptr);
    m_SimulationPool.Delete(simulation);
}

// The counters are reset even when no time is pending, so such a frame reports no work.
void ParticleSimulationSystem::Update() {
    ZV_ASSERT_MSG(!m_IsUpdating, u"!m_IsUpdating");
    if (m_IsUpdating) return;
    m_ParticlesAffected = 0;
    m_SimulationsUpdated = 0;
    if (m_PendingUpdateTime > 0.0f) {
        m_IsUpdating = true;
        for (int i = 0; i < m_ActiveSimulations.Size();) {
            bool finished = false;
            m_ActiveSimulations[i]->Update(m_PendingUpdateTime, finished);
            ++m_SimulationsUpdated;
            if (finished) {
                // The index stays put after a removal, because RemoveActiveAt has moved the last
                // simulation, not yet updated, into this place.
                DestroySimulation(m_ActiveSimulations[i]);
                RemoveActiveAt(i);
            } else {
                ++i;
            }
        }
        m_IsUpdating = false;
        m_PendingUpdateTime = 0.0f;
    }
    // This runs without pending time as well. Simulations that finished above are already gone and
    // add nothing here.
    for (ParticleSimulation* simulation : m_ActiveSimulations) {
        auto* definition = const_cast<ParticleSimulationDefinition*>(simulation->m_pDefinition);
        definition->UpdateStatistics(definition->GetNumRunningSimulations(), simulation->GetParticleCount(),
                                     simulation->m_LastUpdateTime);
    }
}

// Time accumulates until the next Update: ticks 1 to 10 add a step at 5 and another at 10, which
// makes 0.1 seconds.
void ParticleSimulationSystem::AddUpdateTime(int tickNumber) {
    if (tickNumber % 5 == 0) m_PendingUpdateTime += kUpdateStep;
}

void ParticleSimulationSystem::UpdateRenderTransforms(const GalaxyPosition& cameraPosition) {
    for (ParticleSimulation* simulation : m_ActiveSimulations) {
        // The flag is cleared first, so a simulation that fails a condition below does not keep
        // last frame's transform in use.
        simulation->m_HasRenderTransform = false;
        if (simulation->m_Age > 0.0f && simulation->m_pController != nullptr &&
            simulation->m_pController->GetBasis(simulation->m_RenderBasis)) {
            simulation->m_RenderTransform.SetRotationAndTranslation(
                simulation->m_RenderBasis.Rot, cameraPosition.GetVectorTo(simulation->m_RenderBasis.Pos));
            simulation->m_HasRenderTransform = true;
        }
    }
}

}  // namespace Zorv
