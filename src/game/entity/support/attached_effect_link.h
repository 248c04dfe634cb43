// A link from one running attached effect back to the part that started it (a build effect,
// for instance): the effect clears the link when it goes away, and the part can stop the
// effect and cut the link on both sides.
#pragma once

#include "game/entity/support/reference_to_effect.h"

namespace Zorv {

class AttachedEffect;

class AttachedEffectLink : public ReferenceToEffect {
public:
    AttachedEffectLink() = default;
    AttachedEffectLink(const AttachedEffectLink&) = delete;
    AttachedEffectLink& operator=(const AttachedEffectLink&) = delete;
    // A link must not outlive its effect's reference ("effect == NULL"); one still held is cut.
    ~AttachedEffectLink() override;
    void OnEffectDestroyed(EffectWithReference* destroyed) override;
    // Stops the effect, marks it finished and cuts the link on both sides.
    void ReleaseEffect();

    AttachedEffect* effect = nullptr;
};

}  // namespace Zorv
