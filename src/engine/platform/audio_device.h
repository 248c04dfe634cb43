// The audio output behind the engine's audio system: loading samples, opening streams and
// driving channels. This program has no sound output, so no device is installed and every
// call of the audio system finds none: samples never load and sounds never obtain a channel,
// while the bookkeeping around them runs as usual. A test may install a device of its own.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace Zorv::Platform {

using AudioSample = void*;
using AudioStream = void*;

// What the device reports about itself: -1 where it gives no figure.
struct AudioDeviceStatistics {
    float cpuUsage = -1.0f;
    double currentMemoryBytes = 0.0;
    double maxMemoryBytes = 0.0;
    int softwareChannels = -1;
    int hardware2DChannels = 0;
    int hardware3DChannels = 0;
    int channels = -1;
};

class AudioDevice {
public:
    // Starts the device (with its listener) in software or hardware mode; false when it
    // cannot run.
    virtual bool Start(bool useHardware, int streamBufferSize) = 0;
    virtual void Stop() = 0;

    // Null on failure; the reason is then GetErrorText (null when the device gives none).
    virtual AudioSample LoadSample(const char* path, bool is3D, float minAttenuationDistance, int priority) = 0;
    virtual void ReleaseSample(AudioSample sample) = 0;
    virtual AudioStream OpenStream(const char* path) = 0;
    virtual void CloseStream(AudioStream stream) = 0;
    // The stream's length in milliseconds; -1 when unknown.
    virtual int GetStreamLength(AudioStream stream) = 0;
    virtual const char* GetErrorText() = 0;

    // A free channel playing the sample or stream, or -1. A stream plays on one channel at a
    // time: playing a stream that already plays gives its channel again.
    virtual int PlaySample(AudioSample sample) = 0;
    virtual int PlayStream(AudioStream stream) = 0;
    virtual void SetStreamPosition(int channel, int milliseconds) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetChannelPaused(int channel, bool paused) = 0;
    virtual void SetChannel3DAttributes(int channel, const Vector3& position, const Vector3& velocity) = 0;
    virtual void StopChannel(int channel) = 0;
    // False once the channel has finished (or was never given out).
    virtual bool IsChannelPlaying(int channel) = 0;
    // Channels now playing; -1 when the device gives no count.
    virtual int GetChannelsPlaying() = 0;
    virtual AudioDeviceStatistics GetStatistics() = 0;

protected:
    ~AudioDevice() = default;
};

// The installed device; null (no sound output) unless a test installs one.
AudioDevice* GetAudioDevice();
void SetAudioDevice(AudioDevice* device);

}  // namespace Zorv::Platform
