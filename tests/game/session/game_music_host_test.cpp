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

TEST(GameMusicHost, TheStartUpInstallsOneInTheMusicSystem) {
    ASSERT_NE(g_MusicSystem, nullptr);
    ASSERT_NE(g_GameMusicHost, nullptr);
    EXPECT_EQ(g_MusicSystem->GetHost(), g_GameMusicHost);
}

}  // namespace
}  // namespace Zorv::Testing
