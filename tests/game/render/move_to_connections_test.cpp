/*
 * Checks how connections between two orbit bodies are drawn: how far each end's culture reaches,
 * how the lane is split into coloured sections, how an end is shortened at a circle around its
 * body, and which connections are drawn at all. A test places bodies in front of camera 0, joins
 * them with a lane entity where needed, calls the drawing function and reads the recorded strips.
 * Expected positions go through the same camera projection, so strips are compared in screen
 * pixels. The fixture changes global state (camera, view queries, lane widths) before each test
 * and puts the camera basis, the queries and the widths back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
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

// The overlay rules as a test chooses them.
class FakeViewQueries : public IMoveToViewQueries {
public:
    bool GetCursorActionInfo(int, CursorTarget&) const override { return false; }
    // The entity is ignored, so both ends of a lane get the same answer. With the default of false
    // no ring is reported, and lane ends stay at the body centres.
    bool IsGravityWellRingShown(const Entity*, int) const override { return ringShown; }
    bool IsTacticalGridShown(const Entity*, int) const override { return gridShown; }
    float GetTargetPlaneHeight(const Entity*, int) const override { return 0.0f; }
    void GetTacticalGridRadii(const Entity*, float& hole, float& half) const override { hole = half = 0.0f; }
    bool IsSeenFromAfar(const Entity*) const override { return false; }
    bool ringShown = false;
    bool gridShown = false;
};

class ShownMesh : public IMesh {
public:
    bool IsMeshShown(int) const override { return shown; }
    bool shown = true;
};

// An orbit body (planet or star) whose mesh shows, with a move area and an exit radius.
class Body : public MotionTestEntity {
public:
    // Parts has to be static because it runs while the base is being constructed, before this
    // object's own members exist. The two radii differ so that the distance an end moves tells
    // which circle was used.
    Body(int id, bool isStar, Galaxy& galaxy) : MotionTestEntity(id, Parts(isStar)) {
        orbitBodyDefinition.moveAreaRadius = 200.0f;
        orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
        orbitBody = std::make_unique<TestOrbitBody>(this, &orbitBodyDefinition);
        SetGalaxy(&galaxy);
    }
    using Entity::GetIMeshPtr;
    // The using declaration above keeps the base's other overloads of this name visible, which
    // this override would otherwise hide.
    IMesh* GetIMeshPtr() override { return &mesh; }
    static MotionParts Parts(bool isStar) {
        MotionParts parts;
        parts.orbitBody = parts.render = true;
        parts.star = isStar;
        parts.planet = !isStar;
        return parts;
    }
    ShownMesh mesh;
};

// Camera 0 at the origin looking along +z, the lines recorded, fake overlay rules.
class MoveToConnectionsTest : public testing::Test {
protected:
    // The members are already constructed when this body runs, so the game and the queries exist
    // before the globals are touched.
    MoveToConnectionsTest() {
        GalaxyCamera& camera = g_CameraSystem.GetCamera(0);
        savedBasis = camera.GetBasis();
        camera.SetProjection(1.0f, 10.0f, 10000000.0f);
        Direct3D::Viewport viewport;
        viewport.Width = 1024;
        viewport.Height = 768;
        viewport.MaxZ = 1.0f;
        camera.SetViewport(viewport);
        camera.SetBasis(GalaxyBasis());
        // The call hands back the queries that were installed before, which the destructor needs
        // to reinstall them.
        previousQueries = SetViewQueries(&queries);
        savedWidths[0] = g_GameplayConstants->phaseLaneWidth;
        savedWidths[1] = g_GameplayConstants->unexploredPhaseLaneWidth;
        // Two different widths, so that a recorded strip's width shows which of the two constants
        // the drawing code took.
        g_GameplayConstants->phaseLaneWidth = 3.0f;
        g_GameplayConstants->unexploredPhaseLaneWidth = 2.0f;
    }
    // This body runs before the members are destroyed, so the global pointer stops referring to
    // the queries member while that member is still alive.
    ~MoveToConnectionsTest() override {
        SetViewQueries(previousQueries);
        g_CameraSystem.GetCamera(0).SetBasis(savedBasis);
        g_GameplayConstants->phaseLaneWidth = savedWidths[0];
        g_GameplayConstants->unexploredPhaseLaneWidth = savedWidths[1];
    }
    // A point that can't be projected fails the test here instead of passing a meaningless x on to
    // the comparison.
    float ScreenX(const GalaxyPosition& p) {
        Point point;
        EXPECT_TRUE(GetMainCamera().ProjectToScreen(p, point));
        return static_cast<float>(point.x);
    }
    // The lane keeps plain pointers to its ends, so the bodies have to outlive it. Tests declare
    // them first, which destroys them last.
    std::unique_ptr<MotionTestEntity> Lane(Entity* a, Entity* b) {
        MotionParts parts;
        parts.connection = true;
        auto lane = std::make_unique<MotionTestEntity>(99, parts);
        lane->IPlanetConnection::endA = a;
        lane->IPlanetConnection::endB = b;
        lane->SetGalaxy(&game.GetGalaxy());
        return lane;
    }

    HeadlessGame game;
    Prim2DLineRecord lines;
    FakeViewQueries queries;
    const IMoveToViewQueries* previousQueries = nullptr;
    GalaxyBasis savedBasis;
    float savedWidths[2] = {0.0f, 0.0f};
};

// An update spans 50 ticks counted from tick 1, and points become a fraction by dividing by 100.
// At tick 26, 25 / 50 of the way from 10 to 60 is 35 points, so 0.35. Tick 51 starts the next span
// and is back at 0.1.
TEST_F(MoveToConnectionsTest, CultureProgressMovesBetweenTwoUpdates) {
    IPlanetConnection::PlayerCultureInfo info;
    info.prevCulturePoints = 10.0f;
    info.culturePoints = 60.0f;
    struct Case {
        int tick;
        float progress;
    };
    const Case cases[] = {
        {1, 0.1f}, {51, 0.1f}, {101, 0.1f}, {50, 0.59f}, {26, 0.35f},
        {0, 0.09f},  // the signed remainder: -1 / 50 of the way
    };
    for (const Case& c : cases) EXPECT_NEAR(GetCultureProgress(info, c.tick), c.progress, 1e-6f) << c.tick;
}

TEST_F(MoveToConnectionsTest, CultureSectionsCoverTheLaneFromEachEnd) {
    const GalaxyPosition a = At(-500.0f, 0, 2000.0f);
    const GalaxyPosition b = At(500.0f, 0, 2000.0f);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // Maps a fraction of the lane, counted from a, to its screen x. The lane is at constant depth,
    // so fractions map evenly.
    auto along = [&](float t) { return ScreenX(At(-500.0f + 1000.0f * t, 0, 2000.0f)); };

    // No culture: only the middle, over the whole lane.
    DrawConnectionSections(a, b, 0.0f, 0.0f, red, blue, grey, 3.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_EQ(lines.strips[0].color, grey.ToARGB());
    EXPECT_NEAR(lines.strips[0].points[0].x, along(0.0f), 1.0f);
    EXPECT_NEAR(lines.strips[0].points[1].x, along(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(lines.strips[0].width, 3.0f);

    // The two sections meet: no middle.
    lines.Clear();
    // The second fraction counts from b: 0.7 from that end begins at 1 - 0.7 = 0.3, exactly where
    // a's section stops.
    DrawConnectionSections(a, b, 0.3f, 0.7f, red, blue, grey, 3.0f);
    ASSERT_EQ(lines.strips.size(), 2u);
    EXPECT_EQ(lines.strips[0].color, red.ToARGB());
    EXPECT_NEAR(lines.strips[0].points[1].x, along(0.3f), 1.0f);
    EXPECT_EQ(lines.strips[1].color, blue.ToARGB());
    EXPECT_NEAR(lines.strips[1].points[0].x, along(0.3f), 1.0f);

    // A gap between them is the middle.
    lines.Clear();
    DrawConnectionSections(a, b, 0.3f, 0.2f, red, blue, grey, 3.0f);
    ASSERT_EQ(lines.strips.size(), 3u);
    // The strips come in the order a's section, b's section, middle. The second one therefore
    // starts at 1 - 0.2 = 0.8, and the third fills 0.3 to 0.8.
    EXPECT_NEAR(lines.strips[1].points[0].x, along(0.8f), 1.0f);
    EXPECT_NEAR(lines.strips[2].points[0].x, along(0.3f), 1.0f);
    EXPECT_NEAR(lines.strips[2].points[1].x, along(0.8f), 1.0f);
}

TEST_F(MoveToConnectionsTest, AnEndIsPulledOutOfTheCircleShownAroundItsPlanet) {
    Body planet(1, false, game.GetGalaxy());
    planet.PlaceAt({0, 0, 2000.0f});
    const Vector3 direction{1.0f, 0, 0};
    struct Case {
        bool meshShown, ringShown, gridShown;
        float moved;
    };
    const Case cases[] = {
        {false, true, true, 0.0f},   // no mesh: unchanged
        {true, false, true, 0.0f},   // no ring: unchanged
        {true, true, false, 100.0f}, // the hyperspace exit circle
        {true, true, true, 200.0f},  // the move area with the grid
    };
    for (const Case& c : cases) {
        planet.mesh.shown = c.meshShown;
        queries.ringShown = c.ringShown;
        queries.gridShown = c.gridShown;
        // The position and both fractions are changed in place, so each case starts from fresh
        // values.
        GalaxyPosition end = At(0, 0, 2000.0f);
        float progress = 0.5f, other = 0.25f;
        TrimConnectionEndAtPlanet(&planet, progress, end, other, direction, 1000.0f);
        EXPECT_NEAR(At(0, 0, 2000.0f).GetVectorTo(end).x, c.moved, 1e-3f);
        if (c.moved == 0.0f) {
            EXPECT_FLOAT_EQ(progress, 0.5f);
            EXPECT_FLOAT_EQ(other, 0.25f);
        } else {
            // m = min(0.5, r / 1000): the fractions keep their place on the shortened lane.
            const float m = c.moved / 1000.0f;
            // With r = 100, m is 0.1: the near fraction goes from 0.5 to 0.4 / 0.9 = 0.444, and
            // the other from 0.25 to 0.25 / 0.9 = 0.278. The near one loses the cut piece first,
            // while the other is only rescaled to the shorter lane.
            EXPECT_NEAR(progress, (0.5f - m) / (1.0f - m), 1e-6f);
            EXPECT_NEAR(other, 0.25f / (1.0f - m), 1e-6f);
        }
    }
}

TEST_F(MoveToConnectionsTest, LanesBetweenTwoStarsAreNeverDrawnOthersShowTheirCulture) {
    Body starA(1, true, game.GetGalaxy()), starB(2, true, game.GetGalaxy());
    Body planetA(3, false, game.GetGalaxy()), planetB(4, false, game.GetGalaxy());
    // Stars and planets share the same two places, so only the kind of body can explain the
    // different results.
    for (Body* body : {&starA, &planetA}) body->PlaceAt({-500.0f, 0, 2000.0f});
    for (Body* body : {&starB, &planetB}) body->PlaceAt({500.0f, 0, 2000.0f});

    auto stars = Lane(&starA, &starB);
    DrawPlanetConnection(stars.get(), 1.0f);
    EXPECT_TRUE(lines.strips.empty());

    // No players: everything is visible and explored; player 2 leads from A with 40 points.
    auto planets = Lane(&planetA, &planetB);
    auto& fromA = planets->IPlanetConnection::playerCultureInfoFromA;
    fromA.leaderIndex = 2;
    fromA.entries[2].culturePoints = 40.0f;
    // Equal previous and current points make the progress 0.4 at whatever tick the game stands.
    fromA.entries[2].prevCulturePoints = 40.0f;
    DrawPlanetConnection(planets.get(), 1.0f);
    ASSERT_EQ(lines.strips.size(), 2u);  // A's section and the middle
    EXPECT_FLOAT_EQ(lines.strips[0].width, 3.0f);
    // 0.4 of the 1000 units from x = -500 is x = -100, where A's section ends and the middle
    // begins.
    EXPECT_NEAR(lines.strips[0].points[1].x, ScreenX(At(-100.0f, 0, 2000.0f)), 1.0f);
    EXPECT_NEAR(lines.strips[1].points[0].x, ScreenX(At(-100.0f, 0, 2000.0f)), 1.0f);
}

// A body the selection takes.
class SelectableBody : public Body, public IUserInterface {
public:
    using Body::Body;
    using Entity::GetIUserInterfacePtr;
    IUserInterface* GetIUserInterfacePtr() override { return this; }
    bool CanBeSelected(const Entity*) const override { return true; }
};

// A wormhole shows, with one of its ends selected, once the active player has travelled it.
TEST_F(MoveToConnectionsTest, AWormholeShowsOnceTheActivePlayerHasTravelledIt) {
    game.AddPlayerDefinition();
    game.LoadRegistry();
    game.CreateNormalPlayers(1, 0);
    SelectableBody a(3, false, game.GetGalaxy());
    Body b(4, false, game.GetGalaxy());
    a.PlaceAt({-500.0f, 0, 2000.0f});
    b.PlaceAt({500.0f, 0, 2000.0f});
    auto wormhole = Lane(&a, &b);
    wormhole->IPlanetConnection::type = PlanetConnectionType::Wormhole;
    PlayerEntities& travelled = game.NormalPlayer(0).GetEntities();
    // Guards the setup: the empty result below is meant to come from the wormhole's own rule,
    // under a galaxy that isn't wholly visible.
    ASSERT_FALSE(game.GetGalaxy().m_SensorSystem.IsEverythingVisible());

    DrawPlanetConnection(wormhole.get(), 1.0f);  // no end selected
    // The selection forgets the body (and the list its record) whatever the test's outcome.
    struct Forget {
        Entity* body;
        PlayerEntities& travelled;
        ~Forget() {
            g_Selection.SelectOnly(nullptr);
            g_Selection.OnEntityRemoved(body);
            travelled.travelledWormHoleConnections.Clear();
        }
    } forget{&a, travelled};
    g_Selection.SelectOnly(&a);
    // Without a real selection the next draw would only repeat the case above and prove nothing
    // about travelling.
    ASSERT_TRUE(g_Selection.IsSelected(&a));
    DrawPlanetConnection(wormhole.get(), 1.0f);  // not travelled
    EXPECT_FALSE(travelled.HasTravelledWormHoleConnection(wormhole.get()));
    // Covers both draws so far, since the record isn't cleared between them.
    EXPECT_TRUE(lines.strips.empty());

    travelled.travelledWormHoleConnections.PushBack(wormhole.get());
    EXPECT_TRUE(travelled.HasTravelledWormHoleConnection(wormhole.get()));
    EXPECT_FALSE(travelled.HasTravelledWormHoleConnection(&a));  // no connection
    DrawPlanetConnection(wormhole.get(), 1.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    // The 2.0 is the fixture's unexplored lane width, not the 3.0 that the planet lane above was
    // drawn with.
    EXPECT_FLOAT_EQ(lines.strips[0].width, 2.0f);
}

}  // namespace
}  // namespace Zorv::Testing
