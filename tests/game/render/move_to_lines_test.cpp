#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/render/move_to_line_camera.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

const Color kBase{1.0f, 0.0f, 0.0f, 1.0f};
const Color kPulse{0.0f, 1.0f, 0.0f, 1.0f};

// The pulse's timer started by hand.
class MoveToLinesTest : public MoveToLineCameraTest {
protected:
    // Starts the pulse timer the given seconds ago.
    void PulseAt(float seconds) { GetLinePulseTimer().StartAt(g_TimeSystem->GetRealSeconds() - seconds); }
};

TEST_F(MoveToLinesTest, TheScreenSpaceStartsAtExactlyTheLongLineLength) {
    EXPECT_EQ(GetLineSpace(At(0, 0, 0), At(250000.0f, 0, 0)), MoveToLineSpace::Screen);
    EXPECT_EQ(GetLineSpace(At(0, 0, 0), At(249999.0f, 0, 0)), MoveToLineSpace::World);
    // Across sectors the distance is the same.
    EXPECT_EQ(GetLineSpace(At(-50000.0f, 0, 0), At(200000.0f, 0, 0)), MoveToLineSpace::Screen);
}

TEST_F(MoveToLinesTest, ASegmentCrossingTheNearPlaneEndsAtItsLastQualifyingSample) {
    // From depth 100 to depth -200 in 16 samples 20 apart: depths 100 .. 20 lie beyond the
    // near plane (10), so the close part ends at the fifth sample.
    LineSegmentClosePartVector part;
    const GalaxyPosition origin = At(0, 0, 100.0f);
    EXPECT_TRUE(AddSegmentClosePart(part, 15, origin, {0, 0, 0}, {0, 0, -300.0f}, true));
    ASSERT_EQ(part.Size(), 2);
    EXPECT_FLOAT_EQ(part[0].z, 0.0f);
    EXPECT_NEAR(part[1].z, -80.0f, 1e-3f);

    // Without the start only the end is added.
    part.Clear();
    EXPECT_TRUE(AddSegmentClosePart(part, 15, origin, {0, 0, 0}, {0, 0, -300.0f}, false));
    ASSERT_EQ(part.Size(), 1);

    // Only the first sample (depth 15) qualifies: no close part, nothing added.
    part.Clear();
    EXPECT_FALSE(AddSegmentClosePart(part, 15, At(0, 0, 15.0f), {0, 0, 0}, {0, 0, -315.0f}, true));
    EXPECT_EQ(part.Size(), 0);

    // A whole segment beyond the plane is taken as it is, without sampling.
    part.Clear();
    EXPECT_TRUE(AddSegmentClosePart(part, 1, At(0, 0, 500.0f), {-7, 0, 0}, {7, 0, 0}, true));
    ASSERT_EQ(part.Size(), 2);
    EXPECT_FLOAT_EQ(part[1].x, 7.0f);
}

TEST_F(MoveToLinesTest, AWorldLineIsOneStripOfItsInsetEnds) {
    DrawLine(MoveToLineSpace::World, At(0, 0, 1000.0f), At(0, 0, 2000.0f), 100.0f, 50.0f, kBase, kPulse, false,
             1.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_EQ(lines.starts, 1);
    EXPECT_EQ(lines.stops, 1);
    const auto& strip = lines.strips[0];
    ASSERT_TRUE(strip.isTransformed);
    ASSERT_EQ(strip.points.size(), 2u);
    // Offsets from the inset start (depth 1100) to the inset end (depth 1950).
    EXPECT_NEAR(strip.points[0].z, 0.0f, 1e-3f);
    EXPECT_NEAR(strip.points[1].z, 850.0f, 1e-2f);
    EXPECT_EQ(strip.color, kBase.ToARGB());
    EXPECT_EQ(strip.transform, GetLineTransform(At(0, 0, 1100.0f)));
}

TEST_F(MoveToLinesTest, ThePulseSplitsTheLineIntoItsTravellingSections) {
    struct Case {
        float elapsed;
        int strips;
        float firstEnd;  // fraction of the line where the first strip ends
    };
    const Case cases[] = {
        {0.0f, 1, 1.0f},
        {0.5f, 32, 0.2f},
        {1.0f, 1, 1.0f},
        {1.5f, 1, 1.0f},  // past one second the timer restarts: e = 0
    };
    for (const Case& c : cases) {
        lines.Clear();
        PulseAt(c.elapsed);
        DrawLine(MoveToLineSpace::World, At(0, 0, 1000.0f), At(0, 0, 2000.0f), 0.0f, 0.0f, kBase, kPulse, true, 1.0f);
        SCOPED_TRACE(c.elapsed);
        ASSERT_EQ(static_cast<int>(lines.strips.size()), c.strips);
        EXPECT_EQ(lines.starts, c.strips);
        EXPECT_NEAR(lines.strips[0].points.back().z, c.firstEnd * 1000.0f, 0.05f);
        if (c.strips == 32) {
            // [0, 0.2] in 1, [0.2, 0.4] in 15, [0.4, 0.5] in 15, [0.5, 1] in 1.
            EXPECT_NEAR(lines.strips[15].points.back().z, 400.0f, 0.05f);
            EXPECT_NEAR(lines.strips[30].points.back().z, 500.0f, 0.05f);
            EXPECT_NEAR(lines.strips[31].points.front().z, 500.0f, 0.05f);
            EXPECT_EQ(lines.strips[0].color, kBase.ToARGB());
            EXPECT_EQ(lines.strips[1].color, kPulse.ToARGB());
            EXPECT_EQ(lines.strips[31].color, kBase.ToARGB());
        }
    }
    const PulseSections s = GetPulseSections(0.5f);
    EXPECT_NEAR(s.a, 0.2f, 1e-6f);
    EXPECT_NEAR(s.b, 0.4f, 1e-6f);
    EXPECT_NEAR(s.c, 0.5f, 1e-6f);
}

TEST_F(MoveToLinesTest, OnlyAWidthAboveOneChangesTheLineWidth) {
    for (float width : {0.5f, 1.0f}) {
        DrawLine(MoveToLineSpace::World, At(0, 0, 1000.0f), At(0, 0, 2000.0f), 0, 0, kBase, kPulse, false, width);
        DrawLine(MoveToLineSpace::Screen, At(0, 0, 1000.0f), At(10, 0, 2000.0f), 0, 0, kBase, kPulse, false, width);
    }
    EXPECT_TRUE(lines.widths.empty());
    DrawLine(MoveToLineSpace::World, At(0, 0, 1000.0f), At(0, 0, 2000.0f), 0, 0, kBase, kPulse, false, 3.0f);
    EXPECT_EQ(lines.widths, (std::vector<float>{3.0f, 1.0f}));
    EXPECT_FLOAT_EQ(lines.strips.back().width, 3.0f);
    // An unknown space draws nothing and still puts the width back.
    lines.Clear();
    DrawLine(static_cast<MoveToLineSpace>(7), At(0, 0, 1000.0f), At(0, 0, 2000.0f), 0, 0, kBase, kPulse, false, 2.0f);
    EXPECT_TRUE(lines.strips.empty());
    EXPECT_EQ(lines.widths, (std::vector<float>{2.0f, 1.0f}));
}

TEST_F(MoveToLinesTest, ScreenLinesProjectTheirEndsOrAimAtTheHiddenOne) {
    // Both ends in front: one 2D line between the projected pixels.
    DrawLine(MoveToLineSpace::Screen, At(0, 0, 1000.0f), At(100.0f, 0, 1000.0f), 0, 0, kBase, kPulse, false, 1.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_FALSE(lines.strips[0].isTransformed);
    Point a, b;
    ASSERT_TRUE(GetMainCamera().ProjectToScreen(At(0, 0, 1000.0f), a));
    ASSERT_TRUE(GetMainCamera().ProjectToScreen(At(100.0f, 0, 1000.0f), b));
    EXPECT_FLOAT_EQ(lines.strips[0].points[0].x, static_cast<float>(a.x));
    EXPECT_FLOAT_EQ(lines.strips[0].points[1].x, static_cast<float>(b.x));

    // Both behind the camera: nothing.
    lines.Clear();
    DrawLine(MoveToLineSpace::Screen, At(0, 0, -1000.0f), At(5, 0, -2000.0f), 0, 0, kBase, kPulse, false, 1.0f);
    EXPECT_TRUE(lines.strips.empty());

    // The end straight behind: the point at 0.9 of the camera distance stays on screen, so
    // nothing is drawn.
    DrawLine(MoveToLineSpace::Screen, At(0, 0, 1000.0f), At(0, 0, -1000.0f), 0, 0, kBase, kPulse, false, 1.0f);
    EXPECT_TRUE(lines.strips.empty());

    // The end far to the side behind: the point leaves the screen and the line runs to it.
    DrawLine(MoveToLineSpace::Screen, At(0, 0, 1000.0f), At(100000.0f, 0, -1000.0f), 0, 0, kBase, kPulse, false,
             1.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_GT(lines.strips[0].points[1].x, 1024.0f);
}

TEST_F(MoveToLinesTest, CirclesAndTrianglesAreClosedLoopsAroundTheUpAxis) {
    GalaxyBasis basis;
    basis.Pos = At(0, 0, 5000.0f);
    DrawCircle(basis, 100.0f, kBase);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_EQ(lines.starts, 1);
    const auto& circle = lines.strips[0].points;
    ASSERT_EQ(circle.size(), 71u);
    EXPECT_NEAR(circle[0].z, 100.0f, 1e-3f);
    EXPECT_NEAR(circle[70].z, circle[0].z, 1e-3f);
    // Right-handed about +y: forward turns towards +x first.
    EXPECT_NEAR(std::atan2(circle[1].x, circle[1].z), 0.08975979f, 1e-5f);

    lines.Clear();
    DrawMarker(At(0, 0, 5000.0f), {1.0f, 0, 0}, {0, 1.0f, 0}, kBase, false, 50.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    const auto& triangle = lines.strips[0].points;
    ASSERT_EQ(triangle.size(), 4u);
    EXPECT_NEAR(triangle[0].x, 50.0f, 1e-3f);
    EXPECT_NEAR(triangle[0].z, 0.0f, 1e-3f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(std::sqrt(triangle[i].x * triangle[i].x + triangle[i].z * triangle[i].z), 50.0f, 1e-3f);
        EXPECT_NEAR(triangle[i].x, -25.0f, 1e-3f);  // 120 and 240 degrees from the corner
    }
}

TEST_F(MoveToLinesTest, ALoopCrossingTheNearPlaneIsDrawnInStripsBeyondIt) {
    // A circle around the camera: its front and back parts, split where it passes behind.
    GalaxyBasis basis;
    DrawCircle(basis, 1000.0f, kBase);
    EXPECT_EQ(lines.starts, 1);
    EXPECT_EQ(lines.stops, 1);
    ASSERT_EQ(lines.strips.size(), 2u);
    for (const auto& strip : lines.strips) {
        EXPECT_GE(strip.points.size(), 2u);
        for (const Vector3& p : strip.points) EXPECT_GT(p.z, 10.0f);
    }
    // The first strip starts at forward, the second ends there.
    EXPECT_NEAR(lines.strips[0].points.front().z, 1000.0f, 1e-2f);
    EXPECT_NEAR(lines.strips[1].points.back().z, 1000.0f, 1e-2f);
}

TEST_F(MoveToLinesTest, LinesWithEndMarkersStopOnTheMarkersEdge) {
    const GalaxyPosition from = At(0, 0, 1000.0f);
    const GalaxyPosition to = At(0, 300.0f, 2000.0f);  // higher: only the flat part counts
    const Vector3 up{0, 1.0f, 0};
    for (bool isCircle : {true, false}) {
        lines.Clear();
        DrawLineWithEndMarker(from, to, up, kBase, kPulse, false, isCircle, 40.0f, 0.0f);
        ASSERT_EQ(lines.strips.size(), 2u);
        const Vector3 lineEnd = lines.strips[0].points.back();
        const Vector3 toEnd = from.GetVectorTo(to) - lineEnd;
        EXPECT_NEAR(toEnd.z, isCircle ? 40.0f : 20.0f, 1e-2f);
        EXPECT_NEAR(toEnd.y, 0.0f, 1e-2f);
        EXPECT_EQ(lines.strips[1].points.size(), isCircle ? 71u : 4u);
        if (!isCircle) {
            // The triangle's corner points away from the start.
            EXPECT_NEAR(lines.strips[1].points[0].z, 40.0f, 1e-3f);
        }
    }
    // An arrow head sits one unit short of the end and points along the flattened line.
    lines.Clear();
    DrawArrowHead(from, to, up, kBase, 40.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    EXPECT_NEAR(lines.strips[0].points[0].z, 40.0f, 1e-3f);
    EXPECT_EQ(lines.strips[0].transform, GetLineTransform(At(0, 300.0f, 1999.0f)));
}

TEST_F(MoveToLinesTest, TheTacticalGridPlacesItsLinesByTheSpacing) {
    struct Case {
        float halfExtent;
        float spacing;
        std::vector<float> lines;
    };
    const Case cases[] = {
        {1000.0f, 400.0f, {-1500.0f, -500.0f, 500.0f, 1500.0f}},
        {1000.0f, 300.0f, {-1000.0f, -333.333f, 333.333f, 1000.0f, 1666.667f}},
        {300.0f, 400.0f, {}},
    };
    GalaxyBasis basis;
    basis.Pos = At(0, -20000.0f, 30000.0f);  // well in front, seen from above
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        lines.Clear();
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = c.spacing;
        DrawTacticalGrid(basis, c.halfExtent, 0.0f, 1.0f, kBase);
        if (c.lines.empty()) {
            EXPECT_EQ(lines.starts, 0);
            continue;
        }
        EXPECT_EQ(lines.starts, 1);
        std::vector<float> xs;
        for (const auto& strip : lines.strips) {
            ASSERT_EQ(strip.points.size(), 2u);
            if (std::abs(strip.points[0].x - strip.points[1].x) < 1e-3f) {
                bool known = false;
                for (float x : xs) known = known || std::abs(x - strip.points[0].x) < 0.01f;
                if (!known) xs.push_back(strip.points[0].x);
            }
        }
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), c.lines.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.lines[i], 0.01f);
    }
    // Nothing without a positive factor.
    lines.Clear();
    g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 400.0f;
    DrawTacticalGrid(basis, 1000.0f, 0.0f, 0.0f, kBase);
    EXPECT_EQ(lines.starts, 0);
}

TEST_F(MoveToLinesTest, TheGridsHoleDropsInnerSegmentsAndStopsLinesOnItsCircle) {
    GalaxyBasis basis;
    basis.Pos = At(0, -20000.0f, 30000.0f);
    g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 400.0f;
    DrawTacticalGrid(basis, 1000.0f, 0.0f, 1.0f, kBase);
    const size_t withoutHole = lines.strips.size();
    lines.Clear();
    // Lines at -500 and 500 cross a hole of radius 800.
    DrawTacticalGrid(basis, 1000.0f, 800.0f, 1.0f, kBase);
    EXPECT_LT(lines.strips.size(), withoutHole);
    const float chord = 800.0f * std::sin(std::acos(500.0f / 800.0f));
    for (const auto& strip : lines.strips) {
        for (const Vector3& p : strip.points) {
            // No point lies inside the hole (up to rounding).
            EXPECT_GE(std::sqrt(p.x * p.x + p.z * p.z), 800.0f - 0.05f);
        }
        // A segment on the line x = 500 that met the hole ends on its circle.
        if (std::abs(strip.points[0].x - 500.0f) < 1e-3f && std::abs(strip.points[1].x - 500.0f) < 1e-3f) {
            const float nearEnd = std::min(std::abs(strip.points[0].z), std::abs(strip.points[1].z));
            if (nearEnd < 1000.0f) {
                EXPECT_NEAR(nearEnd, chord, 0.05f);
            }
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing
