/*
 * Checks the corner geometry of billboard quads and the temporary narrowing of a device's
 * viewport. The quad tests pass a basis and anchor offsets to the corner calculation and compare
 * the results with hand-worked vectors. The viewport tests use a fake device of 1024 by 768 and
 * read back the viewport it holds. Misuse shows through a ReportRecorder, which is made before the
 * calls whose asserts it counts.
 */
#include <gtest/gtest.h>

#include "engine/render/billboard.h"
#include "engine/render/viewport_change.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

TEST(Billboard, CornersAroundTheAnchorInBasisUnits) {
    const Billboard::Basis basis{{1, 0, 0}, {0, 1, 0}};
    Vector3 corners[4];
    // The last two arguments are height, then width: 1 and 2 put the corners at y = 0.5 and -0.5
    // and at x = -1 and 1. They run top-left, top-right, bottom-right, bottom-left.
    Billboard::MakeCorners(corners, Billboard::GetAnchorOffsets(Billboard::Centre), basis, 1.0f, 2.0f);
    EXPECT_EQ(corners[0], Vector3(-1.0f, 0.5f, 0.0f));
    EXPECT_EQ(corners[1], Vector3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(corners[2], Vector3(1.0f, -0.5f, 0.0f));
    EXPECT_EQ(corners[3], Vector3(-1.0f, -0.5f, 0.0f));
    // Anchored at its bottom-left corner the quad lies up and to the right of the anchor.
    Billboard::MakeCorners(corners, Billboard::GetAnchorOffsets(Billboard::BottomLeft), basis, 3.0f, 2.0f);
    EXPECT_EQ(corners[0], Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(corners[2], Vector3(2.0f, 0.0f, 0.0f));
}

TEST(Billboard, AnAngleOfZeroTurnsNothing) {
    Billboard::Basis basis;
    const Vector3 view = Vector3(0.3f, -0.2f, 0.9f);
    const Vector3 up = Vector3(0.1f, 0.95f, 0.2f);
    Billboard::MakeFacingBasis(basis, view, up, 0.0f);
    // Neither input has unit length and their dot product is 0.02, so these comparisons also show
    // that the basis is not normalised or squared up at angle zero.
    EXPECT_EQ(basis.right, Vector3::Cross(view, up));
    EXPECT_EQ(basis.up, up);

    Matrix33 orientation;
    orientation.SetRow(0, {0.0f, 0.0f, 1.0f});
    orientation.SetRow(1, {0.0f, 1.0f, 0.0f});
    orientation.SetRow(2, {-1.0f, 0.0f, 0.0f});
    Billboard::MakeOrientedBasis(basis, orientation, 0.0f);
    EXPECT_EQ(basis.right, orientation.GetRow(0));
    EXPECT_EQ(basis.up, orientation.GetRow(2));
}

TEST(Billboard, AnAngleTurnsAboutTheDirectionBackToTheViewer) {
    Billboard::Basis basis;
    // Looking along +z with y up: right = z x y = -x; a quarter turn about -z.
    Billboard::MakeFacingBasis(basis, {0, 0, 1}, {0, 1, 0}, 1.5707964f);
    EXPECT_NEAR(basis.right.x, 0.0f, 1e-6f);
    EXPECT_NEAR(basis.right.y, 1.0f, 1e-6f);
    EXPECT_NEAR(basis.up.x, 1.0f, 1e-6f);
    EXPECT_NEAR(basis.up.y, 0.0f, 1e-6f);
    EXPECT_NEAR(basis.up.z, 0.0f, 1e-6f);
}

TEST(Billboard, AnUnknownAlignmentIsReported) {
    ReportRecorder reports;
    const Billboard::AnchorOffsets offsets = Billboard::GetAnchorOffsets(9);
    EXPECT_EQ(offsets.left, 0.0f);
    EXPECT_EQ(offsets.bottom, 0.0f);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

class ViewportChangeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.Create(1024, 768)); }
    Direct3D::Viewport& DeviceViewport() { return device.Device()->viewport; }
    Testing::FakeDevice device;
};

TEST_F(ViewportChangeTest, AScopeNarrowsTheViewportAndRestoresIt) {
    const Direct3D::Viewport before = DeviceViewport();
    {
        // The area is given by its edges, the viewport by origin and size: 300 - 100 and 250 - 50
        // make it 200 by 200.
        ViewportChange change({100, 50, 300, 250}, 0.0f, 1.0f);
        ASSERT_TRUE(change.Start());
        EXPECT_EQ(DeviceViewport(), (Direct3D::Viewport{100, 50, 200, 200, 0.0f, 1.0f}));
        change.Stop();
    }
    EXPECT_EQ(DeviceViewport(), before);
}

TEST_F(ViewportChangeTest, AreasAreCutToTheBackBufferAndEmptyOnesStartNothing) {
    ViewportChange large({-10, -20, 2000, 900}, 0.0f, 1.0f);
    EXPECT_EQ(large.GetNewViewport(), (Direct3D::Viewport{0, 0, 1024, 768, 0.0f, 1.0f}));

    const Direct3D::Viewport before = DeviceViewport();
    // Left of the buffer, above it, right edge before the left, and zero height: each leaves no
    // area, so Start() refuses and no Stop() is due.
    for (const Rectangle& area : {Rectangle{-50, 10, -10, 100}, Rectangle{10, -90, 100, -5},
                                  Rectangle{300, 10, 200, 100}, Rectangle{10, 100, 100, 100}}) {
        ViewportChange change(area, 0.0f, 1.0f);
        EXPECT_FALSE(change.Start());
        EXPECT_FALSE(change.IsStarted());
        EXPECT_EQ(DeviceViewport(), before);
    }
}

TEST_F(ViewportChangeTest, AChangeLeftStartedIsReported) {
    ReportRecorder reports;
    {
        ViewportChange change({0, 0, 10, 10}, 0.0f, 1.0f);
        change.Start();
        change.Start();
    }
    // Counted after the inner block so that the destructor has run. The second Start() and the
    // missing Stop() together make the condition fail twice.
    EXPECT_EQ(reports.CountAsserts(u"! m_IsStarted"), 2);
}

}  // namespace
}  // namespace Zorv
