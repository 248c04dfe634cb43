#include <gtest/gtest.h>

#include <memory>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/player/hud_color.h"
#include "game/player/player_orbit_body_info.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/move_to_renderer.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim2d_line_record.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

GalaxyPosition At(float x, float y, float z) {
    GalaxyPosition p;
    p.SetSectorPosition({x, y, z});
    return p;
}

// Rings shown around every body, the tactical grid as the test says.
class RingQueries : public IMoveToViewQueries {
public:
    bool GetCursorActionInfo(int, CursorTarget&) const override { return false; }
    bool IsGravityWellRingShown(const Entity*, int) const override { return true; }
    bool IsTacticalGridShown(const Entity*, int) const override { return gridShown; }
    float GetTargetPlaneHeight(const Entity*, int) const override { return 0.0f; }
    void GetTacticalGridRadii(const Entity*, float& hole, float& half) const override { hole = half = 0.0f; }
    bool IsSeenFromAfar(const Entity*) const override { return false; }
    bool gridShown = false;
};

class AlwaysShownMesh : public IMesh {
public:
    bool IsMeshShown(int) const override { return true; }
};

// A planet with a move area of 300 and a hyperspace exit circle of 100.
class LanePlanet : public MotionTestEntity {
public:
    LanePlanet(int id, Galaxy& galaxy) : MotionTestEntity(id, Parts()) {
        orbitBodyDefinition.moveAreaRadius = 300.0f;
        orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
        orbitBody = std::make_unique<TestOrbitBody>(this, &orbitBodyDefinition);
        SetGalaxy(&galaxy);
    }
    using Entity::GetIMeshPtr;
    IMesh* GetIMeshPtr() override { return &mesh; }
    static MotionParts Parts() {
        MotionParts parts;
        parts.orbitBody = parts.render = parts.planet = true;
        return parts;
    }
    AlwaysShownMesh mesh;
};

// Two planets 1000 apart across camera 0's view, joined by a phase lane; no players, so both
// ends count as explored and seen.
class CultureLaneTest : public testing::Test {
protected:
    CultureLaneTest() : a(1, game.GetGalaxy()), b(2, game.GetGalaxy()) {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        savedBasis = camera.GetBasis();
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        previousQueries = SetViewQueries(&queries);
        savedWidths[0] = g_GameplayConstants->phaseLaneWidth;
        savedWidths[1] = g_GameplayConstants->unexploredPhaseLaneWidth;
        g_GameplayConstants->phaseLaneWidth = 3.0f;
        g_GameplayConstants->unexploredPhaseLaneWidth = 2.0f;
        savedCultureColour = g_HUDColor->cultureConnectionColor;
        a.PlaceAt({-500.0f, 0, 4000.0f});
        b.PlaceAt({500.0f, 0, 4000.0f});
        MotionParts parts;
        parts.connection = true;
        lane = std::make_unique<MotionTestEntity>(99, parts);
        lane->IPlanetConnection::endA = &a;
        lane->IPlanetConnection::endB = &b;
        lane->SetGalaxy(&game.GetGalaxy());
        game.SetGameTick(1);  // progress = the previous update's points
    }
    ~CultureLaneTest() override {
        SetViewQueries(previousQueries);
        g_CameraSystem.GetCamera(0).SetBasis(savedBasis);
        g_GameplayConstants->phaseLaneWidth = savedWidths[0];
        g_GameplayConstants->unexploredPhaseLaneWidth = savedWidths[1];
        g_HUDColor->cultureConnectionColor = savedCultureColour;
    }
    // The leader of one direction with these points at both updates.
    static void Lead(IPlanetConnection::PlayerCultureInfoWithLeader& from, int player, float points) {
        from.leaderIndex = player;
        from.entries[player].culturePoints = points;
        from.entries[player].prevCulturePoints = points;
    }
    float ScreenX(float x) {
        Point point;
        EXPECT_TRUE(GetMainCamera().ProjectToScreen(At(x, 0, 4000.0f), point));
        return static_cast<float>(point.x);
    }

    HeadlessGame game;
    Prim2DLineRecord lines;
    RingQueries queries;
    const IMoveToViewQueries* previousQueries = nullptr;
    GalaxyBasis savedBasis;
    float savedWidths[2] = {0.0f, 0.0f};
    Color savedCultureColour;
    LanePlanet a, b;
    std::unique_ptr<MotionTestEntity> lane;
};

TEST_F(CultureLaneTest, ProgressMovesFromThePreviousUpdateTowardsTheLast) {
    IPlanetConnection::PlayerCultureInfo info;
    info.prevCulturePoints = 20.0f;
    info.culturePoints = 70.0f;
    struct Case {
        int tick;
        float progress;
    };
    // f = ((tick - 1) mod 50) / 50, the remainder of a signed division.
    const Case cases[] = {{1, 0.20f}, {51, 0.20f}, {101, 0.20f}, {50, 0.69f},
                          {100, 0.69f}, {11, 0.30f}, {0, 0.19f}};
    for (const Case& c : cases) EXPECT_NEAR(GetCultureProgress(info, c.tick), c.progress, 1e-6f) << c.tick;
}

// Trimming pulls the end out along the flattened direction and takes at most the end's own
// culture off it.
TEST_F(CultureLaneTest, TrimmingTakesNoMoreThanTheEndsOwnCulture) {
    struct Case {
        const char* what;
        bool grid;
        float progress, other;
        float moved;
        float progressAfter, otherAfter;
    };
    const Case cases[] = {
        // r = 100 (exit circle), m = 0.1.
        {"exit circle", false, 0.4f, 0.2f, 100.0f, 0.3f / 0.9f, 0.2f / 0.9f},
        // r = 300 (move area), m = min(0.1, 0.3) = 0.1: the culture ends where the lane does.
        {"move area past the culture", true, 0.1f, 0.5f, 300.0f, 0.0f, 0.5f / 0.9f},
        // No culture of its own: m = 0, nothing re-expressed.
        {"no culture", true, 0.0f, 0.5f, 300.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        queries.gridShown = c.grid;
        GalaxyPosition end = At(-500.0f, 0, 4000.0f);
        float progress = c.progress, other = c.other;
        // A direction climbing out of the ring plane: only its flat part moves the end.
        TrimConnectionEndAtPlanet(&a, progress, end, other, Vector3{0.6f, 0.8f, 0.0f}, 1000.0f);
        const Vector3 moved = At(-500.0f, 0, 4000.0f).GetVectorTo(end);
        EXPECT_NEAR(moved.x, c.moved, 1e-3f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
        EXPECT_NEAR(progress, c.progressAfter, 1e-5f);
        EXPECT_NEAR(other, c.otherAfter, 1e-5f);
    }
    // A lane of no length is left alone.
    GalaxyPosition end = At(-500.0f, 0, 4000.0f);
    float progress = 0.4f, other = 0.2f;
    TrimConnectionEndAtPlanet(&a, progress, end, other, Vector3{1.0f, 0, 0}, 0.0f);
    EXPECT_NEAR(At(-500.0f, 0, 4000.0f).GetVectorTo(end).x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(progress, 0.4f);
    EXPECT_FLOAT_EQ(other, 0.2f);
}

// Both ends are trimmed in turn, the second seeing the first's fractions, and the sections
// are laid out on the trimmed lane in the leaders' colours scaled by the culture colour's
// alpha and the lane's alpha.
TEST_F(CultureLaneTest, TheSectionsLieOnTheTrimmedLaneInTheLeadersColours) {
    g_HUDColor->cultureConnectionColor = Color(1.0f, 1.0f, 1.0f, 0.5f);
    Lead(lane->IPlanetConnection::playerCultureInfoFromA, 2, 40.0f);
    Lead(lane->IPlanetConnection::playerCultureInfoFromB, 5, 20.0f);
    DrawPlanetConnection(lane.get(), 0.6f);

    // A: m = 0.1, pA = 0.3 / 0.9, pB = 0.2 / 0.9; B: m = 0.1, pB = (0.2 / 0.9 - 0.1) / 0.9,
    // pA = 0.3 / 0.81. The trimmed lane runs from -400 to 400 (800 long).
    const float pA = 0.3f / 0.81f;
    const float pB = (0.2f / 0.9f - 0.1f) / 0.9f;
    ASSERT_EQ(lines.strips.size(), 3u);
    const auto& fromA = lines.strips[0];
    const auto& fromB = lines.strips[1];
    const auto& middle = lines.strips[2];
    EXPECT_FALSE(fromA.isTransformed);
    EXPECT_NEAR(fromA.points.front().x, ScreenX(-400.0f), 1.0f);
    EXPECT_NEAR(fromA.points.back().x, ScreenX(-400.0f + pA * 800.0f), 1.0f);
    EXPECT_NEAR(fromB.points.front().x, ScreenX(400.0f - pB * 800.0f), 1.0f);
    EXPECT_NEAR(fromB.points.back().x, ScreenX(400.0f), 1.0f);
    EXPECT_NEAR(middle.points.front().x, ScreenX(-400.0f + pA * 800.0f), 1.0f);
    EXPECT_NEAR(middle.points.back().x, ScreenX(400.0f - pB * 800.0f), 1.0f);
    EXPECT_EQ(fromA.color, g_HUDColor->GetPlayerDisplayColor(2, 0.5f * 0.6f).ToARGB());
    EXPECT_EQ(fromB.color, g_HUDColor->GetPlayerDisplayColor(5, 0.5f * 0.6f).ToARGB());
    for (const auto& strip : lines.strips) EXPECT_FLOAT_EQ(strip.width, 3.0f);
}

TEST_F(CultureLaneTest, TheMiddleShowsOnlyWhereAHundredthOrMoreIsUncovered) {
    struct Case {
        const char* what;
        float pointsA, pointsB;
        std::vector<bool> fromAFromBMiddle;
    };
    // With the tactical grid off and the rings at r = 100 on a lane of 1000: m = 0.1 at each
    // end. The fractions below are those after trimming.
    const Case cases[] = {
        {"no culture: the middle alone", 0.0f, 0.0f, {false, false, true}},
        {"culture from B only", 0.0f, 30.0f, {false, true, true}},
        // 60 and 40 meet: after trimming they still sum to 1.
        {"the sections meet", 60.0f, 40.0f, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.Clear();
        auto& fromA = lane->IPlanetConnection::playerCultureInfoFromA;
        auto& fromB = lane->IPlanetConnection::playerCultureInfoFromB;
        fromA = IPlanetConnection::PlayerCultureInfoWithLeader();
        fromB = IPlanetConnection::PlayerCultureInfoWithLeader();
        if (c.pointsA > 0.0f) Lead(fromA, 1, c.pointsA);
        if (c.pointsB > 0.0f) Lead(fromB, 3, c.pointsB);
        DrawPlanetConnection(lane.get(), 1.0f);
        const Color leaderA = g_HUDColor->GetPlayerDisplayColor(1, g_HUDColor->cultureConnectionColor.a);
        const Color leaderB = g_HUDColor->GetPlayerDisplayColor(3, g_HUDColor->cultureConnectionColor.a);
        size_t next = 0;
        if (c.fromAFromBMiddle[0]) {
            ASSERT_GT(lines.strips.size(), next);
            EXPECT_EQ(lines.strips[next++].color, leaderA.ToARGB());
        }
        if (c.fromAFromBMiddle[1]) {
            ASSERT_GT(lines.strips.size(), next);
            EXPECT_EQ(lines.strips[next++].color, leaderB.ToARGB());
        }
        if (c.fromAFromBMiddle[2]) {
            ASSERT_GT(lines.strips.size(), next);
            // Without culture from A the middle starts on A's trimmed end.
            if (!c.fromAFromBMiddle[0]) {
                EXPECT_NEAR(lines.strips[next].points.front().x, ScreenX(-400.0f), 1.0f);
            }
            if (!c.fromAFromBMiddle[1]) {
                EXPECT_NEAR(lines.strips[next].points.back().x, ScreenX(400.0f), 1.0f);
            }
            ++next;
        }
        EXPECT_EQ(lines.strips.size(), next);
    }
}

// With a local player the ends it has explored decide: both give the explored lane's width,
// one the unexplored width, none no line; without culture it may see or lead, the lane is a
// plain line in the space of its length, with culture it leads, the sections on the screen.
TEST_F(CultureLaneTest, TheLocalPlayersExplorationChoosesTheLineAndItsWidth) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(1, 0);
    ASSERT_FALSE(game.GetGalaxy().m_SensorSystem.IsEverythingVisible());
    ASSERT_FALSE(game.GetGalaxy().m_SensorSystem.IsVisibleToLocalPlayer(&a));
    ASSERT_FALSE(game.GetGalaxy().m_SensorSystem.IsVisibleToLocalPlayer(&b));
    struct Case {
        const char* what;
        bool exploredA, exploredB;
        bool localLeads;
        size_t strips;
        bool onScreen;
        float width;
    };
    const Case cases[] = {
        {"neither end explored", false, false, true, 0, false, 0.0f},
        {"one end explored, nobody's culture seen", true, false, false, 1, false, 2.0f},
        {"the other end explored", false, true, false, 1, false, 2.0f},
        {"both explored", true, true, false, 1, false, 3.0f},
        {"one end explored, the local player's culture", true, false, true, 2, true, 2.0f},
        {"both explored, the local player's culture", true, true, true, 2, true, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (LanePlanet* body : {&a, &b}) {
            AllPlayerOrbitBodyInfo& infos = body->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
            infos.Resize(10);
            ASSERT_NE(infos.Get(0), nullptr);
            infos.Get(0)->isExplored = body == &a ? c.exploredA : c.exploredB;
        }
        auto& fromA = lane->IPlanetConnection::playerCultureInfoFromA;
        fromA = IPlanetConnection::PlayerCultureInfoWithLeader();
        if (c.localLeads) Lead(fromA, 0, 40.0f);
        lines.Clear();
        DrawPlanetConnection(lane.get(), 1.0f);
        ASSERT_EQ(lines.strips.size(), c.strips);
        for (const auto& strip : lines.strips) {
            EXPECT_EQ(strip.isTransformed, !c.onScreen);
            EXPECT_FLOAT_EQ(strip.width, c.width);
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
