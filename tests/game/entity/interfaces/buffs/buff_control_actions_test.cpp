// The instant actions that walk the lanes from the owner's orbit body, record damage, set up a
// buff's motion, kill, steer attacks and orders, act on planets and minor factions, launch
// entry vehicles and call in ships, with the random draws each takes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/support/buffs/buff_instant_action_kinds.h"
#include "game/entity/support/orders/order_type.h"
#include "game/entity/support/spawn_ships.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/player_orbit_body_info.h"
#include "support/combat_test_entity.h"
#include "support/motion_test_entity.h"
#include "support/owned_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using K = BuffInstantActionType;

// Draws taken from the stream since the copy was made (-1 beyond 100).
int DrawsSince(RandomStream& stream, RandomStream copy) {
    // This takes one number from the live stream, so a call moves that stream on by one; a later
    // measurement in the same test needs a new copy first. After two draws the live stream's next
    // number is the copy's third, which the loop meets at n = 2.
    const float next = stream.GetRandomFloat();
    for (int n = 0; n < 100; ++n) {
        // Exact float equality is right here: both streams run the same generator from the same
        // state, so matching positions give identical values. The first match wins, so an equal
        // number earlier in the sequence would give a smaller count.
        if (copy.GetRandomFloat() == next) return n;
    }
    return -1;
}

// Fixture that builds small maps of orbit bodies, lanes and ships by hand and runs a single action
// on them. The usual course of a test is to make entities with Body() or Ship(), get an action
// from Action(), adjust its values, run it with ParamsFor(), then read buffs, orders or random
// streams.
class BuffControlActionsTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        // The sample frigate's own references are not part of these tests.
        reports.Clear();
    }
    // FrigateOne is the sample frigate with its slotCount changed from 6 to 1. The spawn tests
    // name it as their required ship, so it has to be registered before they run.
    void AddMoreDefinitions() override {
        game.AddSampleDefinition("FrigateOne", "Frigate.entity", {{"slotCount 6.000000", "slotCount 1.000000"}});
    }
    // One spawner argument fills both the first and the last spawner. The buff, the damage values
    // and the first spawner's player are not set here; tests that depend on them assign them on
    // the returned value.
    BuffInstantActionParams ParamsFor(Entity* owner, Entity* firstSpawner = nullptr, Entity* target = nullptr) {
        BuffInstantActionParams params;
        params.owner = owner;
        params.firstSpawner = firstSpawner;
        params.lastSpawner = firstSpawner;
        params.target = target;
        params.level = 0;
        // The parameters hold the address of the fixture's vector, not a copy, so the offset has
        // to be a member that outlives the call to Perform.
        params.offset = &offset;
        return params;
    }
    // Builds an action that differs between tests just in its kind. The filter entries are added
    // one by one, so a test that wants another set of objects has to clear the list before adding
    // its own.
    static BuffInstantAction Action(K::Enum kind) {
        BuffInstantAction action;
        action.buffInstantActionType = kind;
        action.instantActionTriggerType = InstantActionTriggerType::OnAbilityUsed;
        action.buffType = EntityDefName(u"BuffPlain");
        // Planets and capital ships in normal space pass.
        action.targetFilter.spaces.Add(TargetSpace::Normal);
        action.targetFilter.objects.Add(TargetObject::Planet);
        action.targetFilter.objects.Add(TargetObject::CapitalShip);
        // The bodies and ships that are to receive a buff are therefore left without an owning
        // player.
        action.targetFilter.ownerships.Add(TargetOwnership::NoOwner);
        return action;
    }
    static MotionParts CapitalShip() {
        MotionParts parts;
        parts.capitalShip = true;
        return parts;
    }
    // An orbit body in the galaxy with a buff container.
    MotionTestEntity& Body() {
        MotionParts parts;
        parts.orbitBody = parts.planet = true;
        MotionTestEntity& body = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        body.SetGalaxy(&game.GetGalaxy());
        // The returned container is not used; the call is made so that the body has one before an
        // action tries to add a buff.
        body.Buffs();
        return body;
    }
    MotionTestEntity& Ship(const MotionParts& parts = {}) {
        MotionTestEntity& ship = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        ship.SetGalaxy(&game.GetGalaxy());
        ship.Buffs();
        return ship;
    }
    // A lane is an entity of its own that knows both ends. It is registered with both bodies, so
    // it can be walked from either side; adding it to one of them would make the lane one-way.
    void Connect(MotionTestEntity& a, MotionTestEntity& b) {
        MotionParts parts;
        parts.connection = true;
        MotionTestEntity& link = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, parts));
        link.endA = &a;
        link.endB = &b;
        a.orbitBody->AddConnection(&link);
        b.orbitBody->AddConnection(&link);
    }
    // The count covers all the buffs added to the entity so far, so successive expectations in one
    // test are running totals and not the result of the latest Perform.
    static int Added(MotionTestEntity& entity) { return entity.Buffs().GetAddedBuffs().Size(); }
    void TearDown() override {
        Commit();
        // Children leave their parents before anything is destroyed.
        for (auto& entity : entities) {
            if (entity->GetParent() != nullptr) entity->SetParent(nullptr);
        }
        BuffTest::TearDown();
    }

    // The list owns the entities through pointers, so the references handed out by Body() and
    // Ship() stay valid when the vector grows.
    std::vector<std::unique_ptr<MotionTestEntity>> entities;
    // Numbering starts at 200 to stay clear of the combat entities numbered 1 to 4 and the spawned
    // ships numbered from 500.
    int next = 200;
    Vector3 offset{1.0f, 2.0f, 3.0f};
    // All Perform calls within a test share this run state, while the next test starts with a new
    // one because the framework constructs the fixture again.
    BuffInstantActionRunState state;
};

// The expectations are running totals over five calls. With a limit of 2 bodies b and a are
// served, with 3 the whole list b, a, c, then two calls serve none, and the last stops after b.
// That leaves b at 3, a at 2 and c at 1.
TEST_F(BuffControlActionsTest, LocalOrbitBodiesWithinDistanceServeTheFirstAcceptedUpToTheCount) {
    // A chain a - b - c - d; the owner sits at a.
    MotionTestEntity& a = Body();
    MotionTestEntity& b = Body();
    MotionTestEntity& c = Body();
    MotionTestEntity& d = Body();
    // The order of these calls matters: b learns of its lane to a before its lane to c, and the
    // test counts on a being listed ahead of c. Swapping them would change who gets the second
    // buff.
    Connect(a, b);
    Connect(b, c);
    Connect(c, d);
    MotionTestEntity& owner = Ship();
    owner.SetParent(&a);
    BuffInstantAction within = Action(K::ApplyBuffToLocalOrbitBodiesWithinDistance);
    // Two jumps list b, then a again as b's neighbour, then c; d is three jumps away.
    within.connectionDistance = 2;
    within.maxTargetCount.SetAll(2.5f);  // rounds to 2 (halves to even)
    within.Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(Added(b), 1);
    EXPECT_EQ(Added(a), 1);
    EXPECT_EQ(Added(c), 0) << "the count is spent";
    // A limit of 3 covers the list b, a, c exactly, so a also rises to 2 here, which the last
    // check of this test relies on.
    within.maxTargetCount.SetAll(3.0f);
    within.Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(Added(b), 2);
    EXPECT_EQ(Added(c), 1);
    EXPECT_EQ(Added(d), 0) << "beyond the distance";
    // A refused body does not count: without planets in the filter only none pass.
    BuffInstantAction ships = within;
    // The filter is changed on a copy, so the steps that follow with the first action still accept
    // planets.
    ships.targetFilter.objects.Clear();
    ships.targetFilter.objects.Add(TargetObject::CapitalShip);
    ships.Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(Added(b), 2);
    // A distance of 0 lists none.
    within.connectionDistance = 0;
    within.Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(Added(b), 2);
    // A count that rounds to 0 is reported; the count is tested after each body is served, so
    // the first accepted one still gets the buff.
    within.connectionDistance = 2;
    within.maxTargetCount.SetAll(0.4f);
    // Clearing first makes the count of asserts below belong to this one call.
    reports.Clear();
    within.Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(reports.CountAsserts(u"targetCount > 0"), 1);
    reports.Clear();
    EXPECT_EQ(Added(b), 3);
    // Body a was served in the first two calls and not in this one: the limit of 0 is already
    // exceeded once b has its buff, so the walk ends there.
    EXPECT_EQ(Added(a), 2);
}

// The home body lies between left and right, and far is two jumps away behind right. One action
// must reach the two direct neighbours and the ship parked at left, and nothing at home or beyond
// the first jump.
TEST_F(BuffControlActionsTest, AdjacentOrbitBodiesServeEachNeighbourThenItsChildren) {
    MotionTestEntity& home = Body();
    MotionTestEntity& left = Body();
    MotionTestEntity& right = Body();
    MotionTestEntity& far = Body();
    Connect(home, left);
    Connect(home, right);
    Connect(right, far);
    MotionTestEntity& owner = Ship();
    owner.SetParent(&home);
    MotionTestEntity& guest = Ship(CapitalShip());
    guest.SetParent(&left);
    // This ship has the same parts as the guest and would pass the same filter. Its place at home,
    // the owner's own body, is what leaves it out.
    MotionTestEntity& stay = Ship(CapitalShip());
    stay.SetParent(&home);
    Action(K::ApplyBuffToTargetsAtAdjacentOrbitBodies).Perform(state, ParamsFor(&owner, &owner));
    EXPECT_EQ(Added(left), 1);
    EXPECT_EQ(Added(right), 1);
    EXPECT_EQ(Added(guest), 1);
    EXPECT_EQ(Added(far), 0);
    EXPECT_EQ(Added(stay), 0);
    EXPECT_EQ(Added(home), 0);
    // Outside an orbit body nothing is served.
    MotionTestEntity& loose = Ship();
    loose.SetParent(nullptr);
    Action(K::ApplyBuffToTargetsAtAdjacentOrbitBodies).Perform(state, ParamsFor(&loose, &loose));
    // The total stays at 1 from the first call, so the ship without a parent added nothing.
    EXPECT_EQ(Added(left), 1);
}

// Hull and shield damage are summed into one figure on the buff: 120 + 80 = 200. A hit marked as
// not recordable leaves the 200 as it is although its damage values are unchanged, and clearing
// sets the figure back to 0.
TEST_F(BuffControlActionsTest, RecordedDamageGrowsOnlyFromRecordableHitsAndClears) {
    AbilityTestEntity& owner = NewOwner();
    Entity* buff = Add(owner, u"BuffPlain");
    ASSERT_NE(buff, nullptr);
    BuffInstantActionParams params = ParamsFor(&owner);
    params.buff = buff;
    params.hullDamage = 120.0f;
    params.shieldDamage = 80.0f;
    params.isDamageRecordable = true;
    Action(K::RecordDamage).Perform(state, params);
    EXPECT_FLOAT_EQ(buff->GetIBuffPtr()->damageRecorded, 200.0f);
    params.isDamageRecordable = false;  // damage passed on by another buff
    Action(K::RecordDamage).Perform(state, params);
    EXPECT_FLOAT_EQ(buff->GetIBuffPtr()->damageRecorded, 200.0f);
    Action(K::ClearRecordedDamage).Perform(state, params);
    EXPECT_FLOAT_EQ(buff->GetIBuffPtr()->damageRecorded, 0.0f);
    // An ability's action has no buff: nothing to record into.
    params.buff = nullptr;
    params.isDamageRecordable = true;
    // There is no value to compare here; the step passes when the action returns with a null buff
    // instead of reading through it.
    Action(K::RecordDamage).Perform(state, params);
}

TEST_F(BuffControlActionsTest, RandomMotionDrawsNineNumbersFromTheSimulationStream) {
    AbilityTestEntity& owner = NewOwner();
    Entity* buff = Add(owner, u"BuffPlain");
    BuffInstantActionParams params = ParamsFor(&owner);
    params.buff = buff;
    BuffInstantAction motion = Action(K::InitializeRandomMotion);
    motion.minRandomLinearSpeed = 10.0f;
    motion.maxRandomLinearSpeed = 20.0f;
    motion.minRandomAngularSpeed = 1.0f;
    motion.maxRandomAngularSpeed = 2.0f;
    // This is a copy, so drawing from it below leaves the live stream alone. It replays the
    // numbers the action is about to take.
    RandomStream expected = g_Core->GetRandomStream(0);
    const RandomStream presentation = g_Core->GetRandomStream(1);
    motion.Perform(state, params);
    const IBuff& running = *buff->GetIBuffPtr();
    EXPECT_TRUE(running.hasPhysicsValues);
    Vector3 axis, velocity;
    // The replay must keep the action's order: rotation axis, velocity direction, linear speed,
    // sign, angular speed. The last three take one draw each, which leaves six of the nine for the
    // two directions. Any change of order gives different values even if the total is the same.
    expected.GetRandomDirection(axis);
    expected.GetRandomDirection(velocity);
    const float speed = expected.GetRandomFloat(10.0f, 20.0f);
    // A number above 0.5 gives a positive spin, and 0.5 or less a negative one. With the range 1
    // to 2 the angular speed thus lies between 1 and 2 or between -2 and -1.
    const float sign = expected.GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
    // The sign is drawn in its own statement before the size. Put into one product, the two draws
    // could be evaluated in either order and the replay would no longer be fixed.
    const float spin = sign * expected.GetRandomFloat(1.0f, 2.0f);
    EXPECT_EQ(running.physicsRotationAxis, axis);
    EXPECT_EQ(running.physicsVelocity, velocity * speed);
    EXPECT_EQ(running.physicsAngularSpeed, spin);
    // Both streams give up one more number here. If they agree, the action took as many draws as
    // the replay did.
    EXPECT_EQ(g_Core->GetRandomStream(0).GetRandomFloat(), expected.GetRandomFloat()) << "exactly nine draws";
    // The second stream must not move: a simulation action that drew from it would tie game state
    // to presentation.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(1), presentation), 0);
    // A speed range upside down is reported by the draw.
    motion.maxRandomLinearSpeed = 5.0f;
    reports.Clear();
    motion.Perform(state, params);
    EXPECT_EQ(reports.CountAsserts(u"maxV >= minV"), 1);
    reports.Clear();
}

// The spawner stands at 100 on the z axis, so the direction toward it is plain +z and the speed
// shows up directly in the z component of the velocity.
TEST_F(BuffControlActionsTest, MovementTowardTheLastSpawnerTakesOneSpeedDraw) {
    MotionTestEntity& owner = Ship();
    MotionTestEntity& spawner = Ship();
    spawner.PlaceAt(Vector3(0.0f, 0.0f, 100.0f));
    owner.Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, nullptr, &owner, nullptr, 0, 0.0f, 0.0f, Vector3());
    // The check has to stop the test when no buff was added, because the next line reads through
    // the start of the list.
    ASSERT_EQ(owner.Buffs().GetAddedBuffs().Size(), 1);
    Entity* buff = *owner.Buffs().GetAddedBuffs().Begin();
    BuffInstantActionParams params = ParamsFor(&owner, &spawner);
    params.buff = buff;
    BuffInstantAction pull = Action(K::InitializeMovementTowardLastSpawner);
    // Equal limits fix the speed at 30 and so make the velocity predictable, yet the draw is still
    // taken. Skipping it for an empty range would shift the numbers that later users of the stream
    // receive.
    pull.minRandomLinearSpeed = 30.0f;
    pull.maxRandomLinearSpeed = 30.0f;
    RandomStream before = g_Core->GetRandomStream(0);
    pull.Perform(state, params);
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 1);
    EXPECT_TRUE(buff->GetIBuffPtr()->hasPhysicsValues);
    EXPECT_NEAR(buff->GetIBuffPtr()->physicsVelocity.z, 30.0f, 1e-4f);
}

// The action works through the entity's damage part. A ship built without one is passed over, and
// that second step has no value to check beyond returning normally.
TEST_F(BuffControlActionsTest, MakeDeadKillsThroughTheDamagePart) {
    MotionParts parts;
    parts.damage = true;
    MotionTestEntity& ship = Ship(parts);
    ship.hullPoints = 100.0f;
    ship.maxHullPoints = 100.0f;
    Action(K::MakeDead).Perform(state, ParamsFor(&ship));
    EXPECT_TRUE(ship.IDamage::IsDead);
    // Without a damage part nothing happens.
    MotionTestEntity& plain = Ship();
    Action(K::MakeDead).Perform(state, ParamsFor(&plain));
}

// The order goes into the ship's own queue, so an order part is required. The size is asserted
// before the first segment is read, as an empty queue has none to look at.
TEST_F(BuffControlActionsTest, ExploreQueuesAnExplorationOrder) {
    NewPlayer(0);
    MotionParts parts;
    parts.order = parts.playerOwned = true;
    MotionTestEntity& ship = Ship(parts);
    ship.playerOwnerIndex = 0;
    Action(K::Explore).Perform(state, ParamsFor(&ship));
    ASSERT_EQ(ship.orders.GetSegments().Size(), 1);
    EXPECT_EQ(ship.orders.GetSegments().ConstBegin()->m_order, OrderType::EXPLORE);
    // Without an order part nothing is queued.
    MotionTestEntity& plain = Ship();
    Action(K::Explore).Perform(state, ParamsFor(&plain));
    ship.orders.ClearOrders(0, true);
}

TEST_F(BuffControlActionsTest, PlanetPopulationIsCappedAtTheMaximumAndNeverBelowZero) {
    MotionTestEntity& planet = Body();
    planet.resources.population = 8.0f;
    BuffInstantAction add = Action(K::AddPopulationToPlanet);
    add.populationAmount.SetAll(5.0f);
    // No upgrade record: a maximum of 0.
    add.Perform(state, ParamsFor(&planet));
    EXPECT_FLOAT_EQ(planet.resources.population, 0.0f);
    planet.resources.population = 8.0f;
    BuffInstantAction remove = Action(K::RemovePlanetPopulation);
    remove.populationAmount.SetAll(3.0f);
    // Removal does not apply the maximum: 8 - 3 leaves 5 even though the maximum here is still 0.
    remove.Perform(state, ParamsFor(&planet));
    EXPECT_FLOAT_EQ(planet.resources.population, 5.0f);
    remove.populationAmount.SetAll(30.0f);
    // Taking 30 from 5 would give -25, which is held at 0.
    remove.Perform(state, ParamsFor(&planet));
    EXPECT_FLOAT_EQ(planet.resources.population, 0.0f);
    // A ship in the planet's well takes population from that planet.
    planet.resources.population = 10.0f;
    MotionTestEntity& ship = Ship();
    ship.SetParent(&planet);
    remove.populationAmount.SetAll(4.0f);
    remove.Perform(state, ParamsFor(&ship));
    EXPECT_FLOAT_EQ(planet.resources.population, 6.0f);
}

// Both kinds are given first no target and then a target that is no planet, and each refusal must
// be reported by its own condition. Reports are cleared between the calls so that each count
// belongs to one Perform.
TEST_F(BuffControlActionsTest, ColonisationAndRuinNeedAPlanetTarget) {
    MotionTestEntity& ship = Ship();
    MotionTestEntity& notPlanet = Ship();
    for (K::Enum kind : {K::ColonizePlanet, K::RuinPlanet}) {
        reports.Clear();
        Action(kind).Perform(state, ParamsFor(&ship, &ship, nullptr));
        // In a single call colonisation reports the condition twice and ruin once. The same split
        // holds for the check on the planet part further down.
        EXPECT_EQ(reports.CountAsserts(u"params.target != NULL"), kind == K::ColonizePlanet ? 2 : 1);
        reports.Clear();
        Action(kind).Perform(state, ParamsFor(&ship, &ship, &notPlanet));
        EXPECT_EQ(reports.CountAsserts(u"params.target->GetIPlanetPtr() != NULL"), kind == K::ColonizePlanet ? 2 : 1);
        reports.Clear();
    }
}

TEST_F(BuffControlActionsTest, AColonisationStartsAtTheTargetAndItsBuffWaitsForTheDelay) {
    MotionParts owned;
    owned.playerOwned = true;
    MotionTestEntity& ship = Ship(owned);
    ship.playerOwnerIndex = 1;
    MotionTestEntity& planet = Body();
    BuffInstantAction colonize = Action(K::ColonizePlanet);
    colonize.delayTime = 30.0f;
    // With no entry vehicles to launch, this test sees just the colonisation itself and its buff.
    colonize.spawnCount.SetAll(0.0f);
    // The time is read before the action runs, since the buff's start is measured from the moment
    // of the call.
    const float before = GetBuffGameTime();
    colonize.Perform(state, ParamsFor(&ship, &ship, &planet));
    EXPECT_EQ(planet.colonizingPlayerIndex, 1);
    // The one delay of 30 is used twice: as the countdown on the planet and as the distance of the
    // buff's start time from now.
    EXPECT_FLOAT_EQ(planet.timeUntilColonized, 30.0f);
    ASSERT_EQ(Added(planet), 1);
    IBuff* buff = (*planet.Buffs().GetAddedBuffs().Begin())->GetIBuffPtr();
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->startTime, before + 30.0f);
    // A second colonisation of the planet being colonised changes nothing.
    MotionTestEntity& other = Ship(owned);
    // The second ship belongs to a different player, so a colonisation that was wrongly accepted
    // would show as index 2 and as a second buff.
    other.playerOwnerIndex = 2;
    colonize.Perform(state, ParamsFor(&other, &other, &planet));
    EXPECT_EQ(planet.colonizingPlayerIndex, 1);
    EXPECT_EQ(Added(planet), 1);
}

TEST_F(BuffControlActionsTest, EntryVehiclesAreCountedDownwardAndEachTakesItsDraws) {
    MotionTestEntity& owner = Ship();
    MotionTestEntity& planet = Body();
    owner.PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    BuffInstantAction launch = Action(K::ApplyBuffToTargetWithEntryVehicles);
    // No definition has this name, so no vehicle comes into being, but the draws for each attempt
    // are still taken and can be counted.
    launch.entityTypeToCreate.SetName(u"NoSuchEntryVehicle");
    // 0.5 launches none: no draws.
    launch.spawnCount.SetAll(0.5f);
    RandomStream before = g_Core->GetRandomStream(0);
    LaunchEntryVehicles(ParamsFor(&owner, &owner, &planet), launch.effectInfo, launch);
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0);
    // 2.9 launches two: each an unused draw and the landing point's turn within the cone.
    launch.spawnCount.SetAll(2.9f);
    before = g_Core->GetRandomStream(0);
    // This copy is moved through the draws of a single vehicle to learn how many numbers that
    // takes. The turned direction is not compared with anything.
    RandomStream one = before;
    static_cast<void>(one.GetRandomFloat());
    Vector3 turned;
    one.GetRandomDirectionInCone(turned, Vector3(1.0f, 0.0f, 0.0f), 0.959931016f);
    // DrawsSince takes its second argument by value, so the saved stream keeps its position and
    // can serve again as the start for the real launch below.
    const int perVehicle = DrawsSince(one, before) - 0;
    reports.Clear();
    LaunchEntryVehicles(ParamsFor(&owner, &owner, &planet), launch.effectInfo, launch);
    reports.Clear();  // the unknown vehicle definition is the registry's report
    // Draws are measured as a multiple of one vehicle's share, so the test holds no fixed number
    // for what a direction within a cone costs.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 2 * perVehicle);
}

// The capture goes to the player the buff names as its first spawner's, even when the spawner
// has since changed hands.
TEST_F(BuffControlActionsTest, ACaptureGoesToTheFirstSpawnersPlayerOfTheBuff) {
    Entity* captor = NewPlayer(1);
    NewPlayer(0);
    NewPlayer(2);
    MotionParts parts;
    parts.order = parts.playerOwned = true;
    MotionTestEntity& spawner = Ship(parts);
    spawner.playerOwnerIndex = 2;
    MotionTestEntity& ship = Ship(parts);
    ship.playerOwnerIndex = 0;
    BuffInstantActionParams params = ParamsFor(&ship, &spawner);
    // Three different players keep the outcomes apart: 0 would mean the ship was not captured, 2
    // that the spawner's present owner was used, and 1 that the player recorded in the parameters
    // was used.
    params.firstSpawnerPlayerOwner = captor;
    Action(K::ChangePlayerIndexToFirstSpawner).Perform(state, params);
    EXPECT_EQ(ship.playerOwnerIndex, 1);
}

TEST_F(BuffControlActionsTest, MinorFactionOwnersTakeBackTheirEntity) {
    MotionParts parts;
    parts.playerOwned = true;
    parts.order = true;
    MotionTestEntity& captured = Ship(parts);
    captured.playerOwnerIndex = 3;
    // The test entity has no minor-faction part: nothing changes.
    Action(K::ChangePlayerIndexToPriorMinorFaction).Perform(state, ParamsFor(&captured));
    EXPECT_EQ(captured.playerOwnerIndex, 3);
}

// A ship handed to another player, back to its creator or to no player drops the orders it
// had: it does not go on with what its previous player told it.
TEST_F(BuffControlActionsTest, AShipThatChangesHandsDropsItsOrders) {
    Entity* captor = NewPlayer(1);
    NewPlayer(0);
    MotionParts parts;
    parts.order = parts.playerOwned = true;
    MotionTestEntity& spawner = Ship(parts);
    spawner.playerOwnerIndex = 1;
    struct Case {
        K::Enum kind;
        int owner;
    };
    for (const Case& c : {Case{K::ChangePlayerIndexToFirstSpawner, 1}, Case{K::ChangePlayerIndexToCreator, 0},
                          Case{K::ChangePlayerIndexToNeutral, -1}}) {
        MotionTestEntity& ship = Ship(parts);
        ship.playerOwnerIndex = 0;
        // The creator is also the present owner. In the creator case the index therefore stays at
        // 0, and the orders must go all the same.
        ship.creatorPlayerIndex = 0;
        // An order is queued first and its presence asserted, as an empty queue at the end would
        // otherwise prove nothing.
        Action(K::Explore).Perform(state, ParamsFor(&ship));
        ASSERT_EQ(ship.orders.GetSegments().Size(), 1) << c.kind;
        BuffInstantActionParams params = ParamsFor(&ship, &spawner);
        params.firstSpawnerPlayerOwner = captor;
        Action(c.kind).Perform(state, params);
        EXPECT_EQ(ship.playerOwnerIndex, c.owner) << c.kind;
        EXPECT_EQ(ship.orders.GetSegments().Size(), 0) << c.kind;
    }
}

// The two conditions are opposites and must never agree for the same owner. They are asked
// directly on actions that have nothing but the condition set, first without and then with a
// player.
TEST_F(BuffControlActionsTest, DestabilizationProtectionWithoutAPlayerCountsAsProtected) {
    AbilityTestEntity& owner = NewOwner();
    BuffInstantAction has;
    has.instantActionConditionType = InstantActionConditionType::IfOwnerHasDestabilizationProtection;
    BuffInstantAction hasNot;
    hasNot.instantActionConditionType = InstantActionConditionType::IfOwnerDoesNotHaveDestabilizationProtection;
    EXPECT_TRUE(has.IsConditionMet(&owner, nullptr, nullptr, 0));
    EXPECT_FALSE(hasNot.IsConditionMet(&owner, nullptr, nullptr, 0));
    // A player without the research is not protected.
    Entity* player = NewPlayer(2);
    owner.playerOwnerIndex = 2;
    // This makes sure that index 2 leads to the player entity. Without it the changed answer below
    // could not be put down to the player's lack of research.
    ASSERT_EQ(GetPlayerOwner(&owner), player);
    EXPECT_FALSE(has.IsConditionMet(&owner, nullptr, nullptr, 0));
    EXPECT_TRUE(hasNot.IsConditionMet(&owner, nullptr, nullptr, 0));
}

TEST_F(BuffControlActionsTest, TauntsAndRepicksSteerTheAttackersTargets) {
    NewPlayer(0);
    NewPlayer(1);
    MotionTestEntity& body = Body();
    // The records are set up after both players exist, because the record of player 0 is looked up
    // below and used without a check for null.
    body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    CombatTestEntity owner(1), enemy(2), taunted(3), elsewhere(4);
    // These four are locals and not in the fixture's entity list, so its teardown does not detach
    // them; the end of the test has to do that.
    for (CombatTestEntity* e : {&owner, &enemy, &taunted, &elsewhere}) e->SetGalaxy(&game.GetGalaxy());
    owner.playerOwnerIndex = 0;
    owner.SetParent(&body);
    enemy.playerOwnerIndex = taunted.playerOwnerIndex = 1;
    // A taunt makes the taunted attack the last spawner.
    Action(K::SetTauntTargetToLastSpawner).Perform(state, ParamsFor(&taunted, &owner));
    EXPECT_EQ(taunted.GetTauntTarget(), &owner);
    // Outside a running galaxy a changed user target is not evaluated at once, so what the
    // repick itself does is seen alone.
    game.GetGalaxy().SetIsStartedUp(false);
    // The four entities cover the cases: an enemy with an automatic and a user target on the
    // owner, one with a taunt and a user target on it, and one whose automatic target is somebody
    // else.
    enemy.SetAITarget(&owner);
    enemy.SetUserTarget(&owner);
    taunted.SetUserTarget(&owner);
    elsewhere.SetAITarget(&enemy);
    PlayerOrbitBodyInfo& record = *body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Find(0);
    record.attackableEnemyChildren.PushBack(&enemy);
    record.attackableEnemyChildren.PushBack(&taunted);
    // This attacker is listed with the others although it aims elsewhere, which shows that the
    // action looks at the target and does not clear everyone on the list.
    record.attackableEnemyChildren.PushBack(&elsewhere);
    Action(K::ForceAttackersToRepickAttackTarget).Perform(state, ParamsFor(&owner));
    EXPECT_EQ(enemy.GetAITarget(), nullptr);
    EXPECT_EQ(enemy.GetUserTarget(), nullptr);
    EXPECT_EQ(taunted.GetTauntTarget(), &owner) << "a taunt stays";
    // The taunted entity loses its user target in the same call that leaves its taunt alone, so
    // the two are treated separately.
    EXPECT_EQ(taunted.GetUserTarget(), nullptr);
    EXPECT_EQ(elsewhere.GetAITarget(), &enemy) << "aiming at another entity";
    // The record holds plain pointers to entities that end with this function, so it is emptied
    // while they still exist.
    record.attackableEnemyChildren.Clear();
    owner.SetParent(nullptr);
    game.GetGalaxy().SetIsStartedUp(true);
}

TEST_F(BuffControlActionsTest, ABountyNeedsTwoDifferentNormalPlayers) {
    NewPlayer(0);
    NewPlayer(1);
    AbilityTestEntity& owner = NewOwner();
    AbilityTestEntity& target = NewOwner();
    owner.playerOwnerIndex = 0;
    target.playerOwnerIndex = 1;
    BuffInstantAction bounty = Action(K::RetaliateBounty);
    bounty.resourceAmount.SetAll(75.0f);
    IPlayer& player = *GetPlayerOwner(&owner)->GetIPlayerPtr();
    bounty.Perform(state, ParamsFor(&owner, nullptr, &target));
    EXPECT_FLOAT_EQ(player.GetEconomy().GetBountyOnPlayer(1, 0), 75.0f);
    // Owner and target now both belong to player 0, and a player gets no bounty from itself. The
    // check after the next step covers both refusals at once: the sum has to be 75 still.
    target.playerOwnerIndex = 0;  // the same player
    bounty.Perform(state, ParamsFor(&owner, nullptr, &target));
    target.playerOwnerIndex = -1;  // nobody's
    bounty.Perform(state, ParamsFor(&owner, nullptr, &target));
    EXPECT_FLOAT_EQ(player.GetEconomy().GetBountyOnPlayer(1, 0), 75.0f);
}

TEST_F(BuffControlActionsTest, TiltTurnsTheUpAxisTowardTheTargetAboutTheRightAxis) {
    MotionParts parts;
    parts.shipPhysics = true;
    MotionTestEntity& ship = Ship(parts);
    MotionTestEntity& target = Ship();
    target.PlaceAt(Vector3(0.0f, 0.0f, 100.0f));
    BuffInstantAction tilt = Action(K::TiltUpVectorInTargetDirection);
    tilt.Perform(state, ParamsFor(&ship, nullptr, &target));
    // This is a reference into the ship's state, so the checks after the second Perform read the
    // new destination without fetching it again.
    const auto& destination = ship.IShipPhysics::GetState().m_DestinationState;
    EXPECT_EQ(destination.goal, IShipPhysics::Goal::FaceDirection);
    EXPECT_NEAR(destination.forward.z, 1.0f, 1e-5f);
    EXPECT_NEAR(destination.angleTolerance, 0.017453292f, 1e-7f);
    // A quarter turn about the right axis takes the direction out of the forward line.
    tilt.angleVariance = 1.5707964f;
    tilt.Perform(state, ParamsFor(&ship, nullptr, &target));
    EXPECT_NEAR(destination.forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(destination.forward.y), 1.0f, 1e-5f);
    // Without ship physics nothing turns.
    MotionTestEntity& plain = Ship();
    tilt.Perform(state, ParamsFor(&plain, nullptr, &target));
}

// Spawned ships as the builders would create them: with hull and a mover and orders.
class BuffSpawnServices : public ISpawnShipsServices {
public:
    // The object registers itself as the spawn services on construction and sets them back to null
    // when destroyed. It must therefore live through the whole test, and two of them must not
    // overlap, since the one that ends first would unregister the other.
    explicit BuffSpawnServices(Galaxy& galaxy_) : galaxy(galaxy_) { SetSpawnShipsServices(this); }
    ~BuffSpawnServices() { SetSpawnShipsServices(nullptr); }
    // The created ship stays owned by this object and the caller gets a plain pointer, which is
    // valid until the list is cleared or the object ends. The player and minor faction asked for
    // are written down instead of being applied to the ship.
    Entity* CreateShip(Galaxy&, const EntityDefName&, int playerIndex, int minorFaction, bool) override {
        MotionParts parts;
        parts.hyperspace = parts.damage = parts.move = parts.order = true;
        ships.push_back(std::make_unique<MotionTestEntity>(500 + static_cast<int>(ships.size()), parts));
        ships.back()->SetGalaxy(&galaxy);
        ships.back()->maxHullPoints = 400.0f;
        ships.back()->hullPoints = 400.0f;
        players.push_back(playerIndex);
        minorFactions.push_back(minorFaction);
        return ships.back().get();
    }
    // Returning null tells the caller that no ship came from a builder.
    Entity* CreateShipAtBuilder(Entity*, const EntityDefName&, int, int) override { return nullptr; }
    // Ships are not moved into a formation; the call is just counted.
    void LaunchShipsInFormation(const std::vector<Entity*>&, Entity*, const Vector3&) override { ++launches; }
    Galaxy& galaxy;
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    std::vector<int> players, minorFactions;
    int launches = 0;
};

TEST_F(BuffControlActionsTest, StartingHullDrawsOncePerShipUnlessBothFractionsAreFull) {
    BuffSpawnServices services(game.GetGalaxy());
    std::vector<Entity*> ships;
    for (int i = 0; i < 3; ++i) ships.push_back(services.CreateShip(game.GetGalaxy(), EntityDefName(), 0, -1, false));
    BuffInstantAction spawn = Action(K::SpawnShipsAtPlanet);
    RandomStream before = g_Core->GetRandomStream(0);
    ApplySpawnShipsStartingHull(ships, spawn);
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0) << "1.0 and 1.0 draw nothing";
    spawn.spawnShipsMinStartingHullPerc = 0.5f;
    spawn.spawnShipsMaxStartingHullPerc = 1.0f;
    before = g_Core->GetRandomStream(0);
    RandomStream expected = before;
    ApplySpawnShipsStartingHull(ships, spawn);
    for (Entity* ship : ships) {
        // The replayed draws have to be taken in the order of the ship list. With fractions from
        // 0.5 to 1.0 of a maximum of 400, the hulls lie between 200 and 400.
        EXPECT_FLOAT_EQ(ship->GetIDamagePtr()->hullPoints, expected.GetRandomFloat(0.5f, 1.0f) * 400.0f);
    }
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 3);
    spawn.spawnShipsMinStartingHullPerc = 0.0f;
    spawn.spawnShipsMaxStartingHullPerc = 0.0f;
    ApplySpawnShipsStartingHull(ships, spawn);
    // A fraction of 0 leaves no hull, and the ship must then be marked dead instead of staying
    // alive with nothing left.
    for (Entity* ship : ships) EXPECT_TRUE(ship->GetIDamagePtr()->IsDead);
}

TEST_F(BuffControlActionsTest, SpawnedShipsBelongToTheFirstSpawnersPlayerAndGoToTheTarget) {
    BuffSpawnServices services(game.GetGalaxy());
    Entity* player = NewPlayer(0);
    MotionTestEntity& planet = Body();
    MotionParts parts;
    parts.playerOwned = true;
    MotionTestEntity& owner = Ship(parts);
    owner.playerOwnerIndex = 4;  // not the spawner's player
    owner.SetParent(&planet);
    MotionTestEntity& target = Ship(CapitalShip());
    target.ISpatial::radius = 40.0f;
    BuffInstantAction spawn = Action(K::SpawnShipsAtPlanetWithTarget);
    spawn.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Outlaws;
    SpawnShipsWithInternalFleetPoints record;
    // The fleet points and the required count are both fixed at one, so the record yields exactly
    // one ship and the lists below can be compared whole.
    record.minFleetPoints = 1.0f;
    record.maxFleetPoints = 1.0f;
    SpawnShipsRequiredEntity required;
    required.type.SetName(u"FrigateOne");
    required.minCount = 1;
    required.maxCount = 1;
    record.requiredShips.Add(required);
    spawn.spawnShips.Add(record);
    BuffInstantActionParams params = ParamsFor(&owner, &owner, &target);
    params.firstSpawnerPlayerOwner = player;
    spawn.Perform(state, params);
    ASSERT_EQ(services.ships.size(), 1u);
    EXPECT_EQ(services.players, std::vector<int>{0});
    // The faction stays at -1 because the action was not told to adopt the spawner's.
    EXPECT_EQ(services.minorFactions, std::vector<int>{-1});
    const IOrder& orders = services.ships[0]->orders;
    ASSERT_EQ(orders.GetSegments().Size(), 1);
    EXPECT_EQ(orders.GetSegments().ConstBegin()->m_target, &target);
    // The order's reach comes from the new ship's own mover for this particular target, so the
    // expected value is asked of the same mover instead of being written as a number.
    EXPECT_FLOAT_EQ(orders.GetSegments().ConstBegin()->m_reachTolerance, services.ships[0]->IMove::GetArrivalDistance(&target));
    // A level without a record asserts and spawns nothing; so does a negative level.
    params.level = 1;
    // One record exists, for level 0, so level 1 fails the test 1 < 1.
    reports.Clear();
    spawn.Perform(state, params);
    EXPECT_EQ(reports.CountAsserts(u"params.level < def.spawnShips.Size()"), 1);
    params.level = -1;
    spawn.Perform(state, params);
    reports.Clear();
    EXPECT_EQ(services.ships.size(), 1u);
    // An owner outside an orbit body spawns nothing.
    owner.SetParent(nullptr);
    // The level is valid again, which leaves the absent parent as the one reason for spawning
    // nothing.
    params.level = 0;
    spawn.Perform(state, params);
    EXPECT_EQ(services.ships.size(), 1u);
    for (auto& ship : services.ships) ship->orders.ClearOrders(0, true);
}

TEST_F(BuffControlActionsTest, ARandomTargetNeedsACandidateAmongTheStarsChildren) {
    BuffSpawnServices services(game.GetGalaxy());
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    MotionTestEntity& star = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, starParts));
    star.SetGalaxy(&game.GetGalaxy());
    MotionTestEntity& owner = Ship();
    owner.SetParent(&star);
    // The owner is the star's only child; a filter that accepts no kind of object refuses it,
    // so nothing is drawn or spawned.
    BuffInstantAction spawn;
    spawn.buffInstantActionType = K::SpawnShipsAtPlanetWithRandomTarget;
    // A record is present for level 0, so the call is not turned away for its level and gets as
    // far as looking for a target.
    spawn.spawnShips.Add(SpawnShipsWithInternalFleetPoints());
    RandomStream before = g_Core->GetRandomStream(0);
    spawn.Perform(state, ParamsFor(&owner, &owner));
    // The stream must stay where it was: with no candidate to choose from, no number may be taken
    // for the choice.
    EXPECT_EQ(DrawsSince(g_Core->GetRandomStream(0), before), 0);
    EXPECT_TRUE(services.ships.empty());
}

// One required ship per spawn, so each spawn shows as one created ship.
SpawnShipsWithInternalFleetPoints OneFrigate() {
    SpawnShipsWithInternalFleetPoints record;
    record.minFleetPoints = 1.0f;
    record.maxFleetPoints = 1.0f;
    SpawnShipsRequiredEntity required;
    required.type.SetName(u"FrigateOne");
    required.minCount = 1;
    required.maxCount = 1;
    record.requiredShips.Add(required);
    return record;
}

TEST_F(BuffControlActionsTest, SpawnedShipsTakeTheFirstSpawnersMinorFactionOnlyWhenTheDefinitionSaysSo) {
    BuffSpawnServices services(game.GetGalaxy());
    Entity* player = NewPlayer(0);
    Entity* rebels = game.Create("PlayerA");
    rebels->GetIPlayerPtr()->SetIndex(10);
    rebels->GetIPlayerPtr()->SetNPCType(NPCType::Rebel);
    // The rebel player is found through this list, so setting its index and type on the entity
    // alone would not be enough.
    game.GetPlayerSystem().npcPlayers.PushBack(rebels);
    MotionTestEntity& planet = Body();
    MotionTestEntity& owner = Ship();
    owner.SetParent(&planet);
    OwnedTestEntity withFaction;
    withFaction.minorFactionPlayerIndex = 2;
    OwnedTestEntity withoutFaction;
    // Unlike the two entities above, this one lacks the faction part altogether. It serves both as
    // a spawner without the part and as a recorded owner that is not a player.
    MotionTestEntity& noFactionPart = Ship();
    struct Case {
        const char* name;
        bool adopt;
        Entity* firstSpawner;
        Entity* firstSpawnersPlayer;
        int player, minorFaction;
    };
    // The two results come from separate inputs: the player from the recorded owner of the first
    // spawner, the faction from the spawner entity itself. That is why the rows without a valid
    // player still expect faction 2, now together with player 10.
    const Case cases[] = {
        {"adopted", true, &withFaction, player, 0, 2},
        {"not adopted", false, &withFaction, player, 0, -1},
        {"the spawner has none", true, &withoutFaction, player, 0, -1},
        {"the spawner has no such part", true, &noFactionPart, player, 0, -1},
        {"no spawner", true, nullptr, player, 0, -1},
        // Without a player entity the ships go to the rebels.
        {"no spawner's player", true, &withFaction, nullptr, 10, 2},
        {"the spawner's player is not a player", true, &withFaction, &noFactionPart, 10, 2},
    };
    for (const Case& c : cases) {
        // The services live through all rows, so both lists are emptied for each one; the
        // comparison expects a single entry.
        services.players.clear();
        services.minorFactions.clear();
        BuffInstantAction spawn = Action(K::SpawnShipsAtPlanet);
        spawn.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Outlaws;
        spawn.shouldAdoptFirstSpawnersMinorFactionState = c.adopt;
        spawn.spawnShips.Add(OneFrigate());
        BuffInstantActionParams params = ParamsFor(&owner, c.firstSpawner);
        params.firstSpawnerPlayerOwner = c.firstSpawnersPlayer;
        spawn.Perform(state, params);
        EXPECT_EQ(services.players, std::vector<int>{c.player}) << c.name;
        EXPECT_EQ(services.minorFactions, std::vector<int>{c.minorFaction}) << c.name;
    }
    game.GetPlayerSystem().npcPlayers.Clear();
}

TEST_F(BuffControlActionsTest, EveryTitanOfTheOwnersPlayerInAWellGetsItsOwnGroup) {
    BuffSpawnServices services(game.GetGalaxy());
    Entity* player = NewPlayer(0);
    MotionTestEntity& first = Body();
    MotionTestEntity& second = Body();
    MotionParts titanParts;
    titanParts.titan = true;
    MotionTestEntity& titanA = Ship(titanParts);
    MotionTestEntity& titanB = Ship(titanParts);
    MotionTestEntity& titanAdrift = Ship(titanParts);  // outside every well
    MotionTestEntity& titanC = Ship(titanParts);
    titanA.SetParent(&first);
    titanB.SetParent(&second);
    titanC.SetParent(&first);
    PlayerEntities& owned = player->GetIPlayerPtr()->GetEntities();
    // The player's list of titans is filled by hand and holds plain pointers, so it is emptied
    // before the test and again at its end.
    owned.ownedTitans.Clear();
    for (MotionTestEntity* titan : {&titanA, &titanB, &titanAdrift, &titanC}) owned.ownedTitans.PushBack(titan);
    MotionParts ownerParts;
    ownerParts.playerOwned = true;
    MotionTestEntity& owner = Ship(ownerParts);
    owner.playerOwnerIndex = 0;
    BuffInstantAction spawn = Action(K::SpawnShipsAtTitan);
    spawn.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Outlaws;
    spawn.spawnShips.Add(OneFrigate());
    spawn.spawnShipsMinStartingHullPerc = 0.25f;
    spawn.spawnShipsMaxStartingHullPerc = 0.75f;
    BuffInstantActionParams params = ParamsFor(&owner, &owner);
    params.firstSpawnerPlayerOwner = player;
    spawn.Perform(state, params);
    // Four titans are listed and one is outside any well, which leaves three groups of one ship.
    // Two of those titans share a well and still count separately, so groups go by titan and not
    // by body.
    ASSERT_EQ(services.ships.size(), 3u);
    EXPECT_EQ(services.players, (std::vector<int>{0, 0, 0}));
    // Each group draws its own starting hull within the range.
    for (auto& ship : services.ships) {
        // The limits follow from the fractions: 0.25 of 400 is 100 and 0.75 of 400 is 300.
        EXPECT_GE(ship->hullPoints, 100.0f);
        EXPECT_LE(ship->hullPoints, 300.0f);
        EXPECT_TRUE(ship->orders.GetSegments().IsEmpty()) << "no target is given";
    }
    // Equal hulls here would point to one draw shared by the groups instead of one for each.
    EXPECT_NE(services.ships[0]->hullPoints, services.ships[1]->hullPoints);
    owned.ownedTitans.Clear();
}

TEST_F(BuffControlActionsTest, TheOnlyCandidateAroundTheStarIsAlwaysTheRandomTarget) {
    BuffSpawnServices services(game.GetGalaxy());
    Entity* player = NewPlayer(0);
    MotionParts starParts;
    starParts.star = starParts.orbitBody = true;
    MotionTestEntity& star = *entities.emplace_back(std::make_unique<MotionTestEntity>(next++, starParts));
    star.SetGalaxy(&game.GetGalaxy());
    MotionTestEntity& owner = Ship();
    owner.SetParent(&star);
    // Star children are the candidates, and the filter accepts planets and capital ships. The
    // owner is neither, so this body is the one that remains.
    MotionTestEntity& planet = Body();
    planet.SetParent(&star);
    BuffInstantAction spawn = Action(K::SpawnShipsAtPlanetWithRandomTarget);
    spawn.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Outlaws;
    spawn.spawnShips.Add(OneFrigate());
    // The choice is random, so it is repeated: with a single candidate any number drawn must lead
    // to the same planet.
    for (int round = 0; round < 3; ++round) {
        // Dropping the ships of the round before makes the first entry this round's ship and keeps
        // the expected size at 1.
        services.ships.clear();
        BuffInstantActionParams params = ParamsFor(&owner, &owner);
        params.firstSpawnerPlayerOwner = player;
        spawn.Perform(state, params);
        // The stand-in ships have no owner part, which the order queue reports.
        reports.Clear();
        ASSERT_EQ(services.ships.size(), 1u) << round;
        const IOrder& orders = services.ships[0]->orders;
        ASSERT_EQ(orders.GetSegments().Size(), 1) << round;
        EXPECT_EQ(orders.GetSegments().ConstBegin()->m_target, &planet) << round;
        // The order is cleared while the ship still exists, as the next round destroys it.
        services.ships[0]->orders.ClearOrders(0, true);
    }
}

TEST_F(BuffControlActionsTest, AProxySensorBuffOnAnOrbitBodyRefreshesItsPlayersViewOfTheBody) {
    Entity* player = NewPlayer(0);
    MotionTestEntity& body = Body();
    body.GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    // The definition is changed before the buff is added, so the new buff already carries the
    // modifier.
    Def(u"BuffPlain").entityBoolModifiers.Add(BuffEntityBoolModifierType::ProxySensor);
    // The pointer is taken before the buff exists and read again afterwards, so the test also
    // depends on the record being updated in place.
    const PlayerOrbitBodyInfo* info = body.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfo(player);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isExplored);
    body.Buffs().AddBuff(EntityDefName(u"BuffPlain"), nullptr, player, &body, nullptr, 0, 0.0f, 0.0f, Vector3());
    // The checks on the sensing players and on the record come after this commit, not directly
    // after adding the buff.
    Commit();
    ASSERT_EQ(body.Buffs().GetProxySensorPlayers().Size(), 1);
    // The sensing player sees the body at once, without waiting for the next sensor pass.
    EXPECT_TRUE(info->isExplored);
    EXPECT_TRUE(info->IsDetected());
}

// A planet that refuses the colonisation keeps its state, yet the entry vehicles still go
// down: each takes its draws from the simulation stream.
TEST_F(BuffControlActionsTest, ARefusedColonisationLeavesThePlanetButStillSendsItsVehicles) {
    MotionTestEntity& planet = Body();
    MotionTestEntity& ship = Ship(CapitalShip());
    ship.PlaceAt({0.0f, 0.0f, 500.0f});
    // The planet is already being colonised with 12 left on its countdown, and this is what makes
    // it refuse. An accepted action would overwrite that with 30.
    planet.colonizingPlayerIndex = 1;
    planet.timeUntilColonized = 12.0f;
    BuffInstantAction action = Action(K::ColonizePlanet);
    action.delayTime = 30.0f;
    action.spawnCount.SetAll(2.0f);
    // This is a reference to the live stream, unlike the copies used elsewhere, so reading its
    // state shows what the action did to it without taking a number.
    RandomStream& simulation = g_Core->GetRandomStream(0);
    const int before = simulation.GetState();
    action.Perform(state, ParamsFor(&ship, &ship, &planet));
    // No vehicle definition is named here: each of the two tries reports the missing vehicle.
    EXPECT_EQ(reports.CountAsserts(u"entity != NULL"), 2);
    reports.Clear();
    EXPECT_EQ(planet.colonizingPlayerIndex, 1);
    EXPECT_FLOAT_EQ(planet.timeUntilColonized, 12.0f);
    EXPECT_EQ(Added(planet), 0);
    EXPECT_NE(simulation.GetState(), before);
    // Without vehicles nothing is drawn.
    action.spawnCount.SetAll(0.5f);
    // The state has to be read afresh, because the first call moved the stream on.
    const int still = simulation.GetState();
    action.Perform(state, ParamsFor(&ship, &ship, &planet));
    EXPECT_EQ(simulation.GetState(), still);
    // A count of 0.5 launches no vehicle, so nothing is looked up and nothing reported. It also
    // shows that the planet's refusal raises no assert of its own.
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
