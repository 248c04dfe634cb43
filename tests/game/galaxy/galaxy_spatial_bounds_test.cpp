// The galaxy's centre and radius come from its stars: the centre is their mean position, the
// radius the farthest star's distance from it plus that star's reach, which is the extent of
// its planets (its star part's radius), not the star's own body. Before, the body's radius
// was taken, so a galaxy of one star had a radius of a few thousand units and the camera
// counted as beyond its zoom-out limit over the star's own planets.
#include <gtest/gtest.h>

#include "engine/render/mesh/mesh_system.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/planets/star.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class GalaxySpatialBounds : public HeadlessGameTest {
protected:
    void SetUp() override {
        MeshSystem::MockInfo info;
        info.boundingRadius = 500.0f;
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(info);
        }
        game.AddSampleDefinition("StarYellow", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        game.LoadRegistry();
    }
    void TearDown() override { g_MeshSystem->ClearMock(); }
    Entity* StarAt(const Vector3& at, float planetExtents) {
        Entity* star = game.Create("StarYellow");
        EXPECT_NE(star, nullptr);
        if (star == nullptr) return nullptr;
        star->GetISpatialPtr()->basis.Pos.SetSectorPosition(at);
        star->GetIStarPtr()->planetExtentsRadius = planetExtents;
        return star;
    }
};

TEST_F(GalaxySpatialBounds, TheRadiusReachesTheFarthestStarsPlanetsNotItsBody) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vector3, float>> stars;
        float radius;
    };
    const Case cases[] = {
        {"one star: the reach of its planets", {{{0.0f, 0.0f, 0.0f}, 30000.0f}}, 30000.0f},
        {"two stars: half their distance and the larger reach", {{{-40000.0f, 0.0f, 0.0f}, 20000.0f}, {{40000.0f, 0.0f, 0.0f}, 25000.0f}}, 65000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entity*> made;
        for (const auto& [at, reach] : c.stars) made.push_back(StarAt(at, reach));
        game.ProcessCreated();
        Galaxy& galaxy = game.GetGalaxy();
        galaxy.ComputeSpatialBounds();
        EXPECT_FLOAT_EQ(galaxy.GetSpatialRadius(), c.radius);
        game.ReleaseAll();
    }
}

}  // namespace
}  // namespace Zorv::Testing
