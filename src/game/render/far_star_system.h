// The far stars every star draws around itself while the camera is far from it: a small spiral
// galaxy of points generated from "FarStar.data" with the second random stream, split at random
// into three sets, and the factors that place the star's and the planets' far icons in the
// pseudo camera space. The game object holds one.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class RandomStream;

class FarStarSystem {
public:
    static constexpr const Char* kFileName = u"FarStar.data";
    static constexpr int kNumPointSets = 3;
    static constexpr int kMaxPointsPerSet = 40;
    // Points one generation makes at most, whatever the file's arms and points per arm.
    static constexpr int kMaxGeneratedPoints = 1 << 18;

    struct Point {
        Vector3 direction;
        float width = 0.0f;
    };
    using FarStarPointVector = FixedVector<Point, kMaxPointsPerSet>;

    // The values of the data file; all 0 until it is read. Only read: writing is not
    // supported and writes nothing.
    struct ArchiveInfo : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;

        int numArms = 0;
        int numPointsOnArm = 0;
        // Added to the accumulated angle (radians) and distance per point, which are then
        // multiplied by their factors.
        float deltaAngle = 0.0f;
        float deltaAngleMult = 0.0f;
        float deltaDist = 0.0f;
        float deltaDistMult = 0.0f;
        // Half-width of the uniform jitter on each axis.
        float randomDist = 0.0f;
        // The first point of an arm is maxPointWidth wide; they shrink toward minPointWidth.
        float maxPointWidth = 0.0f;
        float minPointWidth = 0.0f;
        float starPseudoCameraSpaceMultiplier = 0.0f;
        float planetPseudoCameraSpaceMultiplier = 0.0f;
        float starCoronaWidth = 0.0f;
        float starIconWidth = 0.0f;
    };

    static bool GetFileName(StringLibrary::Buffer path);
    // Reads the file, then generates the points from the stream; a missing or unreadable file
    // changes nothing and generates nothing.
    bool Load(RandomStream& stream);
    // Appends the spiral's points to the three sets (callers empty them first): four draws per
    // point (the jitter on x, y, z and the set), also for a point its full set drops.
    void GeneratePoints(RandomStream& stream);
    // Empties the three sets (a reload does before loading again).
    void ClearPoints();

    ArchiveInfo archiveInfo;
    FixedArray<FarStarPointVector, kNumPointSets> pointSets;
};

}  // namespace Zorv
