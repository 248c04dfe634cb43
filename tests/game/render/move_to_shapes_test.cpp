#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/render/move_to_line_camera.h"

namespace Zorv::Testing {
namespace {

using namespace MoveToRenderer;

const Color kBase{1.0f, 0.0f, 0.0f, 1.0f};
const Color kPulse{0.0f, 1.0f, 0.0f, 1.0f};

// The strips of each call compared with the expected ones.
class MoveToShapesTest : public MoveToLineCameraTest {
protected:
    // The strips of a call, the record emptied for the next.
    std::vector<Prim2DLineRecord::Strip> Take() {
        std::vector<Prim2DLineRecord::Strip> taken = lines.strips;
        lines.Clear();
        return taken;
    }
    static void ExpectSameStrips(const std::vector<Prim2DLineRecord::Strip>& got,
                                 const std::vector<Prim2DLineRecord::Strip>& expected) {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t s = 0; s < got.size(); ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(got[s].isTransformed, expected[s].isTransformed);
            EXPECT_EQ(got[s].color, expected[s].color);
            EXPECT_EQ(got[s].width, expected[s].width);
            if (got[s].isTransformed) {
                EXPECT_EQ(got[s].transform, expected[s].transform);
            }
            ASSERT_EQ(got[s].points.size(), expected[s].points.size());
            for (size_t p = 0; p < got[s].points.size(); ++p) {
                EXPECT_NEAR(got[s].points[p].x, expected[s].points[p].x, 1e-2f);
                EXPECT_NEAR(got[s].points[p].y, expected[s].points[p].y, 1e-2f);
                EXPECT_NEAR(got[s].points[p].z, expected[s].points[p].z, 1e-2f);
            }
        }
    }
};

// One grid segment: its two ends as offsets (x, 0, z) from the grid's centre.
struct Segment {
    float x0, z0, x1, z1;
};

// The grid worked out cell by cell: for each cell (i outer, j inner) its left edge, its
// bottom edge, on the last column its right edge and on the last row its top edge; a point
// inside the hole moves out along its line to the hole's circle, and a left or bottom edge
// with both ends in the hole is left out.
std::vector<Segment> ExpectedGrid(float halfExtent, float spacing, float hole) {
    std::vector<Segment> segments;
    const int n = static_cast<int>(std::ceil(halfExtent / spacing));
    if (n <= 1) return segments;
    const float c = 2.0f * halfExtent / static_cast<float>(n - 1);
    const float h = (n % 2 == 1) ? c * 0.5f : 0.0f;
    auto chord = [hole](float u) {
        if (hole <= 0.0f) return 0.0f;
        const float t = std::min(1.0f, std::abs(u) / hole);
        return hole * std::sqrt(1.0f - t * t);
    };
    auto push = [](float v, float hc) { return (v < 0.0f ? -1.0f : 1.0f) * std::max(std::abs(v), hc); };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x = static_cast<float>(i) * c - halfExtent - h;
            const float z = static_cast<float>(j) * c - halfExtent - h;
            if (std::abs(x) > chord(z) || std::abs(z) > chord(x) || std::abs(z + c) > chord(x)) {
                segments.push_back({x, push(z + c, chord(x)), x, push(z, chord(x))});
            }
            if (std::abs(z) > chord(x) || std::abs(x) > chord(z) || std::abs(x + c) > chord(z)) {
                segments.push_back({push(x, chord(z)), z, push(x + c, chord(z)), z});
            }
            if (i == n - 1) segments.push_back({x + c, push(z, chord(x + c)), x + c, push(z + c, chord(x + c))});
            if (j == n - 1) segments.push_back({push(x, chord(z + c)), z + c, push(x + c, chord(z + c)), z + c});
        }
    }
    return segments;
}

TEST_F(MoveToShapesTest, TheGridIsDrawnCellByCellAroundItsHole) {
    struct Case {
        const char* what;
        float halfExtent, spacing, hole;
        size_t segments;  // worked out by hand
    };
    const Case cases[] = {
        // n = 3, c = 1000: four lines each way of three segments.
        {"odd count, no hole", 1000.0f, 400.0f, 0.0f, 24},
        // n = 4, c = 666.67: five lines each way of four segments.
        {"even count, no hole", 1000.0f, 300.0f, 0.0f, 40},
        // The middle cell's left and bottom edges (x, z = -500 .. 500) lie wholly in the hole,
        // and so do the edges at x = 500 and z = 500 across it: four segments fewer.
        {"hole over the middle cell", 1000.0f, 400.0f, 1200.0f, 20},
        {"one line only", 300.0f, 400.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_MainViewOverlaySystemDef.tacticalGridLineSpacing = c.spacing;
        GalaxyBasis basis;
        basis.Pos = At(0, -20000.0f, 30000.0f);
        DrawTacticalGrid(basis, c.halfExtent, c.hole, 1.0f, kBase);
        EXPECT_EQ(lines.starts, c.segments > 0 ? 1 : 0);
        EXPECT_EQ(lines.stops, lines.starts);
        const std::vector<Segment> expected = ExpectedGrid(c.halfExtent, c.spacing, c.hole);
        EXPECT_EQ(expected.size(), c.segments);
        ASSERT_EQ(lines.strips.size(), expected.size());
        for (size_t s = 0; s < expected.size(); ++s) {
            SCOPED_TRACE(s);
            const auto& strip = lines.strips[s];
            EXPECT_TRUE(strip.isTransformed);
            EXPECT_EQ(strip.transform, GetLineTransform(basis.Pos));
            ASSERT_EQ(strip.points.size(), 2u);  // one sample interval
            EXPECT_NEAR(strip.points[0].x, expected[s].x0, 0.05f);
            EXPECT_NEAR(strip.points[0].z, expected[s].z0, 0.05f);
            EXPECT_NEAR(strip.points[1].x, expected[s].x1, 0.05f);
            EXPECT_NEAR(strip.points[1].z, expected[s].z1, 0.05f);
            EXPECT_EQ(strip.points[0].y, 0.0f);
            EXPECT_EQ(strip.points[1].y, 0.0f);
        }
        lines.Clear();
    }
}

TEST_F(MoveToShapesTest, TheGridsFirstCellsAndItsStopOnTheHole) {
    g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 400.0f;
    GalaxyBasis basis;
    basis.Pos = At(0, -20000.0f, 30000.0f);
    DrawTacticalGrid(basis, 1000.0f, 0.0f, 1.0f, kBase);
    ASSERT_GE(lines.strips.size(), 7u);
    // Cell (0, 0): its left edge from z = -500 down to -1500, then its bottom edge.
    const Segment first[] = {{-1500, -500, -1500, -1500}, {-1500, -1500, -500, -1500},
                             {-1500, 500, -1500, -500},   {-1500, -500, -500, -500},
                             {-1500, 1500, -1500, 500},   {-1500, 500, -500, 500},
                             {-1500, 1500, -500, 1500}};  // the top row's top edge
    for (size_t s = 0; s < 7; ++s) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(lines.strips[s].points[0].x, first[s].x0, 1e-2f);
        EXPECT_NEAR(lines.strips[s].points[0].z, first[s].z0, 1e-2f);
        EXPECT_NEAR(lines.strips[s].points[1].x, first[s].x1, 1e-2f);
        EXPECT_NEAR(lines.strips[s].points[1].z, first[s].z1, 1e-2f);
    }

    // With a hole of 1200 the line x = -500 stops on the circle: 1200 sin(acos(500 / 1200)).
    lines.Clear();
    DrawTacticalGrid(basis, 1000.0f, 1200.0f, 1.0f, kBase);
    const float chord = 1200.0f * std::sin(std::acos(500.0f / 1200.0f));
    EXPECT_NEAR(chord, 1090.87f, 0.01f);
    bool found = false;
    for (const auto& strip : lines.strips) {
        const bool onLine = std::abs(strip.points[0].x + 500.0f) < 1e-3f && std::abs(strip.points[1].x + 500.0f) < 1e-3f;
        if (onLine && std::abs(strip.points[0].z - 1500.0f) < 1e-2f) {
            EXPECT_NEAR(strip.points[1].z, chord, 0.05f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MoveToShapesTest, TheGridLiesInTheGalaxyPlaneWhateverTheBasisTurn) {
    g_MainViewOverlaySystemDef.tacticalGridLineSpacing = 400.0f;
    GalaxyBasis flat;
    flat.Pos = At(0, -20000.0f, 30000.0f);
    DrawTacticalGrid(flat, 1000.0f, 300.0f, 1.0f, kBase);
    const auto unturned = Take();
    GalaxyBasis turned = flat;
    turned.Rot.SetRotationAxisAngle({1.0f, 0.0f, 0.5f}, 0.7f);
    DrawTacticalGrid(turned, 1000.0f, 300.0f, 1.0f, kBase);
    ExpectSameStrips(Take(), unturned);
    // A half extent of 0 or a factor of 0 draws nothing.
    DrawTacticalGrid(flat, 0.0f, 0.0f, 1.0f, kBase);
    DrawTacticalGrid(flat, 1000.0f, 0.0f, -1.0f, kBase);
    EXPECT_EQ(lines.starts, 0);
    EXPECT_TRUE(lines.strips.empty());
}

// An arrow head is the triangle marker one unit before the end, its corner along the line
// flattened into the plane perpendicular to up.
TEST_F(MoveToShapesTest, AnArrowHeadIsTheMarkerOneUnitShortOfTheEnd) {
    struct Case {
        GalaxyPosition from, to;
        Vector3 up;
        Vector3 markerAt;  // to, one unit back along the flattened line
        Vector3 forward;
    };
    const Case cases[] = {
        // (300, 400, 400) flattened: (300, 0, 400), length 500.
        {At(0, 0, 1000.0f), At(300.0f, 400.0f, 1400.0f), {0, 1.0f, 0}, {299.4f, 400.0f, 1399.2f}, {0.6f, 0, 0.8f}},
        // Against x as up the x part goes: (0, 0, -800) is left.
        {At(0, 0, 3000.0f), At(500.0f, 0.0f, 2200.0f), {1.0f, 0, 0}, {500.0f, 0.0f, 2201.0f}, {0, 0, -1.0f}},
    };
    for (const Case& c : cases) {
        DrawArrowHead(c.from, c.to, c.up, kBase, 25.0f);
        const auto got = Take();
        DrawMarker(At(c.markerAt.x, c.markerAt.y, c.markerAt.z), c.forward, c.up, kBase, false, 25.0f);
        ExpectSameStrips(got, Take());
    }
}

TEST_F(MoveToShapesTest, ALineWithAnEndMarkerStopsOnTheMarkersEdge) {
    struct Case {
        const char* what;
        bool isCircle;
        float size;
        float lengthBeforeTo;  // size for a circle, half of it for a triangle
        bool pulse;
        float startInset;
    };
    const Case cases[] = {
        {"circle", true, 40.0f, 40.0f, false, 0.0f},
        {"triangle", false, 40.0f, 20.0f, false, 0.0f},
        {"pulsing circle with an inset start", true, 30.0f, 30.0f, true, 100.0f},
    };
    const GalaxyPosition from = At(0, 0, 1000.0f);
    const GalaxyPosition to = At(0, 600.0f, 5000.0f);  // higher: only the flat part counts
    const Vector3 up{0, 1.0f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetLinePulseTimer().StartAt(g_TimeSystem->GetRealSeconds() - 0.3f);
        DrawLineWithEndMarker(from, to, up, kBase, kPulse, c.pulse, c.isCircle, c.size, c.startInset);
        const auto got = Take();
        DrawLine(GetLineSpace(from, to), from, At(0, 600.0f, 5000.0f - c.lengthBeforeTo), c.startInset, 0.0f, kBase,
                 kPulse, c.pulse, 1.0f);
        DrawMarker(to, {0, 0, 1.0f}, up, kBase, c.isCircle, c.size);
        ExpectSameStrips(got, Take());
    }
}

// The line's space follows the whole distance to the marker, not the shortened line: a move
// just past the long-line length is drawn on the screen although its line stops short of it.
TEST_F(MoveToShapesTest, TheEndMarkersLineTakesTheSpaceOfTheWholeDistance) {
    const GalaxyPosition from = At(0, 0, 1000.0f);
    const GalaxyPosition to = At(0, 0, 1000.0f + kScreenLineLength + 5.0f);
    ASSERT_EQ(GetLineSpace(from, to), MoveToLineSpace::Screen);
    ASSERT_EQ(GetLineSpace(from, At(0, 0, 1000.0f + kScreenLineLength - 5.0f)), MoveToLineSpace::World);
    DrawLineWithEndMarker(from, to, {0, 1.0f, 0}, kBase, kPulse, false, true, 10.0f, 0.0f);
    const auto got = Take();
    DrawLine(MoveToLineSpace::Screen, from, At(0, 0, 1000.0f + kScreenLineLength - 5.0f), 0.0f, 0.0f, kBase, kPulse,
             false, 1.0f);
    DrawMarker(to, {0, 0, 1.0f}, {0, 1.0f, 0}, kBase, true, 10.0f);
    const auto expected = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_FALSE(got[0].isTransformed);
    ExpectSameStrips(got, expected);
}

}  // namespace
}  // namespace Zorv::Testing
