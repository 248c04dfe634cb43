/*
 * Holds the global session pointer; the setter only stores it, and the network accessor tolerates
 * null.
 */
#include "game/core/game_session.h"

#include "engine/network/network_system.h"

namespace Zorv {

GameSession* g_Game = nullptr;

void SetGameSession(GameSession* session) { g_Game = session; }

NetworkSystem* GetGameNetworkSystem() { return g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr; }

}  // namespace Zorv
