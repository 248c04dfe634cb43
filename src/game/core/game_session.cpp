#include "game/core/game_session.h"

#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "game/core/gameplay_constants_system.h"

namespace Zorv {

GameSession* g_Game = nullptr;

void SetGameSession(GameSession* session) { g_Game = session; }

namespace {

constexpr int kPlayCountSetting = 148;

}  // namespace

bool GameSession::PreferNewAssets() {
    const int playCount = g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetInt(kPlayCountSetting) : 0;
    const int threshold = g_GameplayConstants != nullptr ? g_GameplayConstants->preferNewAssetsGameCountThreshold : 0;
    const NetworkSystem* network = GetGameNetworkSystem();
    const bool connected = network != nullptr && network->GetGameClient().GetConnectStatus() == GameClient::Connected;
    return playCount <= threshold && !connected;
}

NetworkSystem* GetGameNetworkSystem() { return g_Game != nullptr ? g_Game->GetNetworkSystem() : nullptr; }

}  // namespace Zorv
