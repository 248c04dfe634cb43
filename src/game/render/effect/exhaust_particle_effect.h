// A ship's engine exhaust: one kept-alive attached particle effect at each mesh point named
// "Exhaust", in the owner player's colour, emitting only while the ship moves and sparingly
// when it is far from the camera; and the pair of particle simulations an entity's
// hyperspace part keeps for its charge-up and travel.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/render/color.h"
#include "game/entity/support/reference_to_effect.h"
#include "game/render/effect/effect_particle_simulation.h"

namespace Zorv {

class AttachedEffect;
class Entity;
class ParticleSimulationDefinitionRef;

// The exhaust points of a ship definition's mesh, shared by all its ships: the first one set
// up fills the list, the last one released empties it.
struct ExhaustParticleEffectMeshDefData {
    static constexpr int kMaxPoints = 10;
    FixedVector<int, kMaxPoints> exhaustPointIndices;
    int setupReferenceCount = 0;
};

class ExhaustParticleEffect : public ReferenceToEffect {
public:
    explicit ExhaustParticleEffect(Entity* owner) : m_pOwner(owner) {}
    // Lets its effects forget it, so that none tells a holder that no longer exists.
    ~ExhaustParticleEffect() override;
    ExhaustParticleEffect(const ExhaustParticleEffect&) = delete;
    ExhaustParticleEffect& operator=(const ExhaustParticleEffect&) = delete;

    void Setup(const ParticleSimulationDefinitionRef* definition, ExhaustParticleEffectMeshDefData* meshDefData);
    void Update(int camera);
    void SetParticleColor(const Color& color);
    const Color& GetParticleColor() const { return m_Color; }
    // Finishes every effect; the slots keep them until the lists remove them.
    void Stop();
    // Stops, forgets the slots (clearing their effects' references) and gives the shared
    // point list back.
    void Reset();
    void OnEffectDestroyed(EffectWithReference* effect) override;
    void CreateMissingEffects();

    int GetNumSlots() const { return m_Effects.Size(); }
    AttachedEffect* GetEffect(int slot) const { return m_Effects[slot]; }

private:
    Entity* m_pOwner;
    const ParticleSimulationDefinitionRef* m_pDefinition = nullptr;
    ExhaustParticleEffectMeshDefData* m_pMeshDefData = nullptr;
    FixedVector<AttachedEffect*, ExhaustParticleEffectMeshDefData::kMaxPoints> m_Effects;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct HyperspaceEffectSimulations {
    // Clears both keep-alive flags and stops both simulations (charge-up first).
    void StopAll();

    EffectParticleSimulation chargeUp;
    EffectParticleSimulation travel;
    bool flag = true;
    bool keepTravelAlive = false;
    bool keepChargeUpAlive = false;
};

}  // namespace Zorv
