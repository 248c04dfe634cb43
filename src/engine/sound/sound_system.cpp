/*
 * Starts, fades and stops sound instances on the device's channels and keeps a list of those being
 * played. A start goes through PlaySound, which checks pause, volume, limits and focus before it
 * takes a channel and lists the instance. Update then moves volumes and fades and drops instances
 * whose channel has finished. Managed instances are deleted by StopSound, while the others stay
 * with their owner, who must stop them before destroying them. A record's playing count has to
 * change together with the channels its instances hold.
 */
#include "engine/sound/sound_system.h"

#include "engine/datastructures/algorithm_library.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/sound/audio_system.h"
#include "engine/time/time_system.h"

namespace Zorv {

SoundSystem* g_SoundSystem = nullptr;

namespace {

constexpr int kSettingMusicVolume = 27;  // then effect 28, dialogue 29, interface 30
constexpr int kSettingUseHardware = 32;
constexpr int kSettingStopWhenWindowLosesFocus = 33;
// The largest change of a category volume in one Update, so a move from 0 to 1 is spread over
// about 150 of them.
constexpr float kVolumeRampStep = 1.0f / 150.0f;
constexpr int kReservedInstances = 64;

// PlayUISound uses its argument as an index here, so the order is part of its interface.
const Char* const kUISoundNames[] = {u"BUTTONPRESS", u"BUTTONHOVER", u"WINDOWOPEN", u"WINDOWCLOSE"};

// Music and interface sounds go on while the game is paused; a sound of type Invalid counts as
// pausable.
bool IsPausable(SoundType::Enum type) { return type != SoundType::Music && type != SoundType::UI; }

}  // namespace

SoundSystem::SoundSystem() : m_SoundPool(kInstanceBlockSize, kReservedInstances) {
    m_SoundPool.SetCanExceedMaxNumElements(true);
    if (g_Settings != nullptr) g_Settings->AddCallback(this);
}

SoundSystem::~SoundSystem() {
    if (g_Settings != nullptr) g_Settings->RemoveCallback(this);
    while (!m_SoundsBeingPlayed.IsEmpty()) StopSound(m_SoundsBeingPlayed[0]);
}

float SoundSystem::GetCategoryVolume(int type) const {
    // Sound data without a type has -1 here; the range check keeps that from indexing the array
    // and gives volume 0.
    return type >= 0 && type < SoundType::Count ? m_CategoryVolume[type] : 0.0f;
}

float SoundSystem::GetCategoryMix(int type) const {
    return type >= 0 && type < SoundType::Count ? m_CategoryMix[type] : 0.0f;
}

float SoundSystem::GetCategoryFactor(int type) const { return GetCategoryVolume(type) * GetCategoryMix(type); }

bool SoundSystem::IsSoundAllowed() const {
    const bool stopWhenUnfocused = g_Settings != nullptr && g_Settings->GetBool(kSettingStopWhenWindowLosesFocus);
    // When muted, or unfocused with the stop setting on, the answer is left to
    // m_PlayWhileUnfocused.
    if (!m_IsMuted && (m_WindowHasFocus || !stopWhenUnfocused)) return true;
    return m_PlayWhileUnfocused;
}

// Lets the fade outlive the caller's instance: a managed copy takes over the channel and finishes
// the fade, so the owner may be reused or destroyed right after.
void SoundSystem::ReleaseWithFadeOut(Sound3D& sound) {
    if (sound.GetChannel() == -1) return;
    sound.FadeOut();
    // Only unlisted, not stopped: the channel keeps playing and the record's playing count stays
    // as it is, because the copy inherits both.
    RemovePlayingSound(&sound);
    Sound3D* copy = NewManagedSound<Sound3D>(sound.GetSoundData());
    copy->CopyFrom(sound);
    copy->SetManagedBySoundSystem(true);
    if (copy->GetSoundData() == nullptr) {
        copy->SetVolume(0.0f, 0.0f);
    } else {
        copy->FadeOut();
    }
    AddPlayingSound(copy);
    // The channel now belongs to the copy: the owner's instance takes the state of one that
    // never played.
    const Sound3D silent(sound.GetSoundData());
    sound.Sound::CopyFrom(silent);
}

// On false the instance has not been listed and still belongs to the caller, who has to delete it
// if it came from the pool. A targetVolume of 255 is what the callers here pass for a normal
// start.
bool SoundSystem::PlaySound(Sound* sound, float startOffset, float targetVolume, float fadeTime) {
    ZV_ASSERT_MSG(sound != nullptr, u"pSound != NULL");
    if (sound == nullptr) return false;
    SoundData* data = sound->m_pSoundData;
    // An instance without data (a track name that named no sound) plays nothing.
    ZV_ASSERT_MSG(data != nullptr, u"m_pSoundData != NULL");
    if (data == nullptr) return false;
    if (m_IsGamePaused && IsPausable(data->type)) return false;
    // The caller goes on using the instance, so it is stopped here without being deleted.
    if (sound->m_Channel != -1) StopChannel(sound);
    float startVolume = 1.0f;
    // Tests with the lowest start volume whether anything would be heard. The negated comparison
    // also refuses NaN.
    if (!(sound->CalculateActualVolume(1.0f) > 0.0f)) return false;
    if (!data->CanPlay(*this)) return false;
    if (!IsSoundAllowed()) return false;
    // Raises the record's playing count and may load its data, so the refusals above come first
    // and have nothing to undo.
    const int channel = data->AcquireChannel();
    if (data->isStreaming) {
        // Another instance that plays this stream hands it over.
        Sound* other = FindPlayingSound(data);
        if (other != nullptr && other != sound && other->m_Channel != -1) {
            other->m_Channel = -1;
            // AcquireChannel has already counted the new player, so two players become one again.
            // The other instance stays listed without a channel, and StopChannel will not count it
            // down a second time.
            --data->m_SoundPlayingCount;
            // Carries the volume over so the takeover makes no jump: 180 continues from 180, while
            // 0.4 is raised to 1.
            startVolume = other->m_Volume > 1.0f ? other->m_Volume : 1.0f;
        }
    }
    if (channel == -1) return false;
    ZV_ASSERT_MSG(channel != -1, u"channel != -1");
    ZV_ASSERT_MSG(sound->m_Channel == -1, u"m_Channel == -1");
    sound->m_Channel = channel;
    ZV_ASSERT_MSG(sound->CalculateActualVolume(startVolume) > 0.0f, u"CalculateActualVolume(startVolume) > 0.f");
    sound->m_Volume = startVolume;
    sound->m_ActualVolume = sound->CalculateActualVolume(startVolume);
    sound->ApplyChannelAttributes();
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    data->lastPlayTime = now;
    // Alternates get the same time stamp, so the respawn time holds for the linked sounds together
    // and not just for the one played.
    for (SoundData* alternate : data->alternates) alternate->lastPlayTime = now;
    // The channel starts silent.
    sound->m_ActualVolume = 0.0f;
    sound->RefreshActualVolume();
    // An offset of -1 means from the beginning. Others are seconds, so 2.5 becomes 2500 ms, and
    // only streams can be positioned.
    if (startOffset != -1.0f) {
        if (data->isStreaming) {
            const int ms = Math::FloatToInt(startOffset * 1000.0f);
            ZV_ASSERT_MSG(ms < data->totalTime, u"ms < totalTime");
            g_AudioSystem.SetStreamPosition(channel, ms);
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
    }
    // The fade runs from startVolume to the target, which is why m_Volume had to be set before.
    sound->SetVolume(targetVolume, fadeTime);
    AddPlayingSound(sound);
    return true;
}

void SoundSystem::CreateStereoSound(const Char* name) {
    SoundData* data = m_SoundDataPool.FindSoundData(name, true);
    if (data == nullptr) return;
    ZV_ASSERT_MSG(!data->IsStreaming(), u"!pData->IsStreaming()");
    ZV_ASSERT_MSG(!data->Is3D(), u"!pData->Is3D()");
    // PlaySound asks this again; asking here first avoids creating an instance for a sound that is
    // over its limits.
    if (!data->CanPlay(*this)) return;
    SoundStereo* sound = NewManagedSound<SoundStereo>(data);
    // A refused instance never reached the playing list, so no later StopSound would delete it.
    if (!PlaySound(sound, -1.0f, 255.0f, data->fadeInTime)) DeleteSound(sound);
}

void SoundSystem::CreateSound3D(const Char* name, const Vector3& position) {
    SoundData* data = m_SoundDataPool.FindSoundData(name, true);
    if (data != nullptr) Start3DSound(data, position);
}

void SoundSystem::Start3DSound(SoundData* data, const Vector3& position) {
    if (data == nullptr) return;
    ZV_ASSERT_MSG(!data->IsStreaming(), u"!pData->IsStreaming()");
    ZV_ASSERT_MSG(data->Is3D(), u"pData->Is3D()");
    if (!data->CanPlay(*this)) return;
    // The length is the distance to the listener only because the position is listener-relative;
    // world coordinates must be converted first.
    const float distance = Math::SqrtChecked(position.x * position.x + position.y * position.y + position.z * position.z);
    // With a threshold of 100 a sound at exactly 100 still starts and one at 100.5 does not. A NaN
    // distance is refused too.
    if (!(distance <= data->threshold)) return;
    Sound3D* sound = NewManagedSound<Sound3D>(data);
    sound->position = position;
    if (!PlaySound(sound, -1.0f, 255.0f, data->fadeInTime)) DeleteSound(sound);
}

void SoundSystem::PlayUISound(int index) {
    // The limit 4 is the length of kUISoundNames and must follow it.
    if (index < 0 || index >= 4) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    if (m_InterfaceSoundsEnabled) CreateStereoSound(kUISoundNames[index]);
}

// Frees the channel but never deletes the instance, so PlaySound can use it to restart one.
// Returns the list position the instance had, or the list size if it was not listed.
int SoundSystem::StopChannel(Sound* sound) {
    const int position = RemovePlayingSound(sound);
    // Only an instance with a channel is counted in its record; one whose stream was taken over
    // has already been subtracted.
    if (sound->m_Channel != -1) {
        ZV_ASSERT_MSG(sound->m_Channel != -1, u"channel != -1");
        if (SoundData* data = sound->m_pSoundData) {
            --data->m_SoundPlayingCount;
            ZV_ASSERT_MSG(data->m_SoundPlayingCount >= 0, u"m_SoundPlayingCount >= 0");
            // Instances of a streaming record share its one stream, so it is closed only when the
            // last of them stops.
            if (data->isStreaming && data->m_SoundPlayingCount == 0) data->CloseStream();
        }
        g_AudioSystem.StopChannel(sound->m_Channel);
        sound->m_Channel = -1;
    }
    return position;
}

// The result is the index at which a loop over the list must go on, since the next instance has
// moved into the freed slot. A managed instance is gone afterwards, and its pointer must not be
// used again.
int SoundSystem::StopSound(Sound* sound) {
    ZV_ASSERT_MSG(sound != nullptr, u"pSound != NULL");
    if (sound == nullptr) return m_SoundsBeingPlayed.Size();
    const int position = StopChannel(sound);
    if (sound->m_IsManagedBySoundSystem) DeleteSound(sound);
    return position;
}

void SoundSystem::StopAllSounds() {
    while (!m_SoundsBeingPlayed.IsEmpty()) StopSound(m_SoundsBeingPlayed[0]);
    // Comes after the loop because only an idle record can give up its sample or stream.
    m_SoundDataPool.ReleaseLeastRecentlyPlayed();
}

Sound* SoundSystem::FindPlayingSound(const SoundData* soundData) {
    for (Sound* sound : m_SoundsBeingPlayed) {
        if (sound->m_pSoundData == soundData) return sound;
    }
    return nullptr;
}

void SoundSystem::AddPlayingSound(Sound* sound) {
    ZV_ASSERT_MSG(sound != nullptr, u"pSound != NULL");
    if (sound == nullptr) return;
    ZV_ASSERT_MSG(m_SoundsBeingPlayed.Size() < MAX_NUM_SOUNDS, u"m_SoundsBeingPlayed.Size() < MAX_NUM_SOUNDS");
    const bool listed = Algorithm::Find(m_SoundsBeingPlayed.ConstBegin(), m_SoundsBeingPlayed.ConstEnd(), sound) !=
                        m_SoundsBeingPlayed.ConstEnd();
    ZV_ASSERT_MSG(!listed,
                  u"Algorithm::Find(m_SoundsBeingPlayed.ConstBegin(), m_SoundsBeingPlayed.ConstEnd(), pSound) == "
                  u"m_SoundsBeingPlayed.ConstEnd()");
    // A second entry would survive RemovePlayingSound, which erases one match, and would point to
    // a deleted instance.
    if (listed) return;
    m_SoundsBeingPlayed.Add(sound);
    if (sound->GetType() == SoundType::Dialogue) m_IsDialoguePlaying = true;
}

int SoundSystem::RemovePlayingSound(Sound* sound) {
    ZV_ASSERT_MSG(sound != nullptr, u"pSound != NULL");
    if (sound == nullptr) return m_SoundsBeingPlayed.Size();
    if (sound->GetType() == SoundType::Dialogue) m_IsDialoguePlaying = false;
    for (int i = 0; i < m_SoundsBeingPlayed.Size(); ++i) {
        if (m_SoundsBeingPlayed[i] == sound) {
            m_SoundsBeingPlayed.Erase(m_SoundsBeingPlayed.Begin() + i);
            return i;
        }
    }
    return m_SoundsBeingPlayed.Size();
}

// Does not touch the playing list, so the instance must have been removed from it before.
void SoundSystem::DeleteSound(Sound* sound) {
    if (sound == nullptr) return;
    // The pool is given the concrete class, which kind tells; a new instance class needs a case
    // here.
    switch (sound->kind) {
        case SoundKind::Stereo:
            m_SoundPool.Delete(static_cast<SoundStereo*>(sound));
            break;
        case SoundKind::ThreeD:
            m_SoundPool.Delete(static_cast<Sound3D*>(sound));
            break;
        case SoundKind::Music:
            m_SoundPool.Delete(static_cast<SoundMusic*>(sound));
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

// Moves each category towards its setting by a bounded step per call, so a slider change is not
// heard as a jump. Without settings the volumes sink to 0.
void SoundSystem::UpdateCategoryVolumes() {
    for (int type = 0; type < SoundType::Count; ++type) {
        const float setting = g_Settings != nullptr ? g_Settings->GetFloat(kSettingMusicVolume + type) : 0.0f;
        const float diff = setting - m_CategoryVolume[type];
        if (diff == 0.0f) continue;
        const float step = diff > 0.0f ? diff : -diff;
        // Taking the smaller value prevents overshooting: a difference of 0.004 is closed in one
        // step, one of 0.5 moves by 1/150.
        const float move = step < kVolumeRampStep ? step : kVolumeRampStep;
        m_CategoryVolume[type] += diff > 0.0f ? move : -move;
    }
}

void SoundSystem::UpdateFades() {
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    // A negative last time, or a clock that has not advanced, gives a step of 0 and leaves the
    // fades where they are.
    const float seconds = m_LastFadeTime >= 0.0f && now > m_LastFadeTime ? now - m_LastFadeTime : 0.0f;
    m_LastFadeTime = now;
    for (int i = 0; i < m_SoundsBeingPlayed.Size();) {
        Sound* sound = m_SoundsBeingPlayed[i];
        // A managed instance that has faded out is done.
        if (sound->AdvanceFade(seconds) && sound->m_IsManagedBySoundSystem) {
            // If entry 2 of 5 is stopped, 2 comes back and now holds the former entry 3, so none
            // is skipped.
            i = StopSound(sound);
        } else {
            ++i;
        }
    }
}

void SoundSystem::Update() {
    if (!g_AudioSystem.IsStarted()) return;
    const bool paused = m_pHost != nullptr && m_pHost->IsGamePaused();
    if (paused != m_IsGamePaused) {
        m_IsGamePaused = paused;
        // Only noted here and applied at the end, when stopped and finished instances have already
        // left the list.
        m_PausedChanged = true;
    }
    ZV_ASSERT_MSG(m_SoundsBeingPlayed.Size() <= MAX_NUM_SOUNDS, u"m_SoundsBeingPlayed.Size() <= MAX_NUM_SOUNDS");
    if (m_pHost != nullptr && m_pHost->TakeStopAllSoundsRequest()) StopAllSounds();
    UpdateCategoryVolumes();
    UpdateFades();
    // Without a time system the tick stays 0, which every period divides, so the periodic work
    // below runs on each call.
    const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
    if (m_pHost != nullptr) {
        const int period = m_pHost->GetMovingSoundPeriod();
        // Both periods must divide the tick: with 2 and 3 the update comes at 0, 6 and 12. Testing
        // period > 0 first avoids a modulo by zero.
        if (tick % m_MovingSoundUpdatePeriod == 0 && period > 0 && tick % period == 0) m_pHost->UpdateMovingSounds();
    }
    if (tick % m_ChannelCountRefreshPeriod == 0 && !m_SoundsBeingPlayed.IsEmpty()) {
        g_AudioSystem.RefreshChannelsPlaying();
    }
    if (tick % m_FinishedSoundCheckPeriod == 0) {
        for (int i = 0; i < m_SoundsBeingPlayed.Size();) {
            Sound* sound = m_SoundsBeingPlayed[i];
            // An instance without a channel (its stream taken over) counts as finished.
            if (!g_AudioSystem.IsChannelPlaying(sound->m_Channel)) {
                i = StopSound(sound);
            } else {
                ++i;
            }
        }
    }
    if (m_PausedChanged) {
        m_PausedChanged = false;
        for (Sound* sound : m_SoundsBeingPlayed) {
            if (!IsPausable(sound->GetType())) continue;
            g_AudioSystem.SetChannelPaused(sound->m_Channel, m_IsGamePaused);
            // Category volumes keep moving during a pause, so the actual volume is worked out
            // again on resume and passed on only if it differs.
            if (!m_IsGamePaused) {
                const float actual = sound->CalculateActualVolume(sound->m_Volume);
                if (actual != sound->m_ActualVolume) {
                    sound->m_ActualVolume = actual;
                    sound->RefreshActualVolume();
                }
            }
        }
    }
}

void SoundSystem::OnSettingChanged(int settingIndex) {
    if (settingIndex != kSettingUseHardware || g_Settings == nullptr) return;
    const bool useHardware = g_Settings->GetBool(kSettingUseHardware);
    // Skips the costly restart when the device already runs in the wanted mode.
    if (useHardware == g_AudioSystem.IsUsingHardware()) return;
    // The order matters: playing instances let go of their channels, then the records release
    // their samples and streams, and only then is the device started anew and the table filled
    // again.
    StopAllSounds();
    m_SoundDataPool.Unload();
    g_AudioSystem.StartUp(useHardware);
    m_SoundDataPool.Load();
}

Vector3 GetListenerRelativePosition(const GalaxyPosition& position, const GalaxyPosition& listenerPosition,
                                    const Matrix33& listenerOrientation) {
    Vector3 difference;
    // Within one sector the offsets are subtracted directly, which keeps float precision that
    // large absolute coordinates would lose.
    if (position.SectorIndexX == listenerPosition.SectorIndexX && position.SectorIndexY == listenerPosition.SectorIndexY &&
        position.SectorIndexZ == listenerPosition.SectorIndexZ) {
        difference = position.SectorPosition - listenerPosition.SectorPosition;
    } else {
        const auto absolute = [](int32_t sector, float offset) {
            return static_cast<float>(sector) * GalaxyPosition::kSectorSize + offset;
        };
        // For sectors 3 and 2 with offsets 10 and 30 the difference is one sector size minus 20.
        difference.x = absolute(position.SectorIndexX, position.SectorPosition.x) -
                       absolute(listenerPosition.SectorIndexX, listenerPosition.SectorPosition.x);
        difference.y = absolute(position.SectorIndexY, position.SectorPosition.y) -
                       absolute(listenerPosition.SectorIndexY, listenerPosition.SectorPosition.y);
        difference.z = absolute(position.SectorIndexZ, position.SectorPosition.z) -
                       absolute(listenerPosition.SectorIndexZ, listenerPosition.SectorPosition.z);
    }
    // Expresses the difference in the listener's axes. A pure rotation keeps its length, so it
    // still serves as the distance in Start3DSound.
    return difference * listenerOrientation;
}

}  // namespace Zorv
