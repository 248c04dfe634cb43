/*
 * Places an object relative to another by a space number, 1 for the galaxy's axes and 0 for the
 * base object's, and checks each orientation built from a matrix or a forward direction.
 */
#include "game/galaxy/galaxy_frame.h"

#include <cmath>

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

void CheckCrossRow(const Matrix33& m) {
    const Vector3 cross = m.GetCross();
    // The squared length may differ from 1 by less than 0.2, which accepts lengths from about
    // 0.895 to 1.095.
    ZV_ASSERT_MSG(std::fabs(cross.GetLengthSquared() - 1.0f) < 0.2f, u"Vector3::IsNormalized(m_orientation.GetCross())");
}

}  // namespace

GalaxyPosition GalaxyPositionOffset::GetPosition(const GalaxyPosition& basePosition,
                                                 const Matrix33& baseOrientation) const {
    GalaxyPosition position = basePosition;
    if (Space == 1) {
        position += Offset;
    } else if (Space == 0) {
        position += Offset * baseOrientation;
    } else {
        ZV_ASSERT_MSG(false, u"false");
    }
    return position;
}

GalaxyOrientation::GalaxyOrientation(int spaceValue, const Matrix33& matrix) : space(spaceValue), orientation(matrix) {
    CheckCrossRow(orientation);
}

GalaxyOrientation::GalaxyOrientation(int spaceValue, const Vector3& forward) : space(spaceValue) {
    orientation.SetOrientation(forward, Vector3(0.0f, 1.0f, 0.0f));
    CheckCrossRow(orientation);
}

}  // namespace Zorv
