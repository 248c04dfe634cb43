#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/parallel_loop.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/motion/collidable.h"
#include "game/entity/interfaces/motion/gravity_well_blocks.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "support/expect_near.h"
#include "support/report_recorder.h"
#include "support/well_test_fixture.h"

namespace Zorv {
namespace {

using Testing::ExpectNear;
using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::WellTestFixture;

GalaxyPosition At(float x, float y, float z) {
    GalaxyPosition p;
    p.SetSectorPosition({x, y, z});
    return p;
}
Vector3 Offset(const GalaxyPosition& p) { return At(0, 0, 0).GetVectorTo(p); }
ICollidable& Shapes(MotionTestEntity& e) { return static_cast<ICollidable&>(e); }

class CollisionTest : public testing::Test {
protected:
    // A movable ship of the kind with a cube of half size `box` as its current box.
    MotionTestEntity& Ship(MotionParts parts, const Vector3& at, float radius = 10.0f, float box = 10.0f) {
        parts.move = parts.shipPhysics = parts.collidable = true;
        MotionTestEntity& ship = well.Add(parts, at, radius, 2.0f);
        ship.physicsDefinition.maxAccelerationLinear = 50.0f;
        ship.physicsDefinition.maxSpeedLinear = 100.0f;
        Shapes(ship).m_currentBox.HalfExtents = Vector3(box, box, box);
        Shapes(ship).m_currentBox.Axes = Matrix33::Identity();
        return ship;
    }
    MotionTestEntity& Frigate(const Vector3& at) {
        MotionParts parts;
        parts.frigate = true;
        return Ship(parts, at);
    }
    // A goal at the offset from the ship, and the physics destination there.
    static void Head(MotionTestEntity& ship, const Vector3& offset) {
        IMove::MoveSegment segment;
        segment.owner = &ship;
        segment.m_goToPosition = true;
        segment.offset = offset;
        ship.AddMoveSegment(segment, true, false);
        ship.IShipPhysics::GetState().m_DestinationState.position = GalaxyPosition(ship.Position(), offset);
        ship.IShipPhysics::GetState().m_DestinationState.goal = IShipPhysics::Goal::StopAt;
        ship.IShipPhysics::GetState().m_DoneLinear = false;
    }
    WellTestFixture well;
};

TEST_F(CollisionTest, ANewPartHasNoCapsuleAndZeroBoxes) {
    MotionParts parts;
    MotionTestEntity entity(5, parts);
    const ICollidable& part = Shapes(entity);
    EXPECT_FLOAT_EQ(part.m_pathCapsule.Radius, -1.0f);
    EXPECT_EQ(part.m_currentBox.HalfExtents, Vector3());
    EXPECT_EQ(part.m_avoidanceAcceleration, Vector3());
    EXPECT_FALSE(part.m_isAvoidingOrbitBody);
}

TEST_F(CollisionTest, ADestinationAHundredRadiiAwayShapesThePath) {
    MotionTestEntity& ship = Frigate({0, 0, 0});
    Head(ship, {1000, 0, 0});
    Shapes(ship).UpdateShapes();
    const ICollidable& part = Shapes(ship);
    EXPECT_FLOAT_EQ(part.m_pathSphereRadius, 510.0f);
    EXPECT_NEAR(Offset(part.m_pathSphereCenter).x, 500.0f, 0.001f);
    // The capsule from one radius behind to one radius beyond the destination.
    EXPECT_NEAR(part.m_pathCapsule.Start.x, -10.0f, 0.001f);
    EXPECT_NEAR(part.m_pathCapsule.End.x, 1010.0f, 0.001f);
    EXPECT_FLOAT_EQ(part.m_pathCapsule.Radius, 10.0f);
    // The destination box reaches the destination along +x; the look-ahead box ten radii
    // along the forward axis (+z), not towards the destination.
    EXPECT_NEAR(part.m_destinationBox.Center.x, 500.0f, 0.001f);
    EXPECT_NEAR(part.m_destinationBox.HalfExtents.z, 510.0f, 0.001f);
    EXPECT_NEAR(part.m_destinationBox.Axes.GetForward().x, 1.0f, 0.001f);
    EXPECT_NEAR(part.m_lookAheadBox.Center.z, 50.0f, 0.001f);
    EXPECT_NEAR(part.m_lookAheadBox.HalfExtents.z, 60.0f, 0.001f);
}

TEST_F(CollisionTest, AMoverAtItsDestinationGetsShapesOfItsOwnSize) {
    MotionTestEntity& ship = Frigate({0, 0, 0});
    Shapes(ship).UpdateShapes();
    // At rest the update leaves the path shapes to their first reader, which gets them as
    // the update saw the ship, though it has moved, turned and changed its box since.
    ship.PlaceAt({300, 0, 0});
    ship.ISpatial::basis.Rot.SetRotationAxisAngle(Vector3(0, 1, 0), 1.57079637f);
    Shapes(ship).m_currentBox.HalfExtents = Vector3(1, 1, 1);
    const ICollidable& part = Shapes(ship);
    part.BuildPendingPathShapes();
    EXPECT_EQ(Offset(part.m_pathSphereCenter), Vector3());
    EXPECT_FLOAT_EQ(part.m_pathSphereRadius, 10.0f);
    EXPECT_NEAR(part.m_pathCapsule.Start.z, -10.0f, 0.001f);
    EXPECT_NEAR(part.m_pathCapsule.End.z, 10.0f, 0.001f);
    EXPECT_EQ(part.m_destinationBox.HalfExtents, Vector3(10, 10, 10));
    EXPECT_EQ(part.m_lookAheadBox.Center, Vector3());
    // Built once: a later reading changes nothing, and the next update at rest is read from
    // the ship as it is then.
    part.BuildPendingPathShapes();
    EXPECT_EQ(Offset(part.m_pathSphereCenter), Vector3());
    Shapes(ship).UpdateShapes();
    part.BuildPendingPathShapes();
    EXPECT_NEAR(Offset(part.m_pathSphereCenter).x, 300.0f, 0.001f);
    EXPECT_EQ(part.m_destinationBox.HalfExtents, Vector3(1, 1, 1));
    // Along the turned forward axis.
    EXPECT_NEAR(std::fabs(part.m_pathCapsule.End.x), 10.0f, 0.001f);
}

TEST_F(CollisionTest, AgainstAPlanetOnlyTheSpheresCount) {
    MotionTestEntity& ship = Frigate({0, 0, 150});
    well.body->ISpatial::radius = 200.0f;
    Vector3 push;
    ASSERT_TRUE(TestCollisionOverlap(&ship, well.body.get(), push));
    ExpectNear(push, Vector3(0, 0, -60.0f));
    // At the very centre: the body's forward axis times both radii, from the ship's side.
    ship.PlaceAt({0, 0, 0});
    ASSERT_TRUE(TestCollisionOverlap(&ship, well.body.get(), push));
    ExpectNear(push, Vector3(0, 0, 210.0f));
}

TEST_F(CollisionTest, TwoFrigatesEachMoveHalfTheOverlapTimesTheStep) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionTestEntity& b = Frigate({15, 0, 0});
    Shapes(a).ResolveOverlaps(0.1f);
    ExpectNear(Offset(a.Position()), Vector3(-0.25f, 0, 0));
    ExpectNear(Offset(b.Position()), Vector3(15.25f, 0, 0));
}

TEST_F(CollisionTest, AgainstAStarBaseOnlyTheFrigateMoves) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionParts parts;
    parts.starBase = true;
    MotionTestEntity& base = Ship(parts, {15, 0, 0});
    Shapes(a).ResolveOverlaps(0.1f);
    ExpectNear(Offset(a.Position()), Vector3(-0.5f, 0, 0));
    ExpectNear(Offset(base.Position()), Vector3(15, 0, 0));
    // The same when the starbase runs the pass.
    a.ISpatial::basis.Pos = At(0, 0, 0);
    Shapes(base).ResolveOverlaps(0.1f);
    ExpectNear(Offset(a.Position()), Vector3(-0.5f, 0, 0));
    ExpectNear(Offset(base.Position()), Vector3(15, 0, 0));
}

TEST_F(CollisionTest, AFrigateChargingAJumpStaysWhoeverRunsThePass) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionParts parts;
    parts.frigate = parts.hyperspace = true;
    MotionTestEntity& jumping = Ship(parts, {15, 0, 0});
    jumping.m_state = HyperspaceState::Charging;
    Shapes(a).ResolveOverlaps(0.1f);
    ExpectNear(Offset(a.Position()), Vector3(-0.5f, 0, 0));
    ExpectNear(Offset(jumping.Position()), Vector3(15, 0, 0));
    a.ISpatial::basis.Pos = At(0, 0, 0);
    Shapes(jumping).ResolveOverlaps(0.1f);
    ExpectNear(Offset(a.Position()), Vector3(-0.5f, 0, 0));
    ExpectNear(Offset(jumping.Position()), Vector3(15, 0, 0));
    jumping.m_state = HyperspaceState::None;
}

TEST_F(CollisionTest, WithoutHitsTheAccelerationIsZeroAndTheForceIsItsMassTimesOne) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    Head(a, {0, 0, 500});
    Shapes(a).m_avoidanceAcceleration = Vector3(1, 2, 3);
    // A tick of the overlap pass only: the force of the standing acceleration.
    RunGravityWellCollisionStep(well.body.get(), 1010);
    const float m = a.GetEffectiveMass();
    ExpectNear(a.force, Vector3(1.0f * m * 10.0f * 0.1f, 2.0f * m * 10.0f * 0.1f, 3.0f * m * 10.0f * 0.1f));
    // The avoidance cycle finds nothing: zero acceleration, no more force until the next.
    a.force = Vector3();
    RunGravityWellCollisionStep(well.body.get(), 1050);
    EXPECT_EQ(Shapes(a).m_avoidanceAcceleration, Vector3());
    EXPECT_EQ(a.force, Vector3());
}

TEST_F(CollisionTest, AnObstacleOnTheWaySteersSidewaysTowardsTheDestinationSide) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionTestEntity& b = Frigate({0, 0, 100});
    Head(a, {20, 0, 400});
    // Moving: the search reaches twenty radii.
    a.linearVelocity = Vector3(0, 0, 5);
    Shapes(a).UpdateShapes();
    Shapes(b).UpdateShapes();
    Shapes(a).UpdateAvoidance();
    const Vector3 direction = Shapes(a).m_avoidanceDirection;
    EXPECT_NEAR(direction.GetLength(), 1.0f, 0.001f);
    // Perpendicular to the obstacle's direction (+z), on the destination's side (+x).
    EXPECT_NEAR(direction.z, 0.0f, 0.001f);
    EXPECT_GT(direction.x, 0.9f);
    ExpectNear(Shapes(a).m_avoidanceAcceleration, direction * a.IShipPhysics::GetState().GetMaxAccelerationLinear());
}

TEST_F(CollisionTest, ADestinationInsideAnOverlappedObstacleStops) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionTestEntity& b = Frigate({0, 0, 15});
    Head(a, {0, 0, 16});
    Shapes(a).UpdateShapes();
    Shapes(b).UpdateShapes();
    Shapes(a).UpdateAvoidance();
    EXPECT_TRUE(a.IShipPhysics::GetState().m_DoneLinear);
    EXPECT_EQ(a.IShipPhysics::GetState().m_DestinationState.goal, IShipPhysics::Goal::None);
    EXPECT_EQ(Shapes(a).m_avoidanceAcceleration, Vector3());
}

TEST_F(CollisionTest, ADetourRoundTheBodyGoesFirstAndIsDroppedWhenNoLongerNeeded) {
    well.body->orbitBodyDefinition.isWormhole = true;
    well.body->ISpatial::radius = 100.0f;
    MotionTestEntity& a = Frigate({0, 0, -300});
    Head(a, {0, 0, 600});
    RunGravityWellCollisionStep(well.body.get(), 1050);
    ASSERT_EQ(a.GetMoveSegments().Size(), 2);
    const IMove::MoveSegment& detour = *a.GetMoveSegments().Begin();
    EXPECT_TRUE(detour.m_avoidCollision);
    EXPECT_EQ(detour.target, well.body.get());
    EXPECT_EQ(detour.collisionTarget, well.body.get());
    // Beside the body: 110 back towards the ship and the widened radius plus arrival aside.
    EXPECT_NEAR(detour.offset.z, -110.0f, 0.01f);
    EXPECT_NEAR(Math::Abs(detour.offset.x), 112.5f, 0.01f);
    EXPECT_TRUE(Shapes(a).m_isAvoidingOrbitBody);
    // Moved aside, the path no longer crosses the body: the detour goes.
    a.ISpatial::basis.Pos = At(500, 0, -300);
    a.IShipPhysics::GetState().m_DestinationState.position = At(500, 0, 300);
    well.SetTick(1100);
    RunGravityWellCollisionStep(well.body.get(), 1100);
    EXPECT_FALSE(Shapes(a).m_isAvoidingOrbitBody);
    ASSERT_EQ(a.GetMoveSegments().Size(), 1);
    EXPECT_FALSE(a.GetMoveSegments().Begin()->m_avoidCollision);
}

TEST_F(CollisionTest, TheDebugBoxTestDrawsNothingFromTheSimulationStream) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionTestEntity& b = Frigate({0.5f, 0, 0});
    const RandomStream before = g_Core->GetRandomStream(0);
    Vector3 push;
    float depth = 0.0f;
    ASSERT_TRUE(TestBoxOverlap(&a, &b, push, depth, false));
    ExpectNear(push, Vector3(1, 0, 0));
    RandomStream probeBefore = before;
    EXPECT_EQ(probeBefore.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
    // The simulation's test draws the sign.
    RandomStream expected = g_Core->GetRandomStream(0);
    ASSERT_TRUE(TestBoxOverlap(&a, &b, push, depth));
    expected.GetRandomFloat();
    EXPECT_EQ(expected.GetRandomFloat(), g_Core->GetRandomStream(0).GetRandomFloat());
}

TEST_F(CollisionTest, ADriftingShipWithoutSegmentsIsSteeredNeverStopped) {
    MotionTestEntity& a = Frigate({0, 0, 0});
    MotionTestEntity& b = Frigate({0, 0, 100});
    a.linearVelocity = Vector3(0, 0, 5);
    // Its destination (where it stopped last) lies inside its own radius.
    a.IShipPhysics::GetState().m_DestinationState.position = At(0, 0, 0);
    a.IShipPhysics::GetState().m_DestinationState.goal = IShipPhysics::Goal::StopAt;
    a.IShipPhysics::GetState().m_DoneLinear = false;
    Shapes(a).UpdateShapes();
    Shapes(b).UpdateShapes();
    // No segments: the path is the ship's own size, so put the obstacle on it.
    b.ISpatial::basis.Pos = At(0, 0, 15);
    Shapes(b).UpdateShapes();
    Shapes(a).UpdateAvoidance();
    EXPECT_FALSE(a.IShipPhysics::GetState().m_DoneLinear);
    EXPECT_NEAR(Shapes(a).m_avoidanceDirection.GetLength(), 1.0f, 0.001f);
}

TEST_F(CollisionTest, TouchingABodyOverlapsWithAZeroPush) {
    MotionTestEntity& a = Frigate({0, 0, 210});
    well.body->ISpatial::radius = 200.0f;
    Vector3 push(9, 9, 9);
    ASSERT_TRUE(TestCollisionOverlap(&a, well.body.get(), push));
    ExpectNear(push, Vector3());
}

TEST_F(CollisionTest, ADestinationInsideTheBodyWithinArrivalDistanceStops) {
    well.body->orbitBodyDefinition.isWormhole = true;
    well.body->ISpatial::radius = 100.0f;
    // The widened surface point towards the destination is (0, 0, -110): 1 from the ship.
    MotionTestEntity& a = Frigate({0, 0, -111});
    Head(a, {0, 0, 61});
    Shapes(a).UpdateShapes();
    AvoidOrbitBody(&a, well.body.get(), Vector3(0, 0, -1));
    EXPECT_TRUE(Shapes(a).m_isAvoidingOrbitBody);
    EXPECT_TRUE(a.IShipPhysics::GetState().m_DoneLinear);
    EXPECT_EQ(a.IShipPhysics::GetState().m_DestinationState.goal, IShipPhysics::Goal::None);
    EXPECT_EQ(a.GetMoveSegments().Size(), 1);
}

TEST_F(CollisionTest, AnAbilityOrderWithoutItsAbilityStillCollides) {
    MotionParts parts;
    parts.frigate = parts.order = true;
    MotionTestEntity& a = Ship(parts, {0, 0, 0});
    MotionTestEntity& b = Frigate({15, 0, 0});
    IOrder::OrderSegment segment;
    segment.m_order = OrderType::USETARGETABILITY;
    a.orders.GetSegments().PushBack(segment);
    Testing::ReportRecorder reports;
    Vector3 push;
    EXPECT_TRUE(TestCollisionOverlap(&a, &b, push));
    EXPECT_EQ(reports.CountAsserts(u"ability != NULL"), 1);
    // As the second entity the order never matters.
    EXPECT_TRUE(TestCollisionOverlap(&b, &a, push));
    a.orders.GetSegments().Clear();
}


// Between two ships the boxes decide whether they overlap; the push is the boxes' unless
// they overlap deeper than the spheres, then the spheres' (both radii 10, 15 apart: a
// sphere overlap of 5).
TEST_F(CollisionTest, BetweenShipsTheBoxesDecideAndTheShallowerPushWins) {
    struct Case {
        float halfBox;
        bool overlaps;
        float pushX;
    };
    const Case cases[] = {{7.0f, false, 0.0f}, {8.0f, true, 1.0f}, {12.0f, true, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfBox);
        MotionParts parts;
        parts.frigate = true;
        MotionTestEntity& a = Ship(parts, {0, 0, 0}, 10.0f, c.halfBox);
        MotionTestEntity& b = Ship(parts, {15, 0, 0}, 10.0f, c.halfBox);
        Vector3 push(7, 7, 7);
        EXPECT_EQ(TestCollisionOverlap(&a, &b, push), c.overlaps);
        if (c.overlaps) ExpectNear(push, Vector3(c.pushX, 0, 0));
        a.PlaceAt({0, 0, 5000.0f + 100.0f * c.halfBox});
        b.PlaceAt({0, 0, -5000.0f - 100.0f * c.halfBox});
    }
}

// A ship needs the collision passes while it has move segments or, without any, while it
// still drifts or spins noticeably.
TEST_F(CollisionTest, AShipIsMovingWithSegmentsOrAVelocity) {
    MotionParts parts;
    parts.frigate = true;
    MotionTestEntity& ship = Ship(parts, {0, 0, 0});
    struct Case {
        Vector3 linear, angular;
        bool moving;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{0.03f, 0, 0}, {}, false},  // 0.0009 squared
        {{0.04f, 0, 0}, {}, true},
        {{}, {0, 0.04f, 0}, true},
    };
    for (const Case& c : cases) {
        ship.IRigidBody::linearVelocity = c.linear;
        ship.IRigidBody::angularVelocity = c.angular;
        EXPECT_EQ(Shapes(ship).IsMoving(), c.moving) << c.linear.x << " " << c.angular.y;
    }
    Head(ship, Vector3(100, 0, 0));
    EXPECT_TRUE(Shapes(ship).IsMoving()) << "a segment, standing still";
    EXPECT_FALSE(static_cast<ICollidable&>(*well.body).IsMoving()) << "a body has no mover";
}

// Who gives way to whom: the smaller ship kind to the larger (frigate, capital ship, titan,
// starbase), everyone to what cannot move or is in a jump, and no kind to its own.
TEST_F(CollisionTest, TheSmallerShipKindGivesWayToTheLarger) {
    enum Kind { Frigate, Capital, Titan, StarBase };
    auto make = [&](Kind kind, float x) -> MotionTestEntity& {
        MotionParts parts;
        parts.frigate = kind == Frigate;
        parts.capitalShip = kind == Capital;
        parts.titan = kind == Titan;
        parts.starBase = kind == StarBase;
        parts.hyperspace = true;
        return Ship(parts, {x, 0, 0});
    };
    // gives[x][y]: whether x gives way to y.
    const bool gives[4][4] = {
        {false, true, true, true},
        {false, false, true, true},
        {false, false, false, true},
        {false, false, false, false},
    };
    float x = 0.0f;
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            MotionTestEntity& first = make(static_cast<Kind>(a), x += 1000.0f);
            MotionTestEntity& second = make(static_cast<Kind>(b), x += 1000.0f);
            EXPECT_EQ(ShouldGiveWay(&first, &second), gives[a][b]) << a << " to " << b;
            // A charging jump, or an engine that cannot push, makes anyone give way.
            second.IHyperspace::m_state = HyperspaceState::Charging;
            EXPECT_TRUE(ShouldGiveWay(&first, &second)) << a << " to a jumping " << b;
            second.IHyperspace::m_state = HyperspaceState::None;
            second.physicsDefinition.maxAccelerationLinear = 0.0f;
            EXPECT_TRUE(ShouldGiveWay(&first, &second)) << a << " to an unmovable " << b;
        }
    }
    MotionParts still;
    still.frigate = true;
    MotionTestEntity& noMover = well.Add(still, {-1000, 0, 0}, 10.0f);
    EXPECT_TRUE(ShouldGiveWay(&make(StarBase, -2000.0f), &noMover)) << "to what has no mover";
}

// Several crowded wells, their collision steps run one after another and side by side: in
// each, frigates some of which share one spot (the push's sign is drawn from the simulation
// stream), frigates heading across the well through its body (detours round it, in the
// wormhole wells) and drifting frigates whose destination is where they are (the avoidance
// direction is drawn).
class CollisionWells {
public:
    // Without shared spots no push draws, so the wells' first shared steps are the avoidance
    // loop's draws and detours.
    explicit CollisionWells(int count, bool sharedSpots = true, int crowd = 60) : sharedSpots(sharedSpots) {
        for (int w = 0; w < count; ++w) {
            auto& well = *wells.emplace_back(std::make_unique<WellTestFixture>());
            well.next = 1000 * (w + 1);
            well.body->ISpatial::radius = 100.0f;
            well.body->orbitBodyDefinition.isWormhole = w % 2 == 0;
            // Wells of 60 ships are indexed, those of 30 asked through their grid.
            Crowd(well, w % 3 == 2 ? 30 : crowd, static_cast<unsigned>(w));
        }
        wells.front()->SetTick(1000);
    }
    ~CollisionWells() {
        while (!wells.empty()) wells.pop_back();
    }
    std::vector<Entity*> Bodies() const {
        std::vector<Entity*> bodies;
        for (const auto& well : wells) bodies.push_back(well->body.get());
        return bodies;
    }
    // The collision steps of the ticks [from, to), one in ten.
    void Run(int from, int to) {
        for (int tick = from; tick < to; tick += 10) {
            wells.front()->SetTick(tick);
            RunGravityWellCollisionSteps(Bodies(), tick);
        }
    }
    // The same ticks through the galaxy's dynamics passes, one well after another, with the
    // elapsed time the galaxy gives them (the float just below 0.1).
    void RunPasses(int from, int to) {
        DynamicsSystem dynamics(nullptr);
        for (int tick = from; tick < to; tick += 10) {
            wells.front()->SetTick(tick);
            for (Entity* body : Bodies()) {
                dynamics.RefreshCollisionShapes(body);
                dynamics.StepCollisions(body, Galaxy::kElapsedEvery10);
                dynamics.ResolveCollisions(body, Galaxy::kElapsedEvery10);
            }
        }
    }
    struct Outcome {
        GalaxyPosition position;
        GalaxyPosition pathSphereCenter;
        Vector3 avoidance;
        Vector3 force;
        int segments;
        bool doneLinear;
        bool operator==(const Outcome&) const = default;
    };
    std::vector<Outcome> Outcomes() const {
        std::vector<Outcome> out;
        for (const auto& well : wells) {
            for (const auto& ship : well->entities) {
                const ICollidable& shapes = *ship;
                out.push_back({ship->Position(), shapes.m_pathSphereCenter, shapes.m_avoidanceAcceleration,
                               ship->IRigidBody::force, ship->GetMoveSegments().Size(), ship->IShipPhysics::GetState().m_DoneLinear});
            }
        }
        return out;
    }

    std::vector<std::unique_ptr<WellTestFixture>> wells;

private:
    bool sharedSpots = true;

    void Crowd(WellTestFixture& well, int ships, unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> jitter(-6.0f, 6.0f);
        for (int i = 0; i < ships; ++i) {
            MotionParts parts;
            parts.frigate = parts.move = parts.shipPhysics = parts.collidable = true;
            const float angle = static_cast<float>(i / 3) * 0.3f;
            const Vector3 at = i % 3 == 2 && sharedSpots ? Offset(well.entities.back()->Position())
                                          : Vector3(300.0f * std::cos(angle) + jitter(random), 0.0f,
                                                    300.0f * std::sin(angle) + jitter(random));
            MotionTestEntity& ship = well.Add(parts, at, 10.0f, 2.0f);
            ship.physicsDefinition.maxAccelerationLinear = 50.0f;
            ship.physicsDefinition.maxSpeedLinear = 100.0f;
            static_cast<ICollidable&>(ship).m_currentBox.HalfExtents = Vector3(8, 8, 8);
            static_cast<ICollidable&>(ship).m_currentBox.Axes = Matrix33::Identity();
            IShipPhysics::State& state = ship.IShipPhysics::GetState();
            if (i % 4 == 0) {
                IMove::MoveSegment segment;
                segment.owner = &ship;
                segment.m_goToPosition = true;
                segment.offset = -at * 2.0f;
                ship.AddMoveSegment(segment, true, false);
                state.m_DestinationState.position = GalaxyPosition(ship.Position(), -at * 2.0f);
                state.m_DestinationState.goal = IShipPhysics::Goal::StopAt;
                state.m_DoneLinear = false;
                ship.linearVelocity = -at * (1.0f / at.GetLength());
            } else if (i % 4 == 1) {
                ship.linearVelocity = Vector3(0, 0, 5);
                state.m_DestinationState.position = ship.Position();
                state.m_DestinationState.goal = IShipPhysics::Goal::StopAt;
                state.m_DoneLinear = false;
            }
        }
    }
};

struct WellsRun {
    std::vector<CollisionWells::Outcome> outcomes;
    int32_t stream;
};

// Every ship's outcome is the one of the run compared with.
void ExpectSameOutcomes(const std::vector<CollisionWells::Outcome>& got, const std::vector<CollisionWells::Outcome>& want,
                        const std::string& label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i) ASSERT_TRUE(got[i] == want[i]) << label << ", ship " << i;
}

WellsRun RunWells(int workers, int wells, bool sharedSpots = true, int crowd = 60) {
    ParallelLoop::SetWorkerCount(workers);
    g_Core->GetRandomStream(0).Seed(4321);
    CollisionWells run(wells, sharedSpots, crowd);
    run.Run(1000, 1210);
    WellsRun result{run.Outcomes(), g_Core->GetRandomStream(0).GetState()};
    ParallelLoop::SetWorkerCount(0);
    return result;
}

TEST(CollisionWellsTest, SideBySideTheWellsPushSteerAndDrawAsOneAfterAnother) {
    Testing::ReportRecorder reports;
    const WellsRun serial = RunWells(1, 7);
    // Something of every kind happened: pushes, draws and detours.
    {
        g_Core->GetRandomStream(0).Seed(4321);
        CollisionWells untouched(7);
        const std::vector<CollisionWells::Outcome> start = untouched.Outcomes();
        ASSERT_EQ(start.size(), serial.outcomes.size());
        int moved = 0;
        int detoured = 0;
        for (size_t i = 0; i < start.size(); ++i) {
            moved += start[i].position == serial.outcomes[i].position ? 0 : 1;
            detoured += serial.outcomes[i].segments > start[i].segments ? 1 : 0;
        }
        EXPECT_GT(moved, 100);
        EXPECT_GT(detoured, 0);
        EXPECT_NE(serial.stream, g_Core->GetRandomStream(0).GetState());
    }
    for (int workers : {2, 4, 7}) {
        const WellsRun parallel = RunWells(workers, 7);
        EXPECT_EQ(parallel.stream, serial.stream) << workers << " workers";
        ExpectSameOutcomes(parallel.outcomes, serial.outcomes, std::to_string(workers) + " workers");
    }
}

// Side by side a well's avoidance draws and detours wait for the wells before it only at the
// end of its avoidance loop, and still come in the order of one well after another.
TEST(CollisionWellsTest, SideBySideTheAvoidanceDrawsAndDetoursComeAsOneAfterAnother) {
    Testing::ReportRecorder reports;
    const WellsRun serial = RunWells(1, 7, false);
    {
        g_Core->GetRandomStream(0).Seed(4321);
        CollisionWells untouched(7, false);
        const std::vector<CollisionWells::Outcome> start = untouched.Outcomes();
        ASSERT_EQ(start.size(), serial.outcomes.size());
        int detoured = 0;
        for (size_t i = 0; i < start.size(); ++i) detoured += serial.outcomes[i].segments > start[i].segments ? 1 : 0;
        EXPECT_GT(detoured, 0);
        EXPECT_NE(serial.stream, g_Core->GetRandomStream(0).GetState());
    }
    for (int workers : {2, 3, 7}) {
        const WellsRun parallel = RunWells(workers, 7, false);
        EXPECT_EQ(parallel.stream, serial.stream) << workers << " workers";
        ExpectSameOutcomes(parallel.outcomes, serial.outcomes, std::to_string(workers) + " workers");
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

// Crowded wells side by side (hundreds of ships in each, many of them asking the same cells)
// push, steer, draw and detour as they do one after another, with any number of workers.
TEST(CollisionWellsTest, SideBySideCrowdedWellsGiveWhatOneAfterAnotherGives) {
    Testing::ReportRecorder reports;
    for (bool sharedSpots : {true, false}) {
        const WellsRun serial = RunWells(1, 4, sharedSpots, 240);
        for (int workers : {2, 5, 15}) {
            const WellsRun parallel = RunWells(workers, 4, sharedSpots, 240);
            EXPECT_EQ(parallel.stream, serial.stream) << workers << " workers";
            ExpectSameOutcomes(parallel.outcomes, serial.outcomes, std::to_string(workers) + " workers");
        }
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

// Each of the galaxy's passes on its own (each asking the well anew) gives what the steps give,
// one worker or many: a game ticks alike whatever the worker count.
TEST(CollisionWellsTest, TheDynamicsPassesWellAfterWellGiveTheSteps) {
    Testing::ReportRecorder reports;
    ParallelLoop::SetWorkerCount(1);
    g_Core->GetRandomStream(0).Seed(4321);
    CollisionWells run(7);
    run.RunPasses(1000, 1210);
    const std::vector<CollisionWells::Outcome> outcomes = run.Outcomes();
    const int32_t stream = g_Core->GetRandomStream(0).GetState();
    ParallelLoop::SetWorkerCount(0);
    for (int workers : {1, 4}) {
        const WellsRun steps = RunWells(workers, 7);
        EXPECT_EQ(stream, steps.stream) << workers << " workers";
        ExpectSameOutcomes(steps.outcomes, outcomes, std::to_string(workers) + " workers");
    }
}

// A grid built earlier in the tick still files a ship that has gone to the next well since:
// both wells' steps reach it, and they keep the order of one after another.
TEST(CollisionWellsTest, AShipInTwoWellsStepsKeepsTheirOrder) {
    Testing::ReportRecorder reports;
    std::vector<CollisionWells::Outcome> first;
    for (int workers : {1, 4}) {
        ParallelLoop::SetWorkerCount(workers);
        g_Core->GetRandomStream(0).Seed(99);
        CollisionWells run(3);
        run.wells.front()->SetTick(1050);
        // A frigate of the first well heading across it, on one spot with a drifting one
        // (which pushes it), then handed to the second well.
        MotionTestEntity& leaver = *run.wells[0]->entities[4];
        run.wells[0]->Well().GetEntityGrid().BuildForCurrentTick();
        leaver.SetParent(run.wells[1]->body.get());
        RunGravityWellCollisionSteps(run.Bodies(), 1050);
        const std::vector<CollisionWells::Outcome> outcomes = run.Outcomes();
        ParallelLoop::SetWorkerCount(0);
        if (workers == 1) {
            first = outcomes;
            continue;
        }
        ExpectSameOutcomes(outcomes, first, std::to_string(workers) + " workers");
    }
}

// The chaser's move goes to the quarry's place.
void HeadFor(MotionTestEntity& chaser, MotionTestEntity& quarry) {
    IMove::MoveSegment segment;
    segment.owner = &chaser;
    segment.target = &quarry;
    segment.m_goToPosition = true;
    chaser.AddMoveSegment(segment, true, false);
}

// A ship headed for a ship of another well shapes its path from a place that well's passes
// move: the wells then step one after another, and any number of workers gives what one does.
TEST(CollisionWellsTest, AShipHeadedForAShipOfAnotherWellStepsTheWellsInTurn) {
    Testing::ReportRecorder reports;
    std::vector<CollisionWells::Outcome> first;
    for (int workers : {1, 4, 15}) {
        ParallelLoop::SetWorkerCount(workers);
        g_Core->GetRandomStream(0).Seed(77);
        CollisionWells run(3);
        // The quarry shares a spot with its neighbour, so its well's pass pushes it.
        MotionTestEntity& chaser = *run.wells[1]->entities[0];
        MotionTestEntity& quarry = *run.wells[0]->entities[2];
        HeadFor(chaser, quarry);
        ASSERT_EQ(chaser.GetHeadingTarget(), &quarry);
        ASSERT_TRUE(static_cast<ICollidable&>(chaser).IsMoving());
        if (workers > 1) {
            EXPECT_FALSE(RunGravityWellCollisionStepsSideBySide(run.Bodies(), 1000));
        }
        run.Run(1000, 1210);
        const std::vector<CollisionWells::Outcome> outcomes = run.Outcomes();
        ParallelLoop::SetWorkerCount(0);
        if (workers == 1) {
            first = outcomes;
            continue;
        }
        ExpectSameOutcomes(outcomes, first, std::to_string(workers) + " workers");
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

// The check before the wells step side by side: a ship that two wells' steps would reach, or
// a moving ship headed for a ship of another well, is found wherever it stands in its well's
// long lists, and a galaxy of wells apart still steps side by side.
TEST(CollisionWellsTest, TheWellsCheckFindsASharedOrHeadedShipAnywhereInTheLists) {
    Testing::ReportRecorder reports;
    ParallelLoop::SetWorkerCount(4);
    for (size_t at : {size_t{3}, size_t{70}, size_t{190}}) {
        {
            // Filed by the first well's grid earlier in the tick, then handed to the second.
            CollisionWells run(3, true, 200);
            run.wells.front()->SetTick(1050);
            MotionTestEntity& leaver = *run.wells[0]->entities[at];
            run.wells[0]->Well().GetEntityGrid().BuildForCurrentTick();
            leaver.SetParent(run.wells[1]->body.get());
            EXPECT_FALSE(RunGravityWellCollisionStepsSideBySide(run.Bodies(), 1050)) << "shared, at " << at;
        }
        {
            CollisionWells run(3, true, 200);
            MotionTestEntity& chaser = *run.wells[1]->entities[at];
            MotionTestEntity& quarry = *run.wells[0]->entities[2];
            HeadFor(chaser, quarry);
            ASSERT_TRUE(static_cast<ICollidable&>(chaser).IsMoving());
            EXPECT_FALSE(RunGravityWellCollisionStepsSideBySide(run.Bodies(), 1000)) << "headed, at " << at;
        }
    }
    CollisionWells apart(3, true, 200);
    EXPECT_TRUE(RunGravityWellCollisionStepsSideBySide(apart.Bodies(), 1000));
    ParallelLoop::SetWorkerCount(0);
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(CollisionWellsTest, TheWellsAreCutIntoBlocksOfAboutTheSameShipsInTheirOrder) {
    Testing::ReportRecorder reports;
    CollisionWells run(7);  // 60, 60, 30, 60, 60, 30 and 60 ships
    const std::vector<Entity*> wells = run.Bodies();
    std::vector<int> weights;
    for (const auto& well : run.wells) weights.push_back(static_cast<int>(well->entities.size()) + 1);
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    const int heaviest = *std::max_element(weights.begin(), weights.end());
    for (int blocks : {1, 2, 3, 4, 7, 10}) {
        const std::vector<int> first = CutGravityWellsIntoBlocks(wells, blocks);
        ASSERT_EQ(first.size(), static_cast<size_t>(blocks) + 1);
        EXPECT_EQ(first.front(), 0);
        EXPECT_EQ(first.back(), 7);
        for (int b = 0; b < blocks; ++b) {
            ASSERT_LE(first[b], first[b + 1]) << blocks;
            const int weight = std::accumulate(weights.begin() + first[b], weights.begin() + first[b + 1], 0);
            EXPECT_LE(weight, total / blocks + heaviest) << blocks << " blocks, block " << b;
        }
    }
    // Seven blocks of seven wells: one each.
    EXPECT_EQ(CutGravityWellsIntoBlocks(wells, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(CutGravityWellsIntoBlocks({}, 3), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(reports.Asserts().empty());
}

TEST(CollisionWellsTest, EntitiesAreGroupedByTheirWellsInTheirOrderAndThoseInNoneLast) {
    Testing::ReportRecorder reports;
    CollisionWells run(3);
    MotionParts parts;
    parts.frigate = parts.shipPhysics = true;
    MotionTestEntity loose(9001, parts);
    std::deque<Entity*> entities;
    // The wells' ships interleaved, backwards, with the loose one and a missing one between.
    for (size_t i = 0; i < 30; ++i) {
        for (size_t w = run.wells.size(); w-- > 0;) entities.push_back(run.wells[w]->entities[i].get());
        if (i == 10) entities.push_back(&loose);
        if (i == 20) entities.push_back(nullptr);
    }
    std::vector<int> order;
    std::vector<int> firstOfWell;
    GroupByGravityWell(entities, run.Bodies(), order, firstOfWell);
    ASSERT_EQ(firstOfWell.size(), 5U);
    EXPECT_EQ(firstOfWell, (std::vector<int>{0, 30, 60, 90, 92}));
    std::vector<int> seen(entities.size(), 0);
    for (int w = 0; w <= 3; ++w) {
        for (int j = firstOfWell[w]; j < firstOfWell[w + 1]; ++j) {
            ++seen[static_cast<size_t>(order[j])];
            if (j > firstOfWell[w]) {
                EXPECT_LT(order[j - 1], order[j]) << "in the entities' order";
            }
            Entity* entity = entities[static_cast<size_t>(order[j])];
            if (w < 3) {
                ASSERT_NE(entity, nullptr);
                EXPECT_EQ(entity->GetIChildPtr()->GetParent(), run.wells[static_cast<size_t>(w)]->body.get());
            } else {
                EXPECT_TRUE(entity == nullptr || entity == &loose);
            }
        }
    }
    EXPECT_EQ(seen, std::vector<int>(entities.size(), 1));
}

}  // namespace
}  // namespace Zorv
