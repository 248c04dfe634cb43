// What a jump books for the player and the ship besides the travel itself: the star-lane
// record, a trade port leaving and rejoining the player's ports, the arrival making the
// ship's player known, the buffs' phase-jump triggers, the research's after-jump buffs, the
// tutorial's two jump events, and motion dictated by a buff; the capture of frigates leaving
// an enemy planet, the buffs for a well left clear, the carrier's fighters docking and its
// squads launching again, the unit's voice and the selection.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/core.h"
#include "game/session/game.h"
#include "game/core/game_event_id.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "support/recording_focus_target.h"
#include "game/core/simulation_debug_values.h"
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
#include "game/player/player_state_parts.h"

namespace Zorv::Testing {
namespace {

// Step of each update in seconds. A 1 s charge takes about ten steps, so the charging loops,
// limited to twenty, have room to spare and still end if a charge gets stuck.
constexpr float kDt = 0.1f;

// Player 0's race: a 1 s charge and fast travel.
class JumpRace : public IPlayerResearchLookup {
public:
    // At this speed the 100000 between the wells takes about 5 s, or some fifty steps, which fits
    // the limit of one hundred in Arrive.
    JumpRace() {
        race.baseHyperspaceChargeUpTime = 1.0f;
        race.baseHyperspaceSpeed = 20000.0f;
        race.hyperspaceSpeedBetweenStarsMultiplier = 1.0f;
    }
    // An entry in values answers for its player. Without one, player 0 still gets true with a
    // value of 0, while another player, or -1 for no owner, gets false.
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        const auto found = values.find({player, type});
        value = found != values.end() ? found->second : 0.0f;
        return player == 0 || found != values.end();
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // Only player 0 has jump data; others get null. The pointer leads into this object, so it must
    // outlive the ships that use it.
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    PlayerHyperspaceData race;
    // Keyed by player and modifier type. Tests that fill it clear it again at their end.
    std::map<std::pair<int, int>, float> values;
};

// A carrier with a voice and a user-interface part: its squads are the test's, and it speaks
// one line when starting a jump.
class VoicedCarrier : public MotionTestEntity, public ISquadOwner, public IUnitSound, public IUserInterface {
public:
    VoicedCarrier(int id, const MotionParts& parts, const IUnitSoundDefinition* voice)
        : MotionTestEntity(id, parts), ISquadOwner(this, nullptr), IUnitSound(voice) {}
    // Follows a plain field so that a test can turn the same carrier into one without squads
    // halfway through.
    bool CanHaveSquads() const override { return carriesSquads; }
    using Entity::GetISquadOwnerPtr;
    // Callers holding an Entity reach a part through these getters, so each part mixed in here
    // needs its override. The using line above keeps the base class's other overloads visible,
    // which an override of the same name would otherwise hide.
    ISquadOwner* GetISquadOwnerPtr() override { return static_cast<ISquadOwner*>(this); }
    using Entity::GetIUnitSoundPtr;
    IUnitSound* GetIUnitSoundPtr() override { return static_cast<IUnitSound*>(this); }
    using Entity::GetIUserInterfacePtr;
    IUserInterface* GetIUserInterfacePtr() override { return static_cast<IUserInterface*>(this); }
    bool carriesSquads = true;
};

// A ship that trades: its trade-port part has an income, so it counts as an active port.
class TradingShip : public MotionTestEntity, public ITradePort {
public:
    TradingShip(int id, const MotionParts& parts) : MotionTestEntity(id, parts), ITradePort(nullptr, this) {}
    // With 0 here the ship no longer counts as an active port, although IsTradeActive goes on
    // answering true.
    float GetBaseTradeIncome() const override { return income; }
    bool IsTradeActive() const override { return true; }
    using Entity::GetITradePortPtr;
    ITradePort* GetITradePortPtr() override { return static_cast<ITradePort*>(this); }
    float income = 2.0f;
};

// A body is either a star or a planet. The choice decides whether a jump between two of them
// counts as a star lane.
MotionParts BodyParts(bool star) {
    MotionParts parts;
    parts.orbitBody = parts.playerOwned = true;
    parts.star = star;
    parts.planet = !star;
    return parts;
}

// The parts a jump touches: movement, physics and hyperspace for the travel, child for changing
// wells, order and owner for the bookkeeping.
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.child = true;
    parts.order = parts.playerOwned = true;
    return parts;
}

class JumpBookkeepingTest : public BuffTest {
protected:
    // Tests with a table of cases also call this in mid-test, right after TearDown, so it has to
    // work on a fixture that has been used before.
    void SetUp() override {
        BuffTest::SetUp();
        // Drops what the base set-up reported, so the counts in the tests start from zero.
        reports.Clear();
        player0 = NewPlayer(0);
        player1 = NewPlayer(1);
        // Both players need sensor records for two players before one can ask whether the other is
        // discovered.
        for (Entity* p : {player0, player1}) p->GetIPlayerPtr()->GetSensorInfo().SetPlayerCount(2);
        // The jump angle is shared by all ships, so TearDown puts it back to 0.
        IHyperspace::SetJumpAngle(0.5f);
        // The galaxy borrows the fixture's object; TearDown takes the pointer away again before
        // the fixture goes.
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    }
    // Takes the ship out of whatever still refers to it, and only then destroys it. The order
    // matters: jump state, tree, buffs, the wells' and players' lists, then the ship. Tests also
    // call it between cases, so it must cope with a half-finished jump.
    void TearDown() override {
        if (ship) {
            // A test may stop in the middle of a charge or a jump; the state is reset before the
            // ship is told that it is being removed.
            ship->IHyperspace::m_state = HyperspaceState::None;
            ship->OnOwnerRemoved(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
            // The buff part exists only if a test asked for it. Its buffs are entities of the
            // game, so they are removed and the game's pending lists worked off while the ship
            // they sit on is still alive.
            if (ship->buffs) {
                ship->buffs->RemoveAllBuffs(true);
                game.ProcessCreated();
                game.GetGalaxy().ProcessReleasedEntities();
            }
        }
        // A test that did not get as far as building has no wells. Otherwise their lists of
        // arriving ships may still name the ship.
        for (auto* body : {a.get(), b.get()}) {
            if (body != nullptr) body->orbitBody->GetIncomingHyperspacers().Clear();
        }
        for (Entity* p : {player0, player1}) {
            // These lists keep plain pointers to the ship and the wells, so they are emptied
            // before either is replaced.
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
        // Both kinds use the same id and parts, so a trading ship differs only in its trade-port
        // part.
        BuildWith(stars, trading ? std::make_unique<TradingShip>(1, ShipParts()) : std::make_unique<MotionTestEntity>(1, ShipParts()));
    }
    // The same wells with a ship of the test's own kind.
    void BuildWith(bool stars, std::unique_ptr<MotionTestEntity> jumper) {
        // Wells, ship and lane get the galaxy before they are placed or linked. The ship gets its
        // owner, research and position first and enters well A last, so it joins the tree fully
        // set up.
        a = std::make_unique<MotionTestEntity>(10, BodyParts(stars));
        b = std::make_unique<MotionTestEntity>(11, BodyParts(stars));
        ship = std::move(jumper);
        for (MotionTestEntity* e : {a.get(), b.get(), ship.get(), &lane}) e->SetGalaxy(&game.GetGalaxy());
        b->PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        for (MotionTestEntity* body : {a.get(), b.get()}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            body->orbitBody = std::make_unique<TestOrbitBody>(body, &body->orbitBodyDefinition);
            // Creates the records each player keeps about the well; the test of the last enemy
            // leaving fetches player 1's record of A.
            body->orbitBody->SetUpPlayerOrbitBodyInfo();
        }
        Connect(lane, *a, *b);
        // Only A is known to player 0 at the start; B stays unexplored.
        knowledge.explored.insert({a.get(), 0});
        ship->physicsDefinition.maxAccelerationLinear = 10.0f;
        ship->physicsDefinition.maxSpeedLinear = 100.0f;
        ship->players = &race;
        ship->playerOwnerIndex = 0;
        ship->ISpatial::radius = 50.0f;
        ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        ship->SetParent(a.get());
    }
    // The lane only connects the wells, so it is neither a child nor a parent in the tree.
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
        // Starting the charge draws a random delay. Clearing it afterwards fixes the charge at 1 s
        // but leaves the draw itself made.
        ship->randomJumpTimeOffset = 0.0f;
        for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    }
    // Steps the jump and the ship's physics together, as the travel needs both. It relies on
    // ChargeAndDepart, or steps like it, having brought the ship into hyperspace.
    void Arrive() {
        for (int i = 0; i < 100 && ship->IHyperspace::m_state == HyperspaceState::Hyperspace; ++i) {
            ship->IHyperspace::Update(kDt);
            ship->IShipPhysics::Update(ship->ISpatial::basis, kDt);
        }
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::None);
        ASSERT_EQ(ship->GetParent(), b.get());
        ship->IMove::Update();  // the finished jump segment goes
    }
    // Index 0 is player 0; any other value gives player 1.
    IPlayer& Player(int i) { return *(i == 0 ? player0 : player1)->GetIPlayerPtr(); }

    Entity* player0 = nullptr;
    Entity* player1 = nullptr;
    // Declared ahead of the ship, which points to it through its players field, so it is destroyed
    // later.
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
    // The state is set by hand above, so no charge is needed. The star lane is booked on departure
    // already, as the check comes before the exit.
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
    // The same trip between planets, run in full this time, must leave the record untouched.
    EXPECT_FALSE(Player(0).GetEntities().hasTravelledStarLane);
}

TEST_F(JumpBookkeepingTest, ATradePortStopsTradingForTheJumpAndTradesAgainAtItsDestination) {
    Build(false, true);
    PlayerEntities& entities = Player(0).GetEntities();
    // Books the ship as a port and its present well as one with a port, which gives the state the
    // departure has to undo.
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
    // Puts the ship back in A for a second trip. The lists were emptied first, so an entry after
    // it could come only from this jump.
    ship->SetParent(a.get());
    ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    ChargeAndDepart();
    Arrive();
    EXPECT_TRUE(entities.ownedTradePorts.IsEmpty());
}

TEST_F(JumpBookkeepingTest, TheArrivalMakesTheShipsPlayerKnownToTheDestinationsOwner) {
    Build(false);
    // B belongs to player 1 and the ship to player 0, so each player can discover the other
    // through this one arrival.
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
    // A new buff first waits in the added list. Committing it here leaves that list empty, so what
    // appears there later was given by the jump.
    ship->Buffs().CommitAddedBuffs();
    // The buff lists start at the first modifier that carries buffs, so the type has to be shifted
    // down to become an index.
    const int slot = ResearchBoolModifierType::ApplyBuffToShipsAfterHyperspace - PlayerResearch::kFirstBuffBoolModifierType;
    Player(0).GetResearch().GetModifiers(false).buffsToApply[slot].Add(EntityDefName(u"BuffNew1"));
    ChargeAndDepart();
    EXPECT_TRUE(buff->GetIBuffPtr()->hasEnteredHyperspace);
    EXPECT_FALSE(buff->GetIBuffPtr()->hasExitedHyperspace);
    // The research buff belongs to the arrival, so nothing may be waiting after the departure
    // alone.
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
    // Record 13 marks the start of the charge and 14 the arrival. The charge is started here by
    // hand so that the first can be checked before the second is due.
    EXPECT_TRUE(tutorial.GetEvents().happened[13]);
    EXPECT_FALSE(tutorial.GetEvents().happened[14]);
    EXPECT_EQ(tutorial.GetEvents().value, 0) << "the ship's owner";
    ship->randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
    // Arrive expects a ship in hyperspace; the loop above has run the charge to its end.
    Arrive();
    EXPECT_TRUE(tutorial.GetEvents().happened[14]);
    tutorial.ClearEvents();
    EXPECT_FALSE(tutorial.GetEvents().happened[13]);
    // The empty record holds -1, because 0 is a valid player.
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
    // While this is set, the buff's velocity alone moves the ship: 30 x 0.1 s = 3 along x per
    // pass. The ship's own 5 along z would add 0.5 per pass if it were integrated as well.
    running.hasPhysicsValues = true;
    running.physicsVelocity = Vector3(30.0f, 0.0f, 0.0f);
    running.physicsAngularSpeed = 0.0f;
    ship->IRigidBody::linearVelocity = Vector3(0.0f, 0.0f, 5.0f);
    ship->IShipPhysics::state.SetDestinationGoal1(GalaxyPosition());
    // Movement is measured from this one point, so the expected distance grows with the pass: 3,
    // 6, 9.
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
    // The ship's own velocity along z was left alone by the buff, so it moves that way as soon as
    // the buff lets go.
    EXPECT_GT(before.GetVectorTo(ship->Position()).z, 0.0f);
}

// The damage part is needed besides the frigate flag, since the expiry time that marks a temporary
// ship is kept there.
MotionParts FrigateParts() {
    MotionParts parts = ShipParts();
    parts.capitalShip = false;
    parts.frigate = parts.damage = true;
    return parts;
}

TEST_F(JumpBookkeepingTest, AnEnemyPlanetMayTakeAFrigateAsItStartsToCharge) {
    constexpr int kChance = ResearchFloatModifierType::ChanceToConvertFrigatesHyperspacingFromPlanet;
    // (well owner, chance, enemy, frigate, temporary) and whether the frigate changes sides.
    struct Case {
        const char* name;
        int wellOwner;
        float chance;
        bool enemy, frigate, temporary, cargo;
        bool taken;
    };
    // Each case departs from the first in a single condition, so a failure points to the rule that
    // was broken. The tiny chance differs from no chance in that a random number is still drawn
    // for it.
    const Case cases[] = {
        {"a sure chance at an enemy planet", 1, 1.0f, true, true, false, false, true},
        {"no chance", 1, 0.0f, true, true, false, false, false},
        {"a chance the draw does not beat", 1, 1e-9f, true, true, false, false, false},
        {"an unowned well", -1, 1.0f, true, true, false, false, false},
        {"a planet owner that is no enemy", 1, 1.0f, false, true, false, false, false},
        {"a capital ship", 1, 1.0f, true, false, false, false, false},
        {"a temporary frigate", 1, 1.0f, true, true, true, false, false},
        {"a working cargo ship", 1, 1.0f, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the fixture as the framework set it up; later ones tear it down and
        // build it again.
        if (ship) TearDown(), SetUp();
        MotionParts parts = c.frigate ? FrigateParts() : ShipParts();
        parts.cargoShip = c.cargo;
        BuildWith(false, std::make_unique<MotionTestEntity>(1, parts));
        a->playerOwnerIndex = c.wellOwner;
        race.values.clear();
        if (c.wellOwner != -1) race.values[{c.wellOwner, kChance}] = c.chance;
        // The pair {1, 0} decides, that is, how the planet's owner sees the ship's player. Leaving
        // only {0, 1} makes the ship no target although its own side is hostile.
        knowledge.enemies = c.enemy ? std::set<FakeOrbitBodyKnowledge::Players>{{0, 1}, {1, 0}}
                                    : std::set<FakeOrbitBodyKnowledge::Players>{{0, 1}};
        if (c.temporary) ship->IDamage::ExpiryTime = 30.0f;
        // Type 0 is already a cargo, so the ship counts as working and is passed over.
        if (c.cargo) ship->ICargoShip::cargoType = 0;
        // Two orders are queued so that the length of the list tells a capture (1 left) from an
        // ordinary charge (2 left).
        IOrder::OrderSegment queued;
        queued.m_owner = ship.get();
        queued.m_order = OrderType::MOVETOLERANCE;
        queued.m_target = b.get();
        ship->orders.GetSegments().PushBack(queued);
        ship->orders.GetSegments().PushBack(queued);
        // The offset is drawn first; the capture draws once more, only for a frigate it could take.
        RandomStream expected = g_Core->GetRandomStream(0);
        ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Charging) << "the charge goes on";
        // Every condition is tested before drawing, so a frigate that cannot be taken uses up no
        // number. The 1e-9 case draws and fails: two draws, no capture.
        const bool draws = c.wellOwner != -1 && c.chance > 0.0f && c.frigate && !c.temporary && !c.cargo && c.enemy;
        expected.GetRandomFloat();
        if (draws) expected.GetRandomFloat();
        // Again a copy, so that this check does not move the game's own stream.
        RandomStream live = g_Core->GetRandomStream(0);
        EXPECT_EQ(live.GetRandomFloat(), expected.GetRandomFloat()) << "draws made";
        EXPECT_EQ(ship->playerOwnerIndex, c.taken ? 1 : 0);
        // A charging ship keeps only the order it is jumping for.
        EXPECT_EQ(ship->orders.GetSegments().Size(), c.taken ? 1 : 2) << "a taken frigate's orders are cancelled";
        ship->orders.GetSegments().Clear();
        // Ends the charge by hand, so the next case starts without a jump in progress.
        ship->IHyperspace::m_state = HyperspaceState::None;
        ship->ClearMoveSegments();
        if (c.taken) {
            // The test's frigate was never listed with player 0; player 1 now lists it.
            EXPECT_EQ(reports.CountAsserts(u"i != End()"), 1);
            reports.Clear();
            EXPECT_TRUE(Player(1).GetEntities().ownedFrigates.Contains(ship.get()));
            // The fixture's teardown does not empty the frigate lists, so the pointer has to go
            // here, before the ship is destroyed.
            Player(1).GetEntities().ownedFrigates.Clear();
        }
    }
    knowledge.enemies = {{0, 1}};
    race.values.clear();
}

TEST_F(JumpBookkeepingTest, LeavingAWellWithAtMostOneEnemyKnownThereGivesItsOwnerTheResearchBuffs) {
    constexpr int kList = ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies -
                          PlayerResearch::kFirstBuffBoolModifierType;
    // With 1 known enemy the leaving ship is the last one and the well is clear; with 2 another
    // stays behind and no buff is due.
    for (int enemiesKnown : {1, 2}) {
        SCOPED_TRACE(enemiesKnown);
        if (ship) TearDown(), SetUp();
        Build(false);
        a->playerOwnerIndex = 1;
        // Asking for the buffs once creates the part, which the clean-up below uses directly.
        a->Buffs();
        PlayerResearch::Modifiers& modifiers = Player(1).GetResearch().GetModifiers(false);
        // Unlike the after-jump buffs, this test sets the modifier itself as well as its list of
        // buffs.
        modifiers.boolModifiers[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies] = true;
        modifiers.buffsToApply[kList].Add(EntityDefName(u"BuffNew1"));
        // The owner's own knowledge of A is what counts, so the number is set in player 1's record
        // and not by placing ships.
        PlayerOrbitBodyInfo* info = a->orbitBody->GetPlayerOrbitBodyInfo(player1);
        ASSERT_NE(info, nullptr);
        info->lastDetectedFleetInfoOfEnemyEntities.unitCount = enemiesKnown;
        ChargeAndDepart();
        EXPECT_EQ(a->Buffs().GetAddedBuffs().Size(), enemiesKnown <= 1 ? 1 : 0);
        if (enemiesKnown <= 1 && !a->Buffs().GetAddedBuffs().IsEmpty()) {
            EXPECT_EQ((*a->Buffs().GetAddedBuffs().Begin())->GetIBuffPtr()->GetBuffDef(), &Def(u"BuffNew1"));
        }
        modifiers.boolModifiers[ResearchBoolModifierType::ApplyBuffToOwnedPlanetAfterLastEnemyShipLeavesOrDies] = false;
        modifiers.buffsToApply[kList].Clear();
        // The fixture removes only the ship's buffs; those given to the well are taken off here
        // while the well still exists.
        a->buffs->RemoveAllBuffs(true);
        game.ProcessCreated();
        game.GetGalaxy().ProcessReleasedEntities();
    }
}

class CarrierJumpTest : public JumpBookkeepingTest {
protected:
    // The carrier gets one squad with one fighter out and one docked, so a departure has something
    // to bring in. The flag chooses between a capital ship and a frigate, which follow different
    // rules for speaking.
    void BuildCarrier(bool capital) {
        voice.sounds[UnitSoundType::ONSTARTPHASEJUMP].push_back(SoundID(u"JumpLine"));
        MotionParts parts = capital ? ShipParts() : FrigateParts();
        auto made = std::make_unique<VoicedCarrier>(1, parts, &voice);
        // Kept as a plain pointer before ownership moves to ship, because the squad and voice
        // parts cannot be reached through that type.
        carrier = made.get();
        BuildWith(false, std::move(made));
        for (MotionTestEntity* e : {&squad, &fighterOut, &fighterIn}) e->SetGalaxy(&game.GetGalaxy());
        squad.playerOwnerIndex = 0;
        squad.ISquad::fighters.PushBack(&fighterOut);
        squad.ISquad::fighters.PushBack(&fighterIn);
        fighterOut.IFighter::isDocked = false;
        carrier->ISquadOwner::squads.PushBack(&squad);
    }
    // Squad and fighters are members and outlive the carrier, so the links between them are cut
    // first. The carrier pointer is cleared before the base class destroys the ship it points to.
    void TearDown() override {
        // The voice's line is no sound the test loaded: its lookup reports so each time.
        std::vector<std::u16string> errors = reports.Errors();
        for (const auto& e : errors) EXPECT_EQ(e, u"Sound not found: JumpLine");
        // Only the sound errors checked above are dropped. With an assert among the reports all
        // are kept, so an unexpected one is not hidden.
        if (reports.Asserts().empty()) reports.Clear();
        if (carrier != nullptr) carrier->ISquadOwner::squads.Clear();
        squad.ISquad::fighters.Clear();
        squad.orders.GetSegments().Clear();
        carrier = nullptr;
        JumpBookkeepingTest::TearDown();
    }
    static MotionParts SquadParts() {
        MotionParts parts;
        parts.squad = parts.order = parts.playerOwned = true;
        return parts;
    }
    static MotionParts FighterParts() {
        MotionParts parts;
        parts.fighter = true;
        return parts;
    }
    // Puts the order straight into the squad's list, so the squad looks docked for the jump
    // without a real docking.
    void QueueAutoDock() {
        IOrder::OrderSegment autoDock;
        autoDock.m_owner = &squad;
        autoDock.m_order = OrderType::AUTODOCK;
        squad.orders.GetSegments().PushBack(autoDock);
    }
    // An empty list gives NONE, so the tests can compare order types without checking for null.
    int FirstSquadOrder() const {
        const IOrder::OrderSegment* first = squad.orders.GetFirstOrderSegment();
        return first != nullptr ? first->m_order : OrderType::NONE;
    }

    IUnitSoundDefinition voice;
    VoicedCarrier* carrier = nullptr;
    MotionTestEntity squad{20, SquadParts()};
    MotionTestEntity fighterOut{21, FighterParts()};
    MotionTestEntity fighterIn{22, FighterParts()};
};

TEST_F(CarrierJumpTest, TheCarriersFightersDockAtDepartureAndItsAutoDockedSquadsLaunchAtArrival) {
    BuildCarrier(true);
    QueueAutoDock();
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    ship->randomJumpTimeOffset = 0.0f;
    // A single step is 0.1 s of a 1 s charge, so the ship is still charging and its fighters must
    // not have been called in.
    ship->IHyperspace::Update(kDt);
    EXPECT_FALSE(fighterOut.IFighter::isDocked) << "still out while charging";
    for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
    ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    EXPECT_TRUE(fighterOut.IFighter::isDocked);
    EXPECT_TRUE(fighterIn.IFighter::isDocked);
    EXPECT_EQ(FirstSquadOrder(), OrderType::AUTODOCK) << "nothing launches in hyperspace";
    Arrive();
    // The launch order has to come before the auto-dock order or replace it; only the front of the
    // list is checked.
    EXPECT_EQ(FirstSquadOrder(), OrderType::LAUNCH);
}

TEST_F(CarrierJumpTest, SquadsStayDockedWhenTheCarriersOrdersLeadOnOrItIsNoEnabledCarrier) {
    BuildCarrier(true);
    // The carrier's last targeted order aims at A: it will jump on from B.
    IOrder::OrderSegment onward;
    onward.m_owner = ship.get();
    onward.m_order = OrderType::MOVETOLERANCE;
    onward.m_target = a.get();
    // The jump ends at B while this order aims at A, so launching at B would only mean docking
    // again at once.
    ship->orders.GetSegments().PushBack(onward);
    QueueAutoDock();
    ChargeAndDepart();
    Arrive();
    EXPECT_EQ(FirstSquadOrder(), OrderType::AUTODOCK);
    // Back at A with a carrier that keeps no squads: nothing docks, nothing launches.
    ship->orders.GetSegments().Clear();
    carrier->carriesSquads = false;
    fighterOut.IFighter::isDocked = false;
    // The wells trade places, so the ship at 1000 is near B and again has 100000 to cover, now
    // towards A.
    b->PlaceAt(Vector3());
    ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    a->PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
    ship->AddHyperspaceSegment(a.get(), b.get(), false, true);
    ship->randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
    ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    EXPECT_FALSE(fighterOut.IFighter::isDocked);
    // Stopped in mid-jump, since only the departure matters for a carrier without squads.
    ship->IHyperspace::m_state = HyperspaceState::None;
    ship->ClearMoveSegments();
}

TEST_F(CarrierJumpTest, TheUnitSpeaksAsItStartsAJumpAndTheSelectionFollowsTheJump) {
    RecordingFocusTarget selection;
    // A game of its own besides the fixture's, made so that an event system exists to throttle the
    // departure event.
    Game running;
    running.CreateGame();
    ASSERT_EQ(GetCreatedGameEventSystem(), running.gameEventSystem);
    GameEventSystem& events = *running.gameEventSystem;
    const int departed = FindGameEventId(u"PlayerFleetDeparted");
    ASSERT_EQ(departed, 74);
    // Long enough that two departures at the same game tick fall within one throttle period.
    events.definitions[departed].entityThrottleTime = 1000.0f;

    // A capital ship of the local player always speaks; it is not selected, so the
    // selection hears of nothing.
    BuildCarrier(true);
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Charging);
    EXPECT_EQ(carrier->IUnitSound::lastType, UnitSoundType::ONSTARTPHASEJUMP);
    EXPECT_TRUE(selection.refreshed.empty());
    ship->IHyperspace::m_state = HyperspaceState::None;
    ship->ClearMoveSegments();

    // A frigate speaks only while selected, and not again while the departure is held back
    // at its well; the charge start refreshes the selection.
    TearDown();
    SetUp();
    BuildCarrier(false);
    a->parts.gameEvent = true;
    game.SetGameTick(200000);  // well past the throttle time after the game's start
    // Marks that nothing has been said, so a line spoken later shows as a changed type.
    carrier->IUnitSound::lastType = -1;
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    EXPECT_EQ(carrier->IUnitSound::lastType, -1) << "not selected";
    ship->IHyperspace::m_state = HyperspaceState::None;
    ship->ClearMoveSegments();
    // Selection is kept in two places, the ship's own flag and the selection's list, and the test
    // sets both.
    carrier->m_IsSelected = true;
    selection.AddEntity(ship.get());
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    EXPECT_EQ(carrier->IUnitSound::lastType, UnitSoundType::ONSTARTPHASEJUMP);
    // Exactly one refresh so far: the charges of the capital ship and of the unselected frigate
    // caused none.
    ASSERT_EQ(selection.refreshed.size(), 1u);
    EXPECT_TRUE(events.IsThrottledAt(departed, ship.get())) << "the throttle is stamped at well A";
    ship->IHyperspace::m_state = HyperspaceState::None;
    ship->ClearMoveSegments();
    // Without this reset the line from the previous charge would look like a new one.
    carrier->IUnitSound::lastType = -1;
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    EXPECT_EQ(carrier->IUnitSound::lastType, -1) << "held back by the throttle";
    // Charge cancellations refresh the selection too: the mover's, and "Hyperspace Disabled".
    size_t refreshes = selection.refreshed.size();
    ship->IMove::OnEntityRemoved(b.get());  // the jump's target goes: the mover cancels the jump
    EXPECT_EQ(ship->IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(selection.refreshed.size(), refreshes + 1);
    ship->ClearMoveSegments();
    // B was only announced as removed and still exists, so it can serve as the target again.
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
    // The toggle is shared by the whole program, so it is switched off again after the single
    // update that has to notice it.
    GetHyperspaceDisabledToggle().value = true;
    refreshes = selection.refreshed.size();
    ship->IHyperspace::Update(kDt);
    GetHyperspaceDisabledToggle().value = false;
    EXPECT_EQ(ship->IHyperspace::m_state, HyperspaceState::None);
    EXPECT_EQ(selection.refreshed.size(), refreshes + 1);
    ship->ClearMoveSegments();
    ship->AddHyperspaceSegment(b.get(), a.get(), false, true);

    // The local player does not detect the departed ship: it leaves the selection; the
    // arrival refreshes it again.
    ship->randomJumpTimeOffset = 0.0f;
    for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
    ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    // The ship drops out of the selection here, yet its arrival below must still cause a refresh.
    EXPECT_TRUE(selection.selected.empty());
    refreshes = selection.refreshed.size();
    Arrive();
    EXPECT_EQ(selection.refreshed.size(), refreshes + 1);

    // A detected ship stays selected.
    selection.AddEntity(ship.get());
    // Tells the fake that player 0 detects the ship, the one condition that differs from the
    // departure above.
    knowledge.detected.insert({ship.get(), 0});
    ship->EnterHyperspace(HyperspaceState::Hyperspace, a->Position(), a.get());
    EXPECT_EQ(selection.selected.size(), 1u);
    ship->ExitHyperspace(HyperspaceState::Hyperspace, a.get());
    knowledge.detected.clear();
    running.ReleaseGame(false);
}

// A frigate that an enemy planet takes as it starts to charge moves between the players'
// statistics: its old player counts it lost, the planet's owner counts it gained.
TEST_F(JumpBookkeepingTest, ATakenFrigateIsLostToItsPlayerAndGainedByThePlanetsOwner) {
    constexpr int kChance = ResearchFloatModifierType::ChanceToConvertFrigatesHyperspacingFromPlanet;
    using CT = PlayerEntityCountType;
    struct Case {
        const char* name;
        float chance;
        bool taken;
    };
    for (const Case& c : {Case{"a sure chance", 1.0f, true}, Case{"no chance", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        if (ship) TearDown(), SetUp();
        BuildWith(false, std::make_unique<MotionTestEntity>(1, FrigateParts()));
        a->playerOwnerIndex = 1;
        race.values.clear();
        race.values[{1, kChance}] = c.chance;
        knowledge.enemies = {{0, 1}, {1, 0}};
        // The frigate is listed with player 0, as a frigate made for it would be.
        Player(0).GetEntities().ownedFrigates.PushBack(ship.get());
        // References to the live counters, so reading them after the charge shows the new values.
        // The counts from before are copied into integers and compared as differences.
        const auto& lost = Player(0).GetStats().playerEntityCounts.counts;
        const auto& gained = Player(1).GetStats().playerEntityCounts.counts;
        const int lostBefore = lost[PlayerEntityCounts::kLost][CT::AllFrigates];
        const int gainedBefore = gained[PlayerEntityCounts::kCreated][CT::AllFrigates];
        const int killedBefore = gained[PlayerEntityCounts::kKilled][CT::AllFrigates];
        ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
        EXPECT_EQ(ship->playerOwnerIndex, c.taken ? 1 : 0);
        EXPECT_EQ(lost[PlayerEntityCounts::kLost][CT::AllFrigates] - lostBefore, c.taken ? 1 : 0);
        EXPECT_EQ(gained[PlayerEntityCounts::kCreated][CT::AllFrigates] - gainedBefore, c.taken ? 1 : 0);
        EXPECT_EQ(gained[PlayerEntityCounts::kKilled][CT::AllFrigates] - killedBefore, 0) << "a capture is no kill";
        ship->orders.GetSegments().Clear();
        ship->IHyperspace::m_state = HyperspaceState::None;
        ship->ClearMoveSegments();
        // Depending on the case the frigate is listed with either player, so both lists are
        // emptied before the ship goes.
        for (int p = 0; p < 2; ++p) Player(p).GetEntities().ownedFrigates.Clear();
    }
    knowledge.enemies = {{0, 1}};
    race.values.clear();
}

}  // namespace
}  // namespace Zorv::Testing
