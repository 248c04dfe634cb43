/*
 * Picks a Direct3D 9 device for a requested video mode, creates or resets it, fits the window to
 * it, and draws frames and screenshots through it. A VideoModeRequest is scored against the
 * enumerated adapters, the winner becomes a DeviceSettings, and ChangeDevice carries that out by a
 * reset or a new device before matching the window to the back buffer. Device change callbacks are
 * told in pairs, create with destroy and reset with lost, and two state flags keep those pairs in
 * step. Render applies a pending request first, retries a device that could not be created, and
 * takes a requested screenshot after the frame is drawn.
 */
#include "engine/directx/d3d9.h"

#include <cstdlib>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/directories.h"
#include "engine/file/file_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/string/string_system.h"
#include "engine/window/window.h"

namespace Zorv {

namespace {

constexpr int kUseSystemCursorSetting = 145;
constexpr int kUIScaleSetting = 151;
// The pause Render takes when there is no device or nothing may be drawn, so that its caller's
// loop does not spin at full speed.
constexpr int kRenderSleepMilliseconds = 50;
constexpr int32_t kBitmapFileFormat = 0;

// Process-wide numbering of screenshots and of the shots of one series over all skyboxes.
int g_ScreenShotCounter = 0;
// Zero outside a series; during one it counts the shots already taken, and Render passes it on as
// the number of the next skybox.
int g_ScreenShotSeriesCounter = 0;

// The names of the set behaviour flags, joined, in one static text.
const Char* GetBehaviorFlagNames(uint32_t flags) {
    struct FlagName {
        uint32_t flag;
        const Char* name;
    };
    static const FlagName kNames[] = {
        {0x00000002u, u"FPU_PRESERVE "},          {0x00000004u, u"MULTITHREADED "},
        {0x00000010u, u"PUREDEVICE "},            {0x00000020u, u"SOFTWARE_VERTEXPROCESSING "},
        {0x00000040u, u"HARDWARE_VERTEXPROCESSING "}, {0x00000080u, u"MIXED_VERTEXPROCESSING "},
    };
    static FixedString<256> text;
    // The text is shared by all calls, so a result has to be used before the next call overwrites
    // it. Flags 0x44 give "MULTITHREADED HARDWARE_VERTEXPROCESSING " with its trailing space; bits
    // without an entry are left out, and 0 gives an empty text.
    text.Clear();
    for (const FlagName& entry : kNames) {
        if (flags & entry.flag) text.Append(entry.name);
    }
    return text.CStr();
}

// Puts the path in place of the first "%s" of a string-table text ("%%" gives one percent
// sign); a text from a data file is never used as a format of its own.
void SubstitutePath(StringLibrary::Buffer destination, const Char* text, const Char* path) {
    // Without room for the terminator there is nothing that can be written, not even an empty
    // text.
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    destination.m_Buffer[0] = 0;
    // One path goes in at most: a second "%s" is copied as it stands. "Saved %s, 100%%" with the
    // path a.bmp becomes "Saved a.bmp, 100%".
    bool substituted = false;
    // A string of one character for Concatenate: the second element stays the terminator.
    Char one[2] = {0, 0};
    // A null text counts as empty. Looking at p[1] stays inside the string, since p[0] is not the
    // terminator and p[1] is at worst just that.
    for (const Char* p = text != nullptr ? text : u""; *p != 0; ++p) {
        if (p[0] == u'%' && p[1] == u'%') {
            StringLibrary::Concatenate(destination, u"%");
            ++p;
        } else if (!substituted && p[0] == u'%' && p[1] == u's') {
            StringLibrary::Concatenate(destination, path);
            substituted = true;
            ++p;
        } else {
            one[0] = *p;
            StringLibrary::Concatenate(destination, one);
        }
    }
}

// Has to be asked before reading a setting: the object may exist before its values are set up.
bool IsSettingsSetUp() { return g_Settings != nullptr && g_Settings->IsSetup(); }

}  // namespace

D3D9* GetD3D9() { return g_Core != nullptr ? g_Core->GetD3D9() : nullptr; }

// Null while there is no core, no layer or no device. The pointer is borrowed, and DestroyDevice
// ends its life, so fetch it again after a device change instead of keeping it.
Direct3D::Device* GetD3DDevice() {
    const D3D9* layer = GetD3D9();
    return layer != nullptr ? layer->GetDevice() : nullptr;
}

// The enumeration.

bool D3D9Enumeration::DeviceCombo::HasMultiSampleType(int32_t type) const {
    for (const MultiSampleInfo& info : multiSampleTypes) {
        if (info.type == type) return true;
    }
    return false;
}

bool D3D9Enumeration::DeviceCombo::HasDepthStencilFormat(int32_t format) const {
    return depthStencilFormats.Contains(format);
}

// Rebuilds the list from nothing, which ends the life of pointers handed out by FindAdapterInfo
// and FindDeviceCombo. A null runtime leaves the list empty, and FindBestDeviceSettings then
// fails.
void D3D9Enumeration::Enumerate(Direct3D::Runtime* runtime) {
    m_Adapters.Clear();
    if (runtime == nullptr) return;
    for (const Direct3D::AdapterInfo& source : Direct3D::GetAdapters()) {
        AdapterInfo adapter;
        adapter.adapterOrdinal = static_cast<int32_t>(source.ordinal);
        adapter.maxAnisotropy = source.maxAnisotropy;
        for (const Direct3D::DisplayMode& mode : source.displayModes) adapter.displayModes.Add(mode);
        for (const Direct3D::DeviceTypeInfo& type : source.deviceTypes) {
            // The device list has a fixed capacity; further device types of this adapter are
            // dropped.
            if (adapter.devices.IsFull()) break;
            DeviceInfo device;
            device.deviceType = type.deviceType;
            for (const Direct3D::DeviceComboInfo& sourceCombo : type.combos) {
                DeviceCombo combo;
                combo.adapterFormat = sourceCombo.adapterFormat;
                combo.backBufferFormat = sourceCombo.backBufferFormat;
                combo.isWindowed = sourceCombo.isWindowed;
                // Formats that no longer fit are dropped, so BuildDeviceSettings cannot choose
                // them later.
                for (int32_t format : sourceCombo.depthStencilFormats) combo.depthStencilFormats.AddIfNotFull(format);
                for (const Direct3D::MultiSampleInfo& sourceType : sourceCombo.multiSampleTypes) {
                    MultiSampleInfo info;
                    info.type = sourceType.type;
                    // This is a number of levels, not the highest level: 3 allows the qualities 0,
                    // 1 and 2, which is why BuildDeviceSettings compares with a strict "greater
                    // than".
                    info.maxQuality = sourceType.qualityLevels;
                    for (int32_t format : sourceType.conflictingDepthStencilFormats) {
                        info.conflictingDepthStencilFormats.AddIfNotFull(format);
                    }
                    combo.multiSampleTypes.Add(info);
                }
                device.deviceCombos.Add(combo);
            }
            adapter.devices.Add(device);
        }
        m_Adapters.Add(adapter);
    }
}

// Bits of one colour channel, used to measure how near two formats are. Zero stands for a format
// not listed here, and RankDeviceCombo then gives nearness to an exact match alone.
int D3D9Enumeration::GetColorChannelBits(int32_t format) {
    switch (format) {
        case 1: case 2: case 3: case 13: return 8;
        case 4: case 5: case 6: return 5;
        case 7: case 11: return 4;
        case 8: case 10: return 2;
        case 12: case 16: return 10;
        case 17: return 16;
        default: return 0;
    }
}

// Works together with GetStencilBits on the same format numbers: 40 is 15 depth bits and 1 stencil
// bit, 43 is 24 and 4. A format added to one table may need its entry in the other, or the choice
// in BuildDeviceSettings is skewed.
int D3D9Enumeration::GetDepthBits(int32_t format) {
    switch (format) {
        case 38: case 44: return 16;
        case 39: case 45: return 32;
        case 40: return 15;
        case 41: case 42: case 43: case 46: return 24;
        default: return 0;
    }
}

int D3D9Enumeration::GetStencilBits(int32_t format) {
    switch (format) {
        case 40: return 1;
        case 41: case 46: return 8;
        case 43: return 4;
        default: return 0;
    }
}

// The weights form a strict order: adapter 1000, HAL device 100, windowed or full screen 10. The
// remaining points add up to 6 at most, so no number of matching details outweighs a wrong window
// mode. The score is not negative, which FindBestDeviceSettings relies on.
float D3D9Enumeration::RankDeviceCombo(const VideoModeRequest& request, const AdapterInfo& adapter,
                                       const DeviceInfo& device, const DeviceCombo& combo) {
    float score = 0.0f;
    if (adapter.adapterOrdinal == request.adapterOrdinal) score += 1000.0f;
    if (device.deviceType == DeviceType::HAL) score += 100.0f;
    if (combo.isWindowed == request.isWindowed) score += 10.0f;
    // A requested format without colour channels has no nearness to any other.
    auto formatScore = [](int32_t requested, int32_t actual) {
        if (requested == actual) return 1.0f;
        const int requestedBits = GetColorChannelBits(requested);
        if (requestedBits == 0) return 0.0f;
        const float difference = static_cast<float>(std::abs(requestedBits - GetColorChannelBits(actual)));
        // A different format with equal bits gets 0.9, just below the 1.0 of an exact match.
        // Asking for 8 bits and getting 5 gives 0.9 - 3/8 = 0.525; asking for 5 and getting 8
        // gives 0.9 - 3/5 = 0.3. Negative results become 0.
        const float value = 0.9f - difference / static_cast<float>(requestedBits);
        return value > 0.0f ? value : 0.0f;
    };
    score += formatScore(request.adapterFormat, combo.adapterFormat);
    score += formatScore(request.backBufferFormat, combo.backBufferFormat);
    if (!request.isWindowed) {
        bool hasSize = false;
        bool hasRate = false;
        for (const DisplayMode& mode : adapter.displayModes) {
            // Display modes of another format say nothing about this combo. Size and refresh rate
            // are noted separately and may be met by two different modes.
            if (mode.Format != combo.adapterFormat) continue;
            if (static_cast<int32_t>(mode.Width) == request.fullScreenWidth &&
                static_cast<int32_t>(mode.Height) == request.fullScreenHeight) {
                hasSize = true;
            }
            if (static_cast<int32_t>(mode.RefreshRate) == request.refreshRate) hasRate = true;
        }
        if (hasSize) score += 1.0f;
        if (hasRate) score += 1.0f;
    }
    if (combo.HasMultiSampleType(request.multiSampleType)) score += 1.0f;
    if (combo.HasDepthStencilFormat(request.depthStencilFormat)) score += 1.0f;
    return score;
}

// Turns the winning combo into full settings, replacing what the caller put there. The device type
// is left to FindBestDeviceSettings and the window handle to ChangeDevice.
void D3D9Enumeration::BuildDeviceSettings(DeviceSettings& out, const VideoModeRequest& request,
                                          const AdapterInfo& adapter, const DeviceCombo& combo) {
    Direct3D::PresentParameters& pp = out.presentParameters;
    out.adapterOrdinal = adapter.adapterOrdinal;
    out.adapterFormat = combo.adapterFormat;
    out.behaviorFlags = 0;
    pp.BackBufferFormat = combo.backBufferFormat;
    pp.Windowed = combo.isWindowed ? 1 : 0;
    pp.BackBufferCount = 2;
    pp.SwapEffect = 0;
    pp.PresentationInterval = 0;
    pp.Flags = 0;
    if (combo.isWindowed) {
        pp.BackBufferWidth = static_cast<uint32_t>(request.windowedWidth);
        pp.BackBufferHeight = static_cast<uint32_t>(request.windowedHeight);
    } else {
        ZV_ASSERT_MSG(adapter.displayModes.Size() > 0, u"adapterInfo.displayModes.Size() > 0");
        const DisplayMode* best = nullptr;
        int64_t bestDistance = 0;
        for (const DisplayMode& mode : adapter.displayModes) {
            // The nearest mode has the smallest sum of differences, and the first wins a tie. For
            // 1920 x 1080 at 60, a mode of 1920 x 1080 at 50 is 10 away and one of 1680 x 1050 at
            // 60 is 240 + 30 = 270 away. Widening to 64 bits first keeps the subtraction signed.
            const int64_t distance = std::llabs(static_cast<int64_t>(mode.Width) - request.fullScreenWidth) +
                                     std::llabs(static_cast<int64_t>(mode.Height) - request.fullScreenHeight) +
                                     std::llabs(static_cast<int64_t>(mode.RefreshRate) - request.refreshRate);
            if (best == nullptr || distance < bestDistance) {
                best = &mode;
                bestDistance = distance;
            }
        }
        if (best != nullptr) {
            pp.BackBufferWidth = best->Width;
            pp.BackBufferHeight = best->Height;
            pp.FullScreen_RefreshRateInHz = best->RefreshRate;
        }
    }
    // Multisampling stays off unless the combo offers the requested type with enough levels:
    // quality 2 needs a maxQuality of at least 3. A negative quality is refused too, and no other
    // type is tried in its place.
    pp.MultiSampleType = 0;
    pp.MultiSampleQuality = 0;
    for (const MultiSampleInfo& info : combo.multiSampleTypes) {
        if (info.type == request.multiSampleType && request.multiSampleQuality >= 0 &&
            info.maxQuality > static_cast<uint32_t>(request.multiSampleQuality)) {
            pp.MultiSampleType = request.multiSampleType;
            pp.MultiSampleQuality = static_cast<uint32_t>(request.multiSampleQuality);
            break;
        }
    }
    const int wantedDepth = GetDepthBits(request.depthStencilFormat);
    const int wantedStencil = GetStencilBits(request.depthStencilFormat);
    int32_t chosen = PixelFormat::Unknown;
    int bestRank = 0;
    for (int32_t format : combo.depthStencilFormats) {
        // The extra 1 lets the requested format win over an equivalent one. If 41 (24 depth bits,
        // 8 stencil bits) is wanted, 46 ranks 0 + 0 + 1 = 1 and 43 ranks 0 + 4 + 1 = 5, so 46 is
        // taken when 41 is not offered.
        const int rank = std::abs(GetDepthBits(format) - wantedDepth) + std::abs(GetStencilBits(format) - wantedStencil) +
                         (format != request.depthStencilFormat ? 1 : 0);
        // Unknown means that nothing is chosen yet, so the first format is accepted whatever its
        // rank; on equal ranks the earlier one stays.
        if (chosen == PixelFormat::Unknown || rank < bestRank) {
            chosen = format;
            bestRank = rank;
        }
    }
    pp.AutoDepthStencilFormat = chosen;
    // A combo without depth formats gets a device without an automatic depth buffer instead of
    // failing.
    pp.EnableAutoDepthStencil = chosen != PixelFormat::Unknown ? 1 : 0;
    out.filteringType = request.filteringType;
}

bool D3D9Enumeration::FindBestDeviceSettings(Direct3D::Runtime* d3d, DeviceSettings& outSettings,
                                             const VideoModeRequest& request) const {
    // Below any real score, so the first usable combo is taken even at 0. If it is still negative
    // at the end, no combo was usable, the settings are untouched and the result is false.
    float bestScore = -1.0f;
    for (const AdapterInfo& iAdapterInfo : m_Adapters) {
        Direct3D::DisplayMode adapterDesktopDisplayMode;
        if (d3d != nullptr) {
            ZV_DX_VERIFY(d3d->GetAdapterDisplayMode(iAdapterInfo.adapterOrdinal, &adapterDesktopDisplayMode));
        }
        for (const DeviceInfo& device : iAdapterInfo.devices) {
            for (const DeviceCombo& combo : device.deviceCombos) {
                // A windowed back buffer shares the desktop, so a windowed combo has to have the
                // format the desktop is in now. Full-screen combos change the mode and are free of
                // this.
                if (combo.isWindowed && combo.adapterFormat != adapterDesktopDisplayMode.Format) continue;
                const float score = RankDeviceCombo(request, iAdapterInfo, device, combo);
                // The strict comparison keeps the earlier combo on a tie. Settings are rebuilt at
                // each improvement, so at the end they belong to the best one.
                if (score > bestScore) {
                    bestScore = score;
                    BuildDeviceSettings(outSettings, request, iAdapterInfo, combo);
                    // The device of the chosen combo: the settings name its type.
                    outSettings.deviceType = device.deviceType;
                }
            }
        }
    }
    return bestScore >= 0.0f;
}

// The pointer leads into the enumeration's own list and holds until the next Enumerate; null for
// an unknown ordinal.
const D3D9Enumeration::AdapterInfo* D3D9Enumeration::FindAdapterInfo(int32_t adapterOrdinal) const {
    for (const AdapterInfo& adapter : m_Adapters) {
        if (adapter.adapterOrdinal == adapterOrdinal) return &adapter;
    }
    return nullptr;
}

const D3D9Enumeration::DeviceCombo* D3D9Enumeration::FindDeviceCombo(int32_t adapterOrdinal, int32_t deviceType,
                                                                     int32_t backBufferFormat,
                                                                     bool isWindowed) const {
    const AdapterInfo* adapter = FindAdapterInfo(adapterOrdinal);
    if (adapter == nullptr) return nullptr;
    const DeviceCombo* found = nullptr;
    for (const DeviceInfo& device : adapter->devices) {
        if (device.deviceType != deviceType) continue;
        for (const DeviceCombo& combo : device.deviceCombos) {
            if (combo.backBufferFormat == backBufferFormat && combo.isWindowed == isWindowed) {
                found = &combo;
                // Leaves the inner loop alone: within one device the first match counts, but a
                // later device of the same type may still replace it.
                break;
            }
        }
    }
    return found;
}

// The layer.

void D3D9::WindowState::Save(const Platform::GameWindow& window) {
    // The maximized and minimized bits are taken out because the placement saved next carries that
    // state. ChangeDevice puts this style back before the device changes; AdjustWindowForSettings
    // restores the placement and the topmost state afterwards.
    style = window.GetWindowLong(Platform::kGwlStyle) & ~(Platform::kWsMaximize | Platform::kWsMinimize);
    window.GetWindowPlacement(&placement);
    wasTopMost = (window.GetWindowLong(Platform::kGwlExStyle) & Platform::kWsExTopMost) != 0;
}

D3D9::D3D9(Platform::GameWindow* window, D3D9RenderCallback* renderCallback)
    : m_Window(window), m_RenderCallback(renderCallback) {
    // The window as it is now is the windowed form to go back to.
    if (m_Window != nullptr) m_WindowState.Save(*m_Window);
    // No device is made here. The first one comes out of ChangeDevice, which needs the enumeration
    // filled from this runtime.
    m_Runtime = Direct3D::Direct3DCreate9();
    m_Enumeration.Enumerate(m_Runtime);
}

// The device goes before the runtime that made it. DestroyDevice still tells the registered
// callbacks, so they have to be alive at this point or have been removed.
D3D9::~D3D9() {
    if (m_Device != nullptr) DestroyDevice();
    Direct3D::SafeRelease(m_Runtime);
}

void D3D9::AddDeviceChangeCallback(D3D9DeviceChangeCallback* callback) {
    // A callback that does not fit is reported and not stored.
    ZV_ASSERT_MSG(m_Callbacks.Size() < kMaxDeviceChangeCallbacks, u"m_CurrentSize < MAX_SIZE");
    if (m_Callbacks.IsFull() || callback == nullptr) return;
    m_Callbacks.Add(callback);
    // A latecomer is brought to the state of the others: with a device already present it gets the
    // create and reset calls it missed.
    if (m_Device != nullptr) {
        callback->OnCreateDevice();
        callback->OnResetDevice();
    }
}

void D3D9::RemoveDeviceChangeCallback(D3D9DeviceChangeCallback* callback) {
    for (D3D9DeviceChangeCallback** p = m_Callbacks.Begin(); p != m_Callbacks.End(); ++p) {
        if (*p == callback) {
            m_Callbacks.Erase(p);
            // Erasing shifts the list under the pointer, so the loop must not go on after it.
            break;
        }
    }
    // The counterpart of the catch-up in AddDeviceChangeCallback: with a live device, the callback
    // gets to let go of its resources in the order lost, then destroyed.
    if (m_Device != nullptr && callback != nullptr) {
        callback->OnLostDevice();
        callback->OnDestroyDevice();
    }
}

// Applies the change before it returns, whereas SetPendingDeviceChange alone leaves it to the next
// Render. A second request before that replaces the first.
void D3D9::RequestDeviceChange(const VideoModeRequest& request) {
    SetPendingDeviceChange(request);
    ApplyPendingDeviceChange();
    if (IsSettingsSetUp()) Window::SetUIScale(g_Settings->GetFloat(kUIScaleSetting));
}

void D3D9::SetPendingDeviceChange(const VideoModeRequest& request) {
    m_PendingRequest = request;
    m_IsChangePending = true;
}

void D3D9::ApplyPendingDeviceChange() {
    if (!m_IsChangePending) return;
    // Cleared before the work, so that a request that cannot be met is not tried again each frame,
    // and a nested call during the change finds nothing to do.
    m_IsChangePending = false;
    DeviceSettings settings;
    settings.adapterOrdinal = 0;
    settings.deviceType = DeviceType::HAL;
    settings.adapterFormat = PixelFormat::R8G8B8;
    settings.behaviorFlags = 0;
    settings.presentParameters = Direct3D::PresentParameters();
    settings.presentParameters.SwapEffect = 1;
    settings.presentParameters.Windowed = 1;
    settings.filteringType = 0;
    // With no usable combo the present device and the cursor options stay as they are.
    if (!m_Enumeration.FindBestDeviceSettings(m_Runtime, settings, m_PendingRequest)) return;
    // Has to be set before ChangeDevice, because ResetDevice confines or frees the cursor by this
    // flag.
    m_ClipCursorInFullScreen = m_PendingRequest.clipCursorInFullScreen;
    m_UseDeviceCursor = !m_PendingRequest.useSystemCursor;
    ChangeDevice(settings, false);
}

const Char* D3D9::GetDeviceTypeName(int32_t deviceType) {
    switch (deviceType) {
        case DeviceType::HAL: return u"HAL";
        case DeviceType::REF: return u"REF";
        case DeviceType::SW: return u"SW";
        case DeviceType::NULLREF: return u"NULLREF";
        default: return u"???";
    }
}

void D3D9::LogSettings(const DeviceSettings& settings) const {
    const Direct3D::PresentParameters& pp = settings.presentParameters;
    ZV_LOG(u"D3D9 - ChangeDevice...\n");
    ZV_LOG(u"  DeviceType.......... %s\n", GetDeviceTypeName(settings.deviceType));
    ZV_LOG(u"  AdapterOrdinal.......%d\n", settings.adapterOrdinal);
    ZV_LOG(u"  AdapterFormat....... %s\n", GetFormatName(settings.adapterFormat));
    ZV_LOG(u"  BehaviorFlags....... %s\n", GetBehaviorFlagNames(settings.behaviorFlags));
    ZV_LOG(u"  BackBufferSize.....  %d x %d\n", static_cast<int>(pp.BackBufferWidth),
           static_cast<int>(pp.BackBufferHeight));
    ZV_LOG(u"  BackBufferFormat.... %s\n", GetFormatName(pp.BackBufferFormat));
    ZV_LOG(u"  DepthStencilFormat.. %s (%s)\n", GetFormatName(pp.AutoDepthStencilFormat),
           pp.EnableAutoDepthStencil != 0 ? u"Enabled" : u"Disabled");
    ZV_LOG(u"  MultiSampleType..... %s (Quality=%d)\n", GetMultiSampleTypeName(pp.MultiSampleType),
           static_cast<int>(pp.MultiSampleQuality));
    ZV_LOG(u"  IsWindowed.......... %d\n", pp.Windowed);
}

// Moves to the given settings by the cheapest way that works: nothing if they are equal, a reset
// if adapter, device type and behaviour flags stay, otherwise a new device. It calls itself,
// through the fallback after a failed reset and through AdjustWindowForSettings, so the members
// may have changed again by the time an inner call returns.
bool D3D9::ChangeDevice(const DeviceSettings& requestedSettings, bool forceRecreate) {
    LogSettings(requestedSettings);
    const DeviceSettings oldSettings = m_CurrentSettings;
    // Stored before the device is touched, since ResetDevice and CreateDevice take their
    // parameters from this member. The two local copies keep the old and new values apart when a
    // nested call replaces it.
    m_CurrentSettings = requestedSettings;
    m_CurrentSettings.presentParameters.hDeviceWindow = m_Window != nullptr ? m_Window->GetHandle() : 0;
    const DeviceSettings newSettings = m_CurrentSettings;
    if (newSettings == oldSettings && !forceRecreate) {
        ZV_LOG(u"  ChangeDevice Result. %s\n", u"success");
        return true;
    }

    // A count and not a flag, because calls nest and the outer change is still running when an
    // inner one ends. Render draws nothing while it is above zero; the early return above comes
    // before it, so the count stays balanced.
    ++m_InternalState.changingDeviceCount;
    ZV_ASSERT_MSG(m_InternalState.changingDeviceCount >= 0, u"changingDeviceCount >= 0");

    const bool isWindowed = newSettings.presentParameters.Windowed != 0;
    const bool wasWindowed = oldSettings.presentParameters.Windowed != 0;
    if (m_Window != nullptr) {
        if (isWindowed && !wasWindowed) m_Window->SetWindowLong(Platform::kGwlStyle, m_WindowState.style);
        if (!isWindowed) {
            if (wasWindowed) {
                // The windowed form must be saved before the style below replaces it, and just
                // when coming from windowed mode; otherwise the full-screen popup would be saved
                // as the form to return to. AdjustWindowForSettings shows the hidden window again.
                m_WindowState.Save(*m_Window);
                m_Window->ShowWindow(Platform::kSwHide);
                m_Window->SetWindowLong(Platform::kGwlStyle, Platform::kWsPopup | Platform::kWsSysMenu);
            }
            Platform::WindowPlacement placement;
            m_Window->GetWindowPlacement(&placement);
            // A window minimized while maximized would come back maximized; the mark is removed so
            // that it restores to its normal form in full screen.
            if (placement.flags & Platform::kWpfRestoreToMaximized) {
                placement.flags &= ~Platform::kWpfRestoreToMaximized;
                placement.showCmd = Platform::kSwRestore;
                m_Window->SetWindowPlacement(&placement);
            }
        }
    }

    bool result = false;
    if (!forceRecreate && m_Device != nullptr && newSettings.adapterOrdinal == oldSettings.adapterOrdinal &&
        newSettings.deviceType == oldSettings.deviceType && newSettings.behaviorFlags == oldSettings.behaviorFlags) {
        if (Direct3D::Failed(ResetDevice())) {
            // A failed reset goes back to the old settings. Forcing the recreation skips both the
            // equality test and the reset path, so a new device is built.
            result = ChangeDevice(oldSettings, true);
        } else {
            result = true;
        }
        // Compares the member and not the request: after a fallback it holds the old filtering
        // type, and the effects need no reload.
        if (m_CurrentSettings.filteringType != oldSettings.filteringType && g_PipelineEffectSystem != nullptr) {
            g_PipelineEffectSystem->SetFilteringType(m_CurrentSettings.filteringType);
            g_PipelineEffectSystem->ReloadAll();
        }
    } else {
        DestroyDevice();
        ZV_ASSERT_MSG(m_Device == nullptr, u"d3dDevice == NULL");
        // Set before the attempt and cleared by CreateDevice on success. After a failure it stays
        // set, and that makes Render try again.
        m_InternalState.isDeviceCreationPending = true;
        result = CreateDevice();
    }

    if (result) result = AdjustWindowForSettings(oldSettings, newSettings);

    Platform::SetThreadExecutionState(isWindowed ? (Platform::kEsContinuous | Platform::kEsDisplayRequired)
                                                 : Platform::kEsContinuous);

    --m_InternalState.changingDeviceCount;
    ZV_ASSERT_MSG(m_InternalState.changingDeviceCount >= 0, u"changingDeviceCount >= 0");
    ZV_LOG(u"  ChangeDevice Result. %s\n", result ? u"success" : u"failure");
    return result;
}

// Brings the client area and the back buffer to the same size, first by resizing the window, then,
// if the window does not take that size, by changing the back buffer. Without a window there is
// nothing to fit and the result is true.
bool D3D9::AdjustWindowForSettings(const DeviceSettings& oldSettings, const DeviceSettings& newSettings) {
    if (m_Window == nullptr) return true;
    Platform::GameWindow& window = *m_Window;
    bool result = true;
    const bool isWindowed = newSettings.presentParameters.Windowed != 0;
    if (isWindowed && oldSettings.presentParameters.Windowed == 0) {
        window.SetWindowPlacement(&m_WindowState.placement);
        Platform::ZOrder order = m_WindowState.wasTopMost ? Platform::ZOrder::TopMost : Platform::ZOrder::NoTopMost;
        // The zeros are ignored because of the no-size and no-move flags: this call changes the
        // topmost state alone.
        window.SetWindowPos(&order, 0, 0, 0, 0, Platform::kSwpNoSize | Platform::kSwpNoMove | Platform::kSwpNoRedraw);
    }

    Direct3D::Rect client;
    // The client area of a minimized window does not tell its restored size. If it would come back
    // maximized it is restored briefly to be measured, otherwise the size is worked out from its
    // normal position.
    if (window.IsIconic()) {
        Platform::WindowPlacement placement;
        window.GetWindowPlacement(&placement);
        if ((placement.flags & Platform::kWpfRestoreToMaximized) && placement.showCmd == Platform::kSwShowMinimized) {
            window.ShowWindow(Platform::kSwRestore);
            window.GetClientRect(&client);
            window.ShowWindow(Platform::kSwMinimize);
        } else {
            Direct3D::Rect frame{0, 0, 0, 0};
            // Growing an empty rectangle leaves just the frame. If that gives {-8, -31, 8, 8}, the
            // frame takes 16 x 39, and a normal position of 816 x 639 means a client area of 800 x
            // 600.
            Platform::AdjustWindowRect(&frame, m_WindowState.style, false);
            client = Direct3D::Rect{0, 0,
                                    (placement.normalPosition.right - placement.normalPosition.left) -
                                        (frame.right - frame.left),
                                    (placement.normalPosition.bottom - placement.normalPosition.top) -
                                        (frame.bottom - frame.top)};
        }
    } else {
        window.GetClientRect(&client);
    }

    const int32_t width = static_cast<int32_t>(newSettings.presentParameters.BackBufferWidth);
    const int32_t height = static_cast<int32_t>(newSettings.presentParameters.BackBufferHeight);
    if (client.right - client.left != width || client.bottom - client.top != height) {
        if (window.IsIconic() || window.IsZoomed()) window.ShowWindow(Platform::kSwRestore);
        Direct3D::Rect wanted{0, 0, width, height};
        // SetWindowPos takes outer sizes, so the wanted client size is enlarged by the frame of
        // the window's present style.
        Platform::AdjustWindowRect(&wanted, window.GetWindowLong(Platform::kGwlStyle), false);
        window.SetWindowPos(nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                            Platform::kSwpNoMove | Platform::kSwpNoZOrder);
        // Measured again because the system may limit a window, for example to what fits the
        // screen.
        window.GetClientRect(&client);
        const int32_t obtainedWidth = client.right - client.left;
        const int32_t obtainedHeight = client.bottom - client.top;
        // The back buffer follows the client area the window could take; an empty area
        // would be no back buffer at all, so the settings then stay.
        if ((obtainedWidth != width || obtainedHeight != height) && obtainedWidth > 0 && obtainedHeight > 0) {
            DeviceSettings fitted = newSettings;
            fitted.presentParameters.BackBufferWidth = static_cast<uint32_t>(obtainedWidth);
            fitted.presentParameters.BackBufferHeight = static_cast<uint32_t>(obtainedHeight);
            // If 1920 x 1080 was asked for and the window took 1920 x 1017, the back buffer is
            // changed to 1920 x 1017. The nested pass then finds both sizes equal and resizes
            // nothing, which ends the recursion.
            result = ChangeDevice(fitted, false);
        }
    }
    if (!window.IsWindowVisible()) window.ShowWindow(Platform::kSwShow);
    return result;
}

// On failure it returns false with the pending flag still set and no callback told.
bool D3D9::CreateDevice() {
    if (m_Runtime == nullptr) return false;
    // Direct3D may write into the parameters it is given; the copy keeps the stored settings as
    // they were requested, so later comparisons hold.
    Direct3D::PresentParameters parameters = m_CurrentSettings.presentParameters;
    Direct3D::Device* device = nullptr;
    const Direct3D::HRESULT result = ZV_DX_VERIFY(m_Runtime->CreateDevice(
        static_cast<uint32_t>(m_CurrentSettings.adapterOrdinal), m_CurrentSettings.deviceType,
        m_Window != nullptr ? m_Window->GetHandle() : 0, m_CurrentSettings.behaviorFlags, &parameters, &device));
    if (Direct3D::Failed(result) || device == nullptr) return false;
    // Set before the callbacks run, since they reach the device through this layer.
    m_Device = device;
    m_InternalState.isDeviceCreationPending = false;
    m_InternalState.areDeviceObjectsCreated = true;
    // A callback may register or remove others while it is told: the list is copied first.
    const FixedVector<D3D9DeviceChangeCallback*, kMaxDeviceChangeCallbacks> callbacks = m_Callbacks;
    for (D3D9DeviceChangeCallback* callback : callbacks) callback->OnCreateDevice();
    ResetDeviceObjects();
    return true;
}

// Must not run twice without LoseDeviceObjects in between, or callbacks would create their
// resources over the ones they still hold; the assertion checks this.
void D3D9::ResetDeviceObjects() {
    ZV_ASSERT_MSG(!m_InternalState.areDeviceObjectsReset, u"!internalState.areDeviceObjectsReset");
    const FixedVector<D3D9DeviceChangeCallback*, kMaxDeviceChangeCallbacks> callbacks = m_Callbacks;
    for (D3D9DeviceChangeCallback* callback : callbacks) callback->OnResetDevice();
    m_InternalState.areDeviceObjectsReset = true;
}

void D3D9::LoseDeviceObjects() {
    // Keeps the calls paired: lost follows a reset. DestroyDevice can thus call this without
    // knowing whether the objects are already lost. The flag falls before the callbacks run, so a
    // nested call returns at once.
    if (!m_InternalState.areDeviceObjectsReset) return;
    m_InternalState.areDeviceObjectsReset = false;
    const FixedVector<D3D9DeviceChangeCallback*, kMaxDeviceChangeCallbacks> callbacks = m_Callbacks;
    for (D3D9DeviceChangeCallback* callback : callbacks) callback->OnLostDevice();
}

void D3D9::DestroyDevice() {
    if (m_Device == nullptr) return;
    // The reverse of CreateDevice: lost, destroyed, then the release. The device is still there
    // while the callbacks let go of what they made with it.
    LoseDeviceObjects();
    if (m_InternalState.areDeviceObjectsCreated) {
        m_InternalState.areDeviceObjectsCreated = false;
        const FixedVector<D3D9DeviceChangeCallback*, kMaxDeviceChangeCallbacks> callbacks = m_Callbacks;
        for (D3D9DeviceChangeCallback* callback : callbacks) callback->OnDestroyDevice();
    }
    Direct3D::SafeRelease(m_Device);
}

void D3D9::UpdateCursorClip() {
    if (!IsWindowed() && m_ClipCursorInFullScreen && m_Window != nullptr) {
        Direct3D::Rect rect;
        m_Window->GetWindowRect(&rect);
        Platform::ClipCursor(&rect);
    } else {
        // A null rectangle lifts the confinement, so leaving full screen or turning the option off
        // frees the cursor.
        Platform::ClipCursor(nullptr);
    }
}

Direct3D::HRESULT D3D9::ResetDevice() {
    // Direct3D 9 refuses a reset while resources of the default pool exist, so the callbacks have
    // to release theirs first.
    LoseDeviceObjects();
    Direct3D::Device* device = m_Device;
    Direct3D::HRESULT result = Direct3D::kOk;
    if (device != nullptr) {
        result = ZV_DX_VERIFY(device->Reset(m_CurrentSettings.presentParameters));
        if (!Direct3D::Failed(result)) {
            Direct3D::Surface* backBuffer = nullptr;
            ZV_DX_VERIFY(device->GetBackBuffer(0, 0, 0, &backBuffer));
            // GetBackBuffer adds a reference. If it were kept, the next Reset would fail.
            Direct3D::SafeRelease(backBuffer);
        }
    }
    UpdateCursorClip();
    ResetDeviceObjects();
    return result;
}

// Draws one frame if the state allows it. The order matters: a pending change comes first so that
// the frame uses the new device, and the screenshot comes last so that it shows the frame just
// drawn.
void D3D9::Render() {
    ApplyPendingDeviceChange();
    if (m_Device == nullptr) {
        Platform::Sleep(kRenderSleepMilliseconds);
        // Retries a creation that failed earlier, with the stored settings. They equal themselves,
        // so without forcing, ChangeDevice would report success and do nothing.
        if (m_InternalState.isDeviceCreationPending) ChangeDevice(m_CurrentSettings, true);
        if (m_Device == nullptr) return;
    }
    const InternalState& state = m_InternalState;
    if (state.isMinimized || state.isSizingOrMoving || state.isInactive || state.changingDeviceCount > 0) {
        Platform::Sleep(kRenderSleepMilliseconds);
        return;
    }
    if (state.isDeviceCreationPending) return;

    if (m_RenderCallback != nullptr) m_RenderCallback->Render(m_InternalState.isWithinForceRender);

    // The request stays set through a series, so each following Render takes the next shot until
    // the last one clears it.
    if (!m_IsScreenShotRequested) return;
    TakeScreenShot();
    const bool isSeries = m_SceneServices != nullptr && m_SceneServices->IsTakeScreenshotsWithAllSkyboxesOn();
    if (!isSeries) {
        g_ScreenShotSeriesCounter = 0;
        m_IsScreenShotRequested = false;
        m_HasScreenShotFileName = false;
        return;
    }
    // With three skyboxes a series takes four shots, one per frame. After shots 1, 2 and 3 the
    // skybox of that number is set, the third time with the skybox hidden as well; after shot 4
    // the counter is 4 = 3 + 1, the request ends and the hiding is lifted. With no skyboxes the
    // first shot is also the last.
    ++g_ScreenShotSeriesCounter;
    const int skyboxCount = m_SceneServices->GetSkyboxCount();
    if (g_ScreenShotSeriesCounter <= skyboxCount) {
        m_SceneServices->SetSkybox(g_ScreenShotSeriesCounter);
        if (g_ScreenShotSeriesCounter == skyboxCount) {
            m_SceneServices->SetHideSkybox(true);
            return;
        }
    } else if (g_ScreenShotSeriesCounter == skyboxCount + 1) {
        m_IsScreenShotRequested = false;
        m_HasScreenShotFileName = false;
        g_ScreenShotSeriesCounter = 0;
        m_SceneServices->SetHideSkybox(false);
    }
}

// Renders at once and lets the render callback know through its argument. It must not be called
// from within itself: the inner call would clear the mark while the outer one is still drawing.
void D3D9::ForceRender() {
    ZV_ASSERT_MSG(!m_InternalState.isWithinForceRender, u"!internalState.isWithinForceRender");
    m_InternalState.isWithinForceRender = true;
    Render();
    m_InternalState.isWithinForceRender = false;
}

void D3D9::SetShowCursor(bool showCursor) {
    m_ShowCursor = showCursor;
    // With the system cursor in use the device's cursor is left alone, and just the wish is
    // remembered.
    if (IsSettingsSetUp() && g_Settings->GetBool(kUseSystemCursorSetting)) return;
    Direct3D::Device* d3dDevice = m_Device;
    if (d3dDevice != nullptr) ZV_DX_VERIFY(d3dDevice->ShowCursor(showCursor));
}

void D3D9::RequestScreenShot() {
    m_IsScreenShotRequested = true;
    // Drops a name given by an earlier request, so that TakeScreenShot numbers the file itself.
    m_HasScreenShotFileName = false;
}

void D3D9::RequestScreenShot(const Char* fullPath) {
    m_IsScreenShotRequested = true;
    m_HasScreenShotFileName = true;
    m_ScreenShotFileName = fullPath != nullptr ? fullPath : u"";
}

int D3D9::GetScreenShotCounter() { return g_ScreenShotCounter; }
void D3D9::SetScreenShotCounter(int counter) { g_ScreenShotCounter = counter; }
int D3D9::GetScreenShotSeriesCounter() { return g_ScreenShotSeriesCounter; }

void D3D9::TakeScreenShot() {
    FixedString<260> path;
    if (m_HasScreenShotFileName) {
        path = m_ScreenShotFileName;
    } else {
        FixedString<260> folder;
        Directories::GetPath(folder.GetBuffer(), Directories::ScreenShot);
        // Searches for a free name. The counter moves on before the test, so it ends one past the
        // name used: starting at 0 with ScreenShot_0 and ScreenShot_1 present, the file is
        // ScreenShot_2 and the counter 3. The next shot starts from there.
        do {
            FixedString<256> name;
            name.Format(u"ScreenShot_%d", g_ScreenShotCounter);
            FileSystem::MakePath(path.GetBuffer(), nullptr, folder.CStr(), name.CStr(), u".bmp");
            ++g_ScreenShotCounter;
        } while (FileSystem::Exists(path.CStr()));
    }
    Direct3D::Device* device = m_Device;
    if (device != nullptr) {
        Direct3D::Surface* backBuffer = nullptr;
        ZV_DX_VERIFY(device->GetBackBuffer(0, 0, 0, &backBuffer));
        if (backBuffer != nullptr) {
            ZV_DX_VERIFY(Direct3D::D3DXSaveSurfaceToFile(path.CStr(), kBitmapFileFormat, backBuffer));
            // Returns the reference taken by GetBackBuffer; a back buffer still held would block a
            // later device reset.
            Direct3D::SafeRelease(backBuffer);
        }
    }
    if (m_SceneServices != nullptr) {
        // Without a string system the bare "%s" makes the message the path alone.
        const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDSScreenShotSaved") : u"%s";
        FixedString<512> message;
        SubstitutePath(message.GetBuffer(), text, path.CStr());
        m_SceneServices->AddChatMessage(message.CStr());
    }
}

// The same names as the texture system's.
const Char* D3D9::GetFormatName(int32_t format) { return TextureDevices::GetPixelFormatName(format); }

// Gives identifiers in the style of the string table, not finished display text. The type is the
// index into the table, so the order of the names must not change: 0 is the first entry and 16 the
// last.
const Char* D3D9::GetMultiSampleTypeName(int32_t multiSampleType) {
    static const Char* const kNames[17] = {
        u"IDSMultisampleNone",         u"IDSMultisampleNonmaskable",     u"IDSMultisampleTwoSamples",
        u"IDSMultisampleThreeSamples", u"IDSMultisampleFourSamples",     u"IDSMultisampleFiveSamples",
        u"IDSMultisampleSixSamples",   u"IDSMultisampleSevenSamples",    u"IDSMultisampleEightSamples",
        u"IDSMultisampleNineSamples",  u"IDSMultisampleTenSamples",      u"IDSMultisampleElevenSamples",
        u"IDSMultisampleTwelveSamples", u"IDSMultisampleThirteenSamples", u"IDSMultisampleFourteenSamples",
        u"IDSMultisampleFifteenSamples", u"IDSMultisampleSixteenSamples",
    };
    if (multiSampleType < 0 || multiSampleType > 16) return u"???";
    return kNames[multiSampleType];
}

}  // namespace Zorv
