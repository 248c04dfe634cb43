// The pieces a line is drawn in: the pulse's section ends through its second, the strips of a
// section, a segment that starts behind the near plane, and the triangle marker's corners.
#include <gtest/gtest.h>

#include <cmath>

#include "game/render/move_to_line_camera.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

const Color kBase{1.0f, 0.0f, 0.0f, 1.0f};
const Color kPulse{0.0f, 0.0f, 1.0f, 1.0f};

class MoveToLineSectionsTest : public MoveToLineCameraTest {};

TEST_F(MoveToLineSectionsTest, ThePulseSectionsMoveThroughTheLineOnceASecond) {
    // p = 1.6 e - 0.3; a = p - 0.3, b = p - 0.1, c = p, each clamped to [0, 1].
    struct Case {
        float e, a, b, c;
        int strips;  // [0, a] 1, [a, b] 15, [b, c] 15, [c, 1] 1, each only when longer than 0
    };
    const Case cases[] = {
        {0.1f, 0.0f, 0.0f, 0.0f, 1},
        {0.2f, 0.0f, 0.0f, 0.02f, 16},
        {0.3f, 0.0f, 0.08f, 0.18f, 31},
        {0.4f, 0.04f, 0.24f, 0.34f, 32},
        {0.85f, 0.76f, 0.96f, 1.0f, 31},
        {0.95f, 0.92f, 1.0f, 1.0f, 16},
    };
    // The front enters at e = 0.1875 and reaches the end at 0.8125; the back leaves at 1.0.
    EXPECT_NEAR(GetPulseSections(0.1875f).c, 0.0f, 1e-5f);
    EXPECT_NEAR(GetPulseSections(0.8125f).c, 1.0f, 1e-5f);
    EXPECT_NEAR(GetPulseSections(0.8125f).b, 0.9f, 1e-5f);
    EXPECT_NEAR(GetPulseSections(0.8125f).a, 0.7f, 1e-5f);
    EXPECT_NEAR(GetPulseSections(1.0f).a, 1.0f, 1e-5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const PulseSections s = GetPulseSections(c.e);
        EXPECT_NEAR(s.a, c.a, 1e-5f);
        EXPECT_NEAR(s.b, c.b, 1e-5f);
        EXPECT_NEAR(s.c, c.c, 1e-5f);

        lines.Clear();
        GetLinePulseTimer().StartAt(g_TimeSystem->GetRealSeconds() - c.e);
        DrawLine(MoveToLineSpace::World, At(0, 0, 1000.0f), At(0, 0, 2000.0f), 0.0f, 0.0f, kBase, kPulse, true, 1.0f);
        EXPECT_EQ(static_cast<int>(lines.strips.size()), c.strips);
        EXPECT_EQ(lines.starts, c.strips);
        EXPECT_EQ(lines.stops, c.strips);
        // The strips cover the line from its start to its end without gaps.
        ASSERT_FALSE(lines.strips.empty());
        EXPECT_NEAR(lines.strips.front().points.front().z, 0.0f, 0.05f);
        EXPECT_NEAR(lines.strips.back().points.back().z, 1000.0f, 0.05f);
        for (size_t i = 1; i < lines.strips.size(); ++i) {
            EXPECT_NEAR(lines.strips[i].points.front().z, lines.strips[i - 1].points.back().z, 0.05f) << i;
        }
    }
}

TEST_F(MoveToLineSectionsTest, ASectionIsDrawnInEvenPiecesEachBetweenItsOwnStartAndStop) {
    const GalaxyPosition origin = At(0, 0, 1000.0f);
    const Matrix44 transform = GetLineTransform(origin);
    // [0.1, 0.4] of 1000 units in 3 pieces: 100 to 200, 200 to 300, 300 to 400.
    DrawLineSection(origin, {0.0f, 0.0f, 1.0f}, 1000.0f, transform, 0.1f, 0.4f, 3, kBase);
    ASSERT_EQ(lines.strips.size(), 3u);
    EXPECT_EQ(lines.starts, 3);
    EXPECT_EQ(lines.stops, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& strip = lines.strips[static_cast<size_t>(i)];
        EXPECT_EQ(strip.linesIndex, i);
        EXPECT_EQ(strip.transform, transform);
        EXPECT_EQ(strip.color, kBase.ToARGB());
        ASSERT_EQ(strip.points.size(), 2u);
        EXPECT_NEAR(strip.points[0].z, 100.0f * static_cast<float>(i + 1), 0.01f);
        EXPECT_NEAR(strip.points[1].z, 100.0f * static_cast<float>(i + 2), 0.01f);
    }
    // A section that does not run forward draws nothing.
    lines.Clear();
    DrawLineSection(origin, {0.0f, 0.0f, 1.0f}, 1000.0f, transform, 0.5f, 0.5f, 1, kBase);
    DrawLineSection(origin, {0.0f, 0.0f, 1.0f}, 1000.0f, transform, 0.6f, 0.5f, 15, kBase);
    EXPECT_TRUE(lines.strips.empty());
    EXPECT_EQ(lines.starts, 0);
}

TEST_F(MoveToLineSectionsTest, ASegmentFromBehindTheNearPlaneStartsAtItsFirstQualifyingSample) {
    struct Case {
        Vector3 start, end;
        bool hasPart;
        float firstZ, lastZ;
    };
    const Case cases[] = {
        // Depth -100 to 200 in steps of 20: depth 20 (the sixth step) is the first beyond 10.
        {{0, 0, -100.0f}, {0, 0, 200.0f}, true, 20.0f, 200.0f},
        // Depth -100 to 20 in steps of 8: only depths 12 and 20 qualify.
        {{0, 0, -100.0f}, {0, 0, 20.0f}, true, 12.0f, 20.0f},
        // Depth -100 to 12 in steps of 7.4667: only the end qualifies.
        {{0, 0, -100.0f}, {0, 0, 12.0f}, false, 0.0f, 0.0f},
        // A point behind the plane: its samples all coincide and none qualifies.
        {{0, 0, 5.0f}, {0, 0, 5.0f}, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.z);
        LineSegmentClosePartVector part;
        EXPECT_EQ(AddSegmentClosePart(part, 15, At(0, 0, 0), c.start, c.end, true), c.hasPart);
        if (!c.hasPart) {
            EXPECT_EQ(part.Size(), 0);
            continue;
        }
        ASSERT_EQ(part.Size(), 2);
        EXPECT_NEAR(part[0].z, c.firstZ, 1e-3f);
        EXPECT_NEAR(part[1].z, c.lastZ, 1e-3f);
    }
}

TEST_F(MoveToLineSectionsTest, ATriangleMarkerHasACornerAtForwardTimesRadiusAndTheOthersAtAThirdTurn) {
    // Up +y, forward +z: turning forward right-handed about up leads towards +x.
    DrawMarker(At(0, 0, 5000.0f), {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, kBase, false, 50.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    const auto& p = lines.strips[0].points;
    ASSERT_EQ(p.size(), 4u);
    const float s = 50.0f * std::sin(2.0943952f);  // 43.30
    const Vector3 expected[4] = {{0, 0, 50.0f}, {s, 0, -25.0f}, {-s, 0, -25.0f}, {0, 0, 50.0f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p[static_cast<size_t>(i)].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(p[static_cast<size_t>(i)].y, expected[i].y, 1e-3f);
        EXPECT_NEAR(p[static_cast<size_t>(i)].z, expected[i].z, 1e-3f);
    }
    // The circle marker of the same radius: 70 points and the first again, all 50 from the centre.
    lines.Clear();
    DrawMarker(At(0, 0, 5000.0f), {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, kBase, true, 50.0f);
    ASSERT_EQ(lines.strips.size(), 1u);
    ASSERT_EQ(lines.strips[0].points.size(), 71u);
    for (const Vector3& q : lines.strips[0].points) EXPECT_NEAR(q.GetLength(), 50.0f, 1e-3f);
}

}  // namespace
}  // namespace Zorv::Testing
