#include "game/entity/interfaces/presentation_definitions.h"

#include "engine/debug/assert.h"
#include "engine/sound/sound_system.h"

namespace Zorv {

void IUnitSoundDefinition::CheckSoundExists(const SoundID& sound) {
    SoundDataPool* pool = g_SoundSystem != nullptr ? &g_SoundSystem->GetSoundDataPool() : nullptr;
    if (pool != nullptr && pool->FindSoundData(sound.GetName(), false) != nullptr) return;
    ZV_LOG(u"SoundData does not exists for: %s\n", sound.GetName());
}

}  // namespace Zorv
