// The render part between spatial updates: the drawn basis is interpolated from the previous
// to the latest spatial basis over one update period, the screen information is cached per
// frame, and without a frame the spatial basis is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/matrix.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Has both the spatial part, whose basis the tests move, and the render part, which draws from it.
// The two parts find each other through the entity.
class DrawnEntity : public Entity, public IRender, public ISpatial {
public:
    DrawnEntity() : IRender(this, nullptr) {}
    ZV_ENTITY_PART(Render, IRender)
    ZV_ENTITY_PART(Spatial, ISpatial)

    void MoveTo(float x, float y, float z) { ISpatial::basis.Pos.SetSectorPosition(Vector3(x, y, z)); }
};

class RenderInterface : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        // The time system and the tick fraction are global, so each test starts from tick 100 at 1
        // second and TearDown puts both back to zero for the tests that follow.
        g_TimeSystem->SetGameTime(100, 1.0);
        IRender::SetTickFraction(0.0f);
    }
    void TearDown() override {
        g_TimeSystem->SetGameTime(0, 0.0);
        IRender::SetTickFraction(0.0f);
    }
    // A tick is 0.01 seconds here, so tick and seconds always agree: tick 105 is 1.05 seconds.
    static void AtTick(int tick) { g_TimeSystem->SetGameTime(tick, tick * 0.01); }
    static float X(const GalaxyBasis& b) { return b.Pos.SectorPosition.x; }

    // Stands for the renderer. A test starts a new frame by raising frameStamp, and what was
    // cached under an earlier stamp then goes stale.
    Testing::FakeRenderScene scene;
};

TEST_F(RenderInterface, TheDrawnBasisRunsFromThePreviousToTheLatestOverOneUpdatePeriod) {
    DrawnEntity entity;
    entity.MoveTo(0.0f, 0.0f, 0.0f);
    // Starts both bases at 0, so that the update after the move has 0 to shift into the previous
    // basis and 100 to take as the latest.
    entity.ResetBases();
    entity.MoveTo(100.0f, 0.0f, 0.0f);
    AtTick(100);
    entity.OnSpatialUpdate();
    EXPECT_EQ(X(entity.GetPreviousBasis()), 0.0f);
    EXPECT_EQ(X(entity.GetLatestBasis()), 100.0f);

    struct Case {
        int tick;
        float tickFraction;
        float x;
    };
    // The update period comes to 10 ticks, or 0.1 seconds. Tick 105 is half of it and gives 50, a
    // fraction of 0.005 seconds at tick 100 is 5 percent and gives 5, and tick 130 is past the end
    // and stays at 100.
    const Case cases[] = {{100, 0.0f, 0.0f}, {105, 0.0f, 50.0f}, {100, 0.005f, 5.0f}, {110, 0.0f, 100.0f},
                          {130, 0.0f, 100.0f}};
    for (const Case& c : cases) {
        AtTick(c.tick);
        IRender::SetTickFraction(c.tickFraction);
        // A new frame for each case, so that the basis has to be worked out again and not taken
        // from the case before.
        ++scene.frameStamp;
        RenderVisibility& record = entity.GetVisibility(0);
        record.UpdateRenderBasis();
        EXPECT_TRUE(record.IsRenderBasisValid());
        EXPECT_NEAR(X(entity.GetRenderBasis()), c.x, 1e-3f) << c.tick << " " << c.tickFraction;
    }
    // A tick fraction beyond one tick is not taken.
    IRender::SetTickFraction(0.5f);
    EXPECT_EQ(IRender::GetTickFraction(), 0.0f);
}

TEST_F(RenderInterface, TwoUpdatesInOneTickShiftTheBasesOnce) {
    DrawnEntity entity;
    entity.MoveTo(1.0f, 0.0f, 0.0f);
    entity.ResetBases();
    AtTick(200);
    entity.MoveTo(2.0f, 0.0f, 0.0f);
    entity.OnSpatialUpdate();
    entity.MoveTo(3.0f, 0.0f, 0.0f);
    entity.OnSpatialUpdate();
    // The second update in tick 200 replaces the latest basis but leaves the previous one alone. A
    // second shift would give 2 here, and the drawn entity would jump from 1 to 2.
    EXPECT_EQ(X(entity.GetPreviousBasis()), 1.0f);
    EXPECT_EQ(X(entity.GetLatestBasis()), 3.0f);
    EXPECT_EQ(entity.GetLatestTick(), 200);
    // The camera record starts the new period at the previous basis.
    EXPECT_EQ(X(entity.GetVisibility(0).renderBasis), 1.0f);
}

TEST_F(RenderInterface, WithoutAFrameTheSpatialBasisIsDrawn) {
    DrawnEntity entity;
    entity.MoveTo(7.0f, 0.0f, 0.0f);
    // No render basis has been set for camera 0, so the three calls below fall back on the spatial
    // position, 7.
    EXPECT_FALSE(entity.IsRenderBasisValid(0));
    EXPECT_EQ(X(entity.GetRenderBasis()), 7.0f);
    EXPECT_EQ(X(entity.GetBasis(true)), 7.0f);
    EXPECT_EQ(X(entity.GetVisibility(0).GetBasisForCamera()), 7.0f);
    // A basis of the frame before still counts for the caller that allows it.
    entity.SetRenderBasis(0, GalaxyBasis());
    ++scene.frameStamp;
    // The basis set above lies at 0, which tells it from the spatial 7. One frame later the strict
    // call has fallen back to 7 while the allowing call still gives 0; after two frames both are
    // past using it.
    EXPECT_EQ(X(entity.GetVisibility(0).GetBasisForCamera()), 7.0f);
    EXPECT_EQ(X(entity.GetVisibility(0).GetBasisForCameraAllowingLastFrame()), 0.0f);
    ++scene.frameStamp;
    EXPECT_EQ(X(entity.GetVisibility(0).GetBasisForCameraAllowingLastFrame()), 7.0f);
}

TEST_F(RenderInterface, OrientationsInterpolateSphericallyAndStayOrthonormal) {
    DrawnEntity entity;
    GalaxyBasis from, to, out;
    to.Rot.SetRotationZ(1.5707964f);
    // Halfway from no rotation to 90 degrees about z is 45 degrees, the matrix expected below.
    entity.InterpolateBasis(out, from, to, 0.5f, 0.0f, 0.0f);
    Matrix33 expected;
    expected.SetRotationZ(0.7853982f);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(out.Rot.m[i], expected.m[i], 1e-5f) << i;
    // Blending the two matrices element by element would fail this check: halfway, the first row
    // would be about 0.71 long.
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(out.Rot.GetRow(r).GetLength(), 1.0f, 1e-5f);
}

TEST_F(RenderInterface, ScreenInformationFollowsTheProjectionAndIgnoresSmallReversals) {
    DrawnEntity entity;
    entity.ISpatial::radius = 12.0f;
    scene.projectedPoint = {300, 200};
    // One size for each of the three frames below. The step from 22 to 21 is a small reversal, so
    // 22 is kept.
    scene.sphereSizes = {20, 22, 21};
    RenderVisibility& record = entity.GetVisibility(0);
    for (int frame = 0; frame < 3; ++frame) {
        ++scene.frameStamp;
        record.UpdateScreenInfo();
    }
    EXPECT_TRUE(record.IsScreenSpaceInfoValid());
    EXPECT_EQ(record.screenSize, 22);
    // The kept size is centred on the projected point: 22 / 2 = 11 on each side of 300 and 200.
    EXPECT_EQ(record.screenArea, (Rectangle{289, 189, 311, 211}));
    EXPECT_EQ(scene.lastProjectedRadius, 12.0f);  // no mesh: the spatial radius

    // Off screen, or in a frame with the camera disabled, the information is not valid.
    scene.enabledCameras.clear();
    // The cached information is still there, but validity also depends on the camera being enabled
    // in the current frame.
    EXPECT_FALSE(record.IsScreenSpaceInfoValid());
    scene.enabledCameras = {0};
    scene.pointsProject = false;
    ++scene.frameStamp;
    record.UpdateScreenInfo();
    EXPECT_FALSE(record.IsScreenSpaceInfoValid());
    ++scene.frameStamp;
    // Without an update in this new frame the information stays invalid.
    EXPECT_FALSE(record.IsScreenSpaceInfoValid());
}

TEST_F(RenderInterface, TheDebugTextGivesTheInterpolationPercentage) {
    DrawnEntity entity;
    entity.ResetBases();
    AtTick(100);
    entity.OnSpatialUpdate();
    AtTick(105);
    std::u16string text;
    entity.GetRenderInterpolationText(text);
    // Five of the ten ticks have passed since the update at tick 100, so the text says 50.0 even
    // though the entity has not moved.
    EXPECT_EQ(text, u"RenderInterpPerc: 50.0");
}

class MeshlessEntity : public Entity, public IMesh {
public:
    ZV_ENTITY_PART(Mesh, IMesh)
};

TEST(MeshPart, TheBoundingRadiusWithoutAMeshIsZero) {
    Testing::ReportRecorder reports;
    MeshlessEntity entity;
    // Asking for the radius without a mesh raises one assert and still returns a usable 0. The
    // recorder is created first so that it catches that assert.
    EXPECT_EQ(entity.GetMeshBoundingRadius(), 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"mesh != NULL"), 1);
}

}  // namespace
}  // namespace Zorv
