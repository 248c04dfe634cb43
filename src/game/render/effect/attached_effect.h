// The effect that places a particle simulation and a sound on an entity: weapon fire at the
// muzzle, weapon hits, critical hits, persistent damage, buffs, engine exhaust and explosion
// steps. One-shot effects run their simulation once; kept-alive ones live while their owner
// keeps them and until it finishes them.
#pragma once

#include "engine/sound/sound.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/effect_bases.h"
#include "game/render/effect/effect_particle_simulation.h"

namespace Zorv {

class Entity;
class ParticleSimulationDefinitionRef;

struct AttachedEffectParams {
    AttachedEffectParams() = default;
    // The three options off; always create exactly for kept-alive effects.
    AttachedEffectParams(const ParticleSimulationDefinitionRef* definition, Entity* target,
                         const GalaxyPositionOffset& offset, const GalaxyOrientation& orientation, const Char* sound,
                         int lifetime)
        : definition(definition),
          targetEntity(target),
          positionOffset(offset),
          orientation(orientation),
          soundName(sound),
          lifetimeMode(lifetime),
          alwaysCreate(lifetime == 1) {}

    // Always create, or the target was seen by that camera in the current frame.
    bool IsTargetVisibleInCamera(int camera) const;

    const ParticleSimulationDefinitionRef* definition = nullptr;
    Entity* targetEntity = nullptr;
    GalaxyPositionOffset positionOffset;
    GalaxyOrientation orientation;
    const Char* soundName = nullptr;
    // 1: kept alive by its owner; any other value: one-shot.
    int lifetimeMode = 0;
    int overrideParticleColor = 0;
    int useShipPhysics = 0;
    int useDistanceToTarget = 0;
    bool alwaysCreate = false;
};

class AttachedEffect : public EffectWithStartDelay, public EffectChild, public EffectWithReference {
public:
    using Params = AttachedEffectParams;
    static constexpr bool kHasVisibilityTest = true;
    static bool IsVisibleInCamera(const Params& params, int camera) { return params.IsTargetVisibleInCamera(camera); }

    AttachedEffect();
    // Fades a looping sound out; then the simulation, the holder and the parent are told.
    ~AttachedEffect() override;

    // Joins the parent, copies the record and sets the particle simulation up.
    void Init(EffectParent* parent, const AttachedEffectParams& params, float startDelay);
    void Start() override;
    bool NeedsToBeKeptAlive() const { return m_Params.lifetimeMode == 1; }
    void KeepAlive();
    // Stops the simulation and marks the effect finished.
    void Finish();

    // The effect list's steps.
    void Initialize(EffectParent* parent, const Params& params) { Init(parent, params, startDelay); }
    void UpdateStep(float dt);
    bool IsDone() const;
    void RenderStep() {}
    bool RefersTo(const Entity* entity) const { return m_Params.targetEntity == entity; }

    const AttachedEffectParams& GetParams() const { return m_Params; }
    EffectParticleSimulation& GetParticleSimulation() { return m_ParticleSimulation; }
    const Sound3D& GetSound() const { return m_Sound; }
    Sound3D& GetSound() { return m_Sound; }
    bool HasLoopingSound() const;

private:
    AttachedEffectParams m_Params;
    // The sound name, kept with the effect rather than pointing into its creator's data.
    FixedString<256> m_SoundName;
    EffectParticleSimulation m_ParticleSimulation;
    Sound3D m_Sound{nullptr};
};

// The particle simulation and its start delay that an entry vehicle keeps for its
// atmosphere entry.
class AtmosphereEntryEffect {
public:
    virtual ~AtmosphereEntryEffect() = default;

    EffectParticleSimulation simulation;
    float startDelay = 0.0f;
};

}  // namespace Zorv
