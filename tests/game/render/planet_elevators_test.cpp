#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/math/random_stream.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/time/time_system.h"
#include "game/session/game.h"
#include "game/render/entity_mesh_renderer.h"
#include "game/render/galaxy_camera.h"
#include "game/render/planet_elevators.h"
#include "support/headless_game.h"
#include "support/pipeline_effect_record.h"
#include "support/prim3d_record.h"
#include "support/render_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class PlanetElevatorsTest : public testing::Test {
protected:
    PlanetElevatorsTest() {
        planet.meshRadius = 100.0f;
        saved = TheGame()->planetElevatorsDef;
        TheGame()->planetElevatorsDef = &def;
    }
    ~PlanetElevatorsTest() override {
        def.carAnimation.ReleaseTexture();
        TheGame()->planetElevatorsDef = saved;
    }
    static std::array<int, 7> Counts(int total) {
        std::array<int, 7> counts{};
        PlanetElevators::GetTypeCounts(total, counts.data());
        return counts;
    }
    static int OfType(const PlanetElevators& e, int type) {
        int n = 0;
        for (int i = 0; i < e.GetCount(); ++i) n += e.GetElevator(i).type == type ? 1 : 0;
        return n;
    }
    // 100 paths visible over the whole cycle, running forward without delay.
    void OpenPaths() {
        def.carPaths.Clear();
        for (int i = 0; i < PlanetElevatorsDef::kNumCarPaths; ++i) def.carPaths.Add(CarPath{0.0f, 1.0f, true, 0.0f});
    }

    HeadlessGame game;
    RenderTestEntity planet;
    PlanetElevatorsDef def;
    PlanetElevatorsDef* saved = nullptr;
};

TEST_F(PlanetElevatorsTest, TypeNamesAndCountsPerPopulation) {
    EXPECT_EQ(std::u16string(PlanetElevatorType::GetName(-1)), u"Invalid");
    EXPECT_EQ(std::u16string(PlanetElevatorType::GetName(0)), u"TaxCenter");
    EXPECT_EQ(std::u16string(PlanetElevatorType::GetName(6)), u"ProductionCenter");
    {
        ReportRecorder reports;
        EXPECT_EQ(PlanetElevatorType::GetName(7), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    }
    struct Case {
        float population;
        std::array<int, 7> counts;
    };
    const Case cases[] = {{17.4f, {0, 0, 0, 0, 0, 0, 0}},
                          {17.5f, {1, 0, 0, 0, 0, 0, 0}},
                          {52.5f, {1, 1, 1, 0, 0, 0, 0}},
                          {140.0f, {2, 1, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Counts(PlanetElevators::GetElevatorCount(c.population, true)), c.counts) << c.population;
    }
    EXPECT_EQ(PlanetElevators::GetElevatorCount(140.0f, false), 0);
}

TEST_F(PlanetElevatorsTest, GrowingAndShrinkingFollowTheTypes) {
    PlanetElevators elevators(&planet);
    elevators.Update(Counts(3).data());
    ASSERT_EQ(elevators.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const PlanetElevator& e = elevators.GetElevator(i);
        EXPECT_EQ(e.type, i);
        // On the sphere of 1.03 mesh radii, at least 0.3 of it from the others.
        EXPECT_NEAR(e.position.GetLength(), 103.0f, 1e-2f);
        EXPECT_EQ(elevators.m_clusters[i].m_elevIndices[0], i);
    }
    EXPECT_GE((elevators.GetElevator(0).position - elevators.GetElevator(1).position).GetLength(), 0.3f * 103.0f);
    // Every pair lies within 10.5 radii: each links to the others.
    EXPECT_EQ(elevators.GetElevator(0).connections.Size(), 2);
    EXPECT_EQ(elevators.GetElevator(0).connections[0], 1);
    EXPECT_EQ(elevators.GetElevator(0).connections[1], 2);

    // 3 to 5: two more, of types 3 and 4; ids keep counting.
    const int firstId = elevators.GetElevator(0).id;
    elevators.Update(Counts(5).data());
    ASSERT_EQ(elevators.GetCount(), 5);
    EXPECT_EQ(elevators.GetElevator(3).type, 3);
    EXPECT_EQ(elevators.GetElevator(4).type, 4);
    EXPECT_EQ(elevators.GetElevator(4).id, firstId + 4);

    // Back to 2: types 2, 3 and 4 each lose their first; the indices move down with them.
    elevators.Update(Counts(2).data());
    ASSERT_EQ(elevators.GetCount(), 2);
    EXPECT_EQ(OfType(elevators, 0), 1);
    EXPECT_EQ(OfType(elevators, 1), 1);
    EXPECT_EQ(elevators.m_clusters[1].m_elevIndices[0], 1);
    EXPECT_EQ(elevators.GetElevator(0).connections.Size(), 1);

    // Six and more: every elevator links to the first five others.
    elevators.Update(Counts(8).data());
    for (int i = 0; i < elevators.GetCount(); ++i) EXPECT_EQ(elevators.GetElevator(i).connections.Size(), 5);
}

TEST_F(PlanetElevatorsTest, AFiftyFirstElevatorIsLoggedOncePerMissingOne) {
    planet.meshRadius = 0.0f;  // no spacing: every spot is free
    PlanetElevators elevators(&planet);
    ReportRecorder reports;
    elevators.Update(Counts(53).data());
    EXPECT_EQ(elevators.GetCount(), 50);
    int ranOut = 0;
    for (const std::u16string& line : reports.Logs()) {
        ranOut += line.find(u"*** Ran out of space to add planet elevators ***") != std::u16string::npos ? 1 : 0;
    }
    EXPECT_EQ(ranOut, 3);
    // The counts asked for are kept: the same counts again change nothing.
    EXPECT_EQ(elevators.counts[0], 8);
    ReportRecorder again;
    elevators.Update(Counts(53).data());
    EXPECT_TRUE(again.Logs().empty());
}

TEST_F(PlanetElevatorsTest, CarPathsKeepTheirShortestVisiblePart) {
    def.carPathMinTDelta = 0.2f;
    def.carPathMaxTravelTimeOffset = 3.0f;
    RandomStream stream;
    stream.Seed(5);
    def.Load(stream);
    ASSERT_EQ(def.carPaths.Size(), 100);
    RandomStream after;
    after.Seed(5);
    for (int i = 0; i < 400; ++i) after.GetRandomFloat();
    EXPECT_EQ(stream.GetState(), after.GetState());
    for (int i = 0; i < def.carPaths.Size(); ++i) {
        const CarPath& p = def.carPaths[i];
        EXPECT_GE(p.tEnd - p.tStart, 0.2f - 1e-6f);
        EXPECT_LE(p.tEnd, 1.0f);
        EXPECT_LE(p.timeOffset, 3.0f);
    }
}

TEST_F(PlanetElevatorsTest, CarsRunInLanesAlongTheirLinkOnTheSphere) {
    OpenPaths();
    def.maxTravelTime = 1.0f;  // 100 ticks a cycle
    def.carPathOffsetDist = 5.0f;
    game.SetGameTick(50);      // half way
    const Vector3 start{0.0f, 0.0f, 100.0f};
    const Vector3 end{100.0f, 0.0f, 0.0f};
    const Vector3 dir = (end - start).GetNormalized();
    const Vector3 side{0.0f, 1.0f, 0.0f};
    struct Case {
        int car;
        float lane;
    };
    for (const Case& c : {Case{0, 0.0f}, Case{1, 0.0f}, Case{2, -5.0f}, Case{3, 5.0f}, Case{4, -10.0f}, Case{5, 10.0f}}) {
        SCOPED_TRACE(c.car);
        Vector3 outDir, outPos;
        ASSERT_TRUE(def.GetCarPosition(outDir, outPos, dir, side, 0, 0, c.car, start, end));
        const Vector3 raw = Vector3{50.0f, 0.0f, 50.0f} + side * c.lane;
        EXPECT_NEAR(outPos.GetLength(), 100.0f, 1e-3f);
        EXPECT_NEAR(outPos.y, raw.y * 100.0f / raw.GetLength(), 1e-3f);
        EXPECT_NEAR(Vector3::Dot(outDir, dir), 1.0f, 1e-6f);
    }
    // Backwards: the other way round, the direction negated.
    def.carPaths[0].forward = false;
    game.SetGameTick(25);
    Vector3 outDir, outPos;
    ASSERT_TRUE(def.GetCarPosition(outDir, outPos, dir, side, 0, 0, 0, start, end));
    EXPECT_NEAR(Vector3::Dot(outDir, dir), -1.0f, 1e-6f);
    EXPECT_GT(outPos.x, outPos.z);  // three quarters of the way
    // At the cycle's start nothing is visible; a cycle under one tick or a path without
    // visible length shows nothing.
    def.carPaths[0].forward = true;
    game.SetGameTick(100);
    EXPECT_FALSE(def.GetCarPosition(outDir, outPos, dir, side, 0, 0, 0, start, end));
    game.SetGameTick(50);
    def.maxTravelTime = 0.005f;
    EXPECT_FALSE(def.GetCarPosition(outDir, outPos, dir, side, 0, 0, 0, start, end));
    def.maxTravelTime = 1.0f;
    def.carPaths[0].tEnd = def.carPaths[0].tStart;
    EXPECT_FALSE(def.GetCarPosition(outDir, outPos, dir, side, 0, 0, 0, start, end));
}

// The renderer's car batch: the animation's frames taken in turn over the links and cars.
TEST_F(PlanetElevatorsTest, CarsTakeTheAnimationFramesInTurn) {
    // Without a device the car texture has no size, so a frame's left edge is its start over
    // zero: starting one frame left of the origin, the three frames begin at -inf, NaN and
    // +inf, which tells them apart.
    game.WriteDataFile("TextureAnimations/planetcars.texanim",
                       "TXT2\nVyreArchiveVersion 194\ntextureFileName \"Cars.dds\"\nnumFrames 3\nnumFramesPerRow 3\n"
                       "startTopLeft [ -64 , 0 ]\nframeSize [ 64 , 64 ]\nframeStride [ 64 , 64 ]\n");
    def.carAnimation.Load(PlanetElevatorsDef::kCarAnimationName);
    ASSERT_EQ(def.carAnimation.GetFrameTextureCoords().Size(), 3);
    const auto frameOf = [](const Prim3D::Quad& quad) {
        const float left = quad.textureCoordinates[0].x;
        return std::isnan(left) ? 1 : (left < 0.0f ? 0 : 2);
    };
    OpenPaths();
    def.maxTravelTime = 1.0f;
    def.numCars = 2;
    def.carWidth = 4.0f;
    def.carHeight = 8.0f;
    game.SetGameTick(50);

    // Two elevators, each linked to the other: 2 links x 2 cars.
    planet.meshRadius = 100.0f;
    planet.SetRenderBasis(0, GalaxyBasis());
    PlanetElevators elevators(&planet);
    elevators.Update(Counts(2).data());
    ASSERT_EQ(elevators.GetElevator(0).connections.Size(), 1);
    GalaxyCamera camera;
    EntityMeshRenderer renderer(0, &camera);
    Prim3DRecord record;
    renderer.RenderPlanetElevators(&planet, elevators);
    ASSERT_EQ(record.batches.size(), 1U);
    const Prim3DRecord::Batch& cars = record.batches[0];
    EXPECT_EQ(cars.pipelineEffectId, PipelineEffectID::Particle_NotAdditive);
    ASSERT_EQ(cars.rectangles.size(), 4U);
    const int frames[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frameOf(cars.rectangles[i]), frames[i]) << i;
        // The quad is the car's size: width across, height along its way.
        const Prim3D::Quad& q = cars.rectangles[i];
        EXPECT_NEAR((q.corners[0] - q.corners[3]).GetLength(), 8.0f, 1e-3f);
    }
    def.carAnimation.ReleaseTexture();
}

bool g_ConnectionsShown = false;
bool ConnectionsShown() { return g_ConnectionsShown; }

// An elevator stands on the planet at its position turned by the planet's orientation, faces
// the planet's centre and keeps the planet's up.
TEST_F(PlanetElevatorsTest, AnElevatorFacesThePlanetsCentreWithThePlanetsUp) {
    Matrix33 quarterTurn;  // a quarter turn about the up axis
    quarterTurn.SetRow(0, {0.0f, 0.0f, -1.0f});
    quarterTurn.SetRow(1, {0.0f, 1.0f, 0.0f});
    quarterTurn.SetRow(2, {1.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        Matrix33 planetRot;
        Vector3 planetPos, elevatorPos, position, forward;
    };
    const Case cases[] = {
        {"unturned", Matrix33::Identity(), {1000.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {1100.0f, 0.0f, 0.0f},
         {-1.0f, 0.0f, 0.0f}},
        {"turned", quarterTurn, {0.0f, 0.0f, 500.0f}, {0.0f, 0.0f, 100.0f}, {100.0f, 0.0f, 500.0f},
         {-1.0f, 0.0f, 0.0f}},
        {"turned, on the other axis", quarterTurn, {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -100.0f},
         {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GalaxyBasis planetBasis;
        planetBasis.Rot = c.planetRot;
        planetBasis.Pos.SetSectorPosition(c.planetPos);
        PlanetElevator elevator;
        elevator.position = c.elevatorPos;
        const GalaxyBasis basis = EntityMeshRenderer::GetElevatorBasis(planetBasis, elevator);
        const Vector3 at = planetBasis.Pos.GetVectorTo(basis.Pos) + c.planetPos;
        EXPECT_NEAR((at - c.position).GetLength(), 0.0f, 1e-3f);
        EXPECT_NEAR((basis.Rot.GetForward() - c.forward).GetLength(), 0.0f, 1e-5f);
        EXPECT_NEAR((basis.Rot.GetUp() - c.planetRot.GetUp()).GetLength(), 0.0f, 1e-5f);
        EXPECT_NEAR(basis.Rot.GetCross().GetLength(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(basis.Rot.GetCross(), c.forward), 0.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(basis.Rot.GetCross(), c.planetRot.GetUp()), 0.0f, 1e-5f);
    }
}

// The elevator meshes are drawn in one start of the ship effect under the planet's one light
// and shadow level, each elevator with its own world matrix; without car frames no car is
// drawn, and the links are white lines only while the debug toggle is on.
TEST_F(PlanetElevatorsTest, TheMeshesShareOneLightAndTheLinksAreDrawnOnlyWithTheToggle) {
    OpenPaths();
    def.numCars = 2;
    planet.SetRenderBasis(0, GalaxyBasis());
    PlanetElevators elevators(&planet);
    elevators.Update(Counts(2).data());
    ASSERT_EQ(elevators.GetCount(), 2);
    ASSERT_EQ(elevators.GetElevator(0).connections.Size(), 1);
    ASSERT_EQ(elevators.GetElevator(1).connections.Size(), 1);
    GalaxyCamera camera;
    EntityMeshRenderer renderer(0, &camera);

    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        g_ConnectionsShown = shown;
        SetShowElevatorConnectionsQuery(&ConnectionsShown);
        PipelineEffectRecord effects;
        Prim3DRecord record;
        renderer.RenderPlanetElevators(&planet, elevators);
        EXPECT_EQ(effects.Started(), (std::vector<int>{PipelineEffectID::KV_Ship}));
        EXPECT_EQ(effects.Begins(PipelineEffectID::KV_Ship), 1);
        EXPECT_EQ(effects.Values(PipelineEffectID::KV_Ship, "g_Light0_Position").size(), 1u);
        EXPECT_EQ(effects.Floats(PipelineEffectID::KV_Ship, "g_MinShadow").size(), 1u);
        EXPECT_EQ(effects.Values(PipelineEffectID::KV_Ship, "g_World").size(), 2u);
        EXPECT_EQ(effects.Values(PipelineEffectID::KV_Ship, "g_WorldViewProjection").size(), 2u);
        EXPECT_EQ(effects.Commits(PipelineEffectID::KV_Ship), 2);
        EXPECT_TRUE(effects.AreAllEnded());

        // The animation has no frames: no car batch; the lines' batch only with the toggle.
        ASSERT_EQ(record.batches.size(), shown ? 1u : 0u);
        if (!shown) continue;
        const Prim3DRecord::Batch& lines = record.batches[0];
        EXPECT_EQ(lines.pipelineEffectId, PipelineEffectID::Prim3D_Primative);
        EXPECT_EQ(lines.texture, nullptr);
        EXPECT_TRUE(lines.stopped);
        ASSERT_EQ(lines.lines.size(), 2u);
        const GalaxyBasis b0 = EntityMeshRenderer::GetElevatorBasis(GalaxyBasis(), elevators.GetElevator(0));
        const GalaxyBasis b1 = EntityMeshRenderer::GetElevatorBasis(GalaxyBasis(), elevators.GetElevator(1));
        const Vector3 p0 = camera.GetPosition().GetVectorTo(b0.Pos);
        const Vector3 p1 = camera.GetPosition().GetVectorTo(b1.Pos);
        EXPECT_NEAR((lines.lines[0].start - p0).GetLength(), 0.0f, 1e-2f);
        EXPECT_NEAR((lines.lines[0].end - p1).GetLength(), 0.0f, 1e-2f);
        EXPECT_NEAR((lines.lines[1].start - p1).GetLength(), 0.0f, 1e-2f);
        EXPECT_NEAR((lines.lines[1].end - p0).GetLength(), 0.0f, 1e-2f);
        for (const auto& line : lines.lines) {
            EXPECT_EQ(line.startColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
            EXPECT_EQ(line.endColor, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
        }
    }
    g_ConnectionsShown = false;
    SetShowElevatorConnectionsQuery(nullptr);
}

}  // namespace
}  // namespace Zorv::Testing
