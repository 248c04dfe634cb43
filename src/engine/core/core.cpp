#include "engine/core/core.h"

#include "engine/archive/file_archive_system.h"
#include "engine/file/data_file_system.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/profiler_card.h"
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
}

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
}

void Core::Render(bool isForceRender) {
    if (isTextureReloadRequested) {
        isTextureReloadRequested = false;
        if (g_TextureSystem != nullptr) {
            g_TextureSystem->UnloadAllFileTextures();
            g_TextureSystem->LoadAllFileTextures();
        }
    }
    ++m_NumLockDeterministicRandomStream;
    const float now = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
    if (now - g_LastBackgroundLoadPoll > kBackgroundLoadPollInterval) {
        if (g_Settings != nullptr && g_Settings->GetBool(kIsTextureBackgroundLoadingOn) && g_TextureSystem != nullptr) {
            g_TextureSystem->GetBackgroundLoader().Update();
        }
        g_LastBackgroundLoadPoll = now;
    }
    // A timer not yet started counts as a long interval: the first frame stores a rate of 0
    // and starts the timer.
    const bool started = frameRateTimer.IsValid();
    const float elapsed = started ? frameRateTimer.GetElapsedTime() : 0.0f;
    if (!started || elapsed > 1.0f) {
        framesPerSecond = started ? static_cast<float>(frameCount) / elapsed : 0.0f;
        frameCount = 0;
        frameRateTimer.Start();
    }
    ++frameCount;
    if (renderFunctor != nullptr) renderFunctor->Render(isForceRender);
    --m_NumLockDeterministicRandomStream;
}

}  // namespace Zorv
