// An image file as a shared, counted texture, with quality-dependent mip skipping and,
// for textures created while the background loader accepts, loading in the background.
#pragma once

#include <cstdint>

#include "engine/render/texture/texture.h"

namespace Zorv {

class TextureSystem;

class FileTexture : public Texture {
public:
    struct LoadParams {
        bool option = false;               // handed through to the device load
        int32_t qualitySettingIndex = -1;  // integer setting holding the quality level 0..4, -1 none
        uint32_t value = 0;                // handed through to the device load
    };

    // The background loader's view of the texture.
    struct BackgroundLoadingContext {
        DeviceTexture* d3dTexture = nullptr;  // the staged system-memory copy
        int32_t numRequests = 0;              // how often it was asked for while it waited
        bool hasCopiedTexture = false;
    };

    // The texture belongs to system, which counts, shares and activates it.
    FileTexture(TextureSystem& system, const Char* path, const Char* name, const LoadParams& params);
    ~FileTexture() override;

    const Char* GetName() const override { return name.CStr(); }
    // Stamps the last use and loads on demand.
    DeviceTexture* GetDeviceTexture() override;
    void Load() override;
    void Unload() override;
    void CreateResource() override {}
    void ReleaseResource() override {}
    int GetWidth() override { return d3dTexture != nullptr ? d3dTexture->width : 0; }
    int GetHeight() override { return d3dTexture != nullptr ? d3dTexture->height : 0; }

    // Loads unless loaded already or waiting in the background loader; a background
    // texture counts the request.
    void EnsureLoaded();

    // Background loading: the staging step (the image into system memory) and the commit
    // step (the staged copy into a device texture).
    void Stage();
    void Commit();

    const Char* GetPath() const { return path.CStr(); }
    const LoadParams& GetParams() const { return params; }
    void SetValueParam(uint32_t value) { params.value = value; }
    int32_t GetRefCount() const { return refCount; }
    void IncrementRefCount() { ++refCount; }
    // Lowers the count, reporting a count below zero; returns the new count.
    int32_t DecrementRefCount();
    bool IsLoadable() const { return isLoadable; }
    void SetLoadable(bool loadable) { isLoadable = loadable; }
    bool UsesBackgroundLoading() const { return useBackgroundLoading; }
    BackgroundLoadingContext& GetBackgroundLoadingContext() { return backgroundLoadingContext; }
    const BackgroundLoadingContext& GetBackgroundLoadingContext() const { return backgroundLoadingContext; }
    DeviceTexture* GetLoadedDeviceTexture() const { return d3dTexture; }
    float GetLastUseTime() const { return lastUseTime; }
    // Device memory counted for the texture while it is active.
    uint32_t GetCountedMemory() const { return m_CountedMemory; }
    void SetCountedMemory(uint32_t bytes) { m_CountedMemory = bytes; }

    // Top mip levels left out for a quality level: 0 -> 4, 1 -> 3, 2 -> 2, 3 -> 1, 4 -> 0.
    static int GetSkipMipLevels(int qualityLevel);

private:
    int ComputeSkipMipLevels() const;

    TextureSystem& m_System;
    FixedString<256> path;
    FixedString<256> name;
    LoadParams params;
    int32_t refCount = 0;
    DeviceTexture* d3dTexture = nullptr;
    bool isLoadable = true;
    bool useBackgroundLoading = false;
    BackgroundLoadingContext backgroundLoadingContext;
    float lastUseTime = 0.0f;
    uint32_t m_CountedMemory = 0;
};

}  // namespace Zorv
