// The sample game played by mouse: a button the pointer rests on sounds once, and a click on
// a game-event button of the bottom bar moves the main view to the event's place.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/galaxy/galaxy.h"
#include "game/player/game_event_system.h"
#include "game/player/player_system.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/userinput/selection.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/screens/main_menu_screen.h"
#include "game/window/support/front_end.h"
#include "game/window/support/hud.h"
#include "support/fake_audio_device.h"
#include "support/front_end_clicks.h"
#include "support/whole_game.h"

namespace Zorv::Testing {
namespace {

// The setting "InterfaceVolume".
constexpr int kInterfaceVolumeSetting = 30;

int TimesPlayed(const FakeAudioDevice& device, const std::string& file) {
    int count = 0;
    for (const FakeAudioDevice::SampleFile& played : device.playedSamples) {
        count += played.path.size() >= file.size() && played.path.compare(played.path.size() - file.size(), file.size(), file) == 0;
    }
    return count;
}

TEST(WholeGameHoverAndEventsTest, AMainMenuButtonThePointerRestsOnSoundsOnceUntilThePointerComesBack) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    // The sounds of the sample's table play on a device that keeps what it was asked.
    FakeAudioDevice device;
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NE(g_SoundSystem, nullptr);
    g_SoundSystem->SetWindowHasFocus(true);
    // The interface volume up, as a player hears the game.
    const float interfaceVolume = g_Settings->GetFloat(kInterfaceVolumeSetting);
    g_Settings->SetFloat(kInterfaceVolumeSetting, 1.0f);
    // The game's frames step the sound system: the volume ramps up.
    whole.Frames(150);
    ASSERT_GT(g_SoundSystem->GetCategoryVolume(SoundType::UI), 0.0f);
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    const Rectangle single = WholeGame::ScreenArea(menu->singlePlayerButton);
    const Rectangle options = WholeGame::ScreenArea(menu->optionsButton);
    const Point onSingle{(single.left + single.right) / 2, (single.top + single.bottom) / 2};
    const Point onOptions{(options.left + options.right) / 2, (options.top + options.bottom) / 2};
    whole.MoveCursorTo(Point{1, 1});
    whole.Frames(2);
    const int before = TimesPlayed(device, "ButtonHover.wav");
    whole.MoveCursorTo(onSingle);
    whole.Frames(5);
    EXPECT_EQ(TimesPlayed(device, "ButtonHover.wav"), before + 1) << "resting on one button sounds once";
    whole.MoveCursorTo(Point{onSingle.x + 1, onSingle.y});
    whole.Frames(5);
    EXPECT_EQ(TimesPlayed(device, "ButtonHover.wav"), before + 1) << "moving on the same button is silent";
    whole.MoveCursorTo(onOptions);
    whole.Frames(3);
    EXPECT_EQ(TimesPlayed(device, "ButtonHover.wav"), before + 2) << "another button sounds";
    // The two hover sounds are over (at most two play at once).
    for (auto& [id, channel] : device.channels) device.FinishChannel(id);
    whole.MoveCursorTo(Point{1, 1});
    whole.MoveCursorTo(onOptions);
    whole.Frames(3);
    EXPECT_EQ(TimesPlayed(device, "ButtonHover.wav"), before + 3) << "coming back sounds again";
    g_Settings->SetFloat(kInterfaceVolumeSetting, interfaceVolume);
    whole.ExpectNoFaults("hovering the main menu's buttons");
}

// Nothing but the game's own frames step the sound system, once a frame: the interface
// volume follows its setting by 1/150 a frame, so a hovered button heard in the 75th frame
// after silence plays at half its volume (128 of 255) and from the 150th on at its full volume.
TEST(WholeGameHoverAndEventsTest, TheGamesFramesBringTheInterfaceVolumeUpAndAHoveredButtonIsHeardAtIt) {
    WholeGame whole;
    ASSERT_TRUE(whole.Startup());
    FakeAudioDevice device;
    whole.Frames(120);
    ASSERT_TRUE(FrontEndShows(GameSetup::kScreenMainMenu));
    ASSERT_NE(g_SoundSystem, nullptr);
    g_SoundSystem->SetWindowHasFocus(true);
    const float interfaceVolume = g_Settings->GetFloat(kInterfaceVolumeSetting);
    auto* menu = static_cast<MainMenuScreen*>(g_FrontEnd->GetScreen(GameSetup::kScreenMainMenu));
    const Rectangle single = WholeGame::ScreenArea(menu->singlePlayerButton);
    const Point onSingle{(single.left + single.right) / 2, (single.top + single.bottom) / 2};
    // Silence first, from whatever an earlier game left.
    g_Settings->SetFloat(kInterfaceVolumeSetting, 0.0f);
    whole.MoveCursorTo(Point{1, 1});
    whole.Frames(149);
    EXPECT_EQ(g_SoundSystem->GetCategoryVolume(SoundType::UI), 0.0f);
    g_Settings->SetFloat(kInterfaceVolumeSetting, 1.0f);
    const struct {
        int frames;  // frames of this step, the last one with the pointer on the button
        float categoryVolume;
        float heardVolume;
    } steps[] = {{2, 2.0f / 150.0f, 4.0f}, {73, 0.5f, 128.0f}, {75, 1.0f, 255.0f}, {10, 1.0f, 255.0f}};
    for (const auto& step : steps) {
        // The pointer away from the button, then on it for the step's last frame.
        whole.MoveCursorTo(Point{1, 1});
        whole.Frames(step.frames - 2);
        for (auto& [id, channel] : device.channels) device.FinishChannel(id);
        const size_t before = device.playedSamples.size();
        whole.MoveCursorTo(onSingle);
        EXPECT_NEAR(g_SoundSystem->GetCategoryVolume(SoundType::UI), step.categoryVolume, 1e-5f) << step.frames;
        ASSERT_EQ(device.playedSamples.size(), before + 1) << step.frames;
        EXPECT_NE(device.playedSamples.back().path.find("ButtonHover.wav"), std::string::npos);
        int playing = 0;
        for (const auto& [id, channel] : device.channels) {
            if (!channel.playing) continue;
            ++playing;
            EXPECT_EQ(channel.volume, step.heardVolume) << step.frames;
        }
        EXPECT_EQ(playing, 1) << step.frames;
    }
    g_Settings->SetFloat(kInterfaceVolumeSetting, interfaceVolume);
    whole.ExpectNoFaults("hearing a main menu button");
}

TEST(WholeGameHoverAndEventsTest, ClickingTheProductionEventButtonMovesTheViewToTheColonizedPlanet) {
    WholeGame whole;
    ASSERT_NO_FATAL_FAILURE(StartAGameByClicks(whole, 10));
    // Past the first ten seconds of the game, in which a planet's colonization is held back as
    // just told.
    for (int i = 0; i < 2000 && g_TimeSystem->GetGameSeconds() < 10.5f; ++i) whole.Frame();
    PlayerSystem* players = g_Game->GetGalaxy().GetPlayerSystem();
    const int local = players->GetActivePlayerIndex();
    ASSERT_GE(local, 0);
    Entity* home = players->GetActivePlayer()->GetIPlayerPtr()->GetEntities().homePlanet;
    ASSERT_NE(home, nullptr);
    // A planet nobody holds, colonized by the local player: "Your planet colonized".
    Entity* colony = nullptr;
    for (Entity* planet : g_Game->GetGalaxy().GetEntityListOfType(EntityType::Planet)) {
        if (colony == nullptr && planet != home && IPlayerOwned::GetEntityPlayerOwnerIndex(planet) == -1) colony = planet;
    }
    ASSERT_NE(colony, nullptr);
    const CameraController& camera = g_CameraSystem.GetCameraController(0);
    ASSERT_NE(camera.zoomFocusPosition.orbitBody, colony) << "the view starts elsewhere";
    colony->GetIPlanetPtr()->colonizingPlayerIndex = local;
    colony->GetIPlanetPtr()->OnColonized(false);
    whole.Frames(2);
    const GameEvent* newest = g_Game->GetGameEventSystem()->GetSelectedOrNewestEvent(GameEventCategory::Production);
    ASSERT_NE(newest, nullptr);
    ASSERT_EQ(newest->focusEntity, colony);

    BottomWindow* bottom = g_HUD->GetBottomWindow();
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(whole.Click(bottom->productionEventsButton));
    whole.Frames(2);
    EXPECT_EQ(camera.zoomFocusPosition.orbitBody, colony) << "the view went to the event's planet";
    EXPECT_TRUE(g_Selection.IsSelected(colony));
    whole.ExpectNoFaults("clicking the production event button");
}

}  // namespace
}  // namespace Zorv::Testing
