// The single owner of the textures that come from files: resolves a requested name to a
// file inside its working directory, shares one FileTexture per short name among its users
// with a reference count, keeps the resident textures within a memory budget, and passes
// device changes on to every texture it knows.
//
// In offline mode (the converter's) every request gets a fresh stand-alone placeholder that
// is never searched for, loaded, shared or counted; its user gives it back through the same
// release, which deletes it. Data files that name textures can so be read and written
// without a device and without the texture files.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/render/texture/file_cube_texture.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/noise3d_texture.h"
#include "engine/render/texture/texture_background_loader.h"
#include "engine/string/string_library.h"

namespace Zorv {

class TextureSystem : public D3D9DeviceChangeCallback {
public:
    static constexpr int kMaxFileTextures = 2100;
    static constexpr int kMaxCubeTextures = 14;
    static constexpr int kMaxRenderTargetTextures = 200;
    static constexpr int kMaxRenderToTextureHelpers = 5;
    static constexpr int kMaxMemoryTextures = 1;
    // Device memory the active textures may hold before the oldest are unloaded (2000 MiB).
    static constexpr uint32_t kMemoryBudgetInBytes = 2097152000u;
    static constexpr int kMaxTextureMemoryRecords = 1000;

    // The per-material texture lists of meshes.
    using FileTexturePtrVector = DynamicVector<const FileTexture*, 0>;

    // Renders into a texture through a device render-to-surface object.
    struct RenderToTextureHelper {
        int width = 0;
        int height = 0;
        int format = 0;
        bool hasDepthStencil = false;
        int depthStencilFormat = 0;
        void* renderToSurface = nullptr;  // device object; none without a device
    };

    // One line of the post-process memory dump.
    struct TextureMemoryRecord {
        FixedString<256> name;
        int width = 0;
        int height = 0;
        int mipLevels = 0;
        int bitsPerPixel = 0;
    };
    using TextureMemoryRecords = FixedVector<TextureMemoryRecord, kMaxTextureMemoryRecords>;

    TextureSystem() = default;
    TextureSystem(const TextureSystem&) = delete;
    TextureSystem& operator=(const TextureSystem&) = delete;
    virtual ~TextureSystem();

    bool IsOffline() const { return m_IsOffline; }
    void SetOffline(bool isOffline) { m_IsOffline = isOffline; }
    const Char* GetWorkingDirectory() const { return m_WorkingDirectory.CStr(); }
    // Copies the path, unless it is the working directory's own buffer.
    void SetWorkingDirectory(const Char* path) { m_WorkingDirectory = path; }
    bool IsUsingTextureQualitySettings() const { return m_UseTextureQualitySettings; }
    void SetUseTextureQualitySettings(bool use) { m_UseTextureQualitySettings = use; }

    // The shared texture of the name's short name (directory and extension ignored), found
    // as ".dds" or ".tga" in the working directory; with noSharing a new placeholder.
    FileTexture* FindTextureFile(const Char* name, const FileTexture::LoadParams& params, bool noSharing);
    FileTexture* GetFileTexture(const Char* name, bool option, uint32_t value, int32_t qualitySettingIndex);
    FileTexture* GetUnscaledFileTexture(const Char* name, bool option);
    // Appends the texture of the name, or null for an empty name.
    void AppendFileTexture(FileTexturePtrVector& textures, const Char* name, bool option, uint32_t value,
                           int32_t qualitySettingIndex);
    // Gives back every texture of the list and empties it.
    void ReleaseFileTextures(FileTexturePtrVector& textures);
    FileCubeTexture* FindCubeTextureFile(const Char* name, bool noSharing);

    void ReleaseTexture(FileTexture* pFileTexture);
    void ReleaseCubeTexture(FileCubeTexture* pCubeTexture);

    // Called by a file texture once it holds a device texture; keeps the memory budget.
    void ActivateTexture(FileTexture* texture);
    // Called by a file texture that unloads: it stops counting as active.
    void DeactivateTexture(FileTexture* texture);

    void UnloadAllFileTextures();
    void LoadAllFileTextures();

    // Device changes.
    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    // The listing of the active textures and of the background loader, one line of text
    // after the other, for a debug text panel (which chooses the colours).
    void DumpActiveTextures(const std::function<void(const Char* line)>& addLine);

    // Appends the level-0 description of a device texture (none for null).
    void AddTextureMemoryRecord(TextureMemoryRecords& records, const Char* name, const DeviceTexture* texture) const;
    static int GetBitsPerPixel(int pixelFormat);

    TextureBackgroundLoader& GetBackgroundLoader() { return m_BackgroundLoader; }
    Noise3DTexture* GetTurbulenceTexture() const { return m_pTurbulenceTexture; }
    void SetTurbulenceTexture(Noise3DTexture* texture) { m_pTurbulenceTexture = texture; }
    FileTexture* GetDebugTexture() const { return m_pDebugTexture; }
    void SetDebugTexture(FileTexture* texture) { m_pDebugTexture = texture; }

    const FixedVector<FileTexture*, kMaxFileTextures>& GetFileTextures() const { return m_FileTextures; }
    const FixedVector<FileTexture*, kMaxFileTextures>& GetActiveTextures() const { return m_ActiveTextures; }
    const FixedVector<FileCubeTexture*, kMaxCubeTextures>& GetFileCubeTextures() const { return m_FileCubeTextures; }
    uint32_t GetActiveTexturesUsedMemoryInBytes() const { return activeTexturesUsedMemoryInBytes; }

private:
    void LogMissingFile(const Char* shortName) const;
    bool FindFile(StringLibrary::Buffer fullPath, const Char* shortName) const;

    bool m_IsOffline = false;
    FixedString<256> m_WorkingDirectory;
    FixedVector<FileTexture*, kMaxFileTextures> m_FileTextures;
    FixedVector<FileTexture*, kMaxFileTextures> m_ActiveTextures;
    uint32_t activeTexturesUsedMemoryInBytes = 0;
    FixedVector<FileCubeTexture*, kMaxCubeTextures> m_FileCubeTextures;
    FixedVector<Texture*, kMaxRenderTargetTextures> m_RenderTargetTextures;
    FixedVector<RenderToTextureHelper*, kMaxRenderToTextureHelpers> m_RenderToTextureHelpers;
    FixedVector<Texture*, kMaxMemoryTextures> m_memoryTextures;
    Noise3DTexture* m_pTurbulenceTexture = nullptr;
    FileTexture* m_pDebugTexture = nullptr;
    TextureBackgroundLoader m_BackgroundLoader;
    bool m_UseTextureQualitySettings = true;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern TextureSystem* g_TextureSystem;

// The game debug menu's "Hotload Diffuse Textures" option: a repeated texture request
// reloads the texture, and mesh data may be read again. Off until the menu answers it.
void SetHotloadTexturesQuery(bool (*query)());
bool IsHotloadTexturesOn();

}  // namespace Zorv
