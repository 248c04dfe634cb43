/*
 * Passes texture work on to the one installed device and does the size arithmetic and format
 * naming that need no device. While none is installed, the create functions return null and
 * copying does nothing, so callers meet a missing device as they would a failed load. The device
 * is held as a plain pointer and is not owned here.
 */
#include "engine/render/texture/texture_device.h"

#include "engine/render/texture/texture_system.h"

namespace Zorv {

namespace {
TextureDevice* g_TextureDevice = nullptr;
}

TextureDevice* GetTextureDevice() { return g_TextureDevice; }
// The previous device is not destroyed. Release goes to whichever device is installed at that
// time, so textures should be released before their device is replaced.
void SetTextureDevice(TextureDevice* device) { g_TextureDevice = device; }

namespace TextureDevices {

DeviceTexture* CreateTextureFromFile(const Char* path, int skipMipLevels, bool compression, bool option,
                                     uint32_t value, bool systemMemory) {
    if (g_TextureDevice == nullptr) return nullptr;
    return g_TextureDevice->CreateTextureFromFile(path, skipMipLevels, compression, option, value, systemMemory);
}

DeviceTexture* CreateTexture(int width, int height, int mipLevels, int format) {
    return g_TextureDevice != nullptr ? g_TextureDevice->CreateTexture(width, height, mipLevels, format) : nullptr;
}

void CopyTexture(const DeviceTexture& source, DeviceTexture& destination) {
    if (g_TextureDevice != nullptr) g_TextureDevice->CopyTexture(source, destination);
}

DeviceTexture* CreateCubeTextureFromFile(const Char* path) {
    return g_TextureDevice != nullptr ? g_TextureDevice->CreateCubeTextureFromFile(path) : nullptr;
}

DeviceTexture* CreateVolumeTexture(int width, int height, int depth, int format) {
    return g_TextureDevice != nullptr ? g_TextureDevice->CreateVolumeTexture(width, height, depth, format) : nullptr;
}

DeviceTexture* CreateVolumeTextureFromFile(const Char* path) {
    return g_TextureDevice != nullptr ? g_TextureDevice->CreateVolumeTextureFromFile(path) : nullptr;
}

// Clears the caller's own pointer, so a second call with it does nothing. Without a device the
// pointer is cleared all the same.
void Release(DeviceTexture*& texture) {
    if (texture == nullptr) return;
    if (g_TextureDevice != nullptr) g_TextureDevice->Release(texture);
    texture = nullptr;
}

// Adds up all mip levels: a 4 by 4 texture with 3 levels at 32 bits per pixel has 16 + 4 + 1 = 21
// pixels, which is 672 bits or 84 bytes.
uint32_t GetMemorySize(const DeviceTexture& texture) {
    // Summing in bits keeps formats below one byte per pixel, such as DXT1, exact until the single
    // division at the end.
    const uint64_t bitsPerPixel = static_cast<uint64_t>(TextureSystem::GetBitsPerPixel(texture.format));
    uint64_t bits = 0;
    int w = texture.width, h = texture.height, d = texture.depth;
    for (int level = 0; level < texture.mipLevels; ++level) {
        // Halving can bring a side to 0 before the last level, but a mip is at least 1 in each
        // direction: 8 by 2 goes to 4 by 1 and then counts as 2 by 1. A depth of 0 counts as 1
        // too.
        bits += static_cast<uint64_t>(w > 0 ? w : 1) * static_cast<uint64_t>(h > 0 ? h : 1) *
                static_cast<uint64_t>(d > 0 ? d : 1) * bitsPerPixel;
        w /= 2;
        h /= 2;
        d /= 2;
    }
    const uint64_t bytes = bits / 8;
    // A size that does not fit 32 bits becomes the largest value instead of wrapping round to a
    // small one.
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

// The numbering has gaps at 9, 14, 15 and 18 to 32, which give the same question marks as any
// unlisted number. The result is a string literal, so it is never null and must not be freed.
const Char* GetPixelFormatName(int pixelFormat) {
    switch (pixelFormat) {
        case 1: return u"R8G8B8";
        case 2: return u"A8R8G8B8";
        case 3: return u"X8R8G8B8";
        case 4: return u"R5G6B5";
        case 5: return u"X1R5G5B5";
        case 6: return u"A1R5G5B5";
        case 7: return u"A4R4G4B4";
        case 8: return u"R3G3B2";
        case 10: return u"A8R3G3B2";
        case 11: return u"X4R4G4B4";
        case 12: return u"A2B10G10R10";
        case 13: return u"A8B8G8R8";
        case 16: return u"A2R10G10B10";
        case 17: return u"A16B16G16R16";
        case 33: return u"DXT1";
        case 34: return u"DXT2";
        case 35: return u"DXT3";
        case 36: return u"DXT4";
        case 37: return u"DXT5";
        case 38: return u"D16_LOCKABLE";
        case 39: return u"D32";
        case 40: return u"D15S1";
        case 41: return u"D24S8";
        case 42: return u"D24X8";
        case 43: return u"D24X4S4";
        case 44: return u"D16";
        case 45: return u"D32F_LOCKABLE";
        case 46: return u"D24FS8";
        default: return u"???";
    }
}

}  // namespace TextureDevices

}  // namespace Zorv
