/*
 * Each test places entities in the sector of a headless galaxy, lets camera 0 work out what is
 * visible, calls one render pass of its mesh renderer and checks the quads and effect parameters
 * that the recorders caught. Build has to run between placing and rendering, because the
 * renderer's caches are filled from the visibility result. Tests of a single pass then overwrite
 * the matching cached list, so that only the entity under test is drawn. Expected positions are
 * taken relative to the camera, as the quads are. Derived fixtures add players and look files, and
 * put back the global state they change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/shield.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/camera_system.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/galaxy_camera.h"
#include "game/player/entity_owner_icon.h"
#include "game/player/hud_color.h"
#include "game/player/player_system.h"
#include "game/render/corona_system.h"
#include "game/session/game.h"
#include "engine/window/brush.h"
#include "support/fake_clock.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/player_look_files.h"
#include "support/prim3d_record.h"
#include "support/render_test_entity.h"

namespace Zorv::Testing {
namespace {

// A visible body or ship with an owner, a shield mesh and a cloud colour of its own.
class BodyEntity : public RenderTestEntity, public IBuffContainer, public IPlayerOwned, public IShield {
public:
    // The mesh and the render definition are handed over in the body, when both members are
    // already constructed; the base initialisers run before either exists.
    BodyEntity() : IBuffContainer(this), IPlayerOwned(this) {
        meshShown = true;
        SetMesh(&mesh);
        IRender::SetDefinition(&renderDefinition);
    }
    // Overriding one overload hides the base's others of the same name, so the using declarations
    // below bring Entity's back into view.
    IBuffContainer* GetIBuffContainerPtr() override { return static_cast<IBuffContainer*>(this); }
    IPlayerOwned* GetIPlayerOwnedPtr() override { return static_cast<IPlayerOwned*>(this); }
    IShield* GetIShieldPtr() override { return static_cast<IShield*>(this); }
    using Entity::GetIBuffContainerPtr;
    using Entity::GetIPlayerOwnedPtr;
    using Entity::GetIShieldPtr;

    // Reads a field, so a test can turn the same class from a ship into a planet by setting
    // renderKind before Build.
    int GetMeshRenderKind() const override { return renderKind; }
    // The argument is ignored: whichever mesh is asked for, the entity's single mesh is the
    // answer.
    Mesh* GetMeshForRender(int) const override { return GetMesh(); }
    // The colour comes from the entity and not from its planet definition, which lets the planet
    // test tell the two sources apart.
    Color GetCloudColor() const override { return cloudColor; }

    Mesh mesh{MeshCreationParams()};
    IRenderDefinition renderDefinition;
    int renderKind = MeshRenderType::Ship;
    Color cloudColor;
};

// Camera 0 on the harness's galaxy, 100 units behind the origin looking along +z.
class BodyBillboardTest : public testing::Test {
protected:
    // The camera system needs its galaxy before a viewport or a controller is used. Distance 100
    // with vertical angle 0 gives a level view, so an entity at (0, 0, 4000) lies 4100 units
    // straight ahead.
    BodyBillboardTest() {
        cameras.StartUp(&game.GetGalaxy());
        Direct3D::Viewport viewport;
        viewport.Width = 800;
        viewport.Height = 600;
        viewport.MaxZ = 1.0f;
        cameras.SetViewport(0, viewport);
        CameraController& controller = cameras.GetCameraController(0);
        controller.distanceToTarget = 100.0f;
        controller.verticalAngle = 0.0f;
    }
    // Members are destroyed in reverse order, which would remove the entities before the cameras
    // and the game. Ending the frame, shutting the cameras down and leaving the galaxy here
    // happens while both sides still exist.
    ~BodyBillboardTest() override {
        cameras.EndFrame();
        cameras.ShutDown();
        for (auto& e : entities) e->SetGalaxy(nullptr);
    }
    // The fixture owns the entity through a unique_ptr, so the returned reference stays valid when
    // the vector grows. Clearing candidates later only takes the entity out of the next Build; it
    // lives on until the fixture ends.
    BodyEntity& Add(const Vector3& position, const Matrix33& orientation = Matrix33::Identity()) {
        entities.push_back(std::make_unique<BodyEntity>());
        BodyEntity& e = *entities.back();
        e.ISpatial::basis.Rot = orientation;
        e.PlaceAt(position);
        candidates.push_back(&e);
        return e;
    }
    // The frame counter is raised first so that the visibility result belongs to a new frame.
    // BuildCaches reads that result, so it must come after BuildFrom; entities added later are not
    // seen until the next Build.
    void Build() {
        ++cameras.GetVisibilitySystem(0).FrameCounter();
        cameras.GetVisibilitySystem(0).BuildFrom(cameras.GetCameraController(0), candidates);
        Renderer().BuildCaches(cameras.GetVisibilitySystem(0));
    }
    EntityMeshRenderer& Renderer() { return cameras.GetEntityMeshRenderer(0); }
    // Gives the vector from the eye to a sector position, the space in which the recorded quad
    // corners are expressed. It depends on where camera 0 stands at the time of the call.
    Vector3 FromCamera(const Vector3& sectorPosition) {
        GalaxyPosition p;
        p.SetSectorPosition(sectorPosition);
        return cameras.GetCamera(0).GetPosition().GetVectorTo(p);
    }
    // The mean of the four corners is the centre of any parallelogram, whatever corner the quad
    // starts from.
    static Vector3 Centre(const Prim3D::Quad& q) {
        return (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
    }
    // The tolerance holds for each axis alone, so the whole distance between the points may reach
    // about 1.7 times as much.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }

    // The fake time is declared first, so it is in place before the game and the cameras are built
    // and is taken away after they are gone.
    ScopedFakeTime time;
    HeadlessGame game;
    CameraSystem cameras;
    std::vector<std::unique_ptr<BodyEntity>> entities;
    VisibilitySystem::EntityList candidates;
    PipelineEffectRecord effects;
    Prim3DRecord prims;
    Mesh shieldMesh{MeshCreationParams()};
};

// One offset is drawn twice on an entity turned by a quarter, once per space. The two results lie
// on different world axes, so treating one space like the other fails.
TEST_F(BodyBillboardTest, TheSquareSitsAtTheOffsetTurnedByTheEntityInSpaceZeroAndAsGivenInSpaceOne) {
    // Turned a quarter about z: the entity's first axis is the world's +y.
    Matrix33 quarter;
    quarter.SetRotationZ(1.5707964f);
    const Vector3 at{0.0f, 0.0f, 4000.0f};
    BodyEntity& body = Add(at, quarter);
    Build();
    // Eight different numbers, so a swapped corner or a swapped u and v cannot pass unnoticed.
    const Vector2 uv[4] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}};
    const Color colour{0.25f, 0.5f, 0.75f, 0.5f};
    const Vector3 offset{100.0f, 0.0f, 0.0f};
    Renderer().RenderBillboard(GalaxyPositionOffset(0, offset), PipelineEffectID::Particle_NotAdditive, nullptr, uv,
                               colour, &body, 60.0f);
    Renderer().RenderBillboard(GalaxyPositionOffset(1, offset), PipelineEffectID::Particle_NotAdditive, nullptr, uv,
                               colour, &body, 60.0f);
    ASSERT_EQ(prims.batches.size(), 2u);
    // With an identity transform the recorded corners are final, which is why their centre can be
    // compared with FromCamera directly.
    for (const auto& batch : prims.batches) {
        EXPECT_EQ(batch.type, Primative::RECTANGLE);
        EXPECT_EQ(batch.pipelineEffectId, PipelineEffectID::Particle_NotAdditive);
        EXPECT_EQ(batch.transform, Matrix44::Identity());
        EXPECT_TRUE(batch.stopped);
        ASSERT_EQ(batch.rectangles.size(), 1u);
    }
    // Space 0: (100, 0, 0) turned by the entity's orientation is (0, 100, 0); space 1 adds it as is.
    const Vector3 turnedCentre = FromCamera(at) + quarter.GetCross() * 100.0f;
    // Checks the expected value itself, reached by way of the entity's first axis, before the
    // drawn quad is held against it. The tolerance covers the rounding of a quarter turn in
    // floats.
    ExpectNear(turnedCentre, FromCamera({0.0f, 100.0f, 4000.0f}), 1e-3f);
    ExpectNear(Centre(prims.batches[0].rectangles[0]), FromCamera({0.0f, 100.0f, 4000.0f}), 0.01f);
    ExpectNear(Centre(prims.batches[1].rectangles[0]), FromCamera({100.0f, 0.0f, 4000.0f}), 0.01f);

    // Corners at ±30 along the camera's right and up axes, in the order (-,+), (+,+), (+,-), (-,-),
    // each with its own texture coordinate and the colour everywhere.
    const GalaxyCamera& camera = cameras.GetCamera(0);
    // Projecting a corner on the camera's axes gives its signed share of the size: corner 0 has
    // -0.5 * 60 = -30 along right and +30 along up.
    const Vector3 right = camera.GetBasis().Rot.GetCross();
    const Vector3 up = camera.GetBasis().Rot.GetUp();
    const float factors[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const Prim3D::Quad& q = prims.batches[1].rectangles[0];
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 corner = q.corners[i] - Centre(q);
        EXPECT_NEAR(Vector3::Dot(corner, right), factors[i][0] * 60.0f, 0.01f);
        EXPECT_NEAR(Vector3::Dot(corner, up), factors[i][1] * 60.0f, 0.01f);
        EXPECT_EQ(q.textureCoordinates[i].x, uv[i].x);
        EXPECT_EQ(q.textureCoordinates[i].y, uv[i].y);
    }
    EXPECT_EQ(q.topColor, colour);
    EXPECT_EQ(q.bottomColor, colour);
}

// Cloud colour, glow colour and radius come from three places: the entity, its definition and its
// mesh radius. All differ, so a mix-up shows, and comparing with a list of one value also proves
// that each is sent once.
TEST_F(BodyBillboardTest, APlanetMeshTakesTheCloudColourOfItsCurrentMeshEntry) {
    IPlanetDefinition definition;
    definition.glowColor = Color{0.5f, 0.25f, 1.0f, 1.0f};
    BodyEntity& planet = Add({0.0f, 0.0f, 3000.0f});
    planet.renderKind = MeshRenderType::Planet;
    planet.isPlanet = true;
    planet.meshRadius = 300.0f;
    planet.planetDefinition = &definition;
    planet.cloudColor = Color{0.2f, 0.4f, 0.6f, 0.8f};
    Build();
    Renderer().RenderPlanets(false);
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Planet, "g_CloudColor"), (std::vector<Color>{planet.cloudColor}));
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Planet, "g_GlowColor"), (std::vector<Color>{definition.glowColor}));
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Planet, "g_Radius"), (std::vector<float>{300.0f}));
    // Only the count is checked, because the value depends on the clock.
    EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Planet, "g_Time").size(), 1u);
    EXPECT_TRUE(effects.WasSet(PipelineEffectID::KV_Planet, "g_TextureNoise3D"));
    EXPECT_TRUE(effects.AreAllEnded());
}

// A ringed planet whose orbit body lies in a plane of its own.
struct RingDefinitions {
    IOrbitBodyDefinition orbitDefinition;  // built before the orbit body reads it
};
// Bases are constructed in the order listed, so RingDefinitions has to stand first: IOrbitBody
// receives a pointer to orbitDefinition. As a member of this class the definition would be built
// only after all the bases.
class RingedBody : public RingDefinitions, public BodyEntity, public IOrbitBody {
public:
    RingedBody() : IOrbitBody(this, &orbitDefinition) {}
    IOrbitBody* GetIOrbitBodyPtr() override { return static_cast<IOrbitBody*>(this); }
    using Entity::GetIOrbitBodyPtr;
    float GetPipCloudCameraDistance() const override { return 100.0f; }
};

// The body is placed once above and once below the camera's level, so that the ring is seen from
// both of its sides.
TEST_F(BodyBillboardTest, ARingLiesInItsOrbitBodysPlaneTiltedTenDegreesAboutTheBodysFirstAxis) {
    IPlanetDefinition definition;
    definition.ringColor = Color{0.9f, 0.8f, 0.7f, 0.6f};
    Matrix33 orientation;
    // A turn about a slanted axis leaves none of the body's axes along a world axis, so confusing
    // rows with columns or with world axes gives a wrong plane.
    orientation.SetRotationAxisAngle(Vector3(1.0f, 1.0f, 0.0f).GetNormalized(), 0.7f);
    // The ring's frame: the body's orientation turned by 10 degrees about its own first row.
    Matrix33 tilt;
    // 0.1745329 radians are 10 degrees. Turning about row 0 leaves that row as it was, so the tilt
    // shows only in the ring's other two rows.
    tilt.SetRotationAxisAngle(orientation.GetRow(0), 0.1745329f);
    const Matrix33 ring = orientation * tilt;
    for (const float height : {600.0f, -600.0f}) {
        SCOPED_TRACE(height);
        cameras.EndFrame();
        candidates.clear();
        prims.batches.clear();
        // This body belongs to the loop turn and not to the entities vector, so the frame must be
        // ended and the candidates cleared before it goes out of scope.
        auto body = std::make_unique<RingedBody>();
        body->PlaceAt({0.0f, height, 3000.0f});
        // Only initialRot gets the orientation; the entity's own basis is not turned here, so a
        // ring laid out from that basis would miss the expected rows.
        body->initialRot = orientation;
        body->renderKind = MeshRenderType::Planet;
        body->isPlanet = true;
        body->meshRadius = 100.0f;
        body->planetDefinition = &definition;
        body->hasRings = true;
        // Differs from the mesh radius of 100 on purpose: sides of 1000 can only be 4 * 250, while
        // the mesh radius would give 400.
        body->ISpatial::radius = 250.0f;
        candidates.push_back(body.get());
        Build();
        Renderer().RenderPlanetRing(body.get());
        ASSERT_EQ(prims.batches.size(), 1u);
        EXPECT_EQ(prims.batches[0].pipelineEffectId, PipelineEffectID::Particle_Additive);
        ASSERT_EQ(prims.batches[0].rectangles.size(), 1u);
        const Prim3D::Quad& q = prims.batches[0].rectangles[0];
        ExpectNear(Centre(q), FromCamera({0.0f, height, 3000.0f}), 0.05f);
        // Sides of 4 x 250 along the ring frame's first and third rows.
        const Vector3 side1 = q.corners[1] - q.corners[0];
        const Vector3 side2 = q.corners[2] - q.corners[1];
        EXPECT_NEAR(side1.GetLength(), 1000.0f, 0.05f);
        EXPECT_NEAR(side2.GetLength(), 1000.0f, 0.05f);
        // The absolute value accepts a side that runs either way along its axis, since the corner
        // order may depend on the side seen.
        EXPECT_NEAR(std::fabs(Vector3::Dot(side1.GetNormalized(), ring.GetRow(0))), 1.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(Vector3::Dot(side2.GetNormalized(), ring.GetRow(2))), 1.0f, 1e-4f);
        // Facing the camera, whichever side of the plane it looks from.
        const Vector3 normal = Vector3::Cross(side1, q.corners[3] - q.corners[0]);
        // The corners are relative to the eye, so the centre is also the direction of view. A
        // negative dot product means that the normal points back towards the camera.
        EXPECT_LT(Vector3::Dot(normal, Centre(q)), 0.0f);
        EXPECT_EQ(q.topColor, definition.ringColor);
        EXPECT_EQ(q.bottomColor, definition.ringColor);
        EXPECT_EQ(q.textureCoordinates[1].x, 1.0f);
        EXPECT_EQ(q.textureCoordinates[1].y, 0.0f);
        EXPECT_EQ(q.textureCoordinates[3].x, 0.0f);
        EXPECT_EQ(q.textureCoordinates[3].y, 1.0f);
        cameras.EndFrame();
        candidates.clear();
    }
}

// 0xff336699: opaque, red 0x33, green 0x66, blue 0x99.
class OwnedShieldColourTest : public BodyBillboardTest {
protected:
    // The definition must be added before the registry is loaded, and the players can be created
    // from it only afterwards.
    OwnedShieldColourTest() {
        game.AddTestPlayerDefinition("ShieldRace", {{"shieldColor ff3399ff", "shieldColor ff336699"}});
        game.LoadRegistry();
        game.CreatePlainPlayers("ShieldRace", 2);
    }
};

TEST_F(OwnedShieldColourTest, AnOwnedShieldGlowsInTheOwnerDefinitionsShieldColour) {
    // As fractions this is about (0.2, 0.4, 0.6, 1): 0x33 is 51, and 51 / 255 = 0.2.
    const Color raceColour = Color::FromARGB(0xff336699u);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    struct Case {
        int owner;
        bool inGalaxy;
        Color expected;
    };
    // Both players share one race and so one colour. An owner of -1 and an index without a player
    // both fall back to white.
    const Case cases[] = {
        {0, true, raceColour},
        {1, true, raceColour},
        {-1, true, white},
        // No player 5 in this galaxy.
        {5, true, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        BodyEntity& ship = Add({0.0f, 0.0f, 50.0f});
        if (c.inGalaxy) ship.SetGalaxy(&game.GetGalaxy());
        ship.playerOwnerIndex = c.owner;
        EXPECT_EQ(EntityMeshRenderer::GetShieldColor(&ship), c.expected);
    }

    // The shield pass hands the same colour to the shield effect.
    effects.Of(PipelineEffectID::KV_Shield).valueLog.clear();
    // The ship of the first case, owned by player 0. The effect's log was emptied just before, so
    // the counts below belong to this pass alone.
    BodyEntity& owned = *entities[0];
    owned.shieldMesh = &shieldMesh;
    Build();
    // All the ships of the table are still candidates and passed through Build; replacing the
    // cached list leaves one to draw and so one glow colour to expect.
    Renderer().m_CachedShieldEntities = {&owned};
    Renderer().RenderShields();
    EXPECT_EQ(effects.Colors(PipelineEffectID::KV_Shield, "g_GlowColor"), (std::vector<Color>{raceColour}));
    // The environment map is bound (none here) once for the pass.
    EXPECT_EQ(effects.Values(PipelineEffectID::KV_Shield, "g_TextureEnvironmentCube").size(), 1u);
    EXPECT_TRUE(effects.AreAllEnded());
}

// A started game whose players wear the look files' badges; the camera's own galaxy holds the
// planets.
class ColonisationBadgeTest : public BodyBillboardTest {
protected:
    // The corona timings are global, so they are copied before being changed. The registry has to
    // be loaded before the global game starts, and the look files need that game's players.
    ColonisationBadgeTest() {
        saved = GetCoronaSystem()->colonizePlanetInfo;
        CoronaSystem::ColonizePlanetInfo& info = GetCoronaSystem()->colonizePlanetInfo;
        // A marker of age t has alpha t up to 1 second, stays solid up to 3, then falls to nothing
        // at 4.
        info.fadeInDuration = 1.0f;
        info.solidDuration = 2.0f;
        info.fadeOutDuration = 1.0f;
        info.size = 80.0f;
        info.distanceOffset = 25.0f;
        game.AddPlayerDefinition();
        game.LoadRegistry();
        // Kept in a field because a constructor cannot use the fatal ASSERT macros; each test
        // asserts it first.
        started = game.StartGlobalGame(11);
        game.CreateGlobalGamePlayers(2);
        looks = std::make_unique<PlayerLookFiles>(game, 2);
        PlayerSystem& players = *g_Game->GetPlayerSystem();
        // Players beyond the ten normal ones, up to index 10.
        while (players.allPlayers.Size() < 11) players.allPlayers.Add(game.CreateInGlobalGame("HeadlessPlayer"));
        for (int i = 0; i < players.allPlayers.Size(); ++i) {
            PlayerLookFiles::Use(*players.allPlayers[i]->GetIPlayerPtr(), 1, 0);
        }
    }
    // Runs before the base destructor. The look files are released while the global game still
    // exists.
    ~ColonisationBadgeTest() override {
        GetCoronaSystem()->colonizePlanetInfo = saved;
        looks.reset();
        game.StopGlobalGame();
    }
    BodyEntity& AddColonised(const Vector3& position, int owner, float secondsAgo) {
        BodyEntity& planet = Add(position);
        planet.renderKind = MeshRenderType::Planet;
        planet.isPlanet = true;
        planet.meshRadius = 100.0f;
        planet.planetDefinition = &definition;
        planet.playerOwnerIndex = owner;
        // Starting the timer in the past gives the marker its age at once, without moving the fake
        // clock.
        planet.colonizedRealTimeTimer.StartAt(g_TimeSystem->GetRealSeconds() - secondsAgo);
        return planet;
    }

    CoronaSystem::ColonizePlanetInfo saved;
    IPlanetDefinition definition;
    bool started = false;
    std::unique_ptr<PlayerLookFiles> looks;
};

TEST_F(ColonisationBadgeTest, TheOwnersBadgeFadesOverTheColonisedPlanetInItsDisplayColour) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(TheGame()->isSimulationStarted);
    // The same picture index that the fixture gave to the players, so this brush holds the texture
    // expected on the quad.
    Brush* badge = PlayerLookFiles::Theme(OwnerIconType::Picture, 1);
    ASSERT_NE(badge, nullptr);
    // Every player colour opaque, so that the fade shows in the badge's alpha.
    std::vector<Color> savedColours(std::begin(g_HUDColor->playerColors), std::end(g_HUDColor->playerColors));
    const Color savedNPC = g_HUDColor->playerColorNPC;
    const bool savedTeamColours = g_Settings->GetBool(HUDColor::kShowTeamColorsSetting);
    // With team colours off and one colour for all players, the expected tint does not depend on
    // which player colour is picked.
    g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, false);
    for (Color& colour : g_HUDColor->playerColors) colour = Color{0.2f, 0.6f, 0.4f, 1.0f};
    g_HUDColor->playerColorNPC = Color{0.2f, 0.6f, 0.4f, 1.0f};
    struct Case {
        float t;
        float alpha;  // 0: no marker
    };
    // Fade in 1, solid 2, fade out 1.
    const Case cases[] = {{0.5f, 0.5f}, {3.0f, 1.0f}, {3.5f, 0.5f}, {4.0f, 0.0f}, {6.0f, 0.0f}};
    // At 3.5 seconds the fade out is half done: 1 - (3.5 - 3) / 1 = 0.5. At 3.0 the marker is at
    // the very end of its solid time, and at 4.0 it is gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        cameras.EndFrame();
        candidates.clear();
        prims.batches.clear();
        const Vector3 at{0.0f, 0.0f, 3000.0f};
        BodyEntity& planet = AddColonised(at, 1, c.t);
        Build();
        Renderer().m_CachedColonizedPlanets = {&planet};
        Renderer().RenderColonizeMarkers();
        // A marker that has faded out produces no batch at all, not a transparent quad.
        if (c.alpha <= 0.0f) {
            EXPECT_TRUE(prims.batches.empty());
            continue;
        }
        ASSERT_EQ(prims.batches.size(), 1u);
        const auto& batch = prims.batches[0];
        EXPECT_EQ(batch.pipelineEffectId, PipelineEffectID::Particle_NotAdditive);
        ASSERT_EQ(batch.rectangles.size(), 1u);
        const Prim3D::Quad& q = batch.rectangles[0];
        // Without an attach point above the planet the badge sits at its centre, 80 wide.
        ExpectNear(Centre(q), FromCamera(at), 0.01f);
        EXPECT_NEAR((q.corners[0] - q.corners[1]).GetLength(), 80.0f, 0.01f);
        EXPECT_NEAR((q.corners[1] - q.corners[2]).GetLength(), 80.0f, 0.01f);
        // The fade multiplies the colour's alpha of 1, while red, green and blue stay as they are.
        const Color expected{0.2f, 0.6f, 0.4f, c.alpha};
        EXPECT_EQ(q.topColor, expected);
        EXPECT_EQ(q.bottomColor, expected);
        EXPECT_EQ(batch.texture, static_cast<Texture*>(badge->states[BrushState::Normal].texture));
    }
    // The colours and the setting are global and would otherwise reach the tests that run later.
    for (int i = 0; i < HUDColor::kNumPlayerColors; ++i) g_HUDColor->playerColors[i] = savedColours[static_cast<size_t>(i)];
    g_HUDColor->playerColorNPC = savedNPC;
    g_Settings->SetBool(HUDColor::kShowTeamColorsSetting, savedTeamColours);
}

// Player 10 exists, as the fixture fills the list up to that index, but has no colour among the
// ten normal ones. The badge is then drawn untinted, with the same fade.
TEST_F(ColonisationBadgeTest, ABadgeOfAnOwnerPastTheTenNormalPlayersIsWhiteAndStillFades) {
    ASSERT_TRUE(started);
    struct Case {
        int owner;
        float t;
        int quads;
        float alpha;
    };
    const Case cases[] = {
        {10, 0.5f, 1, 0.5f},
        {10, 3.5f, 1, 0.5f},
        {10, 2.0f, 1, 1.0f},
        // No owner: nothing, whatever the time.
        {-1, 2.0f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner << " at " << c.t);
        cameras.EndFrame();
        candidates.clear();
        prims.batches.clear();
        BodyEntity& planet = AddColonised({0.0f, 0.0f, 3000.0f}, c.owner, c.t);
        Build();
        Renderer().m_CachedColonizedPlanets = {&planet};
        Renderer().RenderColonizeMarkers();
        // Counting quads over all batches lets the case without an owner pass whether no batch or
        // an empty one was recorded.
        int quads = 0;
        for (const auto& batch : prims.batches) quads += static_cast<int>(batch.rectangles.size());
        ASSERT_EQ(quads, c.quads);
        if (quads == 0) continue;
        EXPECT_EQ(prims.batches[0].rectangles[0].topColor, (Color{1.0f, 1.0f, 1.0f, c.alpha}));
    }
}

}  // namespace
}  // namespace Zorv::Testing
