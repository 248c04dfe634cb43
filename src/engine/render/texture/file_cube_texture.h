// A cube-map image file as a shared, counted texture.
#pragma once

#include <cstdint>

#include "engine/render/texture/texture.h"

namespace Zorv {

class FileCubeTexture : public Texture {
public:
    FileCubeTexture(const Char* path, const Char* name);
    ~FileCubeTexture() override;

    // GetName is the base's: the cube texture has no display name of its own.
    DeviceTexture* GetDeviceTexture() override { return d3dCubeTexture; }
    void Load() override;
    void Unload() override;
    void CreateResource() override {}
    void ReleaseResource() override {}
    int GetWidth() override { return d3dCubeTexture != nullptr ? d3dCubeTexture->width : 0; }
    int GetHeight() override { return d3dCubeTexture != nullptr ? d3dCubeTexture->height : 0; }

    const Char* GetPath() const { return path.CStr(); }
    const Char* GetShortName() const { return name.CStr(); }
    int32_t GetRefCount() const { return refCount; }
    void IncrementRefCount() { ++refCount; }
    int32_t DecrementRefCount();

private:
    FixedString<256> path;
    FixedString<256> name;
    int32_t refCount = 0;
    DeviceTexture* d3dCubeTexture = nullptr;
};

}  // namespace Zorv
