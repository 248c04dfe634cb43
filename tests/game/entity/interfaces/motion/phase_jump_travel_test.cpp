/*
 * Runs whole jumps between two wells in small steps and checks the ship's state, parent, incoming
 * list and move segments on the way. A jump begins with AddHyperspaceSegment, or with MoveToTarget
 * and a mover update for a wormhole. IHyperspace::Update then charges and changes state,
 * IShipPhysics::Update carries the ship, and a later IMove::Update drops the finished segment. The
 * jump angle and the switch that disables hyperspace are shared beyond a single test, so the
 * fixture puts them back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_data_def.h"
#include "game/research/research_vocabulary.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// About ten updates fill the 1 s charge. Loops over updates carry an upper limit, so a jump that
// gets stuck fails the next check instead of hanging the test.
constexpr float kDt = 0.1f;

// Player 0's race: a 1 s charge, speed 20000 between stars; it may travel wormholes.
class Player0 : public IPlayerResearchLookup {
public:
    Player0() {
        race.baseHyperspaceChargeUpTime = 1.0f;
        race.baseHyperspaceSpeed = 20000.0f;
        race.hyperspaceSpeedBetweenStarsMultiplier = 1.0f;
    }
    // Succeeds with 0 for player 0 whatever the type, so charge time, speed and cost are the
    // race's plain values and can be worked out by hand.
    bool GetResearchFloatModifier(int player, int, float& value) const override {
        value = 0.0f;
        return player == 0;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // The wormhole test depends on this permission.
    bool HasResearchBoolModifier(int player, int type) const override {
        return player == 0 && type == ResearchBoolModifierType::AllowWormHoleTravel;
    }
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    PlayerHyperspaceData race;
};

MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

// A capital ship of player 0 at (1000, 0, 0) in well A at the origin; well B 100000 away;
// exit radii 5000.
class JumpTravelTest : public testing::Test {
protected:
    // The jump angle and the ship's acceleration must not be left at zero by a change here: a ship
    // that cannot accelerate cannot jump, which one of the cancel tests uses to break a charge.
    JumpTravelTest() : a(10, Body()), b(11, Body()), ship(1, ShipParts(), nullptr, 2.0f) {
        IHyperspace::SetJumpAngle(0.5f);
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        for (MotionTestEntity* e : {&a, &b, &ship}) e->SetGalaxy(&galaxy);
        b.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        for (MotionTestEntity* body : {&a, &b}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            // The orbit body gets the address of the entity's own definition, and the wormhole
            // test relies on this when it sets isWormhole after construction.
            body->orbitBody = std::make_unique<Testing::TestOrbitBody>(body, &body->orbitBodyDefinition);
        }
        ship.physicsDefinition.maxAccelerationLinear = 10.0f;
        ship.physicsDefinition.maxSpeedLinear = 100.0f;
        ship.players = &research;
        ship.playerIndex = 0;
        ship.playerOwnerIndex = 0;
        // B lies along a phase lane from A, which player 0 has explored.
        Testing::Connect(lane, a, b);
        knowledge.explored.insert({&a, 0});
        ship.ISpatial::radius = 50.0f;
        ship.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        ship.SetParent(&a);
    }
    // Also cleans up after a test that stopped in the middle of a jump. The state goes to None
    // before the ship's segments are dropped, since erasing a jump segment in a locked state
    // raises an assert.
    ~JumpTravelTest() override {
        GetHyperspaceDisabledToggle().value = false;
        ship.IHyperspace::m_state = HyperspaceState::None;
        ship.OnOwnerRemoved(&ship);
        if (ship.GetParent() != nullptr) ship.SetParent(nullptr);
        // The lists may still name the ship, which is declared last and so is destroyed before
        // both bodies.
        for (MotionTestEntity* body : {&a, &b}) body->orbitBody->GetIncomingHyperspacers().Clear();
        IHyperspace::SetJumpAngle(0.0f);
    }
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.child = true;
        parts.order = parts.playerOwned = true;
        return parts;
    }
    static MotionParts LaneParts() {
        MotionParts parts;
        parts.connection = true;
        parts.child = parts.parent = false;
        return parts;
    }
    // The order matters: the jump sets the state and goal first, then the physics moves the ship
    // by them in the same step. Tests that call IHyperspace::Update alone keep the ship in place
    // while it charges.
    void Pass() {
        ship.IHyperspace::Update(kDt);
        ship.IShipPhysics::Update(ship.ISpatial::basis, kDt);
    }

    // The players are built from the galaxy, so it has to be declared before them. The ship comes
    // last and is therefore destroyed while the wells, the research and the lane still exist.
    Galaxy galaxy;
    Testing::TestPlayers players{galaxy, 1};
    MotionTestEntity lane{12, LaneParts()};
    Testing::FakeOrbitBodyKnowledge knowledge;
    Player0 research;
    MotionTestEntity a;
    MotionTestEntity b;
    MotionTestEntity ship;
};

TEST_F(JumpTravelTest, ChargeDepartTravelAndArrive) {
    RandomStream& stream = g_Core->GetRandomStream(0);
    // A full copy of the shared stream, put back below so that the seed of this test does not
    // alter the random numbers other code draws later.
    const RandomStream saved = stream;
    stream.Seed(11);
    // Copied after seeding, so it yields the same number that the start of the charge draws.
    RandomStream replay = stream;
    ship.AddHyperspaceSegment(&b, &a, false, true);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::Charging);
    // The draw r becomes 2r - 1, so 0.25 would give an offset of -0.5 s and 0.5 none at all.
    EXPECT_EQ(ship.randomJumpTimeOffset, 2.0f * replay.GetRandomFloat() - 1.0f);
    stream = saved;
    EXPECT_TRUE(ship.m_isChargeUpEffectActive);
    EXPECT_FALSE(ship.m_isTravelEffectActive);
    ship.randomJumpTimeOffset = 0.0f;  // a charge of exactly 1 s
    // The ship holds still and faces the target; the travel effect starts 0.8 s early.
    ship.IHyperspace::Update(kDt);
    EXPECT_EQ(ship.IShipPhysics::state.m_DestinationState.goal, IShipPhysics::Goal::FaceDirection);
    EXPECT_NEAR(ship.IShipPhysics::state.m_DestinationState.forward.x, 1.0f, 1e-6f);
    EXPECT_FALSE(ship.m_isTravelEffectActive);
    ship.IHyperspace::Update(kDt);
    EXPECT_TRUE(ship.m_isTravelEffectActive) << "0.2 + 0.8 reaches the charge-up time";
    // Starts at 2 for the two updates above.
    int passes = 2;
    while (ship.IHyperspace::m_state == HyperspaceState::Charging && passes < 20) {
        ship.IHyperspace::Update(kDt);
        ++passes;
    }
    // Ten steps are the exact count; one either way allows for rounding when 0.1f is added up.
    EXPECT_GE(passes, 9);
    EXPECT_LE(passes, 11);
    ASSERT_EQ(ship.IHyperspace::m_state, HyperspaceState::Hyperspace);
    EXPECT_EQ(ship.chargeUpTimeProgress, 0.0f);
    EXPECT_EQ(ship.GetParent(), nullptr) << "a ship in hyperspace has no parent";
    EXPECT_TRUE(b.orbitBody->GetIncomingHyperspacers().Contains(&ship));
    EXPECT_EQ(ship.IShipPhysics::state.m_DestinationState.goal, IShipPhysics::Goal::StopAt);
    EXPECT_FALSE(ship.m_isChargeUpEffectActive);
    // Read at departure, since the goal of the stop is the arrival point. The ship must end
    // exactly there, not merely close to it.
    const GalaxyPosition arrival = ship.IShipPhysics::state.m_DestinationState.position;
    // The travel: 2000 units per pass until the arrival point.
    for (int i = 0; i < 100 && ship.IHyperspace::m_state == HyperspaceState::Hyperspace; ++i) Pass();
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.Position(), arrival);
    EXPECT_EQ(ship.GetParent(), &b);
    EXPECT_FALSE(b.orbitBody->GetIncomingHyperspacers().Contains(&ship));
    EXPECT_FALSE(ship.m_isTravelEffectActive);
    ship.IMove::Update();
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr) << "the jump segment ends once the jump is back to None";
}

// The listing in the orbit system has to follow the jump exactly: absent during the charge,
// present from departure, gone on arrival.
TEST_F(JumpTravelTest, AShipThatOrbitsIsListedInHyperspaceFromDepartureToArrival) {
    ship.parts.orbiter = true;
    ship.AddHyperspaceSegment(&b, &a, false, true);
    ship.randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship.IHyperspace::m_state == HyperspaceState::Charging; ++i) {
        // Checked ahead of the update, because the update that completes the charge also departs
        // and lists the ship.
        EXPECT_FALSE(galaxy.m_OrbitSystem.m_shipsInHyperspace.Contains(&ship)) << "still charging";
        ship.IHyperspace::Update(kDt);
    }
    ASSERT_EQ(ship.IHyperspace::m_state, HyperspaceState::Hyperspace);
    EXPECT_TRUE(galaxy.m_OrbitSystem.m_shipsInHyperspace.Contains(&ship));
    for (int i = 0; i < 100 && ship.IHyperspace::m_state == HyperspaceState::Hyperspace; ++i) Pass();
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_FALSE(galaxy.m_OrbitSystem.m_shipsInHyperspace.Contains(&ship));
    ship.parts.orbiter = false;
}

// The antimatter research: the cost adjustment and the one for a friendly destination.
class AntiMatterResearch : public Player0 {
public:
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        value = 0.0f;
        if (type == ResearchFloatModifierType::HyperspaceAntimatterCostAdjustment) value = cost;
        if (type == ResearchFloatModifierType::HyperspaceAntimatterCostAdjustmentWhenGoingToFriendlyGravityWell) {
            value = friendly;
        }
        return player == 0;
    }
    float cost = 0.0f;
    float friendly = 0.0f;
};

TEST_F(JumpTravelTest, TheAntimatterCostAddsBothAdjustmentsAndIsNeverNegative) {
    AntiMatterResearch costs;
    costs.race.baseHyperspaceAntiMatterCost = 40.0f;
    ship.players = &costs;
    b.playerOwnerIndex = 0;
    struct Case {
        float cost, friendly;
        int destinationOwner;
        float expected;
    };
    // The adjustments are summed before they scale the base of 40: 40 * (1 + 0.25 - 0.5) = 30. For
    // owner 1 or -1 the friendly part is left out, giving 50 or 40 * (1 - 0.6) = 16. With both at
    // -0.6 the result would be -8 and is held at 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0, 40.0f},    {0.25f, 0.0f, 0, 50.0f},    {0.25f, -0.5f, 0, 30.0f},
        {0.25f, -0.5f, 1, 50.0f},  {-0.6f, -0.6f, 0, 0.0f},    {-0.6f, -0.6f, -1, 16.0f},
    };
    for (const Case& c : cases) {
        costs.cost = c.cost;
        costs.friendly = c.friendly;
        b.playerOwnerIndex = c.destinationOwner;
        EXPECT_NEAR(ship.GetJumpAntiMatterCost(&b), c.expected, 1e-4f)
            << c.cost << " " << c.friendly << " " << c.destinationOwner;
    }
    ship.playerOwnerIndex = -1;
    EXPECT_EQ(ship.GetJumpAntiMatterCost(&b), 0.0f) << "no player, no race";
    ship.playerOwnerIndex = 0;
    // costs is local and dies at the end of this test, while the ship lives on in the fixture, so
    // its pointer must go back to the fixture's research.
    ship.players = &research;
}

TEST_F(JumpTravelTest, HyperspaceDisabledCancelsTheCharge) {
    ship.AddHyperspaceSegment(&b, &a, false, true);
    // Two updates give the charge some progress, so the zero checked after the cancel is a real
    // reset.
    ship.IHyperspace::Update(kDt);
    ship.IHyperspace::Update(kDt);
    EXPECT_GT(ship.chargeUpTimeProgress, 0.0f);
    GetHyperspaceDisabledToggle().value = true;
    ship.IHyperspace::Update(kDt);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.chargeUpTimeProgress, 0.0f);
    EXPECT_FALSE(ship.m_isChargeUpEffectActive || ship.m_isTravelEffectActive);
    EXPECT_NE(ship.GetHyperspaceMoveSegment(), nullptr) << "the segment stays with the mover";
    ship.IMove::Update();
    EXPECT_NE(ship.GetHyperspaceMoveSegment(), nullptr) << "not done while the charge is to be given up";
    GetHyperspaceDisabledToggle().value = false;
    // With the switch off again and the state at None, the mover treats the segment as finished
    // and drops it instead of starting a new charge.
    ship.IMove::Update();
    EXPECT_EQ(ship.GetHyperspaceMoveSegment(), nullptr);
}

TEST_F(JumpTravelTest, CancellingTheJumpSegment) {
    ship.AddHyperspaceSegment(&b, &a, false, true);
    ship.IHyperspace::Update(kDt);
    // The target goes while charging: the segment is cancelled, the state back to None.
    ship.OnEntityRemoved(&b);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.chargeUpTimeProgress, 0.0f);
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr);
    // A target check that fails during a charge cancels the jump of a ship as of a starbase.
    ship.AddHyperspaceSegment(&b, &a, false, true);
    ASSERT_EQ(ship.IHyperspace::m_state, HyperspaceState::Charging);
    ship.physicsDefinition.maxAccelerationLinear = 0.0f;  // can no longer move, so no longer jump
    ReportRecorder reports;
    ship.IMove::Update();
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr);
    // No such report means the jump state was reset before the segment was erased. The opposite
    // order would erase a jump segment while the ship is still locked in its charge.
    EXPECT_EQ(reports.CountAsserts(
                  u"!(*segment).m_hyperspaceToPosition || !IHyperspace::IsInLockedHyperspaceState(m_owner)"),
              0);
}

// A jump cancelled on the way puts the ship out of hyperspace at its destination, with the
// jump finished and its state back to None, so that the segment can go.
TEST_F(JumpTravelTest, AJumpCancelledInHyperspaceEndsAtItsDestination) {
    ship.AddHyperspaceSegment(&b, &a, false, true);
    ship.randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship.IHyperspace::m_state == HyperspaceState::Charging; ++i) ship.IHyperspace::Update(kDt);
    ASSERT_EQ(ship.IHyperspace::m_state, HyperspaceState::Hyperspace);
    // One pass covers 2000 of some 99000 units, so the cancel that follows hits the ship well on
    // its way.
    Pass();
    ASSERT_EQ(ship.GetParent(), nullptr);
    ASSERT_TRUE(b.orbitBody->GetIncomingHyperspacers().Contains(&ship));
    ASSERT_EQ(ship.GetCurrentMoveSegment(), ship.GetHyperspaceMoveSegment());
    Testing::ReportRecorder reports;  // these wells keep no players' records
    // The destination goes from the galaxy: its segments are cancelled and erased.
    ship.OnEntityRemoved(&b);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.GetParent(), &b) << "out of hyperspace at the destination";
    EXPECT_FALSE(b.orbitBody->GetIncomingHyperspacers().Contains(&ship));
    EXPECT_FALSE(ship.m_isTravelEffectActive);
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"!(*segment).m_hyperspaceToPosition || !IHyperspace::IsInLockedHyperspaceState(m_owner)"), 0);
    ship.SetParent(nullptr);
}

// No charge takes place here. The mover puts the ship into EnteringWormhole, the first pass takes
// it out of well A into the Wormhole state, and the second sets it down in well B with the state
// back to None.
TEST_F(JumpTravelTest, AWormholeCrossingTakesTwoUpdatesAndArrivesNearThePartner) {
    a.orbitBodyDefinition.isWormhole = true;
    b.orbitBodyDefinition.isWormhole = true;
    MotionParts linkParts;
    linkParts.connection = true;
    MotionTestEntity link(20, linkParts);
    link.endA = &a;
    link.endB = &b;
    link.type = PlanetConnectionType::Wormhole;
    // The link is added to both ends, so each wormhole can find its partner.
    a.orbitBody->AddConnection(&link);
    b.orbitBody->AddConnection(&link);
    a.ISpatial::radius = 200.0f;
    ship.PlaceAt(Vector3(-250.0f, 0.0f, 0.0f));  // within 2 x 50 + 200 of the wormhole
    // The order is an ordinary move to the wormhole itself. The mover update below adds the jump
    // segment because the ship is already within reach, 250 units out of 300.
    ship.MoveToTarget(&a, true, false, 0.0f);
    ship.IMove::Update();
    ASSERT_NE(ship.GetCurrentMoveSegment(), nullptr);
    EXPECT_TRUE(ship.GetCurrentMoveSegment()->m_hyperspaceToPosition);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::EnteringWormhole);
    Pass();
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::Wormhole);
    EXPECT_EQ(ship.GetParent(), nullptr);
    Pass();
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(ship.GetParent(), &b);
    // The player remembers the wormhole once.
    EXPECT_EQ(players[0].GetEntities().travelledWormHoleConnections.Size(), 1);
    EXPECT_TRUE(players[0].GetEntities().travelledWormHoleConnections.Contains(&link));
    // 0.4 exit radii from the partner, on the side it approached the first wormhole from.
    const Vector3 out = b.Position().GetVectorTo(ship.Position());
    // 0.4 * 5000 = 2000 units along x, with nothing sideways because the ship lay on the x axis.
    EXPECT_NEAR(out.x, 0.4f * 5000.0f, 0.01f);
    EXPECT_NEAR(out.y, 0.0f, 0.01f);
    ship.IMove::Update();
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr);
    // Cancelling before the crossing departs leaves None without a report.
    ship.SetParent(&a);
    ship.ISpatial::basis.Pos = GalaxyPosition();  // back in the first cell
    ship.PlaceAt(Vector3(-250.0f, 0.0f, 0.0f));
    ship.MoveToTarget(&a, true, false, 0.0f);
    ship.IMove::Update();
    ASSERT_EQ(ship.IHyperspace::m_state, HyperspaceState::EnteringWormhole);
    ReportRecorder reports;
    // The far end is removed here, not the wormhole the ship was sent to. This cancels the
    // crossing at once but leaves the original move, which the mover update below finishes.
    ship.OnEntityRemoved(&b);
    EXPECT_EQ(ship.IHyperspace::m_state, HyperspaceState::None);
    ship.IMove::Update();  // the finished move to the wormhole goes too
    EXPECT_EQ(ship.GetCurrentMoveSegment(), nullptr);
    ship.SetParent(nullptr);
    // The player's list holds the address of the link, which is local to this test, while the
    // players belong to the fixture and are destroyed later.
    players[0].GetEntities().travelledWormHoleConnections.Clear();
}

}  // namespace
}  // namespace Zorv
