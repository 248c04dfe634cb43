/*
 * Renders scenes without a display and watches the camera's frame counter: it stands still until
 * the galaxy has started up, then rises by one per RenderScene call, which leaves the mesh and
 * icon lists empty.
 */
#include <gtest/gtest.h>

#include "game/core/game.h"
#include "game/render/camera_system.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

TEST(GameRenderScene, AFrameIsPreparedOnlyForAStartedGalaxyAndEndsEmpty) {
    HeadlessGame game;
    game.LoadRegistry();
    const int before = g_CameraSystem.GetFrameCounter(0);
    if (!g_Game->GetGalaxy().IsStartedUp()) {
        g_Game->RenderScene();
        EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), before);
    }
    ASSERT_TRUE(game.StartGlobalGame(5));
    // Read anew so that frames counted during the start do not enter the sum.
    const int started = g_CameraSystem.GetFrameCounter(0);
    g_Game->RenderScene();
    EXPECT_EQ(g_CameraSystem.GetFrameCounter(0), started + 1);
    EXPECT_TRUE(g_CameraSystem.GetVisibilitySystem(0).m_MeshList.empty());
    EXPECT_TRUE(g_CameraSystem.GetVisibilitySystem(0).m_IconList.empty());
    game.StopGlobalGame();
}

}  // namespace
}  // namespace Zorv::Testing
