#include <gtest/gtest.h>

#include <cmath>

#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_enums.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDegree = 0.017453292f;

class SpreadResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        value = type == ResearchFloatModifierType::HyperspaceExitDistanceAdjustment ? adjustment : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    float adjustment = 0.0f;
};

// A source well at the origin (exit radius 5000, move area 8000) and a destination well
// (exit radius 6000) 100000 along x; the jump cone is 30 degrees either side.
class JumpSpreadTest : public testing::Test {
protected:
    JumpSpreadTest() : source(10, Body()), destination(11, Body()), ship(1, ShipParts()) {
        IHyperspace::SetJumpAngle(30.0f * kDegree);
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        for (MotionTestEntity* e : {&source, &destination, &ship}) e->SetGalaxy(&galaxy);
        destination.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        ship.ISpatial::radius = 50.0f;
        ship.SetParent(&source);
        ship.playerIndex = 0;
    }
    ~JumpSpreadTest() override {
        ship.SetParent(nullptr);
        IHyperspace::SetJumpAngle(0.0f);
    }
    static MotionParts Body() {
        MotionParts parts;
        parts.planet = parts.orbitBody = parts.playerOwned = parts.parent = true;
        return parts;
    }
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.order = true;
        return parts;
    }
    void SetUp() override {
        Define(source, 5000.0f);
        Define(destination, 6000.0f);
    }
    static void Define(MotionTestEntity& body, float exitRadius) {
        body.orbitBodyDefinition.hyperspaceExitRadius = exitRadius;
        body.orbitBodyDefinition.moveAreaRadius = 8000.0f;
        body.orbitBody = std::make_unique<Testing::TestOrbitBody>(&body, &body.orbitBodyDefinition);
    }
    void ExploreBoth() {
        knowledge.explored.insert({&source, 0});
        knowledge.explored.insert({&destination, 0});
    }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity source;
    MotionTestEntity destination;
    MotionTestEntity ship;
};

Vector3 At(const GalaxyPosition& p) { return GalaxyPosition().GetVectorTo(p); }

void ExpectNear(const GalaxyPosition& actual, const Vector3& expected, float tolerance) {
    const Vector3 v = At(actual);
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

// The side angle of a departure is kept up to the cone's half opening and no further; the
// band within the source's move area picks the distance beyond the destination's own exit
// radius.
TEST_F(JumpSpreadTest, TheArrivalKeepsTheDeparturesSideAngleUpToTheCone) {
    ExploreBoth();
    struct Case {
        float angleDegrees;
        float length;
        float arrivalAngleDegrees;
        float distance;
    };
    const Case cases[] = {
        {20.0f, 6500.0f, 20.0f, 7500.0f},    // half-way through the band: 6000 + 0.5 x 3000
        {-20.0f, 8000.0f, -20.0f, 9000.0f},  // the other side, at the move-area edge
        {50.0f, 8000.0f, 30.0f, 9000.0f},    // wider than the cone: at its edge
        {-80.0f, 4000.0f, -30.0f, 6000.0f},  // inside the exit radius: the band's inner edge
        {170.0f, 8000.0f, 30.0f, 9000.0f},   // departed away from the destination
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleDegrees);
        const float a = c.angleDegrees * kDegree, b = c.arrivalAngleDegrees * kDegree;
        const Vector3 offset(c.length * std::cos(a), 0.0f, c.length * std::sin(a));
        ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, offset),
                   Vector3(100000.0f - c.distance * std::cos(b), 0.0f, c.distance * std::sin(b)), 1.0f);
    }
}

// The exit-distance research widens the radius a ship arrives at when it comes in straight
// towards the source, but a spread arrival is measured from the destination's own radius.
TEST_F(JumpSpreadTest, ResearchWidensOnlyTheStraightArrival) {
    SpreadResearch research;
    research.adjustment = 0.2f;
    ship.players = &research;
    const Vector3 along(8000.0f, 0.0f, 0.0f);
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, along), Vector3(92800.0f, 0.0f, 0.0f), 0.5f);
    ExploreBoth();
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, along), Vector3(91000.0f, 0.0f, 0.0f), 0.5f);
    // A wormhole crossing goes 0.4 of the ship's own (researched) exit radius out.
    ship.PlaceAt(Vector3(-1000.0f, 0.0f, 0.0f));
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, true, Vector3()),
               Vector3(100000.0f + 0.4f * 7200.0f, 0.0f, 0.0f), 0.5f);
    ship.players = nullptr;
}

// Without a source a ship arrives on the exit radius on its own side of the destination.
TEST_F(JumpSpreadTest, WithoutASourceTheShipArrivesOnItsOwnSide) {
    ExploreBoth();
    ship.PlaceAt(Vector3(100000.0f, 3000.0f, -40000.0f));
    ExpectNear(ship.ComputeArrivalPosition(nullptr, &destination, false, Vector3(8000.0f, 0.0f, 0.0f)),
               Vector3(100000.0f, 0.0f, -6000.0f), 0.5f);
}

// For a target above the well's plane the flattened direction to it is shorter than one, and
// the exit point on the cone's edge comes in by the same factor.
TEST_F(JumpSpreadTest, AnExitTowardsATargetAboveThePlaneKeepsTheFlattenedLength) {
    destination.PlaceAt(Vector3(100000.0f, 100000.0f, 0.0f));
    ship.PlaceAt(Vector3(-1000.0f, 0.0f, 0.0f));
    const float r = 5100.0f * std::sqrt(0.5f);
    const float c = std::cos(30.0f * kDegree), s = std::sin(30.0f * kDegree);
    ExpectNear(IHyperspace::ComputeExitPosition(&ship, &source, &destination, ship.Position(), false),
               Vector3(r * c, 0.0f, -r * s), 1.0f);
}

}  // namespace
}  // namespace Zorv
