// A device with the effect system and both primitive renderers registered, over a data
// folder holding all 40 effects; every device object must be gone at the end.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/texture.h"
#include "support/fake_device.h"

namespace Zorv::Testing {

// Derived fixtures must free their own device objects before calling this TearDown, because it
// ends by counting those still alive. The callbacks come off in the reverse of the order they went
// on.
class RenderFixture : public testing::Test {
protected:
    void SetUp() override {
        data.WriteAllEffects();
        // The three globals are registered before Create, so they are already listening when the
        // device comes up.
        device.Layer().AddDeviceChangeCallback(g_PipelineEffectSystem);
        device.Layer().AddDeviceChangeCallback(g_Prim2D);
        device.Layer().AddDeviceChangeCallback(g_Prim3D);
        ASSERT_TRUE(device.Create());
        // The run warnings and the flush count outlive a test, so each test starts by clearing
        // them.
        Prim2D::ResetRunWarnings();
        Prim3D::ResetRunWarnings();
        g_Prim2D->ResetFlushCount();
    }
    void TearDown() override {
        // The renderer is global: a test that ends in mid-frame must not hand that state to the
        // next one.
        g_Prim3D->SetFrameStarted(false);
        device.Layer().RemoveDeviceChangeCallback(g_Prim3D);
        device.Layer().RemoveDeviceChangeCallback(g_Prim2D);
        device.Layer().RemoveDeviceChangeCallback(g_PipelineEffectSystem);
        device.Shutdown();
        EXPECT_EQ(Direct3D::GetLiveCount(), 0);
    }

    // Valid only between Create in SetUp and Shutdown in TearDown, since the pointer is
    // dereferenced unchecked.
    Direct3D::Device& Device() { return *device.Device(); }
    std::vector<Direct3D::Draw>& Draws() { return device.Device()->draws; }
    Direct3D::Effect* DeviceEffect(int id) {
        return g_PipelineEffectSystem->GetPipelineEffect(id)->ForPipelineEffectSystem_GetD3DXEffectPtr();
    }

    DataFolder data;
    FakeDevice device;
};

// A texture that is nothing but its device texture.
class PlainTexture : public Texture {
public:
    explicit PlainTexture(int width = 16, int height = 16) {
        m_Device.width = width;
        m_Device.height = height;
    }
    const Char* GetName() const override { return u"Plain"; }
    // The pointer is to a member, so it must not outlive this object.
    DeviceTexture* GetDeviceTexture() override { return &m_Device; }
    void Load() override {}
    void Unload() override {}
    void CreateResource() override {}
    void ReleaseResource() override {}
    int GetWidth() override { return m_Device.width; }
    int GetHeight() override { return m_Device.height; }

private:
    DeviceTexture m_Device;
};

}  // namespace Zorv::Testing
