/*
 * Picks a random sound from the unit's definition for one type of occasion and remembers the pick,
 * so the next call can avoid repeating it.
 */
#include "game/entity/interfaces/unit_sound.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/sound/sound_system.h"

namespace Zorv {

void IUnitSound::PlayUnitSound(int type) {
    if (m_pDefinition == nullptr || type < 0 || type >= UnitSoundType::Count) return;
    const IUnitSoundDefinition::SoundsVector& sounds = m_pDefinition->sounds[type];
    const int count = static_cast<int>(sounds.size());
    if (count == 0) return;
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(1).GetRandomFloat() : 0.0f;
    int index = std::min(count - 1, Math::FloatToInt(r * static_cast<float>(count)));
    // A repeat moves to the next sound and wraps: of 3 sounds, index 2 becomes 0. A single sound
    // does repeat.
    if (type == lastType && index == lastIndex) index = (index + 1) % count;
    lastType = type;
    lastIndex = index;
    if (g_SoundSystem != nullptr) g_SoundSystem->CreateStereoSound(sounds[static_cast<size_t>(index)].GetName());
}

}  // namespace Zorv
