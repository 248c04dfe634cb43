/*
 * Creates and frees the engine's services and runs the steps around each rendered frame. The
 * constructor builds the services, and the device layer, game window and render functor are
 * attached later through setters, so the methods here check those pointers before use. The client
 * size links the window to the video mode: UpdateClientSize refreshes it, and both the mode
 * request and the full-screen switch read it.
 */
#include "engine/core/core.h"

#include "engine/archive/file_archive_system.h"
#include "engine/file/data_file_system.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/profiler_card.h"
#include "engine/directx/d3d9.h"
#include "engine/platform/game_window.h"
#include "engine/platform/sockets.h"
#include "engine/directx/xinput.h"
#include "engine/render/gamma_ramp.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/brush_system.h"

namespace Zorv {

Core* g_Core = nullptr;

namespace {

// Real time of the last commit of background texture loads; process-wide, 0 at start.
float g_LastBackgroundLoadPoll = 0.0f;
constexpr float kBackgroundLoadPollInterval = 0.5f;
constexpr int kIsTextureBackgroundLoadingOn = 111;

}  // namespace

Core::Core() {
    randomStreams[0].Seed(5);
    randomStreams[1].Seed(5);
    profilerCard = new ProfilerCard();
    fileArchiveSystem = new FileArchiveSystem();
    brushSystem = new BrushSystem();
    xInput = new XInput();
    gammaRamp = new GammaRamp();
    dataFileSystem = new DataFileSystem();
    stringVector = new DynamicVector<FixedString<256>>();
    socketSystem = new SocketSystem();
}

// Frees only what the constructor created; d3d9, gameWindow and renderFunctor belong to others and
// are left alone. The lock count must be back at 0, so every lock needs its unlock before this
// point.
Core::~Core() {
    ZV_ASSERT_MSG(!m_IsStarted, u"! m_IsStarted");
    ZV_ASSERT_MSG(m_NumLockDeterministicRandomStream == 0, u"m_NumLockDeterministicRandomStream == 0");
    delete gammaRamp;
    gammaRamp = nullptr;
    delete xInput;
    xInput = nullptr;
    delete fileArchiveSystem;
    fileArchiveSystem = nullptr;
    delete brushSystem;
    brushSystem = nullptr;
    delete profilerCard;
    profilerCard = nullptr;
    delete dataFileSystem;
    dataFileSystem = nullptr;
    delete stringVector;
    stringVector = nullptr;
    delete socketSystem;
    socketSystem = nullptr;
}

void Core::GetVideoModeRequest(VideoModeRequest& request) const {
    request = VideoModeRequest();
    // Without settings the request keeps its default values.
    if (g_Settings == nullptr) return;
    request.isWindowed = g_Settings->GetBool(11);        // VideoIsWindowed
    request.adapterOrdinal = g_Settings->GetInt(10);
    request.fullScreenWidth = g_Settings->GetInt(13);
    request.fullScreenHeight = g_Settings->GetInt(14);
    request.refreshRate = g_Settings->GetInt(12);
    request.windowedWidth = clientWidth;
    request.windowedHeight = clientHeight;
    request.multiSampleType = g_Settings->GetInt(17);
    request.useSystemCursor = g_Settings->GetBool(145);
    request.filteringType = g_Settings->GetInt(146);
}

void Core::UpdateClientSize() {
    if (gameWindow == nullptr) return;
    Platform::Rect rect;
    // On failure the last known size stays, 640 by 480 at first.
    if (!gameWindow->GetClientRect(&rect)) return;
    clientWidth = rect.right - rect.left;
    clientHeight = rect.bottom - rect.top;
}

void Core::ToggleFullScreen() {
    VideoModeRequest request;
    GetVideoModeRequest(request);
    // The device's real state decides, not setting 11. With no device this is false, so the switch
    // stores windowed mode.
    const bool isWindowedNow = d3d9 != nullptr && d3d9->IsWindowed();
    // Skipped in full screen, so the size from windowed mode is kept for the way back.
    if (isWindowedNow) UpdateClientSize();
    // Set again because the request was filled before the refresh above, or holds only defaults
    // when there are no settings.
    request.windowedWidth = clientWidth;
    request.windowedHeight = clientHeight;
    request.isWindowed = !isWindowedNow;
    if (g_Settings != nullptr) g_Settings->SetBool(11, request.isWindowed);
    if (d3d9 != nullptr) d3d9->RequestDeviceChange(request);
}

void Core::Render(bool isForceRender) {
    if (isTextureReloadRequested) {
        // Cleared before the work, so a request made during the reload is kept for the next frame.
        isTextureReloadRequested = false;
        if (g_TextureSystem != nullptr) {
            g_TextureSystem->UnloadAllFileTextures();
            g_TextureSystem->LoadAllFileTextures();
        }
    }
    // A count rather than a flag, so locks taken elsewhere can nest with this one; a return added
    // before the matching decrement would leave the stream locked.
    ++m_NumLockDeterministicRandomStream;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    if (now - g_LastBackgroundLoadPoll > kBackgroundLoadPollInterval) {
        if (g_Settings != nullptr && g_Settings->GetBool(kIsTextureBackgroundLoadingOn) && g_TextureSystem != nullptr) {
            g_TextureSystem->GetBackgroundLoader().Update();
        }
        // Noted even when background loading is off, so the check runs at most once per interval
        // either way.
        g_LastBackgroundLoadPoll = now;
    }
    // A timer not yet started counts as a long interval: the first frame stores a rate of 0
    // and starts the timer.
    const bool started = frameRateTimer.IsValid();
    const float elapsed = started ? frameRateTimer.GetElapsedTime() : 0.0f;
    if (!started || elapsed > 1.0f) {
        // For example, 61 frames in 1.02 seconds give about 59.8.
        framesPerSecond = started ? static_cast<float>(frameCount) / elapsed : 0.0f;
        frameCount = 0;
        frameRateTimer.Start();
    }
    // Counted after the reset, so the frame that closes one interval is the first of the next.
    ++frameCount;
    if (renderFunctor != nullptr) renderFunctor->Render(isForceRender);
    --m_NumLockDeterministicRandomStream;
}

}  // namespace Zorv
