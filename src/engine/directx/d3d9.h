// The graphics device layer: the one owner of the device. It chooses device settings for a
// wanted video mode, creates, resets and destroys the device, keeps the game window in step
// with windowed or full-screen mode, tells every registered owner of device resources about
// device changes (in registration order), drives the per-frame render call and takes
// screenshots. The device calls go to the platform's stand-in; every one is checked.
#pragma once

#include <cstdint>

#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/platform/direct3d.h"
#include "engine/platform/game_window.h"
#include "engine/string/string_library.h"

namespace Zorv {

// The surface formats the layer knows.
namespace PixelFormat {
enum Enum : int32_t {
    Unknown = 0,
    R8G8B8 = 1,
    A8R8G8B8 = 2,
    X8R8G8B8 = 3,
    R5G6B5 = 4,
    X1R5G5B5 = 5,
    A1R5G5B5 = 6,
    A4R4G4B4 = 7,
    R3G3B2 = 8,
    A8R3G3B2 = 10,
    X4R4G4B4 = 11,
    A2B10G10R10 = 12,
    A8B8G8R8 = 13,
    A2R10G10B10 = 16,
    A16B16G16R16 = 17,
    DXT1 = 33,
    DXT2 = 34,
    DXT3 = 35,
    DXT4 = 36,
    DXT5 = 37,
    D16_LOCKABLE = 38,
    D32 = 39,
    D15S1 = 40,
    D24S8 = 41,
    D24X8 = 42,
    D24X4S4 = 43,
    D16 = 44,
    D32F_LOCKABLE = 45,
    D24FS8 = 46,
    // The shadow map's render-target format (a 32-bit floating-point red channel).
    R32F = 56,
};
}  // namespace PixelFormat

// The layer's device types.
namespace DeviceType {
enum Enum : int32_t { HAL = 0, REF = 1, SW = 2, NULLREF = 3 };
}

// What callers ask for.
struct VideoModeRequest {
    bool isWindowed = true;
    int32_t adapterOrdinal = 0;
    int32_t adapterFormat = PixelFormat::X8R8G8B8;
    int32_t backBufferFormat = PixelFormat::A8R8G8B8;
    int32_t depthStencilFormat = PixelFormat::D32;
    int32_t fullScreenWidth = 640;
    int32_t fullScreenHeight = 480;
    int32_t refreshRate = 60;
    int32_t windowedWidth = 640;
    int32_t windowedHeight = 480;
    int32_t multiSampleType = 0;
    int32_t multiSampleQuality = 0;
    bool clipCursorInFullScreen = false;
    bool useSystemCursor = false;
    int32_t filteringType = 0;
};

// The settings a device is made with: nineteen 32-bit fields.
struct DeviceSettings {
    int32_t adapterOrdinal = 0;
    int32_t deviceType = DeviceType::HAL;
    int32_t adapterFormat = PixelFormat::Unknown;
    uint32_t behaviorFlags = 0;
    Direct3D::PresentParameters presentParameters;
    int32_t filteringType = 0;
    bool operator==(const DeviceSettings&) const = default;
};

// What the adapters offer, filled from the runtime's queries once.
class D3D9Enumeration {
public:
    static constexpr int kMaxDevices = 3;
    static constexpr int kMaxDepthStencilFormats = 10;

    using DisplayMode = Direct3D::DisplayMode;
    struct MultiSampleInfo {
        int32_t type = 0;
        uint32_t maxQuality = 0;  // the number of quality levels
        FixedVector<int32_t, kMaxDepthStencilFormats> conflictingDepthStencilFormats;
    };
    struct DeviceCombo {
        int32_t adapterFormat = 0;
        int32_t backBufferFormat = 0;
        bool isWindowed = false;
        FixedVector<int32_t, kMaxDepthStencilFormats> depthStencilFormats;
        DynamicVector<MultiSampleInfo> multiSampleTypes;
        bool HasMultiSampleType(int32_t type) const;
        bool HasDepthStencilFormat(int32_t format) const;
    };
    struct DeviceInfo {
        int32_t deviceType = 0;
        DynamicVector<DeviceCombo> deviceCombos;
    };
    struct AdapterInfo {
        int32_t adapterOrdinal = 0;
        DynamicVector<DisplayMode> displayModes;
        FixedVector<DeviceInfo, kMaxDevices> devices;
        uint32_t maxAnisotropy = 0;
    };

    // Fills the adapters from the runtime; without one they stay empty.
    void Enumerate(Direct3D::Runtime* runtime);
    bool FindBestDeviceSettings(Direct3D::Runtime* runtime, DeviceSettings& outSettings,
                                const VideoModeRequest& request) const;
    static float RankDeviceCombo(const VideoModeRequest& request, const AdapterInfo& adapter, const DeviceInfo& device,
                                 const DeviceCombo& combo);
    static void BuildDeviceSettings(DeviceSettings& out, const VideoModeRequest& request, const AdapterInfo& adapter,
                                    const DeviceCombo& combo);
    static int GetColorChannelBits(int32_t format);
    static int GetDepthBits(int32_t format);
    static int GetStencilBits(int32_t format);
    const AdapterInfo* FindAdapterInfo(int32_t adapterOrdinal) const;
    const DeviceCombo* FindDeviceCombo(int32_t adapterOrdinal, int32_t deviceType, int32_t backBufferFormat,
                                       bool isWindowed) const;

    DynamicVector<AdapterInfo>& GetAdapters() { return m_Adapters; }
    const DynamicVector<AdapterInfo>& GetAdapters() const { return m_Adapters; }

private:
    DynamicVector<AdapterInfo> m_Adapters;
};

// What the layer asks of the scene and the heads-up display (the skyboxes, two debug
// variables and the chat window). Without them a screenshot is a single shot and no notice
// is shown.
class D3D9SceneServices {
public:
    virtual bool IsTakeScreenshotsWithAllSkyboxesOn() = 0;
    virtual void SetHideSkybox(bool hide) = 0;
    virtual int GetSkyboxCount() = 0;
    virtual void SetSkybox(int number) = 0;
    virtual void AddChatMessage(const Char* text) = 0;

protected:
    ~D3D9SceneServices() = default;
};

class D3D9 {
public:
    static constexpr int kMaxDeviceChangeCallbacks = 21;

    // The window as it was before it went full screen.
    struct WindowState {
        uint32_t style = 0;
        Platform::WindowPlacement placement;
        bool wasTopMost = false;
        void Save(const Platform::GameWindow& window);
    };

    struct InternalState {
        // Set by the window's message handling: minimised, being moved or sized, inactive.
        bool isMinimized = false;
        bool isSizingOrMoving = false;
        bool isInactive = false;
        int32_t changingDeviceCount = 0;
        bool isDeviceCreationPending = false;
        bool areDeviceObjectsCreated = false;
        bool areDeviceObjectsReset = false;
        bool isWithinForceRender = false;
    };

    D3D9(Platform::GameWindow* window, D3D9RenderCallback* renderCallback);
    ~D3D9();
    D3D9(const D3D9&) = delete;
    D3D9& operator=(const D3D9&) = delete;

    void AddDeviceChangeCallback(D3D9DeviceChangeCallback* callback);
    void RemoveDeviceChangeCallback(D3D9DeviceChangeCallback* callback);
    int GetDeviceChangeCallbackCount() const { return m_Callbacks.Size(); }

    // Applies the request at once, then re-clamps the interface scale to the new screen.
    void RequestDeviceChange(const VideoModeRequest& request);
    // Leaves the request for the start of the next frame.
    void SetPendingDeviceChange(const VideoModeRequest& request);
    void ApplyPendingDeviceChange();
    bool ChangeDevice(const DeviceSettings& newSettings, bool forceRecreate);

    // The frame entry.
    void Render();
    void ForceRender();

    void SetShowCursor(bool show);
    bool IsCursorShown() const { return m_ShowCursor; }
    bool IsUsingDeviceCursor() const { return m_UseDeviceCursor; }
    bool IsClipCursorInFullScreen() const { return m_ClipCursorInFullScreen; }

    // A screenshot is taken after the next rendered frame; a named one goes to that path.
    void RequestScreenShot();
    void RequestScreenShot(const Char* fullPath);
    bool IsScreenShotRequested() const { return m_IsScreenShotRequested; }
    void TakeScreenShot();
    // The process-wide numbering of screenshots and of a series over all skyboxes.
    static int GetScreenShotCounter();
    static void SetScreenShotCounter(int counter);
    static int GetScreenShotSeriesCounter();

    int GetBackBufferWidth() const { return static_cast<int>(m_CurrentSettings.presentParameters.BackBufferWidth); }
    int GetBackBufferHeight() const {
        return static_cast<int>(m_CurrentSettings.presentParameters.BackBufferHeight);
    }
    bool IsWindowed() const { return m_CurrentSettings.presentParameters.Windowed != 0; }
    Direct3D::Device* GetDevice() const { return m_Device; }
    const DeviceSettings& GetCurrentSettings() const { return m_CurrentSettings; }
    D3D9Enumeration& GetEnumeration() { return m_Enumeration; }
    InternalState& GetInternalState() { return m_InternalState; }
    const InternalState& GetInternalState() const { return m_InternalState; }
    Platform::GameWindow* GetWindow() const { return m_Window; }
    void SetSceneServices(D3D9SceneServices* services) { m_SceneServices = services; }

    static const Char* GetFormatName(int32_t format);
    static const Char* GetMultiSampleTypeName(int32_t multiSampleType);
    static const Char* GetDeviceTypeName(int32_t deviceType);

private:
    bool AdjustWindowForSettings(const DeviceSettings& oldSettings, const DeviceSettings& newSettings);
    void ResetDeviceObjects();
    void LoseDeviceObjects();
    void DestroyDevice();
    Direct3D::HRESULT ResetDevice();
    bool CreateDevice();
    void LogSettings(const DeviceSettings& settings) const;
    void UpdateCursorClip();

    Platform::GameWindow* m_Window;
    Direct3D::Runtime* m_Runtime = nullptr;
    Direct3D::Device* m_Device = nullptr;
    WindowState m_WindowState;
    InternalState m_InternalState;
    D3D9Enumeration m_Enumeration;
    DeviceSettings m_CurrentSettings;
    bool m_ClipCursorInFullScreen = false;
    D3D9RenderCallback* m_RenderCallback;
    FixedVector<D3D9DeviceChangeCallback*, kMaxDeviceChangeCallbacks> m_Callbacks;
    bool m_UseDeviceCursor = false;
    bool m_ShowCursor = false;
    bool m_IsScreenShotRequested = false;
    bool m_HasScreenShotFileName = false;
    FixedString<260> m_ScreenShotFileName;
    bool m_IsChangePending = false;
    VideoModeRequest m_PendingRequest;
    D3D9SceneServices* m_SceneServices = nullptr;
};

// The device layer of the Core and its device; null when there is none.
D3D9* GetD3D9();
Direct3D::Device* GetD3DDevice();

}  // namespace Zorv
