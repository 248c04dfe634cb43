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


// The centre is the stars' mean position, measured across cells from the first star; without
// stars the radius is 0 and the centre stays where it was.
TEST_F(GalaxySpatialBounds, TheCentreIsTheStarsMeanAcrossCellsAndNoStarsLeaveItAlone) {
    Galaxy& galaxy = game.GetGalaxy();
    struct Case {
        const char* what;
        std::vector<std::pair<Vector3, float>> stars;
        Vector3 centre;
        float radius;
    };
    const Case cases[] = {
        {"one star: its place and its reach", {{{1200.0f, -300.0f, 50.0f}, 7000.0f}}, {1200.0f, -300.0f, 50.0f}, 7000.0f},
        // Mean (100, 200, 0); the farthest is the third, sqrt(100^2 + 400^2) = 412.31 away, + 10.
        {"three stars", {{{0.0f, 0.0f, 0.0f}, 10.0f}, {{300.0f, 0.0f, 0.0f}, 10.0f}, {{0.0f, 600.0f, 0.0f}, 10.0f}},
         {100.0f, 200.0f, 0.0f}, 422.31056f},
        // 90000 in the first cell and 130000 carried into the next: the mean, 110000, is in the
        // next cell; each is 20000 away, the second's reach is the larger.
        {"across a cell border", {{{90000.0f, 0.0f, 0.0f}, 1000.0f}, {{130000.0f, 0.0f, 0.0f}, 5000.0f}},
         {110000.0f, 0.0f, 0.0f}, 25000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [at, reach] : c.stars) StarAt(at, reach);
        game.ProcessCreated();
        galaxy.ComputeSpatialBounds();
        GalaxyPosition expected;
        expected.SetSectorPosition(c.centre);
        const Vector3 off = expected.GetVectorTo(galaxy.GetCenter());
        EXPECT_NEAR(off.x, 0.0f, 0.01f);
        EXPECT_NEAR(off.y, 0.0f, 0.01f);
        EXPECT_NEAR(off.z, 0.0f, 0.01f);
        EXPECT_NEAR(galaxy.GetSpatialRadius(), c.radius, 0.01f);
        game.ReleaseAll();
    }
    // The last centre stays; the radius goes to 0.
    const GalaxyPosition before = galaxy.GetCenter();
    galaxy.ComputeSpatialBounds();
    EXPECT_EQ(galaxy.GetSpatialRadius(), 0.0f);
    EXPECT_TRUE(galaxy.GetCenter() == before);
}

}  // namespace
}  // namespace Zorv::Testing
