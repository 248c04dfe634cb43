// The galaxy's culture pass: flows along the phase lanes from each body's strongest player,
// onward spread past dominated lanes, the full-lane flags and the dominant-player rule.
#include <gtest/gtest.h>

#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/galaxy/orbit_system_culture.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

MotionParts BodyParts() {
    MotionParts parts;
    parts.star = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    return parts;
}

using Record = IPlanetConnection::PlayerCultureInfoWithLeader;

OrbitBodyCultureInfo& Info(MotionTestEntity& body) { return *GetOrbitBodyCultureInfo(&body); }

void Lead(Record& record, int player, float points) {
    record.leaderIndex = player;
    record.entries[player].culturePoints = points;
}

TEST(DominantCulturePlayer, FollowsTheLeadersOfBothDirections) {
    struct Case {
        int leaderA;
        float pointsA;
        int leaderB;
        float pointsB;
        int dominant;
    };
    const Case cases[] = {
        {-1, 0.0f, -1, 0.0f, -1},
        {2, 0.5f, 2, 0.49f, 2},
        {2, 0.5f, 2, 0.48f, -1},
        {2, 100.0f, 3, 0.0f, 2},
        {2, 99.0f, 3, 100.0f, 3},
        {2, 99.0f, 3, 99.0f, -1},
        {-1, 0.0f, 4, 100.0f, 4},
    };
    for (const Case& c : cases) {
        MotionTestEntity lane(1, LaneParts());
        if (c.leaderA != -1) Lead(lane.IPlanetConnection::playerCultureInfoFromA, c.leaderA, c.pointsA);
        if (c.leaderB != -1) Lead(lane.IPlanetConnection::playerCultureInfoFromB, c.leaderB, c.pointsB);
        EXPECT_EQ(GetDominantCulturePlayer(lane), c.dominant) << c.leaderA << " " << c.leaderB;
    }
}

// Bodies A - B - C along two phase lanes; player 0 spreads 4 per lane out of A.
class CulturePassTest : public testing::Test {
protected:
    CulturePassTest()
        : players(game.GetGalaxy(), 2), a(10, BodyParts()), b(11, BodyParts()), c(12, BodyParts()),
          ab(20, LaneParts()), bc(21, LaneParts()) {
        for (MotionTestEntity* e : {&a, &b, &c, &ab, &bc}) e->SetGalaxy(&game.GetGalaxy());
        Connect(ab, a, b);
        Connect(bc, b, c);
        bodies.PushBack(&a);
        bodies.PushBack(&b);
        bodies.PushBack(&c);
        connections.PushBack(&ab);
        connections.PushBack(&bc);
        OrbitBodyCultureInfo& source = Info(a);
        source.highestCultureRatePlayerIndex = 0;
        source.cultureRatePerConnectionPerPlayer[0] = 4.0f;
        // Player 1 strongest nowhere: B and C spread nothing.
        constants.minPropagatedCultureRate = 0.5f;
        constants.culturePropagationPerc = 0.5f;
    }
    void Pass() { RunCulturePass(bodies, connections, game.GetGalaxy().GetPlayerSystem(), 0.5f, constants); }

    HeadlessGame game;
    ReportRecorder reports;
    TestPlayers players;
    MotionTestEntity a, b, c, ab, bc;
    Galaxy::EntityList bodies, connections;
    CulturePassConstants constants;
};

TEST_F(CulturePassTest, CultureFlowsIntoTheNextLaneOnlyPastALaneItDominates) {
    // A flow left from an earlier pass is zeroed first; a stale flag is cleared.
    bc.IPlanetConnection::playerCultureInfoFromA.entries[1].cultureRate = 7.0f;
    Info(c).doesPlayerHaveFullCultureConnectionArray[1] = true;
    Pass();
    EXPECT_EQ(ab.IPlanetConnection::playerCultureInfoFromA.entries[0].cultureRate, 4.0f);
    EXPECT_EQ(ab.IPlanetConnection::playerCultureInfoFromB.entries[0].cultureRate, 0.0f);
    EXPECT_EQ(bc.IPlanetConnection::playerCultureInfoFromA.entries[0].cultureRate, 0.0f);
    EXPECT_EQ(bc.IPlanetConnection::playerCultureInfoFromA.entries[1].cultureRate, 0.0f);
    EXPECT_FALSE(Info(c).doesPlayerHaveFullCultureConnectionArray[1]);
    EXPECT_FALSE(Info(a).doesPlayerHaveFullCultureConnectionArray[0]);
}

TEST_F(CulturePassTest, ADominatedLaneCarriesTheCultureOnwardAndMarksBothEnds) {
    Lead(ab.IPlanetConnection::playerCultureInfoFromA, 0, 100.0f);
    Pass();
    // Into B: 4 × 0.5 over B's one further lane is 2, spread back along AB from B and on
    // along BC; A is on the path already and stops it there.
    EXPECT_EQ(ab.IPlanetConnection::playerCultureInfoFromA.entries[0].cultureRate, 4.0f);
    EXPECT_EQ(ab.IPlanetConnection::playerCultureInfoFromB.entries[0].cultureRate, 2.0f);
    EXPECT_EQ(bc.IPlanetConnection::playerCultureInfoFromA.entries[0].cultureRate, 2.0f);
    EXPECT_TRUE(Info(a).doesPlayerHaveFullCultureConnectionArray[0]);
    EXPECT_TRUE(Info(b).doesPlayerHaveFullCultureConnectionArray[0]);
    EXPECT_FALSE(Info(c).doesPlayerHaveFullCultureConnectionArray[0]);
    // The bodies' averages follow: A's one lane is player 0's in full.
    EXPECT_EQ(Info(a).GetAverageCulturePercFromAllConnections(0), 1.0f);
    EXPECT_EQ(Info(a).GetAverageCulturePercFromAllConnections(1), -1.0f);
}

TEST_F(CulturePassTest, SpreadStopsAtTheMinimumRate) {
    Lead(ab.IPlanetConnection::playerCultureInfoFromA, 0, 100.0f);
    constants.minPropagatedCultureRate = 2.0f;
    Pass();
    EXPECT_EQ(ab.IPlanetConnection::playerCultureInfoFromB.entries[0].cultureRate, 0.0f);
    EXPECT_EQ(bc.IPlanetConnection::playerCultureInfoFromA.entries[0].cultureRate, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
