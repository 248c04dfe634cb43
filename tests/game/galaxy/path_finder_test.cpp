/*
 * Runs the galaxy's path finder over small networks of orbit bodies and lanes and checks its
 * result codes, routes, step costs, failure events and caching; a last test covers the player's
 * trade chain. A test builds bodies, joins them with lanes, tells the fake knowledge what player 0
 * has seen, and compares the route as body indices. Nothing is explored at first, and a request
 * that respects exploration may not step between two bodies that are both unmarked. The finder
 * belongs to the fixture's galaxy, while the game time is global and is set back to zero around
 * each test.
 */
#include "game/ai/player_ai.h"
#include "game/galaxy/path_finder.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_entities.h"
#include "game/player/player_state_parts.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

MotionParts PlanetParts() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts StarParts() {
    MotionParts parts;
    parts.star = parts.orbitBody = true;
    return parts;
}

MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// A route for a ship needs both the means to move and the hyperspace part. The fixture adds the
// acceleration; a test takes one of the two away to get the matching refusal.
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.order = parts.playerOwned = true;
    return parts;
}

// A small network for player 0: orbit bodies by index, lanes between them, a ship of
// player 0 at body 0. Player 1 is player 0's enemy (by the alliance default), player 2 too.
class PathFinderTest : public testing::Test {
protected:
    // The ship has no parent after construction. A test that routes from it calls SetParent first,
    // since the parent body is where the route starts.
    PathFinderTest() : ship(1, ShipParts()) {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        g_TimeSystem->SetGameTime(0, 0.0);
        ship.SetGalaxy(&galaxy);
        ship.playerOwnerIndex = 0;
        ship.physicsDefinition.maxAccelerationLinear = 10.0f;
        ship.physicsDefinition.maxSpeedLinear = 100.0f;
    }
    ~PathFinderTest() override {
        // The ship is taken off its body while both still exist, so the body is not left with a
        // child that has been destroyed.
        if (ship.GetParent() != nullptr) ship.SetParent(nullptr);
        g_TimeSystem->SetGameTime(0, 0.0);
    }

    MotionTestEntity& Body(bool star = false, float x = 0.0f) {
        // The id is 100 plus the index, and Ids() relies on that to turn a route back into
        // indices. Pointers are stored so that body addresses, which lanes and routes hold,
        // survive growth of the vector.
        bodies.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(bodies.size()),
                                                            star ? StarParts() : PlanetParts()));
        MotionTestEntity& body = *bodies.back();
        body.SetGalaxy(&galaxy);
        body.PlaceAt(Vector3(x, 0.0f, 0.0f));
        // The players' records, which keep the route caches.
        body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        return body;
    }
    // Bodies 0..count-1 along the x axis, 1000 apart.
    void Bodies(int count, bool star = false) {
        for (int i = 0; i < count; ++i) Body(star, 1000.0f * static_cast<float>(i));
    }
    MotionTestEntity& B(int i) { return *bodies[static_cast<size_t>(i)]; }
    void Lane(int a, int b, int type = PlanetConnectionType::PhaseLane) {
        // Lane ids start at 500 and body ids at 100, so a network of more than 400 bodies would
        // make the two ranges overlap.
        lanes.push_back(std::make_unique<MotionTestEntity>(500 + static_cast<int>(lanes.size()), LaneParts()));
        Testing::Connect(*lanes.back(), B(a), B(b), type);
    }
    void ExploreAll() {
        // Marks only the bodies that exist at the time of the call, so it has to follow the
        // creation of the last body.
        for (auto& body : bodies) knowledge.explored.insert({body.get(), 0});
    }
    // Starts at a body on behalf of player 0, so the route is judged without a ship's ability to
    // move or jump. The constructor reads the player's state, so a later change of NPC type needs
    // a new Params.
    PathFinder::Params ForPlayer(int from, int to) { return PathFinder::Params(&B(from), &B(to), &players[0]); }
    std::vector<int> Ids(const GalaxyEntityList& path) {
        std::vector<int> ids;
        // A route lists the bodies to travel to: it leaves out the source and ends with the
        // destination. From 0 to 2 over 1 gives {1, 2}.
        for (Entity* e : path) ids.push_back(e->GetEntityID() - 100);
        return ids;
    }
    PathFinder& Finder() { return galaxy.GetPathFinder(); }

    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 3};
    Testing::FakeOrbitBodyKnowledge knowledge;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
    MotionTestEntity ship;
};

TEST_F(PathFinderTest, TheSourceItselfIsAnEmptyRouteWithoutTestingTheTraveller) {
    Bodies(2);
    Lane(0, 1);
    ship.SetParent(&B(0));
    ship.physicsDefinition.maxAccelerationLinear = 0.0f;  // cannot move
    GalaxyEntityList path;
    // The list starts with an entry so that the check below shows FindPath emptying it, not merely
    // leaving it alone.
    path.PushBack(&B(1));
    PathFinder::Params params(&ship, &B(0));
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_TRUE(path.IsEmpty());
    // Elsewhere the traveller is tested: it cannot move at all (even able to jump), or moves
    // but cannot jump.
    PathFinder::Params away(&ship, &B(1));
    EXPECT_EQ(Finder().FindPath(&path, away), PathFinderResult::TravellerCannotMove);
    ship.physicsDefinition.maxAccelerationLinear = 10.0f;
    ship.parts.hyperspace = false;
    EXPECT_EQ(Finder().FindPathUncached(&path, away), PathFinderResult::TravellerCannotHyperspace);
    ship.parts.hyperspace = true;
    ExploreAll();
    EXPECT_EQ(Finder().FindPath(&path, away), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{1}));
}

TEST_F(PathFinderTest, TheHighestRefusalMetWinsAndNoneMetIsNoPath) {
    // 0 - 1 - 3 (destination) and 0 - 2 - 3: 1 is unexplored (as is the step into it from
    // an unexplored 0), 2 is an armed enemy planet.
    Bodies(5);
    Lane(0, 1);
    Lane(1, 3);
    Lane(0, 2);
    Lane(2, 3);
    knowledge.explored.insert({&B(2), 0});
    knowledge.explored.insert({&B(3), 0});
    knowledge.lastOwner[{&B(2), 0}] = 1;
    knowledge.armedEnemiesAt.insert({&B(2), 0});
    PathFinder::Params params = ForPlayer(0, 3);
    params.failIfEnemyPlanetFound = true;
    GalaxyEntityList path;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::EnemyPlanetFound);
    // Without the enemy test the route through 2 is open.
    params.failIfEnemyPlanetFound = false;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{2, 3}));
    // Retried without the test, the blocked request finds it too.
    params.failIfEnemyPlanetFound = params.retryWithoutEnemyPlanetTest = true;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    // Only the unexplored refusal met: 2; nothing joins body 4 at all: 1.
    knowledge.armedEnemiesAt.clear();
    // Now only body 3 is marked. Both first steps, 0 to 1 and 0 to 2, join two unexplored bodies,
    // so the search meets no other kind of refusal.
    knowledge.explored.erase({&B(2), 0});
    EXPECT_EQ(Finder().FindPath(&path, ForPlayer(0, 3)), PathFinderResult::Unexplored);
    // With every body marked and the enemies gone no step is refused, so what remains is the plain
    // lack of a lane to body 4.
    ExploreAll();
    EXPECT_EQ(Finder().FindPath(&path, ForPlayer(0, 4)), PathFinderResult::NoPath);
    // A non-player faction that roams (pirates) is not held back by unexplored space.
    players[0].SetNPCType(NPCType::PirateRaider);
    knowledge.explored.clear();
    EXPECT_FALSE(ForPlayer(0, 3).failIfUnexplored);
    EXPECT_EQ(Finder().FindPath(&path, ForPlayer(0, 3)), PathFinderResult::Found);
}

TEST_F(PathFinderTest, StarToStarStepsNeedTheResearchButOtherRoutesStillCount) {
    Body(true, 0.0f);
    Body(true, 1000.0f);
    Body(false, 2000.0f);
    Lane(0, 1);
    ExploreAll();
    Testing::RecordingGameEvents events;
    PathFinder::Params params = ForPlayer(0, 1);
    // The event is sent only on request; the result code is returned either way.
    params.reportFailure = true;
    GalaxyEntityList path;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::StarTravelResearchNeeded);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, u"NoValidPathBetweenStars");
    EXPECT_EQ(events.events[0].textStringId, u"IDS_GAMEMESSAGE_NOVALIDPATHBETWEENSTARS");
    // Through the planet the stars are reached.
    Lane(0, 2);
    // Both steps of the detour have a planet at one end, so neither counts as star to star and no
    // research is needed.
    Lane(2, 1);
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{2, 1}));
    EXPECT_EQ(events.events.size(), 1u) << "a found route is not reported";
    // The direct lane is now allowed and wins by hops as well as by distance: one step of 1000
    // against 2000 out to the planet and 1000 back.
    players[0].GetResearch().GetModifiers(false).boolModifiers[ResearchBoolModifierType::AllowGalaxyTravel] = true;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{1}));
}

TEST_F(PathFinderTest, EachFailureCodeHasItsGameEvent) {
    struct Case {
        int code;
        const char16_t* name;
        const char16_t* text;
    };
    // Codes 2, 3 and 4 have events of their own, while 1, 5 and 8 share the general one.
    const Case cases[] = {
        {2, u"NoValidPathObserved", u"IDS_GAMEMESSAGE_NOVALIDPATHOBSERVED"},
        {3, u"NoValidPathBetweenStars", u"IDS_GAMEMESSAGE_NOVALIDPATHBETWEENSTARS"},
        {4, u"MoveCannotTravelBetweenPlanets", u"IDS_GAMEMESSAGE_CANNOTHYPERSPACEDUETOSTARBASE"},
        {1, u"NoValidPath", u"IDS_GAMEMESSAGE_NOVALIDPATH"},
        {5, u"NoValidPath", u"IDS_GAMEMESSAGE_NOVALIDPATH"},
        {8, u"NoValidPath", u"IDS_GAMEMESSAGE_NOVALIDPATH"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the count at exactly one event per reported code.
        Testing::RecordingGameEvents events;
        ReportPathFailure(c.code);
        ASSERT_EQ(events.events.size(), 1u);
        EXPECT_EQ(events.events[0].name, c.name) << c.code;
        EXPECT_EQ(events.events[0].textStringId, c.text) << c.code;
    }
}

TEST_F(PathFinderTest, ARetriedRequestThatFailsAgainIsReportedOnce) {
    Bodies(3);
    Lane(0, 1);
    Lane(1, 2);
    // One marked body is enough here: both 0 to 1 and 1 to 2 have body 1 at one end, so neither
    // step is refused as unexplored.
    knowledge.explored.insert({&B(1), 0});
    knowledge.lastOwner[{&B(1), 0}] = 1;
    knowledge.armedEnemiesAt.insert({&B(1), 0});
    // With 1 and 2 stars the step from 1 to 2 needs research the player lacks, so the retry
    // without the enemy test fails as well; as planets the retry finds the route.
    struct Case {
        bool retry;
        bool stars;
        int code;
        std::vector<std::u16string> events;
    };
    const Case cases[] = {
        {false, true, PathFinderResult::EnemyPlanetFound, {u"NoValidPath"}},
        {true, true, PathFinderResult::StarTravelResearchNeeded, {u"NoValidPathBetweenStars"}},
        {true, false, PathFinderResult::Found, {}},
    };
    for (const Case& c : cases) {
        // Only bodies 1 and 2 change kind. Body 0 stays a planet, so in the star cases the step
        // from 0 to 1 needs no research and the refusal comes from 1 to 2.
        for (int i : {1, 2}) {
            B(i).parts.planet = !c.stars;
            B(i).parts.star = c.stars;
        }
        Testing::RecordingGameEvents events;
        PathFinder::Params params = ForPlayer(0, 2);
        params.failIfEnemyPlanetFound = params.reportFailure = true;
        params.retryWithoutEnemyPlanetTest = c.retry;
        GalaxyEntityList path;
        EXPECT_EQ(Finder().FindPath(&path, params), c.code) << c.retry << c.stars;
        // Compares the whole list of events, so a report from the first attempt as well as from
        // the retry would show up as an extra entry.
        EXPECT_EQ(events.Names(), c.events) << "one failure, one report: " << c.retry << c.stars;
    }
}

TEST_F(PathFinderTest, CostsWormholesAndSpeeds) {
    Bodies(3);
    Lane(0, 1);
    Lane(1, 2, PlanetConnectionType::Wormhole);
    PathFinder::Speeds speeds;
    speeds.subSpaceSpeed = 10.0f;
    speeds.phaseLaneSpeed = 100.0f;
    speeds.phaseGateSpeed = 50.0f;
    // Hops, distance, travel time; a wormhole step costs nothing.
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(1), 0, speeds), 1.0f);
    // Bodies 0 and 2 share no lane, yet the cost is defined: distance is measured straight between
    // the two, here 2000.
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(2), 1, speeds), 2000.0f);
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(1), &B(2), 2, speeds), 0.0f);
    B(0).orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
    B(1).orbitBodyDefinition.hyperspaceExitRadius = 100.0f;
    // The orbit body parts are built again after the radii are set in their definitions. Connect
    // has not run on the new parts, so the old lanes are dropped and lane 0 to 1 is made afresh.
    B(0).orbitBody = std::make_unique<Testing::TestOrbitBody>(&B(0), &B(0).orbitBodyDefinition);
    B(1).orbitBody = std::make_unique<Testing::TestOrbitBody>(&B(1), &B(1).orbitBodyDefinition);
    lanes.clear();
    Lane(0, 1);
    // 200 / 10 inside the wells, 800 / 100 along the lane; without a lane at the gate speed.
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(1), 2, speeds), 20.0f + 8.0f);
    // Body 2 has no radius set, so a negative value counts as zero in the expected sum, just as
    // GetCost must treat it.
    const float r = 100.0f + std::max(0.0f, B(2).orbitBody->GetHyperspaceExitRadius());
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(2), 2, speeds), r / 10.0f + (2000.0f - r) / 50.0f);
    // Overlapping radii: only the sub-space part.
    B(1).PlaceAt(Vector3(150.0f, 0.0f, 0.0f));
    // The sub-space part is the sum of the radii, 200 / 10 = 20, even though the bodies are only
    // 150 apart. The lane part, 150 - 200, is held at zero instead of lowering the cost.
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(1), 2, speeds), 20.0f);

    // The research factor: -1 halves, +1 doubles; a speed never falls below 1.
    EXPECT_FLOAT_EQ(PathFinder::AdjustmentFactor(-1.0f), 0.5f);
    EXPECT_FLOAT_EQ(PathFinder::AdjustmentFactor(1.0f), 2.0f);
    IPlayerDef race;
    race.hyperspaceData.baseHyperspaceSpeed = 1000.0f;
    race.hyperspaceData.hyperspaceSpeedBetweenStarsMultiplier = 3.0f;
    Testing::TestPlayers racers(galaxy, 1, &race);
    auto& modifiers = racers[0].GetResearch().GetModifiers(false).floatModifiers;
    modifiers[ResearchFloatModifierType::HyperspaceInSystemSpeedAdjustment] = -1.0f;
    modifiers[ResearchFloatModifierType::HyperspaceSpeedPhaseGateAdjustment] = 1.0f;
    modifiers[ResearchFloatModifierType::HyperspaceBetweenSystemSpeedAdjustment] = 1.0f;
    racers[0].GetPlayerAI().averageShipSpeed = 0.25f;
    // In-system research halves the lane speed: 1000 × 0.5 = 500. The gate speed takes that factor
    // and its own: 1000 × 0.5 × 2 = 1000. Between stars the in-system factor is left out: 1000 × 3
    // × 2 = 6000. The sub-space speed comes from the average ship speed of 0.25 and is raised to
    // 1.
    PathFinder::Speeds found = PathFinder::ComputeSpeeds(PathFinder::Params(&B(0), &B(1), &racers[0]));
    EXPECT_FLOAT_EQ(found.phaseLaneSpeed, 500.0f);
    EXPECT_FLOAT_EQ(found.phaseGateSpeed, 1000.0f);
    EXPECT_FLOAT_EQ(found.interStarLaneSpeed, 6000.0f);
    EXPECT_FLOAT_EQ(found.subSpaceSpeed, 1.0f) << "never below 1";
    // The player refers to this definition and does not copy it, so the change takes effect at
    // once: 1.5 × 0.5 = 0.75, raised to 1. For the same reason the definition is declared before
    // the players.
    race.hyperspaceData.baseHyperspaceSpeed = 1.5f;
    EXPECT_FLOAT_EQ(PathFinder::ComputeSpeeds(PathFinder::Params(&B(0), &B(1), &racers[0])).phaseLaneSpeed, 1.0f);
}

TEST_F(PathFinderTest, UnsetExitRadiiCostNothingSoACycleOfLanesEnds) {
    // Three planets in a triangle whose definitions leave the exit radius at -1.
    Bodies(3);
    B(2).PlaceAt(Vector3(500.0f, 800.0f, 0.0f));
    for (int i = 0; i < 3; ++i) {
        // Taken literally, two radii of -1 would add -2 / subSpaceSpeed to a step. With slow ships
        // and fast lanes a step could then cost less than nothing, and going round the triangle
        // would keep getting cheaper without end.
        B(i).orbitBodyDefinition.hyperspaceExitRadius = -1.0f;
        B(i).orbitBody = std::make_unique<Testing::TestOrbitBody>(&B(i), &B(i).orbitBodyDefinition);
        // Body() set up the player records on the part that was just replaced, so the new part
        // needs its own before a search can use it.
        B(i).GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    }
    Lane(0, 1);
    Lane(1, 2);
    Lane(2, 0);
    ExploreAll();
    PathFinder::Speeds speeds;
    speeds.subSpaceSpeed = 10.0f;
    speeds.phaseLaneSpeed = 100.0f;
    speeds.phaseGateSpeed = 50.0f;
    EXPECT_FLOAT_EQ(PathFinder::GetCost(&B(0), &B(1), 2, speeds), 10.0f) << "1000 along the lane, no well part";
    // The speeds above serve only GetCost; FindPath works out its own from the player. The direct
    // lane to body 2 is about 943 long, against about 1943 by way of body 1, so it wins at any
    // lane speed.
    PathFinder::Params params = ForPlayer(0, 2);
    params.costType = 2;
    GalaxyEntityList path;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{2}));
}

TEST_F(PathFinderTest, HopsKeepTheFirstReachedOfEqualRoutesAndTravelledWormholesAreEdges) {
    // 0 - 1 - 3 and 0 - 2 - 3, both two hops: 1 is reached first.
    Bodies(6);
    Lane(0, 1);
    Lane(0, 2);
    // Lane 2 to 3 is made before 1 to 3, so the order of body 3's own lanes would favour 2. Body 1
    // still wins because it was reached first and an equal cost does not replace a known route.
    Lane(2, 3);
    Lane(1, 3);
    ExploreAll();
    PathFinder::Params params = ForPlayer(0, 3);
    params.costType = 0;
    GalaxyEntityList path;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{1, 3}));
    EXPECT_FLOAT_EQ(B(3).orbitBody->pathNode.g, 2.0f) << "the destination keeps the route's cost";
    // Search data stays on the body after the search. The frame number tells which search wrote
    // it, so values from an older search can be told apart without clearing every body.
    EXPECT_EQ(B(3).orbitBody->pathNode.checkFrame, Finder().checkFrame);
    // A wormhole (body 4 to 5) is an edge only once the player has travelled it.
    B(4).orbitBodyDefinition.isWormhole = true;
    Lane(3, 4);
    Lane(4, 5, PlanetConnectionType::Wormhole);
    params = ForPlayer(0, 5);
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::NoPath);
    // The list holds the lane entity, not its end bodies, and lanes.back() is the wormhole made
    // last. The same params succeed afterwards, so the list is read during the search and not when
    // the request is built.
    players[0].GetEntities().travelledWormHoleConnections.PushBack(lanes.back().get());
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path).back(), 5);
}

TEST_F(PathFinderTest, TheOpenListGrowsPastTwoHundredEntries) {
    // A hub with 250 lanes: every neighbour is open at once before the last one is expanded.
    Bodies(252);
    // Bodies 1 to 250 each cost one hop, so cost alone puts none ahead, and body 251 can be
    // reached only through the one opened last.
    for (int i = 1; i <= 250; ++i) Lane(0, i);
    Lane(250, 251);
    ExploreAll();
    PathFinder::Params params = ForPlayer(0, 251);
    params.costType = 0;
    GalaxyEntityList path;
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    EXPECT_EQ(Ids(path), (std::vector<int>{250, 251}));
}

TEST_F(PathFinderTest, StandardAnswersAreCachedForOneTickInsideTheUpdateOnly) {
    Bodies(3);
    Lane(0, 1);
    Lane(1, 2);
    ExploreAll();
    ship.SetParent(&B(0));
    PathFinder::Params params(&ship, &B(2));
    EXPECT_EQ(params.GetCacheType(true), PathFinderCacheType::Standard);
    GalaxyEntityList path;
    // Outside the update every request searches.
    Finder().FindPath(&path, params);
    // The frame number grows by one with each real search, so this test uses it to tell a search
    // from a cached answer.
    const int frame = Finder().checkFrame;
    Finder().FindPath(&path, params);
    EXPECT_EQ(Finder().checkFrame, frame + 1);

    Finder().SetCacheEnabled(true);
    EXPECT_EQ(Finder().FindPath(&path, params), PathFinderResult::Found);
    // Taken after the first request with the cache on; the counts below are relative to it. The
    // enemy test adds one, the new tick one, and the forgotten routes one.
    const int searched = Finder().checkFrame;
    GalaxyEntityList again;
    EXPECT_EQ(Finder().FindPath(&again, params), PathFinderResult::Found);
    EXPECT_EQ(Finder().checkFrame, searched) << "no search for the second request";
    EXPECT_EQ(Ids(again), (std::vector<int>{1, 2}));
    // A failure is cached as well; the enemy test has its own list.
    lanes.back()->GetIPlanetConnectionPtr()->type = PlanetConnectionType::Wormhole;  // cuts nothing cached
    params.failIfEnemyPlanetFound = true;
    // One changed flag moves the request to another list, so the standard answer stored in the
    // same tick is not returned for it.
    EXPECT_EQ(params.GetCacheType(true), PathFinderCacheType::EnemyPlanetTest);
    Finder().FindPath(&again, params);
    EXPECT_EQ(Finder().checkFrame, searched + 1);
    params.failIfEnemyPlanetFound = false;
    // The next tick searches again; the phase-gate change of an orbit body forgets at once.
    g_TimeSystem->SetGameTime(1, 0.01);
    Finder().FindPath(&again, params);
    EXPECT_EQ(Finder().checkFrame, searched + 2);
    // The second request in the new tick is answered from the cache again, so the count stays put
    // until InvalidateTravelPaths is called.
    Finder().FindPath(&again, params);
    EXPECT_EQ(Finder().checkFrame, searched + 2);
    B(0).orbitBody->InvalidateTravelPaths();
    Finder().FindPath(&again, params);
    EXPECT_EQ(Finder().checkFrame, searched + 3);
    Finder().SetCacheEnabled(false);
    // Requests that are not standard are never cached.
    params.costType = 0;
    EXPECT_EQ(params.GetCacheType(true), PathFinderCacheType::Invalid);
    EXPECT_EQ(params.GetCacheType(false), PathFinderCacheType::Invalid);
}

TEST_F(PathFinderTest, AnInvalidRequestIsNoPathAfterItsReport) {
    Testing::ReportRecorder reports;
    PathFinder::Params params;
    params.usePhaseGates = params.useTravelledWormHoles = params.failIfUnexplored = false;
    params.failIfStarTravelResearchNeeded = params.failIfStarbaseCannotReach = false;
    // The route list is null too, so the request has to end before anything is written to it. Each
    // check reports exactly once.
    EXPECT_EQ(Finder().FindPath(nullptr, params), PathFinderResult::NoPath);
    EXPECT_EQ(reports.CountAsserts(u"params.RunSanityCheck()"), 1);
    EXPECT_EQ(reports.CountAsserts(u"pathTraveller != NULL"), 1);
    reports.Clear();
}

TEST_F(PathFinderTest, ATradeChainRunsThroughThePlayersOwnTradePortWellsAndKeepsTheFirstLongest) {
    // 0 - 1 - 2 - 3 in a row and 0 - 4: the player has trade ports at 0, 1, 2 and 4, not at 3.
    Bodies(5);
    Lane(0, 1);
    Lane(1, 2);
    Lane(2, 3);
    Lane(0, 4);
    ExploreAll();
    PlayerTradeNetwork& network = players[0].GetTradeNetwork();
    // This is a reference to the player's own list, so each change here is what the next
    // RefreshLongestPath sees.
    PlayerEntities::EntityList& wells = players[0].GetEntities().ownedTradePortOrbitBodies;
    Testing::ReportRecorder reports;
    // One well alone makes no chain.
    wells.PushBack(&B(0));
    network.RefreshLongestPath();
    EXPECT_TRUE(network.longestPath.IsEmpty());
    // The order of insertion matters because starts are tried in list order. From 0 and from 1 the
    // best chain has two steps, from 2 it has three, and the equally long one from 4 comes too
    // late to replace it. Body 3 is left out, so no chain passes through it.
    for (int i : {1, 2, 4}) wells.PushBack(&B(i));
    network.RefreshLongestPath();
    std::vector<int> chain;
    for (Entity* e : network.longestPath) chain.push_back(e->GetEntityID() - 100);
    // From 2: 2 1 0 4 (three steps), found before the equally long 4 0 1 2.
    EXPECT_EQ(chain, (std::vector<int>{2, 1, 0, 4}));
    // The players outlive the bodies in this fixture, so both lists are emptied before the bodies
    // they point to are destroyed.
    wells.Clear();
    network.longestPath.Clear();
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
