#include "engine/render/gamma_ramp.h"

#include "engine/core/core.h"
#include "engine/directx/d3d9.h"
#include "engine/math/math.h"

namespace Zorv {

void GammaRamp::OnSettingChanged(int index) {
    if (index == kGammaSettingIndex) Apply();
}

void GammaRamp::OnCreateDevice() { Apply(); }

void GammaRamp::Build(float gamma, Direct3D::GammaRamp& ramp) {
    const int64_t step = Math::FloatToInt(gamma * 512.0f);
    for (int i = 0; i < 256; ++i) {
        int64_t value = static_cast<int64_t>(i) * step;
        // A gamma above about 0.5 would overflow the 16-bit entries: they stop at the top.
        if (value > 65535) value = 65535;
        if (value < 0) value = 0;
        const uint16_t entry = static_cast<uint16_t>(value);
        ramp.red[i] = entry;
        ramp.green[i] = entry;
        ramp.blue[i] = entry;
    }
}

void GammaRamp::Apply() {
    Direct3D::GammaRamp ramp;
    // Before the settings are set up the default gamma of 0.5 applies (the identity ramp).
    Build(g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetFloat(kGammaSettingIndex) : 0.5f, ramp);
    D3D9* layer = g_Core != nullptr ? g_Core->GetD3D9() : nullptr;
    Direct3D::Device* device = layer != nullptr ? layer->GetDevice() : nullptr;
    if (device != nullptr) device->SetGammaRamp(0, 0, ramp);
}

}  // namespace Zorv
