// Which look the planets and stars take: the new assets while this machine has played few
// games (the gameplay constants' threshold) and has no game client connection at all.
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
    // A connection still being verified already belongs to a networked game.
    const bool connected = network != nullptr && network->GetGameClient().GetConnectStatus() != GameClient::Disconnected;
    return playCount <= threshold && !connected;
}

}  // namespace Zorv
