// The far stars every star draws around itself while the camera is far from it: three clouds
// of points (a direction and a width each), and the factors that place the star's and the
// planets' far icons in the pseudo camera space. The game object holds one.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"

namespace Zorv {

class FarStarSystem {
public:
    static constexpr int kNumPointSets = 3;
    static constexpr int kMaxPointsPerSet = 40;

    struct Point {
        Vector3 direction;
        float width = 0.0f;
    };
    using FarStarPointVector = FixedVector<Point, kMaxPointsPerSet>;

    // The values of the data file the star and planet drawing read; all 0 until it is read.
    struct ArchiveInfo {
        float starPseudoCameraSpaceMultiplier = 0.0f;
        float planetPseudoCameraSpaceMultiplier = 0.0f;
        float starIconWidth = 0.0f;
    };

    ArchiveInfo archiveInfo;
    FixedArray<FarStarPointVector, kNumPointSets> pointSets;
};

}  // namespace Zorv
