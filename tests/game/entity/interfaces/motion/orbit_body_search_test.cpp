/*
 * Tests the predicates that sort planets by what one player knows of them, and the searches that
 * walk the connections between planets using such predicates. A fake knowledge object, hooked into
 * the galaxy, supplies what has been explored, the owner last seen, who is whose enemy and the NPC
 * types. Each test builds a small graph from planets and links, changes that knowledge and
 * compares the entity IDs found. In these graphs player 0 is the one asking, player 1's planets
 * are attackable to it and player 2's are friendly. The last test groups ships by the body they
 * are at.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

using FakeKnowledge = Testing::FakeOrbitBodyKnowledge;

class OrbitBodySearchTest : public testing::Test {
protected:
    OrbitBodySearchTest() { galaxy.SetOrbitBodyKnowledge(&knowledge); }
    // The knowledge is declared after the galaxy and so destroyed before it; the pointer is taken
    // back first so that the galaxy never holds a dead one.
    ~OrbitBodySearchTest() override { galaxy.SetOrbitBodyKnowledge(nullptr); }

    // A planet owned by the player index (-1 unowned), explored by player 0 and last seen
    // with that owner.
    MotionTestEntity& Planet(int owner, bool explored = true) {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = true;
        // Each entity has its own allocation, so the references handed out and the pointers in
        // links stay valid when the vector grows.
        auto& body = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        body.SetGalaxy(&galaxy);
        body.playerOwnerIndex = owner;
        if (explored) knowledge.explored.insert({&body, 0});
        // The last owner is recorded even for an unexplored planet, so a predicate that fails
        // there does so with an owner on record.
        knowledge.lastOwner[{&body, 0}] = owner;
        return body;
    }
    // Registers the link with both ends, so that it can be walked from either side. The order of
    // the calls matters: the tests expect neighbours in the order in which they were connected.
    void Connect(MotionTestEntity& a, MotionTestEntity& b) {
        MotionParts parts;
        parts.connection = true;
        auto& link = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        link.endA = &a;
        link.endB = &b;
        a.orbitBody->AddConnection(&link);
        b.orbitBody->AddConnection(&link);
    }
    static std::vector<int> Ids(const Galaxy::EntityList& list) {
        std::vector<int> ids;
        for (const Entity* e : list) ids.push_back(e->GetEntityID());
        return ids;
    }

    Galaxy galaxy;
    FakeKnowledge knowledge;
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    int next = 100;
};

TEST_F(OrbitBodySearchTest, OnAnUnexploredBodyOnlyAnyAndUnexploredHold) {
    MotionTestEntity& body = Planet(1, false);
    // An enemy is present from the start, so the planet is clearable as soon as it is explored, as
    // the second half of the test shows.
    knowledge.enemiesAt.insert({&body, 0});
    EXPECT_TRUE(IsPlanetAny(0)(&body));
    EXPECT_TRUE(IsPlanetUnexplored(0)(&body));
    EXPECT_FALSE(IsPlanetAttackable(0)(&body));
    EXPECT_FALSE(IsPlanetClearable(0)(&body));
    EXPECT_FALSE(IsPlanetNeutral(0)(&body));
    EXPECT_FALSE(IsPlanetFriendly(0)(&body));
    knowledge.explored.insert({&body, 0});
    EXPECT_FALSE(IsPlanetUnexplored(0)(&body));
    EXPECT_TRUE(IsPlanetAttackable(0)(&body));
    EXPECT_TRUE(IsPlanetClearable(0)(&body));
}

TEST_F(OrbitBodySearchTest, NeutralAndFriendlyGoByTheOwnerLastSeen) {
    MotionTestEntity& body = Planet(-1);
    EXPECT_TRUE(IsPlanetNeutral(0)(&body));
    EXPECT_FALSE(IsPlanetFriendly(0)(&body));
    body.playerOwnerIndex = 2;  // taken since, but not seen yet
    EXPECT_TRUE(IsPlanetNeutral(0)(&body));
    // Updating the record is what turns the answer; the change of the real owner above left the
    // planet neutral to player 0.
    knowledge.lastOwner[{&body, 0}] = 2;
    EXPECT_FALSE(IsPlanetNeutral(0)(&body));
    EXPECT_TRUE(IsPlanetFriendly(0)(&body));
    // A body without an owner part is neither.
    body.parts.playerOwned = false;
    EXPECT_FALSE(IsPlanetNeutral(0)(&body));
    EXPECT_FALSE(IsPlanetFriendly(0)(&body));
    // A player the body keeps no record for: reported, and as for no record.
    ReportRecorder reports;
    EXPECT_TRUE(IsPlanetUnexplored(7)(&body));
    EXPECT_EQ(reports.CountAsserts(u"IsIndexValid(i)"), 1);
}

TEST_F(OrbitBodySearchTest, PiratesAndColonisability) {
    MotionTestEntity& pirate = Planet(1);
    MotionTestEntity& unowned = Planet(-1);
    knowledge.enemies.insert({0, -1});  // player 0 may attack unowned planets too
    knowledge.npcTypes[1] = NPCType::PirateRaider;
    EXPECT_TRUE(IsPlanetAttackableOnlyPirates(0)(&pirate));
    EXPECT_FALSE(IsPlanetAttackableExcludePirates(0)(&pirate));
    // An unowned planet has no pirate owner, so once it may be attacked it falls on the side that
    // excludes pirates.
    EXPECT_TRUE(IsPlanetAttackableExcludePirates(0)(&unowned));
    EXPECT_FALSE(IsPlanetAttackableOnlyPirates(0)(&unowned));
    // A rebel is an NPC but no pirate, so the same planet changes sides.
    knowledge.npcTypes[1] = NPCType::Rebel;
    EXPECT_FALSE(IsPlanetAttackableOnlyPirates(0)(&pirate));
    EXPECT_TRUE(IsPlanetAttackableExcludePirates(0)(&pirate));
    knowledge.playerCount = 1;  // the owner cannot be found (nor its record, for player 0 it stays)
    // With a count of 1, player index 1 is out of range; the planet stays attackable and is
    // grouped with those not held by pirates.
    EXPECT_TRUE(IsPlanetAttackableExcludePirates(0)(&pirate));
    EXPECT_FALSE(IsPlanetAttackableOnlyPirates(0)(&pirate));
    // The count is put back so that the checks below can look up owners again.
    knowledge.playerCount = 3;
    // Colonisable at all: explored, a planet, its definition says so.
    IPlanetDefinition definition;
    EXPECT_FALSE(IsPlanetEverColonizable(0)(&unowned)) << "no definition";
    unowned.planetDefinition = &definition;
    EXPECT_TRUE(IsPlanetEverColonizable(0)(&unowned));
    EXPECT_TRUE(IsPlanetNeutralAndEverColonizeable(0)(&unowned));
    definition.isColonizable = false;
    EXPECT_FALSE(IsPlanetEverColonizable(0)(&unowned));
    EXPECT_FALSE(IsPlanetNeutralAndEverColonizeable(0)(&unowned));
    definition.isColonizable = true;
    // The planet now has a colonisable definition as well, so its recorded owner is what makes the
    // combined predicate fail.
    pirate.planetDefinition = &definition;
    EXPECT_FALSE(IsPlanetNeutralAndEverColonizeable(0)(&pirate)) << "last seen owned";
    MotionTestEntity& hidden = Planet(-1, false);
    // With this definition, no owner and the enemy entry for -1, the planet would be attackable,
    // neutral and colonisable if it were explored.
    hidden.planetDefinition = &definition;
    EXPECT_FALSE(IsPlanetEverColonizable(0)(&hidden));
    // An unexplored body: only these two hold.
    const IsPlanetAttackable attackable(0);
    const IsPlanetAttackableExcludePirates notPirates(0);
    const IsPlanetAttackableOnlyPirates pirates(0);
    const IsPlanetClearable clearable(0);
    const IsPlanetNeutral neutral(0);
    const IsPlanetFriendly friendly(0);
    const IsPlanetEverColonizable colonizable(0);
    const IsPlanetNeutralAndEverColonizeable neutralColonizable(0);
    for (const IsPlanetValid* test : std::initializer_list<const IsPlanetValid*>{
             &attackable, &notPirates, &pirates, &clearable, &neutral, &friendly, &colonizable, &neutralColonizable}) {
        EXPECT_FALSE((*test)(&hidden));
    }
    EXPECT_TRUE(IsPlanetAny(0)(&hidden));
    EXPECT_TRUE(IsPlanetUnexplored(0)(&hidden));
}

TEST_F(OrbitBodySearchTest, NeighboursAsThePlayerKnowsThem) {
    MotionTestEntity& home = Planet(0);
    MotionTestEntity& a = Planet(1);
    MotionTestEntity& b = Planet(-1);
    MotionTestEntity& far = Planet(1);
    Connect(home, a);
    Connect(home, b);
    Connect(b, far);
    Galaxy::EntityList matches;
    Galaxy::EntityList all;
    // The first list takes the neighbours that pass the predicate, the second takes them all: b is
    // unowned and not attackable here, so it appears in the second list alone.
    GetNeighbours(&home, matches, &all, IsPlanetAttackable(0));
    EXPECT_EQ(Ids(matches), std::vector<int>{a.GetEntityID()});
    EXPECT_EQ(Ids(all), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
    // No player and exploration counted: nothing, not even the all list.
    Galaxy::EntityList none;
    Galaxy::EntityList noneAll;
    GetNeighbours(&home, none, &noneAll, IsPlanetUnexplored(-1));
    EXPECT_TRUE(none.IsEmpty() && noneAll.IsEmpty());
    // An unexplored body lists nothing unless the predicate ignores exploration.
    knowledge.explored.erase({&home, 0});
    GetNeighbours(&home, none, &noneAll, IsPlanetAttackable(0));
    EXPECT_TRUE(none.IsEmpty() && noneAll.IsEmpty());
    // A null second list is accepted when the caller wants just the matches. Both a and b pass,
    // although home itself is unexplored.
    GetNeighbours(&home, none, nullptr, IsPlanetAny(0));
    EXPECT_EQ(none.Size(), 2);
    // Exploration is restored because the searches by jumps below start from home again.
    knowledge.explored.insert({&home, 0});

    Galaxy::EntityList within;
    Galaxy::EntityList visited;
    // Zero jumps reach nothing, and the start itself is not reported as visited.
    GetNeighboursWithinJumps(&home, within, visited, IsPlanetAttackable(0), 0);
    EXPECT_TRUE(within.IsEmpty() && visited.IsEmpty());
    GetNeighboursWithinJumps(&home, within, visited, IsPlanetAttackable(0), 1);
    EXPECT_EQ(Ids(within), std::vector<int>{a.GetEntityID()});
    EXPECT_EQ(Ids(visited), (std::vector<int>{a.GetEntityID(), b.GetEntityID()}));
    // Fresh lists keep the results of the one-jump search out of this one.
    Galaxy::EntityList within2;
    Galaxy::EntityList visited2;
    GetNeighboursWithinJumps(&home, within2, visited2, IsPlanetAttackable(0), 2);
    // The planet b does not match but is still walked through, so the second jump reaches far,
    // which does match. Matches come in order of distance: a after one jump, far after two.
    EXPECT_EQ(Ids(within2), (std::vector<int>{a.GetEntityID(), far.GetEntityID()}));
}

TEST_F(OrbitBodySearchTest, ThreatSearchStopsAtFriendlyPlanetsAndPassesNeutralOnes) {
    MotionTestEntity& home = Planet(0);
    MotionTestEntity& ally = Planet(2);
    MotionTestEntity& behindAlly = Planet(1);
    Connect(home, ally);
    Connect(ally, behindAlly);
    Galaxy::EntityList threats;
    // The only way to the enemy planet leads through the ally's, where the search stops, so
    // nothing is found.
    EXPECT_FALSE(FindNearestThreats(threats, &home, 0));
    EXPECT_TRUE(threats.IsEmpty());

    MotionTestEntity& neutral = Planet(-1);
    MotionTestEntity& behindNeutral = Planet(1);
    MotionTestEntity& alsoBehind = Planet(1);
    Connect(home, neutral);
    Connect(neutral, behindNeutral);
    Connect(neutral, alsoBehind);
    EXPECT_TRUE(FindNearestThreats(threats, &home, 0));
    // Both enemies behind the neutral planet are two jumps away and are returned together. The
    // planet behind the ally is just as near but stays out, since the way to it is closed.
    EXPECT_EQ(Ids(threats), (std::vector<int>{behindNeutral.GetEntityID(), alsoBehind.GetEntityID()}));

    Galaxy::EntityList again;
    EXPECT_FALSE(FindNearestThreats(again, &home, -1));
    knowledge.explored.erase({&home, 0});
    EXPECT_FALSE(FindNearestThreats(again, &home, 0));
    MotionTestEntity& lonely = Planet(0);
    // A planet without connections has no neighbours to search, so the result is false even though
    // the player is valid and has explored it.
    EXPECT_FALSE(FindNearestThreats(again, &lonely, 0));
}

TEST_F(OrbitBodySearchTest, AnAttackablePlanetIsReachedOnlyThroughFriendlyPlanets) {
    // home (own) - neutral - enemy: the neutral planet is not walked through.
    MotionTestEntity& home = Planet(0);
    MotionTestEntity& neutral = Planet(-1);
    MotionTestEntity& behindNeutral = Planet(1);
    Connect(home, neutral);
    Connect(neutral, behindNeutral);
    Galaxy::EntityList planets;
    // FindNearestThreats passes a neutral planet, but this search does not: the enemy two jumps
    // away stays out of reach.
    EXPECT_FALSE(CanReachAttackablePlanet(planets, &home, 0));
    EXPECT_TRUE(planets.IsEmpty());
    // home - ally - enemy, enemy: the ally's planet is walked through; the whole wave counts.
    MotionTestEntity& ally = Planet(2);
    MotionTestEntity& behindAlly = Planet(1);
    MotionTestEntity& alsoBehind = Planet(1);
    Connect(home, ally);
    Connect(ally, behindAlly);
    Connect(ally, alsoBehind);
    EXPECT_TRUE(CanReachAttackablePlanet(planets, &home, 0));
    // The enemy behind the neutral planet is also two jumps from home, yet it is missing from the
    // result because no friendly planet leads to it.
    EXPECT_EQ(Ids(planets), (std::vector<int>{behindAlly.GetEntityID(), alsoBehind.GetEntityID()}));
    // A neighbour itself attackable is met in the first wave.
    MotionTestEntity& start = Planet(-1);
    // The start is unowned, which does not matter: its neighbours are examined whoever holds it.
    Connect(start, behindNeutral);
    Galaxy::EntityList next;
    EXPECT_TRUE(CanReachAttackablePlanet(next, &start, 0));
    EXPECT_EQ(Ids(next), (std::vector<int>{behindNeutral.GetEntityID()}));
    // No player, or a start the player has not explored: false.
    Galaxy::EntityList none;
    EXPECT_FALSE(CanReachAttackablePlanet(none, &home, -1));
    knowledge.explored.erase({&home, 0});
    EXPECT_FALSE(CanReachAttackablePlanet(none, &home, 0));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(OrbitBodySearchTest, EntitiesByTheirOrbitBody) {
    MotionTestEntity& well = Planet(0);
    MotionTestEntity& other = Planet(0);
    MotionParts shipParts;
    shipParts.capitalShip = true;
    // The fourth ship is never given a parent, so it is at no orbit body and must drop out of both
    // results.
    MotionTestEntity a(1, shipParts), b(2, shipParts), c(3, shipParts), lost(4, shipParts);
    well.AddChild(&a);
    well.AddChild(&b);
    other.AddChild(&c);
    Galaxy::EntityList input;
    for (Entity* e : std::initializer_list<Entity*>{&a, &lost, &b, &c, &well}) input.PushBack(e);
    Galaxy::EntityList at;
    GetEntitiesAtOrbitBody(at, input, &well);
    // The results keep the order of the input, and a body counts as being at itself.
    EXPECT_EQ(Ids(at), (std::vector<int>{1, 2, well.GetEntityID()}));
    Galaxy::EntityList bodies;
    GetOrbitBodiesOfEntities(bodies, input);
    // Each body is listed once, where it is first met: well through the first ship, other through
    // the third. The second ship and well itself add nothing new.
    EXPECT_EQ(Ids(bodies), (std::vector<int>{well.GetEntityID(), other.GetEntityID()}));
    // These ships are locals and go before the fixture's planets, so they are detached to leave no
    // planet with a dead child.
    well.RemoveChild(&a);
    well.RemoveChild(&b);
    other.RemoveChild(&c);
}

}  // namespace
}  // namespace Zorv
