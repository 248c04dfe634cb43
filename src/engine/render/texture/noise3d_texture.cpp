/*
 * Makes a volume texture in CreateResource and drops it in ReleaseResource, so it is remade around
 * each device reset. Without a file name the volume gets the constructor's size; with one, the
 * image comes from the file, and the size and fill mode go unused.
 */
#include "engine/render/texture/noise3d_texture.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"

namespace Zorv {

namespace {
constexpr int kTexturesDirectory = 5;
constexpr int kFormatA8R8G8B8 = 2;
}  // namespace

// Only the fileName pointer is stored, not its text, so the string must outlive the texture.
Noise3DTexture::Noise3DTexture(int32_t width, int32_t height, int32_t depth, int32_t fillMode, const Char* fileName)
    : width(width), height(height), depth(depth), fillMode(fillMode), fileName(fileName) {}

Noise3DTexture::~Noise3DTexture() {
    ZV_ASSERT_MSG(d3dVolumeTexture == nullptr, u"d3dVolumeTexture == NULL");
    TextureDevices::Release(d3dVolumeTexture);
}

void Noise3DTexture::CreateResource() {
    ZV_ASSERT_MSG(d3dVolumeTexture == nullptr, u"d3dVolumeTexture == NULL");
    if (d3dVolumeTexture != nullptr) return;
    if (fileName == nullptr) {
        d3dVolumeTexture = TextureDevices::CreateVolumeTexture(width, height, depth, kFormatA8R8G8B8);
        // Fill mode 1 is the standard turbulence, written into the texels by the device
        // layer; no other fill exists.
        ZV_ASSERT_MSG(fillMode == 1, u"false");
        return;
    }
    FixedString<260> path;
    // If the file is not found the texture stays null and its size reads as 0; the next
    // CreateResource searches again.
    if (g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), fileName, Directories::GetPath(kTexturesDirectory),
                                                  true, true)) {
        d3dVolumeTexture = TextureDevices::CreateVolumeTextureFromFile(path.CStr());
    }
}

void Noise3DTexture::ReleaseResource() { TextureDevices::Release(d3dVolumeTexture); }

}  // namespace Zorv
