/*
 * Ties a sound name to one instance owned by the handle: the name is resolved to sound data on
 * first use, and the global sound system starts, fades or stops the instance.
 */
#include "engine/sound/sound_instance_handle.h"

#include "engine/sound/sound_system.h"

namespace Zorv {

SoundInstanceHandle::~SoundInstanceHandle() {
    // The sound system lists this instance by pointer, so it must leave that list before its
    // memory goes.
    if (IsPlaying() && g_SoundSystem != nullptr) g_SoundSystem->StopSound(&m_Instance);
}

void SoundInstanceHandle::SetSound(const SoundID& sound) {
    if (sound == m_Sound) return;
    Stop();
    m_Sound = sound;
    // Cleared only after Stop(), which still needs the old data for its fade-out time. The next
    // PlayAt looks up the new name.
    m_Instance.SetSoundData(nullptr);
}

bool SoundInstanceHandle::ResolveSoundData() {
    if (m_Instance.GetSoundData() != nullptr) return true;
    if (m_Sound.IsEmpty() || g_SoundSystem == nullptr) return false;
    m_Instance.SetSoundData(g_SoundSystem->GetSoundDataPool().FindSoundData(m_Sound.GetName(), false));
    return m_Instance.GetSoundData() != nullptr;
}

void SoundInstanceHandle::Stop() {
    if (!IsPlaying() || g_SoundSystem == nullptr) return;
    const SoundData* data = m_Instance.GetSoundData();
    if (data != nullptr && data->fadeOutTime > 0.0f && m_Instance.GetVolume() >= 0.1f) {
        g_SoundSystem->ReleaseWithFadeOut(m_Instance);
    } else {
        g_SoundSystem->StopSound(&m_Instance);
    }
}

void SoundInstanceHandle::PlayAt(const Vector3& listenerRelativePosition) {
    if (g_SoundSystem == nullptr || !ResolveSoundData()) return;
    m_Instance.position = listenerRelativePosition;
    if (IsPlaying()) {
        m_Instance.ApplyChannelAttributes();
        return;
    }
    g_SoundSystem->PlaySound(&m_Instance, -1.0f, 255.0f, m_Instance.GetSoundData()->fadeInTime);
}

}  // namespace Zorv
