#include "game/render/particle/particle_records.h"

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/render/particle/particle_simulation_system.h"

namespace Zorv {

RandomStream& GetParticleRandomStream() { return g_Core->GetRandomStream(1); }

ParticleSimulationController::~ParticleSimulationController() {
    ZV_ASSERT_MSG(m_pParticleSimulation == nullptr, u"m_pParticleSimulation == NULL");
    if (m_pParticleSimulation == nullptr) return;
    // A controller that goes while linked takes its simulation with it, so that nothing
    // runs on a destroyed controller.
    if (g_ParticleSimulationSystem != nullptr && !g_ParticleSimulationSystem->IsUpdating()) {
        g_ParticleSimulationSystem->ReleaseSimulation(this);
    }
    if (m_pParticleSimulation != nullptr) {
        // Inside the update the simulation cannot leave the list yet: without its controller
        // it ends at its next step.
        m_pParticleSimulation->m_pController = nullptr;
        m_pParticleSimulation = nullptr;
    }
}

ParticleAffector* ParticleSimulationController::GetExposedAffector(int) {
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const ParticleAffector* ParticleSimulationController::GetExposedAffector(int) const {
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

void ParticleSimulationController::SetParticleSimulation(ParticleSimulation* simulation) {
    ZV_ASSERT_MSG((m_pParticleSimulation == nullptr) ? (simulation != nullptr) : true,
                  u"( m_pParticleSimulation == NULL ) ? ( pParticleSimulation != NULL ) : true");
    ZV_ASSERT_MSG((m_pParticleSimulation != nullptr) ? (simulation == nullptr) : true,
                  u"( m_pParticleSimulation != NULL ) ? ( pParticleSimulation == NULL ) : true");
    m_pParticleSimulation = simulation;
}

}  // namespace Zorv
