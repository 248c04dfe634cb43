#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/session/game.h"
#include "game/render/far_star_system.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

class FarStarSystemTest : public testing::Test {
protected:
    FarStarSystemTest() { stream.Seed(5); }
    static bool HasDrawn(RandomStream s, int draws) {
        RandomStream fresh;
        fresh.Seed(5);
        for (int i = 0; i < draws; ++i) fresh.GetRandomFloat();
        return s.GetRandomFloat() == fresh.GetRandomFloat();
    }
    static int Total(const FarStarSystem& stars) {
        int n = 0;
        for (int k = 0; k < FarStarSystem::kNumPointSets; ++k) n += stars.pointSets[k].Size();
        return n;
    }
    void WriteFile(int arms, int points, float randomDist) {
        const std::string text = game.RecordText([&](Archive& a) {
            a.WriteInt(u"numArms", arms);
            a.WriteInt(u"numPointsOnArm", points);
            a.WriteFloat(u"deltaAngle", 0.1f);
            a.WriteFloat(u"deltaAngleMult", 1.0f);
            a.WriteFloat(u"deltaDist", 50.0f);
            a.WriteFloat(u"deltaDistMult", 1.0f);
            a.WriteFloat(u"randomDist", randomDist);
            a.WriteFloat(u"maxPointWidth", 8.0f);
            a.WriteFloat(u"minPointWidth", 2.0f);
            a.WriteFloat(u"starPseudoCameraSpaceMultiplier", 0.25f);
            a.WriteFloat(u"planetPseudoCameraSpaceMultiplier", 0.5f);
            a.WriteFloat(u"starCoronaWidth", 30.0f);
            a.WriteFloat(u"starIconWidth", 12.0f);
        });
        game.WriteDataFile("GameInfo/FarStar.data", "TXT\n" + text);
    }

    HeadlessGame game;
    RandomStream stream;
    FarStarSystem stars;
};

TEST_F(FarStarSystemTest, LoadReadsEveryKeyAndGeneratesFourDrawsAPoint) {
    // A missing file changes nothing and generates nothing.
    EXPECT_FALSE(stars.Load(stream));
    EXPECT_EQ(Total(stars), 0);
    EXPECT_TRUE(HasDrawn(stream, 0));

    WriteFile(4, 30, 3.0f);
    ASSERT_TRUE(stars.Load(stream));
    EXPECT_EQ(stars.archiveInfo.numArms, 4);
    EXPECT_EQ(stars.archiveInfo.maxPointWidth, 8.0f);
    EXPECT_EQ(stars.archiveInfo.minPointWidth, 2.0f);
    EXPECT_EQ(stars.archiveInfo.planetPseudoCameraSpaceMultiplier, 0.5f);
    EXPECT_EQ(stars.archiveInfo.starCoronaWidth, 30.0f);
    EXPECT_EQ(stars.archiveInfo.starIconWidth, 12.0f);
    // 120 points: 480 draws; a set holds at most 40.
    EXPECT_TRUE(HasDrawn(stream, 480));
    for (int k = 0; k < FarStarSystem::kNumPointSets; ++k) EXPECT_LE(stars.pointSets[k].Size(), 40);
    EXPECT_LE(Total(stars), 120);
    EXPECT_GE(Total(stars), 80);
}

TEST_F(FarStarSystemTest, ArmsAreSpiralsTurnedAboutTheHeightAxis) {
    // Without jitter and with factors of 1 the p-th point of arm 0 lies at distance
    // (p + 1) x deltaDist and angle (p + 1) x deltaAngle; arm a is arm 0 turned by a quarter.
    stars.archiveInfo.numArms = 4;
    stars.archiveInfo.numPointsOnArm = 3;
    stars.archiveInfo.deltaAngle = 0.1f;
    stars.archiveInfo.deltaAngleMult = 1.0f;
    stars.archiveInfo.deltaDist = 50.0f;
    stars.archiveInfo.deltaDistMult = 1.0f;
    stars.archiveInfo.maxPointWidth = 8.0f;
    stars.archiveInfo.minPointWidth = 2.0f;
    stars.GeneratePoints(stream);
    EXPECT_TRUE(HasDrawn(stream, 12 * 4));
    ASSERT_EQ(Total(stars), 12);
    // The points back in generation order: replay the set choices.
    RandomStream replay;
    replay.Seed(5);
    int taken[3] = {0, 0, 0};
    for (int a = 0; a < 4; ++a) {
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(a * 3 + p);
            for (int j = 0; j < 3; ++j) replay.GetRandomFloat(0.0f, 0.0f);
            int k = static_cast<int>(3.0f * replay.GetRandomFloat());
            if (k > 2) k = 2;
            const FarStarSystem::Point& point = stars.pointSets[k][taken[k]++];
            const float d = 50.0f * static_cast<float>(p + 1);
            // Turning (x, z) by theta about y: X = x c + z s, Z = -x s + z c.
            EXPECT_NEAR(point.direction.x, d * std::cos(0.1f * (p + 1)) * std::cos(1.5707964f * a) +
                                               d * std::sin(0.1f * (p + 1)) * std::sin(1.5707964f * a),
                        1e-3f);
            EXPECT_EQ(point.direction.y, 0.0f);
            EXPECT_NEAR(std::hypot(point.direction.x, point.direction.z), d, 1e-3f);
            EXPECT_FLOAT_EQ(point.width, 8.0f + (static_cast<float>(p) / 3.0f) * (2.0f - 8.0f));
        }
    }
}

TEST_F(FarStarSystemTest, NoArmsOrPointsDrawNothingAndDroppedPointsStillDraw) {
    for (const auto& [arms, points] : {std::pair{0, 30}, std::pair{4, 0}}) {
        FarStarSystem none;
        none.archiveInfo.numArms = arms;
        none.archiveInfo.numPointsOnArm = points;
        RandomStream s;
        s.Seed(5);
        none.GeneratePoints(s);
        EXPECT_EQ(Total(none), 0);
        EXPECT_TRUE(HasDrawn(s, 0));
    }
    // 10 arms of 40 points: 400 points for 120 places, each point four draws, kept or not.
    {
        FarStarSystem many;
        many.archiveInfo.numArms = 10;
        many.archiveInfo.numPointsOnArm = 40;
        many.archiveInfo.deltaDistMult = 1.0f;
        many.archiveInfo.deltaAngleMult = 1.0f;
        RandomStream s;
        s.Seed(5);
        many.GeneratePoints(s);
        EXPECT_EQ(Total(many), 120);
        EXPECT_TRUE(HasDrawn(s, 400 * 4));
    }
    // A file asking for billions of points gets the generation's bound, four draws each.
    stars.archiveInfo.numArms = 2000000000;
    stars.archiveInfo.numPointsOnArm = 2000000000;
    stars.archiveInfo.deltaDistMult = 1.0f;
    stars.archiveInfo.deltaAngleMult = 1.0f;
    stars.GeneratePoints(stream);
    EXPECT_EQ(Total(stars), 120);
    EXPECT_TRUE(HasDrawn(stream, FarStarSystem::kMaxGeneratedPoints * 4));
}

// The game's start-up generates the points from the second stream; a reload empties the sets
// and generates again, continuing the stream.
TEST_F(FarStarSystemTest, TheGameLoadsAndReloadsItsFarStars) {
    WriteFile(2, 10, 1.0f);
    FarStarSystem& own = TheGame()->farStarSystem;
    own.ClearPoints();
    ASSERT_TRUE(own.Load(g_Core->GetRandomStream(1)));
    EXPECT_EQ(Total(own), 20);
    own.ClearPoints();
    own.Load(g_Core->GetRandomStream(1));
    EXPECT_EQ(Total(own), 20);
    own.ClearPoints();
}

}  // namespace
}  // namespace Zorv::Testing
