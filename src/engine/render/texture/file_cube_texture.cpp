/*
 * Loads a cube map from its path on request and holds the device texture until Unload, which must
 * come before destruction; the reference count only records users, and reaching zero releases
 * nothing here.
 */
#include "engine/render/texture/file_cube_texture.h"

#include "engine/debug/assert.h"

namespace Zorv {

FileCubeTexture::FileCubeTexture(const Char* path, const Char* name) {
    ZV_ASSERT_MSG(path != nullptr, u"s != NULL");
    ZV_ASSERT_MSG(name != nullptr, u"s != NULL");
    this->path = path;
    this->name = name;
}

FileCubeTexture::~FileCubeTexture() {
    ZV_ASSERT_MSG(d3dCubeTexture == nullptr, u"d3dCubeTexture == NULL");
    TextureDevices::Release(d3dCubeTexture);
}

int32_t FileCubeTexture::DecrementRefCount() {
    --refCount;
    ZV_ASSERT_MSG(refCount >= 0, u"refCount >= 0");
    return refCount;
}

void FileCubeTexture::Load() {
    ZV_ASSERT_MSG(d3dCubeTexture == nullptr, u"d3dCubeTexture == NULL");
    // Keeps the texture already held, because overwriting the pointer would leak it.
    if (d3dCubeTexture != nullptr) return;
    d3dCubeTexture = TextureDevices::CreateCubeTextureFromFile(path.CStr());
}

void FileCubeTexture::Unload() { TextureDevices::Release(d3dCubeTexture); }

}  // namespace Zorv
