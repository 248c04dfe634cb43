// A texture device for tests: it "loads" every image file as a texture of a size the test
// chooses (by file name, or a default), records what it was asked for, and counts the
// textures alive so that a test can check that everything made was released again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture/texture_device.h"

namespace Zorv::Testing {

class FakeTextureDevice : public TextureDevice {
public:
    struct FileLoad {
        std::u16string path;
        int skipMipLevels;
        bool compression;
        bool systemMemory;
    };

    FakeTextureDevice() { SetTextureDevice(this); }
    ~FakeTextureDevice() { SetTextureDevice(nullptr); }
    FakeTextureDevice(const FakeTextureDevice&) = delete;
    FakeTextureDevice& operator=(const FakeTextureDevice&) = delete;

    // Files whose path ends in this text load as a texture of that description.
    void SetImage(const std::u16string& pathEnd, const DeviceTexture& texture) { m_Images[pathEnd] = texture; }
    void SetDefaultImage(const DeviceTexture& texture) { m_Default = texture; }
    // While set, every file load fails.
    void SetFailLoads(bool fail) { m_FailLoads = fail; }

    const std::vector<FileLoad>& FileLoads() const { return m_FileLoads; }
    int AliveCount() const { return static_cast<int>(m_Alive.size()); }

    DeviceTexture* CreateTextureFromFile(const Char* path, int skipMipLevels, bool compression, bool,
                                         uint32_t, bool systemMemory) override {
        m_FileLoads.push_back({path, skipMipLevels, compression, systemMemory});
        if (m_FailLoads) return nullptr;
        return Make(ImageFor(path));
    }
    DeviceTexture* CreateTexture(int width, int height, int mipLevels, int format) override {
        DeviceTexture t;
        t.width = width;
        t.height = height;
        t.mipLevels = mipLevels;
        t.format = format;
        return Make(t);
    }
    void CopyTexture(const DeviceTexture&, DeviceTexture&) override { ++m_Copies; }
    DeviceTexture* CreateCubeTextureFromFile(const Char* path) override { return Make(ImageFor(path)); }
    DeviceTexture* CreateVolumeTexture(int width, int height, int depth, int format) override {
        DeviceTexture t;
        t.width = width;
        t.height = height;
        t.depth = depth;
        t.format = format;
        return Make(t);
    }
    DeviceTexture* CreateVolumeTextureFromFile(const Char* path) override { return Make(ImageFor(path)); }
    void Release(DeviceTexture* texture) override { m_Alive.erase(texture); }

    int CopyCount() const { return m_Copies; }

private:
    DeviceTexture ImageFor(const Char* path) const {
        const std::u16string p = path != nullptr ? path : u"";
        for (const auto& [end, texture] : m_Images) {
            if (p.size() >= end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0) return texture;
        }
        return m_Default;
    }
    DeviceTexture* Make(const DeviceTexture& description) {
        auto texture = std::make_unique<DeviceTexture>(description);
        DeviceTexture* raw = texture.get();
        m_Alive[raw] = std::move(texture);
        return raw;
    }

    std::map<std::u16string, DeviceTexture> m_Images;
    DeviceTexture m_Default{64, 64, 1, 1, 2};
    bool m_FailLoads = false;
    std::vector<FileLoad> m_FileLoads;
    std::map<DeviceTexture*, std::unique_ptr<DeviceTexture>> m_Alive;
    int m_Copies = 0;
};

}  // namespace Zorv::Testing
