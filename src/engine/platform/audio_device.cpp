/*
 * Holds a single unowned device pointer, null at start, shared by the whole process.
 */
#include "engine/platform/audio_device.h"

namespace Zorv::Platform {

namespace {
AudioDevice* g_Device = nullptr;
}

AudioDevice* GetAudioDevice() { return g_Device; }
void SetAudioDevice(AudioDevice* device) { g_Device = device; }

}  // namespace Zorv::Platform
