// Spheres, capsules, planes, oriented boxes and rays, with their overlap tests.
#pragma once

#include "engine/archive/archive.h"
#include "engine/math/matrix.h"

namespace Zorv {

class RandomStream;

class Sphere : public Archivable {
public:
    Sphere() = default;
    Sphere(const Vector3& position, float radius) : Position(position), Radius(radius) {}
    Sphere(const Sphere&) = default;
    Sphere& operator=(const Sphere&) = default;
    virtual ~Sphere() = default;

    // Stores the squared distance of the centres in *pDistSqr; true when the spheres overlap
    // or touch.
    bool Intersects(const Sphere& other, float* pDistSqr) const {
        ZV_ASSERT_MSG(pDistSqr != nullptr, u"pDistSqr != NULL");
        const float distSqr = (other.Position - Position).GetLengthSquared();
        if (pDistSqr != nullptr) *pDistSqr = distSqr;
        const float reach = Radius + other.Radius;
        return reach * reach >= distSqr;
    }

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io) {
        io.Vec3(u"Position", Position);
        io.Float(u"Radius", Radius);
    }

    Vector3 Position;
    float Radius = 0.0f;
};

// A segment swept by a sphere.
struct Capsule {
    Vector3 Start;
    Vector3 End;
    float Radius = 0.0f;

    // True when the sphere overlaps or touches the capsule.
    bool Intersects(const Sphere& s) const;
};

// a x + b y + c z + d = 0.
struct Plane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;

    void SetFromPointAndNormal(const Vector3& point, const Vector3& normal) {
        const Vector3 n = normal.GetNormalized();
        a = n.x;
        b = n.y;
        c = n.z;
        d = -(a * point.x + b * point.y + c * point.z);
    }
    Vector3 GetNormal() const { return {a, b, c}; }
};

struct OrientedBox {
    Vector3 Center;
    Vector3 HalfExtents;  // along the box's own axes
    Matrix33 Axes;        // one axis per row

    // Whether the projections of a and b onto the axis are apart; overlap receives the size
    // of the gap or of the overlap. Boxes that exactly touch count as separated.
    static bool IsSeparatedOnAxis(const Vector3& centreDifference, const Vector3& axis, const OrientedBox& a,
                                  const OrientedBox& b, float& overlap);
    // Separating-axis test. When the boxes overlap: true, with the push that moves b out of a
    // (from a's centre towards b's) and its depth. Centres not more than 1 apart give no
    // direction: the sign of the push along b's first axis then takes one draw from the
    // core's simulation stream, so this runs only where that stream may be drawn.
    static bool GetPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push, float& depth);
    // The same with the sign drawn from the given stream; without one the push keeps the
    // positive sign and nothing is drawn (for views that must not touch the simulation).
    static bool GetPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push, float& depth,
                               RandomStream* signStream);
};

// Points origin + t * direction; t counts in multiples of direction, which need not be a
// unit vector.
struct Ray {
    Vector3 Origin;
    Vector3 Direction;
};

namespace Math {
// The point of the segment from start to end that lies closest to point; the segment must
// have a length.
Vector3 GetClosestPointOnLineSegment(const Vector3& start, const Vector3& end, const Vector3& point);
}

}  // namespace Zorv
