/*
 * Forwards the sound system's questions to the game held by reference, which must outlive this
 * host; nothing is cached here.
 */
#include "game/session/game_sound_host.h"

#include "game/session/game.h"
#include "game/debug/game_debug_menu.h"

namespace Zorv {

GameSoundHost* g_GameSoundHost = nullptr;

bool GameSoundHost::IsGamePaused() { return m_Game.IsPaused(); }

bool GameSoundHost::TakeStopAllSoundsRequest() {
    GameDebugMenu* menu = m_Game.debugMenu;
    if (menu == nullptr || !menu->stopAllSounds.value) return false;
    // Cleared before returning, so setting the toggle once yields true for a single call.
    menu->stopAllSounds.value = false;
    return true;
}

int GameSoundHost::GetMovingSoundPeriod() { return m_Game.GetGalaxy().m_SoundPositionSystem.updatePeriod; }

void GameSoundHost::UpdateMovingSounds() { m_Game.GetGalaxy().UpdateMovingSounds(); }

}  // namespace Zorv
