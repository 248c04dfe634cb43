// Every image the engine draws is a Texture; the kinds are FileTexture, FileCubeTexture and
// Noise3DTexture (and the shadow map's debug view).
#pragma once

#include "engine/render/texture/texture_device.h"
#include "engine/string/string_library.h"

namespace Zorv {

class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    virtual const Char* GetName() const { return u"Texture (no name)"; }
    // The device texture, or null.
    virtual DeviceTexture* GetDeviceTexture() = 0;
    // What survives a device reset: made when the device is created, released with it.
    virtual void Load() = 0;
    virtual void Unload() = 0;
    // What does not survive a reset: made after a reset, released when the device is lost.
    virtual void CreateResource() = 0;
    virtual void ReleaseResource() = 0;
    // Size of mip level 0 of the device texture; 0 when there is none.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
};

}  // namespace Zorv
