/*
 * Exercises the geometry helpers: directions in a basis, spheres, capsules, segments, oriented
 * boxes, ray intersections and integer rectangles. Expected values are mostly small enough to work
 * out by hand, but closest directions and box penetration are also compared with slower reference
 * versions written here, which call the simpler public functions axis by axis. Bad arguments are
 * checked through a ReportRecorder that counts asserts by their text, so rewording an assert
 * breaks these tests. Box penetration can draw from a random stream owned by the core, so its
 * tests share a fixture that restores that stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/math/direction.h"
#include "engine/math/geometry.h"
#include "engine/math/primitive_intersector.h"
#include "engine/math/random_stream.h"
#include "engine/core/core.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

constexpr float kPi = MathConst::Pi;

TEST(Direction, NamesAxesAndAngles) {
    EXPECT_EQ(std::u16string(Direction::ToString(Direction::FRONT)), u"FRONT");
    EXPECT_EQ(std::u16string(Direction::ToString(Direction::UP)), u"UP");
    EXPECT_EQ(std::u16string(Direction::ToString(Direction::BACK)), u"BACK");

    const Matrix33 identity = Matrix33::Identity();
    // With the identity basis the axes read as +y for UP, -x for LEFT and +z for FRONT, with DOWN
    // and BACK as opposites of UP and FRONT.
    EXPECT_EQ(Direction::GetAngleToDirection(Vector3(0, 1, 0), identity, Direction::UP), 0.0f);
    EXPECT_EQ(Direction::GetAngleToDirection(Vector3(0, 1, 0), identity, Direction::DOWN), kPi);
    EXPECT_EQ(Direction::GetAngleToDirection(Vector3(-1, 0, 0), identity, Direction::LEFT), 0.0f);
    EXPECT_EQ(Direction::GetAngleToDirection(Vector3(0, 0, -1), identity, Direction::BACK), 0.0f);
    // A dot product a little over 1 is clamped.
    EXPECT_EQ(Direction::GetAngleToDirection(Vector3(0, 0, 1.0000001f), identity, Direction::FRONT), 0.0f);

    // In a turned basis the axes follow the rows.
    Matrix33 turned;
    turned.SetOrientation(Vector3(1, 0, 0), Vector3(0, 1, 0));  // forward +x, cross -z
    // LEFT is the negated cross row: the cross row here is -z, so +z is left.
    EXPECT_EQ(Direction::GetClosestDirection(Vector3(0, 0, 1), turned), Direction::LEFT);
    // The input need not have unit length; this vector is about 2 long.
    EXPECT_EQ(Direction::GetClosestDirection(Vector3(2, 0.1f, 0), turned), Direction::FRONT);
    EXPECT_EQ(Direction::GetClosestDirection(Vector3(0, -3, 0), identity), Direction::DOWN);
    // Equal angles to UP and RIGHT: the lower direction wins.
    EXPECT_EQ(Direction::GetClosestDirection(Vector3(0.7f, 0.7f, 0), identity), Direction::UP);

    const Vector3 p(3, 4, -2);
    // The expected distances come from z for UP and RIGHT (10 - -2 = 12 and -2 - -5 = 3) and from
    // x for FRONT and BACK (3 - 1 = 2 and 10 - 3 = 7), which are not the axes the angle functions
    // use for those names.
    EXPECT_EQ(Direction::GetDistanceInDirection(p, Direction::UP, 10.0f), 12.0f);
    EXPECT_EQ(Direction::GetDistanceInDirection(p, Direction::RIGHT, -5.0f), 3.0f);
    EXPECT_EQ(Direction::GetDistanceInDirection(p, Direction::FRONT, 1.0f), 2.0f);
    EXPECT_EQ(Direction::GetDistanceInDirection(p, Direction::BACK, 10.0f), 7.0f);
}

// The closest axis is the first one of the smallest angle, asked axis by axis.
Direction::Enum ClosestByEveryAngle(const Vector3& v, const Matrix33& basis) {
    // GetAngleToDirection takes the dot product as a cosine, so the vector is brought to unit
    // length first.
    const Vector3 unit = v.GetNormalized();
    Direction::Enum best = Direction::Invalid;
    float bestAngle = MathConst::MaxFloat;
    for (int d = Direction::UP; d <= Direction::BACK; ++d) {
        const float angle = Direction::GetAngleToDirection(unit, basis, static_cast<Direction::Enum>(d));
        // The strict comparison keeps the earlier direction on equal angles, which is the tie rule
        // the real function must match. If no angle is below MaxFloat, the result stays Invalid.
        if (angle < bestAngle) {
            best = static_cast<Direction::Enum>(d);
            bestAngle = angle;
        }
    }
    return best;
}

TEST(Direction, TheClosestIsTheFirstOfTheSmallestAngleEvenAtNearTies) {
    Testing::ReportRecorder capture;
    Matrix33 turned;
    turned.SetOrientation(Vector3(0.6f, 0.0f, 0.8f), Vector3(0, 1, 0));
    const Matrix33 bases[] = {Matrix33::Identity(), turned};
    // Directions halfway between two or three axes, moved by a few units in the last place
    // either way (their angles round alike or apart), and plain ones.
    std::vector<Vector3> directions = {{0.7f, 0.7f, 0.0f}, {0.0f, 0.7f, 0.7f}, {-0.7f, 0.0f, 0.7f},
                                       {0.577f, 0.577f, 0.577f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                       {0.6f, 0.0f, 0.8f}, {0.8f, 0.0f, -0.6f}, {-0.8f, 0.01f, 0.6f}};
    // The first step of each inner loop has y equal to base, an exact tie for the first two
    // vectors; each later step moves y by one representable float towards 1 or 0. That gives 3 * 2
    // * 20 * 3 = 360 directions on top of the nine plain ones, each tried in both bases.
    for (const float base : {0.7f, 0.5f, 0.3f}) {
        for (const float towards : {1.0f, 0.0f}) {
            float y = base;
            for (int step = 0; step < 20; ++step) {
                directions.push_back({base, y, 0.0f});
                directions.push_back({-base, 0.0f, y});
                directions.push_back({y * 0.6f + base * 0.8f, base, -y * 0.8f + base * 0.6f});
                y = std::nextafter(y, towards);
            }
        }
    }
    for (const Matrix33& basis : bases) {
        for (const Vector3& v : directions) {
            EXPECT_EQ(Direction::GetClosestDirection(v, basis), ClosestByEveryAngle(v, basis)) << v.x << " " << v.y << " " << v.z;
        }
    }
    // None of the inputs, the zero vector among them, may raise an assert.
    EXPECT_TRUE(capture.IsEmpty());
}

TEST(Direction, InvalidValuesAreReported) {
    Testing::ReportRecorder capture;
    EXPECT_EQ(Direction::ToString(6), nullptr);
    EXPECT_EQ(Direction::ToString(Direction::Invalid), nullptr);
    EXPECT_EQ(capture.CountAsserts(u"false"), 2);
    // An unknown direction asserts twice: once for the value itself, and once when the cosine
    // range check fails. The result is NaN rather than a usable angle.
    const float angle = Direction::GetAngleToDirection(Vector3(0, 1, 0), Matrix33::Identity(),
                                                       static_cast<Direction::Enum>(9));
    EXPECT_TRUE(std::isnan(angle));
    EXPECT_EQ(capture.CountAsserts(u"false"), 3);
    EXPECT_EQ(capture.CountAsserts(u"Math::IsBetweenInclusive( x, -1.0f, 1.0f )"), 1);
    // Here an invalid direction gives 0 instead of NaN, so a caller can't tell it from a real
    // distance of 0 by the result alone.
    EXPECT_EQ(Direction::GetDistanceInDirection(Vector3(1, 1, 1), Direction::Invalid, 5.0f), 0.0f);
    EXPECT_EQ(capture.CountAsserts(u"false"), 4);
}

TEST(Sphere, IntersectsWhenTouching) {
    Testing::ReportRecorder capture;
    const Sphere a(Vector3(0, 0, 0), 1.0f);
    float distSqr = 0.0f;
    // Centres 2 apart with radii 1 + 1 just touch, and touching counts as intersecting. The out
    // value is the squared distance, 4.
    EXPECT_TRUE(a.Intersects(Sphere(Vector3(2, 0, 0), 1.0f), &distSqr));
    EXPECT_EQ(distSqr, 4.0f);
    EXPECT_FALSE(a.Intersects(Sphere(Vector3(0, 2.01f, 0), 1.0f), &distSqr));
    EXPECT_TRUE(capture.IsEmpty());
    // A null out pointer is asserted, but the test still runs and returns its result.
    EXPECT_TRUE(a.Intersects(Sphere(Vector3(1, 0, 0), 1.0f), nullptr));
    EXPECT_EQ(capture.CountAsserts(u"pDistSqr != NULL"), 1);
}

TEST(Sphere, StoredForm) {
    Sphere sphere(Vector3(1.5f, -2, 8), 0.25f);
    const std::string text = Testing::TextOf(sphere);
    EXPECT_EQ(text, "Position [ 1.500000 -2.000000 8.000000 ]\nRadius 0.250000\n");
    Sphere fromText;
    ASSERT_TRUE(Testing::ReadRecordFromText(fromText, text));
    EXPECT_EQ(fromText.Position, sphere.Position);
    EXPECT_EQ(fromText.Radius, sphere.Radius);
    EXPECT_TRUE(Testing::RecordRoundTrips(sphere));
}

TEST(Capsule, IntersectsSpheresAlongItsSegment) {
    // A sphere hits when its centre is within the sum of the radii of the nearest point on the
    // segment, 2 for the first four cases. The ends are therefore round: 11.5 is 1.5 past the end
    // and hits, 12.5 is 2.5 past and misses. The last case is about 1.70 from the end point with a
    // reach of only 1.5.
    const Capsule capsule{Vector3(0, 0, 0), Vector3(10, 0, 0), 1.0f};
    EXPECT_TRUE(capsule.Intersects(Sphere(Vector3(5, 2, 0), 1.0f)));     // touching
    EXPECT_TRUE(capsule.Intersects(Sphere(Vector3(11.5f, 0, 0), 1.0f)));  // 1.5 past the end
    EXPECT_FALSE(capsule.Intersects(Sphere(Vector3(12.5f, 0, 0), 1.0f)));
    EXPECT_FALSE(capsule.Intersects(Sphere(Vector3(5, 2.1f, 0), 1.0f)));
    // Inside the bounding sphere but beside the segment's end.
    EXPECT_FALSE(capsule.Intersects(Sphere(Vector3(-1.2f, 1.2f, 0), 0.5f)));
}

TEST(ClosestPointOnLineSegment, ClampsToTheEnds) {
    Testing::ReportRecorder capture;
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    // The point's projection falls at 0.3 of the segment's length here, and at -0.3 and 1.3 in the
    // next two cases, which are clamped to the ends.
    EXPECT_EQ(Math::GetClosestPointOnLineSegment(a, b, Vector3(3, 5, 0)), Vector3(3, 0, 0));
    EXPECT_EQ(Math::GetClosestPointOnLineSegment(a, b, Vector3(-3, 5, 0)), a);
    EXPECT_EQ(Math::GetClosestPointOnLineSegment(a, b, Vector3(13, 5, 0)), b);
    EXPECT_TRUE(capture.IsEmpty());
    // A degenerate segment is reported and gives its one point.
    EXPECT_EQ(Math::GetClosestPointOnLineSegment(a, a, Vector3(1, 1, 1)), a);
    EXPECT_EQ(capture.CountAsserts(u"lineSegmentLengthSquared > 0.0f"), 1);
}

// The size is a half extent: 5 gives a box 10 wide.
OrientedBox AxisAlignedBox(const Vector3& centre, float half) {
    OrientedBox box;
    box.Center = centre;
    box.HalfExtents = Vector3(half, half, half);
    box.Axes.SetIdentity();
    return box;
}

TEST(OrientedBox, DefaultIsAllZero) {
    const OrientedBox box;
    EXPECT_EQ(box.Center, Vector3());
    EXPECT_EQ(box.HalfExtents, Vector3());
    // The default axes are the zero matrix, not the identity, so a box needs its axes set before
    // it has any orientation; AxisAlignedBox does this with SetIdentity.
    EXPECT_EQ(box.Axes, Matrix33());
}

// The core's simulation stream, put back as it was after the test.
class OrientedBoxPenetration : public testing::Test {
protected:
    void TearDown() override { g_Core->GetRandomStream(0) = saved; }
    // This is a reference to the core's own stream, so draws made inside GetPenetration show up
    // here. It must be declared before the copy below, since members are initialised in
    // declaration order and the copy reads through it.
    RandomStream& random = g_Core->GetRandomStream(0);
    const RandomStream saved = random;
};

TEST_F(OrientedBoxPenetration, AxisAlignedBoxes) {
    const OrientedBox a = AxisAlignedBox(Vector3(0, 0, 0), 5.0f);
    Vector3 push;
    float depth = 0.0f;
    // Faces that just meet, 10 apart with half extents 5 + 5, do not count as overlapping, unlike
    // touching spheres.
    EXPECT_FALSE(OrientedBox::GetPenetration(a, AxisAlignedBox(Vector3(10, 0, 0), 5.0f), push, depth));
    // The overlap is 5 + 5 - 8 = 2, and the push has that length, pointing from the first box
    // towards the second.
    EXPECT_TRUE(OrientedBox::GetPenetration(a, AxisAlignedBox(Vector3(8, 0, 0), 5.0f), push, depth));
    EXPECT_EQ(depth, 2.0f);
    EXPECT_EQ(push, Vector3(2, 0, 0));
    EXPECT_TRUE(OrientedBox::GetPenetration(AxisAlignedBox(Vector3(0, 8, 0), 5.0f), a, push, depth));
    EXPECT_EQ(push, Vector3(0, -2, 0));  // from a's centre towards b's

    // No draws so far; near-coincident centres take one from the core's first stream to
    // choose the sign.
    EXPECT_EQ(random, saved);
    // A copy taken before the call predicts the draw without touching the real stream. Comparing
    // the next number of both at the end shows that exactly one was used.
    RandomStream twin = random;
    EXPECT_TRUE(OrientedBox::GetPenetration(a, AxisAlignedBox(Vector3(0.5f, 0, 0), 3.0f), push, depth));
    // This branch does not use the ordinary overlap, which on x would be 5 + 3 - 0.5 = 7.5, and
    // its push is a unit vector rather than one as long as the depth.
    EXPECT_EQ(depth, 5.0f);
    EXPECT_EQ(push, twin.GetRandomFloat() > 0.5f ? Vector3(1, 0, 0) : Vector3(-1, 0, 0));
    EXPECT_EQ(random.GetRandomFloat(), twin.GetRandomFloat());
}

TEST_F(OrientedBoxPenetration, TurnedBoxesUseEdgeAxes) {
    // Two unit cubes whose edges point at each other along x: a's edge along z, b's along y.
    // Only the cross product of those edges (the x axis) can separate them.
    OrientedBox a = AxisAlignedBox(Vector3(0, 0, 0), 1.0f);
    a.Axes.SetRotationAxisAngle(Vector3(0, 0, 1), kPi / 4);
    OrientedBox b = AxisAlignedBox(Vector3(3.2f, 0, 0), 1.0f);
    b.Axes.SetRotationAxisAngle(Vector3(0, 1, 0), kPi / 4);
    // No face axis separates the boxes at 3.2. On a's first row, for example, the centres are 3.2
    // * 0.707 = 2.26 apart while the boxes reach 1 + 1.71 = 2.71. Along x each reaches only
    // sqrt(2), 2.83 together, so only the edge axis finds the gap.
    for (int i = 0; i < 3; ++i) {
        float overlap = 0.0f;
        EXPECT_FALSE(OrientedBox::IsSeparatedOnAxis(b.Center, a.Axes.GetRow(i), a, b, overlap)) << i;
        EXPECT_FALSE(OrientedBox::IsSeparatedOnAxis(b.Center, b.Axes.GetRow(i), a, b, overlap)) << i;
    }
    Vector3 push;
    float depth = 0.0f;
    EXPECT_FALSE(OrientedBox::GetPenetration(a, b, push, depth));
    EXPECT_EQ(random, saved);
    // Moving the centre to 2.7 brings it under 2.83, leaving an overlap of about 0.128 along x,
    // the smallest of all the axes.
    b.Center = Vector3(2.7f, 0, 0);
    EXPECT_TRUE(OrientedBox::GetPenetration(a, b, push, depth));
    const float expected = 2.0f * std::sqrt(2.0f) - 2.7f;
    EXPECT_NEAR(depth, expected, 1e-5f);
    EXPECT_NEAR(push.x, expected, 1e-5f);
    EXPECT_NEAR(push.y, 0.0f, 1e-6f);

    float overlap = 0.0f;
    // The displacement is its own argument: both boxes sit at the origin, yet they are tested as
    // if 10 apart. An overlap of exactly 0 counts as separated.
    EXPECT_TRUE(OrientedBox::IsSeparatedOnAxis(Vector3(10, 0, 0), Vector3(1, 0, 0), AxisAlignedBox({}, 5.0f),
                                               AxisAlignedBox({}, 5.0f), overlap));
    EXPECT_EQ(overlap, 0.0f);
}

// The separating-axis test written out axis by axis through IsSeparatedOnAxis: the faces of
// a, those of b, then the cross products of nearly perpendicular edges.
bool PenetrationAxisByAxis(const OrientedBox& a, const OrientedBox& b, Vector3& push, float& depth) {
    const Vector3 d = b.Center - a.Center;
    float minOverlap = MathConst::MaxFloat;
    std::vector<Vector3> axes;
    for (int i = 0; i < 3; ++i) axes.push_back(a.Axes.GetRow(i));
    for (int i = 0; i < 3; ++i) axes.push_back(b.Axes.GetRow(i));
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            const Vector3 axis = Vector3::Cross(a.Axes.GetRow(j), b.Axes.GetRow(k));
            // For unit edges the squared length of the cross product is the squared sine of their
            // angle, so only pairs more than about 72 degrees apart pass. The product is not
            // normalised, and a length near 1 keeps its overlap on the same scale as those of the
            // face axes.
            if (Math::Abs(axis.GetLengthSquared() - 1.0f) < 0.1f) axes.push_back(axis);
        }
    }
    for (const Vector3& axis : axes) {
        float overlap = 0.0f;
        // One separating axis settles the answer, and push and depth are left unwritten in that
        // case.
        if (OrientedBox::IsSeparatedOnAxis(d, axis, a, b, overlap)) return false;
        if (overlap < minOverlap) minOverlap = overlap;
    }
    // The push runs along the line between the centres, not along the axis of least overlap; only
    // its length comes from that axis.
    push = d.GetNormalized() * minOverlap;
    depth = minOverlap;
    return true;
}

TEST_F(OrientedBoxPenetration, GivesBitForBitWhatTheAxisTestsGive) {
    // Turned boxes of unequal sides whose axes are not quite unit length or perpendicular
    // (as a box's axes drift), at distances where some overlap and some do not.
    std::mt19937 generator(98);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto turnedBox = [&](float spread) {
        OrientedBox box;
        Vector3 axis(unit(generator), unit(generator), unit(generator));
        // A very short random vector gives a poor direction when normalised, so a fixed axis takes
        // its place.
        if (axis.GetLengthSquared() < 0.01f) axis = Vector3(0, 1, 0);
        box.Axes.SetRotationAxisAngle(axis.GetNormalized(), kPi * unit(generator));
        for (float& m : box.Axes.m) m += 0.001f * unit(generator);
        // The half extents stay positive: 1 to 3, 1 to 5 and 2 to 10.
        box.HalfExtents = Vector3(2.0f + unit(generator), 3.0f + 2.0f * unit(generator), 6.0f + 4.0f * unit(generator));
        box.Center = Vector3(spread * unit(generator), spread * unit(generator), spread * unit(generator));
        return box;
    };
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 4000; ++i) {
        const OrientedBox a = turnedBox(4.0f);
        const OrientedBox b = turnedBox(16.0f);
        Vector3 push, expectedPush;
        float depth = -1.0f, expectedDepth = -1.0f;
        const bool expected = PenetrationAxisByAxis(a, b, expectedPush, expectedDepth);
        // Close centres can take the random sign branch, which the reference version does not
        // model. Skipping them also keeps the stream check at the end valid.
        if ((b.Center - a.Center).GetLength() <= 1.0f) continue;
        ASSERT_EQ(OrientedBox::GetPenetration(a, b, push, depth, nullptr), expected) << i;
        if (!expected) {
            ++apart;
            continue;
        }
        ++overlapping;
        // Comparing bytes is stricter than ==, which treats 0 and -0 as equal. A change in the
        // order of the float operations can therefore fail here even when the results are
        // mathematically the same.
        EXPECT_EQ(std::memcmp(&push, &expectedPush, sizeof push), 0) << i;
        EXPECT_EQ(std::memcmp(&depth, &expectedDepth, sizeof depth), 0) << i;
    }
    // Makes sure both outcomes were really exercised; otherwise the loop could pass while covering
    // just one.
    EXPECT_GT(overlapping, 200);
    EXPECT_GT(apart, 200);
    EXPECT_EQ(random, saved);
}

TEST(PrimitiveIntersector, RayVsSphere) {
    const Sphere sphere(Vector3(10, 0, 0), 2.0f);
    PrimitiveIntersector::SphereResult fromOutside;
    // The ray enters at 10 - 2 = 8 and leaves at 10 + 2 = 12, stored nearest first.
    EXPECT_TRUE(PrimitiveIntersector::RayVsSphere(&fromOutside, Ray{Vector3(0, 0, 0), Vector3(1, 0, 0)}, sphere));
    ASSERT_EQ(fromOutside.m_IntersectionPoints.Size(), 2);
    EXPECT_EQ(fromOutside.m_IntersectionPoints[0], 8.0f);
    EXPECT_EQ(fromOutside.m_IntersectionPoints[1], 12.0f);

    PrimitiveIntersector::SphereResult fromCentre;
    // From inside, only the exit ahead is kept. The direction has length 2, so the radius of 2 is
    // reached at 1.
    EXPECT_TRUE(PrimitiveIntersector::RayVsSphere(&fromCentre, Ray{Vector3(10, 0, 0), Vector3(0, 2, 0)}, sphere));
    ASSERT_EQ(fromCentre.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(fromCentre.m_IntersectionPoints[0], 1.0f);  // in multiples of the direction

    PrimitiveIntersector::SphereResult away, tangent, miss;
    // Both crossings lie behind the start, so nothing is reported.
    EXPECT_FALSE(PrimitiveIntersector::RayVsSphere(&away, Ray{Vector3(0, 0, 0), Vector3(-1, 0, 0)}, sphere));
    // At height 2 the ray grazes the sphere; the two equal roots are stored as one point.
    EXPECT_TRUE(PrimitiveIntersector::RayVsSphere(&tangent, Ray{Vector3(0, 2, 0), Vector3(1, 0, 0)}, sphere));
    ASSERT_EQ(tangent.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(tangent.m_IntersectionPoints[0], 10.0f);
    EXPECT_FALSE(PrimitiveIntersector::RayVsSphere(&miss, Ray{Vector3(0, 3, 0), Vector3(1, 0, 0)}, sphere));
}

TEST(PrimitiveIntersector, RayVsOrientedBox) {
    OrientedBox box = AxisAlignedBox(Vector3(10, 0, 0), 1.0f);
    PrimitiveIntersector::BoxResult outside, inside, miss, away;
    EXPECT_TRUE(PrimitiveIntersector::RayVsOrientedBox(&outside, Ray{Vector3(0, 0, 0), Vector3(1, 0, 0)}, box));
    ASSERT_EQ(outside.m_IntersectionPoints.Size(), 2);
    EXPECT_EQ(outside.m_IntersectionPoints[0], 9.0f);
    EXPECT_EQ(outside.m_IntersectionPoints[1], 11.0f);
    // Starting inside leaves out the entry point behind the ray and stores just the exit, half an
    // extent away at 1.
    EXPECT_TRUE(PrimitiveIntersector::RayVsOrientedBox(&inside, Ray{Vector3(10, 0, 0), Vector3(0, 1, 0)}, box));
    ASSERT_EQ(inside.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(inside.m_IntersectionPoints[0], 1.0f);
    // The ray runs at y = 1.5, above the box's top at 1, and is parallel to that face, so it can't
    // enter.
    EXPECT_FALSE(PrimitiveIntersector::RayVsOrientedBox(&miss, Ray{Vector3(0, 1.5f, 0), Vector3(1, 0, 0)}, box));
    EXPECT_FALSE(PrimitiveIntersector::RayVsOrientedBox(&away, Ray{Vector3(0, 0, 0), Vector3(-1, 0, 0)}, box));

    // A turned box: its diagonal now lies along x.
    box.Axes.SetRotationAxisAngle(Vector3(0, 0, 1), kPi / 4);
    PrimitiveIntersector::BoxResult turned;
    EXPECT_TRUE(PrimitiveIntersector::RayVsOrientedBox(&turned, Ray{Vector3(0, 0, 0), Vector3(1, 0, 0)}, box));
    ASSERT_EQ(turned.m_IntersectionPoints.Size(), 2);
    // Turned by 45 degrees, the box reaches sqrt(2) from its centre along x instead of 1.
    EXPECT_NEAR(turned.m_IntersectionPoints[0], 10.0f - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.m_IntersectionPoints[1], 10.0f + std::sqrt(2.0f), 1e-5f);

    // A ray inside the box that does not move leaves the interval unchanged: no result.
    PrimitiveIntersector::BoxResult still;
    EXPECT_FALSE(PrimitiveIntersector::RayVsOrientedBox(&still, Ray{Vector3(10, 0, 0), Vector3(0, 0, 0)}, box));
}

TEST(PrimitiveIntersector, RayVsPlane) {
    Plane plane;
    plane.SetFromPointAndNormal(Vector3(0, 5, 0), Vector3(0, 3, 0));
    // The normal is brought to unit length first: -(1 * 5) = -5, where the raw normal of length 3
    // would give -15.
    EXPECT_EQ(plane.d, -5.0f);
    PrimitiveIntersector::PlaneResult ahead, behind, parallel;
    EXPECT_TRUE(PrimitiveIntersector::RayVsPlane(&ahead, Ray{Vector3(0, 0, 0), Vector3(0, 1, 0)}, plane));
    ASSERT_EQ(ahead.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(ahead.m_IntersectionPoints[0], 5.0f);
    // Unlike the sphere and box tests, the plane test accepts a hit behind the start and gives it
    // a negative distance, so callers that want only hits ahead must check the sign.
    EXPECT_TRUE(PrimitiveIntersector::RayVsPlane(&behind, Ray{Vector3(0, 0, 0), Vector3(0, -1, 0)}, plane));
    ASSERT_EQ(behind.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(behind.m_IntersectionPoints[0], -5.0f);
    // A slope this small counts as parallel, although the exact crossing would be at 5 / 0.00001 =
    // 500000.
    EXPECT_FALSE(PrimitiveIntersector::RayVsPlane(&parallel, Ray{Vector3(0, 0, 0), Vector3(1, 0.00001f, 0)}, plane));
}

TEST(PrimitiveIntersector, RayVsTriangle) {
    const Vector3 p0(0, 0, 5), p1(2, 0, 5), p2(0, 2, 5);
    PrimitiveIntersector::TriangleResult hit, outside, behind, edgeOn;
    // The triangle lies in the plane z = 5 with its slanted edge at x + y = 2. The point (0.5,
    // 0.5) sums to 1 and is inside, while (1.5, 1.5) below sums to 3 and is outside.
    EXPECT_TRUE(PrimitiveIntersector::RayVsTriangle(&hit, Ray{Vector3(0.5f, 0.5f, 0), Vector3(0, 0, 1)}, p0, p1, p2));
    ASSERT_EQ(hit.m_IntersectionPoints.Size(), 1);
    EXPECT_EQ(hit.m_IntersectionPoints[0], 5.0f);
    EXPECT_FALSE(
        PrimitiveIntersector::RayVsTriangle(&outside, Ray{Vector3(1.5f, 1.5f, 0), Vector3(0, 0, 1)}, p0, p1, p2));
    // Starting at z = 10 and moving away puts the triangle 5 units behind, which is rejected here,
    // unlike for a plane.
    EXPECT_FALSE(
        PrimitiveIntersector::RayVsTriangle(&behind, Ray{Vector3(0.5f, 0.5f, 10), Vector3(0, 0, 1)}, p0, p1, p2));
    // Nearly edge-on: the ray passes through the triangle but |det| is at most 0.01; a
    // steeper ray through the same point is accepted.
    const Vector3 q0(0, 0, 0), q1(1, 0, 0), q2(0, 0, 1);
    EXPECT_FALSE(PrimitiveIntersector::RayVsTriangle(&edgeOn, Ray{Vector3(0.1f, -0.001f, 0.5f), Vector3(1, 0.005f, 0)},
                                                     q0, q1, q2));
    PrimitiveIntersector::TriangleResult steep;
    EXPECT_TRUE(PrimitiveIntersector::RayVsTriangle(&steep, Ray{Vector3(0.1f, -0.01f, 0.5f), Vector3(1, 0.05f, 0)},
                                                    q0, q1, q2));
    EXPECT_NEAR(steep.m_IntersectionPoints[0], 0.2f, 1e-6f);
}

TEST(PrimitiveIntersector, ResultsMustBeGivenAndEmpty) {
    Testing::ReportRecorder capture;
    const Sphere sphere(Vector3(10, 0, 0), 2.0f);
    const Ray ray{Vector3(0, 0, 0), Vector3(1, 0, 0)};
    EXPECT_FALSE(PrimitiveIntersector::RayVsSphere(nullptr, ray, sphere));
    EXPECT_EQ(capture.CountAsserts(u"pResult != NULL"), 1);

    PrimitiveIntersector::SphereResult used;
    // One entry is already there and the sphere gives two more, but the size stops at 2. The call
    // asserts and does not clear the old entry count first, so callers need a fresh result for
    // each query.
    used.m_IntersectionPoints.Add(1.0f);
    PrimitiveIntersector::RayVsSphere(&used, ray, sphere);
    EXPECT_EQ(capture.CountAsserts(u"pResult->m_IntersectionPoints.Size() == 0"), 1);
    EXPECT_EQ(used.m_IntersectionPoints.Size(), 2);  // never more than its capacity

    float t0 = 0.0f;
    // One missing out pointer is enough for the assert and a false result, even when the other is
    // given.
    EXPECT_FALSE(PrimitiveIntersector::ClipLine(Vector3(), Vector3(1, 0, 0), Vector3(1, 1, 1), &t0, nullptr));
    EXPECT_EQ(capture.CountAsserts(u"( pT0 != NULL ) && ( pT1 != NULL )"), 1);
}

TEST(Rectangle, ContainsIntersectsAndOffsets) {
    const Rectangle r{0, 0, 10, 10};
    // All four edges belong to the rectangle, so sharing the single point (10, 10) counts as
    // intersecting.
    EXPECT_TRUE(r.Intersects(Rectangle{10, 10, 20, 20}));  // a shared corner
    EXPECT_TRUE(r.Contains(Point{10, 10}));
    EXPECT_TRUE(r.Contains(Point{0, 0}));
    EXPECT_FALSE(r.Contains(Point{11, 5}));
    // This and the next three cases leave a gap of one unit on the right, left, top and bottom in
    // turn, so each side's comparison is tested on its own.
    EXPECT_FALSE(r.Intersects(Rectangle{11, 0, 20, 10}));
    EXPECT_FALSE(r.Intersects(Rectangle{-5, 0, -1, 10}));
    EXPECT_FALSE(r.Intersects(Rectangle{0, -5, 10, -1}));
    EXPECT_FALSE(r.Intersects(Rectangle{0, 11, 10, 20}));
    EXPECT_TRUE(r.Intersects(Rectangle{-5, -5, 20, 20}));  // encloses
    EXPECT_TRUE(r.Intersects(Rectangle{2, 2, 3, 3}));      // inside
    // Adding a point shifts both corners, so the size stays 10 by 10.
    EXPECT_EQ((r + Point{3, -2}), (Rectangle{3, -2, 13, 8}));
    // The differences are 3 and 4, so the distance is exactly 5.
    EXPECT_EQ(GetPointDistance(Point{1, 1}, Point{4, 5}), 5.0f);
}

}  // namespace
}  // namespace Zorv
