#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/ships/unit_definitions.h"
#include "game/galaxy/galaxy.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

constexpr float kDegree = 0.017453292f;

MotionParts Body() {
    MotionParts parts;
    parts.planet = parts.orbitBody = parts.playerOwned = true;
    return parts;
}

MotionParts Ship(bool hyperspace = true) {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.playerOwned = parts.order = true;
    parts.hyperspace = hyperspace;
    return parts;
}

MotionParts Lane() {
    MotionParts parts;
    parts.connection = true;
    parts.child = parts.parent = false;
    return parts;
}

// A ship of player 0 in one well, a hostile frigate of player 1 in the same well and another
// well 100000 away along a phase lane from the first, which player 0 has explored; player 0
// detects nothing unless the test says so.
class MoveCheckTest : public testing::Test {
protected:
    MoveCheckTest() : here(10, Body()), there(11, Body()), owner(1, Ship()), enemy(2, Ship()), lane(12, Lane()) {
        galaxy.SetOrbitBodyKnowledge(&knowledge);
        Testing::Connect(lane, here, there);
        knowledge.explored.insert({&here, 0});
        for (MotionTestEntity* e : {&here, &there, &owner, &enemy}) e->SetGalaxy(&galaxy);
        there.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        owner.physicsDefinition.maxAccelerationLinear = 10.0f;
        owner.playerOwnerIndex = 0;
        enemy.playerOwnerIndex = 1;
        knowledge.enemies.insert({1, 0});
        owner.SetParent(&here);
        enemy.SetParent(&here);
    }
    ~MoveCheckTest() override {
        for (MotionTestEntity* e : {&owner, &enemy}) {
            e->IHyperspace::m_state = HyperspaceState::None;
            e->OnOwnerRemoved(e);
            e->orders.GetSegments().Clear();
            e->SetParent(nullptr);
        }
    }
    void Order(MotionTestEntity& entity, int type) {
        entity.orders.GetSegments().Clear();
        IOrder::OrderSegment order;
        order.m_order = type;
        entity.orders.GetSegments().PushBack(order);
    }
    // The owner's check, and the check prepared once for many targets, which must agree
    // (told nothing of detection, and told of it where the owner detects the target).
    int Check(const Entity* target) const {
        const int code = owner.CheckMoveToTarget(target, false, true);
        const IMove::TargetCheck prepared(owner);
        EXPECT_EQ(prepared.Check(target, false), code);
        if (target != nullptr && knowledge.IsEntityDetected(0, target)) {
            EXPECT_EQ(prepared.Check(target, true), code);
        }
        // Asked again, its remembered answers give the same.
        EXPECT_EQ(prepared.Check(target, false), code);
        return code;
    }

    Galaxy galaxy;
    Testing::FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity here;
    MotionTestEntity there;
    MotionTestEntity owner;
    MotionTestEntity enemy;
    MotionTestEntity lane;
    Testing::TestPlayers players{galaxy, 2};
};

TEST_F(MoveCheckTest, NoTargetAndUndetectedEnemies) {
    EXPECT_EQ(Check(nullptr), 3);
    EXPECT_EQ(Check(&enemy), 5);  // hostile, not detected
    knowledge.detected.insert({&enemy, 0});
    EXPECT_EQ(Check(&enemy), 0);
    knowledge.detected.clear();
    // Planets and stars need no detection; an unowned or friendly target none either.
    there.playerOwnerIndex = 1;
    EXPECT_EQ(Check(&there), 0);
    knowledge.enemies.clear();
    EXPECT_EQ(Check(&enemy), 0);
}

TEST_F(MoveCheckTest, AnEnemyJumpingWhereTheOwnerCannotSee) {
    knowledge.detected.insert({&enemy, 0});
    enemy.AddHyperspaceSegment(&there, &here, false, false);
    enemy.IHyperspace::m_state = HyperspaceState::Hyperspace;
    EXPECT_EQ(Check(&enemy), 4);
    knowledge.vision.insert({0, 1});
    EXPECT_EQ(Check(&enemy), 0);
    knowledge.vision.clear();
    enemy.IHyperspace::m_state = HyperspaceState::Charging;  // not departed
    EXPECT_EQ(Check(&enemy), 0);
}

TEST_F(MoveCheckTest, AMineInTheWellNeedsNoDetectionButItsFollowRange) {
    MotionParts mineParts = Ship(false);
    mineParts.capitalShip = false;
    mineParts.spaceMine = true;
    MotionTestEntity mine(3, mineParts);
    ISpaceMineDef definition;
    definition.targetStartFollowRange = 500.0f;
    mine.spaceMineDefinition = &definition;
    mine.SetGalaxy(&galaxy);
    mine.playerOwnerIndex = 0;
    mine.SetParent(&here);
    mine.ISpatial::radius = 10.0f;
    enemy.ISpatial::radius = 40.0f;
    enemy.PlaceAt(Vector3(549.0f, 0.0f, 0.0f));  // 499 between the spheres
    EXPECT_EQ(mine.CheckMoveToTarget(&enemy, false, true), 0);
    enemy.PlaceAt(Vector3(551.0f, 0.0f, 0.0f));
    EXPECT_EQ(mine.CheckMoveToTarget(&enemy, false, true), 7);
    // An undetected enemy in another well is refused as for any owner.
    enemy.SetParent(&there);
    EXPECT_EQ(mine.CheckMoveToTarget(&enemy, false, true), 1);  // a mine cannot jump
    mine.SetParent(nullptr);
}

TEST_F(MoveCheckTest, AutomaticOrdersDoNotLeadIntoOtherWells) {
    struct Case {
        int order;
        int code;
    };
    const Case cases[] = {
        {OrderType::ATTACKAUTO, 6}, {OrderType::BOMBAUTO, 6},        {OrderType::USETARGETABILITYAUTO, 6},
        {OrderType::AUTODOCK, 6},   {OrderType::LAUNCH, 6},          {OrderType::MOVEARBITRARYAUTO, 0},
        {OrderType::ATTACK, 0},     {OrderType::DOCK, 0},            {OrderType::NONE, 0},
    };
    for (const Case& c : cases) {
        Order(owner, c.order);
        EXPECT_EQ(Check(&there), c.code) << c.order;
        EXPECT_EQ(Check(&here), 0) << c.order;
    }
}

TEST_F(MoveCheckTest, AWellWithoutARouteIsRefusedWithEight) {
    EXPECT_EQ(Check(&there), 0);
    // Unexplored on both ends of the lane: no route.
    knowledge.explored.clear();
    EXPECT_EQ(Check(&there), 8);
    EXPECT_EQ(Check(&here), 0) << "no route is needed inside the owner's own well";
    // A wormhole here that leads there needs no search.
    here.orbitBodyDefinition.isWormhole = true;
    here.orbitBody = std::make_unique<Testing::TestOrbitBody>(&here, &here.orbitBodyDefinition);
    lane.GetIPlanetConnectionPtr()->type = PlanetConnectionType::Wormhole;
    here.orbitBody->AddConnection(&lane);
    EXPECT_EQ(Check(&there), 0);
}

// A target on its way out counts as at the well it is bound for: the one its jump takes it to,
// or the one its order to jump away names. Without a route there the move is refused, by the
// check prepared for many targets as by the owner's own.
TEST_F(MoveCheckTest, ATargetBoundForAnotherWellNeedsARouteThere) {
    knowledge.detected.insert({&enemy, 0});
    knowledge.vision.insert({0, 1});
    knowledge.explored.clear();
    struct Case {
        const char* name;
        bool jumping;
        bool orderedAway;
    };
    const Case cases[] = {{"in the jump", true, false}, {"ordered to jump away", false, true}};
    for (const Case& c : cases) {
        enemy.orders.GetSegments().Clear();
        if (c.jumping) {
            enemy.AddHyperspaceSegment(&there, &here, false, false);
            enemy.IHyperspace::m_state = HyperspaceState::Hyperspace;
        }
        if (c.orderedAway) {
            IOrder::OrderSegment away;
            away.m_order = OrderType::FORCEHYPERSPACE;
            away.m_target = &there;
            enemy.orders.GetSegments().PushBack(away);
        }
        EXPECT_EQ(Check(&enemy), 8) << c.name;
        enemy.IHyperspace::m_state = HyperspaceState::None;
        enemy.OnOwnerRemoved(&enemy);
    }
    enemy.orders.GetSegments().Clear();
    EXPECT_EQ(Check(&enemy), 0) << "staying in the owner's well";
}

TEST_F(MoveCheckTest, AMoveIntoTheNextWellIsPlannedAsExitTurnAndJump) {
    owner.MoveToTarget(&there, true, false, 0.0f);
    owner.IMove::Update();
    std::vector<std::string> kinds;
    for (const IMove::MoveSegment& s : owner.GetMoveSegments()) {
        kinds.push_back(s.m_exitGravityWell ? "exit" : s.m_rotateToCharge ? "turn" : s.m_hyperspaceToPosition ? "jump" : "go");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"exit", "turn", "jump", "go"}));
    const IMove::MoveSegment& turn = *std::next(owner.GetMoveSegments().begin());
    EXPECT_EQ(turn.hyperspaceTarget, &there);
    EXPECT_EQ(turn.hyperspaceSource, &here);
    owner.OnOwnerRemoved(&owner);
}

TEST_F(MoveCheckTest, ALongerRouteLeavesAGoToLegPerOrbitBodyOnTheWay) {
    MotionTestEntity third(13, Body()), fourth(14, Body()), lane2(15, Lane()), lane3(16, Lane());
    for (MotionTestEntity* e : {&third, &fourth}) e->SetGalaxy(&galaxy);
    third.PlaceAt(Vector3(200000.0f, 0.0f, 0.0f));
    fourth.PlaceAt(Vector3(300000.0f, 0.0f, 0.0f));
    Testing::Connect(lane2, there, third);
    Testing::Connect(lane3, third, fourth);
    knowledge.explored.insert({&there, 0});
    knowledge.explored.insert({&third, 0});
    // Started, the move plans its route at once.
    owner.MoveToTarget(&fourth, true, false, 0.0f);
    std::vector<const Entity*> targets;
    for (const IMove::MoveSegment& s : owner.GetMoveSegments()) targets.push_back(s.target);
    EXPECT_EQ(targets, (std::vector<const Entity*>{&there, &third, &fourth}));
    EXPECT_TRUE(owner.GetCurrentMoveSegment()->useTolerance);
    // The first leg, current at the next step, is planned again as a single jump.
    owner.IMove::Update();
    EXPECT_TRUE(owner.GetCurrentMoveSegment()->m_exitGravityWell);
    EXPECT_EQ(owner.GetMoveSegments().Size(), 6);
    owner.OnOwnerRemoved(&owner);
}

// The legs of a jump from `here` towards `there` with a cone of 30 degrees and exit radius
// 5000.
class JumpLegTest : public MoveCheckTest {
protected:
    void SetUp() override {
        IHyperspace::SetJumpAngle(30.0f * kDegree);
        for (MotionTestEntity* body : {&here, &there}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            body->orbitBody = std::make_unique<Testing::TestOrbitBody>(body, &body->orbitBodyDefinition);
        }
        Testing::Connect(lane, here, there);
        owner.ISpatial::radius = 50.0f;
    }
    void TearDown() override { IHyperspace::SetJumpAngle(0.0f); }
};

TEST_F(JumpLegTest, TheExitLegAimsAtTheExitPointAndEndsBeyondTheRadiusInsideTheCone) {
    owner.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    owner.AddExitGravityWellSegment(&here, &there);
    const IMove::MoveSegment& exit = *owner.GetCurrentMoveSegment();
    const Vector3 point = GalaxyPosition().GetVectorTo(exit.GetDestinationPosition(false));
    EXPECT_NEAR(point.x, 5100.0f, 0.05f);
    EXPECT_NEAR(point.z, 0.0f, 0.05f);
    owner.IMove::Update();
    ASSERT_NE(owner.GetCurrentMoveSegment(), nullptr);
    EXPECT_NEAR(owner.GetCurrentMoveSegment()->offset.x, 5100.0f, 0.05f) << "refreshed before the step";
    // Beyond the radius but outside the cone: not yet.
    owner.PlaceAt(Vector3(0.0f, 0.0f, 6000.0f));
    owner.IMove::Update();
    EXPECT_NE(owner.GetCurrentMoveSegment(), nullptr);
    owner.PlaceAt(Vector3(4960.0f, 0.0f, 100.0f));
    owner.IMove::Update();
    EXPECT_EQ(owner.GetCurrentMoveSegment(), nullptr);
    // The display form keeps the stored offset.
    owner.AddExitGravityWellSegment(&here, &there);
    EXPECT_EQ(GalaxyPosition().GetVectorTo(owner.GetCurrentMoveSegment()->GetDestinationPosition(true)), Vector3());
    // An exit whose destination is no longer in another well is done at once.
    owner.ClearMoveSegments();
    owner.AddExitGravityWellSegment(&here, &here);
    owner.IMove::Update();
    EXPECT_EQ(owner.GetCurrentMoveSegment(), nullptr);
}

TEST_F(JumpLegTest, TheJumpLegAimsAtTheArrivalPointOrWhileUnexploredAtTheCentreOnScreen) {
    owner.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    owner.AddHyperspaceSegment(&there, &here, false, false);
    const IMove::MoveSegment& jump = *owner.GetCurrentMoveSegment();
    const Vector3 arrival = GalaxyPosition().GetVectorTo(jump.GetDestinationPosition(false));
    EXPECT_NEAR(arrival.x, 95000.0f, 0.05f);
    knowledge.playerCount = 0;
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(jump.GetDestinationPosition(true)).x, 95000.0f, 0.05f) << "player 0 has no record";
    knowledge.playerCount = 3;
    EXPECT_EQ(jump.GetDestinationPosition(true), there.Position()) << "unexplored";
    knowledge.explored.insert({&there, 0});
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(jump.GetDestinationPosition(true)).x, 95000.0f, 0.05f);
}

// A formation member arrives at its place in the formation: the arrival point moved by its
// formation offset.
TEST_F(JumpLegTest, AFormationMemberArrivesAtItsPlaceInTheFormation) {
    owner.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    owner.AddHyperspaceSegment(&there, &here, false, false);
    const IMove::MoveSegment& jump = *owner.GetCurrentMoveSegment();
    const GalaxyPosition alone = jump.GetDestinationPosition(false);
    MotionParts formationParts;
    formationParts.formation = true;
    formationParts.child = formationParts.parent = false;
    MotionTestEntity formation(20, formationParts);
    formation.SetGalaxy(&galaxy);
    MotionParts memberParts = Ship();
    memberParts.formationMember = true;
    owner.parts.formationMember = true;
    MotionTestEntity leader(21, memberParts);
    leader.SetGalaxy(&galaxy);
    leader.SetParent(&here);
    owner.IFormationMember::SetFormation(&formation);
    leader.IFormationMember::SetFormation(&formation);
    formation.IFormation::SetLeader(&leader);
    owner.IFormationMember::offset = Vector3(300.0f, 0.0f, -200.0f);
    const Vector3 place = owner.IFormationMember::GetFormationOffset();
    ASSERT_GT(place.GetLength(), 1.0f);
    GalaxyPosition expected = alone;
    expected += place;
    const Vector3 moved = alone.GetVectorTo(jump.GetDestinationPosition(false));
    EXPECT_NEAR(moved.x, place.x, 0.05f);
    EXPECT_NEAR(moved.y, place.y, 0.05f);
    EXPECT_NEAR(moved.z, place.z, 0.05f);
    formation.IFormation::RemoveAllShips(false);
    leader.SetParent(nullptr);
    owner.parts.formationMember = false;
}

TEST_F(JumpLegTest, TheTurnFacesTheArrivalPointAndRecordsTheOffsetFromTheWell) {
    owner.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    IMove::MoveSegment turn;
    turn.owner = &owner;
    turn.m_rotateToCharge = true;
    turn.target = turn.hyperspaceTarget = &there;
    turn.hyperspaceSource = &here;
    owner.AddMoveSegment(turn, false, true);
    owner.IMove::Update();
    const IMove::MoveSegment* current = owner.GetCurrentMoveSegment();
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(current->direction.x, 1.0f, 1e-5f);
    EXPECT_EQ(current->offsetFromOrbitBodyWhenHyperspaceEntered, Vector3(1000.0f, 0.0f, 0.0f));
    // Facing the charge direction (the default basis faces +z): turned, the leg is done.
    Matrix33 facing;
    facing.SetOrientation(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    owner.ISpatial::basis.Rot = facing;
    owner.IMove::Update();
    EXPECT_EQ(owner.GetCurrentMoveSegment(), nullptr);
}

}  // namespace
}  // namespace Zorv
