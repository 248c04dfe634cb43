// Walks over the lanes between planets as a player knows them: the search within a number of
// jumps goes depth first over one shared visited list, so a planet is expanded only from where
// it was first reached; the threat search goes wave by wave and learns nothing past a planet
// the player has not explored.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

class NeighbourWalksTest : public testing::Test {
protected:
    NeighbourWalksTest() { galaxy.SetOrbitBodyKnowledge(&knowledge); }
    ~NeighbourWalksTest() override { galaxy.SetOrbitBodyKnowledge(nullptr); }
    // A planet owned by the player index (-1 unowned), last seen so by player 0, who has
    // explored it unless told otherwise. Player 1 is player 0's enemy.
    MotionTestEntity& Planet(int owner, bool explored = true) {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        auto& body = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        body.SetGalaxy(&galaxy);
        body.playerOwnerIndex = owner;
        if (explored) knowledge.explored.insert({&body, 0});
        knowledge.lastOwner[{&body, 0}] = owner;
        return body;
    }
    void Connect(MotionTestEntity& a, MotionTestEntity& b) {
        MotionParts parts;
        parts.connection = true;
        auto& link = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        link.endA = &a;
        link.endB = &b;
        a.orbitBody->AddConnection(&link);
        b.orbitBody->AddConnection(&link);
    }
    static std::vector<const Entity*> Of(const Galaxy::EntityList& list) {
        return std::vector<const Entity*>(list.begin(), list.end());
    }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    int next = 100;
};

// s - a - c - d - e and s - b - d. With three jumps from s: a and b are visited first; a is
// expanded with two left, reaching s and c; c with one left reaches d, which is expanded with
// none left. b, expanded with two left, finds s and d visited already, so e (three jumps away
// through b and d) is never reached.
TEST_F(NeighbourWalksTest, WithinJumpsAPlanetIsExpandedOnlyFromWhereItWasFirstReached) {
    MotionTestEntity& s = Planet(0);
    MotionTestEntity& a = Planet(-1);
    MotionTestEntity& b = Planet(-1);
    MotionTestEntity& c = Planet(-1);
    MotionTestEntity& d = Planet(-1);
    MotionTestEntity& e = Planet(-1);
    Connect(s, a);
    Connect(s, b);
    Connect(a, c);
    Connect(c, d);
    Connect(b, d);
    Connect(d, e);
    Galaxy::EntityList matches;
    Galaxy::EntityList visited;
    GetNeighboursWithinJumps(&s, matches, visited, IsPlanetAny(0), 3);
    EXPECT_EQ(Of(matches), (std::vector<const Entity*>{&a, &b, &s, &c, &d})) << "the start is reached again from a";
    EXPECT_EQ(Of(visited), (std::vector<const Entity*>{&a, &b, &s, &c, &d}));
    // With four jumps d is expanded from c with one left, and e comes.
    Galaxy::EntityList more;
    Galaxy::EntityList seen;
    GetNeighboursWithinJumps(&s, more, seen, IsPlanetAny(0), 4);
    EXPECT_EQ(Of(more), (std::vector<const Entity*>{&a, &b, &s, &c, &d, &e}));
    // Lists are appended to, not emptied: a second walk adds nothing new to the same lists.
    GetNeighboursWithinJumps(&s, more, seen, IsPlanetAny(0), 4);
    EXPECT_EQ(more.Size(), 6u);
}

// home - unexplored - enemy and home - neutral - enemy, the unexplored lane walked first: the
// first wave finds nothing, the second wave looks past both but the unexplored planet tells
// the player nothing, so only the enemy behind the neutral planet is the threat.
TEST_F(NeighbourWalksTest, TheThreatSearchLearnsNothingPastAPlanetNotExplored) {
    Testing::ReportRecorder reports;
    MotionTestEntity& home = Planet(0);
    MotionTestEntity& unknown = Planet(-1, false);
    MotionTestEntity& neutral = Planet(-1);
    MotionTestEntity& hidden = Planet(1);
    MotionTestEntity& seen = Planet(1);
    Connect(home, unknown);
    Connect(home, neutral);
    Connect(unknown, hidden);
    Connect(neutral, seen);
    Galaxy::EntityList threats;
    EXPECT_TRUE(FindNearestThreats(threats, &home, 0));
    EXPECT_EQ(Of(threats), (std::vector<const Entity*>{&seen}));
    // Once explored, the planet behind it is as near and comes first, in lane order.
    knowledge.explored.insert({&unknown, 0});
    Galaxy::EntityList both;
    EXPECT_TRUE(FindNearestThreats(both, &home, 0));
    EXPECT_EQ(Of(both), (std::vector<const Entity*>{&hidden, &seen}));
    // An enemy next door is found in the first wave, alone.
    MotionTestEntity& nextDoor = Planet(1);
    Connect(home, nextDoor);
    Galaxy::EntityList near;
    EXPECT_TRUE(FindNearestThreats(near, &home, 0));
    EXPECT_EQ(Of(near), (std::vector<const Entity*>{&nextDoor}));
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
