// A playing (or playable) instance of a sound: non-positional (stereo), positional (3D,
// placed relative to the listener) or a streamed music track. Volumes run from 0 to 255.
#pragma once

#include "engine/math/vector.h"
#include "engine/sound/sound_data.h"

namespace Zorv {

struct SoundKind {
    enum Enum : int { Stereo = 0, ThreeD = 1, Music = 2 };
};

class Sound {
public:
    // Channel -1, volume 127.5, actual volume -1, no fade, not managed.
    Sound(SoundKind::Enum kind, SoundData* data);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    // Reports a managed instance destroyed while it still holds a channel.
    virtual ~Sound();

    // Takes the other's channel, volume, target volume, fade rate and managed flag (not its
    // kind, data or actual volume).
    virtual void CopyFrom(const Sound& other);
    // Hands the instance's device attributes to its channel right after it starts.
    virtual void ApplyChannelAttributes() {}

    // The channel volume for a volume: the category's volume and mix applied, rounded up.
    float CalculateActualVolume(float volume) const;
    // Moves towards target over fadeTime seconds, or at once without a fade time or when the
    // change is below 0.1.
    void SetVolume(float target, float fadeTime);
    // A fade to 0 over the data's fade-out time.
    void FadeOut();
    // Advances a running fade by the seconds given and refreshes the channel; true when a fade
    // to 0 has just ended.
    bool AdvanceFade(float seconds);
    // Sets the channel's volume from the actual volume when the instance holds a channel.
    void RefreshActualVolume();

    SoundKind::Enum GetKind() const { return kind; }
    SoundData* GetSoundData() const { return m_pSoundData; }
    void SetSoundData(SoundData* data) { m_pSoundData = data; }
    int GetChannel() const { return m_Channel; }
    float GetVolume() const { return m_Volume; }
    float GetActualVolume() const { return m_ActualVolume; }
    float GetTargetVolume() const { return m_TargetVolume; }
    float GetFadeRate() const { return m_FadeRate; }
    bool IsManagedBySoundSystem() const { return m_IsManagedBySoundSystem; }
    void SetManagedBySoundSystem(bool managed) { m_IsManagedBySoundSystem = managed; }
    // The data's type; Invalid without data.
    SoundType::Enum GetType() const { return m_pSoundData != nullptr ? m_pSoundData->type : SoundType::Invalid; }

protected:
    friend class SoundSystem;
    friend class MusicSystem;

    SoundKind::Enum kind;
    SoundData* m_pSoundData;
    int m_Channel = -1;
    float m_Volume = 127.5f;
    float m_ActualVolume = -1.0f;
    float m_TargetVolume = 0.0f;
    float m_FadeRate = 0.0f;
    bool m_IsManagedBySoundSystem = false;
};

class SoundStereo : public Sound {
public:
    explicit SoundStereo(SoundData* data) : Sound(SoundKind::Stereo, data) {}
};

class SoundMusic : public Sound {
public:
    explicit SoundMusic(SoundData* data) : Sound(SoundKind::Music, data) {}
    using Sound::CopyFrom;
    virtual void CopyFrom(const SoundMusic& other) { Sound::CopyFrom(other); }
};

class Sound3D : public Sound {
public:
    explicit Sound3D(SoundData* data) : Sound(SoundKind::ThreeD, data) {}
    using Sound::CopyFrom;
    // The base fields, then position, velocity and the flag.
    virtual void CopyFrom(const Sound3D& other);
    // Gives the channel its position and velocity.
    void ApplyChannelAttributes() override;

    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    bool flag = false;
};

}  // namespace Zorv
