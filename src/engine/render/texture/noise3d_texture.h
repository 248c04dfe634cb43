// A volume texture, either read from a file or made of a fixed size and filled.
#pragma once

#include <cstdint>

#include "engine/render/texture/texture.h"

namespace Zorv {

class Noise3DTexture : public Texture {
public:
    // fillMode 1 fills a made volume with the standard turbulence; fileName (may be null)
    // names the file to read instead.
    Noise3DTexture(int32_t width, int32_t height, int32_t depth, int32_t fillMode, const Char* fileName);
    ~Noise3DTexture() override;

    DeviceTexture* GetDeviceTexture() override { return d3dVolumeTexture; }
    void Load() override {}
    void Unload() override {}
    void CreateResource() override;
    void ReleaseResource() override;
    int GetWidth() override { return d3dVolumeTexture != nullptr ? d3dVolumeTexture->width : 0; }
    int GetHeight() override { return d3dVolumeTexture != nullptr ? d3dVolumeTexture->height : 0; }

private:
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t fillMode;
    const Char* fileName;
    DeviceTexture* d3dVolumeTexture = nullptr;
};

}  // namespace Zorv
