/*
 * Checks where a formation places its members, who leads it, when it may jump, how it limits
 * movement and what it saves. Add creates ships and fills the shared list; SetShips takes a leader
 * and that list and stores an offset in each member, measured from the leader, whose own offset is
 * therefore zero. GetFormationOffset later turns the stored offset into the galaxy frame by an
 * order's direction or a ship's heading, and GetFormationPosition adds the leader's position.
 * Because offsets are stored, a changed position or order affects the layout only after another
 * SetShips. The last test compares the leader search with a full sort.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "motion_test_util.h"
#include "support/motion_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;

// No order part is set here; the tests that queue orders switch it on for their ships.
MotionParts Member(bool MotionParts::*kind) {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.hyperspace = parts.formationMember = true;
    parts.*kind = true;
    return parts;
}

class FormationTest : public testing::Test {
protected:
    FormationTest() : formation(500, FormationParts()), well(400, WellParts()) {}
    // The formation releases its ships before their own links are undone. Orders are not cleared
    // here, so a test that queues them empties the queues itself.
    ~FormationTest() override {
        formation.IFormation::RemoveAllShips(false);
        for (auto& ship : ships) {
            ship->IHyperspace::m_state = HyperspaceState::None;
            ship->OnOwnerRemoved(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
    }
    static MotionParts FormationParts() {
        MotionParts parts;
        parts.formation = true;
        return parts;
    }
    static MotionParts WellParts() {
        MotionParts parts;
        parts.planet = parts.orbitBody = true;
        return parts;
    }
    // The rank is stored as given, even out of range, so that tests can show how SetShips treats
    // it. Ships get no parent here, unlike in the fleet tests; those that need a body set one.
    MotionTestEntity& Add(bool MotionParts::*kind, int rank = 0) {
        auto& ship = *ships.emplace_back(std::make_unique<MotionTestEntity>(static_cast<int>(ships.size()) + 1, Member(kind)));
        ship.formationMemberDefinition.formationRank = rank;
        list.PushBack(&ship);
        return ship;
    }
    // Reads the stored offset in the formation's own frame: x sideways, y up, z forward. It is not
    // turned by any heading.
    Vector3 Offset(int i) const { return ships[i]->IFormationMember::offset; }

    // Ships are declared after the formation and the well, so they are destroyed first.
    MotionTestEntity formation;
    MotionTestEntity well;
    std::vector<std::unique_ptr<MotionTestEntity>> ships;
    Galaxy::EntityList list;
};

TEST_F(FormationTest, EightFrigatesStandInFourColumnsOfTwoCentredOnTheirMiddle) {
    for (int i = 0; i < 8; ++i) Add(&MotionParts::frigate);
    formation.IFormation::SetShips(ships[0].get(), list);
    // Columns are 350 apart and hold two ships, one 350 above the other. The ships all stand at
    // one point, so sorting sideways leaves them in list order: ships 0 and 1 fill the first
    // column, 2 and 3 the second.
    const Vector3 expected[8] = {{0, 0, 0},      {0, 350, 0},   {350, 0, 0},  {350, 350, 0},
                                 {700, 0, 0},    {700, 350, 0}, {1050, 0, 0}, {1050, 350, 0}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Offset(i), expected[i]) << i;
    // Led by the one furthest to the side, the centring (-525) shows in the others' places.
    ships[7]->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
    // Ship 7 lies furthest along x and so keeps the last place, at 1050 and 350. Centred, ship 0
    // is at -525 and the leader at 525, which gives -525 - 525 = -1050 sideways.
    formation.IFormation::SetShips(ships[7].get(), list);
    EXPECT_EQ(Offset(7), Vector3());
    EXPECT_EQ(Offset(0), Vector3(-1050.0f, -350.0f, 0.0f));
    EXPECT_EQ(ships[3]->GetFormationLeader(), ships[7].get());
}

TEST_F(FormationTest, LargeShipsStandBetweenBlocksOfFrigatesAndTitansBeyond) {
    MotionTestEntity& titan = Add(&MotionParts::titan);
    for (int i = 0; i < 3; ++i) Add(&MotionParts::capitalShip);
    for (int i = 0; i < 6; ++i) Add(&MotionParts::frigate);
    EXPECT_EQ(IFormation::ChooseLeader(list), &titan);
    formation.IFormation::SetShips(&titan, list);
    EXPECT_EQ(Offset(0), Vector3());
    // The titan leads from the far end, so every other offset is negative. Measuring from the
    // first frigate, ships[4], makes the layout readable from zero.
    const float frigate0 = Offset(4).x;
    // Three large ships leave four gaps for six frigates, so ceil(6 / 4) = 2 columns go in each
    // block. Within a block the step is 350; from 350 to the next block at 1950 there is room for
    // one large ship.
    const float frigates[6] = {0, 350, 1950, 2300, 3900, 4250};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Offset(4 + i).x - frigate0, frigates[i]) << i;
    // Each capital ship stands 975 past the last frigate column before it and 625 short of the
    // next: 350 + 975 = 1325, and 1325 + 625 = 1950.
    const float capitals[3] = {1325, 3275, 5225};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Offset(1 + i).x - frigate0, capitals[i]) << i;
    // The titan comes after the last capital ship, 1025 further on: 5225 + 1025 = 6250.
    EXPECT_EQ(Offset(0).x - frigate0, 6250.0f);
}

TEST_F(FormationTest, RanksStandBehindEachOtherAndRanksFromFilesAreClamped) {
    Add(&MotionParts::capitalShip, 0);
    Add(&MotionParts::capitalShip, 2);
    Add(&MotionParts::capitalShip, 7);   // read as 3
    Add(&MotionParts::capitalShip, -4);  // read as 0
    formation.IFormation::SetShips(ships[0].get(), list);
    // Each rank lies 1500 further back: rank 2 gives -3000, and 7, clamped to 3, gives -4500. The
    // rank of -4 becomes 0 and stays level with the leader.
    EXPECT_EQ(Offset(1).z, -3000.0f);
    EXPECT_EQ(Offset(2).z, -4500.0f);
    EXPECT_EQ(Offset(3).z, 0.0f);
    // The place in the galaxy frame follows the leader's heading.
    Matrix33 east;
    // The arguments are forward and up, so forward now points along +x and the sideways axis along
    // -z.
    east.SetOrientation(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    ships[0]->ISpatial::basis.Rot = east;
    ships[1]->ISpatial::basis.Rot = east;
    // Two capital ships share rank 0, 1250 apart, so the leader stands 625 to one side of the
    // centre. Ship 1 is alone in its rank, on the centre line, hence 625 from the leader.
    const Vector3 behind = ships[1]->IFormationMember::GetFormationOffset();
    EXPECT_NEAR(behind.x, -3000.0f, 1e-3f);
    // Sideways 625 (the leader's rank of two is centred), the side axis now -z.
    EXPECT_NEAR(behind.z, -625.0f, 1e-3f);
    ships[0]->PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
    // The leader's position is added to the turned offset: 100 - 3000 = -2900.
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(ships[1]->GetFormationPosition()).x, -2900.0f, 1e-3f);
}

TEST_F(FormationTest, Leaders) {
    MotionTestEntity& starBase = Add(&MotionParts::starBase);
    Add(&MotionParts::capitalShip);
    Add(&MotionParts::capitalShip);
    Add(&MotionParts::frigate);
    // A star base outranks capital ships and frigates; the titans added next outrank the star base
    // in turn.
    EXPECT_EQ(IFormation::ChooseLeader(list), &starBase);
    Add(&MotionParts::titan);
    MotionTestEntity& laterTitan = Add(&MotionParts::titan);
    EXPECT_EQ(IFormation::ChooseLeader(list), &laterTitan) << "of two titans the later";
    Galaxy::EntityList capitals;
    // The frigate comes first in this list, so the result shows that class decides before list
    // order.
    capitals.PushBack(ships[3].get());
    capitals.PushBack(ships[1].get());
    capitals.PushBack(ships[2].get());
    EXPECT_EQ(IFormation::ChooseLeader(capitals), ships[1].get()) << "of equal capital ships the earlier";
    EXPECT_EQ(IFormation::ChooseLeader(Galaxy::EntityList()), nullptr);
    // The leader leaves: the first of that order leads the rest.
    formation.IFormation::SetShips(&laterTitan, list);
    laterTitan.SetFormation(nullptr);
    // ships[4] is the remaining titan and leads ahead of the star base. The others stay in the
    // formation; only the leader's link is cut.
    EXPECT_EQ(formation.IFormation::GetLeader(), ships[4].get());
    EXPECT_EQ(laterTitan.GetFormation(), nullptr);
    EXPECT_FALSE(formation.IFormation::GetShips().Contains(&laterTitan));
    EXPECT_EQ(ships[0]->GetFormation(), &formation);
}

TEST_F(FormationTest, ReadinessToJumpBySupplyWeight) {
    MotionTestEntity& titan = Add(&MotionParts::titan);
    MotionTestEntity& capital = Add(&MotionParts::capitalShip);
    // Readiness weighs supply slots instead of counting ships: the total is 50 + 30 = 80.
    titan.supplySlots = 50.0f;
    capital.supplySlots = 30.0f;
    // Both ships share one orbit body, since readiness is judged among the ships there.
    for (auto& ship : ships) ship->SetParent(&well);
    formation.IFormation::SetShips(&titan, list);
    EXPECT_TRUE(formation.IFormation::IsReadyToJump(&capital)) << "not moving with the formation";
    capital.moveWithFormation = true;
    capital.IHyperspace::m_state = HyperspaceState::Charging;
    // Only the capital ship is charging, 30 / 80 or 37.5 percent, which is too little. With the
    // titan charging too it is 80 of 80. These two points do not fix the exact threshold between
    // them.
    EXPECT_FALSE(formation.IFormation::IsReadyToJump(&capital)) << "30 of 80";
    titan.IHyperspace::m_state = HyperspaceState::Charging;
    EXPECT_TRUE(formation.IFormation::IsReadyToJump(&capital));
    capital.SetParent(nullptr);
    // The whole weight is still charging, so the missing orbit body alone makes the answer false.
    EXPECT_FALSE(formation.IFormation::IsReadyToJump(&capital)) << "at no orbit body";
}

TEST_F(FormationTest, TheMoverKeepsToTheFormation) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    MotionTestEntity& fast = Add(&MotionParts::frigate);
    MotionTestEntity& slow = Add(&MotionParts::frigate);
    // Three different speeds, with the slowest on neither the leader nor the ship that moves, so
    // the limit of 60 can only come from looking through all members.
    leader.physicsDefinition.maxSpeedLinear = 80.0f;
    fast.physicsDefinition.maxSpeedLinear = 200.0f;
    slow.physicsDefinition.maxSpeedLinear = 60.0f;
    formation.IFormation::SetShips(&leader, list);
    // A move sets the pace of the slowest member.
    fast.MoveToTargetWithOffset(&well, Vector3(0.0f, 0.0f, 1000.0f));
    EXPECT_TRUE(fast.IShipPhysics::state.m_RestrictMaxSpeedLinear);
    EXPECT_EQ(fast.IShipPhysics::state.m_MaxSpeedLinearRestriction, 60.0f);
    // Following the leader into another well the member keeps its place by the leader.
    MotionTestEntity elsewhere(401, WellParts());
    elsewhere.PlaceAt(Vector3(50000.0f, 0.0f, 0.0f));
    for (MotionTestEntity* ship : {&leader, &fast, &slow}) {
        ship->playerIndex = 0;
        ship->physicsDefinition.maxAccelerationLinear = 10.0f;
    }
    leader.SetParent(&elsewhere);
    fast.SetParent(&well);
    fast.AddHyperspaceSegment(&elsewhere, &well, false, false);
    GalaxyPosition out;
    EXPECT_FALSE(IHyperspace::GetJumpArrivalPosition(out, &fast, &leader, false));
    EXPECT_TRUE(IHyperspace::GetJumpArrivalPosition(out, &slow, &leader, false) == false) << "no jump of its own";
    // A turn to charge waits for the formation when the member moves with it.
    fast.ClearMoveSegments();
    // Without this flag the member would count as ready at once and the turn would not wait.
    fast.moveWithFormation = true;
    slow.SetParent(&well);
    // The leader is at the other body, so the weights that count are 40 and 4. While fast alone is
    // ready, that is 4 of 44, about 9 percent.
    slow.supplySlots = 40.0f;
    fast.supplySlots = 4.0f;
    IMove::MoveSegment turn;
    turn.owner = &fast;
    turn.m_rotateToCharge = true;
    turn.target = turn.hyperspaceTarget = &elsewhere;
    turn.hyperspaceSource = &well;
    fast.AddMoveSegment(turn, false, true);
    fast.IHyperspace::m_state = HyperspaceState::None;
    fast.IShipPhysics::state.m_DoneLinear = fast.IShipPhysics::state.m_DoneAngular = true;  // turned
    fast.IMove::Update();
    EXPECT_NE(fast.GetCurrentMoveSegment(), nullptr) << "4 of 44 ready";
    // Now the heavy ship counts as well, all 44 are ready, and the next update finishes the turn.
    slow.IHyperspace::m_state = HyperspaceState::Charging;
    // Set again so that this update also begins with a finished turn and differs from the one
    // before only in the readiness of slow.
    fast.IShipPhysics::state.m_DoneLinear = fast.IShipPhysics::state.m_DoneAngular = true;
    fast.IMove::Update();
    EXPECT_EQ(fast.GetCurrentMoveSegment(), nullptr);
    // The body elsewhere is local to this test, while the fixture's teardown runs later. The
    // leader is the only ship still parented to it.
    leader.SetParent(nullptr);
}

TEST_F(FormationTest, SavedRecords) {
    Add(&MotionParts::frigate);
    Add(&MotionParts::frigate);
    // The second ship leads, so the saved leader ID of 2 cannot be mistaken for the first entry of
    // the ship list.
    formation.IFormation::SetShips(ships[1].get(), list);
    ships[0]->moveWithFormation = true;
    const std::string member = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& a) { ships[0]->IFormationMember::WriteContents(a); }));
    EXPECT_TRUE(Testing::KeysInOrder(member, {"formation", "entityID 500", "moveWithFormation TRUE", "offset"}));
    const std::string record = Testing::TextRecordBody(
        Testing::WriteRecordFile(false, [&](Archive& a) { formation.IFormation::WriteContents(a); }));
    EXPECT_TRUE(Testing::KeysInOrder(record, {"ships 2", "id 1", "id 2", "leader", "entityID 2"}));
    MotionTestEntity copy(500, FormationParts());
    // Ships and leader are saved as IDs, so both ships are handed in to be found again by ID.
    ASSERT_TRUE(Testing::ReadResolved(Testing::TextRecordFile(record), {ships[0].get(), ships[1].get()},
                                      [&](Archive& a) { copy.IFormation::ReadContents(a); }));
    EXPECT_EQ(copy.IFormation::GetLeader(), ships[1].get());
    EXPECT_EQ(copy.IFormation::GetShips().Size(), 2);
}

// The formation faces where its orders send it: the first queued order that carries a
// formation direction turns the places, the member's own heading only stands in without one.
TEST_F(FormationTest, ThePlacesTurnWithTheFormationDirectionTheOrdersCarry) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip, 0);
    MotionTestEntity& member = Add(&MotionParts::capitalShip, 2);
    // Member leaves the order part off, and this test needs order queues on both ships.
    for (auto& ship : ships) ship->parts.order = true;
    formation.IFormation::SetShips(&leader, list);
    ASSERT_EQ(Offset(1), Vector3(0.0f, 0.0f, -3000.0f));
    // Both face +z; without orders the place is behind along +z.
    EXPECT_EQ(member.IFormationMember::GetFormationOffset(), Vector3(0.0f, 0.0f, -3000.0f));

    IOrder::OrderSegment none;  // pushed without a target: no direction of its own
    none.m_order = OrderType::MOVEARBITRARY;
    IOrder::OrderSegment east;
    east.m_order = OrderType::MOVEARBITRARY;
    east.m_target = &well;
    east.formationDirection = Vector3(1.0f, 0.0f, 0.0f);
    // The copy keeps the target and order type of east, so the two segments differ only in
    // direction.
    IOrder::OrderSegment west = east;
    west.formationDirection = Vector3(-1.0f, 0.0f, 0.0f);
    struct Case {
        const char* name;
        // Pointers let one segment serve in several cases; an empty queue stands for a ship
        // without orders.
        std::vector<const IOrder::OrderSegment*> queue;
        Vector3 offset;
    } cases[] = {
        {"no orders: own forward", {}, {0.0f, 0.0f, -3000.0f}},
        {"one order heading east", {&east}, {-3000.0f, 0.0f, 0.0f}},
        {"the first order without a direction is passed over", {&none, &west}, {3000.0f, 0.0f, 0.0f}},
        {"the first that carries one counts", {&west, &east}, {3000.0f, 0.0f, 0.0f}},
        {"only orders without a direction: own forward", {&none}, {0.0f, 0.0f, -3000.0f}},
    };
    for (const Case& c : cases) {
        IOrder::SegmentList& queue = member.orders.GetSegments();
        // Emptied before each case, so that an order left from the one before cannot come first.
        queue.Clear();
        for (const IOrder::OrderSegment* segment : c.queue) queue.PushBack(*segment);
        // The stored offset stays at 3000 behind throughout; only the direction turns it. Heading
        // east, behind is x = -3000; heading west it is x = 3000.
        const Vector3 got = member.IFormationMember::GetFormationOffset();
        EXPECT_NEAR(got.x, c.offset.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.offset.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.z, c.offset.z, 1e-3f) << c.name;
        const IOrder::OrderSegment* carried = member.orders.GetFormationDirectionSegment();
        // In these cases the offset lies along z exactly when the ship's own forward axis is used,
        // so a nonzero z doubles as the mark that no queued segment carries a direction.
        EXPECT_EQ(carried == nullptr, c.offset.z != 0.0f) << c.name << ": a segment that carries a direction";
    }
    // A given segment's direction, or the member's forward axis without one.
    EXPECT_EQ(member.IFormationMember::GetFormationDirection(&west), Vector3(-1.0f, 0.0f, 0.0f));
    // Null falls back to the forward axis, which is +z because the ship was never turned.
    EXPECT_EQ(member.IFormationMember::GetFormationDirection(nullptr), Vector3(0.0f, 0.0f, 1.0f));
    // The last case left only none in the queue, so the eastward result must come from the segment
    // passed in.
    const Vector3 forEast = member.IFormationMember::GetFormationOffsetForDirection(&east);
    EXPECT_NEAR(forEast.x, -3000.0f, 1e-3f);
    EXPECT_NEAR(forEast.z, 0.0f, 1e-3f);
    // The place in the galaxy follows: the leader at 100 east, the member 3000 west of it.
    member.orders.GetSegments().Clear();
    // GetFormationPosition takes no segment, so the direction has to come from the member's own
    // queue.
    member.orders.GetSegments().PushBack(east);
    leader.PlaceAt(Vector3(100.0f, 0.0f, 0.0f));
    EXPECT_NEAR(GalaxyPosition().GetVectorTo(member.GetFormationPosition()).x, -2900.0f, 1e-3f);
    member.orders.GetSegments().Clear();
}

// The walls are laid across the leader's order direction: the members are sorted sideways
// in that frame, so a leader sent east sorts by north and south whatever way the ships face.
TEST_F(FormationTest, TheLeadersOrderDirectionSortsTheMembersSideways) {
    MotionTestEntity& leader = Add(&MotionParts::capitalShip);
    MotionTestEntity& north = Add(&MotionParts::frigate);
    MotionTestEntity& south = Add(&MotionParts::frigate);
    for (auto& ship : ships) ship->parts.order = true;
    // The coordinates give opposite orders for the two headings. Heading east, sideways is -z, so
    // north at -500 precedes south at 500; heading +z, sideways is x, so south at -100 precedes
    // north at 100.
    north.PlaceAt(Vector3(100.0f, 0.0f, 500.0f));
    south.PlaceAt(Vector3(-100.0f, 0.0f, -500.0f));
    // Two frigates in one column each (rows 2), one large ship: k = ceil(2 / 2) = 1; the
    // second frigate column moves 1250, the large ship stands at 975; centred on 1600 / 2,
    // then taken relative to the leader: -975 and 625.
    IOrder::OrderSegment east;
    east.m_order = OrderType::MOVEARBITRARY;
    east.m_target = &well;
    east.formationDirection = Vector3(1.0f, 0.0f, 0.0f);
    // Queued before SetShips, because the sideways sort reads the leader's direction while the
    // places are laid out.
    leader.orders.GetSegments().PushBack(east);
    formation.IFormation::SetShips(&leader, list);
    EXPECT_EQ(Offset(0), Vector3());
    EXPECT_NEAR(Offset(1).x, -975.0f, 1e-3f) << "heading east, north comes first sideways";
    EXPECT_NEAR(Offset(2).x, 625.0f, 1e-3f);
    // Without the order the ships' own heading (+z) sorts them: south (x -100) comes first.
    leader.orders.GetSegments().Clear();
    // A second call is needed since the stored offsets do not follow the cleared queue. The two
    // frigates swap places while the slots themselves, -975 and 625, stay the same.
    formation.IFormation::SetShips(&leader, list);
    EXPECT_NEAR(Offset(1).x, 625.0f, 1e-3f);
    EXPECT_NEAR(Offset(2).x, -975.0f, 1e-3f);
}

// The leader of a set of ships' facts is the first of the list's own sort under the leader
// test, with and without starbases, whether the test orders the set strictly (one pass) or
// not (two titans or starbases, a ship of another kind, a damage that is no number), and with
// the same reports.
TEST(LeaderFacts, TheFirstAsLeaderIsTheListSortsFirst) {
    using FactsList = List<LeaderFacts, ListNodeFactory_Dumb<LeaderFacts>>;
    // These serve only as distinct addresses to tell which ship was chosen. The largest set has
    // five ships, so eight are enough.
    static Entity entities[8];
    // Other sets none of the class flags, and CapitalStarBase sets both the capital and the
    // starbase flag.
    enum Kind { Titan, StarBase, Capital, Frigate, Other, CapitalStarBase };
    struct Ship {
        Kind kind;
        float value;  // experience level or weapon damage
    };
    // Every ordering comparison with a NaN is false, so a frigate with this damage is neither
    // above nor below another.
    const float nan = std::nanf("");
    const std::vector<std::vector<Ship>> sets = {
        {{Frigate, 10}, {Frigate, 30}, {Frigate, 30}, {Frigate, 5}},
        {{Frigate, 30}, {Capital, 1}, {Capital, 3}, {Capital, 3}, {Frigate, 50}},
        {{Frigate, 30}, {StarBase, 0}, {Capital, 2}},
        {{Capital, 2}, {Titan, 0}, {StarBase, 0}, {Frigate, 1}},
        {{Titan, 0}, {Capital, 2}, {Titan, 0}, {Frigate, 1}},
        {{StarBase, 0}, {Capital, 2}, {StarBase, 0}},
        {{CapitalStarBase, 4}, {Capital, 5}, {StarBase, 0}},
        {{Frigate, 3}, {Frigate, nan}, {Frigate, 7}, {Frigate, 3}},
        {{Frigate, 3}, {Other, 0}, {Capital, 1}},
        {{Other, 0}},
        {{Frigate, 3}},
    };
    for (bool withStarBases : {true, false}) {
        for (size_t n = 0; n < sets.size(); ++n) {
            std::vector<LeaderFacts> facts;
            FactsList list;
            for (size_t i = 0; i < sets[n].size(); ++i) {
                const Ship& ship = sets[n][i];
                LeaderFacts f;
                f.ship = &entities[i];
                f.titan = ship.kind == Titan;
                f.starBase = ship.kind == StarBase || ship.kind == CapitalStarBase;
                f.capital = ship.kind == Capital || ship.kind == CapitalStarBase;
                f.frigate = ship.kind == Frigate;
                // Level and damage are filled in only for the kind they belong to; for other kinds
                // the number in the table has no effect.
                if (f.capital) f.experienceLevel = static_cast<int>(ship.value);
                if (f.frigate) f.weaponDamage = ship.value;
                facts.push_back(f);
                // The vector and the list receive the same facts in the same order. Sorting
                // rearranges only the list, so the search still sees the original order, on which
                // ties depend.
                list.PushBack(f);
            }
            const std::string name = std::to_string(n) + (withStarBases ? " with starbases" : " without");
            Testing::ReportRecorder sorted;
            list.Sort([withStarBases](const LeaderFacts& a, const LeaderFacts& b) {
                return GoesBeforeAsLeader(a, b, withStarBases);
            });
            // The count is taken before the recorder is cleared, and a separate recorder then
            // counts the reports of the search alone.
            const size_t sortReports = sorted.Asserts().size();
            sorted.Clear();
            Testing::ReportRecorder found;
            // The sort result serves as the reference: whatever it puts first, ties and unordered
            // values included, the direct search must also return.
            EXPECT_EQ(FirstAsLeader(facts, withStarBases), (*list.Begin()).ship) << name;
            EXPECT_EQ(found.Asserts().size(), sortReports) << name;
        }
    }
    std::vector<LeaderFacts> none;
    // With no facts there is no first element to compare with, so null is checked directly.
    EXPECT_EQ(FirstAsLeader(none, true), nullptr);
}

}  // namespace
}  // namespace Zorv
