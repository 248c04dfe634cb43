// The holder of pointers to effects that an entity (or one of its parts) started: the effect
// tells it when it is destroyed, and the holder clears those of its pointers that match.
#pragma once

namespace Zorv {

class EffectWithReference;

class ReferenceToEffect {
public:
    virtual ~ReferenceToEffect() = default;
    virtual void OnEffectDestroyed(EffectWithReference* effect) = 0;
};

}  // namespace Zorv
