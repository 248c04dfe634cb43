/*
 * Loads an image file into a device texture along one of two paths, chosen once at construction.
 * On the direct path GetDeviceTexture leads through EnsureLoaded to Load, which creates the
 * texture and activates it in the system at once. On the background path Load only enqueues the
 * texture; the loader later calls Stage and then Commit, and until then GetDeviceTexture returns
 * null. Unload has to run before destruction on either path.
 */
#include "engine/render/texture/file_texture.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/render/texture/texture_system.h"
#include "engine/time/time_system.h"

namespace Zorv {

namespace {

constexpr int kTextureCompressionEnabledSetting = 18;

int GetQualityLevel(int32_t qualitySettingIndex) {
    // Without a quality setting the texture counts as top quality, level 4, so no mip levels are
    // left out. The same holds while there are no settings.
    if (qualitySettingIndex == -1) return 4;
    return g_Settings != nullptr ? g_Settings->GetInt(qualitySettingIndex) : 4;
}

bool IsTextureCompressionEnabled() {
    return g_Settings == nullptr || g_Settings->GetBool(kTextureCompressionEnabledSetting);
}

}  // namespace

// Background loading needs the loader accepting, its setting switched on and a quality setting
// index, all at this moment. A texture with index -1 therefore loads directly whatever the
// loader's state.
FileTexture::FileTexture(TextureSystem& system, const Char* path, const Char* name, const LoadParams& params)
    : m_System(system), params(params) {
    ZV_ASSERT_MSG(path != nullptr, u"s != NULL");
    ZV_ASSERT_MSG(name != nullptr, u"s != NULL");
    this->path = path;
    this->name = name;
    // Fixed for the texture's life.
    useBackgroundLoading = system.GetBackgroundLoader().IsAccepting() && TextureBackgroundLoader::IsEnabled() &&
                           params.qualitySettingIndex != -1;
}

FileTexture::~FileTexture() {
    ZV_ASSERT_MSG(refCount == 0, u"refCount == 0");
    ZV_ASSERT_MSG(d3dTexture == nullptr, u"d3dTexture == NULL");
    ZV_ASSERT_MSG(backgroundLoadingContext.d3dTexture == nullptr, u"d3dTexture == NULL");
    // Whatever is still held goes back to the device rather than leaking.
    TextureDevices::Release(d3dTexture);
    TextureDevices::Release(backgroundLoadingContext.d3dTexture);
}

int32_t FileTexture::DecrementRefCount() {
    --refCount;
    ZV_ASSERT_MSG(refCount >= 0, u"refCount >= 0");
    return refCount;
}

// The result is 4 minus the level, and each level left out halves the size: at quality 1 a
// 1024-wide image starts at its 128-wide mip. A level outside 0 to 4 is reported and then loads at
// full size.
int FileTexture::GetSkipMipLevels(int qualityLevel) {
    switch (qualityLevel) {
        case 0: return 4;
        case 1: return 3;
        case 2: return 2;
        case 3: return 1;
        case 4: return 0;
        default: ZV_ASSERT_MSG(false, u"false"); return 0;
    }
}

int FileTexture::ComputeSkipMipLevels() const { return GetSkipMipLevels(GetQualityLevel(params.qualitySettingIndex)); }

// May return null, after a failed load or while a background load waits. A texture set not
// loadable still returns what it holds, but its last use is not stamped.
DeviceTexture* FileTexture::GetDeviceTexture() {
    if (isLoadable) {
        lastUseTime = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
        EnsureLoaded();
    }
    return d3dTexture;
}

void FileTexture::EnsureLoaded() {
    if (!isLoadable || d3dTexture != nullptr) return;
    TextureBackgroundLoader& loader = m_System.GetBackgroundLoader();
    // Counted before the queue is checked, so requests made while the texture already waits raise
    // it too: asked for three times it reaches 3 and is served before one asked for once.
    if (useBackgroundLoading) ++backgroundLoadingContext.numRequests;
    if (!loader.IsQueuedOrFinished(this)) Load();
}

void FileTexture::Load() {
    if (!isLoadable) return;
    if (useBackgroundLoading) {
        // LoadNow skips textures with this flag set, so a new load has to clear it first.
        backgroundLoadingContext.hasCopiedTexture = false;
        ZV_ASSERT_MSG(TextureBackgroundLoader::IsEnabled(), u"IsEnabled()");
        m_System.GetBackgroundLoader().Enqueue(this);
        return;
    }
    ZV_ASSERT_MSG(d3dTexture == nullptr, u"d3dTexture == NULL");
    if (d3dTexture != nullptr) return;
    const int skip = ComputeSkipMipLevels();
    const bool compression = IsTextureCompressionEnabled();
    d3dTexture = TextureDevices::CreateTextureFromFile(path.CStr(), skip, compression, params.option, params.value,
                                                       false);
    // A failed load is not activated; the next request tries again.
    if (d3dTexture != nullptr) m_System.ActivateTexture(this);
}

void FileTexture::Unload() {
    if (useBackgroundLoading) {
        ZV_ASSERT_MSG(TextureBackgroundLoader::IsEnabled(), u"IsEnabled()");
        TextureBackgroundLoader& loader = m_System.GetBackgroundLoader();
        // Held across removal and release, so that the staging step cannot pick the texture up in
        // between. Remove takes the same lock again, which works because the mutex is recursive.
        std::lock_guard<std::recursive_mutex> lock(loader.GetLock());
        loader.Remove(this);
        TextureDevices::Release(backgroundLoadingContext.d3dTexture);
    }
    if (d3dTexture != nullptr) {
        // Comes before the release, which clears d3dTexture, so the system can still see the
        // texture it is deactivating.
        m_System.DeactivateTexture(this);
        TextureDevices::Release(d3dTexture);
    }
}

void FileTexture::Stage() {
    // A staged copy is kept, so staging again before the commit does not read the file twice.
    if (backgroundLoadingContext.d3dTexture != nullptr) return;
    const int skip = ComputeSkipMipLevels();
    const bool compression = IsTextureCompressionEnabled();
    backgroundLoadingContext.d3dTexture =
        TextureDevices::CreateTextureFromFile(path.CStr(), skip, compression, params.option, params.value, true);
}

void FileTexture::Commit() {
    // A reference to the member, so that the release below clears the context's own pointer and
    // not a local copy.
    DeviceTexture*& staged = backgroundLoadingContext.d3dTexture;
    ZV_ASSERT_MSG(staged != nullptr, u"backgroundLoadingContext.d3dTexture != 0");
    if (staged != nullptr) {
        DeviceTexture* committed =
            TextureDevices::CreateTexture(staged->width, staged->height, staged->mipLevels, staged->format);
        if (committed != nullptr) {
            TextureDevices::CopyTexture(*staged, *committed);
            // A texture already on the device keeps the one it has.
            if (d3dTexture == nullptr) {
                d3dTexture = committed;
            } else {
                TextureDevices::Release(committed);
            }
        }
        TextureDevices::Release(staged);
    }
    // Set on every path, even if no device texture could be made: it records that the commit step
    // ran, not that it succeeded.
    backgroundLoadingContext.hasCopiedTexture = true;
}

}  // namespace Zorv
