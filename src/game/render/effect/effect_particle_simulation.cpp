/*
 * Connects an effect to the particle simulation system through an embedded controller and
 * affector. The system is handed the controller's address, and the controller answers its
 * questions about place, strength, colour and end from the owner's current fields, so changing
 * those fields affects a running simulation. Start serves one-shot effects and KeepAlive the
 * others, and each checks the flag, which must be set beforehand. For kept-alive effects, two
 * timers measure the time since the last KeepAlive and the time since construction or the last
 * Stop.
 */
#include "game/render/effect/effect_particle_simulation.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/ships/entry_vehicle.h"
#include "game/entity/support/combat/entity_distance.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_system.h"

namespace Zorv {

// ---- Controller ----

EffectParticleSimulation::Controller::Controller(EffectParticleSimulation* owner) : m_pOwner(owner) {
    m_KeepAliveTimer.Start();
    m_StartTimer.Start();
}

EffectParticleSimulation::Controller::~Controller() {
    // The system was given this controller's address, so the simulation has to be released before
    // the controller's memory goes away.
    if (m_pParticleSimulation != nullptr && g_ParticleSimulationSystem != nullptr) {
        g_ParticleSimulationSystem->ReleaseSimulation(this);
    }
}

bool EffectParticleSimulation::Controller::GetBasis(GalaxyBasis& basis) {
    // On a false return the caller's basis is left untouched.
    if (m_pParticleSimulation == nullptr) return false;
    const Entity* entity = m_pOwner->m_pEntity;
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    // An entity without a render part has no place in the scene to put the effect.
    if (render == nullptr) return false;
    const GalaxyBasis renderBasis = render->GetBasisForCamera(0);
    Matrix33 m = m_pOwner->m_Orientation.orientation;
    // In space 0 the orientation is relative to the entity and turns with it; for other values it
    // is used as it stands.
    if (m_pOwner->m_Orientation.space == 0) m = m * renderBasis.Rot;
    basis.Rot = m;
    // Removes any scale or skew, leaving a pure rotation.
    basis.Rot.Orthonormalize();
    // The offset is turned by the entity's rotation alone, so m_Orientation changes where the
    // effect points but not where it sits.
    basis.Pos = m_pOwner->m_EntityOffset.GetPosition(renderBasis.Pos, renderBasis.Rot);
    return true;
}

int EffectParticleSimulation::Controller::GetNumExposedAffectors() {
    // At most one affector is exposed, so 0 is the only valid index for GetExposedAffector, and
    // only while the override is on.
    return m_pOwner->m_NeedsToOverrideParticleColor ? 1 : 0;
}

ParticleAffector* EffectParticleSimulation::Controller::GetExposedAffector(int index) {
    ZV_ASSERT_MSG(index == 0, u"iAffector == 0");
    ZV_ASSERT_MSG(m_pOwner->m_NeedsToOverrideParticleColor, u"m_pOwner->m_NeedsToOverrideParticleColor");
    // Still owned by the effect; the caller gets a pointer to a member and must not delete it.
    return &m_pOwner->m_Affector;
}

const ParticleAffector* EffectParticleSimulation::Controller::GetExposedAffector(int index) const {
    ZV_ASSERT_MSG(index == 0, u"iAffector == 0");
    ZV_ASSERT_MSG(m_pOwner->m_NeedsToOverrideParticleColor, u"m_pOwner->m_NeedsToOverrideParticleColor");
    return &m_pOwner->m_Affector;
}

void EffectParticleSimulation::Controller::CheckIsFinished(bool& finished) {
    // One-shot effects are not ended from here. The flag is only ever raised, so a finish decided
    // elsewhere stands.
    if (!m_pOwner->m_NeedsToBeKeptAlive) return;
    float limit = kKeepAliveLimit;
    const ParticleSimulationDefinition* definition =
        m_pParticleSimulation != nullptr ? m_pParticleSimulation->m_pDefinition : nullptr;
    if (definition != nullptr && !definition->HasInfiniteLifeTime()) {
        // The definition's own life time replaces the limit but counts as at least 1 second: 0.4
        // gives a limit of 1, and 3 gives 3. An infinite or missing definition leaves
        // kKeepAliveLimit in force.
        limit = definition->GetTotalLifeTime() > 1.0f ? definition->GetTotalLifeTime() : 1.0f;
    }
    if (m_KeepAliveTimer.GetElapsedTime() > limit) finished = true;
}

float EffectParticleSimulation::Controller::GetIntensity() {
    const EffectParticleSimulation& owner = *m_pOwner;
    // The two sources of strength exclude each other; if both are set, the ship branch below comes
    // first and decides.
    ZV_ASSERT_MSG(!(owner.m_NeedsToUseShipPhysics && owner.m_NeedsToUseDistanceToTarget),
                  u"! (m_pOwner->m_NeedsToUseShipPhysics && m_pOwner->m_NeedsToUseDistanceToTarget)");
    Entity* entity = owner.m_pEntity;
    if (owner.m_NeedsToUseShipPhysics) {
        ZV_ASSERT_MSG(entity != nullptr, u"m_pOwner->m_pEntity != NULL");
        ZV_ASSERT_MSG(entity == nullptr || entity->GetIShipPhysicsPtr() != nullptr,
                      u"m_pOwner->m_pEntity->GetIShipPhysicsPtr() != NULL");
        // Without the parts the strength stays neutral.
        const IRigidBody* body = entity != nullptr ? entity->GetIRigidBodyPtr() : nullptr;
        if (body == nullptr) return 1.0f;
        // Proportional to speed and not capped here: 500 gives 0.5, and 2000 gives 2.
        return body->linearVelocity.GetLength() / 1000.0f;
    }
    if (owner.m_NeedsToUseDistanceToTarget) {
        ZV_ASSERT_MSG(entity != nullptr, u"m_pOwner->m_pEntity != NULL");
        const IEntryVehicle* vehicle = entity != nullptr ? entity->GetIEntryVehiclePtr() : nullptr;
        ZV_ASSERT_MSG(vehicle != nullptr, u"m_pOwner->m_pEntity->GetIEntryVehiclePtr() != NULL");
        if (vehicle == nullptr) return 1.0f;
        const float maxDistance = vehicle->GetMaxEffectDistance();
        ZV_ASSERT_MSG(maxDistance > 0.0f, u"maxDistance > 0.f");
        // A reach of no size has no nearness to measure: never a division by zero.
        if (!(maxDistance > 0.0f)) return 1.0f;
        const float distance = GetDistanceBetweenEntities(entity, vehicle->GetTarget(), true);
        // Grows as the target nears: with a reach of 1000, a distance of 250 gives 0.75, a
        // distance of 1000 gives 0 and contact gives 1.
        return 1.0f - distance / maxDistance;
    }
    return 1.0f;
}

Entity* EffectParticleSimulation::Controller::GetStar() {
    const Entity* entity = m_pOwner->m_pEntity;
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    // Null when the entity or its render part is missing.
    return render != nullptr ? render->GetRenderStar() : nullptr;
}

// ---- Affector ----

EffectParticleSimulation::Affector::Affector(EffectParticleSimulation* owner)
    : ParticleAffector(Type::Exposed_By_Controller, nullptr), m_pOwner(owner) {}

void EffectParticleSimulation::Affector::Affect(ParticleList& particles, const GalaxyBasis&, float, float,
                                                ParticleSimulationController&) {
    // Read anew on each call, so a colour set during the run also reaches particles that already
    // exist.
    const Color& color = m_pOwner->m_ParticleColor;
    for (Particle* particle : particles) {
        if (!Qualifies(*particle)) continue;
        // Alpha is left alone, so fading set elsewhere survives the override.
        particle->m_Color.r = color.r;
        particle->m_Color.g = color.g;
        particle->m_Color.b = color.b;
    }
}

// ---- EffectParticleSimulation ----

EffectParticleSimulation::EffectParticleSimulation() : m_Controller(this), m_Affector(this) {}

void EffectParticleSimulation::CreateSimulation(const ParticleSimulationDefinitionRef& definition) {
    // Without a system nothing is created and the controller holds no simulation, so a later
    // KeepAlive tries again.
    if (g_ParticleSimulationSystem != nullptr) g_ParticleSimulationSystem->CreateSimulation(definition, &m_Controller);
}

void EffectParticleSimulation::KeepAlive(const ParticleSimulationDefinitionRef& definition, float startDelay) {
    ZV_ASSERT_MSG(m_NeedsToBeKeptAlive, u"m_NeedsToBeKeptAlive");
    // With a startDelay of 0.5, a call 0.2 seconds after construction or Stop creates nothing and
    // one at 0.5 does. Once a simulation is held, further calls only renew the timer below.
    if (m_Controller.m_pParticleSimulation == nullptr && m_Controller.m_StartTimer.GetElapsedTime() >= startDelay) {
        CreateSimulation(definition);
    }
    // Restarted even while the delay is still running. The owner has to call again before the
    // limit in CheckIsFinished passes, or the simulation ends.
    m_Controller.m_KeepAliveTimer.Start();
}

void EffectParticleSimulation::Start(const ParticleSimulationDefinitionRef& definition) {
    ZV_ASSERT_MSG(!m_NeedsToBeKeptAlive, u"! m_NeedsToBeKeptAlive");
    // A second call while a simulation is held does nothing, so it cannot create another for the
    // same controller.
    if (m_Controller.m_pParticleSimulation == nullptr) CreateSimulation(definition);
}

void EffectParticleSimulation::Stop() {
    if (m_Controller.m_pParticleSimulation != nullptr && g_ParticleSimulationSystem != nullptr) {
        g_ParticleSimulationSystem->ReleaseSimulation(&m_Controller);
    }
    // Restarted whether or not a simulation was held, so the delay passed to the next KeepAlive
    // counts from this moment.
    m_Controller.m_StartTimer.Start();
}

void EffectParticleSimulation::SetParticleColor(const Color& color) {
    ZV_ASSERT_MSG(m_NeedsToOverrideParticleColor, u"m_NeedsToOverrideParticleColor");
    // Stored in any case, but it shows only with the override on, since otherwise the affector is
    // not exposed.
    m_ParticleColor = color;
}

}  // namespace Zorv
