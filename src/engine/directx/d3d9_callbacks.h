// The two interfaces through which the graphics device layer talks to the rest of the engine.
#pragma once

namespace Zorv {

// Implemented by every owner of device resources and registered with the device layer.
// Notifications run over all registered callbacks in registration order.
class D3D9DeviceChangeCallback {
public:
    // Resources that survive a device reset.
    virtual void OnCreateDevice() = 0;
    virtual void OnDestroyDevice() = 0;
    // Resources that do not survive a reset (default-pool buffers, render targets).
    virtual void OnResetDevice() = 0;
    virtual void OnLostDevice() = 0;

protected:
    ~D3D9DeviceChangeCallback() = default;
};

// Called once per rendered frame (the Core implements it).
class D3D9RenderCallback {
public:
    virtual void Render(bool isForceRender) = 0;

protected:
    ~D3D9RenderCallback() = default;
};

}  // namespace Zorv
