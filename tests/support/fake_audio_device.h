// An audio device that plays nothing but keeps what it was asked: loaded samples, open
// streams, the samples it was asked to play in order, and channels with their volume and
// pause state. A test installs it for the scope of
// one object, starts the audio system on it, and can end a channel as if it had finished.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/audio_device.h"
#include "engine/sound/audio_system.h"

namespace Zorv::Testing {

class FakeAudioDevice : public Platform::AudioDevice {
public:
    struct Channel {
        void* source = nullptr;  // the sample or stream it plays
        bool playing = true;
        bool paused = false;
        float volume = -1.0f;
        int position = -1;  // the stream position set, in milliseconds
        Vector3 position3D{0.0f, 0.0f, 0.0f};
    };

    // Installs the device and starts the audio system on it (unless startAudio is false).
    explicit FakeAudioDevice(bool startAudio = true) {
        saved = Platform::GetAudioDevice();
        Platform::SetAudioDevice(this);
        if (startAudio) g_AudioSystem.StartUp(false);
    }
    ~FakeAudioDevice() {
        g_AudioSystem.Reset();
        Platform::SetAudioDevice(saved);
    }
    FakeAudioDevice(const FakeAudioDevice&) = delete;
    FakeAudioDevice& operator=(const FakeAudioDevice&) = delete;

    bool Start(bool useHardware, int streamBufferSize) override {
        lastUseHardware = useHardware;
        lastStreamBufferSize = streamBufferSize;
        ++startCount;
        return canStart;
    }
    void Stop() override {}

    Platform::AudioSample LoadSample(const char* path, bool is3D, float, int priority) override {
        if (failLoads) return nullptr;
        loadedSamples.push_back(path);
        lastSampleIs3D = is3D;
        lastPriority = priority;
        void* sample = NewHandle(liveSamples);
        sampleFiles[sample] = {path, is3D};
        return sample;
    }
    void ReleaseSample(Platform::AudioSample sample) override { liveSamples.erase(sample); }
    Platform::AudioStream OpenStream(const char* path) override {
        if (failLoads) return nullptr;
        openedStreams.push_back(path);
        return NewHandle(liveStreams);
    }
    void CloseStream(Platform::AudioStream stream) override {
        liveStreams.erase(stream);
        ++closedStreamCount;
    }
    int GetStreamLength(Platform::AudioStream) override { return streamLength; }
    const char* GetErrorText() override { return errorText; }

    int PlaySample(Platform::AudioSample sample) override {
        const auto file = sampleFiles.find(sample);
        if (file != sampleFiles.end()) playedSamples.push_back(file->second);
        return NewChannel(sample);
    }
    int PlayStream(Platform::AudioStream stream) override {
        // A stream plays on one channel at a time.
        for (auto& [id, channel] : channels) {
            if (channel.source == stream && channel.playing) return id;
        }
        return NewChannel(stream);
    }
    void SetStreamPosition(int channel, int milliseconds) override { channels[channel].position = milliseconds; }
    void SetChannelVolume(int channel, float volume) override { channels[channel].volume = volume; }
    void SetChannelPaused(int channel, bool paused) override { channels[channel].paused = paused; }
    void SetChannel3DAttributes(int channel, const Vector3& position, const Vector3&) override {
        channels[channel].position3D = position;
    }
    void StopChannel(int channel) override { channels[channel].playing = false; }
    bool IsChannelPlaying(int channel) override {
        auto it = channels.find(channel);
        return it != channels.end() && it->second.playing;
    }
    int GetChannelsPlaying() override {
        int n = 0;
        for (const auto& [id, channel] : channels) n += channel.playing ? 1 : 0;
        return n;
    }
    Platform::AudioDeviceStatistics GetStatistics() override { return statistics; }

    // Ends a channel as the device does when its sound is over.
    void FinishChannel(int channel) { channels[channel].playing = false; }
    int PlayingChannelCount() { return GetChannelsPlaying(); }

    bool canStart = true;
    bool failLoads = false;
    int channelLimit = 1000;
    int streamLength = 600000;
    const char* errorText = nullptr;
    bool lastUseHardware = false;
    int lastStreamBufferSize = 0;
    int startCount = 0;
    bool lastSampleIs3D = false;
    int lastPriority = -1;
    int closedStreamCount = 0;
    std::vector<std::string> loadedSamples;
    // Every sample asked to play (whether a channel was free or not), in order.
    struct SampleFile {
        std::string path;
        bool is3D = false;
    };
    std::vector<SampleFile> playedSamples;
    std::map<void*, SampleFile> sampleFiles;
    std::vector<std::string> openedStreams;
    std::set<void*> liveSamples;
    std::set<void*> liveStreams;
    std::map<int, Channel> channels;
    Platform::AudioDeviceStatistics statistics;

private:
    void* NewHandle(std::set<void*>& live) {
        void* handle = reinterpret_cast<void*>(static_cast<uintptr_t>(++handleCount * 16));
        live.insert(handle);
        return handle;
    }
    int NewChannel(void* source) {
        if (source == nullptr || GetChannelsPlaying() >= channelLimit) return -1;
        const int id = nextChannel++;
        channels[id].source = source;
        return id;
    }

    Platform::AudioDevice* saved = nullptr;
    int handleCount = 0;
    int nextChannel = 0;
};

}  // namespace Zorv::Testing
