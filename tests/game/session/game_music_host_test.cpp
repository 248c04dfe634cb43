// The music system's view of the running game: the debug menu's "Show valid music tracks",
// the active player, the main camera's zoom and the names of places; the start-up installs it.
#include <gtest/gtest.h>

#include "engine/sound/music_system.h"
#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"
#include "game/session/game_music_host.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class NamedPlace : public Entity, public IName {
public:
    NamedPlace() : Entity(nullptr), IName(this) {}
    ZV_ENTITY_PART(Name, IName)
};

TEST(GameMusicHost, FollowsTheValidTracksToggleTheCameraAndThePlacesNames) {
    Game game;
    GameMusicHost host(game);
    ASSERT_NE(game.debugMenu, nullptr);
    BoolDebugMenuItem* toggle = game.debugMenu->FindToggle(u"Show valid music tracks");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(host.ShowValidMusicTracks());
    toggle->value = true;
    EXPECT_TRUE(host.ShowValidMusicTracks());
    GameDebugMenu* menu = game.debugMenu;
    game.debugMenu = nullptr;
    EXPECT_FALSE(host.ShowValidMusicTracks());
    game.debugMenu = menu;
    toggle->value = false;

    EXPECT_EQ(host.GetActivePlayerIndex(), -1) << "no players yet";
    EXPECT_EQ(host.GetPlayerThemes(0), nullptr);

    CameraController& camera = g_CameraSystem.GetCameraController(0);
    const float distance = camera.distanceToTarget;
    camera.distanceToTarget = 7500.0f;
    EXPECT_EQ(host.GetCameraZoomDistance(), 7500.0f);
    camera.distanceToTarget = distance;

    NamedPlace place;
    place.name = u"Tarsis";
    EXPECT_EQ(std::u16string(host.GetPlaceName(&place)), u"Tarsis");
    EXPECT_EQ(host.GetPlaceName(nullptr), nullptr) << "open space";
}

// The start-up's host reads the running game: its active player and each player's race music.
TEST(GameMusicHost, TheStartUpInstallsOneThatReadsTheRunningGamesPlayers) {
    ASSERT_NE(g_MusicSystem, nullptr);
    ASSERT_NE(g_GameMusicHost, nullptr);
    EXPECT_EQ(g_MusicSystem->GetHost(), g_GameMusicHost);

    Testing::HeadlessGame game;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    Testing::ReportRecorder reports;
    ASSERT_TRUE(game.StartGlobalGameWithHumans(5, 2));
    game.CreateGlobalGamePlayers(2);
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(1);
    EXPECT_EQ(g_GameMusicHost->GetActivePlayerIndex(), 1);
    const MusicThemeLists* themes = g_GameMusicHost->GetPlayerThemes(1);
    ASSERT_NE(themes, nullptr);
    ASSERT_NE(themes->neutralThemes, nullptr);
    ASSERT_NE(themes->startupThemes, nullptr);
    ASSERT_NE(themes->announcementThemes, nullptr);
    ASSERT_NE(themes->scareThemes, nullptr);
    // The sample race's lists: one startup theme, two neutral ones, one announcement.
    EXPECT_EQ(themes->startupThemes->Size(), 1);
    EXPECT_EQ(themes->neutralThemes->Size(), 2);
    EXPECT_EQ(themes->announcementThemes->Size(), 1);
    EXPECT_EQ(themes->scareThemes->Size(), 0);
    EXPECT_EQ(g_GameMusicHost->GetPlayerThemes(7), nullptr) << "a slot without a player";
    EXPECT_EQ(g_GameMusicHost->GetPlayerThemes(-1), nullptr);
    game.StopGlobalGame();
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
