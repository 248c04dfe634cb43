/*
 * Holds the volume and fade state of one sound instance and passes the resulting loudness to its
 * channel. SetVolume either applies a volume at once or sets a fade rate, which AdvanceFade then
 * has to be called repeatedly to carry out. Both turn the nominal volume into the channel volume
 * through CalculateActualVolume and touch the device only when that result changes.
 */
#include "engine/sound/sound.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/sound/audio_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"

namespace Zorv {

Sound::Sound(SoundKind::Enum kind_, SoundData* data) : kind(kind_), m_pSoundData(data) {}

Sound::~Sound() {
    // Amounts to "a managed instance holds no channel". The destructor does not stop the channel
    // itself.
    ZV_ASSERT_MSG((m_IsManagedBySoundSystem && m_Channel == -1) || !m_IsManagedBySoundSystem,
                  u"(m_IsManagedBySoundSystem && m_Channel == -1) || !m_IsManagedBySoundSystem");
}

void Sound::CopyFrom(const Sound& other) {
    m_Channel = other.m_Channel;
    m_Volume = other.m_Volume;
    m_TargetVolume = other.m_TargetVolume;
    m_FadeRate = other.m_FadeRate;
    m_IsManagedBySoundSystem = other.m_IsManagedBySoundSystem;
}

void Sound3D::CopyFrom(const Sound3D& other) {
    Sound::CopyFrom(other);
    position = other.position;
    velocity = other.velocity;
    flag = other.flag;
}

void Sound3D::ApplyChannelAttributes() { g_AudioSystem.SetChannel3DAttributes(m_Channel, position, velocity); }

float Sound::CalculateActualVolume(float volume) const {
    ZV_ASSERT_MSG(m_pSoundData != nullptr, u"m_pSoundData != NULL");
    if (m_pSoundData == nullptr) return 0.0f;
    const int type = m_pSoundData->type;
    float factor = g_SoundSystem != nullptr ? g_SoundSystem->GetCategoryFactor(type) : 0.0f;
    // The track the music system has chosen plays at twice its category factor (at most 1).
    if (type == SoundType::Music && g_MusicSystem != nullptr &&
        StringLibrary::Compare(m_pSoundData->name.CStr(), g_MusicSystem->GetCurrentTrackName()) == 0) {
        factor = 2.0f * factor;
        if (factor > 1.0f) factor = 1.0f;
        if (factor < 0.0f) factor = 0.0f;
    }
    // Rounding up keeps a small positive product from becoming silence: factor 0.5 at volume 127.5
    // gives 63.75, sent as 64.
    return static_cast<float>(Math::CeilToInt(factor * volume));
}

void Sound::RefreshActualVolume() {
    if (m_Channel != -1) g_AudioSystem.SetChannelVolume(m_Channel, m_ActualVolume);
}

void Sound::SetVolume(float target, float fadeTime) {
    ZV_ASSERT_MSG(target <= AudioSystem::Constants::MAX_CHANNEL_VOLUME,
                  u"destination <= AudioSystem::Constants::MAX_CHANNEL_VOLUME");
    m_TargetVolume = target;
    if (fadeTime != 0.0f && std::fabs(target - m_Volume) >= 0.1f) {
        // Only the rate is set here; from 127.5 to 0 over 2 seconds it is -63.75 per second.
        m_FadeRate = (target - m_Volume) / fadeTime;
        return;
    }
    m_FadeRate = 0.0f;
    m_Volume = target;
    const float actual = CalculateActualVolume(target);
    if (actual != m_ActualVolume) {
        m_ActualVolume = actual;
        RefreshActualVolume();
    }
}

void Sound::FadeOut() { SetVolume(0.0f, m_pSoundData != nullptr ? m_pSoundData->fadeOutTime : 0.0f); }

bool Sound::AdvanceFade(float seconds) {
    if (m_FadeRate == 0.0f) return false;
    m_Volume += m_FadeRate * seconds;
    // A step past the target counts as reached and is pulled back to it below. A volume that is
    // not finite also ends the fade, so it cannot persist.
    bool reached = (m_FadeRate > 0.0f && m_Volume >= m_TargetVolume) ||
                   (m_FadeRate < 0.0f && m_Volume <= m_TargetVolume) || !Math::IsFinite(m_Volume);
    if (reached) {
        m_Volume = m_TargetVolume;
        m_FadeRate = 0.0f;
    }
    const float actual = CalculateActualVolume(m_Volume);
    if (actual != m_ActualVolume) {
        m_ActualVolume = actual;
        RefreshActualVolume();
    }
    // A fade ending above 0 returns false, so true tells the caller that the sound has gone
    // silent.
    return reached && m_TargetVolume <= 0.0f;
}

}  // namespace Zorv
