// Geometry of camera-facing and oriented quads around an anchor point, queued as quads of
// the 3D primitives.
#pragma once

#include "engine/math/matrix.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"

namespace Zorv {

class Billboard {
public:
    // The anchor of a billboard.
    enum Alignment : int {
        Centre = 0,
        Left,
        Right,
        TopLeft,
        Top,
        TopRight,
        BottomRight,
        Bottom,
        BottomLeft,
        AlignmentCount
    };

    // The unit rectangle around the anchor, in billboard widths horizontally and heights
    // vertically, y up.
    struct AnchorOffsets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };

    // The rectangle of an alignment; any other value is reported and gives all zeros.
    static AnchorOffsets GetAnchorOffsets(int alignment);

    // The directions of a billboard's width and height in the world.
    struct Basis {
        Vector3 right;
        Vector3 up;
    };

    // right = view direction x up; both turned by the angle about the direction back to the
    // viewer (no turn at all for an angle of 0).
    static void MakeFacingBasis(Basis& basis, const Vector3& viewDirection, const Vector3& up, float angle);
    // right = the orientation's cross row, up = its forward row; turned about its up row.
    static void MakeOrientedBasis(Basis& basis, const Matrix33& orientation, float angle);
    // The corners top-left, top-right, bottom-right, bottom-left around the anchor.
    static void MakeCorners(Vector3 corners[4], const AnchorOffsets& anchor, const Basis& basis, float height,
                            float width);
    // Queues the quad at the position; it draws only inside a rectangle batch of the 3D
    // primitives.
    static void Draw(const Vector3& position, const Vector3 corners[4], const Color& color);
};

}  // namespace Zorv
