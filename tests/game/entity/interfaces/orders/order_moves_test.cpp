// The move segments orders lead to: the segment that carries an order out, the exit and jump
// legs predicted along a known route, and the choice of a planet to retreat to.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/time/time_system.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/research/research_vocabulary.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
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

MotionParts LaneParts() {
    MotionParts parts;
    parts.connection = true;
    // A lane joins two bodies through its connection part, so it takes no place in the tree of
    // parents and children.
    parts.child = parts.parent = false;
    return parts;
}

// The flag decides whether the ship has a move part. The fixture keeps one ship of each sort: ship
// without it and mover with it.
MotionParts ShipParts(bool move) {
    MotionParts parts;
    parts.capitalShip = parts.shipPhysics = parts.hyperspace = parts.order = parts.playerOwned = true;
    parts.move = move;
    return parts;
}

// Player 0's research as the motion formulas read it: nothing but, when set, wormhole travel.
class WormholeResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int, int, float& value) const override {
        value = 0.0f;
        return false;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    bool HasResearchBoolModifier(int player, int type) const override {
        // All three conditions must hold, so the same lookup can stay attached while a test
        // switches the research on.
        return wormholeTravel && player == 0 && type == ResearchBoolModifierType::AllowWormHoleTravel;
    }
    bool wormholeTravel = false;
};

// Player 0's ship at the first of a row of planets; player 1 is its enemy, player 2 its ally.
class OrderMovesTest : public testing::Test {
protected:
    OrderMovesTest() {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        // The time system is global, so the clock is set to zero to keep earlier tests from
        // influencing this one.
        g_TimeSystem->SetGameTime(0, 0.0);
    }
    ~OrderMovesTest() override {
        // The &ship in the list is still the member; the loop variable of that name hides it only
        // inside the body. Orders are detached first, then the ships leave their parents, while
        // the planets still exist.
        for (MotionTestEntity* ship : {&ship, &mover}) {
            ship->orders.DetachFromEntity(ship);
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
        // The knowledge member is destroyed before the galaxy, so the galaxy must drop its pointer
        // here.
        galaxy.SetOrbitBodyKnowledge(nullptr);
    }
    void SetUp() override {
        for (MotionTestEntity* s : {&ship, &mover}) {
            s->SetGalaxy(&galaxy);
            s->playerOwnerIndex = 0;
            // Both ships get the same limits, so arrival times in these tests are decided by the
            // distances.
            s->physicsDefinition.maxAccelerationLinear = 10.0f;
            s->physicsDefinition.maxSpeedLinear = 100.0f;
        }
    }

    // A planet at x owned by the index (-1 for none), explored by player 0 and last seen so.
    MotionTestEntity& Planet(float x, int owner, bool explored = true) {
        // Ids count up from 100 in the order of creation. Each body is held by its own pointer, so
        // references returned earlier stay valid when the vector grows.
        bodies.push_back(std::make_unique<MotionTestEntity>(100 + static_cast<int>(bodies.size()), PlanetParts()));
        MotionTestEntity& body = *bodies.back();
        body.SetGalaxy(&galaxy);
        body.PlaceAt(Vector3(x, 0.0f, 0.0f));
        body.playerOwnerIndex = owner;
        body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        // The last seen owner is recorded even for an unexplored body; just the explored entry
        // depends on the flag.
        if (explored) knowledge.explored.insert({&body, 0});
        knowledge.lastOwner[{&body, 0}] = owner;
        return body;
    }
    void Lane(MotionTestEntity& a, MotionTestEntity& b) {
        lanes.push_back(std::make_unique<MotionTestEntity>(500 + static_cast<int>(lanes.size()), LaneParts()));
        Testing::Connect(*lanes.back(), a, b);
    }
    static int RetreatTargetId(const MotionTestEntity& s) {
        // Returns -1 unless the first order is a retreat with a target, so a different order at
        // the head cannot pass for a retreat.
        const IOrder::OrderSegment* head = s.orders.GetFirstOrderSegment();
        return head != nullptr && head->m_order == OrderType::Retreat && head->m_target != nullptr
                   ? head->m_target->GetEntityID()
                   : -1;
    }

    // Members are destroyed in reverse order: the ships first, then the lanes, then the planets
    // they join, and the galaxy last. Moving a declaration changes that.
    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 3};
    Testing::FakeOrbitBodyKnowledge knowledge;
    std::vector<std::unique_ptr<MotionTestEntity>> bodies;
    std::vector<std::unique_ptr<MotionTestEntity>> lanes;
    MotionTestEntity ship{1, ShipParts(false)};
    MotionTestEntity mover{2, ShipParts(true)};
};

TEST_F(OrderMovesTest, RetreatPrefersAFriendlyThenANeutralThenAnyNeighbourByTheNearestArrival) {
    MotionTestEntity& home = Planet(0.0f, 0);
    // The nearest neighbour is the enemy's and the friendly planets are the farthest, so distance
    // alone would give the wrong answer in the first two searches.
    MotionTestEntity& enemyNear = Planet(500.0f, 1);     // 100
    MotionTestEntity& neutralNear = Planet(1000.0f, -1);  // 101
    MotionTestEntity& neutralFar = Planet(2000.0f, -1);   // 102
    MotionTestEntity& friendlyFar = Planet(3000.0f, 2);   // 103: the ally's
    MotionTestEntity& friendlyFarther = Planet(-4000.0f, 0);  // 104
    for (MotionTestEntity* next : {&enemyNear, &neutralNear, &neutralFar, &friendlyFar, &friendlyFarther}) {
        Lane(home, *next);
    }
    // This makes player 2 a friend of player 0. The planet at 3000 then counts as friendly and
    // wins over player 0's own at distance 4000.
    knowledge.friends.insert({0, 2});
    ship.SetParent(&home);

    ship.orders.PushRetreatOrder();
    EXPECT_EQ(RetreatTargetId(ship), friendlyFar.GetEntityID()) << "the nearer of the two friendly planets";
    ship.orders.PushRetreatOrder();
    EXPECT_EQ(ship.orders.GetSegments().Size(), 1) << "already retreating: nothing more";

    struct Case {
        const char* what;
        // The rows build on each other: the changed owners and the forgotten home carry over from
        // one row to the next.
        int friendlyOwner;
        bool homeExplored;
        int expected;
    };
    const Case cases[] = {
        {"no friendly planet: the nearest neutral one", 1, true, neutralNear.GetEntityID()},
        {"an unexplored home: only the search for any planet, the nearest", 1, false, enemyNear.GetEntityID()},
    };
    for (const Case& c : cases) {
        // A ship that is already retreating takes no second retreat, so the last one must be
        // cleared before each case.
        ship.orders.ClearOrders(1, false);
        for (MotionTestEntity* f : {&friendlyFar, &friendlyFarther}) {
            f->playerOwnerIndex = c.friendlyOwner;
            // The true owner and the last seen one are changed together, so the result does not
            // hang on which of them the search reads.
            knowledge.lastOwner[{f, 0}] = c.friendlyOwner;
        }
        // With home unexplored, the enemy planet at 500 wins over the neutral one at 1000, though
        // the neutral one was chosen a row earlier.
        if (!c.homeExplored) knowledge.explored.erase({&home, 0});
        ship.orders.PushRetreatOrder();
        EXPECT_EQ(RetreatTargetId(ship), c.expected) << c.what;
    }
    ship.orders.ClearOrders(1, false);

    // Outside any orbit body, or without an owner, there is nothing to retreat to.
    ship.SetParent(nullptr);
    ship.orders.PushRetreatOrder();
    EXPECT_EQ(ship.orders.GetSegments().Size(), 0);
}

TEST_F(OrderMovesTest, TheSegmentsMoveUsesItsToleranceExceptForArbitraryMoves) {
    MotionTestEntity& home = Planet(0.0f, 0);
    ship.SetParent(&home);
    IOrder::OrderSegment segment;
    // This segment was built by hand and is not in the ship's queue, so its owner has to be filled
    // in here.
    segment.m_owner = &ship;
    segment.m_reachTolerance = 250.0f;
    segment.m_offset = Vector3(1.0f, 2.0f, 3.0f);
    struct Case {
        int type;
        // goTo and exit tell which kind of move is expected; tolerance tells whether the segment's
        // reach tolerance is put to use.
        bool goTo, exit, tolerance;
    };
    const Case cases[] = {
        {OrderType::MOVETOLERANCE, true, false, true},
        {OrderType::MOVEARBITRARY, true, false, false},
        {OrderType::MOVEARBITRARYAUTO, true, false, false},
        {OrderType::ATTACK, true, false, true},
        {OrderType::EXITGRAVITYWELL, false, true, true},
    };
    MotionTestEntity& next = Planet(5000.0f, -1);
    // The exit target is set for all rows, yet the gravity well exit is the one type that turns
    // the move into an exit.
    segment.m_exitGravityWellTarget = &next;
    for (const Case& c : cases) {
        segment.m_order = c.type;
        const IMove::MoveSegment move = segment.GetMoveSegment(&home);
        EXPECT_EQ(move.owner, &ship);
        EXPECT_EQ(move.m_goToPosition, c.goTo) << c.type;
        EXPECT_EQ(move.m_exitGravityWell, c.exit) << c.type;
        EXPECT_EQ(move.useTolerance, c.tolerance) << c.type;
        // The value 250 is copied for every type. Arbitrary moves differ solely in the
        // useTolerance flag, so code reading tolerance must look at the flag first.
        EXPECT_EQ(move.tolerance, 250.0f);
        EXPECT_EQ(move.offset, segment.m_offset);
        EXPECT_EQ(move.target, &home);
        if (c.exit) {
            EXPECT_EQ(move.hyperspaceTarget, &next);
            EXPECT_EQ(move.hyperspaceSource, &home);
        }
    }
}

TEST_F(OrderMovesTest, APredictionAlongAKnownRouteExitsAndJumpsAtEveryBody) {
    MotionTestEntity& first = Planet(0.0f, 0);
    MotionTestEntity& second = Planet(10000.0f, -1);
    MotionTestEntity& third = Planet(20000.0f, -1);
    Lane(first, second);
    Lane(second, third);
    mover.SetParent(&first);
    // The start lies off the planet's centre, so the path to the exit point begins at the ship and
    // not at the body.
    mover.PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
    IOrder::OrderSegment segment;
    segment.m_owner = &mover;
    segment.m_order = OrderType::MOVETOLERANCE;
    segment.m_target = &third;

    std::vector<IMove::MoveSegment> legs;
    const GalaxyPosition start = mover.basis.Pos;
    segment.PredictMoveSegments(legs, &mover, &third, start);
    // Two jumps with an exit and a jump each make four legs. The test stops here on any other
    // number, since the loop below indexes them.
    ASSERT_EQ(legs.size(), 4u);
    const Entity* from[] = {&first, &second};
    const Entity* to[] = {&second, &third};
    for (size_t i = 0; i < 2; ++i) {
        // Exits have even indexes and jumps odd ones: for i = 1 these are legs 2 and 3, which lead
        // from second to third.
        const IMove::MoveSegment& exit = legs[2 * i];
        const IMove::MoveSegment& jump = legs[2 * i + 1];
        EXPECT_TRUE(exit.m_exitGravityWell) << i;
        EXPECT_EQ(exit.target, from[i]);
        // For an exit the target and the source are the same body, the one being left; for a jump
        // the target is the body being reached.
        EXPECT_EQ(exit.hyperspaceSource, from[i]);
        EXPECT_EQ(exit.hyperspaceTarget, to[i]);
        EXPECT_GT(exit.offset.GetLength(), 0.0f) << "the exit point's offset from the start";
        EXPECT_TRUE(jump.m_hyperspaceToPosition) << i;
        EXPECT_EQ(jump.target, to[i]);
        EXPECT_EQ(jump.hyperspaceTarget, to[i]);
        EXPECT_EQ(jump.hyperspaceSource, from[i]);
    }
    // The first jump starts where the first exit ends, measured from the first body.
    const GalaxyPosition exitPoint = legs[0].GetDestinationPosition(true);
    // The ship will not be at this point until the first leg is done, so the prediction has to
    // carry it over from the end of that leg. The comparison allows for rounding.
    const Vector3 expected = first.basis.Pos.GetVectorTo(exitPoint);
    EXPECT_NEAR(legs[1].offsetFromOrbitBodyWhenHyperspaceEntered.x, expected.x, 1e-2f);
    EXPECT_NEAR(legs[1].offsetFromOrbitBodyWhenHyperspaceEntered.z, expected.z, 1e-2f);

    // The same well: the move itself.
    legs.clear();
    segment.m_target = &first;
    segment.PredictMoveSegments(legs, &mover, &first, start);
    // The list was cleared first, so the size counts this prediction alone. No exit and no jump
    // are added when start and target share a well.
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_TRUE(legs[0].m_goToPosition);
    EXPECT_EQ(legs[0].target, &first);

    // Nothing without a mover or a target.
    legs.clear();
    segment.PredictMoveSegments(legs, nullptr, &first, start);
    // Both calls fill the same list, so the one check below covers the missing mover and the
    // missing target.
    segment.PredictMoveSegments(legs, &mover, nullptr, start);
    EXPECT_TRUE(legs.empty());
}

TEST_F(OrderMovesTest, AnExitTowardsTheWellsWormholePartnerHasNoOffsetOnlyWithWormholeTravel) {
    MotionTestEntity& wormhole = Planet(0.0f, -1);
    MotionTestEntity& partner = Planet(50000.0f, -1);
    lanes.push_back(std::make_unique<MotionTestEntity>(600, LaneParts()));
    // The lane's type names the two bodies as partners, while the flag on the next line makes the
    // body itself a wormhole. The test sets up both.
    Testing::Connect(*lanes.back(), wormhole, partner, PlanetConnectionType::Wormhole);
    wormhole.orbitBodyDefinition.isWormhole = true;
    mover.SetParent(&wormhole);
    mover.PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
    IOrder::OrderSegment segment;
    segment.m_owner = &mover;
    // The mover has no research lookup at this point, which counts the same as having no wormhole
    // travel.
    const IMove::MoveSegment without = segment.MakeGravityWellExitSegment(mover.basis.Pos, &wormhole, &partner);
    EXPECT_TRUE(without.m_exitGravityWell);
    EXPECT_EQ(without.target, &wormhole);
    EXPECT_EQ(without.hyperspaceSource, &wormhole);
    EXPECT_EQ(without.hyperspaceTarget, &partner);
    EXPECT_GT(without.offset.GetLength(), 0.0f) << "no wormhole research: the exit point as for a jump";
    WormholeResearch research;
    mover.players = &research;
    // A lookup that is present but grants nothing still leads to the ordinary exit point, so it is
    // the modifier that counts and not the lookup.
    EXPECT_GT(segment.MakeGravityWellExitSegment(mover.basis.Pos, &wormhole, &partner).offset.GetLength(), 0.0f);
    research.wormholeTravel = true;
    const IMove::MoveSegment with = segment.MakeGravityWellExitSegment(mover.basis.Pos, &wormhole, &partner);
    // No offset means that the ship heads for the wormhole itself instead of a point at the edge
    // of the well.
    EXPECT_EQ(with.offset.GetLength(), 0.0f);
    MotionTestEntity& elsewhere = Planet(0.0f, -1);
    // The body is as far away as the partner, 50000, but along another axis and with no wormhole
    // lane to it, so the missing link is what matters.
    elsewhere.PlaceAt(Vector3(0.0f, 0.0f, 50000.0f));
    EXPECT_GT(segment.MakeGravityWellExitSegment(mover.basis.Pos, &wormhole, &elsewhere).offset.GetLength(), 0.0f)
        << "not the wormhole's partner";
    // The research object is local while mover belongs to the fixture and outlives it, so the
    // pointer must not stay.
    mover.players = nullptr;
}

}  // namespace
}  // namespace Zorv
