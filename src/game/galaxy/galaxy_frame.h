// The galaxy's placement values beside GalaxyPosition and GalaxyBasis: an offset applied to
// another object's position (along that object's axes or the galaxy's), and an orientation
// absolute or relative to a base orientation.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"

namespace Zorv {

class GalaxyPositionOffset : public Archivable {
public:
    GalaxyPositionOffset() = default;
    GalaxyPositionOffset(int space, const Vector3& offset) : Space(space), Offset(offset) {}
    GalaxyPositionOffset(const GalaxyPositionOffset&) = default;
    GalaxyPositionOffset& operator=(const GalaxyPositionOffset&) = default;
    virtual ~GalaxyPositionOffset() = default;

    // Space 1 adds the offset as it is; Space 0 turns it by the base orientation first; any
    // other value is reported and gives the base position.
    GalaxyPosition GetPosition(const GalaxyPosition& basePosition, const Matrix33& baseOrientation) const;

    // "Space" (read through -1, so a missing key leaves -1), then "Offset".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        if constexpr (Io::Reading) {
            int space = -1;
            io.Int(u"Space", space);
            Space = space;
        } else {
            io.Int(u"Space", Space);
        }
        io.Vec3(u"Offset", Offset);
    }

    int Space = 0;
    Vector3 Offset;
};

class GalaxyOrientation : public Archivable {
public:
    GalaxyOrientation() { orientation.SetIdentity(); }
    // Both report when the matrix's cross row is not of unit length.
    GalaxyOrientation(int spaceValue, const Matrix33& matrix);
    // The matrix of a forward direction with the up hint (0, 1, 0).
    GalaxyOrientation(int spaceValue, const Vector3& forward);
    GalaxyOrientation(const GalaxyOrientation&) = default;
    GalaxyOrientation& operator=(const GalaxyOrientation&) = default;

    // The matrix, times the base orientation when space is 0.
    Matrix33 GetOrientation(const Matrix33& baseOrientation) const {
        return space == 0 ? orientation * baseOrientation : orientation;
    }

    // "space" (read through -1), then "orientation".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        if constexpr (Io::Reading) {
            int value = -1;
            io.Int(u"space", value);
            space = value;
        } else {
            io.Int(u"space", space);
        }
        io.Mat33(u"orientation", orientation);
    }

    int space = 1;
    Matrix33 orientation;
};

}  // namespace Zorv
