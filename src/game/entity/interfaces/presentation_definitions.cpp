#include "game/entity/interfaces/presentation_definitions.h"

#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"

namespace Zorv {

void IUnitSoundDefinition::CheckSoundExists(const SoundID& sound) {
    // An empty name is "no sound", not a sound that is missing.
    if (sound.GetName() == nullptr || sound.GetName()[0] == 0) return;
    SoundDataPool* pool = g_SoundSystem != nullptr ? &g_SoundSystem->GetSoundDataPool() : nullptr;
    if (pool != nullptr && pool->FindSoundData(sound.GetName(), false) != nullptr) return;
    ZV_LOG(u"SoundData does not exists for: %s\n", sound.GetName());
}

}  // namespace Zorv
