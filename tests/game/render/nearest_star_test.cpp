// The star nearest the camera's eye: the smallest distance wins, across sectors too, a star
// at the same distance as an earlier one does not replace it, and a galaxy without stars or
// no galaxy gives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/galaxy_camera.h"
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

}  // namespace
}  // namespace Zorv::Testing
