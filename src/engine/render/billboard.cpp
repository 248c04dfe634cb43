/*
 * Builds a quad in steps that the caller chains: anchor offsets, a basis of width and height
 * directions, then four corners relative to the anchor point. Draw adds the world position last,
 * so one set of corners can serve several positions. Nothing is kept between calls.
 */
#include "engine/render/billboard.h"

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/prim3d.h"

namespace Zorv {

Billboard::AnchorOffsets Billboard::GetAnchorOffsets(int alignment) {
    static const AnchorOffsets kOffsets[AlignmentCount] = {
        {-0.5f, 0.5f, 0.5f, -0.5f},  // centre
        {0.0f, 0.5f, 1.0f, -0.5f},   // left
        {-1.0f, 0.5f, 0.0f, -0.5f},  // right
        {0.0f, 0.0f, 1.0f, -1.0f},   // top-left
        {-0.5f, 0.0f, 0.5f, -1.0f},  // top
        {-1.0f, 0.0f, 0.0f, -1.0f},  // top-right
        {-1.0f, 1.0f, 0.0f, 0.0f},   // bottom-right
        {-0.5f, 1.0f, 0.5f, 0.0f},   // bottom
        {0.0f, 1.0f, 1.0f, 0.0f},    // bottom-left
    };
    if (alignment >= 0 && alignment < AlignmentCount) return kOffsets[alignment];
    ZV_ASSERT_MSG(false, u"false");
    return AnchorOffsets();
}

namespace {

void Rotate(Billboard::Basis& basis, const Vector3& axis, float angle) {
    // The negated comparison turns away a NaN as well as zero, and the axis is not normalized in
    // that case.
    if (!(Math::Abs(angle) > 0.0f)) return;
    Matrix33 rotation;
    rotation.SetRotationAxisAngle(axis.GetNormalized(), angle);
    basis.right = basis.right * rotation;
    basis.up = basis.up * rotation;
}

}  // namespace

void Billboard::MakeFacingBasis(Basis& basis, const Vector3& viewDirection, const Vector3& up, float angle) {
    // The product is not normalized: right has unit length only when both inputs are unit vectors
    // at right angles, and other inputs scale the quad's width.
    basis.right = Vector3::Cross(viewDirection, up);
    basis.up = up;
    Rotate(basis, -viewDirection, angle);
}

void Billboard::MakeOrientedBasis(Basis& basis, const Matrix33& orientation, float angle) {
    basis.right = orientation.GetRow(0);
    basis.up = orientation.GetRow(2);
    Rotate(basis, orientation.GetRow(1), angle);
}

void Billboard::MakeCorners(Vector3 corners[4], const AnchorOffsets& anchor, const Basis& basis, float height,
                            float width) {
    const float l = anchor.left * width;
    const float r = anchor.right * width;
    const float t = anchor.top * height;
    const float b = anchor.bottom * height;
    // Centre with width 4 and height 2 gives l = -2, r = 2, t = 1, b = -1, so corner 0 is two
    // units left and one up.
    corners[0] = basis.right * l + basis.up * t;
    corners[1] = basis.right * r + basis.up * t;
    corners[2] = basis.right * r + basis.up * b;
    corners[3] = basis.right * l + basis.up * b;
}

void Billboard::Draw(const Vector3& position, const Vector3 corners[4], const Color& color) {
    if (g_Prim3D == nullptr) return;
    const Vector3 placed[4] = {position + corners[0], position + corners[1], position + corners[2],
                               position + corners[3]};
    // Same order as the corners, with v growing downward: the top-left corner gets (0, 0).
    const Vector2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    g_Prim3D->AddRectangle(placed, color, color, uv);
}

}  // namespace Zorv
