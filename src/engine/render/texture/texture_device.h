// The device side of textures. The texture classes keep their structure and bookkeeping
// whether or not a device exists; the device operations themselves go through this one
// interface. Without a device (the converter never creates one) every operation makes
// nothing and every handle stays null. The device layer, or a test, installs a device.
#pragma once

#include <cstdint>

#include "engine/string/string_library.h"

namespace Zorv {

// A device texture (2D, cube or volume) as far as the engine looks at it: the description
// of mip level 0 and the number of levels.
struct DeviceTexture {
    int width = 0;
    int height = 0;
    int depth = 1;
    int mipLevels = 1;
    int format = 0;  // PixelFormat
};

class TextureDevice {
public:
    // A texture from an image file, its top skipMipLevels levels left out; systemMemory
    // stages it outside the device. option and value are handed through unchanged.
    virtual DeviceTexture* CreateTextureFromFile(const Char* path, int skipMipLevels, bool compression,
                                                 bool option, uint32_t value, bool systemMemory) = 0;
    // An empty managed texture.
    virtual DeviceTexture* CreateTexture(int width, int height, int mipLevels, int format) = 0;
    // Fills destination, level by level, from source.
    virtual void CopyTexture(const DeviceTexture& source, DeviceTexture& destination) = 0;
    virtual DeviceTexture* CreateCubeTextureFromFile(const Char* path) = 0;
    virtual DeviceTexture* CreateVolumeTexture(int width, int height, int depth, int format) = 0;
    virtual DeviceTexture* CreateVolumeTextureFromFile(const Char* path) = 0;
    virtual void Release(DeviceTexture* texture) = 0;

protected:
    ~TextureDevice() = default;
};

// The device in use, null when there is none.
TextureDevice* GetTextureDevice();
void SetTextureDevice(TextureDevice* device);

namespace TextureDevices {

// Each forwards to the device in use; without one, nothing is made and null is returned.
DeviceTexture* CreateTextureFromFile(const Char* path, int skipMipLevels, bool compression, bool option,
                                     uint32_t value, bool systemMemory);
DeviceTexture* CreateTexture(int width, int height, int mipLevels, int format);
void CopyTexture(const DeviceTexture& source, DeviceTexture& destination);
DeviceTexture* CreateCubeTextureFromFile(const Char* path);
DeviceTexture* CreateVolumeTexture(int width, int height, int depth, int format);
DeviceTexture* CreateVolumeTextureFromFile(const Char* path);
// Releases the texture and nulls the caller's handle; a null handle does nothing.
void Release(DeviceTexture*& texture);

// Bytes of device memory the texture takes: every mip level at its format's bits per pixel.
uint32_t GetMemorySize(const DeviceTexture& texture);

// The text of a pixel format ("A8R8G8B8", "DXT5", ...); "???" for a format without one.
const Char* GetPixelFormatName(int pixelFormat);

}  // namespace TextureDevices

}  // namespace Zorv
