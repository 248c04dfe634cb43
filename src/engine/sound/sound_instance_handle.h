// A sound of an entity and its playing instance: the looping sounds that follow a moving
// entity hold one each. The handle is the instance's channel, -1 while it does not play.
#pragma once

#include "engine/math/vector.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_id.h"

namespace Zorv {

class SoundInstanceHandle {
public:
    SoundInstanceHandle() = default;
    explicit SoundInstanceHandle(const SoundID& sound) : m_Sound(sound) {}
    SoundInstanceHandle(const SoundInstanceHandle&) = delete;
    SoundInstanceHandle& operator=(const SoundInstanceHandle&) = delete;
    // A handle that still plays is stopped at once.
    ~SoundInstanceHandle();

    const SoundID& GetSound() const { return m_Sound; }
    // Names another sound; a playing instance of the old one is stopped first.
    void SetSound(const SoundID& sound);
    int GetHandle() const { return m_Instance.GetChannel(); }
    bool IsPlaying() const { return GetHandle() != -1; }

    // Stops the instance: faded out over the sound's fade-out time when it has one and its
    // level is at least 0.1 (the sound system finishes the fade), else at once.
    void Stop();
    // Starts the sound at a listener-relative position, or keeps it playing there. The sound
    // data is looked up by name the first time; an unknown sound plays nothing.
    void PlayAt(const Vector3& listenerRelativePosition);

    Sound3D& GetInstance() { return m_Instance; }
    // Finds the sound's data (once); false when the sound system does not know the sound.
    bool ResolveSoundData();

private:
    SoundID m_Sound;
    Sound3D m_Instance{nullptr};
};

}  // namespace Zorv
