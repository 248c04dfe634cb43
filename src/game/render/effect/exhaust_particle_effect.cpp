/*
 * Keeps one slot per exhaust point of the owner's mesh and fills it with an attached effect that
 * lives in the effect system's list. Setup finds the points and sizes the slots; until then Update
 * has nothing to work on. Update refills empty slots, sets the emission limit from speed and
 * camera distance, and keeps started effects alive. Slot and effect refer to each other, so
 * whichever goes first must tell the other: OnEffectDestroyed empties the slot, ClearReference
 * detaches the effect.
 */
#include "game/render/effect/exhaust_particle_effect.h"

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/mesh/mesh.h"
#include "engine/sound/sound_data.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {

namespace {

const Mesh* MeshOf(const Entity* entity) {
    const IMesh* part = entity != nullptr ? entity->GetIMeshPtr() : nullptr;
    return part != nullptr ? part->GetMesh() : nullptr;
}

}  // namespace

ExhaustParticleEffect::~ExhaustParticleEffect() {
    for (AttachedEffect* effect : m_Effects) {
        if (effect != nullptr) effect->ClearReference();
    }
}

void ExhaustParticleEffect::Setup(const ParticleSimulationDefinitionRef* definition,
                                  ExhaustParticleEffectMeshDefData* meshDefData) {
    // Gives back any earlier point list first, so a repeated Setup does not count this ship twice
    // and the assertion below holds.
    Reset();
    m_pDefinition = definition;
    const Mesh* mesh = MeshOf(m_pOwner);
    if (mesh != nullptr && mesh->GetData().IsLoaded() && meshDefData != nullptr) {
        ZV_ASSERT_MSG(m_pMeshDefData == nullptr, u"exhaustParticleEffectMeshDefData == NULL");
        m_pMeshDefData = meshDefData;
        // Only the first user scans the mesh; a second scan would append the same indices again.
        // With two ships the count goes 1, 2, and their Resets take it to 1 and then 0, which
        // empties the list. The indices refer to mesh points, so ships sharing this data must
        // share the mesh.
        if (meshDefData->setupReferenceCount == 0) {
            const auto& points = mesh->GetData().GetPoints();
            for (int i = 0; i < points.Size(); ++i) {
                // Points beyond the list's capacity of ten are ignored and get no effect.
                if (points[i].DataString == u"Exhaust" && !meshDefData->exhaustPointIndices.IsFull()) {
                    meshDefData->exhaustPointIndices.Add(i);
                }
            }
        }
        ++meshDefData->setupReferenceCount;
    }
    if (m_pMeshDefData != nullptr) {
        // Slot i belongs to exhaustPointIndices[i]. Slots start empty and are filled by the next
        // Update; both vectors have the same capacity, so they fit.
        for (int i = 0; i < m_pMeshDefData->exhaustPointIndices.Size(); ++i) m_Effects.Add(nullptr);
    }
}

void ExhaustParticleEffect::Reset() {
    // Must run while the slots still hold their pointers; once they are cleared, the effects could
    // no longer be finished from here.
    Stop();
    for (AttachedEffect* effect : m_Effects) {
        if (effect != nullptr) effect->ClearReference();
    }
    m_Effects.Clear();
    if (m_pMeshDefData != nullptr) {
        --m_pMeshDefData->setupReferenceCount;
        ZV_ASSERT_MSG(m_pMeshDefData->setupReferenceCount >= 0,
                      u"exhaustParticleEffectMeshDefData->setupReferenceCount >= 0");
        if (m_pMeshDefData->setupReferenceCount <= 0) m_pMeshDefData->exhaustPointIndices.Clear();
        // Forgetting the pointer keeps a second Reset from lowering the shared count again.
        m_pMeshDefData = nullptr;
    }
}

void ExhaustParticleEffect::Stop() {
    for (AttachedEffect* effect : m_Effects) {
        if (effect != nullptr) effect->Finish();
    }
}

void ExhaustParticleEffect::SetParticleColor(const Color& color) {
    // Stored as well as applied, because effects created later take their colour from here.
    m_Color = color;
    for (AttachedEffect* effect : m_Effects) {
        if (effect != nullptr) effect->GetParticleSimulation().SetParticleColor(color);
    }
}

void ExhaustParticleEffect::OnEffectDestroyed(EffectWithReference* destroyed) {
    for (AttachedEffect*& effect : m_Effects) {
        // Both pointers are compared as EffectWithReference, the type the caller passes. The loop
        // variable is a reference, so the assignment empties the slot itself and the next Update
        // can fill it again.
        if (effect != nullptr && static_cast<EffectWithReference*>(effect) == destroyed) {
            effect = nullptr;
            return;
        }
    }
}

void ExhaustParticleEffect::CreateMissingEffects() {
    const Mesh* mesh = MeshOf(m_pOwner);
    if (mesh == nullptr || m_pMeshDefData == nullptr || g_EffectSystem == nullptr) return;
    for (int i = 0; i < m_Effects.Size(); ++i) {
        if (m_Effects[i] != nullptr || i >= m_pMeshDefData->exhaustPointIndices.Size()) continue;
        const Mesh::Point& point = mesh->GetData().GetPoint(m_pMeshDefData->exhaustPointIndices[i]);
        AttachedEffectParams params;
        params.definition = m_pDefinition;
        params.targetEntity = m_pOwner;
        params.positionOffset = GalaxyPositionOffset(0, point.Position);
        params.orientation = GalaxyOrientation(0, point.Orientation);
        params.soundName = u"";
        params.lifetimeMode = 1;
        params.overrideParticleColor = 1;
        params.useShipPhysics = 1;
        params.useDistanceToTarget = 0;
        params.alwaysCreate = true;
        // From the presentation stream, so the exhausts of a fleet do not start in step.
        const float delay = g_Core->GetRandomStream(1).GetRandomFloat();
        AttachedEffect* effect =
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::Exhaust, nullptr, params, delay);
        // A failed creation leaves the slot null, so it is tried again on the next Update, with a
        // new random delay.
        m_Effects[i] = effect;
        if (effect == nullptr) continue;
        effect->SetReference(this);
        effect->GetParticleSimulation().SetParticleColor(m_Color);
    }
}

void ExhaustParticleEffect::Update(int camera) {
    CreateMissingEffects();
    const IRigidBody* body = m_pOwner != nullptr ? m_pOwner->GetIRigidBodyPtr() : nullptr;
    const float speed = body != nullptr ? body->linearVelocity.GetLength() : 0.0f;
    bool hasLimit = true;
    int limit = 0;
    // At a speed of 1 or less the limit stays 0, which stops emission. Above that, a limit of 1
    // applies only beyond 50 radii: with radius 20 that is 1000, so a ship at 1200 is limited and
    // one at 800 is not. An invalid distance counts as 0 and therefore gives no limit. The owner
    // needs no null test here, since a speed above 1 can only come from its rigid body.
    if (speed > 1.0f) {
        const IRender* render = m_pOwner->GetIRenderPtr();
        const ISpatial* spatial = m_pOwner->GetISpatialPtr();
        const float distance =
            render != nullptr && render->IsDistanceToCameraValid(camera) ? render->GetDistanceToCamera(camera) : 0.0f;
        const float radius = spatial != nullptr ? spatial->radius : 0.0f;
        hasLimit = distance > 50.0f * radius;
        limit = 1;
    }
    for (AttachedEffect* effect : m_Effects) {
        if (effect == nullptr) continue;
        // A slot's effect may have no running simulation yet, so the limit is written again on
        // each Update.
        if (ParticleSimulation* simulation = effect->GetParticleSimulation().GetSimulation()) {
            simulation->m_HasEmitLimit = hasLimit;
            simulation->m_EmitLimit = limit;
        }
    }
    for (AttachedEffect* effect : m_Effects) {
        // Effects still waiting for their start delay are passed over.
        if (effect == nullptr || !effect->started) continue;
        effect->KeepAlive();
        if (effect->HasLoopingSound()) {
            UpdateSoundAtEntity(effect->GetSound(), effect->GetParams().targetEntity,
                                effect->GetParams().positionOffset);
        }
    }
}

void HyperspaceEffectSimulations::StopAll() {
    keepTravelAlive = false;
    keepChargeUpAlive = false;
    // Stop also restarts the start clock, so a later KeepAlive waits its full start delay again.
    chargeUp.Stop();
    travel.Stop();
}

}  // namespace Zorv
