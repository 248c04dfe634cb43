/*
 * Answers the music system's questions from the running game's state. Each answer is looked up
 * afresh through the game, and a missing player system, entity part or menu gives a neutral value
 * such as -1, null or false.
 */
#include "game/session/game_music_host.h"

#include "game/debug/game_debug_menu.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/render/camera_system.h"
#include "game/session/game.h"

namespace Zorv {

GameMusicHost* g_GameMusicHost = nullptr;

int GameMusicHost::GetActivePlayerIndex() {
    const PlayerSystem* players = m_Game.GetPlayerSystem();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// Fills the one m_Themes member with pointers into the race's own data and copies no lists, so the
// race definition must outlive their use. Every null test comes before the first write, so a
// failed lookup leaves the earlier answer untouched.
const MusicThemeLists* GameMusicHost::GetPlayerThemes(int playerIndex) {
    const PlayerSystem* players = m_Game.GetPlayerSystem();
    if (players == nullptr || playerIndex == -1) return nullptr;
    Entity* player = players->GetPlayer(playerIndex);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* race = part != nullptr ? part->GetPlayerDef() : nullptr;
    if (race == nullptr) return nullptr;
    const PlayerMusicThemeData& music = race->musicThemeData;
    m_Themes.startupThemes = &music.startupMusicThemes;
    m_Themes.neutralThemes = &music.neutralMusicThemes;
    m_Themes.scareThemes = &music.scareThemes;
    m_Themes.announcementThemes = &music.announcements;
    return &m_Themes;
}

float GameMusicHost::GetCameraZoomDistance() { return g_CameraSystem.GetCameraController(0).distanceToTarget; }

const Char* GameMusicHost::GetPlaceName(const Entity* place) {
    const IName* name = place != nullptr ? place->GetINamePtr() : nullptr;
    return name != nullptr ? name->name.CStr() : nullptr;
}

bool GameMusicHost::ShowValidMusicTracks() {
    GameDebugMenu* menu = m_Game.debugMenu;
    if (menu == nullptr) return false;
    // The toggle is found by its text, so this string must stay the same as the menu item's label;
    // otherwise the answer is false.
    const BoolDebugMenuItem* toggle = menu->FindToggle(u"Show valid music tracks");
    return toggle != nullptr && toggle->value;
}

}  // namespace Zorv
