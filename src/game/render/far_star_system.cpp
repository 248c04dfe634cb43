/*
 * Turns the spiral settings of the data file into at most 120 stored points, spread at random over
 * three sets. Load fills archiveInfo first, because GeneratePoints takes its counts, steps and
 * widths from there. The arms share one curve, each turned by its own part of a full circle and
 * jittered point by point.
 */
#include "game/render/far_star_system.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "game/render/render_data_file.h"

namespace Zorv {

namespace {
constexpr float kFullTurn = 6.2831855f;
}  // namespace

void FarStarSystem::ArchiveInfo::ReadContents(Archive& archive) {
    archive.ReadInt(u"numArms", numArms);
    archive.ReadInt(u"numPointsOnArm", numPointsOnArm);
    archive.ReadFloat(u"deltaAngle", deltaAngle);
    archive.ReadFloat(u"deltaAngleMult", deltaAngleMult);
    archive.ReadFloat(u"deltaDist", deltaDist);
    archive.ReadFloat(u"deltaDistMult", deltaDistMult);
    archive.ReadFloat(u"randomDist", randomDist);
    archive.ReadFloat(u"maxPointWidth", maxPointWidth);
    archive.ReadFloat(u"minPointWidth", minPointWidth);
    archive.ReadFloat(u"starPseudoCameraSpaceMultiplier", starPseudoCameraSpaceMultiplier);
    archive.ReadFloat(u"planetPseudoCameraSpaceMultiplier", planetPseudoCameraSpaceMultiplier);
    archive.ReadFloat(u"starCoronaWidth", starCoronaWidth);
    archive.ReadFloat(u"starIconWidth", starIconWidth);
}

void FarStarSystem::ArchiveInfo::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

bool FarStarSystem::GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

bool FarStarSystem::Load(RandomStream& stream) {
    if (!LoadRenderDataFile(archiveInfo, kFileName)) return false;
    GeneratePoints(stream);
    return true;
}

void FarStarSystem::ClearPoints() {
    for (int k = 0; k < kNumPointSets; ++k) pointSets[k].Clear();
}

void FarStarSystem::GeneratePoints(RandomStream& stream) {
    const ArchiveInfo& info = archiveInfo;
    const int arms = info.numArms;
    const int points = info.numPointsOnArm;
    const float r = info.randomDist;
    // Every point costs its four draws, kept or dropped; a file asking for more points than
    // kMaxGeneratedPoints in all gets that many.
    int generated = 0;
    for (int a = 0; a < arms; ++a) {
        // The casts keep the fraction: arm 1 of 4 gets 0.25 of a turn, where integer division
        // would give 0 for every arm.
        const float theta = (static_cast<float>(a) / static_cast<float>(info.numArms)) * kFullTurn;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        float d = 0.0f;
        float phi = 0.0f;
        for (int p = 0; p < points; ++p) {
            if (generated == kMaxGeneratedPoints) return;
            ++generated;
            // The step is added before the factor applies, so the first point already stands off
            // the centre: deltaDist 1 with factor 1.1 gives 1.1, 2.31, 3.641.
            d = (d + info.deltaDist) * info.deltaDistMult;
            phi = (phi + info.deltaAngle) * info.deltaAngleMult;
            const float jx = stream.GetRandomFloat(-r, r);
            const float jy = stream.GetRandomFloat(-r, r);
            const float x = d * std::cos(phi) + jx;
            const float y = jy;
            const float jz = stream.GetRandomFloat(-r, r);
            const float z = d * std::sin(phi) + jz;
            Point point;
            // Turns the point, jitter included, about the y axis by theta. The vector is not
            // normalised, so its length still carries the distance.
            point.direction = Vector3{x * c + z * s, y, -x * s + z * c};
            point.width = info.maxPointWidth + (static_cast<float>(p) / static_cast<float>(info.numPointsOnArm)) *
                                                   (info.minPointWidth - info.maxPointWidth);
            // Truncation sends a draw of 0.5 to set 1, and the clamps below keep the index valid
            // even for a draw of 1. The factor has to match kNumPointSets.
            int k = static_cast<int>(3.0f * stream.GetRandomFloat());
            if (k > kNumPointSets - 1) k = kNumPointSets - 1;
            if (k < 0) k = 0;
            // Arms are generated in order, so when sets fill up the later arms lose their points.
            if (!pointSets[k].IsFull()) pointSets[k].Add(point);
        }
    }
}

}  // namespace Zorv
