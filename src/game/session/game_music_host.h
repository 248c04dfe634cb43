// What the music system asks of the running game: the active player, the race music of each
// player, the zoom distance of the main camera, the names of places, and the debug menu's
// "Show valid music tracks".
#pragma once

#include "engine/sound/music_system.h"

namespace Zorv {

class Game;

class GameMusicHost final : public MusicSystem::Host {
public:
    explicit GameMusicHost(Game& game) : m_Game(game) {}
    GameMusicHost(const GameMusicHost&) = delete;
    GameMusicHost& operator=(const GameMusicHost&) = delete;

    // -1 without a player system or an active player.
    int GetActivePlayerIndex() override;
    // The theme lists of the player's race; null for an index without a player or a race.
    // The answer stays valid until the next call.
    const MusicThemeLists* GetPlayerThemes(int playerIndex) override;
    // The distance of camera 0 from its target.
    float GetCameraZoomDistance() override;
    // The place's own name; null (shown as open space) without a name part.
    const Char* GetPlaceName(const Entity* place) override;
    // The game debug menu's toggle; false without a menu.
    bool ShowValidMusicTracks() override;

private:
    Game& m_Game;
    MusicThemeLists m_Themes;
};

// Built by the program's start-up (src/remaker/startup.cpp) and installed in the music system.
extern GameMusicHost* g_GameMusicHost;

}  // namespace Zorv
