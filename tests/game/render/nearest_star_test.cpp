// The star nearest the camera's eye: the smallest distance wins, across sectors too, a star
// at the same distance as an earlier one does not replace it, and no galaxy gives none. The
// skybox's star: the zoomed system's while the eye is inside it, else the one nearest the
// camera's target.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/skybox_renderer.h"
#include "game/session/game.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(NearestStarTest, TheNearestStarWinsAndAnEqualOneLaterInTheListDoesNot) {
    HeadlessGame game;
    ReportRecorder reports;  // the test stars have no mesh file
    game.AddSampleDefinition("StarTest", "Star.entity");
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(3));
    Galaxy& galaxy = g_Game->GetGalaxy();
    GalaxyCamera camera;
    EXPECT_EQ(camera.GetNearestStar(nullptr), nullptr);
    const size_t before = galaxy.GetEntityListOfType(EntityType::Star).Size();
    std::vector<Entity*> stars;
    for (int i = 0; i < 4; ++i) {
        Entity* star = game.CreateInGlobalGame("StarTest");
        ASSERT_NE(star, nullptr);
        stars.push_back(star);
    }
    ASSERT_EQ(galaxy.GetEntityListOfType(EntityType::Star).Size(), before + 4);
    // Stars listed before these lie far off.
    for (Entity* other : galaxy.GetEntityListOfType(EntityType::Star)) {
        if (std::find(stars.begin(), stars.end(), other) == stars.end()) {
            other->GetISpatialPtr()->basis.Pos.SetSectorPosition({9.0e6f, 9.0e6f, 9.0e6f});
        }
    }
    const auto place = [](Entity* star, const Vector3& at) {
        GalaxyPosition position;  // sector 0, then carried
        position.SetSectorPosition(at);
        star->GetISpatialPtr()->basis.Pos = position;
    };
    struct Case {
        const char* what;
        Vector3 positions[4];
        int nearest;
    };
    const Case cases[] = {
        {"the second is nearest", {{500, 0, 0}, {0, 0, 300}, {0, 400, 0}, {-1000, 0, 0}}, 1},
        {"equal distances: the first listed", {{0, 0, 300}, {300, 0, 0}, {0, -300, 0}, {0, 0, 2000}}, 0},
        {"equal with a later nearer one", {{0, 0, 300}, {300, 0, 0}, {0, 0, 299}, {0, 0, 2000}}, 2},
        {"across sectors", {{250000, 0, 0}, {-150000, 0, 0}, {0, 120000, 0}, {0, 0, -99999}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) place(stars[i], c.positions[i]);
        Entity* got = camera.GetNearestStar(&galaxy);
        const int index = static_cast<int>(std::find(stars.begin(), stars.end(), got) - stars.begin());
        EXPECT_EQ(index, c.nearest);

    }
    game.StopGlobalGame();
}

// The skybox follows the star whose system the camera's eye is in while the camera is zoomed
// onto something of that system; otherwise the star nearest the camera's target.
TEST(NearestStarTest, TheSkyboxStarIsTheZoomedSystemsWhileTheEyeIsInsideIt) {
    HeadlessGame game;
    ReportRecorder reports;  // the test stars have no mesh file
    game.AddSampleDefinition("StarTest", "Star.entity");
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(3));
    Galaxy& galaxy = g_Game->GetGalaxy();
    for (Entity* other : galaxy.GetEntityListOfType(EntityType::Star)) {
        other->GetISpatialPtr()->basis.Pos.SetSectorPosition({9.0e6f, 9.0e6f, 9.0e6f});
    }
    Entity* near = game.CreateInGlobalGame("StarTest");
    Entity* zoomed = game.CreateInGlobalGame("StarTest");
    ASSERT_NE(near, nullptr);
    ASSERT_NE(zoomed, nullptr);
    near->GetISpatialPtr()->basis.Pos = GalaxyPosition();
    GalaxyPosition far;
    far.SetSectorPosition({50000.0f, 0.0f, 0.0f});
    zoomed->GetISpatialPtr()->basis.Pos = far;
    zoomed->GetIStarPtr()->planetExtentsRadius = 20000.0f;

    CameraController& controller = g_CameraSystem.GetCameraController(0);
    const bool attached = controller.GetGalaxy() == nullptr;
    if (attached) controller.AttachGalaxy(&galaxy);
    GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
    const GalaxyBasis savedBasis = camera.GetBasis();
    Entity* const savedZoomTarget = controller.zoomFocusPosition.zoomTarget;
    const GalaxyPosition savedTarget = controller.targetBasis.Pos;
    controller.targetBasis.Pos.SetSectorPosition({1000.0f, 0.0f, 0.0f});  // nearer the first star
    struct Case {
        const char* what;
        float eyeX;
        bool zoomOnSecond;
        Entity* expected;
    };
    const Case cases[] = {
        {"no zoom target: the star nearest the target", 45000.0f, false, near},
        {"zoomed, the eye inside the system", 45000.0f, true, zoomed},
        {"zoomed, the eye on the system's edge", 30000.0f, true, zoomed},
        {"zoomed, the eye outside the system", 29000.0f, true, near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GalaxyBasis eye;
        eye.Pos.SetSectorPosition({c.eyeX, 0.0f, 0.0f});
        camera.SetBasis(eye);
        controller.zoomFocusPosition.zoomTarget = c.zoomOnSecond ? zoomed : nullptr;
        EXPECT_EQ(g_SkyboxRenderer.GetSkyboxStar(0), c.expected);
    }
    controller.zoomFocusPosition.zoomTarget = savedZoomTarget;
    controller.targetBasis.Pos = savedTarget;
    camera.SetBasis(savedBasis);
    if (attached) controller.ReleaseGalaxy();
    game.StopGlobalGame();
}

}  // namespace
}  // namespace Zorv::Testing
