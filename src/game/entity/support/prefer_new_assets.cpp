// Which look the planets and stars take: the new assets while this machine has played few
// games (the gameplay constants' threshold) and is not connected to a networked game.
#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"

namespace Zorv {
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

}  // namespace Zorv
