// A machine for the graphics device layer in tests: one adapter with a handful of display
// modes and a hardware device offering windowed and full-screen combos, a game window, and
// the device layer installed in the Core for the test's lifetime. Also a data folder holding
// all 40 effect files (one pass, every engine parameter declared) so that the effect system
// compiles them when the device is made.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/data_file_system.h"
#include "engine/platform/direct3d.h"
#include "engine/platform/game_window.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/string/string_system.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

inline Direct3D::AdapterInfo StandardAdapter() {
    using Direct3D::DisplayMode;
    Direct3D::AdapterInfo adapter;
    adapter.ordinal = 0;
    adapter.desktopMode = DisplayMode{1920, 1080, 60, PixelFormat::X8R8G8B8};
    adapter.displayModes = {
        {800, 600, 60, PixelFormat::X8R8G8B8},    {1024, 768, 60, PixelFormat::X8R8G8B8},
        {1024, 768, 75, PixelFormat::X8R8G8B8},   {1280, 720, 60, PixelFormat::X8R8G8B8},
        {1920, 1080, 60, PixelFormat::X8R8G8B8},  {1920, 1080, 75, PixelFormat::X8R8G8B8},
        {1024, 768, 60, PixelFormat::R5G6B5},
    };
    adapter.maxAnisotropy = 16;
    Direct3D::DeviceTypeInfo hal;
    hal.deviceType = DeviceType::HAL;
    for (bool windowed : {true, false}) {
        Direct3D::DeviceComboInfo combo;
        combo.adapterFormat = PixelFormat::X8R8G8B8;
        combo.backBufferFormat = PixelFormat::A8R8G8B8;
        combo.isWindowed = windowed;
        combo.depthStencilFormats = {PixelFormat::D24S8, PixelFormat::D32, PixelFormat::D16};
        combo.multiSampleTypes = {{0, 1, {}}, {2, 4, {}}, {4, 2, {PixelFormat::D32}}};
        hal.combos.push_back(combo);
    }
    adapter.deviceTypes.push_back(hal);
    return adapter;
}

// A windowed request of the given client size.
inline VideoModeRequest WindowedRequest(int width, int height) {
    VideoModeRequest request;
    request.isWindowed = true;
    request.windowedWidth = width;
    request.windowedHeight = height;
    request.depthStencilFormat = PixelFormat::D24S8;
    return request;
}

class FakeDevice {
public:
    explicit FakeDevice(std::vector<Direct3D::AdapterInfo> adapters = {StandardAdapter()},
                        D3D9RenderCallback* renderCallback = g_Core) {
        Direct3D::ClearFailures();
        Direct3D::SetAdapters(std::move(adapters));
        m_Layer = std::make_unique<D3D9>(&m_Window, renderCallback);
        g_Core->SetD3D9(m_Layer.get());
    }
    ~FakeDevice() {
        Shutdown();
        Direct3D::SetAdapters({});
        Direct3D::ClearFailures();
    }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    // Makes a windowed device of that size.
    bool Create(int width = 1024, int height = 768) {
        m_Layer->RequestDeviceChange(WindowedRequest(width, height));
        return m_Layer->GetDevice() != nullptr;
    }
    // Destroys the device (every callback is told) and takes the layer out of the Core.
    void Shutdown() {
        if (m_Layer == nullptr) return;
        if (g_Core->GetD3D9() == m_Layer.get()) g_Core->SetD3D9(nullptr);
        m_Layer.reset();
    }

    D3D9& Layer() { return *m_Layer; }
    Platform::GameWindow& Window() { return m_Window; }
    Direct3D::Device* Device() { return m_Layer != nullptr ? m_Layer->GetDevice() : nullptr; }

private:
    Platform::GameWindow m_Window;
    std::unique_ptr<D3D9> m_Layer;
};

// The text of an effect file with the given techniques (each "Name:passes") that declares
// every engine parameter.
inline std::string EffectText(const std::vector<std::string>& techniques = {"RenderWithPixelShader:1"}) {
    std::string text = "// test effect\n";
    for (int param = 0; param < PipelineEffectParam::Count; ++param) {
        const std::string name = PipelineEffectParam::ToString(param);
        if (name.find('[') != std::string::npos) continue;
        text += name == "g_ShadowUVTransforms" ? "float4x4 g_ShadowUVTransforms[8];\n" : "float4 " + name + ";\n";
    }
    for (const std::string& technique : techniques) {
        const size_t colon = technique.find(':');
        const std::string name = technique.substr(0, colon);
        const int passes = colon == std::string::npos ? 1 : std::stoi(technique.substr(colon + 1));
        text += "technique " + name + "\n{\n";
        for (int p = 0; p < passes; ++p) text += "    pass P" + std::to_string(p) + " { VertexShader = null; }\n";
        text += "}\n";
    }
    return text;
}

// A data folder that is the only data folder while it lives; it holds the 40 effect files.
class DataFolder {
public:
    DataFolder() {
        DataFileSystem::FolderList& folders = g_Core->GetDataFileSystem()->GetDataFolders();
        m_Saved = folders;
        folders.Clear();
        folders.Add(FixedString<260>(m_Folder.Wide().c_str()));
    }
    ~DataFolder() {
        if (m_HasStartedStrings) g_StringSystem->ShutDown();
        g_Core->GetDataFileSystem()->GetDataFolders() = m_Saved;
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void WriteAllEffects() {
        for (int id = 0; id < PipelineEffectID::Count; ++id) WriteEffect(id, EffectText());
    }
    void WriteEffect(int id, const std::string& text) {
        m_Folder.WriteBytes("PipelineEffect/" + StringConvert::ToUtf8(PipelineEffectID::ToString(id)), text);
    }
    // Writes the string table with these entries and starts the string system on it.
    void StartStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string text = "TXT2\nVyreArchiveVersion 194\nNumStrings " + std::to_string(entries.size()) + "\n";
        for (const auto& [id, value] : entries) {
            text += "StringInfo\n\tID \"" + id + "\"\n\tValue \"" + value + "\"\n";
        }
        m_Folder.WriteBytes("String/English.str", text);
        g_StringSystem->StartUp();
        m_HasStartedStrings = true;
    }
    TempFolder& Folder() { return m_Folder; }

private:
    TempFolder m_Folder;
    bool m_HasStartedStrings = false;
    DataFileSystem::FolderList m_Saved;
};

}  // namespace Zorv::Testing
