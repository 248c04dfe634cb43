// The loading screen: progress from mesh callbacks held at 0.95, the uncapped step, the bar's
// colour between the load-bar colours, its width, what an exclusive picture hides, the
// definition's keys and the show/hide checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/sound/sound_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "game/debug/game_debug_menu.h"
#include "game/session/game.h"
#include "game/session/game_loading_system.h"
#include "game/player/hud_color.h"
#include "support/draw_record.h"
#include "support/fake_audio_device.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Areas are stored as left, top, width and height.
const std::string kDefinition =
    "characterArea [ 10 , 10 , 100 , 200 ]\npictureBackdropArea [ 200 , 0 , 600 , 400 ]\n"
    "pictureArea [ 210 , 10 , 580 , 380 ]\ntipBackdropArea [ 200 , 450 , 600 , 100 ]\n"
    "tipTextArea [ 210 , 460 , 580 , 80 ]\nbarBackdropArea [ 100 , 700 , 800 , 40 ]\n"
    "barProgressArea [ 100 , 700 , 800 , 40 ]\nbarBackdrop \"BarBack\"\nbarOverlay \"\"\nbarProgress \"BarFill\"\n"
    "tipBackdrop \"\"\ntipOverlay \"\"\npictureBackdrop \"\"\npictureOverlay \"\"\ntipTextFont \"Label\"\n"
    "pictureCount 1\npictureBrush \"PictureOne\"\nexclusivePictureBrush \"\"\ntipCount 2\ntip \"IDS_TIP_ONE\"\n"
    "tip \"IDS_TIP_TWO\"\n";

class LoadingScreenTest : public HeadlessGameTest {
protected:
    LoadingScreenTest() {
        g_WindowPainter->Flush();
        saved = g_MainWindow->GetArea();
        g_MainWindow->SetArea({0, 0, 1024, 768});
    }
    ~LoadingScreenTest() override {
        g_WindowPainter->Flush();
        g_MainWindow->SetArea(saved);
    }
    void ReadDefinition(GameLoadingSystem& screen, const std::string& text) {
        ASSERT_TRUE(ReadRecordFromText(screen.GetDef(), text));
    }
    Rectangle saved;
};

TEST_F(LoadingScreenTest, MeshCallbacksStopTheBarAt95Percent) {
    ReportRecorder reports;
    GameLoadingSystem screen;
    ReadDefinition(screen, kDefinition);
    // Before it is shown nothing moves.
    screen.OnRenderInfoCreated();
    EXPECT_EQ(screen.GetProgress(), 0.0f);
    screen.Show(u"");
    EXPECT_TRUE(screen.IsStarted());
    EXPECT_EQ(screen.GetForcedRenderCount(), 1);
    EXPECT_EQ(screen.GetParent(), g_MainWindow);
    EXPECT_GE(screen.GetTipIndex(), 0);
    EXPECT_EQ(screen.GetPictureIndex(), 0);
    for (int i = 0; i < 300; ++i) screen.OnRenderInfoCreated();
    EXPECT_EQ(screen.GetProgress(), 0.95f);
    // Without the cap the bar can pass its end; its area then covers the whole bar or more.
    screen.AddProgress(0.1f, false);
    EXPECT_GT(screen.GetProgress(), 1.0f);
    EXPECT_GE(screen.GetProgressArea().right, 900);
    screen.AddProgress(0.5f, true);
    EXPECT_EQ(screen.GetProgress(), 0.95f);
    EXPECT_EQ(screen.GetProgressArea().right, 100 + static_cast<int>(800.0f * 0.95f));
    screen.Hide();
    EXPECT_EQ(screen.GetParent(), nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
    screen.Hide();
    EXPECT_EQ(reports.CountAsserts(u"isStarted"), 1);
}

// While a game loads no frame runs: each forced render of the screen also steps the sound
// system once, so that its volumes still follow their settings (1/150 a step).
TEST_F(LoadingScreenTest, EachForcedRenderStepsTheSoundSystemOnce) {
    ASSERT_NE(g_SoundSystem, nullptr);
    constexpr int kInterfaceVolumeSetting = 30;
    const float savedSetting = g_Settings->GetFloat(kInterfaceVolumeSetting);
    FakeAudioDevice device;
    ScopedFakeTime time(1000);
    const float start = g_SoundSystem->GetCategoryVolume(SoundType::UI);
    // Towards the far end, so that no step reaches the setting.
    const float direction = start <= 0.5f ? 1.0f : -1.0f;
    g_Settings->SetFloat(kInterfaceVolumeSetting, start <= 0.5f ? 1.0f : 0.0f);
    const auto steps = [&] {
        return static_cast<int>(std::lround((g_SoundSystem->GetCategoryVolume(SoundType::UI) - start) * direction * 150.0f));
    };
    GameLoadingSystem screen;
    ReadDefinition(screen, kDefinition);
    screen.Show(u"");
    EXPECT_EQ(screen.GetForcedRenderCount(), 1);
    EXPECT_EQ(steps(), 1) << "showing renders once";
    screen.AddProgress(0.1f, false);
    EXPECT_EQ(screen.GetForcedRenderCount(), 1);
    EXPECT_EQ(steps(), 1) << "no render before any time has passed, no step";
    time.clock.Advance(10);
    screen.AddProgress(0.1f, false);
    EXPECT_EQ(screen.GetForcedRenderCount(), 2);
    EXPECT_EQ(steps(), 2);
    time.clock.Advance(10);
    screen.OnRenderInfoCreated();
    EXPECT_EQ(screen.GetForcedRenderCount(), 3);
    EXPECT_EQ(steps(), 3);
    screen.Hide();
    g_Settings->SetFloat(kInterfaceVolumeSetting, savedSetting);
}

// Hiding the screen hands over to the data reload: the files loaded while the screen stood
// (a mesh of the new galaxy, say) are watched from then on.
TEST_F(LoadingScreenTest, HidingRegistersTheFilesLoadedWhileTheScreenStood) {
    constexpr int kIsWatchedFilesOn = 112;
    const bool wasOn = g_Settings->GetBool(kIsWatchedFilesOn);
    g_Settings->SetBool(kIsWatchedFilesOn, true);
    TheGame()->StartWatchingFiles();
    ASSERT_TRUE(TheGame()->watchedFiles.IsThreadRunning());
    GameLoadingSystem screen;
    ReadDefinition(screen, kDefinition);
    screen.Show(u"");
    game.WriteMeshWithPoints("Mesh/LoadedWhileShown.mesh", {"Point-0"});
    g_Core->GetDataFileSystem()->RefreshIndex();
    Mesh* mesh = g_MeshSystem->GetMesh(game.DataPath("Mesh/LoadedWhileShown.mesh").c_str(), MeshCreationParams());
    ASSERT_NE(mesh, nullptr);
    const auto watched = [] {
        for (const std::u16string& path : TheGame()->watchedFiles.GetFilePaths()) {
            if (path.find(u"LoadedWhileShown.mesh") != std::u16string::npos) return true;
        }
        return false;
    };
    EXPECT_FALSE(watched());
    screen.Hide();
    EXPECT_TRUE(watched());
    TheGame()->StopWatchingFiles();
    g_MeshSystem->ReleaseMesh(mesh);
    g_Settings->SetBool(kIsWatchedFilesOn, wasOn);
}

TEST_F(LoadingScreenTest, TheBarColourRunsThroughTheThreeLoadBarColours) {
    const std::vector<Color> colors = {Color(0.0f, 0.0f, 0.0f, 1.0f), Color(1.0f, 0.5f, 0.0f, 1.0f),
                                       Color(1.0f, 1.0f, 1.0f, 0.0f)};
    const Color quarter = GameLoadingSystem::GetBarColor(0.25f, colors);
    EXPECT_FLOAT_EQ(quarter.r, 0.5f);
    EXPECT_FLOAT_EQ(quarter.g, 0.25f);
    EXPECT_FLOAT_EQ(quarter.a, 1.0f);
    const Color threeQuarters = GameLoadingSystem::GetBarColor(0.75f, colors);
    EXPECT_FLOAT_EQ(threeQuarters.g, 0.75f);
    EXPECT_FLOAT_EQ(threeQuarters.b, 0.5f);
    EXPECT_FLOAT_EQ(threeQuarters.a, 0.5f);
    EXPECT_FLOAT_EQ(GameLoadingSystem::GetBarColor(2.0f, colors).a, 0.0f);
    // Two colours: above the half the last colour, never one past the table.
    const Color two = GameLoadingSystem::GetBarColor(0.8f, {colors[0], colors[1]});
    EXPECT_FLOAT_EQ(two.r, 1.0f);
    ReportRecorder reports;
    GameLoadingSystem::GetBarColor(0.5f, {colors[0]});
    EXPECT_EQ(reports.CountAsserts(u"loadBarProgressColors.Size() > 1"), 1);
}

TEST_F(LoadingScreenTest, ShowingTakesTheBarAndTipColoursFromTheInterfacesColourTable) {
    ASSERT_NE(g_HUDColor, nullptr);
    const HUDColor saved = *g_HUDColor;
    g_HUDColor->loadBarProgressColors[0] = Color(0.0f, 0.0f, 0.0f, 1.0f);
    g_HUDColor->loadBarProgressColors[1] = Color(1.0f, 0.5f, 0.0f, 1.0f);
    g_HUDColor->loadBarProgressColors[2] = Color(1.0f, 1.0f, 1.0f, 0.0f);
    g_HUDColor->normal = Color(0.25f, 0.5f, 0.75f, 1.0f);
    ReportRecorder reports;
    GameLoadingSystem screen;
    ReadDefinition(screen, kDefinition);
    screen.Show(u"");
    ASSERT_EQ(screen.loadBarProgressColors.size(), 3u);
    // At a quarter the bar is halfway between load-bar colours 0 and 1.
    const Color quarter = GameLoadingSystem::GetBarColor(0.25f, screen.loadBarProgressColors);
    EXPECT_FLOAT_EQ(quarter.r, 0.5f);
    EXPECT_FLOAT_EQ(quarter.g, 0.25f);
    EXPECT_FLOAT_EQ(quarter.b, 0.0f);
    EXPECT_FLOAT_EQ(screen.tipTextColor.b, 0.75f);
    screen.Hide();
    EXPECT_TRUE(reports.Asserts().empty());
    *g_HUDColor = saved;
}

TEST_F(LoadingScreenTest, AnExclusivePictureHidesTheTipAndTheCharacterButNotTheBar) {
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    game.AddBrushes({"BarBack", "BarFill", "PictureOne", "Exclusive"});
    // The tip's text, the race's brush and the fonts are not loaded here: their reports are
    // expected.
    ReportRecorder reports;
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive);
        GameLoadingSystem screen;
        std::string text = kDefinition;
        if (exclusive) {
            const std::string from = "exclusivePictureBrush \"\"";
            text.replace(text.find(from), from.size(), "exclusivePictureBrush \"Exclusive\"");
        }
        ReadDefinition(screen, text);
        // The bar takes its colours from the interface's colour table when shown.
        const HUDColor saved = *g_HUDColor;
        g_HUDColor->loadBarProgressColors[0] = Color(1.0f, 0.0f, 0.0f, 1.0f);
        g_HUDColor->loadBarProgressColors[1] = Color(0.0f, 1.0f, 0.0f, 1.0f);
        g_HUDColor->loadBarProgressColors[2] = Color(0.0f, 0.0f, 1.0f, 1.0f);
        screen.Show(u"PlayerA");
        *g_HUDColor = saved;
        ASSERT_NE(screen.GetCharacterEntity(), nullptr);
        g_WindowPainter->Flush();
        screen.Paint({0, 0});
        auto drawn = [&](const Rectangle& area) {
            for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
                if (g_WindowPainter->GetBrushInfo(i).area == area) return true;
            }
            return false;
        };
        EXPECT_EQ(g_WindowPainter->GetFontTextCount(), exclusive ? 0 : 1);
        EXPECT_EQ(drawn({10, 10, 110, 210}), false) << "the race's character brush does not resolve here";
        EXPECT_EQ(drawn({210, 10, 790, 390}), !exclusive) << "the picture";
        EXPECT_EQ(drawn({0, 0, 1024, 768}), exclusive) << "the exclusive picture over the whole screen";
        EXPECT_TRUE(drawn({100, 700, 900, 740})) << "the bar's backdrop";
        // The bar at progress 0: its colour is load-bar colour 0.
        bool barTinted = false;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(i);
            if (info.brush == game.FindBrush("BarFill")) barTinted = info.colour == Color(1.0f, 0.0f, 0.0f, 1.0f);
        }
        EXPECT_TRUE(barTinted);
        g_WindowPainter->Flush();
        screen.Hide();
    }
}

TEST_F(LoadingScreenTest, TheDefinitionIsReadOnly) {
    ReportRecorder reports;
    GameLoadingSystem screen;
    ReadDefinition(screen, kDefinition);
    EXPECT_EQ(screen.GetDef().tips.size(), 2u);
    EXPECT_EQ(std::u16string(screen.GetDef().tips[1].CStr()), u"IDS_TIP_TWO");
    EXPECT_EQ(screen.GetDef().barProgressArea, (Rectangle{100, 700, 900, 740}));
    EXPECT_TRUE(TextOf(screen.GetDef()).empty());
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// The game's own screen answers the debug menu's item, stands while a game is built and is
// gone when the game's first frame can run; the item then shows it again over the game.
TEST(GameLoadingScreenTest, TheGamesScreenStandsWhileAGameStartsAndAnswersTheDebugItem) {
    HeadlessGame game;
    GameDebugMenu* menu = g_Game->GetDebugMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->showLoadScreen, nullptr);
    auto* screen = static_cast<GameLoadingSystem*>(menu->showLoadScreen->loadScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsStarted());
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(3));
    EXPECT_GE(screen->GetForcedRenderCount(), 1) << "shown while the game was built";
    EXPECT_FALSE(screen->IsStarted());
    EXPECT_EQ(screen->GetParent(), nullptr);
    menu->showLoadScreen->Activate(true);
    EXPECT_TRUE(screen->IsStarted());
    EXPECT_EQ(screen->GetParent(), g_MainWindow);
    // Put away again: left standing, the screen would paint this game's race in later frames.
    screen->Hide();
    EXPECT_EQ(screen->GetParent(), nullptr);
    game.StopGlobalGame();
}

}  // namespace
}  // namespace Zorv::Testing
