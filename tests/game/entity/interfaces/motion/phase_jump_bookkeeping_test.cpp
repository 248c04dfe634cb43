// What a jump books for the player and the ship besides the travel itself: the star-lane
// record, a trade port leaving and rejoining the player's ports, the arrival making the
// ship's player known, the buffs' phase-jump triggers, the research's after-jump buffs, the
// tutorial's two jump events, and motion dictated by a buff.
#include <gtest/gtest.h>

#include <memory>

#include "game/debug/entity_debug_toggles.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_data_def.h"
#include "game/research/research_vocabulary.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"

namespace Zorv::Testing {
namespace {

constexpr float kDt = 0.1f;

// Player 0's race: a 1 s charge and fast travel.
class JumpRace : public IPlayerResearchLookup {
public:
    JumpRace() {
        race.baseHyperspaceChargeUpTime = 1.0f;
        race.baseHyperspaceSpeed = 20000.0f;
        race.hyperspaceSpeedBetweenStarsMultiplier = 1.0f;
    }
    bool GetResearchFloatModifier(int player, int, float& value) const override {
        value = 0.0f;
        return player == 0;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    PlayerHyperspaceData race;
};

// A ship that trades: its trade-port part has an income, so it counts as an active port.
class TradingShip : public MotionTestEntity, public ITradePort {
public:
    TradingShip(int id, const MotionParts& parts) : MotionTestEntity(id, parts), ITradePort(nullptr, this) {}
    float GetBaseTradeIncome() const override { return income; }
    bool IsTradeActive() const override { return true; }
    using Entity::GetITradePortPtr;
    ITradePort* GetITradePortPtr() override { return static_cast<ITradePort*>(this); }
    float income = 2.0f;
};

MotionParts BodyParts(bool star) {
    MotionParts parts;
    parts.orbitBody = parts.playerOwned = true;
    parts.star = star;
    parts.planet = !star;
    return parts;
}

MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.child = true;
    parts.order = parts.playerOwned = true;
    return parts;
}

class JumpBookkeepingTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        reports.Clear();
        player0 = NewPlayer(0);
        player1 = NewPlayer(1);
        for (Entity* p : {player0, player1}) p->GetIPlayerPtr()->GetSensorInfo().SetPlayerCount(2);
        IHyperspace::SetJumpAngle(0.5f);
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    }
    void TearDown() override {
        if (ship) {
            ship->IHyperspace::m_state = HyperspaceState::None;
            ship->OnOwnerRemoved(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
            if (ship->buffs) {
                ship->buffs->RemoveAllBuffs(true);
                game.ProcessCreated();
                game.GetGalaxy().ProcessReleasedEntities();
            }
        }
        for (auto* body : {a.get(), b.get()}) {
            if (body != nullptr) body->orbitBody->GetIncomingHyperspacers().Clear();
        }
        for (Entity* p : {player0, player1}) {
            PlayerEntities& entities = p->GetIPlayerPtr()->GetEntities();
            entities.ownedTradePorts.Clear();
            entities.ownedTradePortOrbitBodies.Clear();
        }
        ship.reset();
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
        IHyperspace::SetJumpAngle(0.0f);
        BuffTest::TearDown();
    }

    // Wells A (origin) and B (100000 out) joined by a lane; a ship of player 0 in A.
    void Build(bool stars, bool trading = false) {
        a = std::make_unique<MotionTestEntity>(10, BodyParts(stars));
        b = std::make_unique<MotionTestEntity>(11, BodyParts(stars));
        ship = trading ? std::make_unique<TradingShip>(1, ShipParts()) : std::make_unique<MotionTestEntity>(1, ShipParts());
        for (MotionTestEntity* e : {a.get(), b.get(), ship.get(), &lane}) e->SetGalaxy(&game.GetGalaxy());
        b->PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        for (MotionTestEntity* body : {a.get(), b.get()}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            body->orbitBody = std::make_unique<TestOrbitBody>(body, &body->orbitBodyDefinition);
            body->orbitBody->SetUpPlayerOrbitBodyInfo();
        }
        Connect(lane, *a, *b);
        knowledge.explored.insert({a.get(), 0});
        ship->physicsDefinition.maxAccelerationLinear = 10.0f;
        ship->physicsDefinition.maxSpeedLinear = 100.0f;
        ship->players = &race;
        ship->playerOwnerIndex = 0;
        ship->ISpatial::radius = 50.0f;
        ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        ship->SetParent(a.get());
    }
    static MotionParts LaneParts() {
        MotionParts parts;
        parts.connection = true;
        parts.child = parts.parent = false;
        return parts;
    }
    // Charges, departs (returning there) and travels on to the arrival.
    void ChargeAndDepart() {
        ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Charging) << "charging";
        ship->randomJumpTimeOffset = 0.0f;
        for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    }
    void Arrive() {
        for (int i = 0; i < 100 && ship->IHyperspace::m_state == HyperspaceState::Hyperspace; ++i) {
            ship->IHyperspace::Update(kDt);
            ship->IShipPhysics::Update(ship->ISpatial::basis, kDt);
        }
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::None);
        ASSERT_EQ(ship->GetParent(), b.get());
        ship->IMove::Update();  // the finished jump segment goes
    }
    IPlayer& Player(int i) { return *(i == 0 ? player0 : player1)->GetIPlayerPtr(); }

    Entity* player0 = nullptr;
    Entity* player1 = nullptr;
    JumpRace race;
    FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity lane{12, LaneParts()};
    std::unique_ptr<MotionTestEntity> a;
    std::unique_ptr<MotionTestEntity> b;
    std::unique_ptr<MotionTestEntity> ship;
};

TEST_F(JumpBookkeepingTest, AJumpBetweenStarsIsAStarLane) {
    Build(true);
    // The departure and arrival steps themselves, from star A to star B.
    ship->IHyperspace::m_state = HyperspaceState::Hyperspace;
    ship->EnterHyperspace(HyperspaceState::Hyperspace, b->Position(), b.get());
    EXPECT_TRUE(Player(0).GetEntities().hasTravelledStarLane);
    ship->ExitHyperspace(HyperspaceState::Hyperspace, b.get());
    ship->IHyperspace::m_state = HyperspaceState::None;
    EXPECT_EQ(ship->GetParent(), b.get());
}

TEST_F(JumpBookkeepingTest, AJumpBetweenPlanetsIsNoStarLane) {
    Build(false);
    ChargeAndDepart();
    Arrive();
    EXPECT_FALSE(Player(0).GetEntities().hasTravelledStarLane);
}

TEST_F(JumpBookkeepingTest, ATradePortStopsTradingForTheJumpAndTradesAgainAtItsDestination) {
    Build(false, true);
    PlayerEntities& entities = Player(0).GetEntities();
    entities.AddTradePort(ship.get(), Player(0));
    ASSERT_TRUE(entities.ownedTradePorts.Contains(ship.get()));
    ASSERT_TRUE(entities.ownedTradePortOrbitBodies.Contains(a.get()));
    ChargeAndDepart();
    EXPECT_FALSE(entities.ownedTradePorts.Contains(ship.get()));
    EXPECT_TRUE(entities.ownedTradePortOrbitBodies.IsEmpty()) << "no port of the player is left in A";
    Arrive();
    EXPECT_TRUE(entities.ownedTradePorts.Contains(ship.get()));
    EXPECT_TRUE(entities.ownedTradePortOrbitBodies.Contains(b.get()));
    EXPECT_FALSE(entities.ownedTradePortOrbitBodies.Contains(a.get()));
    // A port without income is no active port: a jump books nothing for it.
    entities.ownedTradePorts.Clear();
    entities.ownedTradePortOrbitBodies.Clear();
    static_cast<TradingShip&>(*ship).income = 0.0f;
    ship->SetParent(a.get());
    ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    ChargeAndDepart();
    Arrive();
    EXPECT_TRUE(entities.ownedTradePorts.IsEmpty());
}

TEST_F(JumpBookkeepingTest, TheArrivalMakesTheShipsPlayerKnownToTheDestinationsOwner) {
    Build(false);
    b->playerOwnerIndex = 1;
    ChargeAndDepart();
    EXPECT_FALSE(Player(1).GetSensorInfo().IsDiscovered(0)) << "not before the arrival";
    Arrive();
    EXPECT_TRUE(Player(1).GetSensorInfo().IsDiscovered(0));
    // The arriving player learns of the owner by seeing the owned well.
    EXPECT_TRUE(Player(0).GetSensorInfo().IsDiscovered(1));
}

TEST_F(JumpBookkeepingTest, BuffsRunTheirJumpTriggersAndTheResearchGivesItsAfterJumpBuffs) {
    Build(false);
    Entity* buff = ship->Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, ship.get(), ship.get(), 0, 0.0f,
                                         0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    ship->Buffs().CommitAddedBuffs();
    const int slot = ResearchBoolModifierType::ApplyBuffToShipsAfterHyperspace - PlayerResearch::kFirstBuffBoolModifierType;
    Player(0).GetResearch().GetModifiers(false).buffsToApply[slot].Add(EntityDefName(u"BuffNew1"));
    ChargeAndDepart();
    EXPECT_TRUE(buff->GetIBuffPtr()->hasEnteredHyperspace);
    EXPECT_FALSE(buff->GetIBuffPtr()->hasExitedHyperspace);
    EXPECT_TRUE(ship->Buffs().GetAddedBuffs().IsEmpty());
    Arrive();
    EXPECT_TRUE(buff->GetIBuffPtr()->hasExitedHyperspace);
    ASSERT_EQ(ship->Buffs().GetAddedBuffs().Size(), 1);
    const IBuff& given = *(*ship->Buffs().GetAddedBuffs().Begin())->GetIBuffPtr();
    EXPECT_EQ(given.GetBuffDef(), &Def(u"BuffNew1"));
    EXPECT_EQ(given.firstSpawnerPlayerOwner, player0) << "the player gives it";
    EXPECT_EQ(given.firstSpawner, ship.get());
    EXPECT_EQ(given.target, ship.get()) << "on the ship itself";
    Player(0).GetResearch().GetModifiers(false).buffsToApply[slot].Clear();
}

TEST_F(JumpBookkeepingTest, TheTutorialHearsOfTheChargeAndTheArrival) {
    Build(false);
    GalaxyTutorial& tutorial = game.GetGalaxy().GetTutorial();
    tutorial.ClearEvents();
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    EXPECT_TRUE(tutorial.GetEvents().happened[13]);
    EXPECT_FALSE(tutorial.GetEvents().happened[14]);
    EXPECT_EQ(tutorial.GetEvents().value, 0) << "the ship's owner";
    ship->randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
    Arrive();
    EXPECT_TRUE(tutorial.GetEvents().happened[14]);
    tutorial.ClearEvents();
    EXPECT_FALSE(tutorial.GetEvents().happened[13]);
    EXPECT_EQ(tutorial.GetEvents().value, -1);
    // A kind outside the record is reported and records nothing.
    tutorial.NotifyEvent(28, EntityDefName(), 3);
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
    EXPECT_EQ(tutorial.GetEvents().value, -1);
    reports.Clear();
}

TEST_F(JumpBookkeepingTest, ABuffWithPhysicsValuesMovesTheShipWithoutIntegratingIt) {
    Build(false);
    Entity* buff = ship->Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, ship.get(), ship.get(), 0, 0.0f,
                                         0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    ship->Buffs().CommitAddedBuffs();
    IBuff& running = *buff->GetIBuffPtr();
    running.hasPhysicsValues = true;
    running.physicsVelocity = Vector3(30.0f, 0.0f, 0.0f);
    running.physicsAngularSpeed = 0.0f;
    ship->IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 5.0f);
    ship->IShipPhysics::state.SetDestinationStopAt(GalaxyPosition());
    const GalaxyPosition before = ship->Position();
    for (int pass = 1; pass <= 3; ++pass) {
        ship->IShipPhysics::Update(ship->ISpatial::basis, kDt);
        const Vector3 moved = before.GetVectorTo(ship->Position());
        EXPECT_NEAR(moved.x, 3.0f * pass, 1e-3f) << "physicsVelocity x 0.1 per pass";
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f) << "the rigid body is not integrated";
    }
    // Without physics values the ship's own steering and integration take over again.
    running.hasPhysicsValues = false;
    ship->IShipPhysics::Update(ship->ISpatial::basis, kDt);
    EXPECT_GT(before.GetVectorTo(ship->Position()).z, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
