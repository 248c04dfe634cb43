#include "game/render/particle/particle_records.h"

#include "engine/core/core.h"
#include "engine/math/random_stream.h"

namespace Zorv {

RandomStream& GetParticleRandomStream() { return g_Core->GetRandomStream(1); }

ParticleSimulationController::~ParticleSimulationController() {
    ZV_ASSERT_MSG(m_pParticleSimulation == nullptr, u"m_pParticleSimulation == NULL");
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
