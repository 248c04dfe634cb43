// The way into the single-player lobby from the new-game and load pages.
#include "game/player/game_setup.h"
#include "game/window/screens/single_player_game_lobby_screen.h"
#include "game/window/support/front_end.h"

namespace Zorv {

void GameSetup::OpenSinglePlayerLobby(const GalaxySetup& galaxy, const PlayerSetup& players) {
    galaxySetup = galaxy;
    playerSetup = players;
    if (singlePlayerLobby != nullptr) singlePlayerLobby->OnLobbyOpened();
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(kScreenSinglePlayerGameLobby);
}

}  // namespace Zorv
