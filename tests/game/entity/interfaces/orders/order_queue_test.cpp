// The order queue and the start of its head: order kinds, the push table, clears during a
// jump, the saved form and checksum, and what starting each kind of order sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "game/session/game.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/entity_archive.h"
#include "game/player/player_system.h"
#include "support/headless_game.h"
#include "support/order_test_entity.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// A bare entity that is also a player, enough for the player system to hold an owner for the test
// ships.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

// The fixture's ships pass false for `move`. Tests that queue move segments, such as the two jump
// tests, build their own mover with true.
MotionParts ShipParts(bool move) {
    MotionParts parts;
    parts.move = move;
    parts.shipPhysics = true;
    parts.hyperspace = true;
    parts.playerOwned = true;
    return parts;
}

class OrderQueueTest : public HeadlessGameTest {
protected:
    // The player gets index 0 and the ships get `playerOwnerIndex` 0. The two numbers must stay
    // equal for the ships to belong to this player.
    void SetUp() override {
        player.SetIndex(0);
        game.GetPlayerSystem().allPlayers.Add(&player);
        for (OrderTestEntity* e : {&ship, &other, &target, &jumpTarget}) {
            e->SetGalaxy(&game.GetGalaxy());
            e->playerOwnerIndex = 0;
        }
    }
    // The player system was handed the address of a fixture member, so the list is emptied here,
    // before that member is destroyed.
    void TearDown() override { game.GetPlayerSystem().allPlayers.Clear(); }

    // Fills in only the kind and the target. The owner is left unset because `PushNewOrder` fills
    // it in, which the first queue test checks through `m_owner`.
    IOrder::OrderSegment Segment(int type, Entity* to = nullptr) {
        IOrder::OrderSegment segment;
        segment.m_order = type;
        segment.m_target = to;
        return segment;
    }
    // Looks at the fixture's `ship` only and takes an `OrderRoutine` value, not an `OrderType`. A
    // test that builds its own mover can't use it.
    bool Running(int kind) const { return !ship.GetOrderAI().GetRoutine(kind).IsDone(); }

    // Members are destroyed in reverse order, so the ships go first, while the services and the
    // player they were set up with still exist. Keep the ships declared last.
    PlayerEntity player;
    RecordingOrderServices services;
    // The ids matter: the record test looks for 20 and 21 in the saved text, and the sync log test
    // looks for 20.
    OrderTestEntity ship{20, ShipParts(false)};
    OrderTestEntity other{21, ShipParts(false)};
    OrderTestEntity target{22, ShipParts(false)};
    OrderTestEntity jumpTarget{23, ShipParts(false)};
};

TEST(OrderTypes, NamesAndTheAutomaticKinds) {
    EXPECT_EQ(std::u16string(OrderType::ToString(OrderType::Retreat)), u"Retreat");
    EXPECT_EQ(std::u16string(OrderType::ToString(OrderType::ENVOYESPIONAGE)), u"ENVOYESPIONAGE");
    {
        // The recorder collects the asserts that the two bad numbers raise, one for each call,
        // hence the count of 2 below.
        ReportRecorder reports;
        EXPECT_EQ(OrderType::ToString(18), nullptr);
        EXPECT_EQ(OrderType::ToString(-1), nullptr);
        EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    }
    Char buffer[16];
    EXPECT_EQ(std::u16string(OrderType::ToPrintable(18, {buffer, 16})), u"18");
    // Walks the whole range up to `Count`, so a new kind that is automatic fails here until it is
    // added to the list.
    for (int type = 0; type < OrderType::Count; ++type) {
        const bool automatic = type == OrderType::ATTACKAUTO || type == OrderType::BOMBAUTO ||
                               type == OrderType::MOVEARBITRARYAUTO || type == OrderType::USETARGETABILITYAUTO ||
                               type == OrderType::AUTODOCK || type == OrderType::LAUNCH;
        EXPECT_EQ(IsAutoOrderType(type), automatic) << type;
    }
}

// The flag after the segment picks the end of the queue (true) or its front (false). The last
// number says what happens to the orders already there; 2 keeps them.
TEST_F(OrderQueueTest, AppendStartsOnlyTheFirstAndAFrontPushAlwaysStarts) {
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    EXPECT_TRUE(Running(OrderRoutine::Explore));
    // Finishing the routine by hand leaves its order at the head, as no update runs. If the next
    // push wrongly started its own EXPLORE, the routine would be running again and the check below
    // would catch it.
    ship.GetOrderAI().GetRoutine(OrderRoutine::Explore).Finish();
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &other), true, 2);
    EXPECT_EQ(ship.GetSegments().Size(), 2);
    EXPECT_FALSE(Running(OrderRoutine::Explore));
    // Two orders are waiting, yet the front push becomes the current order and its routine runs at
    // once.
    ship.PushNewOrder(Segment(OrderType::ENVOYESPIONAGE, &other), false, 2);
    EXPECT_EQ(ship.GetSegments().Size(), 3);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::ENVOYESPIONAGE);
    EXPECT_TRUE(Running(OrderRoutine::EnvoyEspionage));
    EXPECT_EQ(ship.GetSegments().Begin()->m_owner, &ship);
    // Mode 1 clears the queue (not the formation), mode 0 also leaves the formation.
    services.formationLeader = &other;
    // Takes the queue from three orders to one. The routine of the dropped head has to stop too,
    // or it would go on working for an order that no longer exists.
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), false, 1);
    EXPECT_EQ(ship.GetSegments().Size(), 1);
    EXPECT_FALSE(Running(OrderRoutine::EnvoyEspionage));
    EXPECT_TRUE(services.calls.empty());
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &other), true, 0);
    EXPECT_EQ(ship.GetSegments().Size(), 1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"leave formation"}));
    // An empty queue answers in three ways that callers may rely on: the kind is NONE, there is no
    // current order, and the first segment is null.
    ship.ClearOrders(1, false);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::NONE);
    EXPECT_FALSE(ship.HasCurrentOrder());
    EXPECT_EQ(ship.GetFirstOrderSegment(), nullptr);
}

// The clear asks for an empty queue, but a ship in hyperspace keeps one order. Two orders go in;
// one EXPLORE comes out, with its target changed from `target` to `jumpTarget`.
TEST_F(OrderQueueTest, AClearDuringAJumpKeepsTheHeadAimedAtTheJumpsTarget) {
    OrderTestEntity mover{30, ShipParts(true)};
    mover.SetGalaxy(&game.GetGalaxy());
    mover.playerOwnerIndex = 0;
    mover.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    mover.PushNewOrder(Segment(OrderType::EXPLORE, &other), true, 2);
    // A jump under way takes two things here: a hyperspace move segment that names the
    // destination, and the `Hyperspace` state set below.
    IMove::MoveSegment jump;
    jump.owner = &mover;
    jump.m_hyperspaceToPosition = true;
    jump.target = &jumpTarget;
    jump.hyperspaceTarget = &jumpTarget;
    mover.AddMoveSegment(jump, true, false);
    mover.m_state = HyperspaceState::Hyperspace;
    mover.ClearOrders(1, false);
    ASSERT_EQ(mover.GetSegments().Size(), 1);
    EXPECT_EQ(mover.GetSegments().Begin()->m_target, &jumpTarget);
    EXPECT_EQ(mover.GetSegments().Begin()->m_order, OrderType::EXPLORE);
    // The state is put back first so that the final clear is no longer held back by a jump in
    // progress.
    mover.m_state = HyperspaceState::None;
    mover.ClearOrders(1, false);
}

// Removing the orders aimed at an entity: segments behind the head are erased, a head aimed
// at it is popped and the next head is started only when it aims elsewhere; a remembered
// position by the entity is forgotten. A type limits the removal of segments only.
TEST_F(OrderQueueTest, RemovingTheOrdersAimedAtAnEntityStartsOnlyANextHeadAimedElsewhere) {
    // An automatic head (its pop keeps the memory), then one aimed elsewhere, then one more.
    ship.PushNewOrder(Segment(OrderType::LAUNCH, &target), true, 2);
    ship.PushNewOrder(Segment(OrderType::ENVOYESPIONAGE, &other), true, 2);
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    ship.SetPreAutoActionTarget(&target, GalaxyPositionOffset(1, Vector3(1.0f, 0.0f, 0.0f)));
    // Only the type asked for goes: no ENVOYESPIONAGE is aimed at the target.
    ship.RemoveOrdersWithTarget(&target, OrderType::ENVOYESPIONAGE);
    EXPECT_EQ(ship.GetSegments().Size(), 3);
    EXPECT_EQ(ship.preAutoActionTarget, nullptr) << "the memory by the entity goes whatever the type";
    // Remembered again because the call above has already forgotten it; otherwise the last check
    // on the memory would prove nothing.
    ship.SetPreAutoActionTarget(&target, GalaxyPositionOffset(1, Vector3(1.0f, 0.0f, 0.0f)));
    // -1 means no limit by type. Of the three orders, the LAUNCH head is popped and the EXPLORE at
    // the end is erased, which leaves ENVOYESPIONAGE as the new head.
    ship.RemoveOrdersWithTarget(&target, -1);
    ASSERT_EQ(ship.GetSegments().Size(), 1);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::ENVOYESPIONAGE);
    EXPECT_EQ(ship.GetFirstOrderSegment()->m_target, &other);
    EXPECT_TRUE(Running(OrderRoutine::EnvoyEspionage)) << "the new head aims elsewhere";
    EXPECT_FALSE(Running(OrderRoutine::Explore));
    EXPECT_EQ(ship.preAutoActionTarget, nullptr) << "the memory by the entity is forgotten";
    ship.ClearOrders(1, false);

    // A next head aimed at the same entity is not started but removed in turn.
    ship.PushNewOrder(Segment(OrderType::LAUNCH, &target), true, 2);
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    ship.RemoveOrdersWithTarget(&target, -1);
    EXPECT_TRUE(ship.GetSegments().IsEmpty());
    EXPECT_FALSE(Running(OrderRoutine::Explore));
}

TEST_F(OrderQueueTest, PushesForADeadOrDetachedOwnerAreDropped) {
    OrderTestEntity dead{31, ShipParts(false)};
    dead.SetGalaxy(&game.GetGalaxy());
    dead.playerOwnerIndex = 0;
    // Detaching the entity sets `hasBeenDetachedFromEntity`, the flag the push asserts on. The
    // push must then also leave the queue untouched, not just report.
    dead.DetachFromEntity(&dead);
    {
        ReportRecorder reports;
        dead.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
        EXPECT_EQ(reports.CountAsserts(u"!hasBeenDetachedFromEntity"), 1);
    }
    EXPECT_EQ(dead.GetSegments().Size(), 0);
}

TEST_F(OrderQueueTest, TheRecordNestsSegmentReferencesAndReadsOverTheQueue) {
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    IOrder::OrderSegment second = Segment(OrderType::ENVOYESPIONAGE, &other);
    // The offset and the ability slot get values of their own, so that the round trip has more
    // than defaults to carry.
    second.m_offset = Vector3{1.0f, 2.0f, 3.0f};
    second.abilityIndex = 2;
    ship.PushNewOrder(second, true, 2);
    ship.preAutoActionTarget = &other;
    // The qualified call runs the order part's own `WriteContents`, so the text holds that part
    // and not the rest of the entity.
    const std::string text = game.RecordText([&](Archive& a) { ship.IOrder::WriteContents(a); });
    EXPECT_NE(text.find("State -1\nlastRefreshTime 0.000000\n"), std::string::npos) << text;
    // An entity named inside a segment is written as a nested record with an `entityID`, while
    // `preAutoActionTarget`, checked next, is a bare number on its own line. The kind is stored as
    // a number too (EXPLORE is 5), so renumbering the kinds changes what a saved record means.
    EXPECT_NE(text.find("orderSegmentCount 2\norderSegment\n\tm_owner\n\t\tentityID 20\n\tm_order 5\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\npreAutoActionTarget 21\npreAutoActionOffset\n"), std::string::npos) << text;
    OrderTestEntity reader{40, ShipParts(false)}, third{41, ShipParts(false)};
    for (OrderTestEntity* e : {&reader, &third}) {
        e->SetGalaxy(&game.GetGalaxy());
        e->playerOwnerIndex = 0;
        // Each reader starts with three orders of its own. Reading has to replace them: the size
        // must end at 2, not 5.
        for (int i = 0; i < 3; ++i) e->PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    }
    // The test entities are not in the galaxy's lists: they are named to the reading here.
    const auto registered = [&](OrderTestEntity& into) {
        return [&](Archive& a) {
            for (OrderTestEntity* e : {&ship, &other, &target}) EntityArchive::RegisterEntity(e, e->GetEntityID());
            into.IOrder::ReadContents(a);
        };
    };
    EXPECT_TRUE(game.RecordRoundTrips([&](Archive& a) { ship.IOrder::WriteContents(a); }, registered(reader),
                                      [&](Archive& a) { reader.IOrder::WriteContents(a); }, registered(third),
                                      [&](Archive& a) { third.IOrder::WriteContents(a); }));
    EXPECT_EQ(reader.GetSegments().Size(), 2);
    EXPECT_EQ(reader.ComputeCheckSum(), ship.ComputeCheckSum());
    for (OrderTestEntity* e : {&reader, &third}) e->DetachFromEntity(e);
    ship.ClearOrders(1, false);
    ship.preAutoActionTarget = nullptr;
}

// A slot number read from a record is checked against the container before it is kept. Here 7 lies
// outside and becomes -1, while the order itself is still read as USETARGETABILITY.
TEST_F(OrderQueueTest, ASavedAbilitySlotOutsideTheContainerNamesNone) {
    const std::string text =
        "TXT\nm_owner\n\tentityID -1\nm_order 9\nm_target\n\tentityID -1\nm_exitGravityWellTarget\n\tentityID -1\n"
        "m_reachTolerance 0.000000\nm_willAcceptCloser TRUE\nm_offset [ 0.000000 0.000000 0.000000 ]\nabilityIndex 7\n"
        "destinationPos\n\tSectorIndexX 0\n\tSectorIndexY 0\n\tSectorIndexZ 0\n\tSectorPosition [ 0.000000 0.000000 "
        "0.000000 ]\nformationDirection [ 0.000000 0.000000 0.000000 ]\n";
    IOrder::OrderSegment segment;
    game.ReadRecord(text, [&](Archive& a) { segment.ReadContents(a); });
    EXPECT_EQ(segment.m_order, OrderType::USETARGETABILITY);
    EXPECT_EQ(segment.abilityIndex, -1);
}

// Pins the exact sums of an entity that never had an order, so a term added to either checksum
// shows up here even when the queue is empty.
TEST_F(OrderQueueTest, AnEmptyQueueChecksumsToTwo) {
    OrderTestEntity fresh{50};
    EXPECT_EQ(fresh.ComputeCheckSum(), 2u);
    EXPECT_EQ(fresh.GetOrderAI().GetCheckSum(), 4u);
}

TEST_F(OrderQueueTest, TheSyncLogNamesTheOrderOrItsNumber) {
    const std::u16string path = game.GetFolder().Wide("sync.txt");
    File* log = File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(g_Game, nullptr);
    // The game's own log pointer is kept and put back before the file is closed, so the game never
    // holds a closed file.
    File* saved = TheGame()->syncLog;
    TheGame()->syncLog = log;
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    {
        ReportRecorder reports;
        // 25 has no name, so the log must fall back to the digits. The push reports this at least
        // once, and the recorder takes those reports.
        ship.PushNewOrder(Segment(25, &target), true, 1);
        EXPECT_GE(reports.CountAsserts(u"false"), 1);
    }
    TheGame()->syncLog = saved;
    File::Close(log);
    // Read only after the close, when the buffered text has reached the file.
    const std::string text = game.GetFolder().ReadBytes("sync.txt");
    EXPECT_NE(text.find("PushNewOrder on "), std::string::npos) << text;
    EXPECT_NE(text.find(":20: EXPLORE\n"), std::string::npos) << text;
    EXPECT_NE(text.find(":20: 25\n"), std::string::npos) << text;
    ship.DetachFromEntity(&ship);
    // The detach has set this flag; it is reset by hand so that the ship counts as attached again
    // when the fixture is destroyed.
    ship.hasBeenDetachedFromEntity = false;
}

// The recorded calls show what each start did. With the setting off, ATTACK still names the user's
// target, but the automatic kinds start without a call.
TEST_F(OrderQueueTest, AttackAndBombStartsFollowTheAutoAttackSetting) {
    services.autoAttack = false;
    ship.PushNewOrder(Segment(OrderType::ATTACK, &target), true, 1);
    EXPECT_EQ(services.userTarget, &target);
    services.calls.clear();
    ship.PushNewOrder(Segment(OrderType::ATTACKAUTO, &target), true, 1);
    ship.PushNewOrder(Segment(OrderType::BOMBAUTO, &target), true, 1);
    EXPECT_TRUE(services.calls.empty());
    // The setting decides the kind: while it is off the head must be BOMBAUTO, and once it is on
    // the same call gives ATTACKAUTO and records "ai target".
    ship.PushAutoAttackOrder(&target);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::BOMBAUTO);
    // A BOMB order is accepted either way, but its start names a bomb target only when the
    // services say the ship can bomb.
    services.canBomb = false;
    ship.PushNewOrder(Segment(OrderType::BOMB, &target), true, 1);
    EXPECT_TRUE(services.calls.empty());
    services.canBomb = true;
    ship.PushNewOrder(Segment(OrderType::BOMB, &target), true, 1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"bomb target"}));
    services.autoAttack = true;
    services.calls.clear();
    ship.PushAutoAttackOrder(&other);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::ATTACKAUTO);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"ai target"}));
    services.calls.clear();
    ship.PushNewOrder(Segment(OrderType::DOCK), true, 1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"grid"}));
    EXPECT_FALSE(ship.IsCurrentOrderAuto());
    ship.ClearOrders(1, false);
}

TEST_F(OrderQueueTest, TwoArbitraryLegsStraightAheadPassThroughAndATurnStops) {
    target.basis.Pos.SectorPosition = Vector3{0.0f, 0.0f, 1000.0f};
    other.basis.Pos.SectorPosition = Vector3{0.0f, 0.0f, 2000.0f};
    // With no rotation the ship faces along +z, the line on which both points lie.
    ship.basis.Rot.SetIdentity();
    // The first leg ends at z 1000. A stopping distance of 900 lets the ship pass through, while
    // 1100 does not.
    ship.IShipPhysics::GetState().m_StoppingDistance = 900.0f;
    ship.IShipPhysics::GetState().m_TurnRadius = 500.0f;
    ship.PushNewOrder(Segment(OrderType::MOVEARBITRARY, &target), true, 1);
    ship.PushNewOrder(Segment(OrderType::MOVEARBITRARY, &other), true, 2);
    EXPECT_TRUE(ship.CanContinueIntoNextMove(*ship.GetFirstOrderSegment()));
    ship.IShipPhysics::GetState().m_StoppingDistance = 1100.0f;
    EXPECT_FALSE(ship.CanContinueIntoNextMove(*ship.GetFirstOrderSegment()));
    // Back to the value that passed, so that only the angle can decide the next two checks.
    ship.IShipPhysics::GetState().m_StoppingDistance = 900.0f;
    // 46 degrees off the heading.
    other.basis.Pos.SectorPosition = Vector3{1000.0f * 0.7193398f, 0.0f, 1000.0f + 1000.0f * 0.6946584f};
    EXPECT_FALSE(ship.CanContinueIntoNextMove(*ship.GetFirstOrderSegment()));
    // Swapping the two factors turns the second leg to 44 degrees, still 1000 long. The pair
    // places the limit between 44 and 46 degrees.
    other.basis.Pos.SectorPosition = Vector3{1000.0f * 0.6946584f, 0.0f, 1000.0f + 1000.0f * 0.7193398f};
    EXPECT_TRUE(ship.CanContinueIntoNextMove(*ship.GetFirstOrderSegment()));
    ship.ClearOrders(1, false);
}

TEST_F(OrderQueueTest, AForcedJumpKeepsTheOtherMoveSegments) {
    OrderTestEntity mover{60, ShipParts(true)};
    mover.SetGalaxy(&game.GetGalaxy());
    mover.playerOwnerIndex = 0;
    // Queued before the jump so that there is something for it to wrongly remove.
    IMove::MoveSegment face;
    face.owner = &mover;
    face.m_faceDirection = true;
    face.direction = Vector3{0.0f, 0.0f, 1.0f};
    mover.AddMoveSegment(face, true, false);
    IOrder::OrderSegment jump = Segment(OrderType::FORCEHYPERSPACE, &jumpTarget);
    // The start of the jump itself: the reset of a new order clears the mover first, so the
    // segment is started directly on the queued move.
    jump.m_owner = &mover;
    jump.Start();
    // Looks for each segment anywhere in the list, so the test does not depend on their order.
    bool faces = false, hyperspace = false;
    for (const IMove::MoveSegment& m : mover.GetMoveSegments()) {
        faces |= m.m_faceDirection;
        hyperspace |= m.m_hyperspaceToPosition && m.target == &jumpTarget;
    }
    EXPECT_TRUE(faces);
    EXPECT_TRUE(hyperspace) << mover.GetMoveSegments().Size();
    mover.ClearMoveSegments();
}

TEST_F(OrderQueueTest, AFinishedRoutineAdvancesTheQueueAndStartsTheNext) {
    IOrder::OrderSegment first = Segment(OrderType::EXPLORE, &target);
    first.formationDirection = Vector3{0.0f, 0.0f, 1.0f};
    ship.PushNewOrder(first, true, 2);
    ship.PushNewOrder(Segment(OrderType::ENVOYESPIONAGE, &other), true, 2);
    // While the routine runs, an update keeps the head and copies its formation direction to
    // `lastKnownFormationDirection`.
    ship.IOrder::FastUpdate(0.1f, true);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::EXPLORE);
    EXPECT_EQ(ship.lastKnownFormationDirection, (Vector3{0.0f, 0.0f, 1.0f}));
    ship.GetOrderAI().GetRoutine(OrderRoutine::Explore).Finish();
    // A finished routine is not enough: with false the queue stays as it is. The same call with
    // true pops the head and starts the next order at once.
    ship.IOrder::FastUpdate(0.1f, false);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::EXPLORE);
    ship.IOrder::FastUpdate(0.1f, true);
    EXPECT_EQ(ship.GetCurrentOrderType(), OrderType::ENVOYESPIONAGE);
    EXPECT_EQ(ship.GetSegments().Size(), 1);
    EXPECT_TRUE(Running(OrderRoutine::EnvoyEspionage));
    ship.ClearOrders(1, false);
}

TEST_F(OrderQueueTest, TheDebugTextNamesEachOrderOrItsNumber) {
    // Without an attacker the text has one line for each order; with one, a range line follows
    // them, which makes 2 and then 3 lines.
    services.hasAttacker = false;
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    {
        ReportRecorder reports;
        ship.PushNewOrder(Segment(30, &target), true, 2);
    }
    DynamicVector<FixedString<256>> lines;
    ship.GetDebugTextLines(lines);
    ASSERT_EQ(lines.Size(), 2);
    EXPECT_EQ(std::u16string(lines[0].CStr()), u"Order: EXPLORE");
    EXPECT_EQ(std::u16string(lines[1].CStr()), u"Order: 30");
    services.hasAttacker = true;
    lines.Clear();
    ship.GetDebugTextLines(lines);
    ASSERT_EQ(lines.Size(), 3);
    EXPECT_EQ(std::u16string(lines[2].CStr()), u"AutoAttackRange: GravityWell");
    ship.DetachFromEntity(&ship);
    ship.hasBeenDetachedFromEntity = false;
}

// The ships are placed in two different owned lists, frigates and capital ships, and the defeat
// has to reach both.
TEST_F(OrderQueueTest, ADefeatClearsTheOwnedShipsOrdersAndFormations) {
    ship.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    other.PushNewOrder(Segment(OrderType::EXPLORE, &target), true, 2);
    player.GetEntities().ownedFrigates.PushBack(&ship);
    player.GetEntities().ownedCapitalShips.PushBack(&other);
    services.formationLeader = &target;
    player.SetDefeated(3);
    EXPECT_EQ(ship.GetSegments().Size(), 0);
    EXPECT_EQ(other.GetSegments().Size(), 0);
    // Exactly one entry is expected, although two ships lose their orders.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"leave formation"}));
    // The lists hold the addresses of ships that are destroyed before the player, so they are
    // emptied first.
    player.GetEntities().Clear();
}

}  // namespace
}  // namespace Zorv::Testing
