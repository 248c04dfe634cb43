/*
 * Solves for the ray parameters t at which a ray meets a shape. The ray tests check the result
 * object, compute t and store what qualifies. A t counts multiples of ray.Direction, so it is a
 * distance only for a unit direction. The box test moves the ray into the box's frame and leaves
 * the rest to ClipLine, which narrows one interval through six Clip calls.
 */
#include "engine/math/primitive_intersector.h"

namespace Zorv::PrimitiveIntersector {

namespace {

// The checks every test makes on its result; a missing result stops the test.
template <int N>
bool CheckResult(const IntersectionResult<N>* pResult) {
    ZV_ASSERT_MSG(pResult != nullptr, u"pResult != NULL");
    if (pResult == nullptr) return false;
    // Callers must pass an empty result: the closing Size() > 0 of the tests cannot tell old
    // entries from new ones.
    ZV_ASSERT_MSG(pResult->m_IntersectionPoints.Size() == 0, u"pResult->m_IntersectionPoints.Size() == 0");
    return true;
}

// Stores t unless the result is full (a result that was not empty on entry keeps what it had).
template <int N>
void Store(IntersectionResult<N>* pResult, float t) {
    pResult->m_IntersectionPoints.AddIfNotFull(t);
}

// One slab of the clip: false when the line misses it.
bool Clip(float denominator, float numerator, float& t0, float& t1) {
    // Keeps the t with denominator * t >= numerator. A positive denominator makes that a lower
    // bound and can raise t0, a negative one an upper bound that can lower t1. Comparing products
    // delays the division until a bound really moves. With a zero denominator the line runs
    // parallel to the face, and only its side counts.
    if (denominator > 0.0f) {
        if (numerator > denominator * t1) return false;
        if (numerator > denominator * t0) t0 = numerator / denominator;
        return true;
    }
    if (denominator < 0.0f) {
        if (numerator > denominator * t0) return false;
        if (numerator > denominator * t1) t1 = numerator / denominator;
        return true;
    }
    return !(numerator > 0.0f);
}

}  // namespace

bool RayVsSphere(SphereResult* pResult, const Ray& ray, const Sphere& sphere) {
    if (!CheckResult(pResult)) return false;
    const Vector3 o = ray.Origin - sphere.Position;
    const float a = Vector3::Dot(ray.Direction, ray.Direction);
    const float b = Vector3::Dot(o, ray.Direction);
    const float c = Vector3::Dot(o, o) - sphere.Radius * sphere.Radius;
    // The equation is a*t^2 + 2*b*t + c = 0, so the usual factors 2 and 4 cancel. From (0, 0, -5)
    // along (0, 0, 1), a sphere of radius 2 at the zero point gives b = -5, c = 21, disc = 4 and t
    // = 3 and 7.
    const float disc = b * b - a * c;
    if (disc > 0.0f) {
        const float q = Math::SqrtChecked(disc);
        const float t0 = (-b - q) / a;
        const float t1 = (q - b) / a;
        if (t0 > 0.0f) {
            Store(pResult, t0);
            Store(pResult, t1);
        } else if (t1 >= 0.0f) {
            Store(pResult, t1);
        }
    } else if (disc == 0.0f) {
        const float t = -b / a;
        // A zero direction also ends here, with t = NaN, which fails the comparison and stores
        // nothing.
        if (t >= 0.0f) Store(pResult, t);
    }
    return pResult->m_IntersectionPoints.Size() > 0;
}

bool RayVsOrientedBox(BoxResult* pResult, const Ray& ray, const OrientedBox& box) {
    if (!CheckResult(pResult)) return false;
    const Vector3 offset = ray.Origin - box.Center;
    const Vector3 cross = box.Axes.GetCross(), up = box.Axes.GetUp(), forward = box.Axes.GetForward();
    // Projecting onto the axes leaves t unchanged only while box.Axes is orthonormal.
    const Vector3 origin(Vector3::Dot(offset, cross), Vector3::Dot(offset, up), Vector3::Dot(offset, forward));
    const Vector3 direction(Vector3::Dot(ray.Direction, cross), Vector3::Dot(ray.Direction, up),
                            Vector3::Dot(ray.Direction, forward));
    float t0 = 0.0f;
    float t1 = MathConst::MaxFloat;
    if (ClipLine(origin, direction, box.HalfExtents, &t0, &t1)) {
        if (t0 > 0.0f) {
            Store(pResult, t0);
            Store(pResult, t1);
        } else {
            Store(pResult, t1);
        }
    }
    return pResult->m_IntersectionPoints.Size() > 0;
}

bool RayVsPlane(PlaneResult* pResult, const Ray& ray, const Plane& plane) {
    if (!CheckResult(pResult)) return false;
    const Vector3 n = plane.GetNormal();
    // The plane is n.p + d = 0. With n = (0, 1, 0), d = -2, origin height 5 and direction (0, -1,
    // 0), den is 1 and t is 3.
    const float den = -Vector3::Dot(n, ray.Direction);
    if (Math::Abs(den) < 0.0001f) return false;
    Store(pResult, (Vector3::Dot(n, ray.Origin) + plane.d) / den);
    return pResult->m_IntersectionPoints.Size() > 0;
}

bool RayVsTriangle(TriangleResult* pResult, const Ray& ray, const Vector3& p0, const Vector3& p1,
                   const Vector3& p2) {
    if (!CheckResult(pResult)) return false;
    const Vector3 e1 = p1 - p0;
    const Vector3 e2 = p2 - p0;
    const Vector3 h = Vector3::Cross(ray.Direction, e2);
    // Either sign of det is accepted, so both faces can be hit. Its size also scales with the
    // triangle's area and the direction's length, so the limit below skips very small triangles
    // too.
    const float det = Vector3::Dot(h, e1);
    if (det >= -0.01f && det <= 0.01f) return false;
    const float f = 1.0f / det;
    const Vector3 s = ray.Origin - p0;
    const float u = Vector3::Dot(s, h) * f;
    if (u < 0.0f || u > 1.0f) return false;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(ray.Direction, q) * f;
    const float t = Vector3::Dot(e2, q) * f;
    // u and v are the weights of p1 and p2; edges count as hits, an origin lying on the triangle
    // does not.
    if (v >= 0.0f && u + v <= 1.0f && t > 0.0f) Store(pResult, t);
    return pResult->m_IntersectionPoints.Size() > 0;
}

bool ClipLine(const Vector3& o, const Vector3& d, const Vector3& e, float* pT0, float* pT1) {
    ZV_ASSERT_MSG((pT0 != nullptr) && (pT1 != nullptr), u"( pT0 != NULL ) && ( pT1 != NULL )");
    if (pT0 == nullptr || pT1 == nullptr) return false;
    float t0 = *pT0;
    float t1 = *pT1;
    // Two calls per axis, for the low and the high face. With o.x = -5, d.x = 1 and e.x = 1, the
    // first raises t0 to 4 and the second lowers t1 to 6. A miss stops the chain, yet bounds
    // already moved are still written back.
    const bool inside = Clip(d.x, -o.x - e.x, t0, t1) && Clip(-d.x, o.x - e.x, t0, t1) &&
                        Clip(d.y, -o.y - e.y, t0, t1) && Clip(-d.y, o.y - e.y, t0, t1) &&
                        Clip(d.z, -o.z - e.z, t0, t1) && Clip(-d.z, o.z - e.z, t0, t1);
    const bool changed = t0 != *pT0 || t1 != *pT1;
    *pT0 = t0;
    *pT1 = t1;
    // An interval lying wholly inside the box is not changed and gives false. RayVsOrientedBox
    // starts from [0, MaxFloat], so the exit normally moves t1.
    return inside && changed;
}

}  // namespace Zorv::PrimitiveIntersector
