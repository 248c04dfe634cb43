#include "support/whole_game.h"

#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/font/font_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/core/exe_stats.h"
#include "game/render/camera_system.h"
#include "game/render/camera_viewports.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "game/userinput/cursor.h"
#include "support/round_trip.h"
#include "support/sample_game_folder.h"

namespace Zorv::Testing {

namespace {

constexpr int kIsWatchedFilesOn = 112;
constexpr int kShowIntroMovies = 58;
constexpr int kPlayerName = 1;

std::string Utf8(const std::u16string& text) { return StringConvert::ToUtf8(text); }

bool Mentions(const std::u16string& text, const std::u16string& part) { return text.find(part) != std::u16string::npos; }

}  // namespace

WholeGame::SharedTime& WholeGame::Time() {
    static SharedTime shared;
    return shared;
}

WholeGame::WholeGame() {
    settingsWereSetUp = g_Settings->IsSetup();
    g_Settings->SetIsSetup(true);
    g_Settings->SetBool(kIsWatchedFilesOn, false);
    g_Settings->SetBool(kShowIntroMovies, false);
    g_Settings->SetBool(kSettingIsAutoSaveOn, false);
    g_Settings->SetString(kPlayerName, u"Vera");
    // The frame's timer runs on this clock, whatever clock an earlier test left it on.
    savedTickTimer = TheGame()->tickTimer;
    TheGame()->tickTimer.Start();
    savedBackdropMeshName = g_SkyboxRenderer.m_backdropMeshName.CStr();
    // The data are the sample game's, not the harness's own records.
    g_SkyboxRenderer.Unload();
    TheGame()->SetDataFolder(StringConvert::FromUtf8(SampleGameFolder()).c_str());
    stringsWereStarted = g_StringSystem->HasStartedUp();
    if (stringsWereStarted) g_StringSystem->ShutDown();
    if (g_MainWindow != nullptr) {
        savedMainArea = g_MainWindow->GetArea();
        g_MainWindow->SetArea({0, 0, 1024, 768});
        windowsBefore = g_MainWindow->GetProxyTopLevelChild().GetChildren().Size();
    }
    if (g_MeshSystem != nullptr) meshesBefore = g_MeshSystem->GetMeshes().Size();
    if (g_Cursor != nullptr) savedCursorPosition = g_Cursor->position;
}

WholeGame::~WholeGame() {
    Shutdown();
    TheGame()->SetDataFolder(u"");
    if (g_StringSystem->HasStartedUp()) g_StringSystem->ShutDown();
    if (stringsWereStarted) g_StringSystem->StartUp();
    if (g_MainWindow != nullptr) g_MainWindow->SetArea(savedMainArea);
    if (g_Cursor != nullptr) g_Cursor->position = savedCursorPosition;
    g_WindowPainter->Flush();
    TheGame()->tickTimer = savedTickTimer;
    g_SkyboxRenderer.ReleaseBackdropMesh();
    g_SkyboxRenderer.m_backdropMeshName = savedBackdropMeshName.c_str();
    g_Settings->SetIsSetup(settingsWereSetUp);
}

bool WholeGame::Startup() {
    // As the program starts: the string table and the fonts before the game layer.
    g_Core->GetDataFileSystem()->RefreshIndex();
    const bool strings = g_StringSystem->StartUp();
    const bool fonts = g_FontSystem->Startup();
    // The core has started: frames read the input devices.
    coreWasStarted = g_Core->IsStarted();
    g_Core->SetStarted(true);
    startedUp = TheGame()->Startup();
    // The device's reset gives the main view the back buffer, the main window's area; without
    // a device the harness gives it.
    if (ICameraViewports* cameras = GetCameraViewports(); cameras != nullptr && g_MainWindow != nullptr) {
        const Rectangle area = g_MainWindow->GetArea();
        Direct3D::Viewport viewport;
        viewport.Width = static_cast<uint32_t>(area.right - area.left);
        viewport.Height = static_cast<uint32_t>(area.bottom - area.top);
        viewport.MaxZ = 1.0f;
        cameras->SetCameraViewport(0, viewport);
    }
    return startedUp && strings && fonts;
}

void WholeGame::Shutdown() {
    if (!startedUp) return;
    TheGame()->Shutdown();
    g_Core->SetStarted(coreWasStarted);
    startedUp = false;
}

void WholeGame::Frame() {
    Time().clock.Advance(kFrameMilliseconds);
    TheGame()->Update();
    // The frame draws the HUD and the window tree itself.
    TheGame()->Render(false);
    g_WindowPainter->Flush();
}

void WholeGame::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void WholeGame::Ticks(int count) {
    const int until = g_TimeSystem->GetGameTick() + count;
    // A frame of 100 ms runs about ten ticks at the normal speed.
    for (int frame = 0; frame < count && g_TimeSystem->GetGameTick() < until; ++frame) Frame();
}

// A window's area is kept on the screen's coordinates (a child placed in its parent is moved
// by the parent's corner when the parent is placed).
Rectangle WholeGame::ScreenArea(const Window& window) { return window.GetArea(); }

void WholeGame::MoveCursorTo(Point point) {
    if (g_Cursor != nullptr) g_Cursor->position = point;
    Frame();
}

bool WholeGame::ClickAt(Point point, int button) {
    if (g_Cursor == nullptr) return false;
    g_Cursor->position = point;
    Frame();
    input.MouseButton(button, true);
    Frame();
    input.MouseButton(button, false);
    Frame();
    return true;
}

bool WholeGame::BandBox(Point from, Point to) {
    if (g_Cursor == nullptr) return false;
    g_Cursor->position = from;
    Frame();
    input.MouseButton(0, true);
    Frame();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        g_Cursor->position = {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
        Frame();
    }
    input.MouseButton(0, false);
    Frame();
    return true;
}

bool WholeGame::Click(Window& window) {
    if (!window.IsVisibleInTree()) return false;
    const Rectangle area = ScreenArea(window);
    return ClickAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

bool WholeGame::ClickItem(TextList& list, int index) {
    if (!list.IsVisibleInTree() || index < 0 || index >= list.GetItemCount()) return false;
    list.MakeItemVisible(index);
    const Rectangle items = list.GetAdjustedItemsArea();
    int top = items.top + list.GetFirstVisibleTop() - list.GetScrollPosition();
    for (int i = list.GetFirstVisibleIndex(); i < index; ++i) top += list.GetItem(i).GetHeight();
    return ClickAt({(items.left + items.right) / 2, top + list.GetItem(index).GetHeight() / 2});
}

bool WholeGame::Type(TextEntry& entry, const std::u16string& text) {
    if (!Click(entry) || !entry.IsFocused()) return false;
    for (Char c : text) {
        KeyboardEvent key;
        key.kind = KeyboardEventKind::Character;
        key.character = c;
        key.repeatCount = 1;
        entry.OnKeyboardEvent(key);
    }
    Frame();
    return true;
}

bool WholeGame::TypeKeys(TextEntry& entry, const std::u16string& text) {
    if (!Click(entry) || !entry.IsFocused()) return false;
    return TypeKeys(text);
}

bool WholeGame::TypeKeys(const std::u16string& text) {
    if (!input.Type(text)) return false;
    Frame();
    return true;
}

void WholeGame::Tap(int key) {
    input.Tap(key);
    Frame();
}

void WholeGame::ExpectNoFaults(const char* phase) {
    for (const ReportRecorder::Report& r : reports.All()) {
        const std::u16string& text = r.text;
        if (r.kind == ReportRecorder::Kind::Assert) {
            ADD_FAILURE() << phase << ": assertion " << Utf8(text);
            continue;
        }
        // The sample game has no textures: the program's own texture names are not found,
        // and that is no fault of the data or the code. Its sounds are in its sound table.
        if (Mentions(text, u"TextureSystem could not find")) continue;
        // A new player's settings files are made on the first start.
        if (Mentions(text, u"New Version being created")) continue;
        if (r.kind == ReportRecorder::Kind::Error || Mentions(text, u"not found") ||
            Mentions(text, u"Failed to find") || Mentions(text, u"Failed to Open")) {
            ADD_FAILURE() << phase << ": " << Utf8(text);
        }
    }
    reports.Clear();
}

int WholeGame::CountWindowsLeft() const {
    if (g_MainWindow == nullptr) return 0;
    return g_MainWindow->GetProxyTopLevelChild().GetChildren().Size() - windowsBefore;
}

int WholeGame::CountMeshesLeft() const {
    const int drawn = static_cast<int>(g_CameraSystem.GetVisibilitySystem(0).m_MeshList.size());
    return (g_MeshSystem != nullptr ? g_MeshSystem->GetMeshes().Size() - meshesBefore : 0) + drawn;
}

}  // namespace Zorv::Testing
