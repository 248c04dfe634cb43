// Moving, stopping, retreating and the formation switch: what reaches each unit's order queue, the
// formations a move forms per gravity well, and that only the sender's own units obey.
#include "game/command/simulation_command_fixture.h"
#include "game/command/types/unit_order_commands.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/motion/formation_forming.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "support/order_test_entity.h"
#include "support/record_archive.h"
#include "engine/archive/bit_stream_archive.h"

namespace Zorv::Testing {
namespace {

// These are only the starting parts. Each ship holds its own copy, and tests switch single flags
// on a built ship, such as hyperspace, formationMember or squad, to turn it into a unit that
// cannot jump, cannot join a formation or belongs in a hangar.
MotionParts ShipParts() {
    MotionParts parts;
    parts.move = true;
    parts.shipPhysics = true;
    parts.hyperspace = true;
    parts.order = true;
    parts.playerOwned = true;
    parts.formationMember = true;
    parts.fleetMember = true;
    return parts;
}

// Frigates are built as these ships while a test lives.
class CommandTestShip : public MotionTestEntity {
public:
    explicit CommandTestShip(const EntityDef* def) : MotionTestEntity(0, ShipParts(), nullptr, 1.0f, def) {
        physicsDefinition.maxAccelerationLinear = 1.0f;
    }
    // The queue is let go as the galaxy's release would.
    ~CommandTestShip() override { orders.DetachFromEntity(this); }
};

// Registered while the test's game lives.
class CommandTestShipClass {
public:
    // The old entry is copied before registering, since registering replaces what the type's slot
    // holds. If nothing was registered, an empty EntityClassInfo is kept instead, so the
    // destructor has something to put back in either case.
    CommandTestShipClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Frigate);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<CommandTestShip, EntityDef>(EntityType::Frigate);
    }
    ~CommandTestShipClass() { RegisterEntityClass(EntityType::Frigate, saved); }

private:
    EntityClassInfo saved;
};

// Installs itself as the formation service for as long as it lives and records each request
// instead of forming anything. The destructor sets the service to null, not to an earlier one, so
// two of these must not overlap.
class RecordingFormationForming : public IFormationForming {
public:
    RecordingFormationForming() { SetFormationForming(this); }
    ~RecordingFormationForming() { SetFormationForming(nullptr); }
    // The pointers are copied into a vector of the recorder's own, so a test can compare the group
    // after the command and its list are gone. The order of the ships is kept, and the tests
    // compare it.
    void FormNewFormation(const Galaxy::EntityList& ships) override {
        std::vector<Entity*> group;
        for (Entity* e : ships) group.push_back(e);
        formed.push_back(group);
    }
    std::vector<std::vector<Entity*>> formed;
};

// The wells and the lane are members of the fixture, while the ships are created by the game and
// only remembered here. That split decides the order of TearDown: links from the game's side to
// fixture members are cut before the ships are released.
class UnitOrderCommandsTest : public SimulationCommandTestT<CommandTestShipClass> {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("ShipA", "Frigate.entity"); }
    void TearDown() override {
        // The galaxy was given a pointer to a fixture member in SetUp, so it is taken back while
        // both still exist.
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
        // Ships leave their wells before they are released, so that neither side keeps a link to
        // the other. Every ship must therefore be made through Ship(), which puts it on this list.
        for (CommandTestShip* ship : ships) ship->SetParent(nullptr);
        game.ReleaseAll();
        SimulationCommandTestT::TearDown();
    }
    // Creates the ship from the sample definition, then sets owner and well directly, without any
    // command. It also clears the reports, so call it before the step whose reports a test wants
    // to check, not between the two.
    CommandTestShip* Ship(int owner, MotionTestEntity* well) {
        auto* ship = static_cast<CommandTestShip*>(game.Create("ShipA"));
        EXPECT_NE(ship, nullptr) << Describe(reports);
        ship->playerOwnerIndex = owner;
        if (well != nullptr) ship->SetParent(well);
        ships.push_back(ship);
        reports.Clear();
        return ship;
    }
    // Writes the segment straight into the queue, past every command and its checks. The order is
    // an ATTACK, which none of the commands tested here gives, so a test can tell an order that
    // was left alone from one that was put in its place.
    static void GiveOrder(CommandTestShip* ship, Entity* target) {
        IOrder::OrderSegment segment;
        segment.m_owner = ship;
        segment.m_order = OrderType::ATTACK;
        segment.m_target = target;
        ship->orders.GetSegments().PushBack(segment);
    }
    static int Queued(CommandTestShip* ship) { return ship->orders.GetSegments().Size(); }

    RecordingOrderServices services;
    RecordingFormationForming forming;
    // The lambda is called on the spot because members are initialised in the order they are
    // declared: the parts must be complete before wellA and wellB below are built from them.
    MotionParts wellParts = [] {
        MotionParts p;
        p.orbitBody = true;
        p.planet = true;
        return p;
    }();
    MotionTestEntity wellA{9001, wellParts};
    MotionTestEntity wellB{9002, wellParts};
    MotionParts laneParts = [] {
        MotionParts p;
        p.connection = true;
        p.child = p.parent = false;
        return p;
    }();
    // A phase lane joins the two wells, and player 0 has explored both: moves between them
    // have a route.
    MotionTestEntity lane{9003, laneParts};
    FakeOrbitBodyKnowledge knowledge;
    std::vector<CommandTestShip*> ships;

    // The base comes first, since the steps after it need the game's galaxy. The wells and the
    // lane are not created through the game, so they are given the galaxy by hand. Knowledge is
    // stored as pairs of body and player index; only player 0 gets entries, so a test that needs a
    // route must use that player's ships.
    void SetUp() override {
        SimulationCommandTestT::SetUp();
        Testing::Connect(lane, wellA, wellB);
        wellB.PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        for (MotionTestEntity* e : {&wellA, &wellB, &lane}) e->SetGalaxy(&game.GetGalaxy());
        knowledge.explored.insert({&wellA, 0});
        knowledge.explored.insert({&wellB, 0});
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    }
};

TEST_F(UnitOrderCommandsTest, AMoveToAMissingTargetChangesNothingNotEvenTheQueues) {
    CommandTestShip* a = Ship(0, &wellA);
    // One order is queued beforehand so that the final count of 1 rules out both a cleared queue
    // and an added move.
    GiveOrder(a, &wellA);
    SetCapitalShipsMoveToTargetCommand c;
    c.moverIDs.PushBack(a->GetEntityID());
    c.targetID = 123456;
    ExecuteFrom(c, 0);
    EXPECT_EQ(Queued(a), 1);
}

// Both halves start from a queue of one order and end at 0. That shows two things at once: the old
// order was cleared, and no move was added after it. A queue that was merely left alone would
// still hold 1.
TEST_F(UnitOrderCommandsTest, StopAllOrdersClearsAMoverThatCannotGoAndTheTargetItself) {
    CommandTestShip* target = Ship(1, &wellA);
    CommandTestShip* stranded = Ship(0, &wellB);
    stranded->parts.hyperspace = false;  // cannot leave its well
    CommandTestShip* self = Ship(0, &wellA);
    GiveOrder(stranded, &wellA);
    GiveOrder(self, &wellA);
    SetCapitalShipsMoveToTargetCommand c;
    c.moverIDs.PushBack(stranded->GetEntityID());
    c.targetID = target->GetEntityID();
    ExecuteFrom(c, 0);
    EXPECT_EQ(Queued(stranded), 0);

    // The same command is used again with the ship as both mover and target, so it stands where it
    // is told to go. Its queue is emptied all the same.
    c.moverIDs.Clear();
    c.moverIDs.PushBack(self->GetEntityID());
    c.targetID = self->GetEntityID();
    ExecuteFrom(c, 0);
    EXPECT_EQ(Queued(self), 0);
    reports.Clear();  // the order queue's push lines
}

TEST_F(UnitOrderCommandsTest, MoversFormOneFormationPerGravityWellAndASingleShipNone) {
    CommandTestShip* target = Ship(1, &wellA);
    CommandTestShip* a1 = Ship(0, &wellA);
    CommandTestShip* b = Ship(0, &wellB);
    CommandTestShip* a2 = Ship(0, &wellA);
    SetCapitalShipsMoveToTargetCommand c;
    // The ship from the other well stands between the two that belong together, so the grouping
    // has to go by well and not by neighbours in the list. The expected group is a1 and a2 in list
    // order; b is alone in wellB and forms nothing.
    for (CommandTestShip* s : {a1, b, a2}) c.moverIDs.PushBack(s->GetEntityID());
    c.targetID = target->GetEntityID();
    ExecuteFrom(c, 0);
    // The target is not among the movers: taking it out of the group is no fault.
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
    reports.Clear();
    // ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(forming.formed.size(), 1u);
    EXPECT_EQ(forming.formed[0], (std::vector<Entity*>{a1, a2}));
    for (CommandTestShip* s : {a1, b, a2}) {
        ASSERT_EQ(Queued(s), 1);
        // A move without an offset is queued as MOVETOLERANCE; the test below sets an offset and
        // expects MOVEARBITRARY. The ship that joined no formation gets the same order as the
        // other two.
        EXPECT_EQ(s->orders.GetSegments().Begin()->m_order, OrderType::MOVETOLERANCE);
        EXPECT_EQ(s->orders.GetSegments().Begin()->m_target, target);
    }
    EXPECT_EQ(Queued(target), 0);
}

// The usual move: ships of a formation sent to a point beside a target that is none of them
// (in the game most often their well); a mover without a formation part that is the target
// stays where it is.
TEST_F(UnitOrderCommandsTest, AMoveToAPointBesideATargetOrdersTheMoversAndReportsNothing) {
    CommandTestShip* target = Ship(1, &wellA);
    CommandTestShip* a1 = Ship(0, &wellA);
    CommandTestShip* a2 = Ship(0, &wellA);
    CommandTestShip* loner = Ship(0, &wellA);
    // Without the formation part this ship is left out of the group passed to the forming service,
    // yet it still receives its own move order.
    loner->parts.formationMember = false;
    SetCapitalShipsMoveToTargetCommand c;
    for (CommandTestShip* s : {a1, a2, loner}) c.moverIDs.PushBack(s->GetEntityID());
    c.targetID = target->GetEntityID();
    c.useTargetOffset = true;
    c.targetOffset = Vector3(500.0f, 0.0f, 0.0f);
    ExecuteFrom(c, 0);
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
    reports.Clear();  // the order queue's push lines
    ASSERT_EQ(forming.formed.size(), 1u);
    EXPECT_EQ(forming.formed[0], (std::vector<Entity*>{a1, a2}));
    for (CommandTestShip* s : {a1, a2, loner}) {
        ASSERT_EQ(Queued(s), 1);
        EXPECT_EQ(s->orders.GetSegments().Begin()->m_order, OrderType::MOVEARBITRARY);
        EXPECT_EQ(s->orders.GetSegments().Begin()->m_target, target);
    }

    // The offset settings are still on from the first move, so this is a move to a point beside
    // the ship itself. The loner enters with the one order queued above and ends with 0: cleared,
    // and nothing added.
    c.moverIDs.Clear();
    c.moverIDs.PushBack(loner->GetEntityID());
    c.targetID = loner->GetEntityID();
    ExecuteFrom(c, 0);
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
    reports.Clear();
    EXPECT_EQ(Queued(loner), 0) << "never ordered to itself";
}

TEST_F(UnitOrderCommandsTest, OnlyTheSendersOwnUnitsObey) {
    CommandTestShip* mine = Ship(0, &wellA);
    CommandTestShip* theirs = Ship(1, &wellA);
    GiveOrder(mine, &wellA);
    GiveOrder(theirs, &wellA);
    // Taken after the orders are queued, so the comparison below covers only what the refused stop
    // did.
    const uint32_t before = GalaxyCheckSum();
    SetCapitalShipsStopCommand stop;
    stop.moverIDs.PushBack(theirs->GetEntityID());
    ExecuteFrom(stop, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_EQ(Queued(theirs), 1);
    EXPECT_EQ(GalaxyCheckSum(), before);

    SetGroupHyperspaceStateCommand formationSwitch;
    // The foreign ship comes first in the list, so its refusal is shown not to end the loop: the
    // sender's own ship behind it still switches.
    formationSwitch.entityIDs.PushBack(theirs->GetEntityID());
    formationSwitch.entityIDs.PushBack(mine->GetEntityID());
    formationSwitch.isEnabled = true;
    ExecuteFrom(formationSwitch, 0);
    EXPECT_TRUE(TakeRefusal());
    EXPECT_FALSE(theirs->moveWithFormation);
    EXPECT_TRUE(mine->moveWithFormation);
    // The count runs from the start of the test, so one rebuild stands for the whole of it,
    // although the switch listed two units.
    EXPECT_EQ(chat.actionGridRebuilds, 1);

    // The same command object from the same sender now works, which shows that the earlier refusal
    // was about the owner of the ship and not about the command.
    stop.moverIDs.Clear();
    stop.moverIDs.PushBack(mine->GetEntityID());
    ExecuteFrom(stop, 0);
    EXPECT_EQ(Queued(mine), 0);
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Five movers take five different paths through one command: dock, leave alone, skip as unable,
// retreat, and skip as missing. Because they share a list, the test also shows that a skipped
// mover does not keep the later ones from their orders.
TEST_F(UnitOrderCommandsTest, ARetreatDocksSquadsAndLeavesARetreatingShipsQueueAlone) {
    CommandTestShip* squad = Ship(0, &wellA);
    squad->parts.squad = true;
    GiveOrder(squad, &wellA);
    CommandTestShip* retreating = Ship(0, &wellA);
    // A Retreat at the head marks the ship as already retreating. The ATTACK queued behind it
    // makes the queue two long, so the count of 2 below shows that nothing was cleared, replaced
    // or added.
    IOrder::OrderSegment head;
    head.m_owner = retreating;
    head.m_order = OrderType::Retreat;
    head.m_target = &wellB;
    retreating->orders.GetSegments().PushBack(head);
    GiveOrder(retreating, &wellA);
    CommandTestShip* grounded = Ship(0, &wellA);
    grounded->parts.hyperspace = false;  // neither a squad nor able to jump: skipped
    GiveOrder(grounded, &wellA);

    // This one keeps the hyperspace part, and wellB is joined to its well by the lane and explored
    // by its owner. It therefore has somewhere to go, and that is the target expected below.
    CommandTestShip* jumper = Ship(0, &wellA);
    GiveOrder(jumper, &wellA);

    SetShipsRetreatCommand c;
    for (CommandTestShip* s : {squad, retreating, grounded, jumper}) c.moverIDs.PushBack(s->GetEntityID());
    c.moverIDs.PushBack(123456);  // missing: skipped
    ExecuteFrom(c, 0);
    reports.Clear();  // the order queue's push lines

    ASSERT_EQ(Queued(squad), 1);
    EXPECT_EQ(squad->orders.GetSegments().Begin()->m_order, OrderType::DOCK);
    ASSERT_EQ(Queued(retreating), 2);
    EXPECT_EQ(retreating->orders.GetSegments().Begin()->m_order, OrderType::Retreat);
    EXPECT_EQ(Queued(grounded), 1);
    EXPECT_EQ(grounded->orders.GetSegments().Begin()->m_order, OrderType::ATTACK);
    // A ship that can jump has its queue replaced by a retreat to the neighbouring planet.
    ASSERT_EQ(Queued(jumper), 1);
    EXPECT_EQ(jumper->orders.GetSegments().Begin()->m_order, OrderType::Retreat);
    EXPECT_EQ(jumper->orders.GetSegments().Begin()->m_target, &wellB);
    squad->parts.squad = false;  // released as a plain ship: it belongs to no carrier
}

TEST_F(UnitOrderCommandsTest, ARetreatFromAForeignSenderChangesNothing) {
    CommandTestShip* theirs = Ship(1, &wellA);
    // As a squad it would be sent to dock if its owner gave the command, so the ATTACK still at
    // the head shows that the refusal came first.
    theirs->parts.squad = true;
    GiveOrder(theirs, &wellA);
    const uint32_t before = GalaxyCheckSum();
    SetShipsRetreatCommand c;
    c.moverIDs.PushBack(theirs->GetEntityID());
    ExecuteFrom(c, 0);
    EXPECT_TRUE(TakeRefusal());
    ASSERT_EQ(Queued(theirs), 1);
    EXPECT_EQ(theirs->orders.GetSegments().Begin()->m_order, OrderType::ATTACK);
    EXPECT_EQ(GalaxyCheckSum(), before);
    theirs->parts.squad = false;  // released as a plain ship: it belongs to no carrier
}

TEST(SetShipsRetreatCommandForms, TheMoverListKeepsItsTextThroughEveryForm) {
    SetShipsRetreatCommand c;
    // The negative ID checks that the sign survives each form, since -1 must read back as -1.
    for (int id : {7, -1, 30}) c.moverIDs.PushBack(id);
    const std::string text = TextOf(c);
    EXPECT_EQ(text, "MoverIDCount 3\nMoverID 7\nMoverID -1\nMoverID 30\n");
    EXPECT_TRUE(RecordRoundTrips(c));
    BitStreamArchive out;
    c.WriteContents(out);
    SetShipsRetreatCommand back;
    // The list is filled before reading, so reading has to replace it. If it only appended, the
    // text would count four IDs and begin with 99.
    back.moverIDs.PushBack(99);
    BitStreamArchive in(out.GetStream().data(), static_cast<int>(out.GetStream().size()));
    back.ReadContents(in);
    EXPECT_FALSE(in.HasFailed());
    EXPECT_EQ(TextOf(back), text);
}

}  // namespace
}  // namespace Zorv::Testing
