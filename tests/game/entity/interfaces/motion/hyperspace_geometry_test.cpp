#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/entity/interfaces/motion/entity_order_queries.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/research/research_enums.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDegree = 0.017453292f;

class ExitResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        value = type == ResearchFloatModifierType::HyperspaceExitDistanceAdjustment ? adjustment : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    float adjustment = 0.0f;
};

// Two wells on the x axis, 100000 apart, each with exit radius 5000 and move area 8000, and
// a ship with a phase-jump part in the first; the jump cone is 30 degrees either side.
class JumpGeometryTest : public testing::Test {
protected:
    JumpGeometryTest() : source(10, Body()), destination(11, Body()), ship(1, ShipParts()) {
        IHyperspace::SetJumpAngle(30.0f * kDegree);
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        for (MotionTestEntity* e : {&source, &destination, &ship}) e->SetGalaxy(&galaxy);
        destination.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        ship.ISpatial::radius = 50.0f;
        ship.SetParent(&source);
    }
    ~JumpGeometryTest() override {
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
        for (MotionTestEntity* body : {&source, &destination}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            body->orbitBody = std::make_unique<Testing::TestOrbitBody>(body, &body->orbitBodyDefinition);
        }
    }
    GalaxyPosition Exit(const Vector3& from, bool exact) {
        ship.PlaceAt(from);
        return IHyperspace::ComputeExitPosition(&ship, &source, &destination, ship.Position(), exact);
    }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity source;
    MotionTestEntity destination;
    MotionTestEntity ship;
};

void ExpectNear(const GalaxyPosition& actual, const Vector3& expected, float tolerance = 0.05f) {
    const Vector3 v = GalaxyPosition().GetVectorTo(actual);
    EXPECT_NEAR(v.x, expected.x, tolerance);
    EXPECT_NEAR(v.y, expected.y, tolerance);
    EXPECT_NEAR(v.z, expected.z, tolerance);
}

TEST_F(JumpGeometryTest, ExitRadiusFollowsResearchAndBuffs) {
    ExitResearch research;
    ship.players = &research;
    ship.playerIndex = 0;
    research.adjustment = 0.2f;
    EXPECT_FLOAT_EQ(IHyperspace::GetHyperspaceExitRadius(&ship, &source), 6000.0f);
    research.adjustment = -0.2f;
    EXPECT_NEAR(IHyperspace::GetHyperspaceExitRadius(&ship, &source), 4166.67f, 0.01f);
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::GravityWellRangeForHyperspace, 0.0f);
    EXPECT_NEAR(IHyperspace::GetHyperspaceExitRadius(&ship, &source), 4166.67f, 0.01f);
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::GravityWellRangeForHyperspace, 1.0f);
    EXPECT_NEAR(IHyperspace::GetHyperspaceExitRadius(&ship, &source), 8333.33f, 0.02f);
    // A player the research does not hold, or no player: the body's radius.
    EXPECT_EQ(IHyperspace::GetHyperspaceExitRadiusForPlayer(&research, 3, &source), 5000.0f);
    EXPECT_EQ(IHyperspace::GetHyperspaceExitRadiusForPlayer(nullptr, 0, &source), 5000.0f);
}

TEST_F(JumpGeometryTest, BeyondTheExitRadiusAndInsideTheCone) {
    ship.PlaceAt(Vector3(4949.0f, 0.0f, 0.0f));
    EXPECT_FALSE(ship.IsBeyondExitRadius(&source));
    ship.PlaceAt(Vector3(4950.0f, 0.0f, 0.0f));  // the ship's sphere reaches the radius
    EXPECT_TRUE(ship.IsBeyondExitRadius(&source));
    EXPECT_TRUE(ship.IsWithinJumpAngle(&source, &destination));
    ship.PlaceAt(Vector3(4000.0f, 0.0f, 2400.0f));  // about 31 degrees off the line
    EXPECT_FALSE(ship.IsWithinJumpAngle(&source, &destination));
    EXPECT_NEAR(IHyperspace::GetAngleAtOrbitBody(ship.Position(), &source, &destination), 30.96f * kDegree, 0.001f);
}

TEST_F(JumpGeometryTest, ExitPoints) {
    // Inside the well and the cone: straight out, two ship radii beyond the exit radius
    // unless exact.
    ExpectNear(Exit(Vector3(1000.0f, 0.0f, 0.0f), false), Vector3(5100.0f, 0.0f, 0.0f));
    ExpectNear(Exit(Vector3(1000.0f, 0.0f, 0.0f), true), Vector3(5000.0f, 0.0f, 0.0f));
    // Already beyond, inside the cone: projected onto the circle of its own distance, no
    // margin, keeping its height above the plane (the radius is its whole distance).
    const float flat = std::sqrt(8000.0f * 8000.0f + 1000.0f * 1000.0f);
    const float whole = std::sqrt(8000.0f * 8000.0f + 300.0f * 300.0f + 1000.0f * 1000.0f);
    ExpectNear(Exit(Vector3(8000.0f, 300.0f, 1000.0f), false),
               Vector3(8000.0f / flat * whole, 300.0f, 1000.0f / flat * whole), 0.1f);
    // Exactly opposite the target: the edge of the cone at +30 degrees.
    const float c = std::cos(30.0f * kDegree), s = std::sin(30.0f * kDegree);
    ExpectNear(Exit(Vector3(-1000.0f, 0.0f, 0.0f), false), Vector3(5100.0f * c, 0.0f, -5100.0f * s), 0.1f);
    // Behind and to either side: the edge on the ship's side.
    EXPECT_GT(GalaxyPosition().GetVectorTo(Exit(Vector3(-1000.0f, 0.0f, 500.0f), false)).z, 2000.0f);
    EXPECT_LT(GalaxyPosition().GetVectorTo(Exit(Vector3(-1000.0f, 0.0f, -500.0f), false)).z, -2000.0f);
}

TEST_F(JumpGeometryTest, ArrivalPoints) {
    destination.orbitBodyDefinition.hyperspaceExitRadius = 6000.0f;
    destination.orbitBody = std::make_unique<Testing::TestOrbitBody>(&destination, &destination.orbitBodyDefinition);
    ship.playerIndex = 0;
    // Unexplored destination: on its exit radius, straight towards the source.
    const Vector3 along(8000.0f, 0.0f, 0.0f);
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, along), Vector3(94000.0f, 0.0f, 0.0f));
    // Both explored: a departure along the jump line at the move-area edge arrives span
    // (3000) beyond the exit radius, on the line to the source.
    knowledge.explored.insert({&source, 0});
    knowledge.explored.insert({&destination, 0});
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, along), Vector3(91000.0f, 0.0f, 0.0f));
    // At the inner edge of the band: on the exit radius.
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, Vector3(5000.0f, 0.0f, 0.0f)),
               Vector3(94000.0f, 0.0f, 0.0f));
    // Left 10 degrees to one side: arrives on the same side at the same angle.
    const float c = std::cos(10.0f * kDegree), s = std::sin(10.0f * kDegree);
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, Vector3(8000.0f * c, 0.0f, 8000.0f * s)),
               Vector3(100000.0f - 9000.0f * c, 0.0f, 9000.0f * s), 0.5f);
    // No departure offset: straight towards the source.
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, false, Vector3()), Vector3(94000.0f, 0.0f, 0.0f));
    // A wormhole crossing: 0.4 exit radii out along the way the ship approached, flattened.
    ship.PlaceAt(Vector3(-1000.0f, 500.0f, 0.0f));
    ExpectNear(ship.ComputeArrivalPosition(&source, &destination, true, Vector3()),
               Vector3(102400.0f, 0.0f, 0.0f));
}

TEST_F(JumpGeometryTest, OrbitBodyAsAViewerSeesIt) {
    MotionParts viewerParts;
    MotionTestEntity viewer(2, viewerParts);
    viewer.SetGalaxy(&galaxy);
    viewer.playerIndex = 0;
    ship.playerIndex = 1;
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&source, &viewer, false), &source);
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), &source);
    ship.AddHyperspaceSegment(&destination, &source, false, false);
    ship.IHyperspace::m_state = HyperspaceState::Charging;  // not departed yet
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), &source);
    ship.IHyperspace::m_state = HyperspaceState::Hyperspace;
    // Another player without external vision sees it nowhere, unless at its destination.
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), nullptr);
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, true), &destination);
    viewer.SetParent(&destination);
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), &destination);
    viewer.SetParent(nullptr);
    knowledge.vision.insert({1, 0});
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), &destination);
    knowledge.vision.clear();
    viewer.playerIndex = 1;  // its own player
    EXPECT_EQ(IHyperspace::GetOrbitBodyForViewer(&ship, &viewer, false), &destination);
    ship.IHyperspace::m_state = HyperspaceState::None;
    ship.OnOwnerRemoved(&ship);
}

TEST_F(JumpGeometryTest, OrderedTargetsAndTargetsInOtherWells) {
    MotionParts targetParts;
    targetParts.order = true;
    MotionTestEntity target(3, targetParts);
    target.SetGalaxy(&galaxy);
    target.SetParent(&destination);
    target.PlaceAt(Vector3(99000.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetCurrentOrderTypeOfEntity(&ship), OrderType::NONE);
    EXPECT_EQ(GetCurrentOrderTypeOfEntity(&source), -1);
    EXPECT_TRUE(ship.IsTargetInOtherGravityWell(&target));
    EXPECT_FALSE(ship.IsTargetInOtherGravityWell(&source));
    GalaxyPosition out;
    out.SetSectorPosition(Vector3(1.0f, 2.0f, 3.0f));
    const GalaxyPosition untouched = out;
    EXPECT_FALSE(IHyperspace::GetOrderedTargetPosition(out, &ship, &target, false));
    IOrder::OrderSegment order;
    order.m_order = OrderType::MOVEARBITRARY;
    order.m_target = &destination;
    ship.orders.GetSegments().PushBack(order);
    EXPECT_EQ(GetCurrentOrderTypeOfEntity(&ship), OrderType::MOVEARBITRARY);
    EXPECT_TRUE(IHyperspace::GetOrderedTargetPosition(out, &ship, &target, false));
    EXPECT_EQ(out, target.Position());
    // In the same well the rule does not apply.
    out = untouched;
    target.SetParent(&source);
    EXPECT_FALSE(IHyperspace::GetOrderedTargetPosition(out, &ship, &target, false));
    EXPECT_EQ(out, untouched);
    // Under an automatic move the target's own ordered target counts.
    target.SetParent(&destination);
    IOrder::OrderSegment targetOrder;
    targetOrder.m_target = &source;
    target.orders.GetSegments().PushBack(targetOrder);
    EXPECT_TRUE(ship.IsTargetInOtherGravityWell(&target));
    ship.orders.GetSegments().Begin()->m_order = OrderType::MOVEARBITRARYAUTO;
    EXPECT_FALSE(ship.IsTargetInOtherGravityWell(&target));
    ship.orders.GetSegments().Clear();
    target.orders.GetSegments().Clear();
    target.SetParent(nullptr);
}

}  // namespace
}  // namespace Zorv
