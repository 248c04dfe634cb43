// The engine's view of the audio device: whether it runs, in which mode, and the calls the
// sound data and the sound system make of it. Without a device (this program) it never
// starts, and every call does nothing and reports failure.
#pragma once

#include "engine/math/vector.h"
#include "engine/platform/audio_device.h"

namespace Zorv {

class AudioSystem {
public:
    struct Constants {
        static constexpr float MAX_CHANNEL_VOLUME = 255.0f;
        static constexpr int MIN_SAMPLE_PRIORITY = 0;
        static constexpr int MAX_SAMPLE_PRIORITY = 255;
    };

    constexpr AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Records the mode, reads "SoundStreamBufferSize" and starts the device (a running one is
    // stopped first); IsStarted then tells whether it runs. Returns true.
    bool StartUp(bool useHardware);
    // Stops a running device.
    void ShutDown();
    // Stops it and forgets the mode, as before the first start.
    void Reset();

    bool IsStarted() const { return started; }
    bool IsUsingHardware() const { return useHardware; }
    int GetChannelsPlaying() const { return channelsPlaying; }
    // Takes the device's count of playing channels (-1 when it gives none).
    void RefreshChannelsPlaying();

    Platform::AudioSample LoadSample(const char* path, bool is3D, float minAttenuationDistance, int priority);
    void ReleaseSample(Platform::AudioSample sample);
    Platform::AudioStream OpenStream(const char* path);
    void CloseStream(Platform::AudioStream stream);
    int GetStreamLength(Platform::AudioStream stream);
    // The device's text for its last failure; "Unknown error" when it gives none.
    const char* GetErrorText();

    int PlaySample(Platform::AudioSample sample);
    int PlayStream(Platform::AudioStream stream);
    void SetStreamPosition(int channel, int milliseconds);
    void SetChannelVolume(int channel, float volume);
    void SetChannelPaused(int channel, bool paused);
    void SetChannel3DAttributes(int channel, const Vector3& position, const Vector3& velocity);
    void StopChannel(int channel);
    bool IsChannelPlaying(int channel);
    // The device's figures; zero counts and CPU use while the device is not started.
    Platform::AudioDeviceStatistics GetStatistics();

private:
    // The running device, or null.
    Platform::AudioDevice* Device() const;
    // The running device for a channel given out by it (none for -1).
    Platform::AudioDevice* ChannelDevice(int channel) const;

    int channelsPlaying = 0;
    bool useHardware = false;
    bool started = false;
};

// The one audio system; constant-initialised, so it exists before any global object.
extern AudioSystem g_AudioSystem;

}  // namespace Zorv
