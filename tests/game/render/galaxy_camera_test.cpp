/*
 * Sets a projection and a viewport on a GalaxyCamera, then compares the view volume, the matrices
 * and the projected pixels with values worked out by hand. The volume needs both settings before
 * it is built, so the fixture's constructor gives them once for its tests. Galaxy positions carry
 * a sector index and an offset; they become vectors from the eye and then pixels. The screenshot
 * counter and the HUD area source live outside any one camera, so the tests that depend on them
 * set them first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/render/galaxy_camera.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

Direct3D::Viewport MakeViewport(uint32_t width, uint32_t height) {
    Direct3D::Viewport viewport;
    viewport.Width = width;
    viewport.Height = height;
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    return viewport;
}

void ExpectVector(const Vector3& v, float x, float y, float z, float tolerance = 1e-3f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Registers itself as the HUD area source while it lives and clears the source to null when
// destroyed. It must therefore stay in scope for the projections under test, and two of them must
// not overlap, since the first to go would clear the other's registration.
class FixedHUDArea : public IHUDArea {
public:
    explicit FixedHUDArea(const Rectangle& area_) : area(area_) { SetHUDAreaSource(this); }
    ~FixedHUDArea() { SetHUDAreaSource(nullptr); }
    bool GetHUDArea(Rectangle& out) const override {
        out = area;
        return true;
    }
    Rectangle area;
};

TEST(GalaxyFrustrum, RightAngledViewOfUnitAspect) {
    GalaxyCamera camera;
    ReportRecorder reports;
    // A quarter-turn angle has a half-angle tangent of 1, so the half height equals the depth: 100
    // at the far plane, 1 at the near plane.
    camera.SetProjection(1.5707964f, 1.0f, 100.0f);
    camera.SetViewport(MakeViewport(100, 100));
    const GalaxyFrustrum& f = camera.GetFrustrum();
    ExpectVector(f.GetCorner(GalaxyFrustrum::FarTopLeft), -100, 100, 100, 0.01f);
    ExpectVector(f.GetCorner(GalaxyFrustrum::FarTopRight), 100, 100, 100, 0.01f);
    ExpectVector(f.GetCorner(GalaxyFrustrum::FarBottomLeft), -100, -100, 100, 0.01f);
    ExpectVector(f.GetCorner(GalaxyFrustrum::FarBottomRight), 100, -100, 100, 0.01f);
    ExpectVector(f.GetCorner(GalaxyFrustrum::NearTopLeft), -1, 1, 1);
    ExpectVector(f.GetCorner(GalaxyFrustrum::NearBottomRight), 1, -1, 1);
    const float h = 1.0f / std::sqrt(2.0f);
    // Side normals point out of the volume: (0, 0, 50) gives -50h against the right plane, inside,
    // while (100, 0, 50) gives +50h, outside.
    ExpectVector(f.GetPlane(GalaxyFrustrum::Right).normal, h, 0, -h);
    ExpectVector(f.GetPlane(GalaxyFrustrum::Left).normal, -h, 0, -h);
    ExpectVector(f.GetPlane(GalaxyFrustrum::Top).normal, 0, h, -h);
    ExpectVector(f.GetPlane(GalaxyFrustrum::Bottom).normal, 0, -h, -h);
    EXPECT_EQ(f.GetPlane(GalaxyFrustrum::Top).distance, 0.0f);
    ExpectVector(f.GetSphere().Position, 0, 0, 50);
    // From (0, 0, 50) to the far corner (100, 100, 100) is sqrt(10000 + 10000 + 2500) = 150.
    EXPECT_NEAR(f.GetSphere().Radius, 150.0f, 0.01f);
    EXPECT_TRUE(reports.IsEmpty());

    // Moving and turning the camera leaves the volume as it is.
    GalaxyBasis moved;
    moved.Pos.SetSectorPosition({5000.0f, 7.0f, -3.0f});
    moved.Rot.SetOrientation({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // The volume is kept relative to the eye, so the sphere stays at depth 50 although the eye is
    // now at x = 5000.
    camera.SetBasis(moved);
    ExpectVector(camera.GetFrustrum().GetSphere().Position, 0, 0, 50);
}

TEST(GalaxyFrustrum, WideViewportAndZeroHeight) {
    GalaxyCamera camera;
    ReportRecorder reports;
    // A zero viewport height keeps the constructed sphere.
    camera.SetProjection(1.5707964f, 1.0f, 100.0f);
    // Without a height there is no aspect ratio to build from; a radius of -1 shows that the
    // volume is not built yet.
    ExpectVector(camera.GetFrustrum().GetSphere().Position, -1, -1, -1);
    EXPECT_EQ(camera.GetFrustrum().GetSphere().Radius, -1.0f);
    camera.SetViewport(MakeViewport(1920, 1080));
    const Vector3 corner = camera.GetFrustrum().GetCorner(GalaxyFrustrum::FarTopRight);
    // Comparing the ratio of the corner's sides tests the aspect, 1920 / 1080, apart from the
    // field of view.
    EXPECT_NEAR(corner.x / corner.y, 1.7777778f, 1e-5f);
}

class GalaxyCameraTest : public testing::Test {
protected:
    GalaxyCameraTest() {
        // An eighth of a turn gives a vertical scale of 1 / tan(22.5 degrees), about 2.414; the
        // 4:3 viewport brings the horizontal one to about 1.811.
        camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
        camera.SetViewport(MakeViewport(800, 600));
    }
    GalaxyCamera camera;
};

TEST_F(GalaxyCameraTest, ProjectionIsLeftHandedRowVectorsWithWAsDepth) {
    const Matrix44& p = camera.GetProjectionMatrix();
    const float yScale = 1.0f / std::tan(0.7853982f / 2.0f);
    EXPECT_NEAR(p.At(1, 1), yScale, 1e-5f);
    EXPECT_NEAR(p.At(0, 0), yScale / (800.0f / 600.0f), 1e-5f);
    // With row vectors this element copies view depth into w, and the zero at (3, 3) adds nothing
    // to it, so the divide by w is a divide by depth.
    EXPECT_EQ(p.At(2, 3), 1.0f);
    EXPECT_EQ(p.At(3, 3), 0.0f);
    // A point straight ahead lands at the viewport's centre; up is towards smaller y, right
    // towards larger x.
    Point centre, up, right;
    float depth = -1.0f;
    ASSERT_TRUE(camera.ProjectToScreen(Vector3{0.0f, 0.0f, 1000.0f}, centre, &depth));
    EXPECT_EQ(centre, (Point{400, 300}));
    EXPECT_GT(depth, 0.0f);
    EXPECT_LT(depth, 1.0f);
    ASSERT_TRUE(camera.ProjectToScreen(Vector3{0.0f, 100.0f, 1000.0f}, up));
    ASSERT_TRUE(camera.ProjectToScreen(Vector3{100.0f, 0.0f, 1000.0f}, right));
    EXPECT_LT(up.y, 300);
    EXPECT_GT(right.x, 400);
}

TEST_F(GalaxyCameraTest, PointsBehindOrInTheEyePlaneDoNotProject) {
    // The odd starting value shows that a failed projection leaves the caller's point untouched.
    Point point{7, 7};
    EXPECT_FALSE(camera.ProjectToScreen(Vector3{100.0f, 0.0f, 0.0f}, point));
    EXPECT_FALSE(camera.ProjectToScreen(Vector3{0.0f, 0.0f, -5.0f}, point));
    EXPECT_EQ(point, (Point{7, 7}));
    GalaxyPosition behind;
    behind.SectorPosition = {0.0f, 0.0f, -50.0f};
    // Unlike ProjectToScreen, the exact form overwrites its outputs on failure, with zeros.
    float x = 3.0f, y = 3.0f;
    EXPECT_FALSE(camera.ProjectToScreenExact(behind, x, y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);

    GalaxyPosition atNear, pastNear;
    atNear.SectorPosition = {0.0f, 0.0f, 10.0f};
    pastNear.SectorPosition = {0.0f, 0.0f, 10.5f};
    // The comparison is strict: a point exactly on the near plane, at depth 10, does not count as
    // in front of it.
    EXPECT_FALSE(camera.IsInFrontOfNearPlane(atNear));
    EXPECT_TRUE(camera.IsInFrontOfNearPlane(pastNear));
}

TEST_F(GalaxyCameraTest, PointsNearTheHUDCentreSnapToIt) {
    FixedHUDArea hud(Rectangle{0, 0, 801, 601});  // centre (400, 300)
    const float yScale = 1.0f / std::tan(0.7853982f / 2.0f);
    const float xScale = yScale / (800.0f / 600.0f);
    // The view-space offset that moves the projection by the given pixels at depth 1000.
    auto offset = [&](float px, float py) {
        // Inverts the projection: a pixel offset over the half size is the share of the half view,
        // times depth over scale. Forty pixels right gives 0.1 * 1000 / 1.811, about 55.2 units.
        // The y term is negated because screen y grows downwards.
        return Vector3{px / 400.0f * 1000.0f / xScale, -py / 300.0f * 1000.0f / yScale, 1000.0f};
    };
    struct Case {
        float dx, dy;
        Point expected;
    };
    // Snapping needs both axes within 2 pixels. At (-3, 2) the x offset is too large, so y is not
    // snapped either and stays 302.
    for (const Case& c : {Case{-2.0f, 2.0f, {400, 300}}, Case{2.0f, -2.0f, {400, 300}}, Case{-3.0f, 2.0f, {397, 302}},
                          Case{0.0f, 3.0f, {400, 303}}}) {
        Point point;
        // Half a pixel is added so that truncation lands on the wanted pixel despite float error:
        // -3 becomes 397.5 and reads 397.
        ASSERT_TRUE(camera.ProjectToScreen(offset(c.dx + 0.5f, c.dy + 0.5f), point));
        EXPECT_EQ(point, c.expected) << c.dx << ", " << c.dy;
    }
}

TEST_F(GalaxyCameraTest, VectorsAcrossSectorsAndScreenRoundTrip) {
    GalaxyBasis basis;
    basis.Pos.SectorIndexX = 2;
    basis.Pos.SectorPosition = {99999.5f, 10.0f, 10.0f};
    camera.SetBasis(basis);
    GalaxyPosition other;
    other.SectorIndexX = 3;
    other.SectorPosition = {0.5f, 10.0f, 10.0f};
    // Neighbouring sectors join at 100000, so the points lie 0.5 to either side of the border.
    // Floats near 100000 step by about 0.008, hence the loose tolerance.
    EXPECT_NEAR(camera.GetVectorFromEye(other).GetLength(), 1.0f, 0.05f);
    GalaxyPosition same = basis.Pos;
    same.SectorPosition.x += 0.25f;
    // Within one sector an exact comparison holds, because 99999.5 and 99999.75 are both
    // representable as floats.
    EXPECT_EQ(camera.GetVectorFromEye(same).x, 0.25f);

    // A screen point unprojects to a direction that projects back onto it.
    const GalaxyPosition onRay = camera.ScreenToGalaxyPosition(Point{600, 150});
    // Only the direction matters to the projection, so the ray can be scaled to any positive
    // depth, here 5000 units along it.
    const Vector3 direction = camera.GetVectorFromEye(onRay).GetNormalized();
    Point back;
    ASSERT_TRUE(camera.ProjectToScreen(direction * 5000.0f, back));
    EXPECT_NEAR(back.x, 600, 1);
    EXPECT_NEAR(back.y, 150, 1);

    // A sphere of radius 100 at depth 1000 spans yScale * 100 / 1000 of half the height.
    GalaxyPosition ahead = basis.Pos;
    ahead.SectorPosition.z += 1000.0f;
    int size = -1;
    EXPECT_TRUE(camera.GetProjectedSize(ahead, 100.0f, size));
    const float yScale = 1.0f / std::tan(0.7853982f / 2.0f);
    // The size is a diameter in whole pixels: 600 * 2.414 * 0.1 is about 144.9, and the tolerance
    // allows for rounding.
    EXPECT_NEAR(size, 2.0f * 300.0f * yScale * 0.1f, 1.5f);
    GalaxyPosition behind = basis.Pos;
    behind.SectorPosition.z -= 1000.0f;
    EXPECT_FALSE(camera.GetProjectedSize(behind, 100.0f, size));
    EXPECT_EQ(size, 0);
}

TEST_F(GalaxyCameraTest, ReadingTheBasisLeavesTheMatricesUntilItIsSet) {
    HeadlessGame game;
    GalaxyBasis placed;
    placed.Pos.SetSectorPosition({10.0f, 20.0f, 30.0f});
    placed.Rot.SetOrientation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    GalaxyCamera source;
    source.SetBasis(placed);
    GalaxyCamera second, third;
    // The basis goes from source to second to third, so what was read can be written and read
    // again.
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { source.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([&](Archive& a) { source.WriteContents(a); });
    EXPECT_NE(text.find("Basis"), std::string::npos);
    EXPECT_EQ(second.GetBasis().Pos, placed.Pos);
    // After ReadContents the view matrix is still that of a fresh camera; a caller that loads a
    // basis must also call SetBasis to make it take effect in the view.
    EXPECT_EQ(second.GetViewMatrix(), GalaxyCamera().GetViewMatrix());
}

TEST(GalaxyCameraScreenShot, NextFreeNameAndUntiledAfterwards) {
    HeadlessGame game;
    for (const char* name : {"HighRes00000.bmp", "HighRes00001.bmp"}) {
        game.GetFolder().WriteBytes(std::string("User/My Games/Zorvanth/Vyre Mutinance/ScreenShot/") + name, "BM");
    }
    // The counter is static and shared by all cameras, so it is set to 0 to make the search start
    // at the first taken name.
    GalaxyCamera::SetHighResScreenShotCounter(0);
    GalaxyCamera camera;
    camera.SetProjection(0.7853982f, 10.0f, 10000000.0f);
    camera.SetViewport(MakeViewport(800, 600));
    // A copy is needed here: a reference to the camera's own matrix would compare equal to itself
    // whatever the call did.
    const Matrix44 untiled = camera.GetProjectionMatrix();
    const std::u16string path = camera.TakeHighResScreenShot();
    EXPECT_NE(path.find(u"HighRes00002.bmp"), std::u16string::npos) << StringConvert::ToUtf8(path);
    // The counter moves past the name just used, 2, so the next search starts at 3.
    EXPECT_EQ(GalaxyCamera::GetHighResScreenShotCounter(), 3);
    EXPECT_FALSE(camera.IsTiling());
    EXPECT_EQ(camera.GetProjectionMatrix(), untiled);
}

TEST_F(GalaxyCameraTest, TilesScaleAndShiftTheProjection) {
    const Matrix44 untiled = camera.GetProjectionMatrix();
    camera.SetTiling(true, 0, 4, 5);
    // Setting the same viewport again after the tiling means the matrix read next has been built
    // with the tile in place.
    camera.SetViewport(camera.GetViewport());
    const Matrix44& p = camera.GetProjectionMatrix();
    EXPECT_NEAR(p.At(0, 0), untiled.At(0, 0) * 5.0f, 1e-4f);
    EXPECT_NEAR(p.At(1, 1), untiled.At(1, 1) * 5.0f, 1e-4f);
    // After the divide by w this adds 4, so x becomes 5x + 4 and the left fifth, -1 to -0.6, fills
    // -1 to 1. The y shift does the same for the bottom fifth.
    EXPECT_EQ(p.At(2, 0), 4.0f);
    EXPECT_EQ(p.At(2, 1), 4.0f);
}

TEST_F(GalaxyCameraTest, AFarPlaneNotBeyondTheNearPlaneKeepsTheProjection) {
    const Matrix44 before = camera.GetProjectionMatrix();
    ReportRecorder reports;
    // Equal planes leave no depth range to divide by. The whole call is refused, so the new angle
    // of 0.5 is dropped along with the planes.
    camera.SetProjection(0.5f, 100.0f, 100.0f);
    EXPECT_EQ(reports.CountAsserts(u"farPlane > nearPlane"), 1);
    EXPECT_EQ(camera.GetProjectionMatrix(), before);
    EXPECT_EQ(camera.GetFarPlane(), 10000000.0f);
}

}  // namespace
}  // namespace Zorv::Testing
