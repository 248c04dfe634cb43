// What the sound system asks of the running game: whether the game is paused, its debug
// menu's "Stop all sounds" request, and the moving sounds of the galaxy's entities with the
// period of the galaxy's sound-position list.
#pragma once

#include "engine/sound/sound_system.h"

namespace Zorv {

class Game;

class GameSoundHost final : public SoundSystem::Host {
public:
    explicit GameSoundHost(Game& game) : m_Game(game) {}
    GameSoundHost(const GameSoundHost&) = delete;
    GameSoundHost& operator=(const GameSoundHost&) = delete;

    bool IsGamePaused() override;
    // The game debug menu's toggle, cleared when it was set; false without a menu.
    bool TakeStopAllSoundsRequest() override;
    int GetMovingSoundPeriod() override;
    void UpdateMovingSounds() override;

private:
    Game& m_Game;
};

// Built by the program's start-up (src/remaker/startup.cpp) and installed in the sound system.
extern GameSoundHost* g_GameSoundHost;

}  // namespace Zorv
