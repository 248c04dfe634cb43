// Applies the player's "Gamma" setting to the display's gamma ramp: when the device is made
// and whenever the setting changes. The Core owns the one instance.
#pragma once

#include "engine/core/settings.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/platform/direct3d.h"

namespace Zorv {

class GammaRamp : public SettingsCallback, public D3D9DeviceChangeCallback {
public:
    static constexpr int kGammaSettingIndex = 26;

    GammaRamp() = default;
    virtual ~GammaRamp() = default;

    void OnSettingChanged(int index) override;
    void OnCreateDevice() override;
    void OnDestroyDevice() override {}
    void OnResetDevice() override {}
    void OnLostDevice() override {}

    // Sends the ramp of the current setting to the device (when there is one).
    void Apply();
    // The ramp of a gamma value: entry i is i times (gamma * 512 truncated), kept within
    // 16 bits.
    static void Build(float gamma, Direct3D::GammaRamp& ramp);
};

}  // namespace Zorv
