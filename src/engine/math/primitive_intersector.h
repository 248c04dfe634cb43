// Ray intersection tests used for picking. Each test takes an empty result, stores the ray
// parameters t of the intersections it finds (at most the result's capacity) and returns
// whether it stored any.
#pragma once

#include "engine/datastructures/fixed_vector.h"
#include "engine/math/primitives.h"

namespace Zorv {

template <int N>
struct IntersectionResult {
    FixedVector<float, N> m_IntersectionPoints;
};

namespace PrimitiveIntersector {

using SphereResult = IntersectionResult<2>;
using BoxResult = IntersectionResult<2>;
using PlaneResult = IntersectionResult<1>;
using TriangleResult = IntersectionResult<1>;

// Entry and exit from outside (in this order), the exit alone from inside.
bool RayVsSphere(SphereResult* pResult, const Ray& ray, const Sphere& sphere);
// Entry and exit from outside (in this order), the exit alone from inside.
bool RayVsOrientedBox(BoxResult* pResult, const Ray& ray, const OrientedBox& box);
// The crossing whatever its sign, so a plane behind the origin is reported too; nothing
// for a ray parallel to the plane.
bool RayVsPlane(PlaneResult* pResult, const Ray& ray, const Plane& plane);
// A crossing in front of the origin; a triangle seen nearly edge-on is rejected.
bool RayVsTriangle(TriangleResult* pResult, const Ray& ray, const Vector3& p0, const Vector3& p1,
                   const Vector3& p2);
// Clips the parameter interval [*pT0, *pT1] of the line origin + t * direction against the
// box [-halfExtents, halfExtents]; true when the line meets the box and the interval changed.
bool ClipLine(const Vector3& origin, const Vector3& direction, const Vector3& halfExtents, float* pT0, float* pT1);

}  // namespace PrimitiveIntersector

}  // namespace Zorv
