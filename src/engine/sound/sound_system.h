// The one object that plays sounds: it owns the sound data, a pool of sound instances and the
// list of instances now playing (at most 64). Volumes follow the four volume settings through
// a per-category volume that ramps towards them, scaled by a fixed per-category mix; while the
// game is paused only music and interface sounds play.
#pragma once

#include <cstdint>

#include "engine/core/settings.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/pool.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_data.h"

namespace Zorv {

class SoundSystem final : public SettingsCallback {
public:
    static constexpr int MAX_NUM_SOUNDS = 64;
    // One block holds any instance class; 64 bytes where pointers are 32-bit.
    static constexpr uint32_t kInstanceBlockSize =
        sizeof(Sound3D) > 64 ? static_cast<uint32_t>((sizeof(Sound3D) + 7) / 8 * 8) : 64u;

    // What the sound system asks of the game: its paused state, the debug menu's "Stop all
    // sounds" request and the moving sounds of the entities. Without a host the game counts as
    // running and no entity sounds.
    class Host {
    public:
        virtual bool IsGamePaused() = 0;
        // True once per request of the debug menu's "Stop all sounds" (the option is cleared).
        virtual bool TakeStopAllSoundsRequest() = 0;
        // The entity system's moving-sound period in ticks.
        virtual int GetMovingSoundPeriod() = 0;
        // Brings every moving entity's sound to what its state calls for.
        virtual void UpdateMovingSounds() = 0;

    protected:
        ~Host() = default;
    };

    // Empty playing list, the instance pool reserved (not touched), category volumes 0;
    // registers for setting changes.
    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Fire and forget: a non-positional sound, or a positional one at a listener-relative
    // position (not started when farther than the data's threshold).
    void CreateStereoSound(const Char* name);
    void CreateSound3D(const Char* name, const Vector3& position);
    // The same for sound data at hand (nothing for null).
    void Start3DSound(SoundData* data, const Vector3& position);
    // 0 "BUTTONPRESS", 1 "BUTTONHOVER", 2 "WINDOWOPEN", 3 "WINDOWCLOSE", while interface sounds
    // are enabled.
    void PlayUISound(int index);

    // Starts an instance the caller made; true when it plays. startOffset in seconds (-1 from
    // the start, streams only), targetVolume 0..255, fadeTime in seconds.
    bool PlaySound(Sound* sound, float startOffset, float targetVolume, float fadeTime);
    // Stops it (a managed instance is deleted); returns the position in the playing list that
    // now holds the next playing sound.
    int StopSound(Sound* sound);
    void StopAllSounds();
    // Hands a playing instance over to the sound system, which fades it out and then deletes
    // it; the caller's instance is left as one that never played, free to go.
    void ReleaseWithFadeOut(Sound3D& sound);
    Sound* FindPlayingSound(const SoundData* soundData);
    void AddPlayingSound(Sound* sound);
    // The position the sound had; the end position when it was not listed.
    int RemovePlayingSound(Sound* sound);
    void DeleteSound(Sound* sound);

    // One step: pause changes, the debug stop request, the category volumes, fades, moving
    // sounds, channel counts and finished sounds.
    void Update();
    void OnSettingChanged(int settingIndex) override;
    bool IsSoundAllowed() const;

    // A managed instance from the instance pool.
    template <class T>
    T* NewManagedSound(SoundData* data) {
        T* sound = m_SoundPool.New<T>(data);
        sound->SetManagedBySoundSystem(true);
        return sound;
    }

    SoundDataPool& GetSoundDataPool() { return m_SoundDataPool; }
    const SoundDataPool& GetSoundDataPool() const { return m_SoundDataPool; }
    int GetNumSoundsPlaying() const { return m_SoundsBeingPlayed.Size(); }
    Sound* GetPlayingSound(int index) { return m_SoundsBeingPlayed[index]; }
    bool IsDialoguePlaying() const { return m_IsDialoguePlaying; }
    bool IsGamePaused() const { return m_IsGamePaused; }
    const Pool& GetSoundPool() const { return m_SoundPool; }

    float GetCategoryVolume(int type) const;
    float GetCategoryMix(int type) const;
    // The category factor of a sound of this type: its volume times its mix (0 for a type
    // outside the four categories).
    float GetCategoryFactor(int type) const;

    bool IsMuted() const { return m_IsMuted; }
    void SetMuted(bool muted) { m_IsMuted = muted; }
    bool HasWindowFocus() const { return m_WindowHasFocus; }
    void SetWindowHasFocus(bool focus) { m_WindowHasFocus = focus; }
    bool AreInterfaceSoundsEnabled() const { return m_InterfaceSoundsEnabled; }
    void SetInterfaceSoundsEnabled(bool enabled) { m_InterfaceSoundsEnabled = enabled; }
    void SetPlayWhileUnfocused(bool play) { m_PlayWhileUnfocused = play; }

    // The interface's hovered item of this frame and of the last one (0 for none).
    uint32_t hoveredItemThisFrame = 0;
    uint32_t hoveredItemLastFrame = 0;

    void SetHost(Host* host) { m_pHost = host; }

private:
    void UpdateCategoryVolumes();
    void UpdateFades();
    // Stops an instance's channel and takes it out of the list, without deleting it.
    int StopChannel(Sound* sound);

    FixedVector<Sound*, MAX_NUM_SOUNDS> m_SoundsBeingPlayed;
    SoundDataPool m_SoundDataPool;
    Pool m_SoundPool;
    bool m_IsMuted = false;
    bool m_WindowHasFocus = false;
    bool m_InterfaceSoundsEnabled = true;
    bool m_IsDialoguePlaying = false;
    bool m_IsGamePaused = false;
    bool m_PausedChanged = false;
    int m_FinishedSoundCheckPeriod = 1;
    int m_MovingSoundUpdatePeriod = 50;
    int m_ChannelCountRefreshPeriod = 1;
    bool m_PlayWhileUnfocused = false;
    float m_CategoryMix[SoundType::Count] = {0.8f, 1.0f, 1.0f, 1.0f};
    float m_CategoryVolume[SoundType::Count] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Real seconds of the last update, for advancing fades; -1 before the first.
    float m_LastFadeTime = -1.0f;
    Host* m_pHost = nullptr;
};

// The position at which a sound on an entity is heard: the entity's position (moved by the
// offset already) minus the listener's, expressed in the listener's frame.
Vector3 GetListenerRelativePosition(const GalaxyPosition& position, const GalaxyPosition& listenerPosition,
                                    const Matrix33& listenerOrientation);

// Built by the program's start-up (src/remaker/startup.cpp).
extern SoundSystem* g_SoundSystem;

}  // namespace Zorv
