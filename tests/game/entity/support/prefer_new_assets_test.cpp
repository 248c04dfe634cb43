// Whether planets and stars take the new looks: only a machine that has played few games and
// has no game client connection at all, not even one still being set up.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/network/network_system.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/session/game.h"
#include "support/fake_network.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

constexpr int kPlayCount = 148;

TEST(PreferNewAssets, OnlyAFewGamesPlayedAndNoConnectionOfAnyKind) {
    HeadlessGame game;
    const bool wasSetUp = g_Settings->IsSetup();
    const int playCount = g_Settings->GetInt(kPlayCount);
    g_Settings->SetIsSetup(true);
    g_GameplayConstants->preferNewAssetsGameCountThreshold = 3;
    const struct {
        int playCount;
        int connectStatus;  // -1: no client connection at all
        bool prefers;
    } cases[] = {
        {3, -1, true},
        {4, -1, false},
        {0, GameClient::Connecting, false},
        {0, GameClient::Connected, false},
    };
    for (const auto& c : cases) {
        g_Settings->SetInt(kPlayCount, c.playCount);
        FakeNetwork network(*TheGame()->networkSystem);
        if (c.connectStatus >= 0) network.ConnectClient(2, 1, c.connectStatus);
        EXPECT_EQ(GameSession::PreferNewAssets(), c.prefers) << c.playCount << " " << c.connectStatus;
    }
    g_Settings->SetInt(kPlayCount, playCount);
    g_Settings->SetIsSetup(wasSetUp);
}

}  // namespace
}  // namespace Zorv::Testing
