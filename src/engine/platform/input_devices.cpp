#include "engine/platform/input_devices.h"

namespace Zorv::Platform {

namespace {
XInputSource* g_XInputSource = nullptr;
}

uint32_t XInputGetState(uint32_t pad, XINPUT_STATE& state) {
    if (g_XInputSource == nullptr) return ERROR_DEVICE_NOT_CONNECTED;
    return g_XInputSource->GetState(pad, state);
}

void SetXInputSource(XInputSource* source) { g_XInputSource = source; }

}  // namespace Zorv::Platform
