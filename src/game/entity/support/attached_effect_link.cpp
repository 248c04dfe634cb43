/*
 * Cuts the tie between a part and its running effect from either end, whichever goes first.
 */
#include "game/entity/support/attached_effect_link.h"

#include "engine/debug/assert.h"
#include "game/render/effect/attached_effect.h"

namespace Zorv {

AttachedEffectLink::~AttachedEffectLink() {
    ZV_ASSERT_MSG(effect == nullptr, u"effect == NULL");
    // The effect must not tell a link that no longer exists.
    if (effect != nullptr) effect->ClearReference();
}

void AttachedEffectLink::OnEffectDestroyed(EffectWithReference* destroyed) {
    // Notice of any other effect leaves the link alone.
    if (effect != nullptr && static_cast<EffectWithReference*>(effect) == destroyed) effect = nullptr;
}

void AttachedEffectLink::ReleaseEffect() {
    if (effect == nullptr) return;
    AttachedEffect* going = effect;
    // Cleared before the calls below, so a destruction notice arriving during them finds nothing
    // left to cut.
    effect = nullptr;
    going->ClearReference();
    going->Finish();
}

}  // namespace Zorv
