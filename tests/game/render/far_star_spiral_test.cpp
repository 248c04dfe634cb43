// The far-star spiral worked out point by point beside the generator: every point's four draws
// (jitter on x, y and z, then the set), its place on its arm, the arm's turn about the height
// axis, its width, and the set it lands in, full sets dropping their extra points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random_stream.h"
#include "game/render/far_star_system.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Recomputes a spiral of points independently and compares it with what GeneratePoints stores for
// several parameter cases. Both sides read streams seeded alike, so they agree only while they
// draw in the same order and number. Spiral fills three expected sets from the same archiveInfo
// the generator used, and the test then compares the sets index by index, which makes the order
// within a set matter too. Last, the generator's stream is checked for how far it has advanced.
struct Expected {
    float x, y, z, w;
};

// The spiral of the values with a stream seeded as the generator's.
std::vector<Expected> Spiral(const FarStarSystem::ArchiveInfo& v, int seed, std::vector<Expected> sets[3]) {
    RandomStream s;
    s.Seed(seed);
    std::vector<Expected> all;
    for (int a = 0; a < v.numArms; ++a) {
        const float theta = static_cast<float>(a) / static_cast<float>(v.numArms) * 6.2831855f;
        const float c = std::cos(theta), sn = std::sin(theta);
        float d = 0.0f, phi = 0.0f;
        for (int p = 0; p < v.numPointsOnArm; ++p) {
            // The step is added before the factor applies, so the first point is already scaled: a
            // step of 100 with factor 0.5 puts it at 50. Both sums restart with each arm, so arms
            // differ only by jitter and turn.
            d = (d + v.deltaDist) * v.deltaDistMult;
            phi = (phi + v.deltaAngle) * v.deltaAngleMult;
            // Each draw has its own statement to fix the order x, y, z. Zero jitter still uses up
            // a draw; with 7.5, a draw of 0.25 gives -3.75.
            const float jx = -v.randomDist + s.GetRandomFloat() * 2.0f * v.randomDist;
            const float jy = -v.randomDist + s.GetRandomFloat() * 2.0f * v.randomDist;
            const float x = d * std::cos(phi) + jx;
            const float y = jy;
            const float jz = -v.randomDist + s.GetRandomFloat() * 2.0f * v.randomDist;
            const float z = d * std::sin(phi) + jz;
            // A quarter turn takes (1, 0) in x and z to (0, -1). The width starts at the maximum
            // and stops short of the minimum: from 9 to 3 over 30 points, the last is 3.2.
            const Expected e{x * c + z * sn, y, -x * sn + z * c,
                             v.maxPointWidth + static_cast<float>(p) / static_cast<float>(v.numPointsOnArm) *
                                                   (v.minPointWidth - v.maxPointWidth)};
            // Truncation picks the set, so a draw of 0.5 gives 1.5 and set 1; the clamp keeps a
            // draw of exactly 1 inside the array.
            int k = static_cast<int>(3.0f * s.GetRandomFloat());
            if (k > 2) k = 2;
            if (static_cast<int>(sets[k].size()) < FarStarSystem::kMaxPointsPerSet) sets[k].push_back(e);
            all.push_back(e);
        }
    }
    return all;
}

TEST(FarStarSpiralTest, EveryPointLiesWhereItsArmAndItsDrawsPutItInTheSetItsDrawChose) {
    HeadlessGame game;
    struct Case {
        const char* what;
        int arms, points;
        float angle, angleMult, dist, distMult, jitter;
    };
    const Case cases[] = {
        {"linear arms without jitter", 4, 30, 0.1f, 1.0f, 50.0f, 1.0f, 0.0f},
        {"growing arms with jitter", 3, 25, 0.2f, 1.05f, 20.0f, 1.1f, 7.5f},
        {"one arm, more points than a set holds", 1, 90, 0.05f, 0.99f, 10.0f, 1.0f, 2.0f},
        {"five arms of one point", 5, 1, 0.3f, 2.0f, 100.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FarStarSystem stars;
        stars.archiveInfo.numArms = c.arms;
        stars.archiveInfo.numPointsOnArm = c.points;
        stars.archiveInfo.deltaAngle = c.angle;
        stars.archiveInfo.deltaAngleMult = c.angleMult;
        stars.archiveInfo.deltaDist = c.dist;
        stars.archiveInfo.deltaDistMult = c.distMult;
        stars.archiveInfo.randomDist = c.jitter;
        stars.archiveInfo.maxPointWidth = 9.0f;
        stars.archiveInfo.minPointWidth = 3.0f;
        RandomStream stream;
        stream.Seed(11);
        stars.GeneratePoints(stream);

        std::vector<Expected> sets[3];
        Spiral(stars.archiveInfo, 11, sets);
        for (int k = 0; k < 3; ++k) {
            // A fatal check, since the loop below indexes both sets by one count.
            ASSERT_EQ(stars.pointSets[k].Size(), static_cast<int>(sets[k].size())) << "set " << k;
            for (int i = 0; i < stars.pointSets[k].Size(); ++i) {
                const FarStarSystem::Point& got = stars.pointSets[k][i];
                const Expected& e = sets[k][i];
                // The tolerance grows with distance from the centre: x = 300, z = -200 allows
                // 0.501.
                const float tolerance = 1e-3f * (1.0f + std::fabs(e.x) + std::fabs(e.z));
                EXPECT_NEAR(got.direction.x, e.x, tolerance) << "set " << k << " point " << i;
                EXPECT_NEAR(got.direction.y, e.y, tolerance) << "set " << k << " point " << i;
                EXPECT_NEAR(got.direction.z, e.z, tolerance) << "set " << k << " point " << i;
                EXPECT_FLOAT_EQ(got.width, e.w) << "set " << k << " point " << i;
            }
        }
        // Four draws a point, dropped ones too: the stream goes on from there.
        RandomStream after;
        after.Seed(11);
        // The first case skips 4 * 4 * 30 = 480 values, so both streams must yield the same 481st.
        for (int i = 0; i < 4 * c.arms * c.points; ++i) after.GetRandomFloat();
        EXPECT_EQ(stream.GetRandomFloat(), after.GetRandomFloat());
    }
}

}  // namespace
}  // namespace Zorv::Testing
