// What the scene asks of a star: its far view (the fade of its far icons, their pseudo camera
// space places, the far-star clouds and its own far icon, the planets' far icons), the
// skybox it holds, the shadow light, random surface points and its debug lines, and the buff
// attach points its mesh gives the type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/session/game.h"
#include "game/galaxy/galaxy.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/types/planets/planet.h"
#include "game/entity/types/planets/star.h"
#include "game/entity/types/planets/star_def.h"
#include "game/render/far_star_system.h"
#include "game/render/main_view_overlay_def.h"
#include "game/render/skybox_renderer.h"
#include "support/debug_lines.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::Prim3DRecord;
using Testing::ReportRecorder;

constexpr float kMeshRadius = 100.0f;
// The smallest far radius a star uses, whatever its planets' extents. Ten times it, 15,000,000, is
// the mesh range the tests below measure against.
constexpr float kFarRadius = 1500000.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Gives the tests a star type, a planet type and a fake scene whose camera, frame stamp and
// projection they set by hand. Distances and screen records count only for the frame they were
// made in, so tests move the camera through PlaceCamera and call PutOnScreen afterwards.
class StarFarView : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        MeshSystem::MockInfo info;
        info.boundingRadius = kMeshRadius;
        {
            ReportRecorder quiet;  // the mock mode's log line
            // The mock has to be in place before LoadRegistry, which already makes a star of the
            // type and looks at its mesh.
            g_MeshSystem->SetMock(info);
        }
        game.AddSampleDefinition("StarYellow", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
        // Where a list is emptied, its count and its entries are replaced together, so the reader
        // stays in step with the rest of the text.
        game.AddSampleDefinition(
            "PlanetTerran", "Planet.entity",
            {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
             {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
             {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
             {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus \"PlanetBonusCrystalCaves\"",
              "possibleRandomPlanetBonusesCount 0"}});
        game.LoadRegistry();
        scene.enabledCameras = {0};
        // With the smallest far radius the fade runs from 7,500,000 to 15,000,000, and alpha is
        // (fraction - 0.5) / 0.5.
        g_MainViewOverlaySystemDef.farStarCloudFadeInBeginPerc = 0.5f;
        g_MainViewOverlaySystemDef.farStarCloudFadeInEndPerc = 1.0f;
        g_MainViewOverlaySystemDef.iconSizes.planet = Size{20, 10};
        // With the smallest far radius of 1,500,000, stars stand 1500 from the camera and planets'
        // anchors 15000.
        farStars().archiveInfo.starPseudoCameraSpaceMultiplier = 0.001f;
        farStars().archiveInfo.planetPseudoCameraSpaceMultiplier = 0.01f;
        farStars().archiveInfo.starIconWidth = 40.0f;
    }
    void TearDown() override {
        g_MeshSystem->ClearMock();
        // The overlay definition and the far star system are shared state, so both go back to
        // their constructed values; otherwise sizes, multipliers and cloud points could carry over
        // into the next test.
        g_MainViewOverlaySystemDef = MainViewOverlaySystemDef();
        farStars() = FarStarSystem();
    }
    static FarStarSystem& farStars() { return TheGame()->farStarSystem; }

    // A star in sector (1, 0, 0) and the camera the distance straight above it on z.
    Star* MakeStar(float cameraDistance) {
        auto* star = static_cast<Star*>(game.Create("StarYellow"));
        // A sector other than 0 with an offset inside it shows up any calculation that forgets the
        // star's own position.
        star->basis.Pos.SectorIndexX = 1;
        star->basis.Pos.SectorPosition = Vector3(500.0f, 0.0f, 0.0f);
        PlaceCamera(star, cameraDistance);
        return star;
    }
    void PlaceCamera(Star* star, float distance) {
        // The stamp moves first, so the distance recorded at the end belongs to the new frame. The
        // same step makes an earlier screen record stale.
        ++scene.frameStamp;
        // A fresh basis drops any earlier placement. With the camera on the star's positive z
        // side, the star lies along negative z from it, which is why the expected far places below
        // have a negative z.
        scene.camera = GalaxyBasis();
        scene.camera.Pos = GalaxyPosition(star->basis.Pos, Vector3(0.0f, 0.0f, distance));
        star->SetDistanceToCamera(0, distance);
    }
    // The star's screen record of this frame: on screen with the size.
    void PutOnScreen(Star* star, int size) {
        RenderVisibility& record = star->IRender::GetVisibility(0);
        // The record counts only while its stamp equals the scene's. A later PlaceCamera therefore
        // takes the star off screen again until this is called once more.
        record.screenStamp = scene.frameStamp;
        record.isOnScreen = true;
        record.screenSize = size;
    }

    Testing::FakeRenderScene scene;
};

TEST_F(StarFarView, TheFarIconsFadeInBetweenTheOverlaysFractionsOfTheMeshRange) {
    Star* star = MakeStar(0.0f);
    // Stays at the smallest far radius for all cases, also for the one with larger planet extents.
    const float range = 10.0f * kFarRadius;
    struct Case {
        float planetExtents;
        float fractionOfRange;
        float alpha;
    };
    // begin 0.5, end 1.0 of 10 × max(1.5e6, planetExtentsRadius).
    const Case cases[] = {{-1.0f, 0.25f, 0.0f}, {-1.0f, 0.5f, 0.0f},  {-1.0f, 0.75f, 0.5f},    {-1.0f, 0.9f, 0.8f},
                          {-1.0f, 1.0f, 1.0f},  {-1.0f, 3.0f, 1.0f},  {3000000.0f, 1.5f, 0.5f}};
    // At 0.9 of the range alpha is (0.9 - 0.5) / 0.5 = 0.8, and beyond the end it stays at 1. In
    // the last case extents of 3,000,000 double the range to 30,000,000, so a camera at 22,500,000
    // stands at 0.75 of it and gets 0.5. Extents of -1 lose to the minimum of 1,500,000.
    for (const Case& c : cases) {
        star->planetExtentsRadius = c.planetExtents;
        PlaceCamera(star, c.fractionOfRange * range);
        EXPECT_NEAR(star->GetFarIconAlpha(0), c.alpha, 1e-5f) << c.planetExtents << " " << c.fractionOfRange;
    }
    // Without a distance of this frame the icons are not shown at all.
    ++scene.frameStamp;
    EXPECT_EQ(star->GetFarIconAlpha(0), 0.0f);
}

// A fresh star starts out not near: inside the band of 10 around ten times the far radius it
// keeps that answer; only below the band does it turn near, only above it far again, and a
// frame without a measurement answers not beyond.
TEST_F(StarFarView, AFreshStarIsBeyondItsMeshRangeUntilTheCameraComesBelowTheBand) {
    Star* star = MakeStar(10.0f * kFarRadius - 5.0f);
    const float range = 10.0f * kFarRadius;
    // The order of the steps matters, because the star remembers its last answer. At range - 5 it
    // is still beyond, but at range - 3, after having turned near, it is not. Exactly 10 off on
    // either side keeps the old answer; 11 off changes it. Floats of this size are whole numbers
    // apart, so these small differences are kept exactly.
    const struct {
        float distance;
        bool beyond;
    } steps[] = {{range - 5.0f, true},  {range - 10.0f, true}, {range - 11.0f, false},
                 {range + 10.0f, false}, {range - 3.0f, false}, {range + 11.0f, true}};
    for (const auto& step : steps) {
        PlaceCamera(star, step.distance);
        EXPECT_EQ(star->IsBeyondMeshRange(0), step.beyond) << step.distance - range;
    }
    ++scene.frameStamp;
    // The last measured answer was beyond, so this shows that a missing distance overrides the
    // remembered state.
    EXPECT_FALSE(star->IsBeyondMeshRange(0)) << "no distance of this frame";
}

TEST_F(StarFarView, PlacesLieRelativeToAPointTheFarRadiusTimesTheMultiplierTowardsTheCamera) {
    Star* star = MakeStar(20000000.0f);
    struct Case {
        Vector3 offsetFromStar;
        float multiplier;
        float planetExtents;
        Vector3 expected;
    };
    // The result is an offset from the camera. The anchor lies in the star's direction at the far
    // radius times the multiplier, 1,500,000 * 0.001 = 1500, and the point's offset from the star
    // is added unscaled, as (10, 20, 0) shows. The camera's real distance does not matter. Extents
    // of 2,000,000 exceed the minimum and give 2,000,000 * 0.01 = 20000.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.001f, -1.0f, {0.0f, 0.0f, -1500.0f}},
        {{10.0f, 20.0f, 0.0f}, 0.001f, -1.0f, {10.0f, 20.0f, -1500.0f}},
        {{0.0f, 0.0f, 0.0f}, 0.01f, 2000000.0f, {0.0f, 0.0f, -20000.0f}},
        // Across a sector boundary the difference still comes out exact.
        {{99600.0f, 0.0f, 0.0f}, 0.001f, -1.0f, {99600.0f, 0.0f, -1500.0f}},
    };
    for (const Case& c : cases) {
        star->planetExtentsRadius = c.planetExtents;
        const Vector3 p = star->GetPseudoCameraSpaceOffset(0, GalaxyPosition(star->basis.Pos, c.offsetFromStar), c.multiplier);
        ExpectNear(p, c.expected, 0.01f, "pseudo camera space");
    }
    // The camera off to the side: the anchor follows its direction.
    scene.camera.Pos = GalaxyPosition(star->basis.Pos, Vector3(3.0e7f, 0.0f, 0.0f));
    star->planetExtentsRadius = -1.0f;
    // The camera is now 30,000,000 away instead of 20,000,000, and the anchor is still 1500 from
    // it.
    ExpectNear(star->GetPseudoCameraSpaceOffset(0, star->basis.Pos, 0.001f), Vector3(-1500.0f, 0.0f, 0.0f), 0.01f,
               "side camera");
}

TEST_F(StarFarView, TheCloudsDrawOneBatchEachWithTheSkyboxTexturesAndPointsTurnedByTheStar) {
    Star* star = MakeStar(0.75f * 10.0f * kFarRadius);  // alpha 0.5
    // MakeStar has already moved the frame stamp, so the record made here belongs to the frame
    // that is drawn.
    PutOnScreen(star, 12);
    star->basis.Rot.SetRotationZ(1.5707964f);
    ASSERT_NE(star->GetSkyboxProperties(), nullptr);
    SkyboxProperties& properties = *const_cast<SkyboxProperties*>(star->GetSkyboxProperties());
    // Only the addresses matter: they are three distinct values that the recorded batches are
    // compared with, and no real texture stands behind them.
    int textureStandIns[3];
    for (int c = 0; c < 3; ++c) properties.farStarIconCloudTextures[c] = reinterpret_cast<FileTexture*>(&textureStandIns[c]);
    // One, two and no points: the sets differ in size, so a batch drawn from the wrong set is
    // noticed.
    farStars().pointSets[0].Add({Vector3(1.0f, 0.0f, 0.0f), 8.0f});
    farStars().pointSets[1].Add({Vector3(0.0f, 0.0f, 1.0f), 4.0f});
    farStars().pointSets[1].Add({Vector3(0.0f, 2.0f, 0.0f), 6.0f});

    Prim3DRecord record;
    ReportRecorder reports;
    star->RenderFarStarIconClouds(0);
    EXPECT_TRUE(reports.IsEmpty());
    // The third cloud has no points but still gets its batch, started with its texture and
    // stopped.
    ASSERT_EQ(record.batches.size(), 3u);
    const size_t counts[3] = {1, 2, 0};
    for (int c = 0; c < 3; ++c) {
        const Prim3DRecord::Batch& batch = record.batches[static_cast<size_t>(c)];
        EXPECT_EQ(batch.type, Primative::RECTANGLE);
        EXPECT_EQ(batch.texture, reinterpret_cast<Texture*>(properties.farStarIconCloudTextures[c])) << c;
        EXPECT_TRUE(batch.stopped);
        EXPECT_EQ(batch.rectangles.size(), counts[c]) << c;
    }
    // The first point, (1, 0, 0) turned a quarter about z, drawn 8 wide at the star's
    // pseudo camera space place moved by it, white at half alpha, facing the camera.
    const Vector3 turned = Vector3(1.0f, 0.0f, 0.0f) * star->basis.Rot;
    // Only the quarter turn matters here, not its sense, hence the absolute value. The expected
    // centre uses the same rotation as the star.
    EXPECT_NEAR(std::abs(turned.y), 1.0f, 1e-5f);
    // The turned point is added to the star's far place at its full length; the multiplier scales
    // the anchor only.
    const Vector3 centre = Vector3(0.0f, 0.0f, -1500.0f) + turned;
    const Prim3D::Quad& quad = record.batches[0].rectangles[0];
    // The point's size of 8 is the full width, so the corners lie 4 either side of the centre.
    ExpectNear(quad.corners[0], centre + Vector3(-4.0f, 4.0f, 0.0f), 0.01f, "top left");
    ExpectNear(quad.corners[2], centre + Vector3(4.0f, -4.0f, 0.0f), 0.01f, "bottom right");
    EXPECT_EQ(quad.topColor.r, 1.0f);
    EXPECT_EQ(quad.topColor.g, 1.0f);
    EXPECT_EQ(quad.topColor.b, 1.0f);
    EXPECT_NEAR(quad.topColor.a, 0.5f, 1e-5f);
    EXPECT_NEAR(quad.bottomColor.a, 0.5f, 1e-5f);
    const Prim3D::Quad& second = record.batches[1].rectangles[1];
    // The second point of this cloud has size 6, so its corners lie 3 from its centre.
    ExpectNear(second.corners[0], Vector3(0.0f, 0.0f, -1500.0f) + Vector3(0.0f, 2.0f, 0.0f) * star->basis.Rot +
                                      Vector3(-3.0f, 3.0f, 0.0f), 0.01f, "second cloud");

    // Skybox properties that were not found: nothing is drawn.
    star->skyboxMeshNameForProperties = u"Skybox_Missing";
    {
        ReportRecorder warning;
        // The properties are looked up by name only in LoadSkybox, so changing the name has no
        // effect until this call.
        star->LoadSkybox();
        EXPECT_EQ(warning.Logs(), std::vector<std::u16string>{u"Warning: No skybox properties found for Skybox_Missing.\n"});
    }
    EXPECT_EQ(star->GetSkyboxProperties(), nullptr);
    record.batches.clear();
    star->RenderFarStarIconClouds(0);
    // Without properties not even the three empty batches are started.
    EXPECT_TRUE(record.batches.empty());
}

TEST_F(StarFarView, InFarViewTheIconStandsAtTheFarPlaceAndThePreparationDrawsCloudsAndTheIconTexture) {
    // Twice the mesh range lies well above the band, so the star is in far view and its fade has
    // reached 1.
    Star* star = MakeStar(2.0f * 10.0f * kFarRadius);
    PutOnScreen(star, 12);
    farStars().pointSets[2].Add({Vector3(0.0f, 1.0f, 0.0f), 2.0f});
    ASSERT_TRUE(star->IsBeyondMeshRange(0));
    // The fake scene answers this point for a projection, which lets the test tell the projected
    // place from the (5, 5) handed to AddIconToCamera.
    scene.projectedPoint = Point{300, 200};
    scene.projectedPositions.clear();
    // The overlay layout's sizes: the whole system's icon from afar, the star's own near it.
    const MainViewOverlaySystemDef::IconSizes savedSizes = g_MainViewOverlaySystemDef.iconSizes;
    g_MainViewOverlaySystemDef.iconSizes.solarSystem = Size{64, 48};
    g_MainViewOverlaySystemDef.iconSizes.star = Size{40, 30};
    star->AddIconToCamera(0, Point{5, 5}, 0.25f);
    ASSERT_EQ(scene.icons.size(), 1u);
    EXPECT_EQ(scene.icons[0].entity, star);
    // Centred on the projection of the star's own pseudo camera space place.
    const Size far = ScaleSizeByUIScale(Size{64, 48});
    EXPECT_EQ(scene.icons[0].area.left, 300 - far.width / 2);
    EXPECT_EQ(scene.icons[0].area.top, 200 - far.height / 2);
    EXPECT_EQ(scene.icons[0].area.right - scene.icons[0].area.left, far.width);
    ASSERT_EQ(scene.projectedPositions.size(), 1u);
    // The scene gets a galaxy position, so the camera's own position is taken off again to compare
    // it with the far place.
    ExpectNear(scene.camera.Pos.GetVectorTo(scene.projectedPositions[0]), Vector3(0.0f, 0.0f, -1500.0f), 0.01f,
               "projected far place");

    Prim3DRecord record;
    star->PrepareIcon(0);
    // The three clouds come first, then the star's icon, so the icon is drawn after the points.
    ASSERT_EQ(record.batches.size(), 4u);
    EXPECT_EQ(record.batches[2].rectangles.size(), 1u);
    const Prim3DRecord::Batch& icon = record.batches[3];
    EXPECT_EQ(icon.texture, reinterpret_cast<Texture*>(star->GetIconTexture()));
    EXPECT_NE(icon.texture, nullptr);
    ASSERT_EQ(icon.rectangles.size(), 1u);
    // Half of starIconWidth, 40, on either side of the far place. This size is separate from the
    // overlay's 64 by 48 icon above.
    ExpectNear(icon.rectangles[0].corners[0], Vector3(-20.0f, 20.0f, -1500.0f), 0.01f, "star icon");
    EXPECT_EQ(icon.rectangles[0].topColor.a, 1.0f);

    // Near the star: the icon at the given place and no far drawing.
    PlaceCamera(star, 1000.0f);
    scene.icons.clear();
    record.batches.clear();
    star->AddIconToCamera(0, Point{5, 5}, 0.25f);
    ASSERT_EQ(scene.icons.size(), 1u);
    const Size near = ScaleSizeByUIScale(Size{40, 30});
    // The given point is used this time: at a UI scale of 1 the left edge is 5 - 20 = -15, and no
    // projection takes part.
    EXPECT_EQ(scene.icons[0].area.left, 5 - near.width / 2);
    EXPECT_EQ(scene.icons[0].area.bottom - scene.icons[0].area.top, near.height);
    g_MainViewOverlaySystemDef.iconSizes = savedSizes;
    star->PrepareIcon(0);
    EXPECT_TRUE(record.batches.empty());
}

TEST_F(StarFarView, APlanetsFarIconGoesToTheCameraAtItsPseudoCameraSpacePlace) {
    // At 0.75 of the range the fade is 0.5, a value that the icon can only get from the star.
    Star* star = MakeStar(0.75f * 10.0f * kFarRadius);
    auto* planet = static_cast<Planet*>(game.Create("PlanetTerran"));
    ASSERT_NE(planet, nullptr);
    planet->basis.Pos = GalaxyPosition(star->basis.Pos, Vector3(3000.0f, 0.0f, 0.0f));
    scene.projectedPoint = Point{400, 300};

    // The star is not on screen: nothing.
    star->AddPlanetFarIcon(0, planet);
    EXPECT_TRUE(scene.icons.empty());

    PutOnScreen(star, 12);
    // Cleared so that the single projection counted below belongs to the second call.
    scene.projectedPositions.clear();
    star->AddPlanetFarIcon(0, planet);
    ASSERT_EQ(scene.icons.size(), 1u);
    const Testing::FakeRenderScene::Icon& icon = scene.icons[0];
    EXPECT_EQ(icon.entity, planet);
    const Rectangle expected = MakeCenteredIconRect(Point{400, 300}, Size{20, 10});
    EXPECT_EQ(icon.area.left, expected.left);
    EXPECT_EQ(icon.area.right, expected.right);
    EXPECT_EQ(icon.area.top, expected.top);
    EXPECT_EQ(icon.value, 12.0f);                 // the star's screen size
    EXPECT_NEAR(icon.iconValue, 0.5f, 1e-5f);     // the far icons' fade
    ASSERT_EQ(scene.projectedPositions.size(), 1u);
    // planetPseudoCameraSpaceMultiplier 0.01: the anchor 15000 towards the camera.
    ExpectNear(scene.camera.Pos.GetVectorTo(scene.projectedPositions[0]), Vector3(3000.0f, 0.0f, -15000.0f), 0.01f,
               "planet far place");

    // A place that does not project adds no icon.
    scene.pointsProject = false;
    // The star is still on screen, so only the failed projection can keep the icon out. The list
    // was not cleared, hence the count stays at 1.
    star->AddPlanetFarIcon(0, planet);
    EXPECT_EQ(scene.icons.size(), 1u);
}

TEST_F(StarFarView, TheShadowLightStandsThirtyDegreesOffTheStarAlongItsUpRow) {
    Star* star = MakeStar(1000.0f);
    // After a quarter turn the star's up row no longer points along the world's y axis, so a light
    // placed along the world's up would miss.
    star->basis.Rot.SetRotationZ(1.5707964f);
    const Vector3 up = star->basis.Rot.GetRow(1);
    struct Case {
        Vector3 viewerOffset;
        float distance;
    };
    const Case cases[] = {{{0.0f, 0.0f, 1000.0f}, 1000.0f}, {{3000.0f, 4000.0f, 0.0f}, 5000.0f}, {{0.0f, 0.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        const GalaxyPosition light = star->GetShadowLightPosition(GalaxyPosition(star->basis.Pos, c.viewerOffset));
        // The tangent of 30 degrees is about 0.577, so a viewer 1000 away puts the light about 577
        // from the star, and one 5000 away (3000, 4000, 0) about 2887. A viewer at the star itself
        // gets the star's own position, with no direction to normalize.
        ExpectNear(star->basis.Pos.GetVectorTo(light), up * (c.distance * std::tan(0.5235988f)), 0.01f, "light");
    }
}

TEST_F(StarFarView, ASurfacePointTakesTwoSimulationDrawsAndLiesOnTheMeshOrAtTheCentre) {
    Star* star = MakeStar(1000.0f);
    RandomStream& simulation = g_Core->GetRandomStream(0);
    const RandomStream second = g_Core->GetRandomStream(1);
    // A copy moved on by two draws. Comparing whole streams proves the exact number of draws, not
    // merely that some were made. The simulation variable is a reference and moves with the real
    // stream, while second is a copy taken beforehand.
    RandomStream expected = simulation;
    expected.GetRandomFloat();
    expected.GetRandomFloat();
    // The length of 5 is on purpose: the result has the length 100, so only the direction counts.
    const Vector3 direction(0.0f, 0.0f, 5.0f);
    const GalaxyPositionOffset offset = star->GetRandomSurfaceOffset(direction, 0.3f);
    EXPECT_TRUE(simulation == expected);
    EXPECT_TRUE(g_Core->GetRandomStream(1) == second);
    EXPECT_EQ(offset.Space, 1);
    // The mock mesh has no triangles: the ray misses and the bounding radius is the length.
    EXPECT_NEAR(offset.Offset.GetLength(), kMeshRadius, 1e-3f);
    // cos(0.45) is about 0.90, so the point lies within some 26 degrees of the wanted direction,
    // which leaves room above the variance of 0.3.
    EXPECT_GT(offset.Offset.z / kMeshRadius, std::cos(0.3f * 1.5f));

    // A star without a mesh answers the zero offset after the same two draws.
    g_MeshSystem->ClearMock();
    Star* bare = nullptr;
    {
        ReportRecorder missing;  // the mesh that does not load
        bare = static_cast<Star*>(game.Create("StarYellow"));
    }
    ASSERT_EQ(bare->GetMesh(), nullptr);
    // Taken anew from the current state, because creating the star and the first call have both
    // come in between. The two draws happen whether or not there is a mesh, so a mesh that fails
    // to load does not shift the simulation stream.
    expected = simulation;
    expected.GetRandomFloat();
    expected.GetRandomFloat();
    const GalaxyPositionOffset none = bare->GetRandomSurfaceOffset(direction, 0.3f);
    EXPECT_TRUE(simulation == expected);
    EXPECT_EQ(none.Offset.GetLength(), 0.0f);

    ReportRecorder reports;
    star->GetRandomSurfaceOffset(direction, 1.5707964f);
    // The limit is exclusive: a variance of half pi itself already raises the assert.
    EXPECT_EQ(reports.CountAsserts(u"angleVarianceInRadians < MathConst::HalfPi()"), 1);
}

TEST_F(StarFarView, TheDebugLinesNameTheSkyboxMeshAndTheCloudTextures) {
    Star* star = MakeStar(1000.0f);
    // All entries get the names, so it does not matter which of them LoadSkybox finds for the
    // star.
    for (SkyboxProperties& properties : g_SkyboxRenderer.m_propertiesVector) {
        properties.farStarIconCloudTextureNames[0] = u"FarStars0";
        properties.farStarIconCloudTextureNames[1] = u"FarStars1";
        properties.farStarIconCloudTextureNames[2] = u"";
    }
    // The mesh and the properties are looked up by separate names. They differ here, so the first
    // line must show the mesh's name and not that of the properties.
    star->skyboxMeshName = u"Skybox_Yellow1";
    star->skyboxMeshNameForProperties = u"Skybox_Yellow0";
    star->LoadSkybox();
    DebugTextRender::StringInfoVector lines;
    star->AddDebugText(lines);
    // The third texture name is empty but still gets its line, so the text has one line for each
    // cloud.
    EXPECT_EQ(Testing::LineTexts(lines),
              (std::vector<std::u16string>{u"Skybox Mesh: Skybox_Yellow1", u"Skybox FarStarIconCloudName: FarStars0",
                                           u"Skybox FarStarIconCloudName: FarStars1",
                                           u"Skybox FarStarIconCloudName: "}));
    // Both names empty: no mesh, no properties, the one line.
    star->skyboxMeshName = u"";
    star->skyboxMeshNameForProperties = u"";
    star->LoadSkybox();
    EXPECT_EQ(star->GetSkyboxMesh(), nullptr);
    DebugTextRender::StringInfoVector none;
    star->AddDebugText(none);
    EXPECT_EQ(Testing::LineTexts(none), std::vector<std::u16string>{u"No Skybox Properties Found."});
}

TEST_F(StarFarView, TheSkyboxIsChosenFromTheSecondStreamAndLoadedAgainAfterASave) {
    RandomStream& simulation = g_Core->GetRandomStream(0);
    // Both streams are noted before the star exists. Creating it takes one draw from the second
    // stream and none from the simulation's.
    const RandomStream simulationBefore = simulation;
    RandomStream secondExpected = g_Core->GetRandomStream(1);
    secondExpected.GetRandomFloat();
    Star* star = MakeStar(1000.0f);
    EXPECT_TRUE(simulation == simulationBefore);
    EXPECT_TRUE(g_Core->GetRandomStream(1) == secondExpected);
    // Settings off for both lists: one simulation draw, no mesh, the deep-space properties.
    g_Settings->SetBool(103, false);
    g_Settings->SetBool(104, false);
    RandomStream simulationExpected = simulation;
    simulationExpected.GetRandomFloat();
    // With true the choice draws from the simulation stream, unlike the choice made on creation.
    star->ChooseSkybox(true);
    star->LoadSkybox();
    // The draw is made even though no list is left to choose from, so these settings do not change
    // how far the stream moves.
    EXPECT_TRUE(simulation == simulationExpected);
    EXPECT_EQ(star->GetSkyboxMesh(), nullptr);
    ASSERT_NE(star->GetSkyboxProperties(), nullptr);
    EXPECT_EQ(std::u16string(star->GetSkyboxProperties()->meshName.CStr()), u"Skybox_DeepSpace0");

    // LoadSkybox is not called after these changes, so the star itself still has no mesh. A mesh
    // on the third star can therefore only come from the names it was given, loaded after reading.
    star->skyboxMeshName = u"Skybox_Yellow1";
    star->skyboxMeshNameForProperties = u"Skybox_Yellow0";
    Star* second = static_cast<Star*>(game.Create("StarYellow"));
    Star* third = static_cast<Star*>(game.Create("StarYellow"));
    EXPECT_TRUE(game.RecordRoundTrips(*star, *second, *third));
    EXPECT_EQ(std::u16string(third->skyboxMeshName.CStr()), u"Skybox_Yellow1");
    EXPECT_NE(third->GetSkyboxMesh(), nullptr);
    ASSERT_NE(third->GetSkyboxProperties(), nullptr);
    EXPECT_EQ(std::u16string(third->GetSkyboxProperties()->meshName.CStr()), u"Skybox_Yellow0");
}

TEST_F(StarFarView, ASkyboxSettingChangeChoosesEveryStarsSkyboxAgainFromTheSecondStream) {
    StarSystem stars(&game.GetGalaxy());
    // Until this call a setting change does not reach the stars through this StarSystem.
    stars.RegisterSettingsCallback();
    Star* first = MakeStar(1000.0f);
    Star* second = MakeStar(1000.0f);
    // Copied after both stars exist, so the comparison below covers just the choice made by the
    // setting change.
    const RandomStream simulation = g_Core->GetRandomStream(0);
    // Only the deep-space list is left: one candidate for each star.
    g_Settings->SetBool(103, false);
    // The callback runs inside SetBool, so the new skybox is there at once, with mesh and
    // properties loaded. With one candidate the result does not depend on the draw.
    for (Star* star : {first, second}) {
        EXPECT_EQ(std::u16string(star->skyboxMeshName.CStr()), u"Skybox_DeepSpace0");
        EXPECT_NE(star->GetSkyboxMesh(), nullptr);
        ASSERT_NE(star->GetSkyboxProperties(), nullptr);
        EXPECT_EQ(std::u16string(star->GetSkyboxProperties()->meshName.CStr()), u"Skybox_DeepSpace0");
    }
    EXPECT_TRUE(g_Core->GetRandomStream(0) == simulation);
    // Another setting changes nothing; once unregistered no change reaches the stars.
    first->skyboxMeshName = u"Skybox_Yellow0";
    g_Settings->SetBool(105, !g_Settings->GetBool(105));
    EXPECT_EQ(std::u16string(first->skyboxMeshName.CStr()), u"Skybox_Yellow0");
    stars.UnregisterSettingsCallback();
    // The same setting that made both stars choose again above now leaves the marker alone, so the
    // difference lies in the callback being gone.
    g_Settings->SetBool(103, true);
    EXPECT_EQ(std::u16string(first->skyboxMeshName.CStr()), u"Skybox_Yellow0");
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// Has its own fixture because the mesh's point names must be set before LoadRegistry, which the
// SetUp of StarFarView already calls.
class StarAttachPoints : public Testing::HeadlessGameTest {
protected:
    void TearDown() override { g_MeshSystem->ClearMock(); }
};

TEST_F(StarAttachPoints, TheTypesFirstStarFindsTheBuffAttachPointsOnItsMesh) {
    MeshSystem::MockInfo info;
    info.boundingRadius = kMeshRadius;
    // A point is recorded by its place in this list, here 0 to 4. The double Center checks that
    // all matches are kept, and the lower-case one that case counts.
    for (const Char* name : {u"Above", u"Center", u"Center", u"Ability-1", u"center"}) info.pointNames.Add(FixedString<256>(name));
    {
        ReportRecorder quiet;  // the mock mode's log line
        g_MeshSystem->SetMock(info);
    }
    game.AddSampleDefinition("StarYellow", "Star.entity", {{"ability:0 \"StarFlareAbility\"", "ability:0 \"\""}});
    game.LoadRegistry();
    const auto* def = static_cast<const StarDef*>(game.GetRegistry().GetEntityDefByName(EntityDefName(u"StarYellow")));
    ASSERT_NE(def, nullptr);
    // The registry's dummy star of the type found them.
    const IBuffContainerDef& points = def->buffAttachPoints;
    // No star has been created by the test yet, so this one reference belongs to the registry's
    // dummy.
    EXPECT_EQ(points.setupReferenceCount, 1);
    // Above is point 0 and goes to slot 0, the two Center points 1 and 2 go to slot 2, and
    // Ability-1, point 3, goes to slot 4. Slot 1 has no matching name and stays empty.
    ASSERT_EQ(points.meshPoints[0].Size(), 1);
    EXPECT_EQ(points.meshPoints[0][0], 0);
    EXPECT_EQ(points.meshPoints[1].Size(), 0);
    ASSERT_EQ(points.meshPoints[2].Size(), 2);  // names compare exactly: "center" is none
    EXPECT_EQ(points.meshPoints[2][1], 2);
    ASSERT_EQ(points.meshPoints[4].Size(), 1);
    EXPECT_EQ(points.meshPoints[4][0], 3);
    Star* star = static_cast<Star*>(game.Create("StarYellow"));
    ASSERT_NE(star->GetMesh(), nullptr);
    // A further star of the type only raises the count. Had it searched the mesh again and added
    // what it found, slot 2 would hold four points.
    EXPECT_EQ(points.setupReferenceCount, 2);
    EXPECT_EQ(points.meshPoints[2].Size(), 2);  // shared, not searched again
}

}  // namespace
}  // namespace Zorv
