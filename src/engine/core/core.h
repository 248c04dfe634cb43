// The engine's root object: owns the engine services created at start-up.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"

namespace Zorv {

class BrushSystem;
class FileArchiveSystem;
class DataFileSystem;
class ProfilerCard;
class XInput;
class SocketSystem;
class D3D9;
class GammaRamp;
struct VideoModeRequest;
namespace Platform {
class GameWindow;
}

class Core : public D3D9RenderCallback {
public:
    // The game's frame operations, called through the Core; the game object implements it.
    class Functor {
    public:
        virtual ~Functor() = default;
        virtual void Startup() = 0;
        virtual void Shutdown() = 0;
        virtual void Update() = 0;
        virtual void Render(bool isForceRender) = 0;
    };

    Core();
    virtual ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    FileArchiveSystem* GetFileArchiveSystem() { return fileArchiveSystem; }
    DataFileSystem* GetDataFileSystem() { return dataFileSystem; }
    BrushSystem* GetBrushSystem() { return brushSystem; }
    ProfilerCard* GetProfilerCard() { return profilerCard; }
    XInput* GetXInput() { return xInput; }
    // The sockets of the network layer: created, named and released here.
    SocketSystem* GetSocketSystem() { return socketSystem; }
    // Stream 0 is the simulation's, drawn in the same order on every machine of a game;
    // stream 1 serves presentation only (particles, visual effects).
    RandomStream& GetRandomStream(int index) { return randomStreams[index == 0 ? 0 : 1]; }
    bool IsSecondInstance() const { return isSecondInstance; }

    // The device layer's per-frame call: a requested texture reload, the background texture
    // loads' commit every 0.5 seconds of real time, the frame rate, then the game's render.
    // The deterministic random stream counts as locked while a frame renders.
    void Render(bool isForceRender) override;

    // The graphics device layer; null until its owner (the game) creates it.
    D3D9* GetD3D9() const { return d3d9; }
    void SetD3D9(D3D9* layer) { d3d9 = layer; }
    GammaRamp* GetGammaRamp() const { return gammaRamp; }

    // The video mode the settings ask for; the windowed size is the game window's client
    // size, not the windowed-size settings.
    void GetVideoModeRequest(VideoModeRequest& request) const;
    // Reads the game window's client rectangle into the client size.
    void UpdateClientSize();
    // Switches between windowed and full-screen mode through a device change request.
    void ToggleFullScreen();
    // The game window; null until its owner (the game) creates it.
    void SetGameWindow(Platform::GameWindow* window) { gameWindow = window; }

    void SetRenderFunctor(Functor* functor) { renderFunctor = functor; }
    void RequestTextureReload() { isTextureReloadRequested = true; }
    bool IsTextureReloadRequested() const { return isTextureReloadRequested; }
    float GetFramesPerSecond() const { return framesPerSecond; }
    int GetFrameCount() const { return frameCount; }
    // The lock on the deterministic random stream (stream 0), held while a frame renders.
    int GetDeterministicRandomStreamLockCount() const { return m_NumLockDeterministicRandomStream; }
    void LockDeterministicRandomStream() { ++m_NumLockDeterministicRandomStream; }
    void UnlockDeterministicRandomStream() { --m_NumLockDeterministicRandomStream; }
    bool IsStarted() const { return m_IsStarted; }
    void SetStarted(bool started) { m_IsStarted = started; }
    int GetClientWidth() const { return clientWidth; }
    int GetClientHeight() const { return clientHeight; }
    // The lobby's and front end's list of texts.
    DynamicVector<FixedString<256>>* GetStringVector() { return stringVector; }

private:
    FileArchiveSystem* fileArchiveSystem = nullptr;
    DataFileSystem* dataFileSystem = nullptr;
    BrushSystem* brushSystem = nullptr;
    ProfilerCard* profilerCard = nullptr;
    XInput* xInput = nullptr;
    SocketSystem* socketSystem = nullptr;
    DynamicVector<FixedString<256>>* stringVector = nullptr;
    bool isSecondInstance = false;
    D3D9* d3d9 = nullptr;
    bool isTextureReloadRequested = false;
    GammaRamp* gammaRamp = nullptr;
    bool m_IsStarted = false;
    Platform::GameWindow* gameWindow = nullptr;
    int32_t m_NumLockDeterministicRandomStream = 0;
    RandomStream randomStreams[2];
    Timer<0> frameRateTimer;
    int frameCount = 0;
    float framesPerSecond = 0.0f;
    Functor* renderFunctor = nullptr;
    int clientWidth = 640;
    int clientHeight = 480;
};

// Built first by the program's start-up (src/remaker/startup.cpp), destroyed last.
extern Core* g_Core;

}  // namespace Zorv
