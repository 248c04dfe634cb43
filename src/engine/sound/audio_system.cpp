/*
 * Passes sound calls on to the platform's audio device while the system is started, and otherwise
 * answers with neutral values such as null, -1, false or zeros. Most calls fetch the device
 * through Device, which checks the started flag, and channel calls through ChannelDevice, which
 * also turns away negative channels. The -1 of a failed play can therefore be handed to the
 * channel calls, which ignore it.
 */
#include "engine/sound/audio_system.h"

#include "engine/core/settings.h"

namespace Zorv {

// Initialised at compile time, so it is ready before the constructors of other global objects run.
constinit AudioSystem g_AudioSystem;

namespace {
// The index of a setting that StartUp reads, not a size itself.
constexpr int kSoundStreamBufferSize = 35;
}

Platform::AudioDevice* AudioSystem::Device() const { return started ? Platform::GetAudioDevice() : nullptr; }

Platform::AudioDevice* AudioSystem::ChannelDevice(int channel) const { return channel >= 0 ? Device() : nullptr; }

bool AudioSystem::StartUp(bool useHardware_) {
    // Comes first, while started still describes the previous run, so a second StartUp stops the
    // device before starting it again.
    ShutDown();
    useHardware = useHardware_;
    const int streamBufferSize = g_Settings != nullptr ? g_Settings->GetInt(kSoundStreamBufferSize) : 0;
    Platform::AudioDevice* device = Platform::GetAudioDevice();
    started = device != nullptr && device->Start(useHardware, streamBufferSize);
    // The result is true with or without sound; started tells whether the device runs.
    return true;
}

void AudioSystem::ShutDown() {
    // Device looks at started, so the flag may be cleared only after this call.
    if (Platform::AudioDevice* device = Device()) device->Stop();
    started = false;
    channelsPlaying = 0;
}

void AudioSystem::Reset() {
    ShutDown();
    useHardware = false;
}

void AudioSystem::RefreshChannelsPlaying() {
    Platform::AudioDevice* device = Device();
    // Here -1 means that no device could be asked, unlike the 0 that ShutDown leaves.
    channelsPlaying = device != nullptr ? device->GetChannelsPlaying() : -1;
}

Platform::AudioSample AudioSystem::LoadSample(const char* path, bool is3D, float minAttenuationDistance,
                                              int priority) {
    Platform::AudioDevice* device = Device();
    return device != nullptr ? device->LoadSample(path, is3D, minAttenuationDistance, priority) : nullptr;
}

void AudioSystem::ReleaseSample(Platform::AudioSample sample) {
    Platform::AudioDevice* device = Device();
    if (device != nullptr && sample != nullptr) device->ReleaseSample(sample);
}

Platform::AudioStream AudioSystem::OpenStream(const char* path) {
    Platform::AudioDevice* device = Device();
    return device != nullptr ? device->OpenStream(path) : nullptr;
}

void AudioSystem::CloseStream(Platform::AudioStream stream) {
    Platform::AudioDevice* device = Device();
    if (device != nullptr && stream != nullptr) device->CloseStream(stream);
}

int AudioSystem::GetStreamLength(Platform::AudioStream stream) {
    Platform::AudioDevice* device = Device();
    return device != nullptr && stream != nullptr ? device->GetStreamLength(stream) : -1;
}

const char* AudioSystem::GetErrorText() {
    // Asks the platform directly, because after a failed start Device would return null just when
    // the error text is wanted.
    Platform::AudioDevice* device = Platform::GetAudioDevice();
    const char* text = device != nullptr ? device->GetErrorText() : nullptr;
    return text != nullptr ? text : "Unknown error";
}

int AudioSystem::PlaySample(Platform::AudioSample sample) {
    Platform::AudioDevice* device = Device();
    // The result is the channel for the later volume, pause and stop calls, or -1 when nothing
    // could be played.
    return device != nullptr && sample != nullptr ? device->PlaySample(sample) : -1;
}

int AudioSystem::PlayStream(Platform::AudioStream stream) {
    Platform::AudioDevice* device = Device();
    return device != nullptr && stream != nullptr ? device->PlayStream(stream) : -1;
}

void AudioSystem::SetStreamPosition(int channel, int milliseconds) {
    if (Platform::AudioDevice* device = ChannelDevice(channel)) device->SetStreamPosition(channel, milliseconds);
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
    if (Platform::AudioDevice* device = ChannelDevice(channel)) device->SetChannelVolume(channel, volume);
}

void AudioSystem::SetChannelPaused(int channel, bool paused) {
    if (Platform::AudioDevice* device = ChannelDevice(channel)) device->SetChannelPaused(channel, paused);
}

void AudioSystem::SetChannel3DAttributes(int channel, const Vector3& position, const Vector3& velocity) {
    if (Platform::AudioDevice* device = ChannelDevice(channel)) device->SetChannel3DAttributes(channel, position, velocity);
}

void AudioSystem::StopChannel(int channel) {
    if (Platform::AudioDevice* device = ChannelDevice(channel)) device->StopChannel(channel);
}

bool AudioSystem::IsChannelPlaying(int channel) {
    Platform::AudioDevice* device = ChannelDevice(channel);
    return device != nullptr && device->IsChannelPlaying(channel);
}

Platform::AudioDeviceStatistics AudioSystem::GetStatistics() {
    Platform::AudioDevice* device = Device();
    if (device == nullptr) {
        // Filled in here so that callers can show the statistics without checking for a device.
        Platform::AudioDeviceStatistics none;
        none.cpuUsage = 0.0f;
        none.softwareChannels = 0;
        none.channels = 0;
        return none;
    }
    return device->GetStatistics();
}

}  // namespace Zorv
