/*
 * Runs the Direct3D 9 layer on a fake device and checks how it creates, resets and gives up the
 * device, how it tells its callbacks, when it draws and how it takes screenshots. A request is
 * turned into settings by the enumeration, applied by a device change, and seen by the callbacks
 * as create, reset, lost and destroy. Adapters, planned failures, saved surfaces and the count of
 * live resources are global to the fake, so tests start from a known state and clean up after
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/directories.h"
#include "engine/render/font/font_system.h"
#include "engine/render/gamma_ramp.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim2d.h"
#include "engine/render/prim3d.h"
#include "engine/render/shadows.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/window.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"
#include "support/temp_folder.h"

namespace Zorv {
namespace {

using Testing::DataFolder;
using Testing::FakeDevice;
using Testing::ReportRecorder;
using Testing::WindowedRequest;

// Writes every notification it receives into a shared log as "name:event".
class RecordingCallback : public D3D9DeviceChangeCallback {
public:
    // Keeps a reference to the log, so the log must outlive the callback; the tests declare it
    // first. Sharing one log between callbacks makes the order across them visible.
    RecordingCallback(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void OnCreateDevice() override { m_Log.push_back(m_Name + ":create"); }
    void OnDestroyDevice() override { m_Log.push_back(m_Name + ":destroy"); }
    void OnResetDevice() override { m_Log.push_back(m_Name + ":reset"); }
    void OnLostDevice() override { m_Log.push_back(m_Name + ":lost"); }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

using Log = std::vector<std::string>;

// Adds up the requested sleep in milliseconds. It is global because the sleep hook is a plain
// function that cannot carry an object.
int g_Slept = 0;
// Returns at once, so frames that would pause cost the tests no time.
void RecordSleep(int milliseconds) { g_Slept += milliseconds; }

// A display smaller than 1024 x 768 lowers the interface scale, which saves the settings:
// the user folder is a temporary one.
class D3D9Test : public testing::Test {
protected:
    // Runs before any device exists, so settings saved during creation already go to the temporary
    // folder.
    void SetUp() override {
        setenv("REMAKER_DOCUMENTS_DIR", StringConvert::ToUtf8(documents.Wide()).c_str(), 1);
        g_Slept = 0;
        Platform::SetSleepFunction(&RecordSleep);
        // Only the first failed device call raises an assertion, and that mark outlasts a test.
        // Without clearing it, a failure in one test would silence the one expected in the next.
        ResetDirectXFailureRaised();
    }
    void TearDown() override {
        Platform::SetSleepFunction(nullptr);
        ResetDirectXFailureRaised();
        // Small displays in these tests can lower the scale, and g_Settings outlives the test.
        // This is done while the variable still names the temporary folder.
        g_Settings->SetFloat(Window::kUIScaleSetting, 1.0f);
        unsetenv("REMAKER_DOCUMENTS_DIR");
    }

    // As a member, the folder exists from before SetUp until after TearDown.
    Testing::TempFolder documents;
};

TEST_F(D3D9Test, DeviceChangesRunTheCallbacksInRegistrationOrderAndReleaseEverything) {
    Log log;
    RecordingCallback a(log, "a"), b(log, "b");
    {
        // The inner scope ends the device before the live resources are counted, while both
        // callbacks are still alive.
        FakeDevice device;
        device.Layer().AddDeviceChangeCallback(&a);
        device.Layer().AddDeviceChangeCallback(&b);
        EXPECT_TRUE(log.empty()) << "nothing is told while there is no device";

        ASSERT_TRUE(device.Create(1024, 768));
        // The events come in two passes: every callback has been told of the creation before the
        // first one is told of the reset.
        EXPECT_EQ(log, (Log{"a:create", "b:create", "a:reset", "b:reset"}));
        EXPECT_EQ(device.Layer().GetBackBufferWidth(), 1024);
        EXPECT_EQ(device.Layer().GetBackBufferHeight(), 768);

        // Another size on the same adapter and device type: a reset in place.
        log.clear();
        device.Layer().RequestDeviceChange(WindowedRequest(800, 600));
        // A reset in place skips destroy and create, so resources that survive a reset may be kept
        // by their owner.
        EXPECT_EQ(log, (Log{"a:lost", "b:lost", "a:reset", "b:reset"}));
        EXPECT_EQ(device.Device()->resetCount, 1);
        EXPECT_EQ(device.Layer().GetBackBufferWidth(), 800);

        log.clear();
        // While a device exists, a leaving callback is told at once that it is lost and destroyed;
        // b hears nothing of it.
        device.Layer().RemoveDeviceChangeCallback(&a);
        EXPECT_EQ(log, (Log{"a:lost", "a:destroy"}));
        log.clear();
        device.Shutdown();
        // Shutdown tells the callbacks that are still registered, so a does not appear a second
        // time.
        EXPECT_EQ(log, (Log{"b:lost", "b:destroy"}));
    }
    EXPECT_EQ(Direct3D::GetLiveCount(), 0);
}

TEST_F(D3D9Test, EveryDeviceResourceOfTheEngineIsGoneAfterADeviceLife) {
    DataFolder data;
    // The files must be there before the device is created, since creation loads the effects that
    // are counted below.
    data.WriteAllEffects();
    // Writes one small font file for each id, named after the id.
    for (int id = 0; id < FontID::Count; ++id) {
        data.Folder().WriteBytes("Font/" + StringConvert::ToUtf8(FontID::ToString(id)) + ".font",
                                 "TXT2\nVyreArchiveVersion 194\nFont\n\tHeight 12\n\tTypeFaceName \"\"\n");
    }
    {
        FakeDevice device;
        D3D9& layer = device.Layer();
        Shadows shadows;
        // The order of this list becomes the order of the notifications. The callbacks are objects
        // of the engine, apart from the local shadows, which must outlive the device's use of
        // them.
        D3D9DeviceChangeCallback* owners[] = {g_PipelineEffectSystem, g_Prim2D,        g_Prim3D,
                                              g_MeshSystem,           g_TextureSystem, g_Core->GetGammaRamp(),
                                              &shadows};
        for (D3D9DeviceChangeCallback* owner : owners) layer.AddDeviceChangeCallback(owner);
        // The font system is started, not added by hand like the owners above, and it is running
        // before the device is created.
        g_FontSystem->Startup();
        ASSERT_TRUE(device.Create());
        EXPECT_GT(Direct3D::GetLiveCount(Direct3D::ResourceKind::Effect), 0);
        EXPECT_GT(Direct3D::GetLiveCount(Direct3D::ResourceKind::Font), 0);
        // An exact number serves as the baseline: if a change of mode left buffers behind, the
        // same check further down would find more than two.
        EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::VertexBuffer), 2);

        VideoModeRequest fullScreen = WindowedRequest(1024, 768);
        fullScreen.isWindowed = false;
        fullScreen.fullScreenWidth = 1920;
        fullScreen.fullScreenHeight = 1080;
        // Goes to full screen and back, so each owner has to give up and rebuild its resources
        // twice.
        layer.RequestDeviceChange(fullScreen);
        layer.RequestDeviceChange(WindowedRequest(1280, 720));
        EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Device), 1);
        EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::VertexBuffer), 2);

        device.Shutdown();  // the device goes with every callback still registered
        EXPECT_EQ(Direct3D::GetLiveCount(Direct3D::ResourceKind::Device), 0);
    }
    // Counts every kind of resource, so one reference kept by an owner would be enough to fail.
    EXPECT_EQ(Direct3D::GetLiveCount(), 0);
}

TEST_F(D3D9Test, CallbacksJoiningOrLeavingWhileADeviceExistsSeeTheirOwnNotifications) {
    Log log;
    RecordingCallback late(log, "late"), stranger(log, "stranger");
    FakeDevice device;
    // Without a device, adding and removing tell nothing.
    device.Layer().AddDeviceChangeCallback(&late);
    device.Layer().RemoveDeviceChangeCallback(&late);
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(device.Create());
    device.Layer().AddDeviceChangeCallback(&late);
    // A late callback catches up at once with the two notifications it missed, so its owner needs
    // no special case for joining late.
    EXPECT_EQ(log, (Log{"late:create", "late:reset"}));
    log.clear();
    // A callback that was never added is still told that it lost its device.
    device.Layer().RemoveDeviceChangeCallback(&stranger);
    EXPECT_EQ(log, (Log{"stranger:lost", "stranger:destroy"}));
    // Removing a callback that is not in the list leaves the registered one in its place.
    EXPECT_EQ(device.Layer().GetDeviceChangeCallbackCount(), 1);
    device.Layer().RemoveDeviceChangeCallback(&late);
}

TEST_F(D3D9Test, TheTwentySecondCallbackIsReportedAndNotStored) {
    Log log;
    // Each callback lives on the heap, so its registered address stays valid while the vector
    // grows. Declared before the device, the callbacks also outlive it.
    std::vector<std::unique_ptr<RecordingCallback>> callbacks;
    FakeDevice device;
    ReportRecorder reports;
    for (int i = 0; i < 22; ++i) {
        callbacks.push_back(std::make_unique<RecordingCallback>(log, std::to_string(i)));
        device.Layer().AddDeviceChangeCallback(callbacks.back().get());
    }
    // There is room for 21. The 22nd raises the assertion of the container and is dropped, and the
    // earlier ones stay registered.
    EXPECT_EQ(device.Layer().GetDeviceChangeCallbackCount(), 21);
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 1);
    ASSERT_TRUE(device.Create());
    // The names count from 0, so "21" is the callback that found no room.
    EXPECT_EQ(std::count(log.begin(), log.end(), "21:create"), 0);
    // Includes the one that was not stored; removing an unknown callback is allowed.
    for (auto& callback : callbacks) device.Layer().RemoveDeviceChangeCallback(callback.get());
}

TEST_F(D3D9Test, TheSameSettingsAgainSucceedWithoutAReset) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    // The number is taken before the change, because creating the device may already have shown
    // the window.
    const int shows = device.Window().GetShowCount();
    ReportRecorder reports;
    ASSERT_TRUE(device.Layer().ChangeDevice(device.Layer().GetCurrentSettings(), false));
    EXPECT_EQ(device.Device()->resetCount, 0);
    // Back at 0, so the state is not left marked as changing when the call ends early.
    EXPECT_EQ(device.Layer().GetInternalState().changingDeviceCount, 0);
    EXPECT_EQ(device.Window().GetShowCount(), shows);
    // The recorder starts after the creation, so the first and last entries frame this one change.
    const auto logs = reports.Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.front(), u"D3D9 - ChangeDevice...\n");
    EXPECT_EQ(logs.back(), u"  ChangeDevice Result. success\n");
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"  IsWindowed.......... 1\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"  BackBufferSize.....  1024 x 768\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"  DepthStencilFormat.. D24S8 (Enabled)\n"), 1);
}

TEST_F(D3D9Test, AFilteringChangeResetsTheDeviceAndReloadsTheEffects) {
    DataFolder data;
    data.WriteAllEffects();
    FakeDevice device;
    // The effect system is a global object that outlives this device, so it is taken out again at
    // the end of the test.
    device.Layer().AddDeviceChangeCallback(g_PipelineEffectSystem);
    ASSERT_TRUE(device.Create());
    ASSERT_NE(g_PipelineEffectSystem->GetPipelineEffect(1)->ForPipelineEffectSystem_GetD3DXEffectPtr(), nullptr);

    ReportRecorder reports;
    VideoModeRequest request = WindowedRequest(1024, 768);
    // A new filtering type alone is enough to cause a reset, although the size and the window mode
    // do not ask for one.
    request.filteringType = 3;
    device.Layer().RequestDeviceChange(request);
    EXPECT_EQ(device.Device()->resetCount, 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"Reloading All PipelineEffects...\n"), 1);
    EXPECT_EQ(g_PipelineEffectSystem->GetFilteringType(), 3);
    // The pointer is fetched anew, since the reload replaces the effect that was checked before.
    const Direct3D::Effect* effect = g_PipelineEffectSystem->GetPipelineEffect(1)->ForPipelineEffectSystem_GetD3DXEffectPtr();
    ASSERT_NE(effect, nullptr);
    // The filtering type reaches the effects as macros given at their creation, which is why a
    // change needs a reload. Type 3 gives a level of 8.
    EXPECT_EQ(effect->Macros().front(), (std::pair<std::string, std::string>{"Anisotropy", "1"}));
    EXPECT_EQ(effect->Macros()[1], (std::pair<std::string, std::string>{"AnisotropyLevel", "8"}));

    device.Layer().RemoveDeviceChangeCallback(g_PipelineEffectSystem);
    // Sets the global system back, so the next test does not start with type 3.
    g_PipelineEffectSystem->SetFilteringType(-1);
    device.Shutdown();
    EXPECT_EQ(Direct3D::GetLiveCount(), 0);
}

TEST_F(D3D9Test, AMachineWithoutAdaptersChangesNothing) {
    FakeDevice device(std::vector<Direct3D::AdapterInfo>{});
    ReportRecorder reports;
    // A copy, so the comparison below would notice settings changed halfway.
    const DeviceSettings before = device.Layer().GetCurrentSettings();
    // Without an adapter no settings can be found, so the request ends before a device change
    // begins and the log stays empty.
    device.Layer().RequestDeviceChange(WindowedRequest(1024, 768));
    EXPECT_EQ(device.Device(), nullptr);
    EXPECT_TRUE(reports.Logs().empty()) << "ChangeDevice was not called";
    EXPECT_EQ(device.Layer().GetCurrentSettings(), before);
    // The request was used up: the next frame has nothing to apply.
    device.Layer().Render();
    EXPECT_TRUE(reports.Logs().empty());
}

class CountingRender : public D3D9RenderCallback {
public:
    void Render(bool isForceRender) override {
        ++frames;
        // Keeps the flag of the latest frame, which tells a forced frame from an ordinary one.
        lastForce = isForceRender;
    }
    int frames = 0;
    bool lastForce = false;
};

TEST_F(D3D9Test, RenderingWaitsWhileSuspendedOrWithoutADevice) {
    // Declared before the device, which is given its address.
    CountingRender render;
    FakeDevice device({Testing::StandardAdapter()}, &render);
    device.Layer().Render();
    EXPECT_EQ(render.frames, 0);
    // A frame without a device sleeps 50 ms in place of drawing, so an idle loop does not spin.
    EXPECT_EQ(g_Slept, 50);

    ASSERT_TRUE(device.Create());
    g_Slept = 0;
    // Each flag is set alone, which proves that any one of the three is enough to hold the drawing
    // back. Three frames of 50 ms make 150.
    for (bool* flag : {&device.Layer().GetInternalState().isMinimized,
                       &device.Layer().GetInternalState().isSizingOrMoving,
                       &device.Layer().GetInternalState().isInactive}) {
        *flag = true;
        device.Layer().Render();
        *flag = false;
    }
    EXPECT_EQ(render.frames, 0);
    EXPECT_EQ(g_Slept, 150);

    device.Layer().Render();
    device.Layer().ForceRender();
    EXPECT_EQ(render.frames, 2);
    EXPECT_TRUE(render.lastForce);
    // The mark for a forced frame is dropped again once the call returns.
    EXPECT_FALSE(device.Layer().GetInternalState().isWithinForceRender);
}

TEST_F(D3D9Test, AFailedCreationIsRetriedByTheNextFrames) {
    CountingRender render;
    FakeDevice device({Testing::StandardAdapter()}, &render);
    // Two failures are planned: Create uses up the first and the first frame the second, so the
    // second frame succeeds.
    Direct3D::FailNextCalls(Direct3D::Call::CreateDevice, 2);
    ReportRecorder reports;
    EXPECT_FALSE(device.Create());
    EXPECT_TRUE(device.Layer().GetInternalState().isDeviceCreationPending);
    EXPECT_EQ(reports.Asserts().size(), 1u) << "only the first failed call is raised";
    device.Layer().Render();
    EXPECT_EQ(device.Device(), nullptr);
    device.Layer().Render();
    ASSERT_NE(device.Device(), nullptr);
    EXPECT_FALSE(device.Layer().GetInternalState().isDeviceCreationPending);
    // The frame that obtains the device also draws. The sleep below adds up to two pauses of 50
    // ms.
    EXPECT_EQ(render.frames, 1);
    EXPECT_EQ(g_Slept, 100);
}

TEST_F(D3D9Test, AFailedResetFallsBackToTheFormerSettings) {
    Log log;
    RecordingCallback a(log, "a");
    FakeDevice device;
    device.Layer().AddDeviceChangeCallback(&a);
    ASSERT_TRUE(device.Create(1024, 768));
    log.clear();
    // One planned failure: the change to 800 x 600 cannot be made, but the creation that follows
    // it works.
    Direct3D::FailNextCalls(Direct3D::Call::ResetDevice, 1);
    ReportRecorder reports;
    device.Layer().RequestDeviceChange(WindowedRequest(800, 600));
    ASSERT_NE(device.Device(), nullptr);
    EXPECT_EQ(device.Layer().GetBackBufferWidth(), 1024);
    // After the first lost and reset pair comes a complete new device life with lost, destroy,
    // create and reset. An owner must therefore cope with a reset notification that is followed by
    // another loss.
    EXPECT_EQ(log, (Log{"a:lost", "a:reset", "a:lost", "a:destroy", "a:create", "a:reset"}));
    ASSERT_EQ(reports.Asserts().size(), 1u);
    // The context holds the failed expression, so the search shows which call raised the report
    // without fixing the rest of the text.
    EXPECT_NE(reports.Asserts()[0].find(u"Context: device->Reset(m_CurrentSettings.presentParameters)"),
              std::u16string::npos);
    device.Layer().RemoveDeviceChangeCallback(&a);
}

TEST_F(D3D9Test, OnlyTheFirstFailedDeviceCallIsRaised) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    ReportRecorder reports;
    // Both calls below fail, which is needed to show that the second failure stays without an
    // assertion.
    Direct3D::FailNextCalls(Direct3D::Call::Other, 2);
    device.Layer().SetShowCursor(true);
    device.Layer().SetShowCursor(true);
    const std::u16string text =
        u"DirectXAssert: [!FAILED(dxVerifyHR)]\nContext: d3dDevice->ShowCursor(showCursor)\nHR: (E_FAIL)-Undetermined error";
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{text});
    // The same text also goes to the log, again once.
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, text), 1);
    // The planned failures are used up, so this call reaches the device and its effect can be read
    // there.
    device.Layer().SetShowCursor(false);
    EXPECT_FALSE(device.Device()->isCursorShown);
}

TEST_F(D3D9Test, FullScreenHidesTheFrameAndWindowedBringsItBack) {
    FakeDevice device;
    ASSERT_TRUE(device.Create(1024, 768));
    Platform::GameWindow& window = device.Window();
    // Remembered, so that the way back can be compared with the exact style and not with a fixed
    // number.
    const uint32_t windowedStyle = window.GetWindowLong(Platform::kGwlStyle);
    EXPECT_EQ(Platform::GetThreadExecutionState(), 0x80000002u);

    VideoModeRequest fullScreen = WindowedRequest(1024, 768);
    // The full-screen size has fields of its own; the 1024 x 768 of the windowed request plays no
    // part while isWindowed is false.
    fullScreen.isWindowed = false;
    fullScreen.fullScreenWidth = 1280;
    fullScreen.fullScreenHeight = 720;
    device.Layer().RequestDeviceChange(fullScreen);
    EXPECT_FALSE(device.Layer().IsWindowed());
    EXPECT_EQ(device.Layer().GetBackBufferWidth(), 1280);
    // The visible bit is masked out because showing the window sets it on its own; visibility is
    // checked on the next line.
    EXPECT_EQ(window.GetWindowLong(Platform::kGwlStyle) & ~Platform::kWsVisible, 0x80080000u);
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(Platform::GetThreadExecutionState(), 0x80000000u);

    device.Layer().RequestDeviceChange(WindowedRequest(1024, 768));
    EXPECT_TRUE(device.Layer().IsWindowed());
    EXPECT_EQ(window.GetWindowLong(Platform::kGwlStyle), windowedStyle);
    // Checks the inside of the window, without its frame: the restored style must not cost any of
    // the requested size.
    Direct3D::Rect client;
    window.GetClientRect(&client);
    EXPECT_EQ(client.right, 1024);
    EXPECT_EQ(client.bottom, 768);
}

TEST_F(D3D9Test, TheBackBufferFollowsTheClientAreaTheWindowCanTake) {
    FakeDevice device;
    // Set before the creation, so the window already gets less than it asks for. The back buffer
    // then takes the real 1000 x 700 and not the requested 1024 x 768.
    device.Window().SetMaxClientSize(1000, 700);
    ASSERT_TRUE(device.Create(1024, 768));
    EXPECT_EQ(device.Layer().GetBackBufferWidth(), 1000);
    EXPECT_EQ(device.Layer().GetBackBufferHeight(), 700);
}

TEST(D3D9Enumeration, RanksAndBuildsTheSettingsOfARequest) {
    D3D9Enumeration enumeration;
    // The adapters must be set before the enumeration, which reads them through the runtime.
    Direct3D::SetAdapters({Testing::StandardAdapter()});
    Direct3D::Runtime* runtime = Direct3D::Direct3DCreate9();
    enumeration.Enumerate(runtime);
    ASSERT_EQ(enumeration.GetAdapters().Size(), 1);

    VideoModeRequest request;
    request.isWindowed = false;
    request.fullScreenWidth = 1000;
    request.fullScreenHeight = 700;
    request.refreshRate = 70;
    request.multiSampleType = 2;
    request.multiSampleQuality = 1;
    DeviceSettings settings;
    ASSERT_TRUE(enumeration.FindBestDeviceSettings(runtime, settings, request));
    const Direct3D::PresentParameters& pp = settings.presentParameters;
    EXPECT_EQ(pp.Windowed, 0);
    // The nearest mode by the sum of the differences: 1024 x 768 at 75 Hz (97 against 102).
    EXPECT_EQ(pp.BackBufferWidth, 1024u);
    EXPECT_EQ(pp.BackBufferHeight, 768u);
    // The refresh rate counts in the same sum: 24 + 68 + 5 = 97 at 75 Hz, while the same size at
    // 60 Hz gives 24 + 68 + 10 = 102.
    EXPECT_EQ(pp.FullScreen_RefreshRateInHz, 75u);
    EXPECT_EQ(pp.MultiSampleType, 2);
    // Type 2 supports this quality, so both values are taken over as requested.
    EXPECT_EQ(pp.MultiSampleQuality, 1u);
    EXPECT_EQ(pp.AutoDepthStencilFormat, PixelFormat::D32);
    EXPECT_EQ(pp.EnableAutoDepthStencil, 1);
    EXPECT_EQ(pp.BackBufferCount, 2u);

    // A quality the type does not reach keeps no multisampling; D24S8 is nearest to D24X8.
    request.multiSampleType = 4;
    request.multiSampleQuality = 3;
    request.depthStencilFormat = PixelFormat::D24X8;
    // An unsupported wish does not make the search fail; it is replaced by the nearest possible
    // settings.
    ASSERT_TRUE(enumeration.FindBestDeviceSettings(runtime, settings, request));
    EXPECT_EQ(settings.presentParameters.MultiSampleType, 0);
    EXPECT_EQ(settings.presentParameters.AutoDepthStencilFormat, PixelFormat::D24S8);

    const D3D9Enumeration::AdapterInfo& adapter = enumeration.GetAdapters()[0];
    const D3D9Enumeration::DeviceInfo& hal = adapter.devices[0];
    const D3D9Enumeration::DeviceCombo& windowed = hal.deviceCombos[0];
    VideoModeRequest wanted;
    // 1000 for the adapter, 100 for the hardware device, 10 for the mode, 1 + 1 for the two
    // formats, 1 for "no multisampling" and 1 for D32.
    EXPECT_FLOAT_EQ(D3D9Enumeration::RankDeviceCombo(wanted, adapter, hal, windowed), 1114.0f);
    wanted.adapterFormat = PixelFormat::R5G6B5;  // 5 bits against 8: 0.9 - 3 / 5
    // The adapter format loses its full point and gets 0.9 - 0.6 = 0.3 instead: 1114 - 1 + 0.3 =
    // 1113.3.
    EXPECT_FLOAT_EQ(D3D9Enumeration::RankDeviceCombo(wanted, adapter, hal, windowed), 1113.3f);
    wanted.adapterFormat = PixelFormat::DXT1;  // no colour channels to compare
    // The adapter format adds nothing here, and the other parts of the sum remain.
    EXPECT_FLOAT_EQ(D3D9Enumeration::RankDeviceCombo(wanted, adapter, hal, windowed), 1113.0f);

    // Compares addresses: the search returns the enumeration's own record. The first combination
    // is windowed, the second full screen.
    EXPECT_EQ(enumeration.FindDeviceCombo(0, DeviceType::HAL, PixelFormat::A8R8G8B8, false), &hal.deviceCombos[1]);
    // A device type or an adapter number that was not enumerated gives null, so callers have to
    // check the result.
    EXPECT_EQ(enumeration.FindDeviceCombo(0, DeviceType::REF, PixelFormat::A8R8G8B8, false), nullptr);
    EXPECT_EQ(enumeration.FindAdapterInfo(1), nullptr);
    runtime->Release();
    // The list of adapters is global; emptying it keeps this one out of later tests.
    Direct3D::SetAdapters({});
}

TEST(D3D9Names, FormatAndMultisampleNames) {
    EXPECT_EQ(std::u16string(D3D9::GetFormatName(3)), u"X8R8G8B8");
    EXPECT_EQ(std::u16string(D3D9::GetFormatName(46)), u"D24FS8");
    // Covers gaps between the named formats as well as a negative number. The number is added to
    // the message, as the loop would otherwise hide which one failed.
    for (int unnamed : {0, 9, 14, 15, 18, 25, 32, 47, 56, -1}) {
        EXPECT_EQ(std::u16string(D3D9::GetFormatName(unnamed)), u"???") << unnamed;
    }
    EXPECT_EQ(std::u16string(D3D9::GetMultiSampleTypeName(0)), u"IDSMultisampleNone");
    EXPECT_EQ(std::u16string(D3D9::GetMultiSampleTypeName(16)), u"IDSMultisampleSixteenSamples");
    // 16 is the last named type, so 17 checks the first number past the end.
    EXPECT_EQ(std::u16string(D3D9::GetMultiSampleTypeName(17)), u"???");
    EXPECT_EQ(std::u16string(D3D9::GetDeviceTypeName(3)), u"NULLREF");
}

// Screenshots.

class FakeScene : public D3D9SceneServices {
public:
    bool IsTakeScreenshotsWithAllSkyboxesOn() override { return allSkyboxes; }
    // Shares one list with SetSkybox, so the tests can check the order of hiding, showing and
    // switching.
    void SetHideSkybox(bool hide) override { events.push_back(hide ? "hide" : "show"); }
    int GetSkyboxCount() override { return skyboxes; }
    void SetSkybox(int number) override { events.push_back("skybox " + std::to_string(number)); }
    // Makes a string of its own from the text, so the caller's buffer need not outlive the call.
    void AddChatMessage(const Char* text) override { messages.push_back(text); }

    bool allSkyboxes = false;
    int skyboxes = 0;
    std::vector<std::string> events;
    std::vector<std::u16string> messages;
};

class ScreenShotTest : public D3D9Test {
protected:
    void SetUp() override {
        D3D9Test::SetUp();
        Direct3D::ClearSavedSurfaceFiles();
        // The counter is static and would otherwise go on from the previous test, which makes the
        // file names depend on the order of the tests.
        D3D9::SetScreenShotCounter(0);
        ASSERT_TRUE(device.Create());
        device.Layer().SetSceneServices(&scene);
    }
    void TearDown() override {
        // The device is shut down while the scene still exists: the scene is declared after the
        // device and so is destroyed before it.
        device.Shutdown();
        D3D9Test::TearDown();
    }
    // The folder in the system's form.
    std::string ScreenShotFolder() {
        std::string folder = StringConvert::ToUtf8(Directories::GetPath(Directories::ScreenShot));
        // The engine's paths use backslashes, which the file functions used here would take as
        // part of a name.
        std::replace(folder.begin(), folder.end(), '\\', '/');
        return folder;
    }

    DataFolder data;
    FakeDevice device;
    FakeScene scene;
};

TEST_F(ScreenShotTest, TheNextFreeNumberIsTakenAndEveryTryCounts) {
    // The text has both a %s for the path and a doubled percent, so formatting it twice or not at
    // all would show in the message.
    data.StartStrings({{"IDSScreenShotSaved", "Screenshot saved: %s (100%%)"}});
    const std::string folder = ScreenShotFolder();
    std::filesystem::create_directories(folder);
    // The numbers 0 and 1 are taken, so 2 is the first free one.
    for (const char* name : {"ScreenShot_0.bmp", "ScreenShot_1.bmp"}) {
        std::ofstream(std::filesystem::path(folder) / name) << "x";
    }
    device.Layer().RequestScreenShot();
    device.Layer().Render();
    ASSERT_EQ(Direct3D::GetSavedSurfaceFiles().size(), 1u);
    const std::u16string saved = Direct3D::GetSavedSurfaceFiles()[0];
    EXPECT_NE(saved.find(u"ScreenShot_2.bmp"), std::u16string::npos) << StringConvert::ToUtf8(saved);
    // Each number tried raises the counter, taken or free: 0, 1 and 2 leave it at 3, where the
    // next search begins.
    EXPECT_EQ(D3D9::GetScreenShotCounter(), 3);
    EXPECT_FALSE(device.Layer().IsScreenShotRequested());
    ASSERT_EQ(scene.messages.size(), 1u);
    EXPECT_EQ(scene.messages[0], u"Screenshot saved: " + saved + u" (100%)");
}

TEST_F(ScreenShotTest, ASeriesOverAllSkyboxesTakesOneShotMoreThanThereAreSkyboxes) {
    scene.allSkyboxes = true;
    scene.skyboxes = 2;
    device.Layer().RequestScreenShot(u"shot.bmp");
    // Five frames are more than the three shots need, so the extra ones show that the series ends
    // by itself.
    for (int frame = 0; frame < 5; ++frame) device.Layer().Render();
    // Counts saves and not different files, as the three shots share one name.
    EXPECT_EQ(Direct3D::GetSavedSurfaceFiles().size(), 3u);
    // Each skybox is selected once, counting from 1; then the sky is hidden and at the end shown
    // again, so the scene is not left without it.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"skybox 1", "skybox 2", "hide", "show"}));
    EXPECT_FALSE(device.Layer().IsScreenShotRequested());
    // Back at 0, so the next request starts a series from its beginning.
    EXPECT_EQ(D3D9::GetScreenShotSeriesCounter(), 0);

    // Without skyboxes a request is one shot.
    scene.events.clear();
    scene.skyboxes = 0;
    device.Layer().RequestScreenShot(u"shot.bmp");
    device.Layer().Render();
    device.Layer().Render();
    // Three from the series and one from this request; the second frame has nothing left to take.
    EXPECT_EQ(Direct3D::GetSavedSurfaceFiles().size(), 4u);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"show"}));
}

}  // namespace
}  // namespace Zorv
