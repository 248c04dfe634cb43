/*
 * Links a buff's reference object with at most one attached effect and one beam effect, each of
 * which refers back to it. The setters make the link in both directions, and StopEffects, which
 * the destructor also runs, ends the effects and undoes it. OnEffectDestroyed clears only this
 * side's pointer, so the code here that calls it follows with ClearReference on the effect.
 */
#include "engine/debug/assert.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/beam_effect.h"

namespace Zorv {

BuffReferenceToEffect::~BuffReferenceToEffect() {
    StopEffects();
    ZV_ASSERT_MSG(attachedEffect == nullptr, u"attachedEffect == NULL");
    ZV_ASSERT_MSG(beamEffect == nullptr, u"beamEffect == NULL");
}

void BuffReferenceToEffect::OnEffectDestroyed(EffectWithReference* effect) {
    // Both sides are compared as EffectWithReference pointers. An effect that matches neither
    // member changes nothing.
    if (attachedEffect != nullptr && static_cast<EffectWithReference*>(attachedEffect) == effect) attachedEffect = nullptr;
    if (beamEffect != nullptr && static_cast<EffectWithReference*>(beamEffect) == effect) beamEffect = nullptr;
}

void BuffReferenceToEffect::StopEffects() {
    if (attachedEffect != nullptr) {
        // The local copy is needed because OnEffectDestroyed nulls the member before
        // ClearReference is called on the effect.
        AttachedEffect* effect = attachedEffect;
        effect->Finish();
        ZV_ASSERT_MSG(effect->GetReference() == this, u"this->reference == _reference");
        OnEffectDestroyed(effect);
        effect->ClearReference();
    }
    if (beamEffect != nullptr) {
        BeamEffect* effect = beamEffect;
        effect->finished = true;
        ZV_ASSERT_MSG(effect->GetReference() == this, u"this->reference == _reference");
        OnEffectDestroyed(effect);
        effect->ClearReference();
    }
}

void BuffReferenceToEffect::SetAttachedEffect(AttachedEffect* effect) {
    ZV_ASSERT_MSG(attachedEffect == nullptr, u"buffEffectReference.attachedEffect == NULL");
    // If execution continues past the assertion, the earlier effect is ended and unlinked here;
    // otherwise it would keep referring to an object that no longer points to it.
    if (attachedEffect != nullptr) {
        AttachedEffect* earlier = attachedEffect;
        earlier->Finish();
        OnEffectDestroyed(earlier);
        earlier->ClearReference();
    }
    if (effect == nullptr) return;
    effect->SetReference(this);
    attachedEffect = effect;
}

void BuffReferenceToEffect::SetBeamEffect(BeamEffect* effect) {
    ZV_ASSERT_MSG(beamEffect == nullptr, u"buffEffectReference.beamEffect == NULL");
    if (beamEffect != nullptr) {
        BeamEffect* earlier = beamEffect;
        earlier->finished = true;
        OnEffectDestroyed(earlier);
        earlier->ClearReference();
    }
    // Passing null leaves the slot empty, after any earlier beam has been released.
    if (effect == nullptr) return;
    effect->SetReference(this);
    beamEffect = effect;
}

}  // namespace Zorv
