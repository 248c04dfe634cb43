// The voice of a unit: one of its definition's sounds for the occasion (selected, ordered,
// created, starting a phase jump), never the same line twice in a row when it has more.
#pragma once

#include "game/entity/interfaces/presentation_definitions.h"

namespace Zorv {

class IUnitSound {
public:
    explicit IUnitSound(const IUnitSoundDefinition* definition) : m_pDefinition(definition) {}
    virtual ~IUnitSound() = default;
    IUnitSound(const IUnitSound&) = delete;
    IUnitSound& operator=(const IUnitSound&) = delete;

    // Plays a sound of the type (0..4) as a non-positional sound. The pick is drawn from the
    // core's second random stream, which the simulation never reads; a type without sounds
    // (or outside 0..4) plays nothing and draws nothing.
    void PlayUnitSound(int type);

    int lastIndex = -1;
    int lastType = -1;

private:
    const IUnitSoundDefinition* m_pDefinition;
};

}  // namespace Zorv
