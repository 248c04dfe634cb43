/*
 * Runs particles and a sound for an effect tied to an entity, with one of two lifetimes. Init
 * copies the creation record and sets the simulation's flags, which Start and KeepAlive later
 * check, so it has to come first. A one-shot effect launches its simulation in Start and is done
 * when that stops running. A kept-alive one only begins its sound there; its particles depend on
 * the owner's KeepAlive calls, and it lasts until Finish.
 */
#include "game/render/effect/attached_effect.h"

#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

namespace {

// A static, so that the returned reference outlives the call.
const ParticleSimulationDefinitionRef& NoDefinition() {
    static const ParticleSimulationDefinitionRef none;
    return none;
}

}  // namespace

bool AttachedEffectParams::IsTargetVisibleInCamera(int camera) const {
    if (alwaysCreate) return true;
    // A missing target or render part counts as unseen.
    const IRender* render = targetEntity != nullptr ? targetEntity->GetIRenderPtr() : nullptr;
    return render != nullptr && render->IsCameraStampCurrent(camera);
}

AttachedEffect::AttachedEffect() = default;

AttachedEffect::~AttachedEffect() {
    if (HasLoopingSound()) ReleaseSoundWithFadeOut(m_Sound);
}

bool AttachedEffect::HasLoopingSound() const {
    return NeedsToBeKeptAlive() && m_Sound.GetSoundData() != nullptr && m_Sound.GetSoundData()->isLooping;
}

void AttachedEffect::Init(EffectParent* parent, const AttachedEffectParams& params, float delay) {
    ZV_ASSERT_MSG(delay >= 0.0f, u"startDelay >= 0.f");
    startDelay = delay >= 0.0f ? delay : 0.0f;
    if (parent != nullptr) parent->AddChild(this);
    m_Params = params;
    // The text is copied before the pointer is turned to it: m_Params.soundName then points into
    // this object, which cannot be copied or moved, so it stays valid as long as the effect does.
    m_SoundName = params.soundName != nullptr ? params.soundName : u"";
    m_Params.soundName = m_SoundName.CStr();
    m_ParticleSimulation.m_pEntity = params.targetEntity;
    m_ParticleSimulation.m_EntityOffset = params.positionOffset;
    m_ParticleSimulation.m_Orientation = params.orientation;
    m_ParticleSimulation.m_NeedsToBeKeptAlive = params.lifetimeMode == 1;
    m_ParticleSimulation.m_NeedsToOverrideParticleColor = params.overrideParticleColor == 1;
    m_ParticleSimulation.m_NeedsToUseShipPhysics = params.useShipPhysics == 1;
    m_ParticleSimulation.m_NeedsToUseDistanceToTarget = params.useDistanceToTarget == 1;
    if (params.lifetimeMode == 1 && !m_SoundName.IsEmpty() && g_SoundSystem != nullptr) {
        SoundData* data = g_SoundSystem->GetSoundDataPool().FindSoundData(m_SoundName.CStr(), false);
        // A sound that does not loop is left out of m_Sound, so HasLoopingSound stays false and
        // Start plays it by name instead.
        if (data != nullptr && data->isLooping) m_Sound.SetSoundData(data);
    }
}

void AttachedEffect::Start() {
    if (!NeedsToBeKeptAlive()) {
        m_ParticleSimulation.Start(m_Params.definition != nullptr ? *m_Params.definition : NoDefinition());
        PlaySoundAtEntity(m_SoundName.CStr(), m_Params.targetEntity, m_Params.positionOffset);
        return;
    }
    // The owner's KeepAlive starts the simulation.
    if (HasLoopingSound()) {
        UpdateSoundAtEntity(m_Sound, m_Params.targetEntity, m_Params.positionOffset);
    } else {
        PlaySoundAtEntity(m_SoundName.CStr(), m_Params.targetEntity, m_Params.positionOffset);
    }
}

void AttachedEffect::KeepAlive() {
    ZV_ASSERT_MSG(NeedsToBeKeptAlive(), u"NeedsToBeKeptAlive()");
    // The delay is 0 because the effect list counts startDelay itself; the simulation's own start
    // timer must not hold the particles back a second time.
    m_ParticleSimulation.KeepAlive(m_Params.definition != nullptr ? *m_Params.definition : NoDefinition(), 0.0f);
}

void AttachedEffect::Finish() {
    // The owner's last call: a KeepAlive after it would create the simulation again.
    m_ParticleSimulation.Stop();
    finished = true;
}

void AttachedEffect::UpdateStep(float) {
    if (HasLoopingSound()) UpdateSoundAtEntity(m_Sound, m_Params.targetEntity, m_Params.positionOffset);
}

bool AttachedEffect::IsDone() const {
    if (NeedsToBeKeptAlive()) return finished;
    return !m_ParticleSimulation.IsRunning();
}

}  // namespace Zorv
