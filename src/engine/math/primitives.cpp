#include "engine/math/primitives.h"

#include "engine/archive/archive_io.h"
#include "engine/core/core.h"

namespace Zorv {

void Sphere::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void Sphere::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

Vector3 Math::GetClosestPointOnLineSegment(const Vector3& start, const Vector3& end, const Vector3& point) {
    const Vector3 segment = end - start;
    const float lineSegmentLengthSquared = segment.GetLengthSquared();
    ZV_ASSERT_MSG(lineSegmentLengthSquared > 0.0f, u"lineSegmentLengthSquared > 0.0f");
    float t = Vector3::Dot(point - start, segment) / lineSegmentLengthSquared;
    if (t < 0.0f) {
        t = 0.0f;
    } else if (!(t < 1.0f)) {
        t = 1.0f;
    }
    return start + segment * t;
}

bool Capsule::Intersects(const Sphere& s) const {
    const Vector3 half = (End - Start) * 0.5f;
    const float halfLength = half.GetLength();
    const Sphere bounds(Start + half, halfLength + Radius);
    float distSqr = 0.0f;
    if (!bounds.Intersects(s, &distSqr)) return false;
    const Vector3 closest = Math::GetClosestPointOnLineSegment(Start, End, s.Position);
    return Radius + s.Radius >= (closest - s.Position).GetLength();
}

bool OrientedBox::IsSeparatedOnAxis(const Vector3& d, const Vector3& axis, const OrientedBox& a,
                                    const OrientedBox& b, float& overlap) {
    const float dist = Math::Abs(Vector3::Dot(d, axis));
    const float rA = Math::Abs(Vector3::Dot(a.Axes.GetCross(), axis)) * a.HalfExtents.x +
                     Math::Abs(Vector3::Dot(a.Axes.GetUp(), axis)) * a.HalfExtents.y +
                     Math::Abs(Vector3::Dot(a.Axes.GetForward(), axis)) * a.HalfExtents.z;
    const float rB = Math::Abs(Vector3::Dot(b.Axes.GetCross(), axis)) * b.HalfExtents.x +
                     Math::Abs(Vector3::Dot(b.Axes.GetUp(), axis)) * b.HalfExtents.y +
                     Math::Abs(Vector3::Dot(b.Axes.GetForward(), axis)) * b.HalfExtents.z;
    const float s = dist - (rA + rB);
    overlap = Math::Abs(s);
    return s >= 0.0f;
}

bool OrientedBox::GetPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push, float& depth) {
    return GetPenetration(a, b, push, depth, &g_Core->GetRandomStream(0));
}

bool OrientedBox::GetPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push, float& depth,
                                 RandomStream* signStream) {
    const Vector3 d = b.Center - a.Center;
    if (d.GetLength() <= 1.0f) {
        // The centres nearly coincide and give no direction: push along b's first axis,
        // with a random sign.
        const float r = signStream != nullptr ? signStream->GetRandomFloat() : 1.0f;
        push = r > 0.5f ? b.Axes.GetCross() : -b.Axes.GetCross();
        depth = a.HalfExtents.x > b.HalfExtents.x ? a.HalfExtents.x : b.HalfExtents.x;
        return true;
    }
    // The faces' six axes, then the nine cross products of an edge of each, in that order;
    // a cross product is made only when the tests before it found no separating axis.
    float minOverlap = MathConst::MaxFloat;
    const auto separates = [&](const Vector3& axis) {
        float overlap = 0.0f;
        if (IsSeparatedOnAxis(d, axis, a, b, overlap)) return true;
        if (overlap < minOverlap) minOverlap = overlap;
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(a.Axes.GetRow(i))) return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (separates(b.Axes.GetRow(i))) return false;
    }
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            const Vector3 axis = Vector3::Cross(a.Axes.GetRow(j), b.Axes.GetRow(k));
            // A cross product of two nearly parallel edges is short and says nothing; only
            // those of nearly perpendicular edges (about unit length) are tested.
            if (!(Math::Abs(axis.GetLengthSquared() - 1.0f) < 0.1f)) continue;
            if (separates(axis)) return false;
        }
    }
    push = d.GetNormalized() * minOverlap;
    depth = minOverlap;
    return true;
}

}  // namespace Zorv
