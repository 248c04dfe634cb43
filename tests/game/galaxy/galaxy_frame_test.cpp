// The galaxy's placement values: an offset along its object's own axes or the galaxy's (and
// any other space reported and ignored), and an orientation absolute or relative to a base,
// built from a forward direction (also straight up or down) or from a matrix whose cross row
// is checked with a wide tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "game/galaxy/galaxy_frame.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Rows cross, up, forward of an object facing along the galaxy's x axis, up along y.
Matrix33 FacingX() {
    Matrix33 m;
    m.SetRow(0, Vector3(0.0f, 0.0f, -1.0f));
    m.SetRow(1, Vector3(0.0f, 1.0f, 0.0f));
    m.SetRow(2, Vector3(1.0f, 0.0f, 0.0f));
    return m;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(GalaxyFrame, AnOffsetMovesAlongItsObjectsAxesOrTheGalaxysAndAnyOtherSpaceIsIgnored) {
    GalaxyPosition base;
    base.SetSectorPosition(Vector3(99995.0f, 10.0f, 20.0f));
    struct Case {
        const char* what;
        int space;
        Vector3 offset;
        int sectorX;
        Vector3 position;
        int reports;
    };
    const Case cases[] = {
        // Forward (z) of an object facing x is the galaxy's x: 10 along x, carried into sector 1.
        {"own axes, forward", 0, Vector3(0.0f, 0.0f, 10.0f), 1, Vector3(5.0f, 10.0f, 20.0f), 0},
        // Its cross axis (x) points along the galaxy's -z.
        {"own axes, cross", 0, Vector3(3.0f, 0.0f, 0.0f), 0, Vector3(99995.0f, 10.0f, 17.0f), 0},
        {"galaxy axes", 1, Vector3(0.0f, 0.0f, 10.0f), 0, Vector3(99995.0f, 10.0f, 30.0f), 0},
        {"another space", 2, Vector3(0.0f, 0.0f, 10.0f), 0, Vector3(99995.0f, 10.0f, 20.0f), 1},
    };
    for (const Case& c : cases) {
        ReportRecorder reports;
        const GalaxyPosition moved = GalaxyPositionOffset(c.space, c.offset).GetPosition(base, FacingX());
        EXPECT_EQ(moved.SectorIndexX, c.sectorX) << c.what;
        EXPECT_EQ(moved.SectorIndexY, 0) << c.what;
        EXPECT_EQ(moved.SectorIndexZ, 0) << c.what;
        ExpectNear(moved.SectorPosition, c.position, c.what);
        EXPECT_EQ(reports.CountAsserts(u"false"), c.reports) << c.what;
    }
}

TEST(GalaxyFrame, AnOrientationIsRelativeOnlyInSpaceZero) {
    ReportRecorder reports;
    Matrix33 quarter;  // a quarter turn about y: forward becomes x
    quarter.SetRow(0, Vector3(0.0f, 0.0f, -1.0f));
    quarter.SetRow(1, Vector3(0.0f, 1.0f, 0.0f));
    quarter.SetRow(2, Vector3(1.0f, 0.0f, 0.0f));
    const Matrix33 base = FacingX();
    for (const int space : {0, 1, 5}) {
        const Matrix33 result = GalaxyOrientation(space, quarter).GetOrientation(base);
        const Matrix33 expected = space == 0 ? quarter * base : quarter;
        for (int row = 0; row < 3; ++row) ExpectNear(result.GetRow(row), expected.GetRow(row), "row");
    }
    // Twice the quarter turn faces -z.
    ExpectNear(GalaxyOrientation(0, quarter).GetOrientation(base).GetForward(), Vector3(0.0f, 0.0f, -1.0f), "half turn");
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GalaxyFrame, StraightUpOrDownTakesTheReplacementUpAxisAndStaysOrthonormal) {
    ReportRecorder reports;
    struct Case {
        Vector3 forward;
        Vector3 cross, up;
    };
    const Case cases[] = {
        // Up (0, 1, 0) is replaced by (-1, 0, 0).
        {Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        // An ordinary direction keeps the galaxy's up.
        {Vector3(0.0f, 0.0f, 5.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        const Matrix33 m = GalaxyOrientation(1, c.forward).GetOrientation(Matrix33::Identity());
        const float length = std::sqrt(c.forward.x * c.forward.x + c.forward.y * c.forward.y + c.forward.z * c.forward.z);
        const Vector3 unit(c.forward.x / length, c.forward.y / length, c.forward.z / length);
        ExpectNear(m.GetForward(), unit, "forward");
        ExpectNear(m.GetCross(), c.cross, "cross");
        ExpectNear(m.GetUp(), c.up, "up");
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(GalaxyFrame, OnlyTheCrossRowsLengthIsCheckedWithinAWideTolerance) {
    struct Case {
        float crossLength;
        float upLength;
        bool reported;
    };
    // 1.05 squared is 1.1025 (within 0.2 of 1), 1.1 squared 1.21 (not); the up row is not looked at.
    for (const Case& c : {Case{1.0f, 1.0f, false}, Case{1.05f, 3.0f, false}, Case{1.1f, 1.0f, true}, Case{0.85f, 1.0f, true}}) {
        ReportRecorder reports;
        Matrix33 m = Matrix33::Identity();
        m.SetRow(0, Vector3(c.crossLength, 0.0f, 0.0f));
        m.SetRow(1, Vector3(0.0f, c.upLength, 0.0f));
        const GalaxyOrientation orientation(0, m);
        EXPECT_EQ(reports.CountAsserts(u"Vector3::IsNormalized(m_orientation.GetCross())"), c.reported ? 1 : 0) << c.crossLength;
        // The matrix is kept as given.
        EXPECT_EQ(orientation.orientation.GetCross().x, c.crossLength);
    }
}

}  // namespace
}  // namespace Zorv::Testing
